#pragma once
// "Blend Amplify Light": brightens what is already drawn where the picture
// is bright. Per 5-bit channel the destination d becomes
// min(31, round(d + d x s / 31)) for the source value s: black leaves the
// destination as it is, white doubles it. Green is amplified at five bits,
// its lowest bit cleared. Translucent pixels of a run-length frame draw as
// white; below opacity 1.0 the opaque plane blends as "Normal" blends it.
// 8-bit frames go through the type's own 256 x 256 table, built whenever the
// palette tables are.
#include <cstdint>

#include "images/CBlitType.h"

class CBlendAmplifyLightBlitType : public CBlitType
{
public:
    CBlendAmplifyLightBlitType();
    ~CBlendAmplifyLightBlitType() override;
};

// [d][s] of the three channels: red v << 11, green v << 6, blue v, where v
// is the amplified 5-bit value. Filled by the first constructor.
extern uint16_t AmplifyTable[3][32][32];

// The amplified 5-6-5 pixel of destination d under source s.
inline uint16_t AmplifyPixel(uint32_t d, uint32_t s)
{
    return uint16_t(AmplifyTable[0][(d >> 11) & 31][(s >> 11) & 31] | AmplifyTable[1][(d >> 6) & 31][(s >> 6) & 31] |
                    AmplifyTable[2][d & 31][s & 31]);
}

// The 8-bit table of every instance from a kRgb palette: [s x 256 + d] is
// the entry among 1 .. 255 nearest to min(255, round(d + d x s / 255)) per
// channel. Runs as a hook of BuildPaletteTablesFrom.
void BlendAmplifyLight_BuildTable(const CPalette& palette);

// Run-length 16-bit sources with alpha onto 16 bits, plain and vector form;
// they differ only below opacity 1.0, where "Normal"'s forms differ.
void BlitAmplifyRleAlpha16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect, CBlitType* type);
void BlitAmplifyRleAlpha16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                                  const FrameRect* destRect, CBlitType* type);
