#include "blit/CTiledNormalBlitType.h"

#include <initializer_list>

#include "blit/BlitTypeRegistration.h"
#include "images/CFrame.h"

namespace
{
// value mod size, rounded toward minus infinity (size > 0).
int32_t FloorMod(int32_t value, int32_t size)
{
    const int32_t m = value % size;
    return m < 0 ? m + size : m;
}
} // namespace

CTiledNormalBlitType::CTiledNormalBlitType()
{
    for (uint32_t storage : {CFrame::kStoragePlain, CFrame::kStorageRleAlpha})
    {
        AddBlitter(8, storage, 8, 0, &TiledNormalBlit);
        AddBlitter(16, storage, 16, 0, &TiledNormalBlit);
        AddBlitter(24, storage, 24, 0, &TiledNormalBlit);
        AddBlitter(24, storage, 32, 0, &TiledNormalBlit);
    }
}

void TiledNormalBlit(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type)
{
    CBlitType* normal = GetNormalBlitType();
    const int32_t w = source->GetWidth();
    const int32_t h = source->GetHeight();
    // A source without pixels has nothing to repeat, and steps of 0 would
    // never end.
    if (w <= 0 || h <= 0 || !normal || !dest->IsKindOf(CFrame::SGetClassInfo()))
        return;
    CFrame* frame = static_cast<CFrame*>(dest);
    const int32_t width = destRect->right - destRect->left;
    const int32_t height = destRect->bottom - destRect->top;
    // The first copy starts at or left of (above) the rectangle's edge, so the
    // rectangle is covered whatever the phase.
    const int32_t startX = -FloorMod(sourceRect->left, w);
    const int32_t startY = -FloorMod(sourceRect->top, h);
    // Copies that could change nothing (outside what the frame can change,
    // in its pixels) are left out.
    FrameRect reach;
    dest->GetChangeableRect(&reach);
    reach.Offset(-dest->GetXOffset(), -dest->GetYOffset());
    const float normalOpacity = normal->GetOpacity();
    normal->SetOpacity(type->GetOpacity());
    for (int32_t y = startY; y < height; y += h)
        for (int32_t x = startX; x < width; x += w)
        {
            FrameRect tile{0, 0, w, h};
            FrameRect copy{destRect->left + x, destRect->top + y, destRect->left + x + w, destRect->top + y + h};
            if (!ClipRectPair(destRect, &tile, &copy) || copy.IsEmpty() || copy.right <= reach.left ||
                copy.left >= reach.right || copy.bottom <= reach.top || copy.top >= reach.bottom)
                continue;
            frame->BlitPreclipped(source, &tile, &copy, normal);
        }
    normal->SetOpacity(normalOpacity);
}
