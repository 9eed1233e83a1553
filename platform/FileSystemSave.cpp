#include "platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystemDetail.h"
#include "platform/TestSeams.h"

// ---- Saving through a temporary file ---------------------------------------

namespace
{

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
        if (FileSystemDetail::AsciiLower(target[start + i]) != FileSystemDetail::AsciiLower(name[i]))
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
    const int folder = open(FileSystemDetail::FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        FileSystemDetail::FolderOf(target),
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
