#include "platform/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor {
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

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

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
    struct stat info{};
    if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = realpath(path, nullptr)) {
            std::string target = resolved;
            std::free(resolved);
            return target;
        }
    }
    return path;
}

} // namespace

FileReadResult FileSystem_ReadWholeFile(const char* path, std::string& out, size_t maxBytes)
{
    out.clear();
    if (!path || !*path)
        return FileReadResult::Failed;
    FileDescriptor file(open(path, O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing : FileReadResult::Failed;
    struct stat info{};
    if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > maxBytes)
        return FileReadResult::Failed;
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            out.clear();
            return FileReadResult::Failed;
        }
        if (got == 0)
            return FileReadResult::Ok;
        // The file may have grown since fstat.
        if (out.size() + static_cast<size_t>(got) > maxBytes) {
            out.clear();
            return FileReadResult::Failed;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
}

bool FileSystem_WriteFileAtomic(const char* path, std::string_view data)
{
    if (!path || !*path)
        return false;
    const std::string target = SaveTarget(path);
    struct stat old{};
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return false;

    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    FileDescriptor file(fd);
    bool ok = WriteAll(file.Get(), data);
    if (ok && replacing)
        ok = fchmod(file.Get(), (old.st_mode & 07777) | S_IWUSR) == 0;
    ok = ok && fsync(file.Get()) == 0;
    ok = file.Close() && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here loses nothing already written.
    FileDescriptor folder(open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        fsync(folder.Get());
    return true;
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
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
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
    struct stat info{};
    return path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileSystem_IsFile(const char* path)
{
    struct stat info{};
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}
