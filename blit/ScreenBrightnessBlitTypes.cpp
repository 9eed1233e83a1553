#include "blit/ScreenBrightnessBlitTypes.h"

#include "blit/BlitState.h"
#include "blit/NormalBlitters.h"
#include "blit/ScreenSpans.h"
#include "foundation/CpuInfo.h"

using namespace screen_spans;

namespace
{
// The run-length spans: opaque runs transformed, translucent runs
// transformed and blended by their alpha.
using LightenRle = Alpha16Tables<Lighten565, Blend565>;
using DarkenRle = Alpha16Tables<Darken565, Blend565>;

struct LightenCopyMmxKernel
{
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count) { LightenRow16Mmx(dst, src, count); }
};
constexpr SpanCopyTable kLightenCopyMmx = FullTable<span::CopySpans<LightenCopyMmxKernel>>();
} // namespace

int32_t ClampScreenLevel(int level)
{
    return level < 0 ? 0 : level > 255 ? 255 : level;
}

uint32_t GreyTintColor(uint32_t level)
{
    return level | (level << 8) | (level << 16) | 0xFF000000u;
}

// ---- Lightening ------------------------------------------------------------------

CScreenLightenBlitType::CScreenLightenBlitType()
{
    const bool vector = DetectCPU().HasMMX();
    AddBlitter(8, 0, 16, 0, &BlitNormal8To16);
    AddBlitter(16, 0, 16, 0, vector ? &LightenBlit16To16Mmx : &LightenBlit16To16);
    AddBlitter(24, 0, 16, 0, &BlitNormal24To16);
    AddBlitter(24, 0, 24, 0, &LightenBlit24To24);
    AddBlitter(24, 0, 32, 0, &LightenBlit24To32);
    AddBlitter(32, 0, 16, 0, &LightenBlit32To16);
    AddBlitter(32, 0, 24, 0, &LightenBlit32To24);
    AddBlitter(32, 0, 32, 0, vector ? &LightenBlit32To32Mmx : &LightenBlit32To32);
    AddBlitter(16, 4, 16, 0, vector ? &LightenRleBlit16To16Mmx : &LightenRleBlit16To16);
    AddBlitter(8, 2, 16, 0, &ScreenBlitRle8To16);
}

void CScreenLightenBlitType::SetLevel(int level)
{
    m_level = ClampScreenLevel(level);
    LightenStep565 = ScreenStepForLevel(m_level);
    CurrentTintColor = GreyTintColor(uint32_t(m_level));
}

void LightenBlit16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect, CBlitType* type)
{
    Rows16(source, sourceRect, dest, destRect, type, &LightenRow16);
}

void LightenBlit16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                          const FrameRect* destRect, CBlitType* type)
{
    Rows16(source, sourceRect, dest, destRect, type, &LightenRow16Mmx);
}

void LightenBlit24To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect, CBlitType* type)
{
    TintRows<3, 3, FourthByte::Zero>(source, sourceRect, dest, destRect, type, AddSaturated{}, NoPack{});
}

void LightenBlit24To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect, CBlitType* type)
{
    TintRows<3, 4, FourthByte::Zero>(source, sourceRect, dest, destRect, type, AddSaturated{}, NoPack{});
}

void LightenBlit32To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect, CBlitType* type)
{
    TintRows<4, 2, FourthByte::Zero>(source, sourceRect, dest, destRect, type, AddSaturated{}, Pack565{});
}

void LightenBlit32To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect, CBlitType* type)
{
    TintRows<4, 3, FourthByte::Zero>(source, sourceRect, dest, destRect, type, AddSaturated{}, NoPack{});
}

void LightenBlit32To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect, CBlitType* type)
{
    TintRows<4, 4, FourthByte::Zero>(source, sourceRect, dest, destRect, type, AddSaturated{}, NoPack{});
}

