/*
 * Draws a sprite onto a 16-bit frame from a prepared form, which gives a value and a blend weight
 * for each column, eight pixels at a time with SSE2. Each row is clipped to the source rectangle,
 * then drawn as whole eights, a straight copy of its long opaque stretch, more eights and a masked
 * tail. BlendEight does the blending for both the eights and the tail. When the drawing is
 * switched off, the source has no form or SSE2 is absent, the result is false and the destination
 * is untouched.
 */
#include "blit/SmallSpriteBlit.h"

#include <algorithm>
#include <cstring>

#include "blit/Span16Kernels.h"
#include "blit/TestSeams.h"
#include "images/CFrameInterface.h"
#include "images/CSmallSpriteFormProperty.h"

namespace
{
bool g_enabled = true;
} // namespace

void SmallSprite_SetEnabled(bool enabled)
{
    g_enabled = enabled;
}

#if defined(__SSE2__)
namespace
{
// The multiplication repeats the weight in all eight bytes, so one 64-bit compare tests eight
// pixels; a weight of 64 would give 0x4040404040404040.
constexpr uint64_t kEightOpaque = 0x0101010101010101ull * CSmallSpriteFormProperty::kOpaqueWeight;

// Widens the bytes to 16-bit lanes with zeros above, so they stay positive in the signed lane
// arithmetic.
__m128i LoadEightBytes(const uint8_t* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// Eight pixels from source column x: the shift form with each pixel's weight
// (64 copies); with Groups, the pixels in the first (n & ~3) of their run as
// cut to columns left .. right - 1 get the rounded form instead.
template <bool Groups>
PELLORIN_SPAN_INLINE __m128i BlendEight(__m128i d, const CSmallSpriteFormProperty& form, uint32_t y, int32_t x,
                                        bool grouped, __m128i left, __m128i right)
{
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(form.GetValues(y) + x));
    const __m128i w = LoadEightBytes(form.GetWeights(y) + x);
    __m128i out = span::BlendShiftLanesK(d, s, w);
    if constexpr (Groups)
    {
        if (grouped)
        {
            // Groups are counted from the clipped start of the run. A run over columns 3 .. 12 has
            // 10 pixels, so 3 .. 10 are rounded and 11 and 12 are not; with left = 5 it has 8, and
            // 5 .. 12 are all rounded.
            const __m128i start = _mm_max_epi16(LoadEightBytes(form.GetRunStarts(y) + x), left);
            const __m128i end = _mm_min_epi16(LoadEightBytes(form.GetRunEnds(y) + x), right);
            const __m128i count = _mm_and_si128(_mm_sub_epi16(end, start), _mm_set1_epi16(~3));
            const __m128i columns = _mm_add_epi16(_mm_set1_epi16(short(x)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
            const __m128i inGroup = _mm_cmplt_epi16(_mm_sub_epi16(columns, start), count);
            // Skips the second blend when no lane lies in a group.
            if (_mm_movemask_epi8(inGroup))
                out = _mm_or_si128(_mm_and_si128(inGroup, span::BlendRoundLanes(d, s, w)),
                                   _mm_andnot_si128(inGroup, out));
        }
    }
    return out;
}
} // namespace
#endif

// The size comes from the source rectangle; of the destination rectangle only left and top are
// read, so the caller must have clipped both. A true result also covers rows with nothing to draw.
template <bool Groups>
bool DrawSmallSprite16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect)
{
#if defined(__SSE2__)
    const CSmallSpriteFormProperty* form = g_enabled ? GetSmallSpriteForm(source) : nullptr;
    if (!form)
        return false;
    const int32_t left = sourceRect->left, right = sourceRect->right;
    const __m128i leftLanes = _mm_set1_epi16(short(left)), rightLanes = _mm_set1_epi16(short(right));
    // Pitch and row offsets count pixels, hence the factor of 2 for bytes.
    const int32_t pitch = int32_t(dest->GetPitch());
    const size_t destStep = size_t(pitch) * 2;
    uint8_t* destRow = dest->GetBits() + size_t(dest->GetPlane0RowOffsets()[destRect->top]) * 2;
    const int32_t shift = destRect->left - left; // source column to destination column
    // The destination row advances in the loop header, so the continue statements below still move
    // it on.
    for (int32_t y = sourceRect->top; y < sourceRect->bottom; ++y, destRow += destStep)
    {
        const CSmallSpriteFormProperty::Row& row = form->GetRow(uint32_t(y));
        int32_t x = std::max<int32_t>(left, row.first);
        const int32_t end = std::min<int32_t>(right, row.end);
        const uint8_t* weights = form->GetWeights(uint32_t(y));
        // Writes all eight pixels without a mask, so callers must ensure at + 8 <= end.
        auto blendFull = [&](int32_t at) __attribute__((always_inline))
        {
            __m128i* to = reinterpret_cast<__m128i*>(destRow + 2 * (at + shift));
            // Eight solid pixels are copied, eight clear ones passed over.
            uint64_t eight;
            std::memcpy(&eight, weights + at, 8);
            if (eight == kEightOpaque)
                _mm_storeu_si128(to,
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(form->GetValues(uint32_t(y)) + at)));
            else if (eight != 0)
                _mm_storeu_si128(to, BlendEight<Groups>(_mm_loadu_si128(to), *form, uint32_t(y), at, row.grouped,
                                                        leftLanes, rightLanes));
        };
        // A long opaque stretch is copied whole; the groups before it may
        // reach into it, where they store the same source pixels.
        const int32_t solidEnd = std::min<int32_t>(row.solidEnd, end);
        if (std::max<int32_t>(x, row.solidFirst) < solidEnd)
        {
            // With x = 2, an opaque stretch 12 .. 39 and end = 45, eights go out at 2 and 10,
            // columns 18 .. 39 are copied and 40 .. 44 are left for the tail.
            for (; x < row.solidFirst && x + 8 <= end; x += 8)
                blendFull(x);
            // Fails when the eights already ran past a short stretch, or stopped before it with
            // fewer than eight columns left; the code below then finishes the row.
            if (x >= row.solidFirst && x < solidEnd)
            {
                span::CopyBytes(destRow + 2 * (x + shift),
                                reinterpret_cast<const uint8_t*>(form->GetValues(uint32_t(y)) + x),
                                size_t(solidEnd - x) * 2);
                x = solidEnd;
            }
        }
        for (; x + 8 <= end; x += 8)
            blendFull(x);
        if (x >= end)
            continue;
        // The last few pixels: eight lanes ending at the row's end when they
        // would pass the destination's row, lanes outside x .. end - 1 kept.
        const int32_t from = x + shift + 8 <= pitch ? x : end - 8;
        uint8_t* at = destRow + 2 * (from + shift);
        if (from + shift >= 0)
        {
            // Loaded after the earlier stores, so lanes before x hold finished pixels and are
            // written back rather than blended twice.
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i columns = _mm_add_epi16(_mm_set1_epi16(short(from)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
            const __m128i inside = _mm_and_si128(_mm_cmpgt_epi16(columns, _mm_set1_epi16(short(x - 1))),
                                                 _mm_cmplt_epi16(columns, _mm_set1_epi16(short(end))));
            const __m128i out = BlendEight<Groups>(d, *form, uint32_t(y), from, row.grouped, leftLanes, rightLanes);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                             _mm_or_si128(_mm_and_si128(inside, out), _mm_andnot_si128(inside, d)));
            continue;
        }
        // A destination narrower than eight pixels, through a copy.
        at = destRow + 2 * (x + shift);
        // Fewer than eight pixels remain here, so they fit the buffer, and only their bytes are
        // read from and written to the frame.
        const size_t bytes = size_t(end - x) * 2;
        alignas(16) uint8_t pixels[16] = {};
        std::memcpy(pixels, at, bytes);
        const __m128i out = BlendEight<Groups>(_mm_load_si128(reinterpret_cast<const __m128i*>(pixels)), *form,
                                               uint32_t(y), x, row.grouped, leftLanes, rightLanes);
        _mm_store_si128(reinterpret_cast<__m128i*>(pixels), out);
        std::memcpy(at, pixels, bytes);
    }
    return true;
#else
    (void)source, (void)sourceRect, (void)dest, (void)destRect;
    return false;
#endif
}

// The template body is visible only here, so other sources can link to just these two forms.
template bool DrawSmallSprite16<false>(CFrameInterface*, const FrameRect*, CFrameInterface*, const FrameRect*);
template bool DrawSmallSprite16<true>(CFrameInterface*, const FrameRect*, CFrameInterface*, const FrameRect*);
