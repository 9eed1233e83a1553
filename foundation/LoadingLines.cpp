#include "foundation/LoadingLines.h"

#include <cstdio>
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
    if (!text)
        text = "";
    if (Hook()) {
        Hook()(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text);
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
