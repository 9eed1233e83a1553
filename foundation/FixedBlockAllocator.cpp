/*
 * Hands out blocks from a linked free list and takes a new chunk when that list is empty. A free
 * block keeps the link in its own bytes. Call Init first, then SetBlockSize, then SetChunkBytes,
 * because the block count is derived from the block size.
 */
#include "foundation/FixedBlockAllocator.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include "foundation/TestSeams.h"

namespace
{
// malloc aligns every block of 16 bytes or more for max_align_t.
static_assert(alignof(std::max_align_t) >= FixedBlockAllocator::kChunkAlignment);

void* HeapChunkAlloc(size_t bytes)
{
    return std::malloc(bytes);
}

constinit FixedBlockAllocator::ChunkAllocFn g_chunkAlloc = HeapChunkAlloc;
} // namespace

// Null restores malloc. FreeAllChunks releases chunks with std::free, so a replacement must return
// memory that std::free accepts.
FixedBlockAllocator::ChunkAllocFn FixedBlockAllocator_SetChunkAllocator(FixedBlockAllocator::ChunkAllocFn fn)
{
    FixedBlockAllocator::ChunkAllocFn old = g_chunkAlloc;
    g_chunkAlloc = fn ? fn : HeapChunkAlloc;
    return old;
}

void FixedBlockAllocator::Init()
{
    m_blockSize = kBlockStep;
    m_chunks = nullptr;
    m_freeList = nullptr;
    m_blocksPerChunk = 64;
    m_totalBlocks = 0;
    m_blocksInUse = 0;
}

void FixedBlockAllocator::SetBlockSize(uint32_t bytes)
{
    if (bytes < kBlockStep)
        bytes = kBlockStep;
    // 20 bytes become (20 + 7) / 8 * 8 = 24. Blocks already on the free list keep their old size.
    m_blockSize = (bytes + kBlockStep - 1) / kBlockStep * kBlockStep;
}

void FixedBlockAllocator::SetChunkBytes(uint32_t bytes)
{
    m_blocksPerChunk = bytes / m_blockSize;
    if (m_blocksPerChunk == 0)
        m_blocksPerChunk = 1;
}

bool FixedBlockAllocator::TakeChunk()
{
    const size_t bytes = kChunkHeaderBytes + size_t(m_blockSize) * m_blocksPerChunk;
    void* mem = g_chunkAlloc(bytes);
    if (!mem)
        return false;
    ChunkHeader* chunk = new (mem) ChunkHeader{m_chunks};
    m_chunks = chunk;

    // Thread the blocks so the first block of the chunk is handed out first.
    unsigned char* first = reinterpret_cast<unsigned char*>(mem) + kChunkHeaderBytes;
    FreeBlock* next = m_freeList; // empty when we get here
    // Running from the last block down leaves block 0 at the head, so a fresh chunk is used in
    // address order.
    for (uint32_t i = m_blocksPerChunk; i-- > 0;)
        next = new (first + size_t(i) * m_blockSize) FreeBlock{next};
    m_freeList = next;
    m_totalBlocks += m_blocksPerChunk;
    return true;
}

void* FixedBlockAllocator::Alloc()
{
    if (!m_freeList && !TakeChunk())
        return nullptr;
    FreeBlock* block = m_freeList;
    m_freeList = block->next;
    ++m_blocksInUse;
    return block;
}

void FixedBlockAllocator::Free(void* block)
{
    // The block must come from this allocator and be in use; nothing here checks it.
    --m_blocksInUse;
    m_freeList = new (block) FreeBlock{m_freeList};
}

bool FixedBlockAllocator::FreeAllChunks()
{
    if (m_blocksInUse != 0)
        return m_chunks == nullptr;
    while (m_chunks)
    {
        // The link lies inside the chunk, so it is read before the chunk is freed.
        ChunkHeader* previous = m_chunks->previous;
        std::free(m_chunks);
        m_chunks = previous;
    }
    // Its blocks lay in the freed chunks.
    m_freeList = nullptr;
    m_totalBlocks = 0;
    return true;
}

uint32_t FixedBlockAllocator::GetChunkCount() const
{
    uint32_t n = 0;
    for (const ChunkHeader* c = m_chunks; c; c = c->previous)
        ++n;
    return n;
}
