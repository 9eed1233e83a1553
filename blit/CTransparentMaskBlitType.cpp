/*
 * Registers the functions for keyed, alpha-blended and run-length sprites, and for the two tinted
 * types, which each handle a single 32-bit pairing. The mask constructor also installs the shared
 * run-span tables, so it has to run before run-length drawing starts.
 */
#include "blit/CTransparentMaskBlitType.h"

#include "blit/MaskBlitters.h"
#include "blit/NormalBlitters.h"
#include "blit/RunSpanTables.h"
#include "foundation/CpuInfo.h"
#include "images/CFrame.h"

CTransparentMaskBlitType::CTransparentMaskBlitType()
{
    // Process-wide tables, the same however often this runs.
    InstallSpanTables();

    constexpr uint32_t kPlain = CFrame::kStoragePlain;
    AddBlitter(8, kPlain, 8, kPlain, &BlitMask8To8);
    AddBlitter(8, kPlain, 16, kPlain, &BlitMask8To16);
    AddBlitter(8, kPlain, 24, kPlain, &BlitMask8To24);
    AddBlitter(8, kPlain, 32, kPlain, &BlitMask8To32);
    AddBlitter(16, kPlain, 16, kPlain, &BlitMask16To16);
    AddBlitter(16, kPlain, 24, kPlain, &BlitMask16To24);
    // These draw as "Normal" does, without a colour key.
    AddBlitter(16, kPlain, 32, kPlain, &BlitNormal16To32);
    AddBlitter(24, kPlain, 24, kPlain, &BlitNormal24To24);
    AddBlitter(24, kPlain, 32, kPlain, &BlitNormal24To32);
    AddBlitter(32, kPlain, 24, kPlain, &BlitMask32To24);
    AddBlitter(32, kPlain, 32, kPlain, &BlitMask32To32);
    AddBlitter(32, kPlain, 16, kPlain, &BlitMask32To16);
    // The 8- and 16-bit run-length sources use the functions "Normal" registers for the same
    // pairings; only the 24-bit ones below have mask functions of their own. Unlike "Normal", this
    // type has no entry for 16-bit run-length onto 24 bits.
    AddBlitter(8, CFrame::kStorageRle, 8, kPlain, &BlitRle8To8);
    AddBlitter(8, CFrame::kStorageRle, 16, kPlain, &BlitRle8To16);
    AddBlitter(16, CFrame::kStorageRleAlpha, 16, kPlain,
               DetectCPU().HasMMX() ? &BlitRleAlpha16To16Mmx : &BlitRleAlpha16To16);
    AddBlitter(16, CFrame::kStorageRleAlpha, 32, kPlain, &BlitRleAlpha16To32);
    AddBlitter(24, CFrame::kStorageRleAlpha, 24, kPlain, &BlitMaskRleAlpha24To24);
    AddBlitter(24, CFrame::kStorageRleAlpha, 32, kPlain, &BlitMaskRleAlpha24To32);
}

CTintAlphaBlitType::CTintAlphaBlitType()
{
    // Only plain 32-bit onto plain 32-bit is registered, so no other pairing gets a tinted
    // blitter.
    AddBlitter(32, CFrame::kStoragePlain, 32, CFrame::kStoragePlain, &BlitTintAlpha32To32);
}

CTintAdditiveBlitType::CTintAdditiveBlitType()
{
    AddBlitter(32, CFrame::kStoragePlain, 32, CFrame::kStoragePlain, &BlitTintAdditive32To32);
}
