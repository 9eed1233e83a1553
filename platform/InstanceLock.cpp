#include "platform/InstanceLock.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/Process.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool IsLockNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

// The folder above path ("/a/b/" and "/a/b" give "/a").
std::string Parent(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The folder of the lock file, with '/'; empty when the file goes to the
// temporary folder. The configuration folder counts only where the folder
// above its base exists: a home that is gone is not made again for a lock.
std::string LockFolder()
{
    std::string folder;
    if (Process_GetEnvironmentVariable("XDG_RUNTIME_DIR", folder) && !folder.empty() && folder[0] == '/' &&
        FileSystem_IsFolder(folder.c_str()))
    {
        if (folder.back() != '/')
            folder += '/';
        return folder + kPlatformProductFolder + "/";
    }
    if (Process_GetUserConfigFolder(folder) && FileSystem_IsFolder(Parent(Parent(folder)).c_str()) &&
        FileSystem_CreateFolders(folder.c_str()))
        return folder;
    return {};
}

} // namespace

std::string InstanceLock::GetLockFilePath(const char* name)
{
    if (!name || !*name)
        return {};
    const std::string folder = LockFolder();
    std::string file = name;
    for (char& c : file)
        if (!IsLockNameChar(c))
            c = '_';
    if (file == "." || file == "..")
        file = "_";
    if (folder.empty())
    {
        // Without a folder of the user's own, the shared temporary folder:
        // the user id keeps each user's copies apart, yet the copies of one
        // user, whatever folders they start in, meet on one file.
        return Process_GetTempFolder() + kPlatformProductFolder + "-" + std::to_string(getuid()) + "-" + file + ".lock";
    }
    return folder + file + ".lock";
}

InstanceLockResult InstanceLock::Acquire(const char* name)
{
    const std::string path = GetLockFilePath(name);
    if (path.empty())
        return InstanceLockResult::Failed;
    if (!FileSystem_CreateFolderOf(path.c_str()))
        return InstanceLockResult::Failed;
    return AcquireFile(path.c_str());
}

InstanceLockResult InstanceLock::AcquireFile(const char* path)
{
    if (IsHeld())
        return InstanceLockResult::Acquired;
    if (!path || !*path)
        return InstanceLockResult::Failed;
    // Close-on-exec: a program we start must not inherit the lock and keep it
    // after we end.
    const int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return InstanceLockResult::Failed;
    int locked;
    while ((locked = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR)
    {}
    if (locked != 0)
    {
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? InstanceLockResult::HeldElsewhere : InstanceLockResult::Failed;
    }
    fd_ = fd;
    // The holder's id, for people looking at the file; nothing reads it.
    // Written over the last holder's, and the file cut only where that was
    // longer: emptying it first would free its block and make every start
    // wait for the file system's journal.
    const std::string id = std::to_string(getpid()) + "\n";
    struct stat info
    {};
    if (pwrite(fd_, id.data(), id.size(), 0) == static_cast<ssize_t>(id.size()) && fstat(fd_, &info) == 0 &&
        info.st_size > static_cast<off_t>(id.size()))
    {
        [[maybe_unused]] const int cut = ftruncate(fd_, static_cast<off_t>(id.size()));
    }
    return InstanceLockResult::Acquired;
}

void InstanceLock::Release()
{
    if (fd_ < 0)
        return;
    close(fd_); // closing the last descriptor drops the flock
    fd_ = -1;
}
