#include "foundation/LoadingLines.h"

#include <utility>

namespace {

LoadingLinesHook& Hook()
{
    static LoadingLinesHook* hook = new LoadingLinesHook;
    return *hook;
}

} // namespace

void LoadingLines_AddLine(const char* text)
{
    // Before the loading screen is up a line has nowhere to go: the terminal
    // of a normal start stays quiet.
    if (Hook())
        Hook()(text ? text : "");
}

LoadingLinesHook LoadingLines_SetHook(LoadingLinesHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

namespace {

LoadingPumpHook g_pump = nullptr;

} // namespace

void LoadingLines_Pump()
{
    if (g_pump)
        g_pump();
}

LoadingPumpHook LoadingLines_SetPump(LoadingPumpHook hook)
{
    return std::exchange(g_pump, hook);
}
