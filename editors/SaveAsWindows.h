#pragma once
// Installs the Save-As and class-chooser dialogs behind the requests'
// CreateSaveAsWindow (objects/EditorHooks.h): at start-up
// (InstallEngineHooks), and again in tests that removed the dialogs.
void InstallSaveAsWindowHooks();

#include "foundation/DString.h"

class BoundMethodAction;
class CJWindow;
class SaveAsRequest;

// The folder part of an item's name (before its last '/' or '\'); empty
// for null or a name without one.
DString SaveAsWindows_FolderOf(const char* itemName);

// A new item through its list's request: titled "Create new " and the
// class, in the folder (an own item's folder, "./Rounds/...", taken below
// the request's base folder; none when it lies elsewhere), the name cleared, onSave (taken) run when the
// dialog saves; the Save-As opens modally over the window. False, and
// onSave deleted, while a dialog for the request is open or none is made.
bool SaveAsWindows_OpenForNewItem(SaveAsRequest* request, const DString& folder, BoundMethodAction* onSave,
                                  CJWindow* over);
