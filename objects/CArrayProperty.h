#pragma once
// A growable array member: a u32 count, a pointer to the elements laid out
// back to back and, usually, a u32 capacity. An element descriptor (member
// offset 0) describes one element and the array applies it to each. All
// resizing goes through SetCount; elements move as raw bytes, so element
// types must stay valid when their bytes are moved.
//
// Text form: "name=Array", "{", "Item Count=n" (for two or more), one line
// per element, "}". Binary: the count, then the elements.
#include "objects/CPropertyDescriptor.h"

class CArrayProperty : public CPropertyDescriptor
{
public:
    // With a capacity member; poolStorage takes the storage from the
    // small-block pool, otherwise from the element descriptor's arrays.
    // The array owns the element descriptor.
    CArrayProperty(const char* name, TypedMember<uint32_t> count, TypedMember<uint32_t> capacity,
                   PropertyMember storage, const char* memberName, bool poolStorage, CPropertyDescriptor* element,
                   uint32_t editorFlags);
    // Count and storage only: storage for exactly count elements, from the
    // element descriptor's arrays.
    CArrayProperty(const char* name, TypedMember<uint32_t> count, PropertyMember storage, CPropertyDescriptor* element,
                   uint32_t editorFlags);
    ~CArrayProperty() override;

    // Resizes to n, inserting or removing at position (-1: the end); with
    // exact the capacity becomes n.
    void SetCount(void* base, uint32_t n, uint32_t position = 0xFFFFFFFFu, bool exact = false);
    // The new last element.
    void* AppendElement(void* base);
    uint32_t GetCount(const void* base) const { return Value<uint32_t>(base); }
    uint32_t GetCapacity(const void* base) const;
    void* GetElement(void* base, uint32_t index) const;
    const void* GetElement(const void* base, uint32_t index) const;
    CPropertyDescriptor* GetElementDescriptor() const { return m_element; }
    // The element descriptor's row for each element, labelled "%s %d" with
    // its name and the element's number; the editors put them between the
    // array's count and add rows.
    void CreateElementEditors(CPropertyWindow* window, void* base, CPropertyDescriptor* owner);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void InitValue(void* base) override;
    void DestroyValue(void* base) override;
    void SetToDefault(void* base) override { SetCount(base, 0); }
    void PropagateOnLoaded(void* base, bool withContext) override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition) override;
    bool ShouldSave(const void* base) const override;
    bool IsDefault(const void* base) const override { return GetCount(base) == 0; }
    void WriteValueLine(const void* base, CFile* file) override;
    void WriteNested(const void* base, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    // A count larger than the bytes left fails the read before anything is made.
    bool ReadBinary(void* base, CFile* file) override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;
    bool ClaimsName(const char* name) const override;
    void RecurseContained(void* base) override;
    void AcceptVisitor(void* base, ObjectVisitor* visitor) override;

    // Counts a text may ask for: never more than this.
    static constexpr uint32_t kMaxTextCount = 1u << 20;
    // The most items a text may hold for this array, where what each item
    // makes is dear (none by default): a text with more, by its count or its
    // item lines, is damaged, reported, and its file not used.
    void SetMaxTextItems(uint32_t limit) { m_maxTextItems = limit; }

protected:
    // A copy owns a clone of the element descriptor (Clone; a derived array's
    // too, for a kind that writes otherwise).
    CArrayProperty(const CArrayProperty& other);

private:
    char*& Storage(void* base) const { return MemberValue<char*>(base, m_storageOffset); }
    char* Storage(const void* base) const { return MemberValue<char*>(base, m_storageOffset); }
    char* NewBlock(uint32_t capacity);
    void FreeBlock(char* block, uint32_t capacity);
    // Reads the block after "name=Array".
    // A count line or one of its items (a line of its block).
    bool IsOwnLine(const DString& key) const;
    void ReadBlock(void* base, CFile* file);

    uint32_t m_capacityOffset;
    uint32_t m_capacitySize; // 0: no capacity member
    uint32_t m_storageOffset;
    uint32_t m_storageSize;
    CPropertyDescriptor* m_element;
    uint32_t m_elementSize;
    uint8_t m_poolStorage;
    uint32_t m_maxTextItems = 0xFFFFFFFFu;
};
