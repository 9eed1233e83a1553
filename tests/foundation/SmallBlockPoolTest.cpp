/*
 * Tests small-block allocation at three levels. FixedBlockAllocator cuts chunks into equal blocks
 * and reuses freed ones last in, first out; SmallBlockPool keeps one such allocator per size class
 * and passes larger requests to the heap; Memory_Alloc and Memory_Free work on a global pool. The
 * caller gives the size again when freeing, and it has to lead to the same class as at allocation.
 * Where kMemoryFromHeap is set, as under the address sanitizer, the global tests are skipped and
 * the use-after-free test runs instead.
 */
#include "foundation/SmallBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/DString.h"
#include "foundation/FixedBlockAllocator.h"
#include "foundation/Memory.h"
#include "foundation/PoolAllocated.h"
#include "foundation/TestSeams.h"

namespace
{
uintptr_t Addr(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

// What a block of this size must be aligned to: any object fitting it.
uintptr_t NeededAlignment(uint32_t blockSize)
{
    // Isolates the lowest set bit: 24 is 11000 in binary and gives 8, 16 gives 16. An object's
    // size is a multiple of its alignment, so a 24-byte object cannot need more than 8 unless its
    // alignment is 24's own divisor, and the result is capped at 16.
    const uint32_t lowBit = blockSize & (~blockSize + 1);
    return lowBit < 16 ? lowBit : 16;
}

class SmallBlockPoolTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the block and chunk counts start from
    // zero.
    SmallBlockPool pool{SmallBlockPool::kGlobalSizeLimit};

    const FixedBlockAllocator& ClassOf(size_t size) { return pool.GetClass(SmallBlockPool::GetClassIndex(size)); }
};

TEST_F(SmallBlockPoolTest, SizesMapToClassesOfPointerSizedAlignedBlocks)
{
    EXPECT_EQ(pool.GetSizeLimit(), 504u);
    // 504 / 8 = 63 classes, plus class 0 for requests of zero bytes.
    EXPECT_EQ(pool.GetClassCount(), 64u);
    struct Case
    {
        size_t size;
        uint32_t classIndex;
        uint32_t blockSize;
    };
    // The index is the size divided by 8, rounded up: 100 gives 13, whose blocks hold 13 * 8 = 104
    // bytes. Size 0 has its own class and still gets a block of 8 bytes.
    const Case cases[] = {{0, 0, 8},   {1, 1, 8},      {8, 1, 8},      {9, 2, 16},
                          {24, 3, 24}, {100, 13, 104}, {500, 63, 504}, {504, 63, 504}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(SmallBlockPool::GetClassIndex(c.size), c.classIndex);
        const FixedBlockAllocator& cls = pool.GetClass(c.classIndex);
        EXPECT_EQ(cls.GetBlockSize(), c.blockSize);
        // Allocate two so that both a chunk's first block and a later one are checked.
        void* a = pool.Allocate(c.size);
        void* b = pool.Allocate(c.size);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(cls.GetBlocksInUse(), 2u);
        EXPECT_EQ(Addr(a) % NeededAlignment(c.blockSize), 0u);
        EXPECT_EQ(Addr(b) % NeededAlignment(c.blockSize), 0u);
        // Sizes 1 and 8 share a class, as do 500 and 504, so each case has to return its blocks
        // for the next one to count exactly 2 in use.
        pool.Free(b, c.size);
        pool.Free(a, c.size);
        EXPECT_EQ(cls.GetBlocksInUse(), 0u);
    }
}

TEST_F(SmallBlockPoolTest, RequestsAboveTheLimitGoToTheHeap)
{
    void* p = pool.Allocate(505);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Addr(p) % 16, 0u);
    // No class has obtained a chunk, which shows that the request went past the pool.
    for (uint32_t i = 0; i < pool.GetClassCount(); ++i)
        EXPECT_EQ(pool.GetClass(i).GetTotalBlocks(), 0u);
    pool.Free(p, 505); // back to the heap; the sanitizer build checks it
    // Freeing null does nothing, whether the size leads to the heap or to a class.
    pool.Free(nullptr, 505);
    pool.Free(nullptr, 8);
}

