#include "platform/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include "platform/Process.h"

namespace
{

// Xlib calls this when the connection to the server breaks, and ends the
// process with exit() when it returns: the atexit handlers would then run
// SDL_Quit, which waits for the dead server's answer for ever.
int OnDisplayLost(Display*)
{
    Process_ExitAbruptly("Pellorin Umbervaults: the connection to the display was lost; the game ends.",
                         kProcessExitDisplayLost);
}

constexpr Uint32 kWaitMilliseconds = 250;

// The X server's size of the window, which SDL only learns from the
// server's notices.
bool SizeMatches(const SDL_SysWMinfo& info, int width, int height)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
           attributes.width == width && attributes.height == height;
}

// Waits, bounded, for the server's size of the window to become
// width x height.
bool AwaitSize(const SDL_SysWMinfo& info, int width, int height)
{
    const Uint64 deadline = SDL_GetTicks64() + kWaitMilliseconds;
    for (;;)
    {
        XSync(info.info.x11.display, False);
        if (SizeMatches(info, width, height))
            return true;
        if (SDL_GetTicks64() >= deadline)
            return false;
        SDL_Delay(5);
    }
}

// Whether a window manager runs that says so on the root window, as every
// current one does. Without one nobody carries out a size change that SDL
// asked of it, and waiting for that only delays the start.
bool WindowManagerRuns(const SDL_SysWMinfo& info)
{
    ::Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
}

// The window's X11 side; false on other video drivers or without a window.
bool X11InfoOf(SDL_Window* window, SDL_SysWMinfo& info)
{
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

void SdlWindow_Iconify(SDL_Window* window)
{
    if (!window)
        return;
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
    {
        SDL_MinimizeWindow(window);
        return;
    }
    Display* display = info.info.x11.display;
    XIconifyWindow(display, info.info.x11.window, DefaultScreen(display));
    XFlush(display);
}

bool SdlWindow_SettleGeometry(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return true;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    if (SizeMatches(info, width, height) || (WindowManagerRuns(info) && AwaitSize(info, width, height)))
        return true;

    // Nobody carried the change out (no window manager runs): do it as one
    // would, on the screen SDL meant.
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, x, y, unsigned(width), unsigned(height));
    return AwaitSize(info, width, height);
}

bool SdlWindow_HasWindowManager(SDL_Window* window)
{
    SDL_SysWMinfo info;
    return !X11InfoOf(window, info) || WindowManagerRuns(info);
}

void SdlWindow_InstallDisplayLossHandler()
{
    XSetIOErrorHandler(&OnDisplayLost);
}
