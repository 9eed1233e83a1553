#pragma once
// A plain value record for descriptor tests: offsets are measured from its
// start.
#include <cstdint>

#include "objects/CPointProperty.h"

struct PropertyTestRecord
{
    int32_t i = 0;
    uint32_t u = 0;
    float f = 0.0f;
    int64_t t = 0;
    bool b = false;
    uint32_t flags = 0;
    IntPoint point;
    Vector2D drift{0.0f, 0.0f};
};
