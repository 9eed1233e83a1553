#include "blit/Screen555BlitTypes.h"

#include "blit/BlitState.h"
#include "blit/ScreenBrightnessBlitTypes.h"
#include "blit/ScreenSpans.h"
#include "foundation/CpuInfo.h"

using namespace screen_spans;

namespace
{
// The records of the three types, in their order; only the blitters of
// 16-, 24- and 32-bit sources and of run-length 16-bit sources differ.
void AddRecords555(CBlitType& type, BlitterFunction from16, BlitterFunction from24, BlitterFunction from32,
                   BlitterFunction fromRle16)
{
    type.AddBlitter(8, 0, 16, 0, &Blit555From8);
    type.AddBlitter(16, 0, 16, 0, from16);
    type.AddBlitter(24, 0, 16, 0, from24);
    type.AddBlitter(32, 0, 16, 0, from32);
    type.AddBlitter(8, 2, 16, 0, &Blit555FromRle8);
    type.AddBlitter(16, 4, 16, 0, fromRle16);
}
} // namespace

CScreen555BlitType::CScreen555BlitType()
{
    // Both conversions give the same pixels, so there is one form.
    AddRecords555(*this, &Blit555From16, &Blit555From24, &Blit555From32, &Blit555FromRle16);
}

CScreenLighten555BlitType::CScreenLighten555BlitType()
{
    const bool vector = DetectCPU().HasMMX();
    AddRecords555(*this, vector ? &Lighten555Blit16To16Mmx : &Lighten555Blit16To16, &Lighten555Blit24To16,
                  &Lighten555Blit32To16, &Lighten555RleBlit16To16);
}

void CScreenLighten555BlitType::SetLevel(int level)
{
    m_level = ClampScreenLevel(level);
    LightenStep555 = ScreenStepForLevel(m_level);
    CurrentTintColor = GreyTintColor(uint32_t(m_level));
}

CScreenDarken555BlitType::CScreenDarken555BlitType()
{
    const bool vector = DetectCPU().HasMMX();
    AddRecords555(*this, vector ? &Darken555Blit16To16Mmx : &Darken555Blit16To16, &Darken555Blit24To16,
                  &Darken555Blit32To16, &Darken555RleBlit16To16);
}

void CScreenDarken555BlitType::SetLevel(int level)
{
    m_level = ClampScreenLevel(level);
    DarkenStep555 = ScreenStepForLevel(m_level);
    CurrentTintColor = GreyTintColor(255u - uint32_t(m_level));
}

void Blit555From8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                  const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<1, 2>(source, sourceRect, dest, destRect, type,
                     [](uint8_t* d, const uint8_t* s, uint32_t n) { PaletteCopy<PaletteTo555Table>::Run(d, s, n); });
}

void Blit555From16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                   const FrameRect* destRect, CBlitType* type)
{
    Rows16(source, sourceRect, dest, destRect, type, &ConvertRow565To555);
}

void Blit555From24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                   const FrameRect* destRect, CBlitType* type)
{
    TintRows<3, 2, FourthByte::Zero>(
        source, sourceRect, dest, destRect, type, [](uint32_t byte, uint32_t) { return byte; }, Pack555{});
}

void Blit555From32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                   const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<4, 2>(source, sourceRect, dest, destRect, type, &ConvertRow32To555);
}

void Lighten555Blit16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                          const FrameRect* destRect, CBlitType* type)
{
    Rows16(source, sourceRect, dest, destRect, type, &Lighten555Row16);
}

void Lighten555Blit16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                             const FrameRect* destRect, CBlitType* type)
{
    Rows16(source, sourceRect, dest, destRect, type, &Lighten555Row16Mmx);
}

void Lighten555Blit24To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                          const FrameRect* destRect, CBlitType* type)
{
    TintRows<3, 2, FourthByte::Zero>(source, sourceRect, dest, destRect, type, AddSaturated{}, Pack555{});
}

void Lighten555Blit32To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                          const FrameRect* destRect, CBlitType* type)
{
    TintRows<4, 2, FourthByte::Zero>(source, sourceRect, dest, destRect, type, AddSaturated{}, Pack555{});
}

void Darken555Blit16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                         const FrameRect* destRect, CBlitType* type)
{
    Rows16(source, sourceRect, dest, destRect, type, &Darken555Row16);
}

void Darken555Blit16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                            const FrameRect* destRect, CBlitType* type)
{
    Rows16(source, sourceRect, dest, destRect, type, &Darken555Row16Mmx);
}

void Darken555Blit24To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                         const FrameRect* destRect, CBlitType* type)
{
    TintRows<3, 2, FourthByte::Zero>(source, sourceRect, dest, destRect, type, MultiplyDown{}, Pack555{});
}

void Darken555Blit32To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                         const FrameRect* destRect, CBlitType* type)
{
    TintRows<4, 2, FourthByte::Zero>(source, sourceRect, dest, destRect, type, MultiplyDown{}, Pack555{});
}

void Blit555FromRle8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type)
{
    Palette8Tables<PaletteTo555Table>::Draw(source, sourceRect, dest, destRect, type);
}

void Blit555FromRle16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType*)
{
    Alpha16Tables<To555, Blend555>::Draw(source, sourceRect, dest, destRect);
}

void Lighten555RleBlit16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                             const FrameRect* destRect, CBlitType*)
{
    Alpha16Tables<Lighten555, Blend555>::Draw(source, sourceRect, dest, destRect);
}

void Darken555RleBlit16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                            const FrameRect* destRect, CBlitType*)
{
    Alpha16Tables<Darken555, Blend555>::Draw(source, sourceRect, dest, destRect);
}
