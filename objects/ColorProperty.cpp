/*
 * Gives a colour member its text form, binary form, comparison and copying, reaching the member
 * through the base pointer each call is given. Copies go through SetValue, and so through the
 * setter when there is one, while FromText and ReadBinary write the member directly. m_hasAlpha
 * decides whether a fourth channel travels; bytes must be read back under the setting they were
 * written with, as no channel count is stored.
 */
#include "objects/ColorProperty.h"

#include <algorithm>
#include <new>

#include "foundation/CFile.h"
#include "objects/CNumberProperty.h"
#include "objects/ObjectFileReads.h"

ColorProperty::ColorProperty(const char* name, TypedMember<CColor> member, uint32_t editorFlags, uint8_t red,
                             uint8_t green, uint8_t blue, uint8_t alpha, PropertySetter<const CColor*> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_setter(setter)
{
    m_default.SetForCurrentPalette(red, green, blue, alpha);
}

ColorProperty::ColorProperty(const char* name, TypedMember<CColor> member, uint32_t editorFlags, const CColor* value,
                             PropertySetter<const CColor*> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_default(value ? *value : CColor()), m_setter(setter)
{}

CPropertyDescriptor* ColorProperty::Clone() const
{
    return new ColorProperty(*this);
}

void ColorProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    // The value is fetched at the source descriptor's own offset, so the two objects may keep the
    // colour at different places.
    SetValue(base, MemberValue<CColor>(sourceBase, source->GetMemberOffset()));
}

void ColorProperty::SetValue(void* base, const CColor& color)
{
    if (m_setter)
        m_setter(base, &color);
    else
        Value<CColor>(base) = color;
}

bool ColorProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    const CColor& a = Value<CColor>(base);
    const CColor& b = MemberValue<CColor>(otherBase, other->GetMemberOffset());
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

DString ColorProperty::ToText(const void* base) const
{
    const CColor& c = Value<CColor>(base);
    DString text;
    if (m_hasAlpha)
        text.Format("%d,%d,%d,%d", int(c.redCopy), int(c.greenCopy), int(c.blueCopy), int(c.alpha));
    else
        text.Format("%d,%d,%d", int(c.redCopy), int(c.greenCopy), int(c.blueCopy));
    return text;
}

void ColorProperty::FromText(void* base, const DString& text, CFile*)
{
    CColor& c = Value<CColor>(base);
    // Start from the present channels so a short or bad text leaves them defined.
    double channels[4] = {double(c.red), double(c.green), double(c.blue), 255.0};
    // Without alpha only three numbers are asked for, which leaves channels[3] at 255. A negative
    // count leaves the colour as it was.
    const int64_t count = NumberText_ReadList(text, true, channels, m_hasAlpha ? 4 : 3);
    if (count < 0)
        return;
    // Clamping comes before the narrowing cast, which would otherwise be given values no byte can
    // hold: 300 becomes 255 and -5 becomes 0.
    const auto channel = [&](int i) { return uint8_t(std::clamp(channels[i], 0.0, 255.0)); };
    c.Set(channel(0), channel(1), channel(2), channel(3));
}

bool ColorProperty::AcceptsText(const DString& text) const
{
    double channels[4] = {};
    // Four are asked for even without alpha, so that a fourth number shows in the count and is
    // refused rather than passed over.
    const int64_t count = NumberText_ReadList(text, true, channels, 4);
    if (count != 3 && !(count == 4 && m_hasAlpha))
        return false;
    for (int64_t i = 0; i < count; ++i)
        if (channels[i] < 0.0 || channels[i] > 255.0)
            return false;
    return true;
}

void ColorProperty::WriteBinary(const void* base, CFile* file)
{
    const CColor& c = Value<CColor>(base);
    file->WriteU8(c.blueCopy).WriteU8(c.greenCopy).WriteU8(c.redCopy);
    if (m_hasAlpha)
        file->WriteU8(c.alpha);
}

bool ColorProperty::ReadBinary(void* base, CFile* file)
{
    const uint32_t count = m_hasAlpha ? 4 : 3;
    // Checked before the first read, so a colour of 3 bytes, or 4 with alpha, is taken whole or
    // not at all.
    if (ObjectFile_BytesLeft(file) < count)
        return false;
    uint8_t blue = 0, green = 0, red = 0, alpha = 255;
    file->ReadU8(blue).ReadU8(green).ReadU8(red);
    if (m_hasAlpha)
        file->ReadU8(alpha);
    Value<CColor>(base).Set(red, green, blue, alpha);
    return true;
}

void* ColorProperty::NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB)
{
    void* array = CPropertyDescriptor::NewValueArray(count, factoryA, factoryB);
    // Constructs a CColor in place in each entry of the base's array; a null array is passed on as
    // it is.
    if (array)
        for (uint32_t i = 0; i < count; ++i)
            new (static_cast<CColor*>(array) + i) CColor();
    return array;
}
