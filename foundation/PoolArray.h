#pragma once
// The engine's growable array of plain values (numbers, pointers) in
// small-block pool memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/Memory.h"

// The engine's growth rule: the larger of the needed count and the capacity
// times the single-precision 1.2, truncated.
inline uint32_t Array_GrownCapacity(uint32_t needed, uint32_t capacity)
{
    const double grown = double(capacity) * double(1.2f);
    if (grown >= 4294967295.0)
        return 0xFFFFFFFFu;
    return uint32_t(grown) > needed ? uint32_t(grown) : needed;
}

// Moves the element at index `from` to index `to`, shifting the elements
// between by one place; elements are elementSize bytes each and move whole
// (not only their first 32-bit word). Equal indices change nothing.
inline void Array_MoveElement(void* base, size_t elementSize, uint32_t to, uint32_t from)
{
    if (!base || to == from || elementSize == 0)
        return;
    auto* bytes = static_cast<unsigned char*>(base);
    if (from < to)
        std::rotate(bytes + size_t(from) * elementSize, bytes + (size_t(from) + 1) * elementSize,
                    bytes + (size_t(to) + 1) * elementSize);
    else
        std::rotate(bytes + size_t(to) * elementSize, bytes + size_t(from) * elementSize,
                    bytes + (size_t(from) + 1) * elementSize);
}

template <class T>
class PoolArray
{
    static_assert(std::is_trivially_copyable_v<T>, "PoolArray moves its items with memcpy");

public:
    PoolArray() = default;
    ~PoolArray() { Free(); }
    PoolArray(const PoolArray&) = delete;
    PoolArray& operator=(const PoolArray&) = delete;

    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    T& operator[](uint32_t index) { return m_data[index]; }
    const T& operator[](uint32_t index) const { return m_data[index]; }
    T* GetData() { return m_data; }

    // False (and nothing changed) when the pool cannot supply the storage.
    bool Add(const T& value)
    {
        if (m_count == 0xFFFFFFFFu)
            return false;
        if (m_count == m_capacity && !Reallocate(Array_GrownCapacity(m_count + 1, m_capacity)))
            return false;
        m_data[m_count++] = value;
        return true;
    }

    // Closes the gap, keeping the order of the others.
    void RemoveAt(uint32_t index)
    {
        std::memmove(m_data + index, m_data + index + 1, (m_count - index - 1) * sizeof(T));
        --m_count;
    }

    // Index of the first item equal to value, or -1 (0xFFFFFFFF).
    uint32_t IndexOf(const T& value) const
    {
        for (uint32_t i = 0; i < m_count; ++i)
            if (m_data[i] == value)
                return i;
        return 0xFFFFFFFFu;
    }

    // Pops the last item; false when there is none.
    bool Pop(T* out)
    {
        if (m_count == 0)
            return false;
        *out = m_data[--m_count];
        return true;
    }

    void Clear() { m_count = 0; }

    // Grows the storage to exactly capacity when it is smaller; false when
    // the pool cannot supply it.
    bool Reserve(uint32_t capacity) { return capacity <= m_capacity || Reallocate(capacity); }

    void Free()
    {
        if (m_data)
            Memory_Free(m_data, size_t(m_capacity) * sizeof(T));
        m_data = nullptr;
        m_count = m_capacity = 0;
    }

private:
    bool Reallocate(uint32_t capacity)
    {
        T* data = static_cast<T*>(Memory_Alloc(size_t(capacity) * sizeof(T)));
        if (!data)
            return false;
        if (m_count)
            std::memcpy(data, m_data, size_t(m_count) * sizeof(T));
        if (m_data)
            Memory_Free(m_data, size_t(m_capacity) * sizeof(T));
        m_data = data;
        m_capacity = capacity;
        return true;
    }

    T* m_data = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};
