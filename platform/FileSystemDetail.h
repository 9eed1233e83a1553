#pragma once
// What the sources of the file layer (platform/FileSystem*.cpp) share; no
// other code includes it.
#include <cstdint>
#include <ctime>
#include <string>

namespace FileSystemDetail
{

inline char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

inline std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

inline uint64_t ToFileTime(const timespec& t)
{
    const int64_t units = (int64_t(t.tv_sec) + 11644473600ll) * 10000000ll + t.tv_nsec / 100;
    return units > 0 ? uint64_t(units) : 0;
}

} // namespace FileSystemDetail
