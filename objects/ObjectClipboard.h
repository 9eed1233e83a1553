#pragma once
// Copy and paste of whole objects. An object travels as its memory form
// (text with object ids) under the format "CObject"; a wrapped string
// travels as plain text ("Text", or "UnicodeText" for UTF-16 text), and
// plain text is pasted as a wrapped string where text is accepted.
#include <cstddef>
#include <cstdint>
#include <vector>

class CClassInfo;
class CObject;

class ObjectClipboard
{
public:
    static constexpr const char* kObjectFormat = "CObject";
    static constexpr const char* kFileName = "Your Clipboard!!!!!!";

    // The caller keeps the object; false when the clipboard refused it.
    bool PutObject(CObject* object);
    // A new object (the caller owns it), or null. A class name in the data
    // that no class bears is a fatal data error naming the clipboard.
    CObject* GetObject(bool acceptText);
    CClassInfo* PeekClass();
    bool HoldsKindOf(const CClassInfo* record);
};

ObjectClipboard& ObjectClipboard_Get();

// The clipboard by format name, with the platform clipboard's rules: a put
// replaces every format; text blocks end with a 0 (a 0 unit for UTF-16).
// "Text" and "UnicodeText" are the system clipboard; other formats stay in
// this process.
bool ObjectClipboard_PutFormat(const char* format, const void* bytes, size_t size);
bool ObjectClipboard_GetFormat(const char* format, std::vector<uint8_t>& out);
