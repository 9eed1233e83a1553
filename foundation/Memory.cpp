#include "foundation/Memory.h"

#include <cstdlib>

#include "foundation/SmallBlockPool.h"
#include "foundation/TestSeams.h"

#ifdef PELLORIN_MEMORY_FROM_HEAP
#include <sanitizer/lsan_interface.h>
#endif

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
#ifdef PELLORIN_MEMORY_FROM_HEAP
    // The pool's chunks stay reachable to the end, so the leak check never
    // saw a pooled block: it still does not (its blocks live as long as the
    // engine's objects they hold, some to the process's end).
    void* block = std::malloc(size ? size : 1);
    // The leak checker takes the address only; the compiler takes the const
    // pointer for a read of the fresh block.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    __lsan_ignore_object(block);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    return block;
#else
    if (SmallBlockPool* pool = SmallBlockPool::GetGlobal())
        return pool->Allocate(size);
    return std::malloc(size ? size : 1);
#endif
}

void Memory_Free(void* block, size_t size)
{
    // No pool means it was never created (every block came from malloc) or it
    // was torn down with no block in use; either way the block is a heap one.
    if constexpr (kMemoryFromHeap)
    {
        std::free(block);
        return;
    }
    if (SmallBlockPool* pool = SmallBlockPool::PeekGlobal())
        pool->Free(block, size);
    else
        std::free(block);
}