TEST_F(SmallBlockPoolTest, ClassTakesItsSecondChunkAfterAChunkOfAllocations)
{
    for (size_t size : {size_t(4), size_t(24), size_t(500)})
    {
        SCOPED_TRACE(size);
        const FixedBlockAllocator& cls = ClassOf(size);
        // The division rounds down; bytes left over at the end of a chunk form no block.
        const uint32_t perChunk = SmallBlockPool::kChunkBytes / cls.GetBlockSize();
        EXPECT_EQ(cls.GetBlocksPerChunk(), perChunk);
        std::vector<void*> blocks;
        for (uint32_t i = 0; i < perChunk; ++i)
            blocks.push_back(pool.Allocate(size));
        EXPECT_EQ(cls.GetChunkCount(), 1u);
        EXPECT_EQ(cls.GetTotalBlocks(), perChunk);
        // The first chunk is now used up exactly, so this one extra request forces the second.
        blocks.push_back(pool.Allocate(size));
        EXPECT_EQ(cls.GetChunkCount(), 2u);
        EXPECT_EQ(cls.GetTotalBlocks(), 2 * perChunk);
        for (void* b : blocks)
            pool.Free(b, size);
    }
}

TEST_F(SmallBlockPoolTest, FreedBlockIsTheNextOneHandedOut)
{
    void* a = pool.Allocate(40);
    void* b = pool.Allocate(33); // same class as 40
    pool.Free(a, 40);
    EXPECT_EQ(pool.Allocate(40), a);
    // Freed in the order b, a, so they come back as a, then b. The sizes 33, 36 and 40 all round
    // up to 40 and may be mixed freely.
    pool.Free(b, 33);
    pool.Free(a, 40);
    EXPECT_EQ(pool.Allocate(36), a);
    EXPECT_EQ(pool.Allocate(36), b);
    pool.Free(a, 40);
    pool.Free(b, 40);
}

TEST_F(SmallBlockPoolTest, ReleasingChunksKeepsClassesWithBlocksInUse)
{
    void* held = pool.Allocate(16);
    // Allocating and freeing at once leaves this class with a chunk but no block in use.
    pool.Free(pool.Allocate(8), 8);
    pool.Free(pool.Allocate(500), 500);
    // The held 16-byte block makes the result false, yet the idle classes still give up their
    // chunks.
    EXPECT_FALSE(pool.ReleaseChunks());
    EXPECT_EQ(ClassOf(8).GetChunkCount(), 0u);
    EXPECT_EQ(ClassOf(500).GetChunkCount(), 0u);
    EXPECT_EQ(ClassOf(16).GetChunkCount(), 1u);
    pool.Free(held, 16);
    EXPECT_TRUE(pool.ReleaseChunks());
    EXPECT_EQ(ClassOf(16).GetChunkCount(), 0u);
}

class FixedBlockAllocatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        allocator.Init();
        // 12 rounds up to 16, and a chunk of 40 bytes holds two such blocks with 8 bytes over, so
        // a third allocation already needs another chunk.
        allocator.SetBlockSize(12);
        allocator.SetChunkBytes(40);
    }
    void TearDown() override
    {
        // The chunk source is shared by all allocators, so the default is put back here even when
        // a test ends early.
        FixedBlockAllocator_SetChunkAllocator(nullptr);
        EXPECT_TRUE(allocator.FreeAllChunks());
    }
    static void* FailingChunkSource(size_t) { return nullptr; }

    FixedBlockAllocator allocator;
};

TEST_F(FixedBlockAllocatorTest, BlockSizesHoldAPointer)
{
    EXPECT_EQ(allocator.GetBlockSize(), 16u);
    EXPECT_EQ(allocator.GetBlocksPerChunk(), 2u);
    FixedBlockAllocator tiny;
    tiny.Init();
    tiny.SetBlockSize(1);
    tiny.SetChunkBytes(4);
    // A block is never smaller than a pointer, so 1 becomes 8; the chunk size of 4 is then too
    // small and still yields one block.
    EXPECT_EQ(tiny.GetBlockSize(), 8u);
    EXPECT_EQ(tiny.GetBlocksPerChunk(), 1u); // never a chunk without blocks
}

