#pragma once

#include <cstddef>

// Unit-by-unit comparison shared by the 8-bit and UTF-16 text code. Units of
// either width are compared as unsigned values after fold; the result has the
// sign of the first difference, and the texts end at a 0 unit or after count.
template <class A, class B, class Fold>
int TextUnits_Compare(const A* a, const B* b, size_t count, Fold fold)
{
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned ca = fold(static_cast<unsigned>(a[i]));
        const unsigned cb = fold(static_cast<unsigned>(b[i]));
        if (ca != cb)
            return int(ca) - int(cb);
        if (ca == 0)
            break;
    }
    return 0;
}
