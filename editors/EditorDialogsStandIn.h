#pragma once
// Stand-ins for the editors' windows that the rows open, replaced by the
// level editor's property window (editors' issue). They record what they
// were asked.
#include <cstdint>

class CObject;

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

// Forgets every recorded call.
void EditorStandIn_Reset();
