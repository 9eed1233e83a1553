#pragma once
// Small services that live as long as the process.
#include "foundation/MutexLock.h"

// Calls a function once while static objects are built, for registrations
// that must happen at load time.
class StaticInitializer
{
public:
    explicit StaticInitializer(void (*function)()) { function(); }
};

// Holds the program's one lock (for the HTTP client's status callback);
// nobody holds it at first.
class CreateGlobalLock
{
public:
    MutexLock& GetLock() { return m_lock; }

private:
    MutexLock m_lock;
};
