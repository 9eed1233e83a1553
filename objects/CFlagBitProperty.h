#pragma once
// One or more bits (the mask) of a 32-bit flags word as a boolean: on when
// any mask bit is set; storing sets or clears all of them.
#include "objects/CBooleanPropertyBase.h"

class CFlagBitProperty : public CBooleanPropertyBase
{
public:
    CFlagBitProperty(const char* name, TypedMember<uint32_t> member, uint32_t mask, uint32_t editorFlags, bool value,
                     PropertySetter<bool> setter)
        : CBooleanPropertyBase(name, member, editorFlags, value, setter), m_mask(mask)
    {}

    CPropertyDescriptor* Clone() const override { return new CFlagBitProperty(*this); }
    bool IsOn(const void* base) const override { return (Value<uint32_t>(base) & m_mask) != 0; }
    uint32_t GetMask() const { return m_mask; }

protected:
    void Put(void* base, bool on) const override
    {
        if (on)
            Value<uint32_t>(base) |= m_mask;
        else
            Value<uint32_t>(base) &= ~m_mask;
    }

private:
    uint32_t m_mask;
};
