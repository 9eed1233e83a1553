#pragma once
// A growable array of whole objects of one registered class, stored by
// value in an array from the class's array factory. Elements are live
// objects: they are copied with CopyFrom, never moved as bytes, and the
// capacity never shrinks. Nothing travels on the message stream.
//
// Text form: "name=Array", "{", "Array Count=n", then per element
// "Array Item=" and the element's own block, "}". A member given an element
// name takes the text form of an array of owned objects: "Item Count=n"
// only from two elements on, then "<element name>=" and the element's
// block. Both forms read back, so files of either form still load.
#include "foundation/DString.h"
#include "objects/CPropertyDescriptor.h"

class CObject;

class CObjectArrayProperty : public CPropertyDescriptor
{
public:
    CObjectArrayProperty(const char* name, TypedMember<uint32_t> count, TypedMember<uint32_t> capacity,
                         PropertyMember storage, const char* memberName, CClassInfo* elementClass,
                         uint32_t editorFlags);

    // Resizes to n, inserting or removing at position (-1: the end).
    void Resize(void* base, uint32_t n, uint32_t position = 0xFFFFFFFFu);
    uint32_t GetCount(const void* base) const { return Value<uint32_t>(base); }
    uint32_t GetCapacity(const void* base) const { return MemberValue<uint32_t>(base, m_capacityOffset); }
    CObject* GetElement(const void* base, uint32_t index) const;
    CClassInfo* GetElementClass() const { return m_elementClass; }
    // Switches the text form to that of an array of owned objects whose
    // element lines carry this name.
    void SetElementName(const char* name) { m_elementName = DString(name); }

    CPropertyDescriptor* Clone() const override;
    // The rows of every shown property of each element, labelled "%s %d"
    // with the property's name and the element's number; the editors put
    // them between the array's count and add rows.
    void CreateElementEditors(CPropertyWindow* window, void* base, CPropertyDescriptor* owner);
    void FinishEditors(CPropertyWindow* window, void* base) override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void InitValue(void* base) override;
    void DestroyValue(void* base) override;
    void SetToDefault(void* base) override { DestroyValue(base); }
    void PropagateOnLoaded(void* base, bool withContext) override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    // An element line met outside the block (claimed through its element
    // name) appends one element.
    void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition) override;
    bool ShouldSave(const void* base) const override;
    bool IsDefault(const void* base) const override { return GetCount(base) == 0; }
    void WriteValueLine(const void* base, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    // A count larger than the bytes left fails the read before anything is made.
    bool ReadBinary(void* base, CFile* file) override;
    void RecurseContained(void* base) override;
    void AcceptVisitor(void* base, ObjectVisitor* visitor) override;
    bool ClaimsName(const char* name) const override;

private:
    CObject*& Storage(void* base) const { return MemberValue<CObject*>(base, m_storageOffset); }
    CObject* Storage(const void* base) const { return MemberValue<CObject*>(base, m_storageOffset); }
    // Deletes the storage and makes count and capacity n (with n fresh objects).
    void Replace(void* base, uint32_t n);
    // Grows by one and reads the new last element's block.
    bool AppendFromFile(void* base, CFile* file);
    // The block after its header, read by a recovering reader (ObjectReadRecovery.h).
    void ReadBlockRecovering(void* base, CFile* file);

    uint32_t m_capacityOffset;
    uint32_t m_storageOffset;
    CClassInfo* m_elementClass;
    DString m_elementName; // empty: the "Array Count"/"Array Item" form
};
