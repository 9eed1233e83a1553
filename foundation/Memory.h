#pragma once

#include <cstddef>
#include <cstdint>

// The sized allocation and release of every engine object and string buffer.
// Memory_Free must be given the size passed to Memory_Alloc. Main thread only.
void* Memory_Alloc(size_t size);
void Memory_Free(void* block, size_t size);
