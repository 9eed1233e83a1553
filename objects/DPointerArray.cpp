/*
 * Grows and frees a block of untyped pointers, never touching what they point to.
 */
#include "objects/DPointerArray.h"

#include <cstdlib>
#include <cstring>

#include "foundation/PoolArray.h"

bool PointerArrayStorage::SetCapacity(uint32_t n)
{
    if (n <= m_capacity)
        return true;
    // The old block is freed only after the copy, so a refused allocation leaves the array
    // unchanged.
    void** data = static_cast<void**>(std::malloc(size_t(n) * sizeof(void*)));
    if (!data)
        return false;
    if (m_count)
        std::memcpy(data, m_data, size_t(m_count) * sizeof(void*));
    std::free(m_data);
    m_data = data;
    m_capacity = n;
    return true;
}

bool PointerArrayStorage::AddPointer(void* value)
{
    // At this count, m_count + 1 would wrap to 0.
    if (m_count == 0xFFFFFFFFu)
        return false;
    if (m_count == m_capacity && !SetCapacity(Array_GrownCapacity(m_count + 1, m_capacity)))
        return false;
    m_data[m_count++] = value;
    return true;
}

void PointerArrayStorage::FreeStorage()
{
    std::free(m_data);
    m_data = nullptr;
    m_count = m_capacity = 0;
}
