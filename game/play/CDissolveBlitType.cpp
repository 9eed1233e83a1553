#include "game/play/CDissolveBlitType.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "blit/BlitTypeRegistration.h"
#include "blit/RleWalk.h"
#include "images/CSequence.h"
#include "images/PixelOps.h"
#include "images/SequenceList.h"

namespace
{
// Offsets further out than this place the mask off any brick; holding them
// here keeps every sum below in 32 bits.
constexpr int32_t kOffsetLimit = 1 << 20;

// ---- The dissolve's own runs ----------------------------------------------------
// Decoding into the work frames needs runs that replace rather than blend;
// they live here so that the engine's span tables stay as they are.

// Colour-plane runs into colours: the pixels as they are, alpha ignored.
struct ColourRuns16
{
    void Copy(uint8_t* dst, const uint8_t* src, const uint8_t*, uint32_t n) const { std::memcpy(dst, src, n * 2u); }
    void Fill(uint8_t* dst, uint32_t colour, const uint8_t*, uint32_t n) const
    {
        for (uint32_t i = 0; i < n; ++i)
            StorePixel16(dst + i * 2u, colour);
    }
};

// Colour-plane runs into coverage: every stored pixel is there in full.
struct OpaqueCoverRuns
{
    void Copy(uint8_t* dst, const uint8_t*, const uint8_t*, uint32_t n) const { std::memset(dst, 255, n); }
    void Fill(uint8_t* dst, uint32_t, const uint8_t*, uint32_t n) const { std::memset(dst, 255, n); }
};

// Translucent runs into coverage: their alpha bytes.
struct AlphaCoverRuns
{
    void Copy(uint8_t* dst, const uint8_t*, const uint8_t* alpha, uint32_t n) const { std::memcpy(dst, alpha, n); }
    void Fill(uint8_t* dst, uint32_t, const uint8_t* alpha, uint32_t n) const { std::memset(dst, *alpha, n); }
};

// Both planes of a 16-bit run-length frame with alpha, the source rectangle
// into the destination rectangle of a plain frame, through the given runs.
template <uint32_t DestBytes, class OpaqueRuns, class AlphaRuns>
void DecodeRleAlpha16(CFrameInterface* source, const FrameRect& sourceRect, CFrame& dest, const FrameRect& destRect)
{
    const bool whole = rle::CoversWholeRows(source, &sourceRect);
    rle::DrawAlphaPasses(source, &sourceRect, &dest, &destRect,
                         rle::TableRow<2, DestBytes, false, OpaqueRuns>{OpaqueRuns{}, whole},
                         rle::TableRow<2, DestBytes, true, AlphaRuns>{AlphaRuns{}, whole});
}

// The first pixel of the rectangle's row y (in the rectangle's frame) of a
// plain frame.
inline uint8_t* PlainRow(CFrameInterface* frame, int32_t x, int32_t y)
{
    const uint32_t bytes = frame->GetBytesPerPixel();
    return frame->GetBits() + (size_t(frame->GetPlane0RowOffsets()[y]) + size_t(x)) * bytes;
}

// Zeroes the top-left w x h of an 8-bit work frame.
void ClearCover(CFrame& cover, int32_t w, int32_t h)
{
    for (int32_t y = 0; y < h; ++y)
        std::memset(PlainRow(&cover, 0, y), 0, size_t(w));
}

// The coverage of a plain frame's rectangle: the alpha byte at 32 bits, full
// at 24, the colour key 0 at 8 and 16 bits.
void CoverOfPlain(CFrameInterface* source, const FrameRect& rect, CFrame& cover)
{
    const uint32_t depth = source->GetBitDepth();
    const int32_t w = rect.GetWidth();
    for (int32_t y = 0; y < rect.GetHeight(); ++y)
    {
        const uint8_t* src = PlainRow(source, rect.left, rect.top + y);
        uint8_t* dst = PlainRow(&cover, 0, y);
        switch (depth)
        {
        case 32:
            for (int32_t x = 0; x < w; ++x)
                dst[x] = src[x * 4 + 3];
            break;
        case 24: std::memset(dst, 255, size_t(w)); break;
        case 16:
            for (int32_t x = 0; x < w; ++x)
                dst[x] = LoadPixel16(src + x * 2) != 0 ? 255 : 0;
            break;
        case 8:
            for (int32_t x = 0; x < w; ++x)
                dst[x] = src[x] != 0 ? 255 : 0;
            break;
        default: break;
        }
    }
}

// The mask's coverage: 16-bit run-length with alpha, or any plain form.
// Other forms cover nothing.
void CoverOfMask(CFrameInterface* mask, const FrameRect& rect, CFrame& cover)
{
    const uint32_t storage = mask->GetFlags() & CFrame::kStorageMask;
    if (storage == CFrame::kStoragePlain && mask->GetBits())
        CoverOfPlain(mask, rect, cover);
    else if (storage == CFrame::kStorageRleAlpha && mask->GetBitDepth() == 16)
        DecodeRleAlpha16<1, OpaqueCoverRuns, AlphaCoverRuns>(mask, rect, cover,
                                                             {0, 0, rect.GetWidth(), rect.GetHeight()});
}

// A work frame of at least w x h at the depth, keeping its pixels when it
// is large enough already.
void Grow(CFrame& frame, int32_t w, int32_t h, uint32_t depth)
{
    if (frame.GetBits() && frame.GetBitDepth() == depth && frame.GetWidth() >= w && frame.GetHeight() >= h)
        return;
    frame.Create(uint32_t(std::max<int32_t>(w, frame.GetWidth())), uint32_t(std::max<int32_t>(h, frame.GetHeight())),
                 depth);
}

// ---- The forms -------------------------------------------------------------------

// 16-bit run-length frames with alpha onto 5-6-5.
struct Form16
{
    static constexpr uint32_t kColourDepth = 16;
    static void Colour(CFrameInterface* source, const FrameRect& rect, CFrame& colour)
    {
        DecodeRleAlpha16<2, ColourRuns16, ColourRuns16>(source, rect, colour,
                                                        {0, 0, rect.GetWidth(), rect.GetHeight()});
    }
    static void Cover(CFrameInterface* source, const FrameRect& rect, CFrame& cover)
    {
        DecodeRleAlpha16<1, OpaqueCoverRuns, AlphaCoverRuns>(source, rect, cover,
                                                             {0, 0, rect.GetWidth(), rect.GetHeight()});
    }
    // Run-length overlays blend by their alpha under "Normal" too.
    static CBlitType* OverlayType() { return GetNormalBlitType(); }
    // Each channel moves from d toward s: red and blue by (s - d) x (a >> 3)
    // / 32, green by (s - d) x (a >> 2) / 64, quotients toward zero.
    static void Blend(uint8_t* dst, const uint8_t* src, uint32_t a)
    {
        const int32_t d = int32_t(LoadPixel16(dst));
        const int32_t s = int32_t(LoadPixel16(src));
        const int32_t a5 = int32_t(a >> 3);
        const int32_t a6 = int32_t(a >> 2);
        const int32_t dr = d >> 11, dg = (d >> 5) & 63, db = d & 31;
        const int32_t r = dr + ((s >> 11) - dr) * a5 / 32;
        const int32_t g = dg + (((s >> 5) & 63) - dg) * a6 / 64;
        const int32_t b = db + ((s & 31) - db) * a5 / 32;
        StorePixel16(dst, uint32_t((r << 11) | (g << 5) | b));
    }
    static constexpr uint32_t kDestBytes = 2;
    static constexpr uint32_t kColourBytes = 2;
};

// Plain sources onto 32-bit frames: channels by Blend24, the destination's
// fourth byte kept.
template <uint32_t SourceDepth>
struct FormPlainTo32
{
    static constexpr uint32_t kColourDepth = 32;
    static void Colour(CFrameInterface* source, const FrameRect& rect, CFrame& colour)
    {
        const int32_t w = rect.GetWidth();
        for (int32_t y = 0; y < rect.GetHeight(); ++y)
        {
            const uint8_t* src = PlainRow(source, rect.left, rect.top + y);
            uint8_t* dst = PlainRow(&colour, 0, y);
            if constexpr (SourceDepth == 32)
                std::memcpy(dst, src, size_t(w) * 4u);
            else
                for (int32_t x = 0; x < w; ++x)
                {
                    dst[x * 4] = src[x * 3];
                    dst[x * 4 + 1] = src[x * 3 + 1];
                    dst[x * 4 + 2] = src[x * 3 + 2];
                    dst[x * 4 + 3] = 255;
                }
        }
    }
    static void Cover(CFrameInterface* source, const FrameRect& rect, CFrame& cover)
    {
        CoverOfPlain(source, rect, cover);
    }
    // "Normal" copies plain 32-bit frames whole, their clear pixels too: the
    // overlay blends by its alpha instead, as run-length overlays do at 16 bits.
    static CBlitType* OverlayType() { return GetTransparentMaskBlitType(); }
    static void Blend(uint8_t* dst, const uint8_t* src, uint32_t a)
    {
        dst[0] = Blend24(dst[0], src[0], a);
        dst[1] = Blend24(dst[1], src[1], a);
        dst[2] = Blend24(dst[2], src[2], a);
    }
    static constexpr uint32_t kDestBytes = 4;
    static constexpr uint32_t kColourBytes = 4;
};
} // namespace

