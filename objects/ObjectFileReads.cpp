/*
 * Bounds-checked reads, block skipping and damage reports for code that loads objects from a
 * CFile. A report joins the file's name, a line or byte position and a short quoted piece into one
 * text and passes it on as a warning, a message box or a recovery note. Line numbers are not
 * stored but counted from the read position, so most reports must be made before anything else is
 * read. Marks kept in the ObjectFileStream, where the file is one, stop the objects around a fault
 * from reporting it again.
 */
#include "objects/ObjectFileReads.h"

#include <algorithm>
#include <cerrno>

#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "foundation/DataError.h"
#include "objects/CObject.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/DataErrorPolicy.h"
#include "objects/ObjectFileStream.h"
#include "objects/ObjectReadRecovery.h"

uint32_t ObjectFile_BytesLeft(CFile* file)
{
    // A null or closed file counts as having no bytes, so the sized reads below fail on it without
    // a check of their own.
    if (!file || !file->IsOpen())
        return 0;
    const uint32_t position = file->Tell();
    const uint32_t size = file->GetSize();
    // Both numbers are unsigned: without the comparison, a position of 12 in a file of 10 bytes
    // would give a huge count instead of 0.
    return position < size ? size - position : 0;
}

void ObjectFile_SkipBlock(CFile* file)
{
    DString line;
    // Kept so that a line which opens no block can be given back to the caller unread.
    const uint32_t start = file->Tell();
    if (!file->ReadLine(line))
        return;
    line.TrimLeft();
    if (line.CStr()[0] != '{')
    {
        file->Seek(start);
        return;
    }
    // Only the first character after the indent counts, so a brace inside a value changes nothing.
    // The lines "{", "a=1", "{", "}", "}" take depth through 1, 1, 2, 1, 0. A block that is never
    // closed ends quietly at the end of the file.
    int depth = 1;
    while (depth > 0 && file->ReadLine(line))
    {
        line.TrimLeft();
        if (line.CStr()[0] == '{')
            ++depth;
        else if (line.CStr()[0] == '}')
            --depth;
    }
}

bool ObjectFile_ReadU8(CFile* file, uint8_t& value)
{
    if (ObjectFile_BytesLeft(file) < 1)
        return false;
    file->ReadU8(value);
    return true;
}

bool ObjectFile_ReadU32(CFile* file, uint32_t& value)
{
    if (ObjectFile_BytesLeft(file) < 4)
        return false;
    file->ReadU32(value);
    return true;
}

bool ObjectFile_ReadU64(CFile* file, uint64_t& value)
{
    if (ObjectFile_BytesLeft(file) < 8)
        return false;
    file->ReadU64(value);
    return true;
}

bool ObjectFile_ReadCString(CFile* file, char* buffer, uint32_t capacity)
{
    // Set first, so that the early return also leaves an empty string; capacity must therefore be
    // at least 1.
    buffer[0] = 0;
    // The string starts with a four-byte count, and without all of it there is nothing to read.
    if (ObjectFile_BytesLeft(file) < 4)
        return false;
    file->ReadCString(buffer, capacity);
    // Failure is taken from errno, so no other call may come between the read and this test.
    return errno != ERANGE;
}

DString ObjectFile_QuotePiece(const DString& text)
{
    if (text.GetLength() <= kReportQuoteLength)
        return text.ToTextForm();
    // The cut comes before the conversion, so only 60 characters are converted however long the
    // text is.
    DString piece = text.MidN(0, kReportQuoteLength).ToTextForm();
    piece += "...";
    return piece;
}

DString ObjectFile_QuotePiece(const char* text)
{
    return ObjectFile_QuotePiece(DString(text ? text : ""));
}

DString ObjectFile_QuoteName(const DString& text)
{
    // With a quote length of 60, kWhole is 120 and kStart is 20. A name of 150 characters keeps
    // its first 20 and, from index 50, its last 100.
    constexpr unsigned kWhole = 2 * kReportQuoteLength;
    constexpr unsigned kStart = kReportQuoteLength / 3;
    if (text.GetLength() <= kWhole)
        return text.ToTextForm();
    DString piece = text.MidN(0, kStart).ToTextForm();
    piece += "...";
    piece += text.Mid(text.GetLength() - (kWhole - kStart)).ToTextForm();
    return piece;
}

bool ObjectFile_LoadObjectBlock(CObject& object, CFile* file)
{
    if (!file)
        return false;
    if (ObjectFileStream* stream = ObjectFileStream_Of(file))
        return object.LoadFromStream(stream);
    // A plain file has no stream to prepare the object, so it is done here: the reset must come
    // before the read, or it would wipe the values just loaded.
    object.BeforeLoad();
    object.ResetToDefaults();
    return object.ReadAscii(file, false);
}

// ---- reports of damage ----

