// The run-length blitters of "Normal" (also registered by "Transparent
// Mask"): they choose whole or clipped rows and the renderers; the rows are
// drawn by the run-length row renderers.
#include "blit/BlitRows.h"
#include "blit/NormalBlitters.h"
#include "blit/RleRenderers.h"
#include "blit/SmallSpriteBlit.h"

namespace
{
// The renderers of one opacity path of a 16-bit source with alpha planes.
struct Rle16Path
{
    Rle16FrameRenderer wholeRows;
    Rle16FrameRenderer clippedRows;
};

void BlitRleAlpha16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, CBlitType* type, const Rle16Path& opaque, const Rle16Path& faded,
                    bool (*small)(CFrameInterface*, const FrameRect*, CFrameInterface*, const FrameRect*) = nullptr)
{
    const bool fullOpacity = blit::PrepareOpacity(type);
    // Small sprites at full opacity blend from their second form, the same pixels.
    if (fullOpacity && small && small(source, sourceRect, dest, destRect))
        return;
    const Rle16Path& path = fullOpacity ? opaque : faded;
    (IsWholeRowBlit(source, sourceRect) ? path.wholeRows : path.clippedRows)(source, sourceRect, dest, destRect);
}
} // namespace

void BlitRle8To8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
                 CBlitType* type)
{
    // The step alone carries the opacity; the float is not read.
    (IsWholeRowBlit(source, sourceRect) ? DrawRle8Planes : DrawRle8PlanesClipped)(source, sourceRect, dest, destRect,
                                                                                  type->GetTranslucencyStep());
}

void BlitRle8To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                  const FrameRect* destRect, CBlitType* type)
{
    (IsWholeRowBlit(source, sourceRect) ? DrawRle8PlanesTo16 : DrawRle8PlanesTo16Clipped)(
        source, sourceRect, dest, destRect, type->GetTranslucencyStep());
}

void BlitRleAlpha16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, CBlitType* type)
{
    static constexpr Rle16Path kOpaque{&DrawRleAlpha16Rows, &DrawRleAlpha16RowsClipped};
    static constexpr Rle16Path kFaded{&DrawRleAlpha16RowsOpacity, &DrawRleAlpha16RowsOpacityClipped};
    BlitRleAlpha16(source, sourceRect, dest, destRect, type, kOpaque, kFaded, &DrawSmallSprite16<false>);
}

// The vector tables keep no processor state behind, so there is nothing to
// clear at the end of the blit.
void BlitRleAlpha16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                           const FrameRect* destRect, CBlitType* type)
{
    static constexpr Rle16Path kOpaque{&DrawRleAlpha16RowsMmx, &DrawRleAlpha16RowsClippedMmx};
    static constexpr Rle16Path kFaded{&DrawRleAlpha16RowsOpacityMmx, &DrawRleAlpha16RowsOpacityClippedMmx};
    BlitRleAlpha16(source, sourceRect, dest, destRect, type, kOpaque, kFaded, &DrawSmallSprite16<true>);
}

void BlitRleAlpha16To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, CBlitType* type)
{
    static constexpr Rle16Path kAny{&DrawRleAlpha16RowsTo24, &DrawRleAlpha16RowsTo24Clipped};
    BlitRleAlpha16(source, sourceRect, dest, destRect, type, kAny, kAny);
}

void BlitRleAlpha16To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, CBlitType* type)
{
    static constexpr Rle16Path kAny{&DrawRleAlpha16RowsTo32, &DrawRleAlpha16RowsTo32Clipped};
    BlitRleAlpha16(source, sourceRect, dest, destRect, type, kAny, kAny);
}
