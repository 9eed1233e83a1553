#pragma once
// What the game base asks of the window toolkit, which lies above the
// shell: making, updating, drawing and deleting the screen window, opening
// windows on it, and the toolkit's default font and resource lists. The
// toolkit's answers are installed at start-up (InstallEngineHooks,
// game/app/EngineHooks.h); with nothing installed there is no screen window.
class CFont;
class CFrameInterface;
class CJWindow;
class CScreenWindow;
class VirtualArrayBase;

struct WindowSystemHooks
{
    CScreenWindow* (*createScreenWindow)(CFrameInterface* screenFrame, CFont* font);
    void (*deleteScreenWindow)(CScreenWindow* screen);
    void (*updateScreenWindow)(CScreenWindow* screen, float seconds);
    void (*drawAll)(CScreenWindow* screen);
    // Placement 6 when centred, else 0.
    void (*openWindow)(CScreenWindow* screen, CJWindow* window, bool centred);
    bool (*hasChildren)(CScreenWindow* screen);
    // The front child's opacity; negative without a front child.
    float (*frontChildOpacity)(CScreenWindow* screen);
    void (*setDefaultFont)(CFont* font);
    void (*setResourceLists)(VirtualArrayBase* iconList, VirtualArrayBase* windowTextureList);
};

// Null removes the answers. The table is kept, not copied.
void WindowSystem_SetHooks(const WindowSystemHooks* hooks);
// Null while nothing is installed.
const WindowSystemHooks* WindowSystem_Get();
