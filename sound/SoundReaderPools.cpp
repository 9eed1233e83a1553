/*
 * Keeps two pools of equal-sized memory blocks, one for scratch buffers and one for Ogg decoder
 * state. Taking a block marks it used and giving it back marks it free, both under the pool's
 * lock.
 */
#include "sound/SoundReaderPools.h"

#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "sound/SoundReader.h"

namespace
{

// An array of blocks with their free flags; the first use makes three.
class BlockPool
{
public:
    explicit BlockPool(size_t blockSize) : m_blockSize(blockSize)
    {
        for (int i = 0; i < 3; ++i)
            Add(true);
    }

    // Hands out the first free block and adds one when all are in use; null if that allocation
    // fails. Only new blocks are zeroed, so a recycled one still holds its last user's bytes.
    void* Take()
    {
        std::lock_guard guard(m_lock);
        for (size_t i = 0; i < m_blocks.size(); ++i)
        {
            if (m_free[i])
            {
                m_free[i] = false;
                return m_blocks[i];
            }
        }
        return Add(false);
    }

    // A pointer that is not from this pool is ignored.
    void Give(void* block)
    {
        std::lock_guard guard(m_lock);
        for (size_t i = 0; i < m_blocks.size(); ++i)
        {
            if (m_blocks[i] == block)
                m_free[i] = true;
        }
    }

private:
    // Takes no lock itself: Take already holds it, and the constructor runs before the pool is
    // shared. Both vectors grow together, as they share an index.
    void* Add(bool free)
    {
        void* block = std::calloc(1, m_blockSize);
        if (!block)
            return nullptr;
        m_blocks.push_back(block);
        m_free.push_back(free);
        return block;
    }

    size_t m_blockSize;
    std::mutex m_lock;
    std::vector<void*> m_blocks;
    std::vector<bool> m_free;
};

BlockPool& ScratchPool()
{
    // Never deleted, so readers destroyed late during exit can still give blocks back.
    static BlockPool* pool = new BlockPool(SoundReader::kScratchBytes);
    return *pool;
}

BlockPool& DecoderPool()
{
    static BlockPool* pool = new BlockPool(sizeof(OggVorbis_File));
    return *pool;
}

} // namespace

void* SoundScratchPool_Take()
{
    return ScratchPool().Take();
}

void SoundScratchPool_Give(void* block)
{
    if (block)
        ScratchPool().Give(block);
}

void* OggDecoderPool_Take()
{
    return DecoderPool().Take();
}

void OggDecoderPool_Give(void* block)
{
    if (block)
        DecoderPool().Give(block);
}
