#pragma once
// Reads of object data that must not run past the end: CFile's value reads
// give 0 for missing bytes, so the object readers check the bytes left
// first and refuse what is not all there.
#include <cstdint>

class CFile;
class DString;

// How deep objects may nest inside objects (text or binary, across the files
// being read): real files stay below a dozen levels. A file nested deeper is
// damaged ("Damaged File", with its name and line) and does not read.
constexpr uint32_t kObjectFileMaxNesting = 64;

// Bytes between the position and the end; 0 when the position is past it.
uint32_t ObjectFile_BytesLeft(CFile* file);
// False, leaving value alone, when the bytes are not all there.
bool ObjectFile_ReadU8(CFile* file, uint8_t& value);
bool ObjectFile_ReadU32(CFile* file, uint32_t& value);
bool ObjectFile_ReadU64(CFile* file, uint64_t& value);
// A counted string into a buffer of capacity bytes: false (buffer "") when
// it is cut short or does not fit with its terminator.
bool ObjectFile_ReadCString(CFile* file, char* buffer, uint32_t capacity);

// Skips the braced block at the file's position, nested blocks included;
// the file stays where it was when no block starts there.
void ObjectFile_SkipBlock(CFile* file);

class CObject;
// Reads the braced block of an object that follows the current line (the
// class name already read) into object: through its object file stream
// when the file has one, else as a plain text read. False when it does not read.
bool ObjectFile_LoadObjectBlock(CObject& object, CFile* file);

// A piece of what a file holds for a report: its first characters, at most
// kReportQuoteLength, and "..." where it was cut (a damaged file may hold a
// "name" or value of megabytes, and a report quotes only a short piece).
constexpr uint32_t kReportQuoteLength = 60;
DString ObjectFile_QuotePiece(const DString& text);
DString ObjectFile_QuotePiece(const char* text);
// A name for a report (an item a file names): whole up to twice
// kReportQuoteLength; a longer one keeps its start and its end, which tells
// one name of a folder from another ("./Rounds/Brick Style Sheets/...").
DString ObjectFile_QuoteName(const DString& text);

// The file being read, as reports name it ("(an object in memory)" for none).
DString ObjectFile_ReportedFileName();
// A file that ends inside an object is cut short: what was read of it is
// not used, and so never saved over the file. The innermost object it ends
// in reports it (once for the stream).
void ObjectFile_ReportCutFile(CFile* file);
// An object nested too deep, right after its opening line was read (text)
// or where its record begins (binary). The text file is left at its end,
// marked as reported, so that every object around it stops there quietly
// and the read fails.
void ObjectFile_RefuseNesting(CFile* file, bool text);

// Where the reader is, for a report's start: The file "F" (at "Round 2:
// Brick 1:Style Sheet") — the file being read and the properties and array
// elements it is inside — or the file alone at its top level.
DString ObjectFile_ReportedPlace();

// A value line whose text is not a value of its property's type, right after
// it was read: "Damaged Value" with the file, line, property and value; the
// property keeps the value it had.
void ObjectFile_ReportUnparsedValue(CFile* file, const DString& property, const DString& value);
// The same for a value of a binary file that its property does not take
// (beyond its range, not finite), read from the bytes at position; value is
// its text form.
void ObjectFile_ReportBinaryValue(CFile* file, uint32_t position, const DString& property, const DString& value);

// Lines of a body that are no property (no "="), skipped: said once for
// the body with their count, the first one's line (firstStart: where it
// begins) and a piece of it, not once per line; the read goes on and does
// not fail. within names the body: "an object of the class \"X\"".
void ObjectFile_ReportStrayLines(CFile* file, const char* within, uint32_t count, const DString& first,
                                 uint32_t firstStart);
// An array whose count line (ending at countEnd) announced more items than
// the block holds: "Damaged File" with the file, the count's line, the
// property and both numbers. The array keeps the items that are there.
void ObjectFile_ReportMissingItems(CFile* file, uint32_t countEnd, const DString& property, uint32_t declared,
                                   uint32_t found);
// An array holding more items than it may (CArrayProperty::SetMaxTextItems),
// right after the line that shows it: "Damaged File" with the file, line,
// property and limit. The file is left at its end, so the read stops there
// and fails, as for objects nested too deep.
void ObjectFile_RefuseTooManyItems(CFile* file, const DString& property, uint32_t limit);
