#pragma once
// Pairs of coordinates held as two consecutive values, x then y: signed
// 32-bit integers ("%d,%d") or 32-bit floats ("%f,%f"). In binary files the
// 8 bytes, x first; nothing travels on the message stream. Points compare
// by their components.
#include "foundation/Vector2D.h"
#include "objects/CPropertyDescriptor.h"

struct IntPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

class CPointProperty : public CPropertyDescriptor
{
public:
    // A null default is 0,0.
    CPointProperty(const char* name, TypedMember<IntPoint> member, uint32_t editorFlags, const IntPoint* value,
                   PropertySetter<const IntPoint*> setter);
    CPointProperty(const char* name, TypedMember<IntPoint> member, uint32_t editorFlags, int32_t x, int32_t y,
                   PropertySetter<const IntPoint*> setter);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override;
    bool IsDefault(const void* base) const override;
    DString ToText(const void* base) const override;
    // A text without two numbers keeps the components it does not give.
    void FromText(void* base, const DString& text, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    bool ReadBinary(void* base, CFile* file) override;
    const IntPoint& GetDefault() const { return m_default; }

private:
    IntPoint m_default;
    PropertySetter<const IntPoint*> m_setter;
};

class CFloatPointProperty : public CPropertyDescriptor
{
public:
    CFloatPointProperty(const char* name, TypedMember<Vector2D> member, uint32_t editorFlags, float x, float y,
                        PropertySetter<const Vector2D*> setter);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    // The components compared as floats.
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override;
    bool IsDefault(const void* base) const override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    bool ReadBinary(void* base, CFile* file) override;
    const Vector2D& GetDefault() const { return m_default; }

private:
    Vector2D m_default;
    PropertySetter<const Vector2D*> m_setter;
};
