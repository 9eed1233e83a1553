#pragma once
// The single-instance lock: an exclusive lock on a lock file, which the
// kernel releases when the holding process ends, however it ends (a crash or
// SIGKILL leaves no stale lock). The file lives in
// $XDG_RUNTIME_DIR/Pellorin Umbervaults/, else in the user's configuration
// folder, else (no usable home) in the temporary folder ($TMPDIR or /tmp) as
// "Pellorin Umbervaults-<uid>-<name>.lock". It is never removed (removing it
// would let two holders in).
#include <string>

enum class InstanceLockResult
{
    Acquired,
    HeldElsewhere, // another holder has it (another process, or another lock object)
    Failed,        // the lock file could not be opened or locked
};

class InstanceLock
{
public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // `name` becomes the file name "<name>.lock" (characters other than
    // letters, digits, '-', '_' and '.' become '_').
    InstanceLockResult Acquire(const char* name);
    // The lock file given by path, for callers that choose their own place.
    InstanceLockResult AcquireFile(const char* path);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

    // Where Acquire(name) puts its lock file (making the configuration
    // folder when that is the place); empty for an empty name.
    static std::string GetLockFilePath(const char* name);

private:
    int fd_ = -1;
};
