/*
 * Reads and changes single values in INI files by working on the whole file in each call. The name
 * is resolved to a path, the text is parsed into an IniDocument, and the value is looked up or
 * changed there. No parsed document is kept between calls. A read turns a failure into the
 * default, while a write treats a missing file as an empty document and gives up on one it cannot
 * read. Changes are saved by serialising the document over the file in one atomic step.
 */
#include "platform/Profile.h"

#include "platform/FileSystem.h"
#include "platform/IniDocument.h"
#include "platform/Process.h"

#include <cstdio>
#include <cstring>

namespace
{

enum class Load
{
    Ok,
    Missing,
    Failed
};

Load LoadDocument(const std::string& path, IniDocument& document)
{
    std::string text;
    switch (FileSystem_ReadWholeFile(path.c_str(), text, kProfileMaxBytes))
    {
    case FileReadResult::Ok: document.Parse(text); return Load::Ok;
    case FileReadResult::Missing: return Load::Missing;
    case FileReadResult::Failed: break;
    }
    return Load::Failed;
}

bool HasLineBreak(const char* text)
{
    return text && std::strpbrk(text, "\r\n") != nullptr;
}

// Matching quotes around a value are not part of it.
void StripQuotes(std::string& value)
{
    const size_t size = value.size();
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    // Just one pair goes: ""a"" becomes "a".
    if (size >= 2 && (value[0] == '"' || value[0] == '\'') && value[size - 1] == value[0])
    {
        value.pop_back();
        value.erase(0, 1);
    }
}

bool ReadValue(const char* file, const char* section, const char* key, std::string& value)
{
    if (!section || !key)
        return false;
    const std::string path = Profile_ResolvePath(file);
    IniDocument document;
    if (path.empty() || LoadDocument(path, document) != Load::Ok || !document.Get(section, key, value))
        return false;
    StripQuotes(value);
    return true;
}

} // namespace

// Reads the stream itself, because LoadDocument works under the size bound and would refuse the
// very files that need cutting.
ProfileTidied Profile_Tidy(const char* file)
{
    ProfileTidied tidied;
    const std::string path = Profile_ResolvePath(file);
    if (path.empty() || !FileSystem_IsFile(path.c_str()))
        return tidied;
    FILE* stream = FileSystem_OpenFile(path.c_str(), "rb");
    if (!stream)
        return tidied;
    // One byte more than the bound tells a file past it.
    std::string text(kProfileMaxBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), stream));
    std::fclose(stream);
    if (text.size() > kProfileMaxBytes)
    {
        tidied.cut = true;
        // The search starts at the last index that may be kept, so a break at index 262143 leaves
        // exactly 262144 bytes. With no break in that range, nothing is kept.
        const size_t lastBreak = text.rfind('\n', kProfileMaxBytes - 1);
        text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    IniDocument document;
    document.Parse(text);
    tidied.duplicates = document.RemoveRepeatedKeys();
    if (tidied.cut || tidied.duplicates != 0)
        tidied.notWritten = !FileSystem_WriteFileAtomic(path.c_str(), document.Serialise());
    return tidied;
}

std::string Profile_ResolvePath(const char* file)
{
    if (!file || !*file)
        return {};
    std::string path = file;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.find('/') != std::string::npos)
        return path;
    std::string folder;
    if (!Process_GetUserConfigFolder(folder))
        return {};
    return folder + path;
}

std::string Profile_GetString(const char* file, const char* section, const char* key, const char* defaultValue)
{
    std::string value;
    if (ReadValue(file, section, key, value))
        return value;
    std::string fallback = defaultValue ? defaultValue : "";
    // Only the default is trimmed, and only of spaces; a value found in the file has been returned
    // already.
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.pop_back();
    return fallback;
}

bool Profile_WriteString(const char* file, const char* section, const char* key, const char* value)
{
    // A null key or value passes these checks, since it asks for a deletion further down.
    if (!section || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return false;
    if (std::strchr(section, ']') || (key && std::strchr(key, '=')))
        return false;
    const std::string path = Profile_ResolvePath(file);
    if (path.empty())
        return false;

    IniDocument document;
    const Load load = LoadDocument(path, document);
    // Going on with an empty document would replace the unreadable file with this one entry.
    if (load == Load::Failed)
        return false;
    if (!key || !value)
    {
        // Deleting from a missing file or a missing entry changes nothing.
        const bool removed = !key ? document.RemoveSection(section) : document.RemoveKey(section, key);
        return !removed || FileSystem_WriteFileAtomic(path.c_str(), document.Serialise());
    }
    // The game writes its settings back as it starts: a value the file
    // already holds leaves the file alone (no save, no flush to the disk).
    if (load == Load::Ok && document.Holds(section, key, value))
        return true;
    document.Set(section, key, value);
    // The name is tested as the caller gave it, because the resolved path has the configuration
    // folder in front and would hold a slash either way.
    if (load == Load::Missing && std::strchr(file, '/') == nullptr && std::strchr(file, '\\') == nullptr)
    {
        // Only our own configuration folder is created; a named folder must exist.
        if (!FileSystem_CreateFolderOf(path.c_str()))
            return false;
    }
    return FileSystem_WriteFileAtomic(path.c_str(), document.Serialise());
}
