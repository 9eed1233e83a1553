/*
 * Carries one object over the system clipboard. An object is saved to bytes under kObjectFormat,
 * while a wrapped string goes out as text instead. Reading tries the object format first and falls
 * back to text only if the caller accepts it. PeekClass and HoldsKindOf look at the object format
 * alone.
 */
#include "objects/ObjectClipboard.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ByteOrder.h"
#include "foundation/DString.h"
#include "foundation/Str.h"
#include "objects/CObject.h"
#include "objects/CStringWrappedInAnObject.h"
#include "objects/CurrentObjectFileName.h"
#include "platform/SystemClipboard.h"

namespace
{
// The data of the "CObject" format; false when there is none.
bool GetObjectData(std::vector<uint8_t>& data)
{
    return ObjectClipboard_GetFormat(ObjectClipboard::kObjectFormat, data) && !data.empty();
}

// The text on the clipboard, UTF-16 first; false when there is none.
bool GetText(DString& text)
{
    std::vector<uint8_t> data;
    if (ObjectClipboard_GetFormat("UnicodeText", data) && data.size() >= 2)
    {
        std::u16string units;
        // Stops at the first 0 unit or after the last whole one, since the data need not be
        // terminated; an odd last byte is ignored.
        for (size_t i = 0; i + 1 < data.size(); i += 2)
        {
            const char16_t unit = char16_t(LoadLe16(&data[i]));
            if (!unit)
                break;
            units += unit;
        }
        text = DString(units.c_str());
        if (text.IsWide() && text.FitsInNarrow())
            text.ConvertToNarrow();
        return true;
    }
    if (ObjectClipboard_GetFormat("Text", data) && !data.empty())
    {
        // The length is held to the size of the data because the terminator may be missing.
        text.AssignBytes(reinterpret_cast<const char*>(data.data()),
                         unsigned(strnlen(reinterpret_cast<const char*>(data.data()), data.size())));
        return true;
    }
    return false;
}

bool PutText(const DString& text)
{
    if (!text.IsWide())
        return ObjectClipboard_PutFormat("Text", text.CStr(), size_t(text.GetLength()) + 1);
    // Two bytes for each unit and for the terminator, so 3 units take 8 bytes.
    std::vector<uint8_t> units(2 * (size_t(text.GetLength()) + 1));
    const char16_t* chars = text.WStr();
    for (unsigned i = 0; i <= text.GetLength(); ++i) // the terminator too
        StoreLe16(&units[2 * size_t(i)], chars[i]);
    return ObjectClipboard_PutFormat("UnicodeText", units.data(), units.size());
}
} // namespace

bool ObjectClipboard_PutFormat(const char* format, const void* bytes, size_t size)
{
    return SystemClipboard_Put(format, bytes, size);
}

bool ObjectClipboard_GetFormat(const char* format, std::vector<uint8_t>& out)
{
    return SystemClipboard_Get(format, out);
}

ObjectClipboard& ObjectClipboard_Get()
{
    static ObjectClipboard clipboard;
    return clipboard;
}

bool ObjectClipboard::PutObject(CObject* object)
{
    if (!object)
        return false;
    // A wrapped string is put as text only, so GetObject brings it back only when acceptText is
    // true.
    if (object->IsKindOf(CStringWrappedInAnObject::SGetClassInfo()))
        return PutText(static_cast<CStringWrappedInAnObject*>(object)->m_string);
    uint32_t size = 0;
    uint8_t* data = object->SaveToMemory(&size);
    if (!data)
        return false;
    const bool put = ObjectClipboard_PutFormat(kObjectFormat, data, size);
    // The saved block belongs to this method and is freed whether or not the put succeeded.
    std::free(data);
    return put;
}

CObject* ObjectClipboard::GetObject(bool acceptText)
{
    std::vector<uint8_t> data;
    if (GetObjectData(data))
    {
        ScopedObjectFileName name(kFileName);
        return CObject::CreateFromMemory(data.data(), uint32_t(data.size()));
    }
    if (!acceptText)
        return nullptr;
    DString text;
    if (!GetText(text))
        return nullptr;
    // The text comes back in the same wrapper class that PutObject turns into text.
    auto* wrapped = new CStringWrappedInAnObject;
    wrapped->m_string = text;
    return wrapped;
}

CClassInfo* ObjectClipboard::PeekClass()
{
    std::vector<uint8_t> data;
    if (!GetObjectData(data))
        return nullptr;
    ScopedObjectFileName name(kFileName);
    return CObject::PeekClassInMemory(data.data(), uint32_t(data.size()));
}

bool ObjectClipboard::HoldsKindOf(const CClassInfo* record)
{
    // Null when there is no object data, so text alone gives false.
    const CClassInfo* held = PeekClass();
    return held && held->IsKindOf(record);
}
