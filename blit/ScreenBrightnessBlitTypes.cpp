/*
 * Lightens or darkens pixels on their way to the screen and enters the blitters for it in two blit
 * types. 16-bit pixels move each channel by a step, while the TintBlitter forms combine bytes with
 * the grey in CurrentTintColor. ApplyLevel derives both from one level. Lightening and darkening
 * share CurrentTintColor but store opposite greys in it, so the setter of the type about to draw
 * must be the last one called.
 */
#include "blit/ScreenBrightnessBlitTypes.h"

#include "blit/BlitState.h"
#include "blit/NormalBlitters.h"
#include "blit/ScreenSpans.h"
#include "foundation/CpuInfo.h"

using namespace screen_spans;

namespace
{
// Gives the row routine the static Run that CopySpans expects of a kernel.
struct LightenCopyMmxKernel
{
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count) { LightenRow16Mmx(dst, src, count); }
};
// Being constant, this table cannot be patched by InstallSpanTables: its long-run entries have to
// be in place at compile time like the short ones.
constexpr SpanCopyTable kLightenCopyMmx = FullTable<span::CopySpans<LightenCopyMmxKernel>>();
} // namespace

int32_t ClampScreenLevel(int level)
{
    return level < 0 ? 0 : level > 255 ? 255 : level;
}

// Level 0x40 gives 0xFF404040. A level above 255 would spill into the neighbouring byte, so it
// must be clamped beforehand. The top byte is FF at any level and serves as the fourth byte's
// operand in the Stepped forms.
uint32_t GreyTintColor(uint32_t level)
{
    return level | (level << 8) | (level << 16) | 0xFF000000u;
}

void CScreenLevelBlitType::ApplyLevel(int level, ScreenStep& steps, bool darken)
{
    // Clamping comes first because the subtraction below would wrap for a level above 255. Level
    // 300 becomes 255, which makes the tint 0xFFFFFFFF for lightening and 0xFF000000 for
    // darkening.
    m_level = ClampScreenLevel(level);
    steps = ScreenStepForLevel(m_level);
    CurrentTintColor = GreyTintColor(darken ? 255u - uint32_t(m_level) : uint32_t(m_level));
}

// ---- Lightening ------------------------------------------------------------------

extern const BlitterFunction LightenBlit16To16 = &RowBlitter<2, &LightenRow16>;
extern const BlitterFunction LightenBlit16To16Mmx = &RowBlitter<2, &LightenRow16Mmx>;
extern const BlitterFunction LightenBlit24To24 = &TintBlitter<3, 3, FourthByte::Zero, AddSaturated>;
extern const BlitterFunction LightenBlit24To32 = &TintBlitter<3, 4, FourthByte::Zero, AddSaturated>;
extern const BlitterFunction LightenBlit32To16 = &TintBlitter<4, 2, FourthByte::Zero, AddSaturated, Pack565>;
extern const BlitterFunction LightenBlit32To24 = &TintBlitter<4, 3, FourthByte::Zero, AddSaturated>;
extern const BlitterFunction LightenBlit32To32 = &TintBlitter<4, 4, FourthByte::Zero, AddSaturated>;
// Saturating adds on all four bytes of the word.
extern const BlitterFunction LightenBlit32To32Mmx = &TintBlitter<4, 4, FourthByte::Stepped, AddSaturated>;
extern const BlitterFunction LightenRleBlit16To16 = &RleAlpha16Blitter<Lighten565, Blend565>;
// Uses the same pixel operations as the plain form, with the vector copy table passed in addition.
extern const BlitterFunction LightenRleBlit16To16Mmx = &RleAlpha16Blitter<Lighten565, Blend565, &kLightenCopyMmx>;

