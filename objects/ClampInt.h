#pragma once
#include <cstdint>

// low when value < low; otherwise high when value > high; otherwise value.
// With low above high, a value below low gives low and any other gives high.
inline int32_t ClampInt(int32_t value, int32_t low, int32_t high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}
