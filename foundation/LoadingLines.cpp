#include "foundation/LoadingLines.h"

#include <utility>

namespace
{

LoadingLinesHook& Hook()
{
    static LoadingLinesHook* hook = new LoadingLinesHook;
    return *hook;
}

} // namespace

void LoadingLines_AddLine(const char* text)
{
    LoadingLines_AddText(text, true, 0);
}

int LoadingLines_AddText(const char* text, bool endLine, int xAdjust)
{
    // Before the loading screen is up a line has nowhere to go: the terminal
    // of a normal start stays quiet.
    return Hook() ? Hook()(text ? text : "", endLine, xAdjust) : 0;
}

LoadingLinesHook LoadingLines_SetHooks(LoadingLinesHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

namespace
{

LoadingPumpHook g_pump = nullptr;

} // namespace

void LoadingLines_Pump()
{
    if (g_pump)
        g_pump();
}

LoadingPumpHook LoadingPump_SetHooks(LoadingPumpHook hook)
{
    return std::exchange(g_pump, hook);
}