TEST_F(FixedBlockAllocatorTest, FailedChunkGivesNullAndKeepsTheFreeList)
{
    // These two blocks use up the single chunk, so the next request has to ask the failing source.
    void* a = allocator.Alloc();
    void* b = allocator.Alloc();
    FixedBlockAllocator_SetChunkAllocator(FailingChunkSource);
    EXPECT_EQ(allocator.Alloc(), nullptr);
    EXPECT_EQ(allocator.GetBlocksInUse(), 2u);
    EXPECT_EQ(allocator.GetTotalBlocks(), 2u);
    allocator.Free(a);
    EXPECT_EQ(allocator.Alloc(), a); // still served from the free list
    EXPECT_EQ(allocator.Alloc(), nullptr);
    FixedBlockAllocator_SetChunkAllocator(nullptr);
    void* c = allocator.Alloc();
    EXPECT_NE(c, nullptr);
    allocator.Free(a);
    allocator.Free(b);
    allocator.Free(c);
}

TEST(MemoryTest, GlobalPoolServesSmallAndLargeBlocks)
{
    if constexpr (kMemoryFromHeap)
        GTEST_SKIP() << "under the address sanitizer every block is a heap block";
    void* p = Memory_Alloc(24);
    ASSERT_NE(p, nullptr);
    Memory_Free(p, 24);
    // 20 and 24 both round up to the 24-byte class, so the block just freed is handed out again.
    EXPECT_EQ(Memory_Alloc(20), p); // same class, last in first out
    Memory_Free(p, 20);
    // A request for zero bytes gets a real block, which has to be freed with size 0 as well.
    void* zero = Memory_Alloc(0);
    EXPECT_NE(zero, nullptr);
    Memory_Free(zero, 0);
    void* big = Memory_Alloc(4096);
    ASSERT_NE(big, nullptr);
    Memory_Free(big, 4096);
    Memory_Free(nullptr, 24);
}

// Statics built before the pool are destroyed after its exit handler: their
// blocks must still be freeable then.
TEST(MemoryTest, TeardownKeepsThePoolWhileBlocksAreInUse)
{
    if constexpr (kMemoryFromHeap)
        GTEST_SKIP() << "under the address sanitizer every block is a heap block";
    DString held("a string that outlives the pool's exit handler");
    const DStringData* data = held.GetData();
    // The string still holds a block, so the pool has to survive this call instead of taking the
    // text's memory with it.
    SmallBlockPool::DestroyGlobal();
    SmallBlockPool* pool = SmallBlockPool::PeekGlobal();
    ASSERT_NE(pool, nullptr);
    const FixedBlockAllocator& cls = pool->GetClass(SmallBlockPool::GetClassIndex(data->GetBlockSize()));
    EXPECT_GE(cls.GetChunkCount(), 1u);
    EXPECT_STREQ(held.CStr(), "a string that outlives the pool's exit handler");
    held.Clear(); // frees into the kept pool
    EXPECT_EQ(SmallBlockPool::GetGlobal(), pool);
}

// An engine object as the bricks are: pooled, with a virtual table.
struct PooledObject : PoolAllocated
{
    virtual ~PooledObject() = default;
    virtual int32_t Value() const { return value; }
    int32_t value = 7;
};

// A freed pooled object read again is the sanitizer's report of a use after
// free, naming the frees, whether the read is of a field or a virtual call.
TEST(MemoryDeathTest, APooledObjectReadAfterItIsFreedIsASanitizerReport)
{
    if constexpr (!kMemoryFromHeap)
        GTEST_SKIP() << "only the address sanitizer sees a freed block";
    const auto readField = [] {
        auto* object = new PooledObject;
        // Volatile keeps the compiler from dropping the read or reusing a value it already knows.
        const volatile int32_t* value = &object->value;
        delete object;
        // An object of the same size made meanwhile takes no freed block.
        auto* next = new PooledObject;
        std::fprintf(stderr, "%d\n", int(*value));
        delete next;
    };
    const auto callVirtual = [] {
        PooledObject* object = new PooledObject;
        delete object;
        // Reading the pointer back through a volatile variable hides which object it refers to, so
        // the virtual call really has to look into the freed block.
        PooledObject* volatile stale = object;
        std::fprintf(stderr, "%d\n", int(stale->Value()));
    };
    // EXPECT_DEATH runs the lambda in a child process, so the abort does not end the test run. The
    // group (.|\n)* lets the match span the lines between the error and the record of the free.
    EXPECT_DEATH(readField(), "heap-use-after-free(.|\n)*freed by thread");
    EXPECT_DEATH(callVirtual(), "heap-use-after-free(.|\n)*freed by thread");
}
} // namespace