CScreenLightenBlitType::CScreenLightenBlitType()
{
    // One check decides all three records that have a vector form, so they are either all plain or
    // all vector.
    const bool vector = DetectCPU().HasMMX();
    AddBlitter(8, 0, 16, 0, &BlitNormal8To16);
    AddBlitter(16, 0, 16, 0, vector ? LightenBlit16To16Mmx : LightenBlit16To16);
    AddBlitter(24, 0, 16, 0, &BlitNormal24To16);
    AddBlitter(24, 0, 24, 0, LightenBlit24To24);
    AddBlitter(24, 0, 32, 0, LightenBlit24To32);
    AddBlitter(32, 0, 16, 0, LightenBlit32To16);
    AddBlitter(32, 0, 24, 0, LightenBlit32To24);
    AddBlitter(32, 0, 32, 0, vector ? LightenBlit32To32Mmx : LightenBlit32To32);
    AddBlitter(16, 4, 16, 0, vector ? LightenRleBlit16To16Mmx : LightenRleBlit16To16);
    AddBlitter(8, 2, 16, 0, &BlitRle8To16);
}

void CScreenLightenBlitType::SetLevel(int level)
{
    // Level 64 moves the 5-bit channels by 8 and the 6-bit green by 16, and adds 64 to 8-bit
    // channels.
    ApplyLevel(level, LightenStep565, false);
}

// ---- Darkening -------------------------------------------------------------------

extern const BlitterFunction DarkenBlit16To16 = &RowBlitter<2, &DarkenRow16>;
extern const BlitterFunction DarkenBlit16To16Mmx = &RowBlitter<2, &DarkenRow16Mmx>;
extern const BlitterFunction DarkenBlit24To16 = &TintBlitter<3, 2, FourthByte::Zero, MultiplyDown, Pack565>;
extern const BlitterFunction DarkenBlit24To24 = &TintBlitter<3, 3, FourthByte::Zero, MultiplyDown>;
extern const BlitterFunction DarkenBlit24To32 = &TintBlitter<3, 4, FourthByte::Zero, MultiplyDown>;
extern const BlitterFunction DarkenBlit32To16 = &TintBlitter<4, 2, FourthByte::Zero, MultiplyDown, Pack565>;
extern const BlitterFunction DarkenBlit32To24 = &TintBlitter<4, 3, FourthByte::Zero, MultiplyDown>;
extern const BlitterFunction DarkenBlit32To32 = &TintBlitter<4, 4, FourthByte::Zero, MultiplyDown>;
// All four bytes multiplied by the four tint bytes.
extern const BlitterFunction DarkenBlit32To32Mmx = &TintBlitter<4, 4, FourthByte::Stepped, MultiplyDown>;
// Has no vector counterpart, so the darkening type registers it on every processor.
extern const BlitterFunction DarkenRleBlit16To16 = &RleAlpha16Blitter<Darken565, Blend565>;

CScreenDarkenBlitType::CScreenDarkenBlitType()
{
    // Affects two records only, 16-bit to 16-bit and 32-bit to 32-bit.
    const bool vector = DetectCPU().HasMMX();
    AddBlitter(8, 0, 16, 0, &BlitNormal8To16);
    AddBlitter(16, 0, 16, 0, vector ? DarkenBlit16To16Mmx : DarkenBlit16To16);
    AddBlitter(24, 0, 16, 0, DarkenBlit24To16);
    AddBlitter(24, 0, 24, 0, DarkenBlit24To24);
    AddBlitter(24, 0, 32, 0, DarkenBlit24To32);
    AddBlitter(32, 0, 16, 0, DarkenBlit32To16);
    AddBlitter(32, 0, 24, 0, DarkenBlit32To24);
    AddBlitter(32, 0, 32, 0, vector ? DarkenBlit32To32Mmx : DarkenBlit32To32);
    // Run-length sources drawn straight onto the screen (the loading
    // animation) would vanish without these.
    AddBlitter(16, 4, 16, 0, DarkenRleBlit16To16);
    AddBlitter(8, 2, 16, 0, &BlitRle8To16);
}

void CScreenDarkenBlitType::SetLevel(int level)
{
    // Passing true inverts the grey, because darkening multiplies: level 64 stores 191, and a byte
    // of 200 becomes about 200 x 191 / 256 = 149.
    ApplyLevel(level, DarkenStep565, true);
}
