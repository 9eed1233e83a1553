/*
 * Makes the program's lock on the heap; the caller owns it.
 */
#include "foundation/MutexLock.h"

#include <new>

MutexLock* CreateMutexLock()
{
    return new (std::nothrow) MutexLock;
}
