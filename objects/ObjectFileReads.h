#pragma once
// Reads of object data that must not run past the end: CFile's value reads
// give 0 for missing bytes, so the object readers check the bytes left
// first and refuse what is not all there.
#include <cstdint>

class CFile;

// Bytes between the position and the end; 0 when the position is past it.
uint32_t ObjectFile_BytesLeft(CFile* file);
// False, leaving value alone, when the bytes are not all there.
bool ObjectFile_ReadU8(CFile* file, uint8_t& value);
bool ObjectFile_ReadU32(CFile* file, uint32_t& value);
bool ObjectFile_ReadU64(CFile* file, uint64_t& value);
// A counted string into a buffer of capacity bytes: false (buffer "") when
// it is cut short or does not fit with its terminator.
bool ObjectFile_ReadCString(CFile* file, char* buffer, uint32_t capacity);

class CObject;
// Reads the braced block of an object that follows the current line (the
// class name already read) into object: through its object file stream
// when the file has one, else as a plain text read. False when it does not read.
bool ObjectFile_LoadObjectBlock(CObject& object, CFile* file);
