#pragma once
// Base of engine objects that live in the small-block pool. The allocation
// functions do not throw: when the pool is out of memory, new gives null and
// no constructor runs. The sized delete hands back the size of the object's
// own class, as Memory_Free requires (the destructor must be virtual where
// objects are deleted through a base pointer).
#include <cstddef>

#include "foundation/Memory.h"

struct PoolAllocated
{
    static void* operator new(size_t size) noexcept { return Memory_Alloc(size); }
    static void operator delete(void* block, size_t size) noexcept { Memory_Free(block, size); }
};
