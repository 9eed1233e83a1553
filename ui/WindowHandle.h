#pragma once
// A window's lifetime as its holders see it. Every window gets an id that is
// never reused; a handle keeps the id and reads null once the window is
// closed (or lies inside a closed window) or deleted, so a holder that does
// not own the window needs no "forget me" call from it.
//
// Closing never deletes a window inside a pass: Close and Destroy unlink it
// at once (it is no longer drawn, hit, focused or updated) and put it on the
// list of closed windows, which is emptied when the outermost input and
// update pass of the screen window is over, when the screen window goes,
// and by JWindow_DeleteClosedWindows outside a pass.
#include <cstdint>

class CJWindow;

class WindowHandle
{
public:
    WindowHandle() = default;
    // Implicit: a holder's field takes the window it is given.
    WindowHandle(CJWindow* window);
    WindowHandle& operator=(CJWindow* window) { return *this = WindowHandle(window); }

    // The window while it is open, else null.
    CJWindow* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { m_id = 0; }
    // Whether the handle was given this window (open or not): no lookup.
    bool Names(const CJWindow* window) const;

private:
    uint64_t m_id = 0;
};

// A handle that answers with the holder's window class; the class may be
// incomplete where the handle is declared.
template <class Window>
class WindowHandleOf
{
public:
    WindowHandleOf() = default;
    WindowHandleOf(Window* window) { Take(window); }
    WindowHandleOf& operator=(Window* window)
    {
        Take(window);
        return *this;
    }

    Window* Get() const { return m_handle.Get() ? m_window : nullptr; }
    Window* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset()
    {
        m_window = nullptr;
        m_handle.Reset();
    }

private:
    template <class Complete>
    void Take(Complete* window)
    {
        m_window = window;
        m_handle = WindowHandle(window);
    }

    Window* m_window = nullptr;
    WindowHandle m_handle;
};

// Deletes the closed windows (and those their deletion closes) unless a pass
// is under way; then the end of the outermost pass does.
void JWindow_DeleteClosedWindows();

// A window pass (input or update) while one lives: closed windows wait.
class WindowPassScope
{
public:
    WindowPassScope();
    // The outermost pass ends by deleting the closed windows.
    ~WindowPassScope();
    WindowPassScope(const WindowPassScope&) = delete;
    WindowPassScope& operator=(const WindowPassScope&) = delete;
};
