#include "platform/Window.h"

#include "platform/Display.h"
#include "platform/Platform.h"
#include "platform/SdlVideo.h"
#include "platform/SdlWindow.h"

#include <SDL.h>

namespace
{

SDL_Window* g_window = nullptr;
bool g_minimized = false;
// Full screen made by hand (no window manager), and the size to go back to.
bool g_coversDesktop = false;
int g_windowedWidth = 0;
int g_windowedHeight = 0;

} // namespace

SDL_Window* SdlWindow_Get()
{
    return g_window;
}

void SdlWindow_NoteMinimized(bool minimized)
{
    g_minimized = minimized;
}

bool Window_Create(const char* title, int width, int height)
{
    if (g_window)
        return true;
    if (width <= 0 || height <= 0 || !SdlVideo_Acquire())
        return false;
    const std::string utf8Title = Platform_Latin1ToUtf8(title ? title : "");
    g_window = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_SHOWN);
    if (!g_window)
        return false;
    g_minimized = (SDL_GetWindowFlags(g_window) & SDL_WINDOW_MINIMIZED) != 0;
    // Typed characters come from SDL's text input.
    SDL_StartTextInput();
    return true;
}

void Window_Destroy()
{
    if (!g_window)
        return;
    Display_Close();
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    g_minimized = false;
    g_coversDesktop = false;
}

bool Window_Exists()
{
    return g_window != nullptr;
}

void Window_SetTitle(const char* title)
{
    if (g_window)
        SDL_SetWindowTitle(g_window, Platform_Latin1ToUtf8(title ? title : "").c_str());
}

void Window_SetClientSize(int width, int height)
{
    if (g_window && width > 0 && height > 0)
        SDL_SetWindowSize(g_window, width, height);
}

void Window_GetClientSize(int& width, int& height)
{
    width = height = 0;
    if (g_window)
        SDL_GetWindowSize(g_window, &width, &height);
}

// SDL's full screen is a request to the window manager, and SDL waits a
// tenth of a second for it to be carried out. Without a window manager
// nobody would: the window covers the desktop by itself, at once.
static bool CoverDesktop(bool cover)
{
    if (cover)
    {
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(g_window);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)
            return false;
        SDL_GetWindowSize(g_window, &g_windowedWidth, &g_windowedHeight);
        SDL_SetWindowPosition(g_window, bounds.x, bounds.y);
        SDL_SetWindowSize(g_window, bounds.w, bounds.h);
    }
    else
    {
        SDL_SetWindowSize(g_window, g_windowedWidth, g_windowedHeight);
        SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    g_coversDesktop = cover;
    return SdlWindow_SettleGeometry(g_window);
}

bool Window_SetFullScreen(bool fullScreen)
{
    if (!g_window)
        return false;
    if (Window_IsFullScreen() == fullScreen)
        return true;
    if (!SdlWindow_HasWindowManager(g_window))
        return CoverDesktop(fullScreen);
    if (SDL_SetWindowFullscreen(g_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    if (SdlWindow_SettleGeometry(g_window) || !fullScreen)
        return true;
    // A window whose real size is not the one drawn for would show only part
    // of the picture: back to the window as it was, and report the failure.
    SDL_SetWindowFullscreen(g_window, 0);
    SdlWindow_SettleGeometry(g_window);
    return false;
}

bool Window_IsFullScreen()
{
    return g_window && (g_coversDesktop || (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

bool Window_IsMinimized()
{
    return g_minimized;
}

void Window_Minimize()
{
    SdlWindow_Iconify(g_window);
}

bool Window_Focus()
{
    if (!g_window)
        return false;
    SDL_RaiseWindow(g_window);
    return SDL_SetWindowInputFocus(g_window) == 0;
}
