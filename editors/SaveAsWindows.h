#pragma once
// Installs the Save-As and class-chooser dialogs behind the requests'
// CreateSaveAsWindow (objects/EditorServices.h). It runs once when the
// program loads; tests that remove the dialogs call it again.
void SaveAsWindows_Install();
