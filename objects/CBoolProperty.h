#pragma once
// Boolean properties stored in a byte: "0" or "1" in text, one byte in
// binary files, one bit on the message stream.
#include "objects/CPropertyDescriptor.h"

class CBoolProperty : public CPropertyDescriptor
{
public:
    CBoolProperty(const char* name, TypedMember<bool> member, uint32_t editorFlags, bool value,
                  PropertySetter<bool> setter);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override;
    bool IsDefault(const void* base) const override;
    // A value equal to the default is saved only with save-when-default.
    bool ShouldSave(const void* base) const override;
    DString ToText(const void* base) const override;
    // True when the text's leading integer is not 0 ("true" gives false).
    void FromText(void* base, const DString& text, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    bool ReadBinary(void* base, CFile* file) override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;

    bool GetDefault() const { return m_default; }
    void SetDefault(bool value) { m_default = value; }

private:
    void Store(void* base, bool value) const;

    PropertySetter<bool> m_setter;
    bool m_default;
};
