#pragma once

#include <cstddef>

// Helpers on zero-terminated 8-bit (ISO 8859-1) texts. Case folding touches
// ASCII letters only.

inline unsigned Str_AsciiToLower(unsigned c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}
inline unsigned Str_AsciiToUpper(unsigned c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

// Tab, space, carriage return, line feed; also the terminating 0.
bool Str_IsWhitespace(unsigned ch);
bool Str_IsBlank(const char* text);
const char* Str_SkipWhitespace(const char* text);
const char* Str_SkipBlanks(const char* text);
const char* Str_FindWhitespace(const char* text);

// In-place edits; prefixes and suffixes compare ignoring case. True when
// something was removed.
bool Str_RemovePrefixNoCase(char* text, const char* prefix);
bool Str_RemoveSuffixNoCase(char* text, const char* suffix);
void Str_KeepOnlyChars(char* text, const char* allowed);
void Str_MakeLower(char* text);
void Str_MakeUpper(char* text);
void Str_ReplaceChar(char* text, char from, char to);

// The C runtime's case-insensitive comparison: ASCII letters folded to lower
// case, then unsigned bytes; the sign of the first difference. The N form
// compares at most count characters.
int Str_CompareNoCase(const char* a, const char* b);
int Str_CompareNoCaseN(const char* a, const char* b, size_t count);
// Whether text begins with prefix, ignoring case.
bool Str_StartsWithNoCase(const char* text, const char* prefix);

// First case-insensitive occurrence, or null (always null for an empty text).
const char* Str_FindNoCase(const char* text, const char* sought);
// A heap copy released with std::free; null gives null.
char* Str_Duplicate(const char* text);

// Two upper-case hex digits per byte, then a terminator (out: 2 x count + 1).
void Str_ToHex(char* out, const void* bytes, size_t count);
// Decodes pairs of hex digits into at most maxBytes bytes and at most half
// the text's length; returns the bytes written. A character that is not a
// hex digit reads as 0.
size_t Str_FromHex(void* out, const char* hex, size_t maxBytes);