// The blitter of one form, a friend of the type for its work frames.
template <class Form>
struct DissolveBlitter
{
    static void Blit(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type)
    {
        auto* self = static_cast<CDissolveBlitType*>(type);
        CFrame* mask = self->FrameNow(self->m_MaskSequence);
        if (!mask || mask->GetWidth() == 0 || mask->GetHeight() == 0)
            return;
        // The mask's pixel (0, 0) among the brick frame's pixels.
        const int32_t maskX = self->m_OffsetX + mask->GetXOffset() - source->GetXOffset();
        const int32_t maskY = self->m_OffsetY + mask->GetYOffset() - source->GetYOffset();
        // R: the part of the drawn rectangle the mask lies over.
        FrameRect r = *sourceRect;
        const FrameRect maskRect{maskX, maskY, maskX + mask->GetWidth(), maskY + mask->GetHeight()};
        if (!ClipRect(&maskRect, &r))
            return;
        const int32_t w = r.GetWidth();
        const int32_t h = r.GetHeight();
        Grow(self->m_Colour, w, h, Form::kColourDepth);
        Grow(self->m_BrickCover, w, h, 8);
        Grow(self->m_MaskCover, w, h, 8);

        Form::Colour(source, r, self->m_Colour);
        if (CFrame* overlay = self->FrameNow(self->m_OverlaySequence))
            DrawOverlay(self, overlay, source, r);
        ClearCover(self->m_BrickCover, w, h);
        Form::Cover(source, r, self->m_BrickCover);
        ClearCover(self->m_MaskCover, w, h);
        FrameRect inMask = r;
        inMask.Offset(-maskX, -maskY);
        CoverOfMask(mask, inMask, self->m_MaskCover);

        // The share shown is where both the brick and the mask are.
        const int32_t destX = destRect->left + (r.left - sourceRect->left);
        const int32_t destY = destRect->top + (r.top - sourceRect->top);
        for (int32_t y = 0; y < h; ++y)
        {
            uint8_t* out = PlainRow(dest, destX, destY + y);
            const uint8_t* colour = PlainRow(&self->m_Colour, 0, y);
            const uint8_t* brick = PlainRow(&self->m_BrickCover, 0, y);
            const uint8_t* held = PlainRow(&self->m_MaskCover, 0, y);
            for (int32_t x = 0; x < w; ++x)
            {
                const uint32_t a = std::min(brick[x], held[x]);
                if (a != 0)
                    Form::Blend(out + size_t(x) * Form::kDestBytes, colour + size_t(x) * Form::kColourBytes, a);
            }
        }
    }

