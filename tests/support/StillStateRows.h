#pragma once
// The window classes that answer for their still state (JWINDOW_STILL_STATE),
// shown a folder at a time: for each class a row makes or finds a window of
// exactly that class, standing still, and changes what it draws through the
// class's own interface; the change must move the window's hash (or leave it
// not still). Every class the compiler listed from the folder needs a row.
#include <functional>
#include <string_view>
#include <vector>

class CJWindow;

struct StillStateRow
{
    const char* className;
    const char* change;
    std::function<CJWindow*()> window;
    std::function<void(CJWindow&)> act;
};

// folder as the sources name it ("ui", "game/frontend").
void ExpectEachClassMovesItsStillState(const std::vector<StillStateRow>& rows, std::string_view folder);
// The first shown window of the tree (root included) whose class is the
// listed class of that name; null when none.
CJWindow* FindWindowOfStillStateClass(CJWindow* root, std::string_view className);
