/*
 * Stores one borrowed table pointer; a later install replaces it, null clears it.
 */
#include "shell/WindowSystemSeam.h"

namespace {

const WindowSystemSeam* g_seam = nullptr;

} // namespace

void WindowSystem_Install(const WindowSystemSeam* seam)
{
    g_seam = seam;
}

const WindowSystemSeam* WindowSystem_Get()
{
    return g_seam;
}
