#pragma once
// A 16-bit run-length frame with alpha planes drawn through two pairs of
// span kernels (rle::PlainKernels for plane 0, rle::AlphaKernels for plane 4
// with its alpha bytes), called straight from the row walk: whole rows when
// the blit covers the source's full width, runs cut at the destination
// rectangle otherwise. The effect types' run-length blitters are this walk
// with their own kernels.
#include <type_traits>

#include "blit/RleWalk.h"

namespace rle
{
template <class OpaqueKernels, class AlphaKernels>
inline void DrawAlpha16Kernels(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect)
{
    auto draw = [&](auto clipped) {
        constexpr bool kClipped = decltype(clipped)::value;
        DrawAlphaPasses(
            source, sourceRect, dest, destRect,
            [](const uint8_t* row, const uint8_t* alpha, const FrameRect* s, uint8_t* d, const FrameRect* r) {
                DrawRow<2, 2, false, kClipped>(OpaqueKernels{}, row, alpha, s, d, r);
            },
            [](const uint8_t* row, const uint8_t* alpha, const FrameRect* s, uint8_t* d, const FrameRect* r) {
                DrawRow<2, 2, true, kClipped>(AlphaKernels{}, row, alpha, s, d, r);
            });
    };
    if (CoversWholeRows(source, sourceRect))
        draw(std::false_type{});
    else
        draw(std::true_type{});
}
} // namespace rle
