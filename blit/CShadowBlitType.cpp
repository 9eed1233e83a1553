#include "blit/CShadowBlitType.h"

#include <algorithm>

#include "blit/BlitRows.h"
#include "blit/RleKernelPasses.h"
#include "blit/ScreenSpans.h"
#include "blit/Span16Kernels.h"
#include "foundation/Color.h"
#include "foundation/CpuInfo.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"

namespace
{
// Set by an alpha literal: the blit then leaves its type at opacity 1.0.
bool g_alphaLiteralDrawn = false;

// A translucent literal blends toward a row of black pixels; runs are never
// longer than the row.
constexpr uint32_t kShadowRowLength = 640;

// n pixels pulled toward black by the weights.
template <bool Groups, class Weights>
PELLORIN_SPAN_INLINE void Darken(uint8_t* dst, uint32_t n, Weights weights)
{
    span::BlendRun565<Groups>(dst, n, span::RunOf(span::FilledPixels{BlackColor.pixel}, weights));
}

template <bool Groups>
struct OpaqueLiteral
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, const uint8_t*, uint32_t n)
    {
        Darken<Groups>(dst, n, span::OneWeight{kShadowWeight});
    }
};

template <bool Groups>
struct OpaqueFill
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, uint32_t, uint32_t n)
    {
        Darken<Groups>(dst, n, span::OneWeight{kShadowWeight});
    }
};

// One weight for the run: its alpha times 100, over 256.
template <bool Groups>
struct AlphaFill
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, uint32_t, uint32_t alpha, uint32_t n)
    {
        Darken<Groups>(dst, n, span::OneWeight{((alpha & 0xFF) * kShadowWeight) >> 8});
    }
};

// Per pixel alpha x 100 / 255 through the opacity row of level 100; the
// vector groups take alpha x 100 / 256.
template <bool Groups>
struct AlphaLiteral
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, const uint8_t*, const uint8_t* alpha, uint32_t n)
    {
        const uint32_t* row = ScaledProductTable[kShadowWeight];
        CurrentOpacityRow = row;
        g_alphaLiteralDrawn = true;
        Darken<Groups>(dst, std::min(n, kShadowRowLength), span::ScaledPixelWeights{alpha, row, row[255]});
    }
};

template <bool Groups>
struct Tables
{
    static constexpr SpanCopyTable opaqueLiteral = screen_spans::FullTable<span::CopySpans<OpaqueLiteral<Groups>>>();
    static constexpr SpanFillTable opaqueFill = screen_spans::FullTable<span::FillSpans<OpaqueFill<Groups>>>();
    static constexpr SpanAlphaCopyTable alphaLiteral =
        screen_spans::FullTable<span::AlphaCopySpans<AlphaLiteral<Groups>>>();
    static constexpr SpanAlphaFillTable alphaFill = screen_spans::FullTable<span::AlphaFillSpans<AlphaFill<Groups>>>();
};

// "Normal"'s walk of the frame with the shadow kernels. Below opacity 1.0
// the opacity row is set as for any blit, and the same kernels draw.
template <bool Groups>
void BlitShadow(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
                CBlitType* type)
{
    blit::PrepareOpacity(type);
    g_alphaLiteralDrawn = false;
    rle::DrawAlpha16Kernels<rle::PlainKernels<OpaqueLiteral<Groups>, OpaqueFill<Groups>>,
                            rle::AlphaKernels<AlphaLiteral<Groups>, AlphaFill<Groups>>>(source, sourceRect, dest,
                                                                                        destRect);
    if (g_alphaLiteralDrawn)
        type->SetOpacity(1.0f);
}
} // namespace

CShadowBlitType::CShadowBlitType()
{
    AddBlitter(16, CFrame::kStorageRleAlpha, 16, 0,
               DetectCPU().HasMMX() ? &BlitShadowRleAlpha16To16Mmx : &BlitShadowRleAlpha16To16);
}

ShadowSpanTables GetShadowSpanTables(bool vector)
{
    if (vector)
        return {&Tables<true>::opaqueLiteral, &Tables<true>::opaqueFill, &Tables<true>::alphaLiteral,
                &Tables<true>::alphaFill};
    return {&Tables<false>::opaqueLiteral, &Tables<false>::opaqueFill, &Tables<false>::alphaLiteral,
            &Tables<false>::alphaFill};
}

void BlitShadowRleAlpha16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                              const FrameRect* destRect, CBlitType* type)
{
    BlitShadow<false>(source, sourceRect, dest, destRect, type);
}

void BlitShadowRleAlpha16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                                 const FrameRect* destRect, CBlitType* type)
{
    BlitShadow<true>(source, sourceRect, dest, destRect, type);
}
