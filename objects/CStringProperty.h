#pragma once
// Text members: a DString, or a localised pair whose second text is the
// first translated. A text with line feeds is written to text object files
// as "multi-line", "{", its lines and "}". In binary files a text is a
// 32-bit byte count and its 8-bit bytes (UTF-16 text in its text form).
#include <span>

#include "objects/CPropertyDescriptor.h"
#include "objects/LocalizedStringPair.h"

// The longest text a text object file may give a string: the game's longest
// (a tutorial page) is a few KB. A longer one is a damaged value, reported
// naming the file, and not taken.
inline constexpr unsigned kMaxStringValueBytes = 64u << 10;

class CStringProperty : public CPropertyDescriptor
{
public:
    CStringProperty(const char* name, TypedMember<DString> member, uint32_t editorFlags, const char* defaultText,
                    PropertySetter<DString> setter);
    CStringProperty(const char* name, TypedMember<LocalizedStringPair> member, uint32_t editorFlags,
                    const char* defaultText, PropertySetter<DString> setter);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void InitValue(void* base) override;
    void DestroyValue(void* base) override;
    void SetToDefault(void* base) override;
    DString ToText(const void* base) const override;
    // "multi-line" (any case) reads the block that follows from the file.
    void FromText(void* base, const DString& text, CFile* file) override;
    // Empty texts are left out unless saved when default.
    bool ShouldSave(const void* base) const override;
    bool IsDefault(const void* base) const override;
    void WriteValueLine(const void* base, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    // False when the count runs past the end of the file.
    bool ReadBinary(void* base, CFile* file) override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;
    void* NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB) override;
    void FreeValueArray(void* array, uint32_t count) override;

    void SetDefaultText(const DString& text) { m_default = text; }
    void SetDefaultText(const char* text) { m_default = text ? text : ""; }
    const DString& GetDefaultText() const { return m_default; }
    bool IsLocalized() const { return m_localized != 0; }
    // Through the setter when there is one, else assigned; the localised
    // text follows.
    void SetValue(void* base, const DString& text);
    // The text of this dynamic property in the object, or the default.
    DString GetDynamicValue(const CObject* object) const;

private:
    DString& Text(void* base) const { return Value<DString>(base); }
    const DString& Text(const void* base) const { return Value<DString>(base); }
    // Sets the stored text directly (no setter) and localises it.
    void Store(void* base, const DString& text) const;
    void Localize(void* base) const;
    std::span<DString> ElementTexts(void* array, uint32_t index) const;

    uint8_t m_localized;
    DString m_default;
    PropertySetter<DString> m_setter;
};

// A heap-allocated (std::malloc) 8-bit C string owned by the object, or null.
class CCharStringProperty : public CPropertyDescriptor
{
public:
    CCharStringProperty(const char* name, TypedMember<char*> member, uint32_t editorFlags, const char* defaultText,
                        PropertySetter<const char*> setter);

    CPropertyDescriptor* Clone() const override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    // Byte for byte, null counting as "".
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void InitValue(void* base) override;
    void DestroyValue(void* base) override;
    void SetToDefault(void* base) override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    bool IsDefault(const void* base) const override;
    void WriteBinary(const void* base, CFile* file) override;
    // False when the count runs past the end of the file.
    bool ReadBinary(void* base, CFile* file) override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;
    void* NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB) override;

    void SetDefaultText(const char* text) { m_default = text; }

private:
    // Through the setter, else the old text is freed and a copy stored.
    void Store(void* base, const char* text) const;

    const char* m_default;
    PropertySetter<const char*> m_setter;
};
