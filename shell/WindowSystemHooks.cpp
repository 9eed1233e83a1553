/*
 * Keeps the single process-wide pointer to the window toolkit's function table, null until one is
 * installed.
 */
#include "shell/WindowSystemHooks.h"

namespace
{

const WindowSystemHooks* g_windowSystemHooks = nullptr;

} // namespace

void WindowSystem_SetHooks(const WindowSystemHooks* hooks)
{
    g_windowSystemHooks = hooks;
}

const WindowSystemHooks* WindowSystem_Get()
{
    return g_windowSystemHooks;
}
