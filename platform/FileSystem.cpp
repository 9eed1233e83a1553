#include "platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/TestSeams.h"

namespace
{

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
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save must replace: the target of a symbolic link, else the path.
std::string SaveTarget(const char* path)
{
    struct stat info
    {};
    if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode))
    {
        if (char* resolved = realpath(path, nullptr))
        {
            std::string target = resolved;
            std::free(resolved);
            return target;
        }
    }
    return path;
}

// errno of the failing call of the last save that failed; 0 when it went well.
std::atomic<int> g_lastSaveError{0};

void NoteSaveError(int error)
{
    if (g_lastSaveError.load() == 0)
        g_lastSaveError = error ? error : EIO;
}

} // namespace

FileReadResult FileSystem_ReadWholeFile(const char* path, std::string& out, size_t maxBytes)
{
    out.clear();
    if (!path || !*path)
        return FileReadResult::Failed;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    FileDescriptor file(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing : FileReadResult::Failed;
    struct stat info
    {};
    if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > maxBytes)
        return FileReadResult::Failed;
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;)
    {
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
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (FileSystem_IsFolder(folder.c_str()))
        return true;
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1))
    {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return FileSystem_IsFolder(folder.c_str());
}

bool FileSystem_CreateFolderOf(const char* filePath)
{
    return filePath && *filePath && FileSystem_CreateFolders(FolderOf(filePath).c_str());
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
    size_t kept = 0;
    for (; kept < parts.size(); ++kept)
    {
        const std::string next = existing + (existing.back() == '/' ? "" : "/") + parts[kept];
        struct stat info
        {};
        if (stat(next.c_str(), &info) != 0)
        {
            if (lstat(next.c_str(), &info) == 0)
                return {};
            break;
        }
        existing = next;
        if (!S_ISDIR(info.st_mode))
        {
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
    return where == base || (where.size() > base.size() && where.compare(0, base.size(), base) == 0 &&
                             (base.back() == '/' || where[base.size()] == '/'));
}

// ---- Data names ------------------------------------------------------------

namespace
{

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

std::string LowerName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = AsciiLower(c);
    return lower;
}

// -1, 0 or 1 as the name sorts before, with or after `key` without regard
// to case.
int CompareWithoutCase(std::string_view name, std::string_view key)
{
    const size_t n = std::min(name.size(), key.size());
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char a = static_cast<unsigned char>(AsciiLower(name[i]));
        const unsigned char b = static_cast<unsigned char>(AsciiLower(key[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return name.size() == key.size() ? 0 : (name.size() < key.size() ? -1 : 1);
}

// Orders names without regard to case, then by bytes, so listings and the
// choice between names that differ only in case are deterministic.
bool NameLess(const std::string& a, const std::string& b)
{
    const int order = CompareWithoutCase(a, b);
    return order != 0 ? order < 0 : a < b;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// One reading of a folder: its names with their kinds (dirent d_type), where
// to find the names of each extension (the text after the last '.', lower
// case; names beginning with '.' are in neither index, as a search lists
// none of them), and for path look-ups the names in case-blind order, made
// on the first look-up. Path look-ups keep a reading while the folder holds
// it; searches take one only within the scope that read it (see
// FileSystemSearchScope).
struct FolderListing
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    // The inode's own change time too: a folder removed and made again may
    // get the same number and a copied change time, never this one.
    timespec inodeChanged{};
    // Read while the change time was further back than the file system's
    // clock step: a name made after the reading has moved it on.
    bool settled = false;
    // The search scope it was read in (0: none).
    uint64_t scope = 0;
    std::vector<std::pair<std::string, unsigned char>> entries;
    std::vector<uint32_t> withoutDot;
    std::unordered_map<std::string, std::vector<uint32_t>> byExtension;
    // Entry indices by NameLess (names equal but for case side by side, the
    // smallest in byte order first); filled under the cache's lock.
    mutable std::vector<uint32_t> byLowerName;
    mutable bool lowerNamesMade = false;
    mutable uint32_t walks = 0; // look-ups answered by walking the entries

    bool Holds(const struct stat& info) const
    {
        return device == info.st_dev && inode == info.st_ino && SameTime(changed, info.st_mtim) &&
               SameTime(inodeChanged, info.st_ctim);
    }
};

// The readings kept, by the folder's path as looked up (a relative one in
// another current folder is another folder: the device and inode tell), and
// the search scopes open.
struct ListingCache
{
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<const FolderListing>> folders;
    uint32_t scopeDepth = 0;
    uint64_t scope = 0; // the outermost scope open, or the last one
};

ListingCache& Listings()
{
    static ListingCache* cache = new ListingCache;
    return *cache;
}

constexpr size_t kMaxCachedFolders = 4096;
constexpr uint32_t kLookUpWalks = 8;
std::atomic<uint64_t> g_folderReads{0};

// Whether a listing of the folder read from now on can miss no name made
// after it without the folder's change time moving on: the time is further
// back than one step of the file system's clock. A local file system of the
// kind the game is played from steps by a clock tick (0.1 s allowed); any
// other (FAT, network, user-space) may keep coarse or distant times (over
// 2 s allowed).
bool ChangeTimeSettled(const std::string& folder, const timespec& changed)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct statfs kind
    {};
    bool fine = false;
    if (statfs(folder.c_str(), &kind) == 0)
        switch (static_cast<uint64_t>(kind.f_type))
        {
        case 0xEF53:     // ext2, ext3, ext4
        case 0x58465342: // xfs
        case 0x9123683E: // btrfs
        case 0x01021994: // tmpfs
        case 0x794C7630: // overlay
        case 0xF2F52010: // f2fs
        case 0x2FC12FC1: // zfs
            fine = true;
            break;
        default: break;
        }
    if (!fine)
        return now.tv_sec - changed.tv_sec > 2;
    const int64_t age = (int64_t(now.tv_sec) - int64_t(changed.tv_sec)) * 1000000000 + (now.tv_nsec - changed.tv_nsec);
    return age > 100000000;
}

// Reads the folder (info: its stat, taken before) and keeps the reading for
// later look-ups. Null when it cannot be read.
std::shared_ptr<const FolderListing> ReadFolderListing(const std::string& folder, const struct stat& info)
{
    // Looked at before the reading: a name made after it changes the
    // folder's time, unless within the clock step of a change just before.
    const bool settled = ChangeTimeSettled(folder, info.st_mtim);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return nullptr;
    auto listing = std::make_shared<FolderListing>();
    listing->device = info.st_dev;
    listing->inode = info.st_ino;
    listing->changed = info.st_mtim;
    listing->inodeChanged = info.st_ctim;
    listing->settled = settled;
    // Names of one extension mostly come in runs: its place is looked up
    // once a run.
    std::string extension;
    std::vector<uint32_t>* ofExtension = nullptr;
    while (const dirent* entry = readdir(dir))
    {
        const char* entryName = entry->d_name;
        if (entryName[0] == '.' && (entryName[1] == 0 || (entryName[1] == '.' && entryName[2] == 0)))
            continue;
        const uint32_t index = uint32_t(listing->entries.size());
        listing->entries.emplace_back(entryName, entry->d_type);
        if (entryName[0] == '.')
            continue;
        const std::string_view name = listing->entries.back().first;
        const size_t dot = name.rfind('.');
        if (dot == std::string_view::npos)
        {
            listing->withoutDot.push_back(index);
            continue;
        }
        const std::string_view tail = name.substr(dot + 1);
        if (!ofExtension || CompareWithoutCase(tail, extension) != 0)
        {
            extension = LowerName(tail);
            ofExtension = &listing->byExtension[extension];
        }
        ofExtension->push_back(index);
    }
    closedir(dir);

    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.scopeDepth > 0)
        listing->scope = cache.scope;
    if (cache.folders.size() >= kMaxCachedFolders)
        cache.folders.clear();
    cache.folders.insert_or_assign(folder, listing);
    return listing;
}

// The reading kept for the folder while the folder still holds it (info: its
// stat now); null when none. With the cache's lock held.
std::shared_ptr<const FolderListing> KeptListing(ListingCache& cache, const std::string& folder,
                                                 const struct stat& info)
{
    const auto it = cache.folders.find(folder);
    return it != cache.folders.end() && it->second->Holds(info) ? it->second : nullptr;
}

// The entry of the listing that `name` stands for: the name itself, else the
// smallest in byte order of those equal but for case. With the cache's lock
// held.
bool FindInListing(const FolderListing& listing, std::string_view name, std::string& actual)
{
    // The first few look-ups of a reading walk it: a folder of thousands of
    // sets is mostly looked up once or twice, and ordering its names costs
    // far more than a walk.
    if (!listing.lowerNamesMade && ++listing.walks <= kLookUpWalks)
    {
        const std::string* best = nullptr;
        for (const auto& [entry, type] : listing.entries)
        {
            if (entry.size() != name.size() || CompareWithoutCase(entry, name) != 0)
                continue;
            if (entry == name)
            {
                actual = entry;
                return true;
            }
            if (!best || entry < *best)
                best = &entry;
        }
        if (best)
            actual = *best;
        return best != nullptr;
    }
    if (!listing.lowerNamesMade)
    {
        listing.byLowerName.resize(listing.entries.size());
        for (uint32_t i = 0; i < listing.entries.size(); ++i)
            listing.byLowerName[i] = i;
        std::sort(listing.byLowerName.begin(), listing.byLowerName.end(),
                  [&](uint32_t a, uint32_t b) { return NameLess(listing.entries[a].first, listing.entries[b].first); });
        listing.lowerNamesMade = true;
    }
    auto at = std::lower_bound(
        listing.byLowerName.begin(), listing.byLowerName.end(), name,
        [&](uint32_t i, std::string_view key) { return CompareWithoutCase(listing.entries[i].first, key) < 0; });
    const auto first = at;
    for (; at != listing.byLowerName.end() && CompareWithoutCase(listing.entries[*at].first, name) == 0; ++at)
        if (listing.entries[*at].first == name)
        {
            actual = listing.entries[*at].first;
            return true;
        }
    if (first == at)
        return false;
    actual = listing.entries[*first].first;
    return true;
}

// The entry of `folder` that `name` stands for; false when none matches. A
// reading taken while the folder's change time was recent may miss an entry
// made within the same clock tick, so it answers only for the names it
// holds: a miss reads the folder again.
bool FindInFolder(const std::string& folder, std::string_view name, std::string& actual)
{
    struct stat info
    {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    ListingCache& cache = Listings();
    std::shared_ptr<const FolderListing> listing;
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        listing = KeptListing(cache, folder, info);
        if (listing && FindInListing(*listing, name, actual))
            return true;
        if (listing && listing->settled)
            return false;
    }
    listing = ReadFolderListing(folder, info);
    if (!listing)
        return false;
    std::lock_guard<std::mutex> guard(cache.lock);
    return FindInListing(*listing, name, actual);
}

} // namespace

std::string FileSystem_ResolvePath(std::string_view input)
{
    std::string path(input);
    std::replace(path.begin(), path.end(), '\\', '/');
    struct stat info
    {};
    if (path.empty() || lstat(path.c_str(), &info) == 0)
        return path;

    std::string out;
    size_t pos = 0;
    if (path[0] == '/')
    {
        out = "/";
        pos = 1;
    }
    while (pos < path.size())
    {
        size_t end = path.find('/', pos);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part(path.data() + pos, end - pos);
        if (part.empty() || part == "." || part == "..")
        {
            out.append(part);
        }
        else
        {
            std::string folder = out.empty() ? "." : out;
            if (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            std::string actual;
            if (!FindInFolder(folder, part, actual))
            {
                out.append(path, pos, std::string::npos);
                return out;
            }
            out += actual;
        }
        if (end < path.size())
            out += '/';
        pos = end + 1;
    }
    return out;
}

FILE* FileSystem_OpenFile(const char* path, const char* mode)
{
    if (!path || !*path || !mode)
        return nullptr;
    const std::string resolved = FileSystem_ResolvePath(path);
    const bool writes = std::strpbrk(mode, "wa+") != nullptr;
    struct stat info
    {};
    if (stat(resolved.c_str(), &info) == 0)
    {
        // Only regular files: a FIFO, a device or a socket would block or
        // never end.
        if (!S_ISREG(info.st_mode))
            return nullptr;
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
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, mode);
    if (!file)
        close(fd);
    return file;
}

bool FileSystem_TruncateFile(FILE* file, uint64_t length)
{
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
    const mode_t mode = readOnly ? (info.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (info.st_mode | S_IWUSR);
    return chmod(resolved.c_str(), mode & 07777) == 0;
}

// ---- Saving through a temporary file ---------------------------------------

namespace
{

std::string& FailingSaveName()
{
    static std::string name;
    return name;
}

bool SaveIsMadeToFail(const std::string& target)
{
    const std::string& name = FailingSaveName();
    if (name.empty() || target.size() < name.size())
        return false;
    const size_t start = target.size() - name.size();
    if (start > 0 && target[start - 1] != '/')
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (AsciiLower(target[start + i]) != AsciiLower(name[i]))
            return false;
    return true;
}

} // namespace

void FileSystem_FailSavesNamed(const std::string& fileName)
{
    FailingSaveName() = fileName;
}

bool FileSystemSave::Begin(const char* path)
{
    Abandon();
    g_lastSaveError = 0;
    if (!path || !*path)
    {
        NoteSaveError(ENOENT);
        return false;
    }
    target_ = SaveTarget(FileSystem_ResolvePath(path).c_str());
    struct stat old
    {};
    replacing_ = stat(target_.c_str(), &old) == 0;
    if (replacing_ && !S_ISREG(old.st_mode))
    {
        NoteSaveError(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    oldMode_ = replacing_ ? static_cast<uint32_t>(old.st_mode & 07777) : 0;

    static std::atomic<unsigned> counter{0};
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        temp_ = target_ + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        fd = open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
    {
        NoteSaveError(errno);
        temp_.clear();
        return false;
    }
    file_ = fdopen(fd, "w+b");
    if (!file_)
    {
        NoteSaveError(errno);
        close(fd);
        unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    return true;
}

bool FileSystemSave::Commit()
{
    if (!file_)
        return false;
    // Each step keeps the reason of the first call that failed.
    auto step = [](bool done) {
        if (!done)
            NoteSaveError(errno);
        return done;
    };
    bool ok = step(fflush(file_) == 0) && step(!ferror(file_));
    if (ok && replacing_)
        ok = step(fchmod(fileno(file_), static_cast<mode_t>(oldMode_) | S_IWUSR) == 0);
    ok = ok && step(fsync(fileno(file_)) == 0);
    ok = step(fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (ok && SaveIsMadeToFail(target_))
    {
        errno = ENOSPC; // as a full disk would
        ok = step(false);
    }
    ok = ok && step(rename(temp_.c_str(), target_.c_str()) == 0);
    if (!ok)
    {
        unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    // Make the rename itself durable; a failure here loses nothing already written.
    const int folder = open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        fsync(folder);
        close(folder);
    }
    return true;
}

void FileSystemSave::Abandon()
{
    if (file_)
    {
        fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty())
    {
        unlink(temp_.c_str());
        temp_.clear();
    }
}

std::string FileSystem_LastSaveFailure()
{
    const int error = g_lastSaveError.load();
    return error ? std::string(std::strerror(error)) : std::string();
}

void FileSystem_ClearSaveFailure()
{
    g_lastSaveError = 0;
}

void FileSystem_NoteSaveWriteFailure()
{
    NoteSaveError(errno);
}

namespace
{

// Whether name is "<prefix><pid>-<n>" (both decimal, prefix ending in
// ".tmp-") of a save whose process no longer runs. A running process (ours,
// or another that may be saving right now) keeps its file.
bool IsLeftoverOfGoneProcess(const std::string& name, size_t prefixLength)
{
    const std::string rest = name.substr(prefixLength);
    const size_t dash = rest.find('-');
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() < 12 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return false;
    // At most 11 digits, checked above: the value fits.
    long long pid = 0;
    for (size_t i = 0; i < dash; ++i)
        pid = pid * 10 + (rest[i] - '0');
    return pid > 0 && pid <= INT_MAX && pid != static_cast<long long>(getpid()) && kill(pid_t(pid), 0) != 0 &&
           errno == ESRCH;
}

// Removes the leftovers in folder whose names prefixOf accepts (it answers,
// given the name and its path from where the sweep began, the length of the
// name's "<target>.tmp-" part, 0 for another name), and with nested, those
// of its subfolders too (links are not followed).
template <class PrefixOf>
uint32_t RemoveLeftoversIn(const std::string& folder, const PrefixOf& prefixOf, bool nested, uint32_t depth = 0,
                           const std::string& relative = {})
{
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return 0;
    std::vector<std::string> leftovers, subfolders;
    const std::string inFolder = folder + "/";
    while (const dirent* entry = readdir(listing))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const size_t prefix = prefixOf(name, relative + name);
        if (prefix != 0 && IsLeftoverOfGoneProcess(name, prefix))
            leftovers.push_back(inFolder + name);
        else if (nested && (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN))
            subfolders.push_back(name); // a folder's files are not looked at one by one
    }
    closedir(listing);
    uint32_t removed = 0;
    for (const std::string& file : leftovers)
    {
        struct stat info
        {};
        if (lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && unlink(file.c_str()) == 0)
            ++removed;
    }
    // A depth no real folder tree comes near.
    constexpr uint32_t kMaxDepth = 64;
    for (const std::string& sub : subfolders)
    {
        struct stat info
        {};
        const std::string path = inFolder + sub;
        if (depth < kMaxDepth && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            removed += RemoveLeftoversIn(path, prefixOf, true, depth + 1, relative + sub + "/");
    }
    return removed;
}

} // namespace

uint32_t FileSystem_RemoveSaveLeftovers(const char* path)
{
    if (!path || !*path)
        return 0;
    const std::string target = SaveTarget(FileSystem_ResolvePath(path).c_str());
    const size_t slash = target.rfind('/');
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".tmp-";
    return RemoveLeftoversIn(
        FolderOf(target),
        [&](const std::string& name, const std::string&) {
            return name.compare(0, prefix.size(), prefix) == 0 ? prefix.size() : 0;
        },
        false);
}

uint32_t FileSystem_RemoveSaveLeftoversUnder(const char* folder, const std::vector<std::string>& savedNames)
{
    if (!folder || !*folder)
        return 0;
    const std::string resolved = FileSystem_ResolvePath(folder);
    if (!FileSystem_IsFolder(resolved.c_str()))
        return 0;
    // Whether the saved file's path from the folder is one the game saves.
    const auto saved = [&savedNames](std::string_view target) {
        if (savedNames.empty())
            return true;
        const bool nested = target.find('/') != std::string_view::npos;
        return std::any_of(savedNames.begin(), savedNames.end(), [&](const std::string& pattern) {
            return (pattern.find('/') != std::string::npos) == nested && FileSystem_MatchesPattern(target, pattern);
        });
    };
    return RemoveLeftoversIn(
        resolved,
        [&saved](const std::string& name, const std::string& path) {
            const size_t at = name.rfind(".tmp-");
            if (at == std::string::npos || at == 0)
                return size_t(0);
            return saved(std::string_view(path).substr(0, path.size() - (name.size() - at))) ? at + 5 : size_t(0);
        },
        true);
}

// ---- Folder searches -------------------------------------------------------

namespace
{

uint64_t ToFileTime(const timespec& t)
{
    const int64_t units = (int64_t(t.tv_sec) + 11644473600ll) * 10000000ll + t.tv_nsec / 100;
    return units > 0 ? uint64_t(units) : 0;
}

timespec FromFileTime(uint64_t fileTime)
{
    const int64_t seconds = int64_t(fileTime / 10000000ull) - 11644473600ll;
    timespec t{};
    t.tv_sec = static_cast<time_t>(seconds);
    t.tv_nsec = static_cast<long>(fileTime % 10000000ull) * 100;
    return t;
}

bool GlobMatch(std::string_view name, std::string_view pattern)
{
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n])))
        {
            ++n;
            ++p;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            starP = p++;
            starN = n;
        }
        else if (starP != std::string_view::npos)
        {
            p = starP + 1;
            n = ++starN;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

} // namespace

bool FileSystem_MatchesPattern(std::string_view name, std::string_view pattern)
{
    const bool nameHasDot = name.find('.') != std::string_view::npos;
    // "x." matches the names without a dot that match "x".
    if (pattern.size() > 1 && pattern.back() == '.' && pattern.find_first_not_of('.') != std::string_view::npos)
        return !nameHasDot && GlobMatch(name, pattern.substr(0, pattern.size() - 1));
    if (GlobMatch(name, pattern))
        return true;
    // "x.*" also matches the names without a dot that match "x".
    return !nameHasDot && pattern.size() > 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           GlobMatch(name, pattern.substr(0, pattern.size() - 2));
}

namespace
{
// A folder entry as FileSystem_FindEntries lists it, from its stat (links
// followed); false for what is neither a folder nor a regular file: the game
// reads what it lists, and a FIFO, a device or a socket would block the read
// or never end.
bool MakeEntry(const std::string& name, const struct stat& info, bool isLink, FileSystemEntry& entry)
{
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
        return false;
    entry.name = name;
    entry.isFolder = S_ISDIR(info.st_mode);
    entry.isLink = isLink;
    entry.size = entry.isFolder ? 0 : static_cast<uint64_t>(info.st_size);
    entry.writeTime = ToFileTime(info.st_mtim);
    return true;
}

// The folder's names: a reading taken in the search scope open now while the
// folder still holds it and its change time had settled, else a new one.
// Null when the folder cannot be read.
std::shared_ptr<const FolderListing> NamesOfFolder(const std::string& folder)
{
    struct stat info
    {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    {
        ListingCache& cache = Listings();
        std::lock_guard<std::mutex> guard(cache.lock);
        std::shared_ptr<const FolderListing> kept = KeptListing(cache, folder, info);
        if (kept && cache.scopeDepth > 0 && kept->scope == cache.scope && kept->settled)
            return kept;
    }
    std::shared_ptr<const FolderListing> names = ReadFolderListing(folder, info);
    if (names)
        ++g_folderReads;
    return names;
}

// The entries that may match the pattern: those of its extension where the
// pattern ends in a plain one ("*.set" matches only names whose last
// extension is "set"; "*." only names without a dot), else all (null).
const std::vector<uint32_t>* CandidatesOf(const FolderListing& names, std::string_view pattern)
{
    static const std::vector<uint32_t> none;
    const size_t dot = pattern.rfind('.');
    if (dot == std::string_view::npos || pattern.find_first_not_of('.') == std::string_view::npos)
        return nullptr;
    const std::string_view tail = pattern.substr(dot + 1);
    if (tail.empty())
        return &names.withoutDot;
    if (HasWildcard(tail))
        return nullptr;
    const auto it = names.byExtension.find(LowerName(tail));
    return it == names.byExtension.end() ? &none : &it->second;
}

bool ResolvedFolderEntries(const std::string& resolvedFolder, const std::vector<std::string>& patterns,
                           std::vector<std::vector<FileSystemEntry>>& out, bool stamps)
{
    out.assign(patterns.size(), {});
    const std::shared_ptr<const FolderListing> names = NamesOfFolder(resolvedFolder);
    if (!names)
        return false;
    // (entry, pattern) for every match, so that an entry several patterns
    // match is looked at once.
    std::vector<std::pair<uint32_t, uint32_t>> hits;
    for (size_t p = 0; p < patterns.size(); ++p)
    {
        const auto check = [&](uint32_t index) {
            if (FileSystem_MatchesPattern(names->entries[index].first, patterns[p]))
                hits.emplace_back(index, uint32_t(p));
        };
        if (const std::vector<uint32_t>* candidates = CandidatesOf(*names, patterns[p]))
            for (uint32_t index : *candidates)
                check(index);
        else
            for (uint32_t index = 0; index < names->entries.size(); ++index)
                if (names->entries[index].first[0] != '.')
                    check(index);
    }
    std::sort(hits.begin(), hits.end());
    std::string entryPath = resolvedFolder + "/";
    const size_t folderLength = entryPath.size();
    for (size_t h = 0; h < hits.size();)
    {
        const auto& [name, type] = names->entries[hits[h].first];
        FileSystemEntry found;
        bool listed = false;
        if (!stamps && (type == DT_REG || type == DT_DIR))
        {
            // The listing says what it is, and no size or time is asked for.
            found.name = name;
            found.isFolder = type == DT_DIR;
            listed = true;
        }
        else
        {
            entryPath.resize(folderLength);
            entryPath += name;
            // The listing tells a link from the rest; a file system that
            // does not say is asked.
            bool isLink = type == DT_LNK;
            struct stat info
            {};
            if (type == DT_UNKNOWN)
                isLink = lstat(entryPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
            listed = stat(entryPath.c_str(), &info) == 0 && MakeEntry(name, info, isLink, found);
        }
        const uint32_t entry = hits[h].first;
        for (; h < hits.size() && hits[h].first == entry; ++h)
            if (listed)
                out[hits[h].second].push_back(found);
    }
    for (std::vector<FileSystemEntry>& list : out)
        std::sort(list.begin(), list.end(),
                  [](const FileSystemEntry& a, const FileSystemEntry& b) { return NameLess(a.name, b.name); });
    return true;
}
} // namespace

bool FileSystem_FindEntriesOfPatterns(const char* folder, const std::vector<std::string>& patterns,
                                      std::vector<std::vector<FileSystemEntry>>& out, bool stamps)
{
    out.assign(patterns.size(), {});
    if (!folder || !*folder)
        return false;
    std::string path(folder);
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return ResolvedFolderEntries(FileSystem_ResolvePath(path), patterns, out, stamps);
}

bool FileSystem_FindEntries(const char* patternPath, std::vector<FileSystemEntry>& out)
{
    out.clear();
    if (!patternPath || !*patternPath)
        return false;
    std::string path(patternPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    folder = FileSystem_ResolvePath(folder);

    if (!HasWildcard(pattern))
    {
        // A plain name: the one entry it stands for.
        if (pattern.empty())
            return FileSystem_IsFolder(folder.c_str());
        const std::string resolved = FileSystem_ResolvePath(folder + "/" + pattern);
        const size_t cut = resolved.rfind('/');
        const std::string name = cut == std::string::npos ? resolved : resolved.substr(cut + 1);
        struct stat info
        {};
        struct stat own
        {};
        FileSystemEntry entry;
        if (stat(resolved.c_str(), &info) == 0 && name[0] != '.' &&
            MakeEntry(name, info, lstat(resolved.c_str(), &own) == 0 && S_ISLNK(own.st_mode), entry))
            out.push_back(std::move(entry));
        return true;
    }

    std::vector<std::vector<FileSystemEntry>> found;
    if (!ResolvedFolderEntries(folder, {pattern}, found, true))
        return false;
    out = std::move(found[0]);
    return true;
}

FileSystemSearchScope::FileSystemSearchScope()
{
    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.scopeDepth++ == 0)
        ++cache.scope;
}

FileSystemSearchScope::~FileSystemSearchScope()
{
    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> guard(cache.lock);
    --cache.scopeDepth;
}

uint64_t FileSystem_GetFolderReadCount()
{
    return g_folderReads.load();
}

// ---- File times --------------------------------------------------------------

bool FileSystem_GetTimes(const char* path, FileSystemTimes& out)
{
    out = FileSystemTimes{};
    if (!path || !*path)
        return false;
    const std::string resolved = FileSystem_ResolvePath(path);
    struct statx info
    {};
    if (statx(AT_FDCWD, resolved.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return false;
    auto toTimespec = [](const statx_timestamp& t) {
        timespec s{};
        s.tv_sec = static_cast<time_t>(t.tv_sec);
        s.tv_nsec = static_cast<long>(t.tv_nsec);
        return s;
    };
    out.write = ToFileTime(toTimespec(info.stx_mtime));
    out.access = ToFileTime(toTimespec(info.stx_atime));
    out.creation = (info.stx_mask & STATX_BTIME) ? ToFileTime(toTimespec(info.stx_btime)) : out.write;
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
    if (result >= 0 || (errno != ENOENT && errno != ENOTDIR))
        return result;
    const std::string resolved = FileSystem_ResolvePath(written);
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
    writeTime = ToFileTime(info.st_mtim);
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
    writeTime = ToFileTime(info.st_mtim);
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
    out.resize(got);
    return true;
}

bool FileSystem_SetTimes(const char* path, const uint64_t* access, const uint64_t* write)
{
    if (!path || !*path)
        return false;
    timespec times[2];
    times[0] = access ? FromFileTime(*access) : timespec{0, UTIME_OMIT};
    times[1] = write ? FromFileTime(*write) : timespec{0, UTIME_OMIT};
    return utimensat(AT_FDCWD, FileSystem_ResolvePath(path).c_str(), times, 0) == 0;
}

uint64_t FileSystem_GetCurrentFileTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return ToFileTime(now);
}

bool FileSystem_FileTimeToLocal(uint64_t fileTime, LocalTimeParts& out)
{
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
    local.tm_isdst = -1;
    const time_t seconds = mktime(&local);
    if (seconds == time_t(-1) || local.tm_mday != parts.day)
        return 0;
    return ToFileTime(timespec{seconds, 0});
}
