/*
 * Stores string properties in two forms: DString members, optionally paired with a localized copy,
 * and plain char* members on the C heap. For DString, every path that changes the source text ends
 * by rebuilding the localized copy; only the source text is saved, compared and sent. Copying uses
 * the setter, while defaults, binary and stream input write the DString directly through Store.
 * The char* class has a single Store that prefers the setter and otherwise replaces the heap
 * block. Text files may spread a DString value over a block of lines, and binary files hold a byte
 * count followed by the bytes.
 */
#include "objects/CStringProperty.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "foundation/CFile.h"
#include "foundation/Memory.h"
#include "objects/CObject.h"
#include "foundation/LocalizationTable.h"
#include "objects/MessageStream.h"
#include "objects/ObjectFileReads.h"

namespace
{
// Stands in place of the value to announce a block of lines; the reader ignores its case.
constexpr const char* kMultiLine = "multi-line";

// Takes the line by value because it is trimmed: "  } " closes a block, "}x" does not.
bool IsClosingLine(DString line)
{
    line.TrimLeft();
    line.TrimRight();
    return line.CompareText("}") == 0;
}

// The bytes written for a text in binary files: 8-bit text as it is, UTF-16
// text in its text form.
DString BinaryBytes(const DString& text)
{
    // The readers of DString values undo this with FromTextForm.
    return text.IsWide() ? text.ToTextForm() : text;
}

// A 32-bit count and that many bytes; false when they are not all there.
bool ReadCountedBytes(CFile* file, DString& out)
{
    uint32_t count = 0;
    // The count is compared with what the file still holds before a buffer is made, so a damaged
    // count of 4000000000 in a short file allocates nothing.
    if (!ObjectFile_ReadU32(file, count) || count > ObjectFile_BytesLeft(file))
        return false;
    out.Clear();
    if (count)
    {
        char* bytes = out.GetBuffer(count);
        file->Read(bytes, count);
        out.ReleaseBuffer(int(count));
    }
    return true;
}

void WriteCountedBytes(CFile* file, const char* bytes, uint32_t count)
{
    // No terminator is written: "abc" takes 4 + 3 = 7 bytes, an empty text just the 4 of its
    // count.
    file->WriteU32(count);
    if (count)
        file->Write(bytes, count);
}

// The copy must be released with std::free. Null comes back for a null text and when memory runs
// out.
char* HeapCopy(const char* text)
{
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}
} // namespace

// The one or two texts of element i of a value array.
std::span<DString> CStringProperty::ElementTexts(void* array, uint32_t index) const
{
    auto* first = reinterpret_cast<DString*>(static_cast<char*>(array) + size_t(index) * GetMemberSize());
    // A localized element is treated as two DStrings in a row, so LocalizedStringPair must hold
    // its two texts next to each other and nothing before them.
    return std::span<DString>(first, m_localized ? 2 : 1);
}

// --- CStringProperty ------------------------------------------------------------------------

CStringProperty::CStringProperty(const char* name, TypedMember<DString> member, uint32_t editorFlags,
                                 const char* defaultText, PropertySetter<DString> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_localized(0), m_setter(setter)
{
    SetDefaultText(defaultText);
}

CStringProperty::CStringProperty(const char* name, TypedMember<LocalizedStringPair> member, uint32_t editorFlags,
                                 const char* defaultText, PropertySetter<DString> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_localized(1), m_setter(setter)
{
    SetDefaultText(defaultText);
}

CPropertyDescriptor* CStringProperty::Clone() const
{
    return new CStringProperty(*this);
}

// The localized text is built afresh from the source text each time, so earlier translations do
// not pile up. The source text is left unchanged.
void CStringProperty::Localize(void* base) const
{
    if (!m_localized)
        return;
    LocalizedStringPair& pair = Value<LocalizedStringPair>(base);
    pair.localized = pair.text;
    LocalizationTable::GetGlobal().LocalizeChecked(pair.localized);
}

// Goes past the setter, for values that come from defaults, binary files or the stream.
void CStringProperty::Store(void* base, const DString& text) const
{
    Text(base) = text;
    Localize(base);
}

void CStringProperty::SetValue(void* base, const DString& text)
{
    if (m_setter)
        m_setter(base, text);
    else
        Text(base) = text;
    // Runs after the setter too, and works from what is then in the member, which need not be the
    // text passed in.
    Localize(base);
}

DString CStringProperty::GetDynamicValue(const CObject* object) const
{
    const void* block = object->FindDynamicValue(this);
    // An object without its own value for this property answers with the default, and no block is
    // created for it.
    return block ? Text(block) : m_default;
}

void CStringProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    // A copy first: the source may be this very member.
    const DString text = MemberValue<DString>(sourceBase, source->GetMemberOffset());
    SetValue(base, text);
}

bool CStringProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    // The localized copies are not compared; they follow from the source texts.
    return Text(base).Compare(MemberValue<DString>(otherBase, other->GetMemberOffset())) == 0;
}

