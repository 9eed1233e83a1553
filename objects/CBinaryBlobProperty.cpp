/*
 * Carries a heap block of bytes and its count between objects and text files. WriteValueLine
 * writes a count line and then, for a blob with bytes, a braced block whose lines AppendEscaped
 * builds. FromText takes the text of the count line, reads the block that follows from the same
 * file and undoes the escapes with Unescape. Whatever replaces a value frees the old block first,
 * so InitValue must have run on the storage before.
 */
#include "objects/CBinaryBlobProperty.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/CFile.h"
#include "foundation/ReadNumber.h"
#include "objects/ObjectFileReads.h"

namespace
{
// The escape marker and what follows it for the bytes that cannot stand as
// themselves (control bytes and space, "!", "{", "}", 0xFF).
void AppendEscaped(std::string& line, uint8_t byte)
{
    // The codes for 0x00 to 0x20 run from 0x26 to 0x46, just above the four codes 0x22 to 0x25
    // used below, so no two escapes collide. A line feed, 0x0A, becomes "!0" (0x0A + 0x26 = 0x30).
    if (byte <= 0x20)
        line += {'!', char(byte + 0x26)};
    else if (byte == '!')
        line += "!\"";
    else if (byte == '{')
        line += "!$";
    else if (byte == '}')
        line += "!%";
    else if (byte == 0xFF)
        line += "!#";
    else
        line += char(byte);
}

// Inverse of AppendEscaped for the character after "!": 0x30 takes the default case and gives 0x0A
// again.
uint8_t Unescape(uint8_t c)
{
    switch (c)
    {
    case 0x22: return 0x21;
    case 0x23: return 0xFF;
    case 0x24: return 0x7B;
    case 0x25: return 0x7D;
    default: return uint8_t(c - 0x26);
    }
}

// The count of the text form ("N bytes of binary in ASCII esc", or as
// short as "N bytes", or the number alone), read whole.
bool ReadCount(const DString& text, uint32_t* count)
{
    DString number = text.ToTextForm();
    number.TrimLeft();
    number.TrimRight();
    const int blank = number.FindChar(u' ');
    if (blank >= 0)
    {
        DString tail = number.Mid(unsigned(blank));
        tail.TrimLeft();
        // After the number only the word "bytes", in any case, is accepted, ended by a space or
        // the end of the text: "12 Bytes of x" gives 12, "12 bytesize" is refused.
        if (tail.CompareTextNoCaseN("bytes", 5) != 0 || (tail.GetLength() > 5 && tail.GetAt(5) != u' '))
            return false;
        number = number.MidN(0, unsigned(blank));
    }
    return ReadWholeAs<uint32_t>(TextToRead(number), 0, UINT32_MAX, count);
}

// Takes a copy, so the trim leaves the caller's line as it was. A data line cannot pass for the
// closing one, because a "}" byte is written as "!%".
bool BeginsWithClosingBrace(DString line)
{
    line.TrimLeft();
    return line.GetLength() && line.GetAt(0) == u'}';
}
} // namespace

CBinaryBlobProperty::CBinaryBlobProperty(const char* name, TypedMember<uint8_t*> bytes, TypedMember<uint32_t> count,
                                         uint32_t editorFlags)
    : CPropertyDescriptor(name, nullptr, bytes, editorFlags), m_countOffset(count.offset), m_countSize(count.size)
{}

CPropertyDescriptor* CBinaryBlobProperty::Clone() const
{
    return new CBinaryBlobProperty(*this);
}

void CBinaryBlobProperty::Free(void* base) const
{
    std::free(Bytes(base));
    Bytes(base) = nullptr;
}

void CBinaryBlobProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    if (base == sourceBase && source == this)
        return;
    const auto* from = static_cast<const CBinaryBlobProperty*>(source);
    const uint8_t* bytes = MemberValue<uint8_t*>(sourceBase, from->GetMemberOffset());
    const uint32_t count = MemberValue<uint32_t>(sourceBase, from->m_countOffset);
    // The copy is complete before the old block is freed, since both descriptors may refer to the
    // same block. If malloc fails, the target ends up empty with count 0.
    uint8_t* copy = nullptr;
    if (count && bytes)
    {
        copy = static_cast<uint8_t*>(std::malloc(count));
        if (copy)
            std::memcpy(copy, bytes, count);
    }
    Free(base);
    Bytes(base) = copy;
    Count(base) = copy ? count : 0;
}

