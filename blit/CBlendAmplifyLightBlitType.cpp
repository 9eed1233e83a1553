/*
 * Brightens a 16-bit destination under run-length pictures and supplies the matching lookup table
 * for 8-bit frames. The constructor fills the 5-bit channel tables; opaque runs then go through
 * them pixel by pixel, while translucent runs become solid white. The 8-bit table takes another
 * path: a hook rebuilds one shared copy from the RGB palette and hands it to the registered
 * instances, and an instance made later copies it in its constructor. Plain 24- and 32-bit sources
 * are not amplified but go to the normal and mask blitters.
 */
#include "blit/CBlendAmplifyLightBlitType.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "blit/BlendBlitTypes.h"
#include "blit/BlitRows.h"
#include "blit/MaskBlitters.h"
#include "blit/NormalBlitters.h"
#include "blit/RleKernelPasses.h"
#include "blit/Span16Kernels.h"
#include "foundation/CpuInfo.h"
#include "images/CFrame.h"
#include "images/Palette.h"
#include "images/PaletteTables.h"

// All zero until the first constructor has run, so a pixel amplified before that would come out
// black.
uint16_t AmplifyTable[3][32][32];

namespace
{
// An instance of static lifetime calls this while it is being made, so the vector is complete
// first and destroyed last, and the instance's destructor can still use it.
std::vector<CBlendAmplifyLightBlitType*>& Instances()
{
    static std::vector<CBlendAmplifyLightBlitType*> instances;
    return instances;
}

// The last table built, for instances made after the palette tables.
CPalette& BuiltTable()
{
    static CPalette table;
    return table;
}

void BuildAmplifyTables()
{
    // s x d x (1/31 in single precision) + d + 0.5, truncated: the rounded
    // quotient for every pair, as 31 is odd and no tie occurs.
    const float c = 1.0f / 31.0f;
    for (uint32_t d = 0; d < 32; ++d)
        for (uint32_t s = 0; s < 32; ++s)
        {
            const float product = float(s) * float(d) * c;
            // For d = 10 and s = 16 the sum is 5.16 + 10 + 0.5 = 15.66, stored as 15; for d = 20
            // and s = 31 it is 40.5, cut to 31.
            const uint32_t v = std::min(31u, uint32_t(std::trunc(product + float(d) + 0.5f)));
            AmplifyTable[0][d][s] = uint16_t(v << 11);
            // Five bits placed at bits 6 to 10 leave bit 5, the lowest of green's six, clear.
            AmplifyTable[1][d][s] = uint16_t(v << 6);
            AmplifyTable[2][d][s] = uint16_t(v);
        }
}

struct AmplifyLiteral
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, const uint8_t* src, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i)
            StorePixel16(dst + 2 * i, AmplifyPixel(LoadPixel16(dst + 2 * i), LoadPixel16(src + 2 * i)));
    }
};

struct AmplifyFill
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, uint32_t colour, uint32_t n)
    {
        const uint32_t s = colour & 0xFFFF;
        for (uint32_t i = 0; i < n; ++i)
            StorePixel16(dst + 2 * i, AmplifyPixel(LoadPixel16(dst + 2 * i), s));
    }
};

// Translucent pixels are drawn white, whatever their colour and alpha.
struct WhiteLiteral
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, const uint8_t*, const uint8_t*, uint32_t n)
    {
        span::Fill16::Run(dst, 0xFFFF, n);
    }
};

struct WhiteFill
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, uint32_t, uint32_t, uint32_t n)
    {
        span::Fill16::Run(dst, 0xFFFF, n);
    }
};

using White = rle::AlphaKernels<WhiteLiteral, WhiteFill>;

