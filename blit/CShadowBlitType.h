#pragma once
// "Blit As Shadow": draws the shape of a 16-bit run-length frame with alpha
// as a darkening of what lies under it. Opaque pixels pull the destination
// toward black by a fixed strength (weight 100 of 255: 12/32 of red and
// blue, 25/64 of green), translucent pixels by that strength scaled by their
// alpha; the source colours play no part. Only 16-bit run-length sources
// with alpha onto plain 16-bit frames draw.
#include "blit/RunSpanTables.h"
#include "images/CBlitType.h"

class CShadowBlitType : public CBlitType
{
public:
    CShadowBlitType();
};

// The strength of an opaque pixel; 0.390625 is its opacity.
inline constexpr uint32_t kShadowWeight = 100;

// The module's spans for opacity 1.0, in the form the processor check chose
// when the type was made: opaque fills and literals, alpha fills and
// literals. The opaque spans ignore their pixels, the alpha spans the
// pixels but not the alpha bytes. The vector forms darken groups of four
// with the rounded blend and the rest as the plain form does; the two can
// differ by one step in a channel. Every opacity draws through them.
struct ShadowSpanTables
{
    const SpanCopyTable* opaqueLiteral;
    const SpanFillTable* opaqueFill;
    const SpanAlphaCopyTable* alphaLiteral;
    const SpanAlphaFillTable* alphaFill;
};
ShadowSpanTables GetShadowSpanTables(bool vector);

// The type's one blitter in its plain and vector form. An alpha literal
// sets the type's opacity to 0.390625 while it runs and to 1.0 after.
void BlitShadowRleAlpha16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                              const FrameRect* destRect, CBlitType* type);
void BlitShadowRleAlpha16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                                 const FrameRect* destRect, CBlitType* type);
