/*
 * Builds the three blit types for 5-5-5 screens: plain conversion, lightening and darkening. The
 * blitters are template instantiations that pair a source pixel size with a row routine, a byte
 * operation or a run-length pixel operation, and each constructor enters its own selection through
 * AddRecords555. The level setters write both the step for 5-5-5 channels and the tint colour for
 * 8-bit channels, so one call prepares every source depth.
 */
#include "blit/Screen555BlitTypes.h"

#include "blit/BlitState.h"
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
    // The source's bit depth and form come first, then the screen's; 2 goes with run-length 8-bit
    // sources and 4 with run-length 16-bit ones that carry alpha. 8-bit sources use the same two
    // blitters in all three types.
    type.AddBlitter(8, 0, 16, 0, Blit555From8);
    type.AddBlitter(16, 0, 16, 0, from16);
    type.AddBlitter(24, 0, 16, 0, from24);
    type.AddBlitter(32, 0, 16, 0, from32);
    type.AddBlitter(8, 2, 16, 0, Blit555FromRle8);
    type.AddBlitter(16, 4, 16, 0, fromRle16);
}

// Takes the place of AddSaturated or MultiplyDown in TintBlitter and ignores the second operand,
// so the plain 24-bit conversion passes its bytes on unaltered.
struct Unchanged
{
    uint32_t operator()(uint32_t byte, uint32_t) const { return byte; }
};

void PaletteRow555(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    PaletteCopy<PaletteTo555Table>::Run(dst, src, count);
}
} // namespace

extern const BlitterFunction Blit555From8 = &RowBlitter<1, &PaletteRow555>;
extern const BlitterFunction Blit555From16 = &RowBlitter<2, &ConvertRow565To555>;
extern const BlitterFunction Blit555From24 = &TintBlitter<3, 2, FourthByte::Zero, Unchanged, Pack555>;
extern const BlitterFunction Blit555From32 = &RowBlitter<4, &ConvertRow32To555>;
extern const BlitterFunction Lighten555Blit16To16 = &RowBlitter<2, &Lighten555Row16>;
extern const BlitterFunction Lighten555Blit16To16Mmx = &RowBlitter<2, &Lighten555Row16Mmx>;
extern const BlitterFunction Lighten555Blit24To16 = &TintBlitter<3, 2, FourthByte::Zero, AddSaturated, Pack555>;
extern const BlitterFunction Lighten555Blit32To16 = &TintBlitter<4, 2, FourthByte::Zero, AddSaturated, Pack555>;
extern const BlitterFunction Darken555Blit16To16 = &RowBlitter<2, &Darken555Row16>;
extern const BlitterFunction Darken555Blit16To16Mmx = &RowBlitter<2, &Darken555Row16Mmx>;
extern const BlitterFunction Darken555Blit24To16 = &TintBlitter<3, 2, FourthByte::Zero, MultiplyDown, Pack555>;
extern const BlitterFunction Darken555Blit32To16 = &TintBlitter<4, 2, FourthByte::Zero, MultiplyDown, Pack555>;
extern const BlitterFunction Blit555FromRle8 = &RlePalette8Blitter<PaletteTo555Table>;
extern const BlitterFunction Blit555FromRle16 = &RleAlpha16Blitter<To555, Blend555>;
extern const BlitterFunction Lighten555RleBlit16To16 = &RleAlpha16Blitter<Lighten555, Blend555>;
extern const BlitterFunction Darken555RleBlit16To16 = &RleAlpha16Blitter<Darken555, Blend555>;

CScreen555BlitType::CScreen555BlitType()
{
    // Both conversions give the same pixels, so there is one form.
    AddRecords555(*this, Blit555From16, Blit555From24, Blit555From32, Blit555FromRle16);
}

CScreenLighten555BlitType::CScreenLighten555BlitType()
{
    // The processor check picks the form of the 16-bit row blitter once, at construction; the
    // other records have a single form.
    const bool vector = DetectCPU().HasMMX();
    AddRecords555(*this, vector ? Lighten555Blit16To16Mmx : Lighten555Blit16To16, Lighten555Blit24To16,
                  Lighten555Blit32To16, Lighten555RleBlit16To16);
}

void CScreenLighten555BlitType::SetLevel(int level)
{
    // Level 64 moves the 5-bit channels by 64 >> 3 = 8 and makes the tint 0xFF404040.
    ApplyLevel(level, LightenStep555, false);
}

CScreenDarken555BlitType::CScreenDarken555BlitType()
{
    const bool vector = DetectCPU().HasMMX();
    AddRecords555(*this, vector ? Darken555Blit16To16Mmx : Darken555Blit16To16, Darken555Blit24To16,
                  Darken555Blit32To16, Darken555RleBlit16To16);
}

void CScreenDarken555BlitType::SetLevel(int level)
{
    // The grey is inverted here: level 64 stores 255 - 64 = 191 in each colour byte, so the tint
    // is 0xFFBFBFBF.
    ApplyLevel(level, DarkenStep555, true);
}