void CStringProperty::InitValue(void* base)
{
    // The memory may be raw, so the old content must not be looked at or released; hence
    // InitEmpty, where DestroyValue uses Clear.
    Text(base).InitEmpty();
    if (m_localized)
        Value<LocalizedStringPair>(base).localized.InitEmpty();
}

void CStringProperty::DestroyValue(void* base)
{
    Text(base).Clear();
    if (m_localized)
        Value<LocalizedStringPair>(base).localized.Clear();
}

void CStringProperty::SetToDefault(void* base)
{
    Store(base, m_default);
}

DString CStringProperty::ToText(const void* base) const
{
    return Text(base);
}

void CStringProperty::FromText(void* base, const DString& text, CFile* file)
{
    DString& member = Text(base);
    // The new text is gathered apart from the member, so a refused value leaves the old one
    // untouched.
    DString value;
    // Only a file has further lines to read; the same word typed in an editor is an ordinary text.
    if (file && text.CompareTextNoCase(kMultiLine) == 0)
    {
        DString line;
        file->ReadLine(line); // "{"
        bool first = true;
        // Past the bound the lines are only stepped over, up to the block's end.
        while (file->ReadLine(line) && !IsClosingLine(line))
        {
            // The test comes before the line is added, so the value can pass the bound by one
            // line. That excess is what the check after the loop detects.
            if (value.GetByteLength() > kMaxStringValueBytes)
                continue;
            // Room grows by doubling: a text of many short lines costs its length, not its square.
            const unsigned needed = value.GetLength() + line.GetLength() + 1;
            // The 1 is for the line break. With capacity 100, a need of 101 reserves 200, and a
            // need of 500 reserves 500.
            if (value.GetCapacity() < needed)
                value.Reserve(std::max(needed, 2 * value.GetCapacity()));
            // Breaks go between lines, so none trails the text. The flag is needed because an
            // empty first line leaves value empty: the lines "" and "a" must give a break and then
            // "a".
            if (!first)
                value += "\n";
            value += line;
            first = false;
        }
    }
    else
    {
        value = text;
    }
    // A text of exactly the bound is accepted, and text from an editor is not limited here.
    if (file && value.GetByteLength() > kMaxStringValueBytes)
    {
        // A name or text no designer writes (a damaged or hostile file):
        // refused, the value stays as it was.
        ObjectFile_ReportUnparsedValue(file, GetNameString(), value);
        return;
    }
    member = value;
    // Decoded after the size check, so the bound applies to the bytes as they stand in the file.
    // Localize has to follow, as it needs the decoded text.
    member.FromTextForm();
    Localize(base);
}

bool CStringProperty::ShouldSave(const void* base) const
{
    // The test is for an empty text, not for the default: with the flag off, an empty value is
    // skipped even if the default is not empty.
    return GetSaveWhenDefault() || !Text(base).IsEmpty();
}

bool CStringProperty::IsDefault(const void* base) const
{
    return Text(base).Compare(m_default) == 0;
}

void CStringProperty::WriteValueLine(const void* base, CFile* file)
{
    const DString& text = Text(base);
    // The word itself on the value line would read back as a block's start.
    if (text.FindChar(u'\n') < 0 && text.CompareTextNoCase(kMultiLine) != 0)
    {
        file->WriteStringLine(text);
        return;
    }
    file->WriteLine(kMultiLine);
    // Automatic indenting is off just for the brace line, and the caller's setting, whatever it
    // was, is put back.
    const bool indent = file->GetAutoIndent();
    file->SetAutoIndent(false);
    file->WriteLine("{");
    file->SetAutoIndent(indent);
    file->WriteStringLine(text);
    file->WriteLine("}");
}

void CStringProperty::WriteBinary(const void* base, CFile* file)
{
    // Kept in a local so that the pointer from CStr stays valid during the write. The count is in
    // bytes, not characters.
    const DString bytes = BinaryBytes(Text(base));
    WriteCountedBytes(file, bytes.CStr(), bytes.GetByteLength());
}

bool CStringProperty::ReadBinary(void* base, CFile* file)
{
    DString text;
    if (!ReadCountedBytes(file, text))
        return false;
    // Decoded before Store, so the localized copy is made from the real text. A failed read has
    // returned by now with the member unchanged.
    text.FromTextForm();
    Store(base, text);
    return true;
}

void CStringProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    // The whole text is sent whatever the previous object held. The receiver localizes it anew in
    // Store, so each side can show its own language.
    stream.WriteText(Text(base));
}

