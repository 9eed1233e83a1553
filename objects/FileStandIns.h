#pragma once
// The file-layer calls that property descriptors make on an object file.
// They stand in for CFile's own operations until the file layer joins the
// engine; then each becomes the CFile call named beside it. Until then
// nothing is written and nothing is read.
#include <cstdint>

#include "foundation/DString.h"

class CFile;

// CFile::Write: the bytes written.
uint32_t FileStandIn_Write(CFile* file, const void* data, uint32_t length);
// CFile::Read: the bytes read.
uint32_t FileStandIn_Read(CFile* file, void* buffer, uint32_t length);
// CFile::WriteText: text without a line end.
void FileStandIn_WriteText(CFile* file, const char* text);
// CFile::WriteStringLine: the rest of a line, then the line end.
void FileStandIn_WriteStringLine(CFile* file, const DString& text);
// CFile::ReadLine: the next line without its end; false at the end.
bool FileStandIn_ReadLine(CFile* file, DString& line);

// Little-endian values, as CFile::WriteU8/U32/U64 and ReadU8/U32/U64 do
// them, on top of the two raw calls. A read is false, and leaves *value
// alone, when the bytes are not all there.
bool FileStandIn_WriteU8(CFile* file, uint8_t value);
bool FileStandIn_WriteU32(CFile* file, uint32_t value);
bool FileStandIn_WriteU64(CFile* file, uint64_t value);
bool FileStandIn_ReadU8(CFile* file, uint8_t* value);
bool FileStandIn_ReadU32(CFile* file, uint32_t* value);
bool FileStandIn_ReadU64(CFile* file, uint64_t* value);
// CFile::WriteCString and ReadCString: a u32 length, then the characters.
// The read is false when the text does not fit the buffer with its
// terminator or is cut short; the buffer then holds "".
bool FileStandIn_WriteCString(CFile* file, const char* text);
bool FileStandIn_ReadCString(CFile* file, char* buffer, uint32_t capacity);
