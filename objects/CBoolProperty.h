#pragma once
// Boolean properties stored in a bool member (one byte).
#include "objects/CBooleanPropertyBase.h"

class CBoolProperty : public CBooleanPropertyBase
{
public:
    CBoolProperty(const char* name, TypedMember<bool> member, uint32_t editorFlags, bool value,
                  PropertySetter<bool> setter)
        : CBooleanPropertyBase(name, member, editorFlags, value, setter)
    {}

    CPropertyDescriptor* Clone() const override { return new CBoolProperty(*this); }
    bool IsOn(const void* base) const override { return Value<bool>(base); }
    // A value equal to the default is saved only with save-when-default.
    bool ShouldSave(const void* base) const override { return !IsDefault(base) || GetSaveWhenDefault(); }

protected:
    void Put(void* base, bool on) const override { Value<bool>(base) = on; }
};
