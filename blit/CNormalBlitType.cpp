/*
 * Registers one copy function for each supported pairing of source depth and storage with a plain
 * destination depth; the pixel work is done in those functions, and a pairing absent from the list
 * has no blitter here.
 */
#include "blit/CNormalBlitType.h"

#include "blit/NormalBlitters.h"
#include "foundation/CpuInfo.h"
#include "images/CFrame.h"

CNormalBlitType::CNormalBlitType()
{
    AddBlitter(8, 0, 8, 0, &BlitNormal8To8);
    AddBlitter(8, 0, 16, 0, &BlitNormal8To16);
    AddBlitter(8, 0, 24, 0, &BlitNormal8To24);
    AddBlitter(8, 0, 32, 0, &BlitNormal8To32);
    AddBlitter(16, 0, 8, 0, &BlitNormal16To8);
    AddBlitter(16, 0, 16, 0, &BlitNormal16To16);
    AddBlitter(16, 0, 24, 0, &BlitNormal16To24);
    AddBlitter(16, 0, 32, 0, &BlitNormal16To32);
    AddBlitter(24, 0, 8, 0, &BlitNormal24To8);
    AddBlitter(24, 0, 16, 0, &BlitNormal24To16);
    AddBlitter(24, 0, 24, 0, &BlitNormal24To24);
    AddBlitter(24, 0, 32, 0, &BlitNormal24To32);
    AddBlitter(32, 0, 16, 0, &BlitNormal32To16);
    AddBlitter(32, 0, 24, 0, &BlitNormal32To24);
    AddBlitter(32, 0, 32, 0, &BlitNormal32To32);
    // The run-length functions rely on the run-span tables, which this constructor does not
    // install; a type that does, such as "Transparent Mask", must be made before these draw.
    AddBlitter(8, CFrame::kStorageRle, 8, 0, &BlitRle8To8);
    AddBlitter(8, CFrame::kStorageRle, 16, 0, &BlitRle8To16);
    // The vector form is chosen once, here.
    AddBlitter(16, CFrame::kStorageRleAlpha, 16, 0,
               DetectCPU().HasMMX() ? &BlitRleAlpha16To16Mmx : &BlitRleAlpha16To16);
    AddBlitter(16, CFrame::kStorageRleAlpha, 24, 0, &BlitRleAlpha16To24);
    AddBlitter(16, CFrame::kStorageRleAlpha, 32, 0, &BlitRleAlpha16To32);
}
