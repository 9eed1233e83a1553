#include "foundation/Memory.h"

#include <cstdlib>

#include "foundation/SmallBlockPool.h"
#include "foundation/TestSeams.h"

namespace
{
uint64_t g_allocCount = 0;
}

uint64_t Memory_GetAllocCount()
{
    return g_allocCount;
}

void* Memory_Alloc(size_t size)
{
    ++g_allocCount;
    if (SmallBlockPool* pool = SmallBlockPool::GetGlobal())
        return pool->Allocate(size);
    return std::malloc(size ? size : 1);
}

void Memory_Free(void* block, size_t size)
{
    // No pool means it was never created (every block came from malloc) or it
    // was torn down with no block in use; either way the block is a heap one.
    if (SmallBlockPool* pool = SmallBlockPool::PeekGlobal())
        pool->Free(block, size);
    else
        std::free(block);
}