void LightenBlit32To32Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                          const FrameRect* destRect, CBlitType* type)
{
    // Saturating adds on all four bytes of the word.
    TintRows<4, 4, FourthByte::Stepped>(source, sourceRect, dest, destRect, type, AddSaturated{}, NoPack{});
}

void LightenRleBlit16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                          const FrameRect* destRect, CBlitType*)
{
    LightenRle::Draw(source, sourceRect, dest, destRect);
}

void LightenRleBlit16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                             const FrameRect* destRect, CBlitType*)
{
    LightenRle::Draw(source, sourceRect, dest, destRect, kLightenCopyMmx);
}

// ---- Darkening -------------------------------------------------------------------

CScreenDarkenBlitType::CScreenDarkenBlitType()
{
    const bool vector = DetectCPU().HasMMX();
    AddBlitter(8, 0, 16, 0, &BlitNormal8To16);
    AddBlitter(16, 0, 16, 0, vector ? &DarkenBlit16To16Mmx : &DarkenBlit16To16);
    AddBlitter(24, 0, 16, 0, &DarkenBlit24To16);
    AddBlitter(24, 0, 24, 0, &DarkenBlit24To24);
    AddBlitter(24, 0, 32, 0, &DarkenBlit24To32);
    AddBlitter(32, 0, 16, 0, &DarkenBlit32To16);
    AddBlitter(32, 0, 24, 0, &DarkenBlit32To24);
    AddBlitter(32, 0, 32, 0, vector ? &DarkenBlit32To32Mmx : &DarkenBlit32To32);
    // Run-length sources drawn straight onto the screen (the loading
    // animation) would vanish without these.
    AddBlitter(16, 4, 16, 0, &DarkenRleBlit16To16);
    AddBlitter(8, 2, 16, 0, &ScreenBlitRle8To16);
}

void CScreenDarkenBlitType::SetLevel(int level)
{
    m_level = ClampScreenLevel(level);
    DarkenStep565 = ScreenStepForLevel(m_level);
    CurrentTintColor = GreyTintColor(255u - uint32_t(m_level));
}

void DarkenBlit16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    Rows16(source, sourceRect, dest, destRect, type, &DarkenRow16);
}

void DarkenBlit16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                         const FrameRect* destRect, CBlitType* type)
{
    Rows16(source, sourceRect, dest, destRect, type, &DarkenRow16Mmx);
}

void DarkenBlit24To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    TintRows<3, 2, FourthByte::Zero>(source, sourceRect, dest, destRect, type, MultiplyDown{}, Pack565{});
}

void DarkenBlit24To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    TintRows<3, 3, FourthByte::Zero>(source, sourceRect, dest, destRect, type, MultiplyDown{}, NoPack{});
}

void DarkenBlit24To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    TintRows<3, 4, FourthByte::Zero>(source, sourceRect, dest, destRect, type, MultiplyDown{}, NoPack{});
}

void DarkenBlit32To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    TintRows<4, 2, FourthByte::Zero>(source, sourceRect, dest, destRect, type, MultiplyDown{}, Pack565{});
}

void DarkenBlit32To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    TintRows<4, 3, FourthByte::Zero>(source, sourceRect, dest, destRect, type, MultiplyDown{}, NoPack{});
}

void DarkenBlit32To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    TintRows<4, 4, FourthByte::Zero>(source, sourceRect, dest, destRect, type, MultiplyDown{}, NoPack{});
}

void DarkenBlit32To32Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                         const FrameRect* destRect, CBlitType* type)
{
    // All four bytes multiplied by the four tint bytes.
    TintRows<4, 4, FourthByte::Stepped>(source, sourceRect, dest, destRect, type, MultiplyDown{}, NoPack{});
}

void DarkenRleBlit16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                         const FrameRect* destRect, CBlitType*)
{
    DarkenRle::Draw(source, sourceRect, dest, destRect);
}

void ScreenBlitRle8To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, CBlitType* type)
{
    Palette8Tables<PaletteTo565Table>::Draw(source, sourceRect, dest, destRect, type);
}
