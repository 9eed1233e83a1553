#pragma once
// Installs the Save-As and class-chooser dialogs behind the requests'
// CreateSaveAsWindow (objects/EditorServices.h); called at start-up with the
// editors' other installs, and by tests.
void SaveAsWindows_Install();
