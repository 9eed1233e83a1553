#pragma once
// The entry points of ui/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.
#include <cstdint>
#include <typeinfo>
#include <vector>

class CFrame;
class CJWindow;

// ---- ui/CJWindow.h --------------------------------------------------------------
// Ends a window at once, as its parent's deletion would, for a test that
// holds windows of its own or checks what a window's end does (the product
// closes a window: Close or Destroy, ui/WindowHandle.h).
struct UiTestSeams
{
    static void DeleteWindow(CJWindow* window);
    // A std::unique_ptr's deleter for a test's window.
    struct WindowDeleter
    {
        void operator()(CJWindow* window) const { DeleteWindow(window); }
    };
};

// ---- ui/CJWindow.h --------------------------------------------------------------
// The window classes that said JWINDOW_STILL_STATE, with the header that
// said it, as the compiler named it.
struct StillStateClassEntry
{
    const std::type_info* type;
    const char* name;
    const char* file;
};
const std::vector<StillStateClassEntry>& JWindow_GetStillStateClasses();

// ---- ui/JWindowToolkit.h --------------------------------------------------------
// Back to the state before any window existed. The screen window,
// if one is alive, stays its owner's to delete.
void JWindow_ResetToolkit();

// ---- ui/CSkinBorder.h -----------------------------------------------------------
// SkinBorder_GetFrame answers from a test's own frames through the lookup,
// null restoring the frame list. Returns the previous lookup.
using SkinFrameLookup = CFrame* (*)(uint32_t index);
SkinFrameLookup SkinBorder_SetFrameLookup(SkinFrameLookup lookup);
