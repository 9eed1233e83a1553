#pragma once
// Stand-ins for the editors' windows that the rows open, replaced by the
// level editor's property window and its save-as dialog (editors' issue).
// They record what they were asked; tests complete a pending save-as.
#include <cstdint>
#include <functional>

#include "foundation/DString.h"

class CObject;
class NewObjectRequest;

// Closes the current property window and opens one for the object. The
// stand-in records the call.
void LevelEditor_OpenPropertyWindow(CObject* object, uintptr_t windowWord, void* base);

struct OpenPropertyWindowCall
{
    CObject* object = nullptr;
    void* base = nullptr;
    int count = 0;
};
OpenPropertyWindowCall& EditorStandIn_LastOpenPropertyWindow();

// Asks the user for a new item's folder and name, starting from the folder,
// then calls the completion with the request filled in.
using SaveAsCompletion = std::function<void(NewObjectRequest* request)>;
void SaveAsDialog_Open(const DString& title, const DString& folder, NewObjectRequest* request,
                       SaveAsCompletion completion);
// Drops the pending save-as of that request, as closing the dialog would.
void SaveAsDialog_Cancel(NewObjectRequest* request);

// The title of the pending save-as, empty when none.
const DString& EditorStandIn_SaveAsTitle();
// Completes the pending save-as with the name, as the user's choice would;
// false when none is pending.
bool EditorStandIn_CompleteSaveAs(const char* name);
// Forgets every recorded call and the pending save-as.
void EditorStandIn_Reset();
