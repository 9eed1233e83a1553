/*
 * Supplies the shared converters behind the Units_ functions, each returning the same object on
 * every call. Callers get a plain pointer to a static and must not delete it.
 */
#include "objects/UnitConverter.h"

#include "foundation/Math.h"

float SquareUnit::FromDisplay(float shown) const
{
    return Math_FastSqrt(shown);
}

// Function-local statics: made on first use, destroyed at exit after every
// static property that was built later.
const FloatUnitConverter* Units_FloatIdentity()
{
    static const IdentityUnit unit;
    return &unit;
}

const IntUnitConverter* Units_IntIdentity()
{
    static const IdentityUnitOf<int32_t> unit;
    return &unit;
}

const Int64UnitConverter* Units_Int64Identity()
{
    static const IdentityUnitOf<int64_t> unit;
    return &unit;
}

const FloatUnitConverter* Units_Degrees()
{
    // A stored 0.5 is shown as about 28.65, and typing 28.65 divides back to about 0.5.
    static const ScaleUnit unit(57.2957763671875f);
    return &unit;
}

const FloatUnitConverter* Units_Percent()
{
    static const ScaleUnit unit(100.0f);
    return &unit;
}

const FloatUnitConverter* Units_Milliseconds()
{
    static const ScaleUnit unit(1000.0f);
    return &unit;
}

const FloatUnitConverter* Units_Reciprocal()
{
    static const ReciprocalUnit unit;
    return &unit;
}

const FloatUnitConverter* Units_Square()
{
    static const SquareUnit unit;
    return &unit;
}

const FloatUnitConverter* Units_SquareRoot()
{
    // Stored 9 is shown as about 3, and a typed 3 is stored as 9. Calling Units_Square here
    // completes the inner converter first, so it is destroyed after this one.
    static const InverseUnit unit(Units_Square());
    return &unit;
}

const IntUnitConverter* Units_OneBased()
{
    static const OffsetUnit unit(1);
    return &unit;
}
