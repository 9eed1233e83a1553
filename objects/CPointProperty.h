#pragma once
// Pairs of coordinates held as two consecutive values, x then y: signed
// 32-bit integers ("%d,%d") or 32-bit floats ("%f,%f"). In binary files the
// 8 bytes, x first; nothing travels on the message stream. Points compare
// by their components. Reading, copying and typing a point go through the
// setter when there is one.
#include "foundation/Vector2D.h"
#include "objects/CPropertyDescriptor.h"

struct IntPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

// What both point types share; P is IntPoint or Vector2D.
template <class P>
class PointPropertyBase : public CPropertyDescriptor
{
public:
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override { Value<P>(base) = m_default; }
    bool IsDefault(const void* base) const override { return Equal(Value<P>(base), m_default); }
    void WriteBinary(const void* base, CFile* file) override;
    // A point cut short is refused and left alone. A float point beyond
    // IsComponentInRange is reported as damage, and left alone too.
    bool ReadBinary(void* base, CFile* file) override;
    const P& GetDefault() const { return m_default; }
    // Through the setter when there is one, else into the member.
    void SetValue(void* base, const P& value);
    const P& GetValue(const void* base) const { return Value<P>(base); }

protected:
    PointPropertyBase(const char* name, TypedMember<P> member, uint32_t editorFlags, P value,
                      PropertySetter<const P*> setter)
        : CPropertyDescriptor(name, nullptr, member, editorFlags), m_default(value), m_setter(setter)
    {}
    static bool Equal(const P& a, const P& b) { return a.x == b.x && a.y == b.y; }

private:
    P m_default;
    PropertySetter<const P*> m_setter;
};

class CPointProperty : public PointPropertyBase<IntPoint>
{
public:
    // A null default is 0,0.
    CPointProperty(const char* name, TypedMember<IntPoint> member, uint32_t editorFlags, const IntPoint* value,
                   PropertySetter<const IntPoint*> setter);
    CPointProperty(const char* name, TypedMember<IntPoint> member, uint32_t editorFlags, int32_t x, int32_t y,
                   PropertySetter<const IntPoint*> setter);

    CPropertyDescriptor* Clone() const override;
    DString ToText(const void* base) const override;
    // A text without two numbers keeps the components it does not give.
    void FromText(void* base, const DString& text, CFile* file) override;
    // Both integers, each read whole and within 32 bits.
    bool AcceptsText(const DString& text) const override;
};

class CFloatPointProperty : public PointPropertyBase<Vector2D>
{
public:
    CFloatPointProperty(const char* name, TypedMember<Vector2D> member, uint32_t editorFlags, float x, float y,
                        PropertySetter<const Vector2D*> setter);

    CPropertyDescriptor* Clone() const override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    // Both numbers, each read whole and within IsComponentInRange.
    bool AcceptsText(const DString& text) const override;
    // A component is a coordinate, a velocity or a distance of the playfield:
    // within Polygon2D's coordinate range (far beyond any screen); farther
    // is damage, never a place.
    static bool IsComponentInRange(double value);
};

extern template class PointPropertyBase<IntPoint>;
extern template class PointPropertyBase<Vector2D>;
