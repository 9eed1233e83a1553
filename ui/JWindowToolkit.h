#pragma once
// What the window toolkit keeps once for all windows: the default font,
// theme and bevel width, the two resource lists and the window textures
// taken from them, the bevel colours and shade tables, the cursor table,
// the current screen window, the keyboard-focus-visible flag and the mouse
// buttons held at the previous update. Made on first use.
#include <cstdint>

#include "foundation/Color.h"

class CFont;
class CFrameInterface;
class CPalette;
class CScreenWindow;
class CSequence;
class CSkinTheme;
class VirtualArrayBase;

struct JWindowToolkit
{
    static constexpr int kCursorCount = 23;

    CFont* defaultFont = nullptr;
    CSkinTheme* defaultTheme = nullptr;
    int32_t defaultBevelWidth = -1;

    VirtualArrayBase* iconList = nullptr;
    VirtualArrayBase* textureList = nullptr;
    // Set by the first window constructed, which takes the textures.
    bool texturesTaken = false;
    CFrameInterface* windowTexture = nullptr;
    CFrameInterface* titleTile = nullptr;
    CFrameInterface* inactiveWindowTexture = nullptr;
    CFrameInterface* inactiveTitleTile = nullptr;
    // Only in 8-bit display modes; owned.
    CPalette* shadeDarkest = nullptr;
    CPalette* shadeDark = nullptr;
    CPalette* shadeLight = nullptr;
    CPalette* shadeLightest = nullptr;

    CSequence* cursors[kCursorCount] = {};
    // The list boxes' tree icons (open folder, closed folder, file) as
    // indices into the icon list, looked up on first use; -1 when missing.
    bool listIconsLookedUp = false;
    uint32_t listIcons[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    CScreenWindow* screenWindow = nullptr;
    bool focusVisible = false;
    uint32_t previousHeldButtons = 0;
    // Above 0 while a window passes its activation on to its front child:
    // a field activated so is taking back the keyboard with its window,
    // not being focused anew.
    uint32_t activationPassing = 0;

    // Kept for the game's control set; nothing in the toolkit reads them.
    void* inputControlSet = nullptr;
    int32_t inputFlag = 0;
    int32_t inputPlayer = 0;
};

JWindowToolkit& JWindow_GetToolkit();

// The translucent colours of bevels, lightening or darkening what is below.
// A disabled control dims them while it draws.
extern CColor WindowLightColor;
extern CColor WindowLighterColor;
extern CColor WindowDarkColor;
extern CColor WindowDarkerColor;
// Half their alpha when dimmed; back to the normal edges otherwise.
void JWindow_DimEdgeColors(bool dimmed);

// Takes the window textures from the texture list and, in 8-bit display
// modes, builds the shade tables; the first window constructed calls it.
void JWindow_TakeWindowTextures();

// Stores the lists: icons for the list boxes, textures for the windows.
// The textures are taken by the first window constructed afterwards.
void SetJWindowResourceLists(VirtualArrayBase* iconList, VirtualArrayBase* windowTextureList);
// Stores the game's input bindings for the toolkit.
void SetJWindowInputBindings(void* controlSet, int32_t flag, int32_t player);
