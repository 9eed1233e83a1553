#include "shell/WindowSystemHooks.h"

namespace {

const WindowSystemHooks* g_hooks = nullptr;

} // namespace

void WindowSystem_Install(const WindowSystemHooks* hooks)
{
    g_hooks = hooks;
}

const WindowSystemHooks* WindowSystem_Get()
{
    return g_hooks;
}
