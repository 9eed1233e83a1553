#pragma once
// A dynamic property whose value is one owned object (null when none). Its
// value is not written to object files: frames rebuild their palette from
// their source. Serves the frame's "Palette" until the contained-object
// property type carries owned objects in files.
#include "objects/CPropertyDescriptor.h"

class OwnedObjectValueProperty : public CPropertyDescriptor
{
public:
    explicit OwnedObjectValueProperty(const char* name);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    void InitValue(void* base) override;
    void DestroyValue(void* base) override;
    void SetToDefault(void* base) override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    bool ShouldSave(const void* base) const override;
    void WriteBinary(const void* base, CFile* file) override;
    bool ReadBinary(void* base, CFile* file) override;

    static CObject*& ValueOf(void* block) { return *static_cast<CObject**>(block); }
};
