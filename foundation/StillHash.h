#pragma once
// A 64-bit mix of what a picture is drawn from, so that a frame whose
// inputs all match the last drawn one can be left as it is on the screen.
// FNV-1a taken a word at a time, each step folding the high half down: a
// frame mixes every sprite of a big round, thousands of small values.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/Color.h"
#include "foundation/FrameRect.h"

inline void StillHash_MixWord(uint64_t& hash, uint64_t word)
{
    hash = (hash ^ word) * 0x100000001B3ull;
    hash ^= hash >> 32;
}

inline void StillHash_MixBytes(uint64_t& hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t at = 0;
    for (; at + 8 <= size; at += 8)
    {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        StillHash_MixWord(hash, word);
    }
    if (at == size)
        return;
    // The tail, with its length: "a" and "a\0" differ.
    uint64_t word = uint64_t(size - at) << 56;
    std::memcpy(&word, bytes + at, size - at);
    StillHash_MixWord(hash, word);
}

// Values of any plain type: integers, floats (by their bits), pointers,
// small structs without padding.
template <typename T>
void StillHash_Mix(uint64_t& hash, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    StillHash_MixBytes(hash, &value, sizeof value);
}

// A colour by its components (its cached palette index and pixel aside).
inline void StillHash_MixColor(uint64_t& hash, const CColor& color)
{
    StillHash_Mix(hash, uint32_t(color.red) | uint32_t(color.green) << 8 | uint32_t(color.blue) << 16 |
                            uint32_t(color.alpha) << 24);
}

constexpr uint64_t kStillHashStart = 0xCBF29CE484222325ull;

// A thin thing drawn over a still picture whose place is no part of the
// hash (a band's edge, the pointer): where it was and where it is are drawn
// again. A line looks the same all along its length, so one that only grew
// or shrank along it changed only past its ends.
struct StillMark
{
    FrameRect rect;
    bool line;
    bool operator==(const StillMark&) const = default;
};

// A drawing that reads the clock or a count of updates (an animated
// overlay) notes it as it draws: the next frame's picture differs though no
// state a hash mixes changed. A still state that covers such drawings
// compares the count with the one it saw.
void StillHash_NoteMovingDraw();
uint64_t StillHash_GetMovingDraws();
