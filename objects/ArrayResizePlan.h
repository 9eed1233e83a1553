#pragma once
// What a change of an array's count from old to n does: how many elements are
// added or removed, and where. A position of 0xFFFFFFFF, or one past the
// part of the array that stays, means the end.
#include <cstdint>

struct ArrayResizePlan
{
    bool growing;
    uint32_t added;
    uint32_t removed;
    uint32_t position;
};

inline ArrayResizePlan ArrayResize_Plan(uint32_t old, uint32_t n, uint32_t position)
{
    const bool growing = n > old;
    const uint32_t kept = growing ? old : n;
    if (position == 0xFFFFFFFFu || position > kept)
        position = kept;
    return {growing, growing ? n - old : 0, growing ? 0 : old - n, position};
}
