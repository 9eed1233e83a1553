#pragma once
// "Dynamic Properties": the property of CObject whose member is the object's
// store pointer. It copies, compares, saves and loads the object's dynamic
// values as one property. Its value base is always an object.
#include "objects/CPropertyDescriptor.h"

class DynamicPropertyStore;

class CDynamicPropertiesProperty : public CPropertyDescriptor
{
public:
    CDynamicPropertiesProperty(const char* name, TypedMember<DynamicPropertyStore*> member, uint32_t editorFlags);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void InitValue(void* base) override;
    void DestroyValue(void* base) override;
    void SetToDefault(void* base) override;
    void PropagateOnLoaded(void* base, bool withContext) override;
    // The number of values, or "" without any.
    DString ToText(const void* base) const override;
    // A count other than 0 is followed by "{", one "name=value" line per
    // value and "}".
    void FromText(void* base, const DString& text, CFile* file) override;
    bool ShouldSave(const void* base) const override;
    bool IsDefault(const void* base) const override;
    void WriteValueLine(const void* base, CFile* file) override;
    // The count, then per value its name (counted string) and value.
    void WriteBinary(const void* base, CFile* file) override;
    bool ReadBinary(void* base, CFile* file) override;
    // Only whether the object has a store travels, not the values.
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;
    void RecurseContained(void* base) override;
    void AcceptVisitor(void* base, ObjectVisitor* visitor) override;

private:
    DynamicPropertyStore* Store(const void* base) const { return Value<DynamicPropertyStore*>(base); }
    void FreeStore(void* base);
};