namespace
{
// The line (from 1) that holds the byte at position, counted from the
// file's start; the read position is kept.
uint32_t LineAt(CFile* file, uint32_t position)
{
    // The count moves the read position over the file from its start; the caller's place is put
    // back at the end.
    const uint32_t kept = file->Tell();
    const bool wide = file->IsUnicode();
    uint32_t line = 1;
    uint8_t chunk[4096];
    uint32_t at = 0;
    file->Seek(0);
    while (at < position)
    {
        // Never reads beyond position, so a line break at position itself is not counted and
        // belongs to the line it ends.
        const uint32_t wanted = std::min<uint32_t>(sizeof chunk, position - at);
        const uint32_t got = file->Read(chunk, wanted);
        if (got == 0)
            break;
        // In UTF-16 a byte 0x0A is a line break only as the low byte of a unit, at an even offset
        // with a 0 after it; otherwise half of another character could count. Where the partner
        // byte lies outside the chunk, the even offset alone decides.
        for (uint32_t i = 0; i < got; ++i)
            if (chunk[i] == '\n' && (!wide || (((at + i) & 1) == 0 && (i + 1 >= got || chunk[i + 1] == 0))))
                ++line;
        at += got;
    }
    file->Seek(kept);
    return line;
}

// The line of the last character read (a line's end, right after it was read).
uint32_t LineOfLastRead(CFile* file)
{
    const uint32_t unit = file->IsUnicode() ? 2 : 1;
    const uint32_t position = file->Tell();
    return LineAt(file, position >= unit ? position - unit : 0);
}

// " at line N" for a report, right after the line was read; nothing for a
// file stored compressed, whose lines no one can count by opening it.
DString AtLineOfLastRead(CFile* file)
{
    DString where;
    if (file && !file->WasExpanded())
        where.Format(" at line %u", unsigned(LineOfLastRead(file)));
    return where;
}

} // namespace

DString ObjectFile_ReportedFileName()
{
    const DString name = CurrentObjectFileName().ToTextForm();
    return name.IsEmpty() ? DString("(an object in memory)") : name;
}

void ObjectFile_ReportCutFile(CFile* file)
{
    // The mark lives in the stream, so a plain CFile has none and each call for it reports.
    if (ObjectFileStream* stream = ObjectFileStream_Of(file); stream && !stream->NoteCutReported())
        return;
    // At the end: the line of the file's last character (not the empty one
    // after a last line break).
    DString report;
    report.Format("The file \"%s\" is damaged: it ends%s inside an object (a \"}\" is missing). "
                  "The file is not used.",
                  ObjectFile_ReportedFileName().CStr(), AtLineOfLastRead(file).CStr());
    DataErrors_Warn("Damaged File", report.CStr());
}

namespace
{
// The file's own name where it has one: the current name carries a
// property per level by now.
DString NameOfDeepFile(CFile* file)
{
    // A file opened without a path has no name of its own, and the current name is used instead.
    DString name;
    file->GetName(name);
    return name.IsEmpty() ? ObjectFile_ReportedFileName() : name.ToTextForm();
}
} // namespace

void ObjectFile_RefuseNesting(CFile* file, bool text)
{
    DString report;
    if (text)
        report.Format("The file \"%s\" is damaged: its objects nest more than %u deep%s. "
                      "The file is not used.",
                      NameOfDeepFile(file).CStr(), unsigned(kObjectFileMaxNesting), AtLineOfLastRead(file).CStr());
    else
        report.Format("The file \"%s\" is damaged: its objects nest more than %u deep. The file is not used.",
                      NameOfDeepFile(file).CStr(), unsigned(kObjectFileMaxNesting));
    // The warning is built before the seek below, since its line number comes from the read
    // position.
    DataErrors_Warn("Damaged File", report.CStr());
    if (!text)
        return;
    // Sets the mark that ObjectFile_ReportCutFile tests; the result is not needed, as this report
    // has already been made.
    if (ObjectFileStream* stream = ObjectFileStream_Of(file))
        stream->NoteCutReported();
    // With no lines left, the readers of the enclosing objects cannot go on with the rest of the
    // file.
    file->Seek(file->GetSize());
}

DString ObjectFile_ReportedPlace()
{
    const DString name = CurrentObjectFileName().ToTextForm();
    if (name.IsEmpty())
        return DString("An object in memory");
    // The first colon parts the file from the path inside it. In "F:Round 2:Brick 1" it is at 1
    // and the named element ends at 9: characters 2 to 8 give "Round 2", and the rest from 10
    // gives "Brick 1".
    const int colon = name.FindChar(u':');
    DString place;
    // A round of a set is named by its number and, once read, its name:
    // The file "F", Round 2 "Tall Walls" (at "Brick 1").
    unsigned end = 0;
    DString element;
    // The end is checked against both the colon and the length of the name, because the length end
    // - (colon + 1) is unsigned and must not go below 0.
    if (colon > 0 && CurrentObjectFileName_NamedElement(&end, &element) && end > unsigned(colon) &&
        end <= name.GetLength())
    {
        place.Format("The file \"%s\", %s \"%s\"", name.MidN(0, unsigned(colon)).CStr(),
                     name.MidN(unsigned(colon + 1), end - unsigned(colon + 1)).CStr(),
                     ObjectFile_QuotePiece(element.ToTextForm()).CStr());
        // Nothing is added when the reader is at the named element itself, with no deeper place to
        // tell.
        if (end + 1 < name.GetLength())
            place.AppendFormat(" (at \"%s\")", name.Mid(end + 1).CStr());
        return place;
    }
    if (colon > 0)
        place.Format("The file \"%s\" (at \"%s\")", name.MidN(0, unsigned(colon)).CStr(),
                     name.Mid(unsigned(colon + 1)).CStr());
    else
        place.Format("The file \"%s\"", name.CStr());
    return place;
}