template <bool Groups>
void BlitAmplify(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
                 CBlitType* type)
{
    // Chosen once per blit. Groups matters only in the second branch, and the translucent plane
    // stays white in both.
    if (blit::PrepareOpacity(type))
        rle::DrawAlpha16Kernels<rle::PlainKernels<AmplifyLiteral, AmplifyFill>, White>(source, sourceRect, dest,
                                                                                       destRect);
    else
        rle::DrawAlpha16Kernels<rle::PlainKernels<span::OpacityCopy<Groups>, span::OpacityFill<Groups>>, White>(
            source, sourceRect, dest, destRect);
}
} // namespace

CBlendAmplifyLightBlitType::CBlendAmplifyLightBlitType()
{
    InstallSpanTables();
    BuildAmplifyTables();
    Instances().push_back(this);
    // An instance made after the palette tables would otherwise lack its table until the next
    // build; one made before gets it from the hook.
    if (BuiltTable().HasTable())
        m_palette.CopyFrom(BuiltTable());
    PaletteTables_AddHooks(&BlendAmplifyLight_BuildTable);

    const bool vector = DetectCPU().HasMMX();
    AddBlitter(8, 0, 8, 0, &BlitBlend8To8);
    AddBlitter(16, 0, 16, 0, vector ? &BlitBlend16To16Mmx : &BlitNormal16To16);
    AddBlitter(24, 0, 24, 0, &BlitNormal24To24);
    AddBlitter(32, 0, 24, 0, &BlitMask32To24);
    AddBlitter(32, 0, 32, 0, &BlitNormal32To32);
    // The blend types' run-length 8-bit blitter reads this type's own table.
    AddBlitter(8, CFrame::kStorageRle, 8, 0, &BlitBlendRle8To8);
    AddBlitter(16, CFrame::kStorageRleAlpha, 16, 0,
               vector ? &BlitAmplifyRleAlpha16To16Mmx : &BlitAmplifyRleAlpha16To16);
    AddBlitter(24, CFrame::kStorageRleAlpha, 24, 0, &BlitMaskRleAlpha24To24);
}

CBlendAmplifyLightBlitType::~CBlendAmplifyLightBlitType()
{
    // The hook writes through these pointers, so a destroyed instance must not stay in the list.
    std::vector<CBlendAmplifyLightBlitType*>& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void BlendAmplifyLight_BuildTable(const CPalette& palette)
{
    // Leaving here keeps the table of the last successful build, in the shared copy and in the
    // instances.
    if (palette.GetKind() != CPalette::kRgb || !palette.HasTable())
        return;
    CPalette& table = BuiltTable();
    table.SetKind(CPalette::kBlend);
    uint8_t* out = table.GetTable();
    if (!out)
        return;
    for (uint32_t s = 0; s < 256; ++s)
    {
        uint32_t sr, sg, sb;
        palette.GetEntry(s, sr, sg, sb);
        for (uint32_t d = 0; d < 256; ++d)
        {
            uint32_t dr, dg, db;
            palette.GetEntry(d, dr, dg, db);
            // Adding 127 before the division rounds to nearest: dc = 100 and sc = 128 give 38427 /
            // 255 = 150. The cap matters for bright pairs, as 200 under 255 would reach 400.
            auto amplify = [](uint32_t sc, uint32_t dc) { return std::min(255u, (255 * dc + dc * sc + 127) / 255); };
            // The source index picks the row and the destination index the column: s = 2 and d = 5
            // land at 517. Entry 0 is left out of the search, so it is never a result, even for
            // black on black.
            out[s * 256 + d] = palette.FindNearest(amplify(sr, dr), amplify(sg, dg), amplify(sb, db), 1, 256);
        }
    }
    for (CBlendAmplifyLightBlitType* type : Instances())
        type->GetPalette()->CopyFrom(table);
}

void BlitAmplifyRleAlpha16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect, CBlitType* type)
{
    BlitAmplify<false>(source, sourceRect, dest, destRect, type);
}

void BlitAmplifyRleAlpha16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                                  const FrameRect* destRect, CBlitType* type)
{
    BlitAmplify<true>(source, sourceRect, dest, destRect, type);
}
