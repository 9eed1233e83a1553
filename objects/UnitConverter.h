#pragma once
// Display units of number properties: the value is stored in the unit the
// game computes with and shown (and typed) in another. Converters are
// stateless shared objects; properties point to them and never own them.
#include <cstdint>

// The three families (float, 32-bit integer for signed and unsigned
// properties alike, signed 64-bit) share their shape.
template <class V>
class UnitConverter
{
public:
    virtual ~UnitConverter() = default;
    virtual V ToDisplay(V stored) const = 0;
    virtual V FromDisplay(V shown) const = 0;
};

template <class V>
class IdentityUnitOf : public UnitConverter<V>
{
public:
    V ToDisplay(V stored) const override { return stored; }
    V FromDisplay(V shown) const override { return shown; }
};

using FloatUnitConverter = UnitConverter<float>;
using IntUnitConverter = UnitConverter<int32_t>;
using Int64UnitConverter = UnitConverter<int64_t>;
using IdentityUnit = IdentityUnitOf<float>;

// --- float converters ----------------------------------------------------------
// shown = stored x factor
class ScaleUnit : public FloatUnitConverter
{
public:
    explicit ScaleUnit(float factor) : m_factor(factor) {}
    float ToDisplay(float stored) const override { return stored * m_factor; }
    float FromDisplay(float shown) const override { return shown / m_factor; }

private:
    float m_factor;
};

// 1 / x both ways.
class ReciprocalUnit : public FloatUnitConverter
{
public:
    float ToDisplay(float stored) const override { return 1.0f / stored; }
    float FromDisplay(float shown) const override { return 1.0f / shown; }
};

// shown = stored squared; back through the fast square root.
class SquareUnit : public FloatUnitConverter
{
public:
    float ToDisplay(float stored) const override { return stored * stored; }
    float FromDisplay(float shown) const override;
};

// Another converter with its two directions swapped.
class InverseUnit : public FloatUnitConverter
{
public:
    explicit InverseUnit(const FloatUnitConverter* inner) : m_inner(inner) {}
    float ToDisplay(float stored) const override { return m_inner->FromDisplay(stored); }
    float FromDisplay(float shown) const override { return m_inner->ToDisplay(shown); }

private:
    const FloatUnitConverter* m_inner;
};

// --- integer converters ---------------------------------------------------------
// shown = stored + offset (wrapping as 32-bit words do)
class OffsetUnit : public IntUnitConverter
{
public:
    explicit OffsetUnit(int32_t offset) : m_offset(offset) {}
    int32_t ToDisplay(int32_t stored) const override { return int32_t(uint32_t(stored) + uint32_t(m_offset)); }
    int32_t FromDisplay(int32_t shown) const override { return int32_t(uint32_t(shown) - uint32_t(m_offset)); }

private:
    int32_t m_offset;
};

// --- the shared converters, made on first use ----------------------------------------
const FloatUnitConverter* Units_FloatIdentity();
const IntUnitConverter* Units_IntIdentity();
const Int64UnitConverter* Units_Int64Identity();
// Radians shown as degrees (x 57.2957763671875, the float nearest 180 / pi).
const FloatUnitConverter* Units_Degrees();
// Fractions shown as percent (x 100).
const FloatUnitConverter* Units_Percent();
// Seconds shown as milliseconds (x 1000).
const FloatUnitConverter* Units_Milliseconds();
const FloatUnitConverter* Units_Reciprocal();
const FloatUnitConverter* Units_Square();
// shown = square root of stored, stored = shown squared.
const FloatUnitConverter* Units_SquareRoot();
// Indices stored from 0 and shown from 1.
const IntUnitConverter* Units_OneBased();