void CStringProperty::ReadFromStream(void* base, MessageStream& stream)
{
    DString text;
    stream.ReadText(&text);
    Store(base, text);
}

void* CStringProperty::NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB)
{
    void* array = CPropertyDescriptor::NewValueArray(count, factoryA, factoryB);
    // The block is raw memory, so each text has to be made valid before anything assigns to it. A
    // failed allocation is passed on as null.
    if (array)
        for (uint32_t i = 0; i < count; ++i)
            for (DString& text : ElementTexts(array, i))
                text.InitEmpty();
    return array;
}

void CStringProperty::FreeValueArray(void* array, uint32_t count)
{
    if (!array)
        return;
    // The texts release their own memory first; freeing the block alone would leak it. The count
    // must be the one the array was made with.
    for (uint32_t i = 0; i < count; ++i)
        for (DString& text : ElementTexts(array, i))
            text.Clear();
    CPropertyDescriptor::FreeValueArray(array, count);
}

// --- CCharStringProperty ----------------------------------------------------------------------

CCharStringProperty::CCharStringProperty(const char* name, TypedMember<char*> member, uint32_t editorFlags,
                                         const char* defaultText, PropertySetter<const char*> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_default(defaultText), m_setter(setter)
{}

// The default is held as a bare pointer and the clone shares it, so that text must outlive both
// descriptors.
CPropertyDescriptor* CCharStringProperty::Clone() const
{
    return new CCharStringProperty(*this);
}

void CCharStringProperty::Store(void* base, const char* text) const
{
    if (m_setter)
    {
        // The setter takes over storing entirely: nothing is copied or freed here, and it may be
        // handed null when the default is null.
        m_setter(base, text);
        return;
    }
    // Copied before the old block is freed, because the text may be that very block, as when a
    // property is copied onto itself.
    char* copy = HeapCopy(text);
    std::free(Value<char*>(base));
    Value<char*>(base) = copy;
}

void CCharStringProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    const char* text = MemberValue<char*>(sourceBase, source->GetMemberOffset());
    // A null source arrives as an empty text; ValuesEqual treats the two as the same.
    Store(base, text ? text : "");
}

bool CCharStringProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    const char* a = Value<char*>(base);
    const char* b = MemberValue<char*>(otherBase, other->GetMemberOffset());
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

void CCharStringProperty::InitValue(void* base)
{
    // The old pointer is not freed, since the memory may never have been initialised.
    Value<char*>(base) = nullptr;
}

void CCharStringProperty::DestroyValue(void* base)
{
    std::free(Value<char*>(base));
    // Cleared so that a later Store or second DestroyValue frees null, which does nothing.
    Value<char*>(base) = nullptr;
}

void CCharStringProperty::SetToDefault(void* base)
{
    Store(base, m_default);
}

DString CCharStringProperty::ToText(const void* base) const
{
    const char* text = Value<char*>(base);
    return DString(text ? text : "");
}

void CCharStringProperty::FromText(void* base, const DString& text, CFile*)
{
    // Wide text is brought to its 8-bit form; the local keeps the pointer alive while Store copies
    // it. The file is unused, so a multi-line block is not read here.
    const DString narrow = text.ToTextForm();
    Store(base, narrow.CStr());
}

bool CCharStringProperty::IsDefault(const void* base) const
{
    const char* text = Value<char*>(base);
    // A null member, a null default and an empty text all count as the same value.
    return std::strcmp(text ? text : "", m_default ? m_default : "") == 0;
}

void CCharStringProperty::WriteBinary(const void* base, CFile* file)
{
    const char* text = Value<char*>(base);
    // Null and empty both become a count of 0, so a null member reads back as an empty text.
    WriteCountedBytes(file, text ? text : "", text ? uint32_t(std::strlen(text)) : 0);
}

bool CCharStringProperty::ReadBinary(void* base, CFile* file)
{
    DString text;
    if (!ReadCountedBytes(file, text))
        return false;
    // The buffer dies with this call. Store makes its own copy, but a setter has to copy the text
    // if it wants to keep it.
    Store(base, text.CStr());
    return true;
}

void CCharStringProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    const char* text = Value<char*>(base);
    stream.WriteString(text ? text : "");
}

void CCharStringProperty::ReadFromStream(void* base, MessageStream& stream)
{
    Store(base, stream.ReadString());
}

void* CCharStringProperty::NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB)
{
    void* array = CPropertyDescriptor::NewValueArray(count, factoryA, factoryB);
    // Zeroed so that every element starts as a null pointer; the first Store frees the old pointer
    // and would otherwise free garbage.
    if (array)
        std::memset(array, 0, size_t(count) * GetMemberSize());
    return array;
}
