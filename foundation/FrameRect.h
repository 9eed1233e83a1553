#pragma once
// Integer rectangle of frames and polygon bounds; right and bottom are
// exclusive.
#include <cstdint>

struct FrameRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
