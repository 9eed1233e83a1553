#pragma once
// A 64-bit FNV-1a mix of what a picture is drawn from, so that a frame whose
// inputs all match the last drawn one can be left as it is on the screen.
#include <cstdint>
#include <cstring>
#include <type_traits>

inline void StillHash_MixBytes(uint64_t& hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
}

// Values of any plain type: integers, floats (by their bits), pointers,
// small structs without padding.
template <typename T>
void StillHash_Mix(uint64_t& hash, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    StillHash_MixBytes(hash, &value, sizeof value);
}

constexpr uint64_t kStillHashStart = 0xCBF29CE484222325ull;

// A drawing that reads the clock or a count of updates (an animated
// overlay, a preview that steps as it draws) notes it as it draws: the next
// frame's picture differs though no state a hash mixes changed. A still
// state that covers such drawings compares the count with the one it saw.
void StillHash_NoteMovingDraw();
uint64_t StillHash_GetMovingDraws();