    // The overlay with its hot spot at the offset from the brick's, onto the
    // colours of R.
    static void DrawOverlay(CDissolveBlitType* self, CFrame* overlay, CFrameInterface* source, const FrameRect& r)
    {
        FrameRect from;
        overlay->GetRect(&from);
        FrameRect to = from;
        to.Offset(self->m_OffsetX - source->GetXOffset() - r.left, self->m_OffsetY - source->GetYOffset() - r.top);
        // The work frame may be larger than R: keep to R.
        const FrameRect inR{0, 0, r.GetWidth(), r.GetHeight()};
        if (!ClipRectPair(&inR, &from, &to))
            return;
        self->m_Colour.Blit(overlay, &from, &to, Form::OverlayType());
    }
};

CDissolveBlitType::CDissolveBlitType(uint32_t maskSequence, uint32_t overlaySequence, int32_t offsetX, int32_t offsetY)
    : m_MaskSequence(maskSequence), m_OverlaySequence(overlaySequence),
      m_OffsetX(std::clamp(offsetX, -kOffsetLimit, kOffsetLimit)),
      m_OffsetY(std::clamp(offsetY, -kOffsetLimit, kOffsetLimit))
{
    constexpr uint32_t kPlain = CFrame::kStoragePlain;
    AddBlitter(16, CFrame::kStorageRleAlpha, 16, kPlain, &DissolveBlitter<Form16>::Blit);
    AddBlitter(24, kPlain, 32, kPlain, &DissolveBlitter<FormPlainTo32<24>>::Blit);
    AddBlitter(32, kPlain, 32, kPlain, &DissolveBlitter<FormPlainTo32<32>>::Blit);
}

