#pragma once
// Text conversions at the platform boundary: SDL speaks UTF-8, our narrow
// text is ISO 8859-1 and our wide text UTF-16. Malformed input never stops a
// conversion: a bad UTF-8 sequence or an unpaired surrogate reads as U+FFFD.
#include <string>
#include <string_view>

// Decodes the code point at `pos` and moves `pos` past it; false at the end.
bool TextCodec_NextUtf8(std::string_view text, size_t& pos, char32_t& codePoint);

// Code points above 255 become `replacement`.
std::string TextCodec_Utf8ToLatin1(std::string_view text, char replacement = '?');

std::u16string TextCodec_Utf8ToUtf16(std::string_view text);
std::string TextCodec_Utf16ToUtf8(std::u16string_view text);

// Tab, space, carriage return and line feed: the blanks our text formats
// skip. Other control and Latin-1 characters are never blanks.
constexpr bool IsSpace(unsigned c)
{
    return c == '\t' || c == ' ' || c == '\r' || c == '\n';
}
