/*
 * Searches and edits paths in place in C string buffers. The searches return pointers into the
 * caller's own text, and the writers work out their offsets from them. Joining to a path that has
 * text goes through one helper, which measures the whole result before it writes.
 */
#include "foundation/Path.h"

#include <cstring>

namespace
{

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// An empty path, or one that ends with a separator, gets none added. Joining "a/b" and "c" gives a
// total of 5, so a capacity of 5 is refused, as the terminator needs a sixth byte; path then stays
// unchanged.
bool AppendJoined(char* path, const char* name, char separator, uint32_t capacity)
{
    if (!path)
        return false;
    if (!name)
        name = "";
    const size_t length = std::strlen(path);
    const bool addSeparator = length > 0 && !IsSeparator(path[length - 1]);
    const size_t total = length + (addSeparator ? 1 : 0) + std::strlen(name);
    if (total >= capacity)
        return false;
    if (addSeparator)
        path[length] = separator;
    std::memmove(path + length + (addSeparator ? 1 : 0), name, std::strlen(name) + 1);
    return true;
}

} // namespace

const char* Path_GetFileName(const char* path)
{
    if (!path)
        return "In Path Name Null!";
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (IsSeparator(*p))
            name = p + 1;
    return name;
}

const char* Path_GetExtension(const char* path)
{
    if (!path)
        return "";
    const char* name = Path_GetFileName(path);
    // Searching from the file name on keeps a folder's dot from counting: "v1.2/readme" has no
    // extension.
    const char* dot = std::strrchr(name, '.');
    return dot ? dot : name + std::strlen(name);
}

bool Path_ReplaceExtension(char* path, const char* extension, uint32_t capacity)
{
    if (!path)
        return false;
    if (!extension)
        extension = "";
    const size_t stem = size_t(Path_GetExtension(path) - path);
    if (stem + std::strlen(extension) >= capacity)
        return false;
    std::memmove(path + stem, extension, std::strlen(extension) + 1);
    return true;
}

void Path_StripFileName(char* path)
{
    if (path)
        path[Path_GetFileName(path) - path] = 0;
}

// A name that does not fit is refused after the folder was copied, so destination then holds the
// folder alone.
bool Path_Combine(char* destination, const char* folder, const char* name, uint32_t capacity)
{
    if (!destination || capacity == 0)
        return false;
    if (!folder)
        folder = "";
    if (std::strlen(folder) >= capacity)
        return false;
    // The folder may be the destination itself.
    std::memmove(destination, folder, std::strlen(folder) + 1);
    if (!*destination)
    {
        if (!name)
            name = "";
        if (std::strlen(name) >= capacity)
            return false;
        std::memmove(destination, name, std::strlen(name) + 1);
        return true;
    }
    return AppendJoined(destination, name, '/', capacity);
}

bool Path_Append(char* path, const char* name, uint32_t capacity)
{
    return Path_Combine(path, path, name, capacity);
}

bool Path_AppendWithBackslash(char* path, const char* name, uint32_t capacity)
{
    if (path && !*path)
        return Path_Combine(path, path, name, capacity);
    return AppendJoined(path, name, '\\', capacity);
}
