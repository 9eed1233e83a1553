#pragma once
// A button's action bound to a window that may close before the button goes
// (a confirmation box on the screen acting on the menu that opened it): the
// window is held by its handle, and once it is closed the action does
// nothing and shows itself disabled.
#include "objects/BoundMethodAction.h"
#include "ui/WindowHandle.h"

template <class Window>
class WindowMethodActionOf final : public BoundMethodAction
{
public:
    using Method = void (Window::*)();

    WindowMethodActionOf(Window* window, Method method) : m_window(window), m_method(method) {}

    void Invoke() override
    {
        if (Window* window = m_window.Get())
            (window->*m_method)();
    }
    bool HasTest() const override { return true; }
    bool IsEnabled() override { return m_window.Get() != nullptr; }

private:
    WindowHandleOf<Window> m_window;
    Method m_method;
};
