#pragma once

#include <cstddef>
#include <cstdint>

// A free list of equal-sized blocks carved from heap chunks. Chunks are only
// returned by FreeAllChunks, and only when no block is in use. Main thread
// only: there is no lock.
//
// Every block holds a pointer and is aligned to the largest power of two
// (up to 16) that divides the block size, so any object that fits a block is
// aligned for its type.
class FixedBlockAllocator
{
public:
    // Block sizes step in units of this, so the free-list link always fits.
    static constexpr uint32_t kBlockStep = 8;
    // Chunk header: the link to the previous chunk, padded so that blocks
    // start 16-byte aligned.
    static constexpr size_t kChunkHeaderBytes = 16;
    static constexpr size_t kChunkAlignment = 16;

    using ChunkAllocFn = void* (*)(size_t bytes);

    void Init();
    // Raised to kBlockStep and rounded up to a multiple of it.
    void SetBlockSize(uint32_t bytes);
    // At least one block per chunk.
    void SetChunkBytes(uint32_t bytes);

    // Null when a needed chunk cannot be allocated; the free list is then
    // left as it was.
    void* Alloc();
    void Free(void* block);
    // Frees every chunk, but only when no block is in use; true when the
    // allocator holds no chunk afterwards.
    bool FreeAllChunks();

    uint32_t GetBlockSize() const { return m_blockSize; }
    uint32_t GetBlocksPerChunk() const { return m_blocksPerChunk; }
    uint32_t GetTotalBlocks() const { return m_totalBlocks; }
    uint32_t GetBlocksInUse() const { return m_blocksInUse; }
    uint32_t GetChunkCount() const;

private:
    struct FreeBlock
    {
        FreeBlock* next;
    };
    struct alignas(kChunkAlignment) ChunkHeader
    {
        ChunkHeader* previous;
    };
    static_assert(sizeof(ChunkHeader) == kChunkHeaderBytes);

    bool TakeChunk();

    uint32_t m_blockSize;
    ChunkHeader* m_chunks;
    FreeBlock* m_freeList;
    uint32_t m_blocksPerChunk;
    uint32_t m_totalBlocks;
    uint32_t m_blocksInUse;
};
