#pragma once

#include <string>

#include "foundation/DString.h"

// The characters of a DString as UTF-16 units, whatever its width, so tests
// can compare text with EXPECT_EQ.
inline std::u16string Units(const DString& s)
{
    std::u16string units;
    for (unsigned i = 0; i < s.GetLength(); ++i)
        units += s.GetAt(i);
    return units;
}

// 8-bit text of a DString that must be 8-bit.
inline std::string Text(const DString& s)
{
    return s.IsWide() ? std::string("<UTF-16>") : std::string(s.CStr());
}
