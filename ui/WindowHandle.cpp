/*
 * Maps ids to open windows and queues closed ones for deletion, all in one registry shared by the
 * functions here. A handle looks its id up on each Get, so taking the id out of the map turns
 * every handle to that window null. Queued windows are deleted oldest first, once no pass is
 * running.
 */
#include "ui/WindowHandle.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "ui/CJWindow.h"
#include "ui/WindowRegistry.h"

namespace
{

struct WindowRegistry
{
    std::unordered_map<uint64_t, CJWindow*> open;
    std::deque<CJWindow*> closed;
    uint64_t lastId = 0;
    uint32_t passDepth = 0;
};

// Never destroyed: a window a static owns may go after every other static.
WindowRegistry& Registry()
{
    static WindowRegistry* registry = new WindowRegistry;
    return *registry;
}

} // namespace

uint64_t WindowRegistry_Add(CJWindow* window)
{
    WindowRegistry& registry = Registry();
    // Counting starts at 1, which leaves 0 free to mean no window in a handle.
    const uint64_t id = ++registry.lastId;
    registry.open.emplace(id, window);
    return id;
}

void WindowRegistry_Remove(uint64_t id)
{
    Registry().open.erase(id);
}

void WindowRegistry_QueueClosed(CJWindow* window)
{
    Registry().closed.push_back(window);
}

void WindowRegistry_DropClosed(CJWindow* window)
{
    std::deque<CJWindow*>& closed = Registry().closed;
    closed.erase(std::remove(closed.begin(), closed.end(), window), closed.end());
}

WindowHandle::WindowHandle(CJWindow* window) : m_id(window ? window->GetWindowId() : 0) {}

CJWindow* WindowHandle::Get() const
{
    if (!m_id)
        return nullptr;
    const WindowRegistry& registry = Registry();
    const auto found = registry.open.find(m_id);
    if (found == registry.open.end())
        return nullptr;
    // A window inside a closed one goes with it.
    return found->second->IsInClosedWindow() ? nullptr : found->second;
}

bool WindowHandle::Names(const CJWindow* window) const
{
    return window && m_id == window->GetWindowId();
}

void JWindow_DeleteClosedWindows()
{
    WindowRegistry& registry = Registry();
    if (registry.passDepth)
        return;
    // A window's deletion may close more (a dialog deleting what it held).
    while (!registry.closed.empty())
    {
        CJWindow* window = registry.closed.front();
        // Taken off the list before the delete, since the deletion may itself change the list.
        registry.closed.pop_front();
        delete window;
    }
}

WindowPassScope::WindowPassScope()
{
    ++Registry().passDepth;
}

WindowPassScope::~WindowPassScope()
{
    // With two nested scopes the inner one goes from 2 to 1 and deletes nothing; the outer one
    // reaches 0, which the function's own check needs.
    if (--Registry().passDepth == 0)
        JWindow_DeleteClosedWindows();
}