namespace
{
// where: " at line N" or " at byte N", or nothing.
void ReportDamagedValue(CFile* file, const DString& where, const DString& property, const DString& value)
{
    static constexpr uint32_t kValuesToldInFull = 4;
    // The fifth and later values of a stream get the general text without place or value. A plain
    // CFile keeps no count, so its values are all told in full.
    if (ObjectFileStream* stream = ObjectFileStream_Of(file); stream && stream->NoteValueReported() > kValuesToldInFull)
    {
        DString more;
        more.Format("The file \"%s\" has more values that can not be read. Their properties keep their default "
                    "values.",
                    NameOfDeepFile(file).CStr());
        DataErrors_Warn("Damaged Value", more.CStr());
        return;
    }
    DString report;
    report.Format("%s has a value that can not be read%s: property \"%s\", value \"%s\". "
                  "The property keeps its default value.",
                  ObjectFile_ReportedPlace().CStr(), where.CStr(), ObjectFile_QuotePiece(property).CStr(),
                  ObjectFile_QuotePiece(value).CStr());
    DataErrors_Warn("Damaged Value", report.CStr());
}
} // namespace

void ObjectFile_ReportUnparsedValue(CFile* file, const DString& property, const DString& value)
{
    ReportDamagedValue(file, AtLineOfLastRead(file), property, value);
}

void ObjectFile_ReportBinaryValue(CFile* file, uint32_t position, const DString& property, const DString& value)
{
    DString where;
    where.Format(" at byte %u", unsigned(position));
    // A binary file has no lines, so the byte offset takes the place of the line number.
    ReportDamagedValue(file, where, property, value);
}

void ObjectFile_ReportStrayLines(CFile* file, const char* within, uint32_t count, const DString& first,
                                 uint32_t firstStart)
{
    if (count == 0)
        return;
    // While a recovery is active, the dropped lines go into its notes and no message box is shown.
    if (ObjectReadRecovery_Active())
    {
        DString what;
        what.Format("%u line(s) inside %s that are not properties were dropped, the first: \"%s\".", unsigned(count),
                    within, ObjectFile_QuotePiece(first).CStr());
        ObjectReadRecovery_Note(what.CStr());
        return;
    }
    DString report;
    // firstStart is the beginning of a line, so the breaks before it give its number directly,
    // with no step back by a character.
    report.Format("The file \"%s\" has %u line(s) inside %s that are not properties (no \"=\"), the first at "
                  "line %u: \"%s\". They are skipped.",
                  ObjectFile_ReportedFileName().CStr(), unsigned(count), within, unsigned(LineAt(file, firstStart)),
                  ObjectFile_QuotePiece(first).CStr());
    ShowMessageBoxOnce("Damaged File", report.CStr());
}

void ObjectFile_ReportMissingItems(CFile* file, uint32_t countEnd, const DString& property, uint32_t declared,
                                   uint32_t found)
{
    // countEnd lies after the break of the count line; one character less (two bytes in UTF-16)
    // keeps the number on that line and not the next.
    const uint32_t unit = file->IsUnicode() ? 2 : 1;
    DString report;
    report.Format("The file \"%s\" is damaged: at line %u the property \"%s\" announces %u items, but only %u "
                  "follow.",
                  ObjectFile_ReportedFileName().CStr(), unsigned(LineAt(file, countEnd >= unit ? countEnd - unit : 0)),
                  property.ToTextForm().CStr(), unsigned(declared), unsigned(found));
    DataErrors_Warn("Damaged File", report.CStr());
}

void ObjectFile_RefuseTooManyItems(CFile* file, const DString& property, uint32_t limit)
{
    DString report;
    // The line is counted here, before the seek to the end changes the read position.
    report.Format("The file \"%s\" is damaged: at line %u the property \"%s\" holds more than %u items. "
                  "The file is not used.",
                  NameOfDeepFile(file).CStr(), unsigned(LineOfLastRead(file)), property.ToTextForm().CStr(),
                  unsigned(limit));
    DataErrors_Warn("Damaged File", report.CStr());
    // Marked as reported, so that the enclosing objects, which now meet the end of the file, do
    // not also call it cut short.
    if (ObjectFileStream* stream = ObjectFileStream_Of(file))
        stream->NoteCutReported();
    file->Seek(file->GetSize());
}
