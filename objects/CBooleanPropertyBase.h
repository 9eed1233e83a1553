#pragma once
// What boolean and flag-bit properties share: a default state, an optional
// setter that receives the new state, "0" or "1" as text (reading takes the
// leading integer: not 0 is true, so "true" gives false), one byte in binary
// files and one bit on the message stream.
#include "objects/CPropertyDescriptor.h"

class CBooleanPropertyBase : public CPropertyDescriptor
{
public:
    bool GetDefault() const { return m_default; }
    void SetDefault(bool value) { m_default = value; }
    // The state held at the value base.
    virtual bool IsOn(const void* base) const = 0;

    // The source is read through its own descriptor (its offset and mask).
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override;
    bool IsDefault(const void* base) const override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    // A whole integer.
    bool AcceptsText(const DString& text) const override;
    void WriteBinary(const void* base, CFile* file) override;
    // Any byte but 0 is true; false when the file ends first.
    bool ReadBinary(void* base, CFile* file) override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;

protected:
    CBooleanPropertyBase(const char* name, PropertyMember member, uint32_t editorFlags, bool value,
                         PropertySetter<bool> setter)
        : CPropertyDescriptor(name, nullptr, member, editorFlags), m_default(value), m_setter(setter)
    {}

    // Stores the state directly.
    virtual void Put(void* base, bool on) const = 0;

private:
    // Through the setter when there is one.
    void Store(void* base, bool on) const;
    // The state at another base, read by its own descriptor.
    bool IsOnAt(const void* base, const CPropertyDescriptor* descriptor) const;

    bool m_default;
    PropertySetter<bool> m_setter;
};