void CDissolveBlitType::Advance(float seconds)
{
    m_Elapsed += seconds;
}

namespace
{
// A sequence with frames and a usable rate, or null.
CSequence* PlayableSequence(uint32_t index, double* rate)
{
    if (index == 0)
        return nullptr;
    CSequence* sequence = GetSequenceList().GetAt(index);
    if (!sequence || sequence->GetFrameCount() == 0)
        return nullptr;
    *rate = sequence->GetFramesPerSecondEffective();
    return std::isfinite(*rate) && *rate > 0.0 ? sequence : nullptr;
}

// trunc(rate x elapsed), held where it converts.
double FramePosition(double rate, float elapsed)
{
    const double position = rate * double(elapsed);
    return std::isfinite(position) ? std::clamp(position, 0.0, 4.0e9) : 0.0;
}
} // namespace

CFrame* CDissolveBlitType::FrameNow(uint32_t sequenceIndex) const
{
    double rate = 0.0;
    CSequence* sequence = PlayableSequence(sequenceIndex, &rate);
    if (!sequence)
    {
        // A sequence without a rate shows its first frame.
        CSequence* still = sequenceIndex != 0 ? GetSequenceList().GetAt(sequenceIndex) : nullptr;
        return still ? still->GetFrame(0) : nullptr;
    }
    const uint32_t last = sequence->GetFrameCount() - 1;
    const double position = FramePosition(rate, m_Elapsed);
    return sequence->GetFrame(position >= double(last) ? last : uint32_t(position));
}

bool CDissolveBlitType::HasPassedEnd() const
{
    bool canEnd = false;
    for (uint32_t index : {m_OverlaySequence, m_MaskSequence})
    {
        double rate = 0.0;
        CSequence* sequence = PlayableSequence(index, &rate);
        if (!sequence)
            continue;
        canEnd = true;
        if (FramePosition(rate, m_Elapsed) >= double(sequence->GetFrameCount()))
            return true;
    }
    return !canEnd;
}
