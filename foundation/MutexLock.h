#pragma once
// The program's one lock: it serialises the HTTP client's status callback
// with the main loop. Waiting has no time-out. Like the platform mutex it
// stands for, the thread that holds it may lock it again (and unlocks as
// often).
#include <mutex>

class LockInterface
{
public:
    virtual ~LockInterface() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

class MutexLock : public LockInterface
{
public:
    void Lock() override { m_mutex.lock(); }
    void Unlock() override { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// A new lock that nobody holds; null when memory runs out.
MutexLock* CreateMutexLock();
