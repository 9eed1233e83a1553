/*
 * Reads, opens, stamps and changes files and folders through POSIX calls, and turns their times
 * into 100-ns file times and back. The whole-file read and the folder functions take a path as
 * written, while those for data names first pass it through FileSystem_ResolvePath. Opens for
 * reading do not wait, and the file type is then checked on the open descriptor, so a name that
 * changes hands in between does no harm. Placing a path that does not exist yet is done once, in
 * FileSystem_ResolveForCreate, and the folder containment test compares two of its results.
 * Whole-file writes are left to FileSystemSave.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystemDetail.h"

namespace
{

// Sole owner of a descriptor, closed on every way out of a function. A negative value means none
// is held, so a failed open can be wrapped directly and tested through Get. Copying is deleted
// because two owners would close the same number twice.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Close()
    {
        if (fd_ < 0)
            return true;
        const bool ok = close(fd_) == 0;
        // Forgotten even when close fails: Linux has released the number by then, and a second
        // close could hit a descriptor opened since.
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

} // namespace

FileReadResult FileSystem_ReadWholeFile(const char* path, std::string& out, size_t maxBytes)
{
    out.clear();
    if (!path || !*path)
        return FileReadResult::Failed;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    FileDescriptor file(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // errno still belongs to the open here; a call placed in between could overwrite it. ENOTDIR
    // counts as missing because a parent of the path is not a folder.
    if (file.Get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing : FileReadResult::Failed;
    struct stat info
    {};
    // The type and size are taken from the open descriptor, so they describe the file that will be
    // read. A file of exactly maxBytes passes.
    if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > maxBytes)
        return FileReadResult::Failed;
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;)
    {
        // A read may return less than the buffer holds, so the loop runs until it returns 0, the
        // end of the file. An empty file gives Ok with empty text.
        const ssize_t got = read(file.Get(), buffer, sizeof buffer);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            out.clear();
            return FileReadResult::Failed;
        }
        if (got == 0)
            return FileReadResult::Ok;
        // The file may have grown since fstat.
        if (out.size() + static_cast<size_t>(got) > maxBytes)
        {
            out.clear();
            return FileReadResult::Failed;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
}

bool FileSystem_WriteFileAtomic(const char* path, std::string_view data)
{
    // Both failure returns below rely on the destructor of this object, which abandons an
    // uncommitted save. Empty data skips the write and still commits, giving an empty file.
    FileSystemSave save;
    if (!save.Begin(path))
        return false;
    if (!data.empty() && fwrite(data.data(), 1, data.size(), save.GetFile()) != data.size())
        return false;
    return save.Commit();
}

bool FileSystem_CreateFolders(const char* path)
{
    if (!path || !*path)
        return false;
    std::string folder = path;
    // Trailing slashes would make the last step name the same folder twice; "/" alone is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (FileSystem_IsFolder(folder.c_str()))
        return true;
    // Makes one folder per step, from the top down: "/a/b" tries "/a", then "/a/b". The search
    // starts at 1 to pass over a leading slash, and the step that finds no further slash takes the
    // whole path.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1))
    {
        const std::string part = folder.substr(0, slash);
        // EEXIST is no failure, since parents usually exist and another process may make one
        // first. It is also given when a file has the name, which is why the end checks for a
        // folder.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return FileSystem_IsFolder(folder.c_str());
}

bool FileSystem_CreateFolderOf(const char* filePath)
{
    return filePath && *filePath && FileSystem_CreateFolders(FileSystemDetail::FolderOf(filePath).c_str());
}

bool FileSystem_IsFolder(const char* path)
{
    struct stat info
    {};
    return path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileSystem_GetFolderId(const char* path, FileSystemFolderId& out)
{
    struct stat info
    {};
    if (!path || stat(path, &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // An inode number is unique only within its device, so both are needed to tell folders apart.
    out.device = uint64_t(info.st_dev);
    out.node = uint64_t(info.st_ino);
    return true;
}

bool FileSystem_IsFile(const char* path)
{
    struct stat info
    {};
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

namespace
{
// The canonical absolute path of an existing entry; empty when there is none.
std::string RealPath(const std::string& path)
{
    // With a null buffer realpath allocates the result, which has to be freed here.
    char* real = realpath(path.empty() ? "." : path.c_str(), nullptr);
    if (!real)
        return {};
    std::string out(real);
    free(real);
    return out;
}
} // namespace

std::string FileSystem_ResolveForCreate(const char* path)
{
    if (!path || !*path)
        return {};
    // Resolved first so that a folder spelled in another case is found as existing. Splitting then
    // drops empty parts, so "a//b" and "a/b" give the same list.
    const std::string resolved = FileSystem_ResolvePath(path);
    std::vector<std::string> parts;
    for (size_t start = 0; start <= resolved.size();)
    {
        const size_t slash = std::min(resolved.find('/', start), resolved.size());
        if (slash > start)
            parts.emplace_back(resolved, start, slash - start);
        start = slash + 1;
    }
    // The deepest entry that exists, links followed; a link that leads
    // nowhere cannot say where a file made through it would land.
    std::string existing = resolved[0] == '/' ? "/" : ".";
    // Counts the leading parts that exist; those from this index on are appended as written.
    size_t kept = 0;
    for (; kept < parts.size(); ++kept)
    {
        const std::string next = existing + (existing.back() == '/' ? "" : "/") + parts[kept];
        struct stat info
        {};
        if (stat(next.c_str(), &info) != 0)
        {
            // stat follows links and lstat does not: when only lstat succeeds, the name is there
            // but its target cannot be reached.
            if (lstat(next.c_str(), &info) == 0)
                return {};
            break;
        }
        existing = next;
        if (!S_ISDIR(info.st_mode))
        {
            // Nothing can exist below a file, so the walk ends with this part counted as existing.
            ++kept;
            break;
        }
    }
    std::string where = RealPath(existing);
    if (where.empty())
        return {};
    for (size_t i = kept; i < parts.size(); ++i)
    {
        // Below a folder still to be made, ".." has no real place to lead to.
        if (parts[i] == "." || parts[i] == "..")
            return {};
        if (where.back() != '/')
            where += '/';
        where += parts[i];
    }
    // If "/data" is a link to "/mnt/d" and holds no "new", then "/data/new/x.sav" keeps one part,
    // which becomes "/mnt/d", and the result is "/mnt/d/new/x.sav".
    return where;
}

bool FileSystem_IsInFolder(const char* path, const char* folder)
{
    if (!path || !folder)
        return false;
    const std::string base = FileSystem_ResolveForCreate(folder);
    const std::string where = FileSystem_ResolveForCreate(path);
    if (base.empty() || where.empty())
        return false;
    // The folder counts as being in itself. A shared prefix must end at a slash: with base "/a/b",
    // "/a/b/c" is inside but "/a/bc" is not, as its character at index 4 is 'c'. The root already
    // ends in one.
    return where == base || (where.size() > base.size() && where.compare(0, base.size(), base) == 0 &&
                             (base.back() == '/' || where[base.size()] == '/'));
}

FILE* FileSystem_OpenFile(const char* path, const char* mode)
{
    if (!path || !*path || !mode)
        return nullptr;
    const std::string resolved = FileSystem_ResolvePath(path);
    // "r+" counts as writing too, because of its '+'.
    const bool writes = std::strpbrk(mode, "wa+") != nullptr;
    struct stat info
    {};
    if (stat(resolved.c_str(), &info) == 0)
    {
        // Only regular files: a FIFO, a device or a socket would block or
        // never end.
        if (!S_ISREG(info.st_mode))
            return nullptr;
        // The permission bit is tested directly, since the superuser could open the file in spite
        // of it.
        if (writes && !(info.st_mode & S_IWUSR))
            return nullptr;
    }
    if (writes)
        return fopen(resolved.c_str(), mode);
    // A read opens without waiting and checks what it opened: the name may
    // have been given to a FIFO since the look above.
    const int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat opened
    {};
    // O_NONBLOCK was only needed for the open; it is cleared so that the caller gets an ordinary
    // blocking stream.
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        close(fd);
        return nullptr;
    }
    // On success the stream owns the descriptor and fclose closes it; only on failure must it be
    // closed here.
    FILE* file = fdopen(fd, mode);
    if (!file)
        close(fd);
    return file;
}

bool FileSystem_TruncateFile(FILE* file, uint64_t length)
{
    // Buffered bytes must reach the file first, or a later flush could write them past the new
    // end.
    if (!file || fflush(file) != 0)
        return false;
    return ftruncate(fileno(file), static_cast<off_t>(length)) == 0;
}

bool FileSystem_DeleteFile(const char* path)
{
    if (!path || !*path)
        return false;
    const std::string resolved = FileSystem_ResolvePath(path);
    struct stat info
    {};
    // lstat looks at the name itself, so a link is removed and its target stays, even when that
    // target is a folder. Real folders are refused.
    return lstat(resolved.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && unlink(resolved.c_str()) == 0;
}

bool FileSystem_IsReadOnly(const char* path)
{
    struct stat info
    {};
    return path && *path && stat(FileSystem_ResolvePath(path).c_str(), &info) == 0 && !(info.st_mode & S_IWUSR);
}

bool FileSystem_SetReadOnly(const char* path, bool readOnly)
{
    if (!path || !*path)
        return false;
    const std::string resolved = FileSystem_ResolvePath(path);
    struct stat info
    {};
    if (stat(resolved.c_str(), &info) != 0)
        return false;
    // Setting takes write permission from everyone, clearing gives it back to the owner alone:
    // 0664 becomes 0444, then 0644.
    const mode_t mode = readOnly ? (info.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (info.st_mode | S_IWUSR);
    return chmod(resolved.c_str(), mode & 07777) == 0;
}

// ---- File times --------------------------------------------------------------

namespace
{

// The inverse of ToFileTime. 11644473600 is the seconds from 1601 to 1970, so 116444736000000005
// gives 0 seconds and 5 * 100 = 500 ns. Times before 1970 get negative seconds, with the
// nanoseconds still counted forwards.
timespec FromFileTime(uint64_t fileTime)
{
    const int64_t seconds = int64_t(fileTime / 10000000ull) - 11644473600ll;
    timespec t{};
    t.tv_sec = static_cast<time_t>(seconds);
    t.tv_nsec = static_cast<long>(fileTime % 10000000ull) * 100;
    return t;
}

} // namespace

bool FileSystem_GetTimes(const char* path, FileSystemTimes& out)
{
    out = FileSystemTimes{};
    if (!path || !*path)
        return false;
    const std::string resolved = FileSystem_ResolvePath(path);
    struct statx info
    {};
    // statx is used because plain stat has no birth time.
    if (statx(AT_FDCWD, resolved.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return false;
    auto toTimespec = [](const statx_timestamp& t) {
        timespec s{};
        s.tv_sec = static_cast<time_t>(t.tv_sec);
        s.tv_nsec = static_cast<long>(t.tv_nsec);
        return s;
    };
    out.write = FileSystemDetail::ToFileTime(toTimespec(info.stx_mtime));
    out.access = FileSystemDetail::ToFileTime(toTimespec(info.stx_atime));
    // The mask tells which fields were really filled in; a file system without birth times leaves
    // this bit clear.
    out.creation = (info.stx_mask & STATX_BTIME) ? FileSystemDetail::ToFileTime(toTimespec(info.stx_btime)) : out.write;
    return true;
}

namespace
{
// look (a stat or an open: -1 and errno on failure) of the path as written
// where it names an entry (as FileSystem_ResolvePath keeps it then), else of
// its resolved form: a name spelled right costs one look.
template <class Look>
int LookResolved(const char* path, Look look)
{
    std::string written(path);
    std::replace(written.begin(), written.end(), '\\', '/');
    const int result = look(written.c_str());
    // Only a name that was not found is worth resolving. Any other error, such as a denied
    // permission, is returned at once with its errno.
    if (result >= 0 || (errno != ENOENT && errno != ENOTDIR))
        return result;
    const std::string resolved = FileSystem_ResolvePath(written);
    // An unchanged name would fail the same way, so the second look is skipped.
    return resolved != written ? look(resolved.c_str()) : -1;
}

bool StatResolved(const char* path, struct stat& info)
{
    return LookResolved(path, [&](const char* name) { return stat(name, &info); }) == 0;
}

int OpenResolved(const char* path, int flags)
{
    return LookResolved(path, [&](const char* name) { return open(name, flags); });
}
} // namespace

bool FileSystem_GetFileStamp(const char* path, uint64_t& size, uint64_t& writeTime)
{
    size = 0;
    writeTime = 0;
    if (!path || !*path)
        return false;
    struct stat info
    {};
    if (!StatResolved(path, info) || !S_ISREG(info.st_mode))
        return false;
    size = uint64_t(info.st_size);
    writeTime = FileSystemDetail::ToFileTime(info.st_mtim);
    return true;
}

bool FileSystem_ReadFileStart(const char* path, size_t wholeLimit, size_t headBytes, std::string& out, uint64_t& size,
                              uint64_t& writeTime)
{
    out.clear();
    size = 0;
    writeTime = 0;
    if (!path || !*path)
        return false;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    FileDescriptor file(OpenResolved(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info
    {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = uint64_t(info.st_size);
    writeTime = FileSystemDetail::ToFileTime(info.st_mtim);
    // With wholeLimit 4096 and headBytes 512, a file of 4000 bytes is read whole and one of 10000
    // gives its first 512. The reported size stays that of the file, so a caller can tell the two
    // cases apart.
    const size_t wanted = size <= wholeLimit ? size_t(size) : std::min<uint64_t>(headBytes, size);
    out.resize(wanted);
    size_t got = 0;
    while (got < wanted)
    {
        const ssize_t part = read(file.Get(), out.data() + got, wanted - got);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
        {
            out.clear();
            return false;
        }
        if (part == 0)
            break; // cut short since the look: what is there
        got += size_t(part);
    }
    // Cuts off the part that was sized but never filled when the file ended early.
    out.resize(got);
    return true;
}

bool FileSystem_SetTimes(const char* path, const uint64_t* access, const uint64_t* write)
{
    if (!path || !*path)
        return false;
    timespec times[2];
    // utimensat expects access first and write second; UTIME_OMIT leaves that one as it is.
    times[0] = access ? FromFileTime(*access) : timespec{0, UTIME_OMIT};
    times[1] = write ? FromFileTime(*write) : timespec{0, UTIME_OMIT};
    return utimensat(AT_FDCWD, FileSystem_ResolvePath(path).c_str(), times, 0) == 0;
}

uint64_t FileSystem_GetCurrentFileTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FileSystemDetail::ToFileTime(now);
}

bool FileSystem_FileTimeToLocal(uint64_t fileTime, LocalTimeParts& out)
{
    // Whole seconds only: the fraction below a second is dropped.
    const time_t seconds = FromFileTime(fileTime).tv_sec;
    struct tm local
    {};
    if (!localtime_r(&seconds, &local))
        return false;
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    return true;
}

uint64_t FileSystem_LocalToFileTime(const LocalTimeParts& parts)
{
    // mktime would carry values out of range over, turning minute 75 into 15 of the next hour, so
    // they are refused before it sees them.
    if (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31 || parts.hour < 0 || parts.hour > 23 ||
        parts.minute < 0 || parts.minute > 59 || parts.second < 0 || parts.second > 59)
        return 0;
    struct tm local
    {};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = parts.hour;
    local.tm_min = parts.minute;
    local.tm_sec = parts.second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const time_t seconds = mktime(&local);
    // Catches days the month does not have: 31 April passes the range check, but mktime turns it
    // into 1 May, and 1 differs from 31.
    if (seconds == time_t(-1) || local.tm_mday != parts.day)
        return 0;
    return FileSystemDetail::ToFileTime(timespec{seconds, 0});
}
