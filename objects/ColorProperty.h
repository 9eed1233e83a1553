#pragma once
// A colour member (CColor). Text: decimal red,green,blue and, for colours
// that carry alpha, ",alpha". Binary: blue, green, red bytes, then alpha when
// carried. Colours compare by red, green and blue only, and are always
// written (never counted as default). Nothing travels on the message stream.
#include "foundation/Color.h"
#include "objects/CPropertyDescriptor.h"

class ColorProperty : public CPropertyDescriptor
{
public:
    // The default is set for the current palette from the four channels.
    ColorProperty(const char* name, TypedMember<CColor> member, uint32_t editorFlags, uint8_t red, uint8_t green,
                  uint8_t blue, uint8_t alpha, PropertySetter<const CColor*> setter);
    // A null default is the default CColor (opaque black).
    ColorProperty(const char* name, TypedMember<CColor> member, uint32_t editorFlags, const CColor* value,
                  PropertySetter<const CColor*> setter);

    // Called right after the declaration for colours whose alpha is saved.
    void SetHasAlpha(bool hasAlpha) { m_hasAlpha = hasAlpha ? 1 : 0; }
    bool GetHasAlpha() const { return m_hasAlpha != 0; }
    const CColor& GetDefault() const { return m_default; }
    // Through the setter when there is one, else into the member.
    void SetValue(void* base, const CColor& color);
    CColor& GetValue(void* base) const { return Value<CColor>(base); }

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override { Value<CColor>(base) = m_default; }
    DString ToText(const void* base) const override;
    // Alpha starts at 255; a channel the text does not give keeps its value.
    void FromText(void* base, const DString& text, CFile* file) override;
    // Three channels (or four, where alpha is carried), each a whole integer
    // from 0 to 255.
    bool AcceptsText(const DString& text) const override;
    void WriteBinary(const void* base, CFile* file) override;
    // A colour cut short is refused and left alone.
    bool ReadBinary(void* base, CFile* file) override;
    void* NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB) override;

private:
    CColor m_default;
    PropertySetter<const CColor*> m_setter;
    uint8_t m_hasAlpha = 0;
};
