#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/FixedBlockAllocator.h"

// The process-wide small-block pool behind Memory_Alloc and Memory_Free.
// Requests up to the size limit come from size classes of fixed blocks in
// steps of FixedBlockAllocator::kBlockStep; larger ones from the heap. Frees
// pass the size given at allocation, so blocks carry no header. Main thread
// only.
class SmallBlockPool
{
public:
    static constexpr uint32_t kGlobalSizeLimit = 500;
    static constexpr uint32_t kChunkBytes = 4000;

    // The limit is rounded up to a multiple of the block step. A pool whose
    // class array cannot be allocated serves everything from the heap.
    explicit SmallBlockPool(uint32_t sizeLimit);
    // Releases every chunk it can (see ReleaseChunks) and the class array.
    ~SmallBlockPool();
    SmallBlockPool(const SmallBlockPool&) = delete;
    SmallBlockPool& operator=(const SmallBlockPool&) = delete;

    // The process pool, created on the first call (with its teardown
    // registered at exit). Null only when that creation failed; no second
    // attempt is made.
    static SmallBlockPool* GetGlobal() { return s_global ? s_global : CreateGlobal(); }
    // The process pool if it exists, without creating it.
    static SmallBlockPool* PeekGlobal() { return s_global; }
    // Exit handler: releases the chunks of every class without blocks in use.
    // When no block is in use at all, the pool itself goes too; otherwise it
    // stays, so that statics destroyed later still free into a live pool.
    static void DestroyGlobal();

    // Null when a chunk or heap block cannot be allocated. Blocks are aligned
    // to min(16, largest power of two dividing the class block size); heap
    // blocks to 16.
    void* Allocate(size_t size);
    void Free(void* block, size_t size);
    // Frees the chunks of each class with no block in use, last class first;
    // classes with blocks in use keep theirs. True when no chunk remains.
    bool ReleaseChunks();

    uint32_t GetSizeLimit() const { return m_sizeLimit; }
    uint32_t GetClassCount() const { return m_classCount; }
    // Class serving a request of this size (the size must be within the limit).
    static uint32_t GetClassIndex(size_t size)
    {
        return uint32_t((size + FixedBlockAllocator::kBlockStep - 1) / FixedBlockAllocator::kBlockStep);
    }
    const FixedBlockAllocator& GetClass(uint32_t index) const { return m_classes[index]; }

private:
    static SmallBlockPool* CreateGlobal();

    // Zero-initialised: valid before any static constructor runs.
    static inline constinit SmallBlockPool* s_global = nullptr;

    uint32_t m_sizeLimit;
    uint32_t m_classCount;
    FixedBlockAllocator* m_classes;
};
