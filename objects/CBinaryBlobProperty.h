#pragma once
// A block of bytes owned by the object (std::malloc, or null) and its byte
// count, kept in text object files as "<n> bytes of binary in ASCII esc"
// and a braced block of escaped lines of 81 bytes each. There is no binary
// form: a binary object file of a class with a blob never reads back, and
// the object is rebuilt from its text form. Blobs compare by count and
// bytes.
#include "objects/CPropertyDescriptor.h"

class CBinaryBlobProperty : public CPropertyDescriptor
{
public:
    static constexpr uint32_t kBytesPerLine = 81;

    CBinaryBlobProperty(const char* name, TypedMember<uint8_t*> bytes, TypedMember<uint32_t> count,
                        uint32_t editorFlags);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void InitValue(void* base) override;
    void DestroyValue(void* base) override;
    void SetToDefault(void* base) override;
    // Empty: the bytes are only in the lines WriteValueLine writes.
    DString ToText(const void* base) const override;
    // Reads the block of escaped lines that follows from the file. Bytes the
    // block does not hold are 0. A count the rest of the file cannot hold
    // gives an empty blob and the block is skipped.
    void FromText(void* base, const DString& text, CFile* file) override;
    void WriteValueLine(const void* base, CFile* file) override;
    // Writes nothing; the read always fails.
    void WriteBinary(const void* base, CFile* file) override;
    bool ReadBinary(void* base, CFile* file) override;

    uint32_t GetCountOffset() const { return m_countOffset; }

private:
    uint8_t*& Bytes(void* base) const { return Value<uint8_t*>(base); }
    uint32_t& Count(void* base) const { return MemberValue<uint32_t>(base, m_countOffset); }
    uint32_t Count(const void* base) const { return MemberValue<uint32_t>(base, m_countOffset); }
    void Free(void* base) const;

    uint32_t m_countOffset;
    uint32_t m_countSize;
};
