#pragma once
// One or more bits (the mask) of a 32-bit flags word, as a boolean: "1" when
// any mask bit is set. The setter, when there is one, gets the new state.
#include "objects/CPropertyDescriptor.h"

class CFlagBitProperty : public CPropertyDescriptor
{
public:
    CFlagBitProperty(const char* name, TypedMember<uint32_t> member, uint32_t mask, uint32_t editorFlags, bool value,
                     PropertySetter<bool> setter);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override;
    bool IsDefault(const void* base) const override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    bool ReadBinary(void* base, CFile* file) override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;

    uint32_t GetMask() const { return m_mask; }
    bool GetDefault() const { return m_default; }
    void SetDefault(bool value) { m_default = value; }

private:
    bool IsSet(const void* base) const { return (Value<uint32_t>(base) & m_mask) != 0; }
    // Sets or clears the mask bits directly.
    void Put(void* base, bool on) const;
    // Through the setter when there is one.
    void Store(void* base, bool on) const;

    bool m_default;
    uint32_t m_mask;
    PropertySetter<bool> m_setter;
};
