// Pixel-exact sprite collision: the overlapping parts of two frames are
// drawn with "Transparent Mask" into two scratch frames at the screen depth,
// which are then compared pixel by pixel.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "blit/BlitTypeRegistration.h"
#include "game/play/CSprite.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"

namespace
{
CFrame* g_scratch[2] = {nullptr, nullptr};
bool g_freeAtExit = false;

// Grows the scratch frame to hold width x height at the screen depth. It
// never shrinks; a change of screen depth makes it again, so both frames
// always share the depth the comparison reads them in.
CFrame* PrepareScratch(uint32_t slot, uint32_t width, uint32_t height, uint32_t depth)
{
    CFrame*& scratch = g_scratch[slot];
    if (!scratch)
        scratch = new CFrame();
    // After the first allocation, so the frames go before the block pool.
    if (!g_freeAtExit)
    {
        g_freeAtExit = true;
        std::atexit(&CSprite::FreeScratchFrames);
    }
    if (scratch->GetWidth() < width || scratch->GetHeight() < height || scratch->GetBitDepth() != depth ||
        !scratch->GetBits())
        scratch->Create(std::max<uint32_t>(scratch->GetWidth(), width),
                        std::max<uint32_t>(scratch->GetHeight(), height), depth);
    return scratch;
}

// Clears the area and draws the frame's rectangle (in its own coordinates)
// into it.
void DrawOpaquePixels(CFrame* scratch, CFrameInterface* frame, const FrameRect& rect)
{
    const uint32_t width = uint32_t(rect.GetWidth());
    const uint32_t height = uint32_t(rect.GetHeight());
    const uint32_t bpp = scratch->GetBytesPerPixel();
    const uint32_t* rows = scratch->GetPlane0RowOffsets();
    for (uint32_t y = 0; y < height; ++y)
        std::memset(scratch->GetBits() + size_t(rows[y]) * bpp, 0, size_t(width) * bpp);
    FrameRect source = rect;
    FrameRect dest{0, 0, int32_t(width), int32_t(height)};
    scratch->Blit(frame, &source, &dest, GetTransparentMaskBlitType());
}

// A pixel is set when it is not zero; at 24 and 32 bits when one of its
// three colour bytes is not (32-bit alpha does not count).
bool PixelsTouch(CFrame* a, CFrame* b, uint32_t width, uint32_t height)
{
    const uint32_t bpp = b->GetBytesPerPixel();
    const uint32_t* rowsA = a->GetPlane0RowOffsets();
    const uint32_t* rowsB = b->GetPlane0RowOffsets();
    for (uint32_t y = 0; y < height; ++y)
    {
        const uint8_t* pa = a->GetBits() + size_t(rowsA[y]) * bpp;
        const uint8_t* pb = b->GetBits() + size_t(rowsB[y]) * bpp;
        for (uint32_t x = 0; x < width; ++x, pa += bpp, pb += bpp)
        {
            bool setA;
            bool setB;
            if (bpp == 2)
            {
                setA = (pa[0] | pa[1]) != 0;
                setB = (pb[0] | pb[1]) != 0;
            }
            else if (bpp == 1)
            {
                setA = pa[0] != 0;
                setB = pb[0] != 0;
            }
            else
            {
                setA = (pa[0] | pa[1] | pa[2]) != 0;
                setB = (pb[0] | pb[1] | pb[2]) != 0;
            }
            if (setA && setB)
                return true;
        }
    }
    return false;
}

// Two rectangles of equal size, each in its own frame's coordinates.
bool PixelTest(CFrameInterface* first, const FrameRect& firstRect, CFrameInterface* second, const FrameRect& secondRect)
{
    const uint32_t width = uint32_t(firstRect.GetWidth());
    const uint32_t height = uint32_t(firstRect.GetHeight());
    const uint32_t depth = GetScreenBitDepth();
    CFrame* a = PrepareScratch(0, width, height, depth);
    CFrame* b = PrepareScratch(1, width, height, depth);
    if (!a->GetBits() || !b->GetBits())
        return false;
    DrawOpaquePixels(a, first, firstRect);
    DrawOpaquePixels(b, second, secondRect);
    return PixelsTouch(a, b, width, height);
}
} // namespace

void CSprite::FreeScratchFrames()
{
    for (CFrame*& scratch : g_scratch)
    {
        delete scratch;
        scratch = nullptr;
    }
}

bool CSprite::CollidesWith(CSprite* other)
{
    if (!IsLiveForCollision() || !other->IsLiveForCollision())
        return false;
    return other->AnyCollidablePart(
        [&](CFrameInterface* frame, int32_t x, int32_t y) { return CollidesWithFrame(frame, x, y); });
}

bool CSprite::CollidesWithFrame(CFrameInterface* frame, int32_t x, int32_t y)
{
    if (!IsLiveForCollision())
        return false;
    FrameRect theirs;
    frame->GetRect(&theirs);
    theirs.Offset(x, y);
    return AnyCollidablePart([&](CFrameInterface* own, int32_t ownX, int32_t ownY) {
        FrameRect mine;
        own->GetRect(&mine);
        mine.Offset(ownX, ownY);
        const FrameRect both{std::max(mine.left, theirs.left), std::max(mine.top, theirs.top),
                             std::min(mine.right, theirs.right), std::min(mine.bottom, theirs.bottom)};
        if (both.IsEmpty())
            return false;
        FrameRect inOwn = both;
        inOwn.Offset(-ownX, -ownY);
        FrameRect inTheirs = both;
        inTheirs.Offset(-x, -y);
        return PixelTest(own, inOwn, frame, inTheirs);
    });
}
