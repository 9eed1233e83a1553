#pragma once
// Text and named binary data on the clipboard. "Text" (any case) is 8-bit
// text with its terminator; "UnicodeText" is UTF-16 text (little-endian
// units) with its terminator; other names are the program's own formats.
// Data read back is kept in one process-wide buffer that the next read
// replaces.
#include <cstdint>
#include <memory>

#include "foundation/DString.h"

// Replaces the clipboard's content with the bytes under `format`.
bool Clipboard_Put(const char* format, const void* bytes, uint32_t size);
// A new copy of the data under `format` (its size stored when `size` is
// given); null when there is none.
std::unique_ptr<uint8_t[]> Clipboard_Get(const char* format, uint32_t* size);

// A wide string goes as "UnicodeText", an 8-bit one as "Text".
bool Clipboard_SetText(const DString& text);
bool Clipboard_SetData(const char* format, const void* bytes, uint32_t size);
// "UnicodeText" first (made 8-bit when every character fits), else "Text";
// false when the clipboard holds neither. Blocks are read by their size, so
// a missing terminator or an odd size never reads past them.
bool Clipboard_GetText(DString& out);
// The data under `format` in the clipboard buffer, valid until the next
// read; null when there is none.
const void* Clipboard_GetData(const char* format, uint32_t* size);
