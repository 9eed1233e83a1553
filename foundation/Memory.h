#pragma once

#include <cstddef>
#include <cstdint>

// The sized allocation and release of every engine object and string buffer.
// Memory_Free must be given the size passed to Memory_Alloc. Main thread only.
void* Memory_Alloc(size_t size);
void Memory_Free(void* block, size_t size);

// Under AddressSanitizer every block is a heap block of its own, never a
// pool's: a pool hands a freed block out again at once and writes its link
// over the object's first word, where the sanitizer's heap keeps the block
// poisoned a while and reports a read of it as a use after free with the
// stacks that allocated and freed it.
#if defined(__SANITIZE_ADDRESS__)
#define PELLORIN_MEMORY_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLORIN_MEMORY_FROM_HEAP 1
#endif
#endif
#ifdef PELLORIN_MEMORY_FROM_HEAP
inline constexpr bool kMemoryFromHeap = true;
#else
inline constexpr bool kMemoryFromHeap = false;
#endif
