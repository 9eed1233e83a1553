/*
 * Puts blocks of bytes on the clipboard and hands them back by format name. The two text formats
 * are converted to UTF-8 and go through SDL, so other programs share them, while a block of
 * another format stays in this process under its folded name. A put first drops the private block,
 * then sets the system text, which is empty for a private format. The text of the last successful
 * put is remembered, so that an update caused by another program can be told from our own.
 */
#include "platform/SystemClipboard.h"

#include "platform/Platform.h"
#include "platform/SdlVideo.h"
#include "platform/TextCodec.h"

#include <SDL.h>
#include <cstring>
#include <string>
#include <utility>

namespace
{

enum class FormatKind
{
    Text,
    UnicodeText,
    Private
};

struct ClipboardState
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> privateFormats;
    std::string lastSystemText; // UTF-8, what our last put left there
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

std::string FoldCase(const char* name)
{
    std::string folded(name);
    // Only ASCII letters are folded, so the result does not depend on the locale.
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

FormatKind KindOf(const std::string& folded)
{
    if (folded == "text")
        return FormatKind::Text;
    if (folded == "unicodetext")
        return FormatKind::UnicodeText;
    return FormatKind::Private;
}

std::string ReadSystemText()
{
    std::string text;
    if (SDL_HasClipboardText())
    {
        char* utf8 = SDL_GetClipboardText();
        if (utf8)
            text = utf8;
        // SDL allocates the text it returns, so it is copied and then released with SDL's own
        // function.
        SDL_free(utf8);
    }
    return text;
}

bool WriteSystemText(const std::string& utf8)
{
    if (SDL_SetClipboardText(utf8.c_str()) != 0)
        return false;
    State().lastSystemText = utf8;
    return true;
}

std::string TextFromBlock(FormatKind kind, const uint8_t* bytes, size_t size)
{
    if (kind == FormatKind::Text)
    {
        const auto* chars = reinterpret_cast<const char*>(bytes);
        // The length ends at the first zero or at the block's size, so a block without a closing
        // zero is not read past its end.
        return Platform_Latin1ToUtf8(std::string_view(chars, strnlen(chars, size)));
    }
    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2)
    { // an odd last byte is no unit
        // The low byte comes first: AC 20 gives 0x20AC.
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0)
            break;
        units += unit;
    }
    return TextCodec_Utf16ToUtf8(units);
}

void BlockFromText(FormatKind kind, const std::string& utf8, std::vector<uint8_t>& out)
{
    if (kind == FormatKind::Text)
    {
        const std::string latin1 = TextCodec_Utf8ToLatin1(utf8);
        out.assign(latin1.begin(), latin1.end());
        // Readers of the block find its end by this zero. "A" becomes 41 00 here and 41 00 00 00
        // as Unicode text.
        out.push_back(0);
        return;
    }
    // This branch appends, unlike the one above, and so relies on the caller having cleared the
    // buffer.
    for (char16_t unit : TextCodec_Utf8ToUtf16(utf8))
    {
        out.push_back(static_cast<uint8_t>(unit & 0xFF));
        out.push_back(static_cast<uint8_t>(unit >> 8));
    }
    out.push_back(0);
    out.push_back(0);
}

} // namespace

bool SystemClipboard_Put(const char* format, const void* bytes, size_t size)
{
    if (!format || (!bytes && size != 0) || !SdlVideo_Acquire())
        return false;
    const std::string name = FoldCase(format);
    const FormatKind kind = KindOf(name);
    const auto* data = static_cast<const uint8_t*>(bytes);
    ClipboardState& state = State();
    state.privateFormats.clear();
    if (kind != FormatKind::Private)
        return WriteSystemText(TextFromBlock(kind, data, size));
    // Our own format replaces the other programs' text as well.
    if (!WriteSystemText(std::string()))
        return false;
    // Stored only after the system text was emptied. As the list was cleared above, it holds at
    // most one block.
    state.privateFormats.emplace_back(name, std::vector<uint8_t>(data, data + size));
    return true;
}

bool SystemClipboard_Get(const char* format, std::vector<uint8_t>& out)
{
    out.clear();
    if (!format || !SdlVideo_Acquire())
        return false;
    const std::string name = FoldCase(format);
    const FormatKind kind = KindOf(name);
    if (kind == FormatKind::Private)
    {
        for (const auto& [held, block] : State().privateFormats)
        {
            if (held == name)
            {
                out = block;
                return true;
            }
        }
        return false;
    }
    const std::string text = ReadSystemText();
    // Empty text counts as none. A private put leaves just that, so asking for text after it
    // fails.
    if (text.empty())
        return false;
    BlockFromText(kind, text, out);
    return true;
}

void SystemClipboard_OnSystemUpdate()
{
    ClipboardState& state = State();
    // Our own puts may report a change too; only another program's text
    // makes the in-process formats stale.
    if (!state.privateFormats.empty() && ReadSystemText() != state.lastSystemText)
        state.privateFormats.clear();
}
