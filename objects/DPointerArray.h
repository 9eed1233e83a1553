#pragma once
// The engine's growable array of pointers: storage from the C heap, growth
// by the engine's rule, nothing owned that the pointers point to.
#include <cstdint>

// The untyped storage shared by every DPointerArray.
class PointerArrayStorage
{
public:
    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }

    // When n exceeds the capacity, a block of exactly n entries replaces the
    // storage; otherwise nothing happens. False when the heap refuses.
    bool SetCapacity(uint32_t n);

protected:
    PointerArrayStorage() = default;
    ~PointerArrayStorage() { FreeStorage(); }
    PointerArrayStorage(const PointerArrayStorage&) = delete;
    PointerArrayStorage& operator=(const PointerArrayStorage&) = delete;

    bool AddPointer(void* value);
    void FreeStorage();

    void** m_data = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};

template <class T>
class DPointerArray : public PointerArrayStorage
{
public:
    DPointerArray() = default;
    virtual ~DPointerArray() = default;

    // Count 0; the storage stays.
    virtual void Clear() { m_count = 0; }
    // Appends; false (and nothing changed) when the heap refuses.
    virtual bool Add(T* const& value) { return AddPointer(value); }

    T* operator[](uint32_t index) const { return static_cast<T*>(m_data[index]); }
    T* GetAt(uint32_t index) const { return static_cast<T*>(m_data[index]); }
};
