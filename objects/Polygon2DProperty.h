#pragma once
// A polygon member (Polygon2D). Text: the points as "x, y, x, y" ("%g");
// binary: the polygon's own record ("POLY2D", version, count, points). The
// member is built and destroyed by its owner, so InitValue and DestroyValue
// leave it alone.
#include "foundation/Polygon2D.h"
#include "objects/CPropertyDescriptor.h"

class Polygon2DProperty : public CPropertyDescriptor
{
public:
    // A null default is the empty polygon.
    Polygon2DProperty(const char* name, TypedMember<Polygon2D> member, uint32_t editorFlags,
                      const Polygon2D* defaultValue);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    void InitValue(void*) override {}
    void DestroyValue(void*) override {}
    void SetToDefault(void* base) override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    // No points, or pairs of finite numbers in the polygon's coordinate range.
    bool AcceptsText(const DString& text) const override;
    void WriteBinary(const void* base, CFile* file) override;
    // A wrong header or a count the bytes do not hold: false, member empty.
    bool ReadBinary(void* base, CFile* file) override;
    // Arrays of empty polygons; the free releases every polygon's points.
    void* NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB) override;
    void FreeValueArray(void* array, uint32_t count) override;

private:
    const Polygon2D* m_default;
};
