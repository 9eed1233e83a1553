#pragma once
// What every fuzz entry needs before its first input: the pixel tables and
// the blit types, made once per process; the object readers' class
// registry sorted as the game sorts it at start (else each class name read
// scans every class).
#include "blit/BlitTypeRegistration.h"
#include "images/PixelFormat.h"
#include "objects/ClassRegistry.h"

inline void FuzzPrepareDrawing()
{
    static const bool prepared = [] {
        BuildPixelTables();
        RegisterBlitTypes();
        return true;
    }();
    (void)prepared;
}

inline void FuzzPrepareClasses()
{
    static const bool prepared = [] {
        ClassRegistry_Get().Sort();
        return true;
    }();
    (void)prepared;
}
