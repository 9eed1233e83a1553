#pragma once

#include <cstddef>
#include <cstdint>

// Helpers on zero-terminated UTF-16 texts. The 8-bit side of a mixed
// operation is a zero-terminated ISO 8859-1 text. Comparisons return the sign
// of the first difference; the NoCase forms fold 'a'-'z' to upper case.

size_t WideStr_Length(const char16_t* text);
void WideStr_Copy(char16_t* out, const char16_t* text);
// Stops after the terminator and zero-fills the rest of count; writes no
// terminator when the text is longer than count.
void WideStr_CopyN(char16_t* out, const char16_t* text, size_t count);

int WideStr_Compare(const char16_t* a, const char16_t* b);
int WideStr_CompareN(const char16_t* a, const char16_t* b, size_t count);
int WideStr_CompareNarrow(const char16_t* a, const char* b);
int WideStr_CompareNarrowN(const char16_t* a, const char* b, size_t count);
int WideStr_CompareNoCase(const char16_t* a, const char16_t* b);
int WideStr_CompareNarrowNoCase(const char16_t* a, const char* b);

// First occurrence or null; an empty sought text matches at the start.
const char16_t* WideStr_Find(const char16_t* text, const char16_t* sought);
const char16_t* WideStr_FindNarrow(const char16_t* text, const char* sought);
const char16_t* WideStr_FindNoCase(const char16_t* text, const char16_t* sought);
const char16_t* WideStr_FindNarrowNoCase(const char16_t* text, const char* sought);

// Low bytes of the units up to the terminator, at most count; no terminator
// written. Returns the bytes written.
size_t WideStr_ToNarrowN(char* out, const char16_t* text, size_t count);

// The C library's text-to-long rules with a 32-bit long: leading white space,
// sign, "0x" for base 16 or 0, a leading 0 for octal with base 0, saturating
// at the 32-bit range. end (optional) receives the first unread unit, or
// text when no digit was read.
int32_t WideStr_ToLong(const char16_t* text, const char16_t** end, int base);
int32_t WideStr_ToInt(const char16_t* text);
// The leading float of the low bytes of at most the first 255 units
// (ScanFloat, foundation/ReadNumber.h).
double WideStr_ToFloat(const char16_t* text);
