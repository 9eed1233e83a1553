#pragma once
// What every fuzz entry needs before its first input: the pixel tables and
// the blit types, made once per process.
#include "blit/BlitTypeRegistration.h"
#include "images/PixelFormat.h"

inline void FuzzPrepareDrawing()
{
    static const bool prepared = [] {
        BuildPixelTables();
        RegisterBlitTypes();
        return true;
    }();
    (void)prepared;
}
