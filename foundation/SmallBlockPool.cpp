#include "foundation/SmallBlockPool.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
constinit bool g_creationFailed = false;
constinit bool g_teardownRegistered = false;

// Heap requests are larger than any class, and malloc aligns those for
// max_align_t (16 bytes).
static_assert(alignof(std::max_align_t) >= 16);

void* HeapAlloc(size_t size)
{
    return std::malloc(size);
}
} // namespace

SmallBlockPool::SmallBlockPool(uint32_t sizeLimit)
{
    const uint32_t step = FixedBlockAllocator::kBlockStep;
    m_sizeLimit = (sizeLimit + step - 1) / step * step;
    m_classCount = m_sizeLimit / step + 1;
    m_classes = static_cast<FixedBlockAllocator*>(std::malloc(sizeof(FixedBlockAllocator) * m_classCount));
    if (!m_classes)
    {
        m_sizeLimit = 0;
        m_classCount = 0;
        return;
    }
    for (uint32_t i = 0; i < m_classCount; ++i)
    {
        FixedBlockAllocator* c = new (&m_classes[i]) FixedBlockAllocator;
        c->Init();
        c->SetBlockSize(i * step); // class 0 is raised to the minimum block
        c->SetChunkBytes(kChunkBytes);
    }
}

SmallBlockPool::~SmallBlockPool()
{
    ReleaseChunks();
    std::free(m_classes);
}

bool SmallBlockPool::ReleaseChunks()
{
    bool all = true;
    for (uint32_t i = m_classCount; i-- > 0;)
        all = m_classes[i].FreeAllChunks() && all;
    return all;
}

void* SmallBlockPool::Allocate(size_t size)
{
    if (size > m_sizeLimit || !m_classes)
        return HeapAlloc(size);
    return m_classes[GetClassIndex(size)].Alloc();
}

void SmallBlockPool::Free(void* block, size_t size)
{
    if (!block)
        return;
    if (size > m_sizeLimit || !m_classes)
        std::free(block);
    else
        m_classes[GetClassIndex(size)].Free(block);
}

SmallBlockPool* SmallBlockPool::CreateGlobal()
{
    if (g_creationFailed)
        return nullptr;
    void* mem = std::malloc(sizeof(SmallBlockPool));
    if (!mem)
    {
        g_creationFailed = true;
        return nullptr;
    }
    s_global = new (mem) SmallBlockPool(kGlobalSizeLimit);
    // Registered by the first allocation of the process, so it runs after the
    // destructors of every static built later. Statics built earlier that
    // free into the pool at exit find it kept alive by DestroyGlobal.
    if (!g_teardownRegistered)
    {
        g_teardownRegistered = true;
        std::atexit(DestroyGlobal);
    }
    return s_global;
}

void SmallBlockPool::DestroyGlobal()
{
    if (!s_global || !s_global->ReleaseChunks())
        return;
    s_global->~SmallBlockPool();
    std::free(s_global);
    s_global = nullptr;
}
