/*
 * Converts text between UTF-8, Latin-1 and UTF-16 one code point at a time, keeping no state
 * between calls. Both conversions from UTF-8 loop over TextCodec_NextUtf8, which consumes at least
 * one byte whenever it returns true, so they end on any input. The way back joins surrogate pairs
 * itself and encodes through AppendUtf8.
 */
#include "platform/TextCodec.h"

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

// Checks nothing, so the caller must have replaced surrogates already. U+20AC, for example, takes
// the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

} // namespace

bool TextCodec_NextUtf8(std::string_view text, size_t& pos, char32_t& codePoint)
{
    if (pos >= text.size())
        return false;
    const auto lead = static_cast<unsigned char>(text[pos++]);
    size_t extra = 0;
    char32_t c = 0;
    // The smallest value that needs this sequence length: C0 80 decodes to 0, below 0x80, and is
    // refused.
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        codePoint = lead;
        return true;
    }
    else if ((lead & 0xE0) == 0xC0)
    {
        extra = 1, c = lead & 0x1F, minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2, c = lead & 0x0F, minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3, c = lead & 0x07, minimum = 0x10000;
    }
    else
    {
        codePoint = kReplacement; // stray continuation byte or invalid lead
        return true;
    }
    for (size_t i = 0; i < extra; ++i)
    {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80)
        {
            codePoint = kReplacement; // truncated: the next byte starts afresh
            return true;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    codePoint = (c < minimum || c > 0x10FFFF || IsSurrogate(c)) ? kReplacement : c;
    return true;
}

std::string TextCodec_Utf8ToLatin1(std::string_view text, char replacement)
{
    std::string out;
    // A code point takes at least one byte of input and gives one of output, so this is enough.
    out.reserve(text.size());
    size_t pos = 0;
    char32_t c = 0;
    // U+FFFD is above 0xFF, so malformed bytes come out as the replacement too.
    while (TextCodec_NextUtf8(text, pos, c))
        out += c <= 0xFF ? static_cast<char>(c) : replacement;
    return out;
}

std::u16string TextCodec_Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t pos = 0;
    char32_t c = 0;
    while (TextCodec_NextUtf8(text, pos, c))
    {
        if (c < 0x10000)
        {
            out += static_cast<char16_t>(c);
        }
        else
        {
            // Leaves 20 bits, ten for each half: U+1F600 becomes 0xF600 and gives D83D DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (c >> 10));
            out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        }
    }
    return out;
}

std::string TextCodec_Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // Only a starting size, as one unit can need three bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        char32_t c = text[i];
        // The bounds test must precede the reads of the next unit; a high half at the end becomes
        // U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        else if (IsSurrogate(c))
        {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}
