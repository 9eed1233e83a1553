/*
 * Keeps the level editor's open flag and a replaceable function that finds frames by name, both
 * shared by the whole program.
 */
#include "images/EditorStandIns.h"

#include "foundation/DString.h"
#include "foundation/DataError.h"

namespace
{
bool g_levelEditorOpen = false;
FrameListLookup g_frameLookup = nullptr;
} // namespace

bool LevelEditor_IsOpen()
{
    return g_levelEditorOpen;
}

void LevelEditor_SetOpen(bool open)
{
    g_levelEditorOpen = open;
}

// Answers the previous function so the caller can put it back; null removes the lookup.
FrameListLookup FrameList_SetLookup(FrameListLookup lookup)
{
    const FrameListLookup previous = g_frameLookup;
    g_frameLookup = lookup;
    return previous;
}

// Without a lookup installed, every name counts as not found.
CFrame* FrameList_Find(const char* name)
{
    return g_frameLookup ? g_frameLookup(name) : nullptr;
}

CFrame* FrameList_FindOrReport(const char* name)
{
    if (CFrame* frame = FrameList_Find(name))
        return frame;
    DString text;
    text.Format("Could not find \"%s\" in the list \"Frames\".", name);
    FatalDataError("Fatal Error", text.CStr());
}