bool CBinaryBlobProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    const auto* with = static_cast<const CBinaryBlobProperty*>(other);
    const uint32_t count = Count(base);
    if (count != MemberValue<uint32_t>(otherBase, with->m_countOffset))
        return false;
    const uint8_t* a = Value<uint8_t*>(base);
    const uint8_t* b = MemberValue<uint8_t*>(otherBase, with->GetMemberOffset());
    // Empty blobs are equal whatever their pointers; with a count, a null pointer on either side
    // makes them unequal.
    return count == 0 || (a && b && std::memcmp(a, b, count) == 0);
}

// Overwrites the pointer without freeing it, so this is for raw storage; a live blob would leak
// its block.
void CBinaryBlobProperty::InitValue(void* base)
{
    Bytes(base) = nullptr;
    Count(base) = 0;
}

void CBinaryBlobProperty::DestroyValue(void* base)
{
    Free(base);
    Count(base) = 0;
}

void CBinaryBlobProperty::SetToDefault(void* base)
{
    DestroyValue(base);
}

DString CBinaryBlobProperty::ToText(const void*) const
{
    return DString();
}

void CBinaryBlobProperty::WriteValueLine(const void* base, CFile* file)
{
    const uint32_t count = Count(base);
    DString head;
    head.Format("%u bytes of binary in ASCII esc", count);
    file->WriteStringLine(head);
    const uint8_t* bytes = Value<uint8_t*>(base);
    if (count == 0 || !bytes)
        return;
    file->WriteLine("{");
    file->BeginBlock();
    std::string line;
    for (uint32_t done = 0; done < count;)
    {
        // Counts bytes before escaping: 100 bytes give a line of 81 and one of 19, and a line can
        // grow to 162 characters.
        const uint32_t end = done + kBytesPerLine < count ? done + kBytesPerLine : count;
        line.clear();
        for (; done < end; ++done)
            AppendEscaped(line, bytes[done]);
        file->WriteLine(line.c_str());
    }
    file->EndBlock();
    file->WriteLine("}");
}

void CBinaryBlobProperty::FromText(void* base, const DString& text, CFile* file)
{
    // Emptied first, so each early return below leaves an empty blob.
    DestroyValue(base);
    // "N bytes of binary in ASCII esc": the count read whole, as every number
    // is; a damaged one is said, and its block skipped.
    uint32_t count = 0;
    if (!ReadCount(text, &count))
    {
        if (file)
        {
            ObjectFile_ReportUnparsedValue(file, GetNameString(), text);
            ObjectFile_SkipBlock(file);
        }
        return;
    }
    if (count == 0 || !file)
        return;
    DString line;
    // Every byte takes at least one character of the file.
    uint8_t* bytes = count <= ObjectFile_BytesLeft(file) ? static_cast<uint8_t*>(std::calloc(count, 1)) : nullptr;
    if (!bytes)
    {
        while (file->ReadLine(line) && !BeginsWithClosingBrace(line))
        {}
        return;
    }
    Bytes(base) = bytes;
    Count(base) = count;
    file->ReadLine(line); // "{"
    uint32_t decoded = 0;
    while (decoded < count && file->ReadLine(line))
    {
        // Strips indentation only: blanks that are data were written as escapes.
        line.TrimLeft();
        if (line.GetLength() && line.GetAt(0) == u'}')
            return;
        const unsigned length = line.GetLength();
        for (unsigned i = 0; i < length && decoded < count; ++i)
        {
            const uint8_t c = uint8_t(line.GetAt(i));
            if (c != '!')
                bytes[decoded++] = c;
            else if (i + 1 < length)
                bytes[decoded++] = Unescape(uint8_t(line.GetAt(++i)));
        }
    }
    // The loop stops at the last byte without reading on, so the closing line is still in the file
    // and would otherwise be left for whatever reads next.
    if (decoded == count)
        file->ReadLine(line); // "}"
}

void CBinaryBlobProperty::WriteBinary(const void*, CFile*) {}

bool CBinaryBlobProperty::ReadBinary(void*, CFile*)
{
    return false;
}
