/*
 * Moves text and named byte blocks to and from the system clipboard, turning wide strings into
 * little-endian byte pairs on the way out and back into units on the way in. Reads take one of two
 * paths. Clipboard_Get fills a local vector and hands the caller its own copy, leaving the shared
 * buffer alone. Clipboard_GetText and Clipboard_GetData go through ReadIntoBuffer, so a call to
 * either one ends the life of a pointer that Clipboard_GetData gave out earlier.
 */
#include "shell/Clipboard.h"

#include <cstring>
#include <vector>

#include "foundation/ByteOrder.h"
#include "platform/SystemClipboard.h"

namespace
{

constexpr const char* kText = "Text";
constexpr const char* kUnicodeText = "UnicodeText";

// The last data read.
std::vector<uint8_t>& ClipboardBuffer()
{
    static std::vector<uint8_t> buffer;
    return buffer;
}

// Replaces the buffer with the data under `format`; false when there is none.
bool ReadIntoBuffer(const char* format)
{
    std::vector<uint8_t>& buffer = ClipboardBuffer();
    buffer.clear();
    // clear() keeps the capacity, so this asks for the memory of a large earlier block to be given
    // back before the next read.
    buffer.shrink_to_fit();
    return SystemClipboard_Get(format, buffer);
}

} // namespace

bool Clipboard_Put(const char* format, const void* bytes, uint32_t size)
{
    return SystemClipboard_Put(format, bytes, size);
}

std::unique_ptr<uint8_t[]> Clipboard_Get(const char* format, uint32_t* size)
{
    std::vector<uint8_t> data;
    if (!SystemClipboard_Get(format, data))
        return nullptr;
    // An empty block still gives a non-null array, which keeps null free to mean that the format
    // is absent.
    auto copy = std::make_unique<uint8_t[]>(data.size() ? data.size() : 1);
    if (!data.empty())
        std::memcpy(copy.get(), data.data(), data.size());
    if (size)
        *size = uint32_t(data.size());
    return copy;
}

bool Clipboard_SetText(const DString& text)
{
    if (text.IsWide())
    {
        const unsigned count = text.GetLength();
        // The extra zero unit is the terminator: "A" becomes the four bytes 41 00 00 00.
        std::vector<uint8_t> bytes((count + 1) * 2, 0);
        const char16_t* units = text.WStr();
        for (unsigned i = 0; i < count; ++i)
        {
            bytes[i * 2] = uint8_t(units[i] & 0xFF);
            bytes[i * 2 + 1] = uint8_t(units[i] >> 8);
        }
        return Clipboard_Put(kUnicodeText, bytes.data(), uint32_t(bytes.size()));
    }
    return Clipboard_Put(kText, text.CStr(), text.GetLength() + 1);
}

bool Clipboard_SetData(const char* format, const void* bytes, uint32_t size)
{
    return Clipboard_Put(format, bytes, size);
}

bool Clipboard_GetText(DString& out)
{
    const std::vector<uint8_t>& buffer = ClipboardBuffer();
    if (ReadIntoBuffer(kUnicodeText))
    {
        std::vector<char16_t> units;
        // Testing i + 1 drops an odd last byte: five bytes give units at offsets 0 and 2.
        for (size_t i = 0; i + 1 < buffer.size(); i += 2)
        {
            const char16_t unit = char16_t(LoadLe16(&buffer[i]));
            if (unit == 0)
                break;
            units.push_back(unit);
        }
        out.AssignWideN(units.data(), unsigned(units.size()));
        if (out.IsWide() && out.FitsInNarrow())
            out.ConvertToNarrow();
        return true;
    }
    if (ReadIntoBuffer(kText))
    {
        size_t length = 0;
        while (length < buffer.size() && buffer[length] != 0)
            ++length;
        out.AssignBytes(reinterpret_cast<const char*>(buffer.data()), unsigned(length));
        return true;
    }
    return false;
}

const void* Clipboard_GetData(const char* format, uint32_t* size)
{
    if (!ReadIntoBuffer(format))
        return nullptr;
    std::vector<uint8_t>& buffer = ClipboardBuffer();
    if (size)
        *size = uint32_t(buffer.size());
    // An empty block still gives a pointer that tells it is there.
    static const uint8_t empty = 0;
    return buffer.empty() ? &empty : buffer.data();
}
