/*
 * Draws 8-bit pictures by looking up each source and destination pair in a blend table, and sends
 * 16-bit ones to copy or opacity runs. Every CBlendBlitType enters a shared list and hooks the
 * table builder, which fills the dimming maps and all the instances' tables from an RGB palette;
 * until then 8-bit blits leave the destination as it is. Run functions take no table argument, so
 * the run-length path passes it in CurrentBlendTable, and the translucency step selects the run
 * tables.
 */
#include "blit/BlendBlitTypes.h"

#include <algorithm>
#include <vector>

#include "blit/BlitRows.h"
#include "blit/BlitState.h"
#include "blit/MaskBlitters.h"
#include "blit/NormalBlitters.h"
#include "blit/RleWalk.h"
#include "blit/RowCopy.h"
#include "blit/ScreenSpans.h"
#include "foundation/CpuInfo.h"
#include "images/Palette.h"
#include "images/PaletteTables.h"

uint32_t BlendSourceMap[4][256];

namespace
{
// Created on first use, so an instance built during static initialization finds it. It is also
// complete before a static instance's constructor ends, and so is still there when that instance's
// destructor erases itself.
std::vector<CBlendBlitType*>& Instances()
{
    static std::vector<CBlendBlitType*> instances;
    return instances;
}

// Level 0 reads the row of the source index itself, levels 1 to 4 the row
// their map gives for it.
template <uint32_t Level>
inline uint32_t SourceRow(uint32_t s)
{
    if constexpr (Level == 0)
        return s * 256;
    else
        return BlendSourceMap[Level - 1][s];
}

// One lookup per pixel: at level 0, source 2 over destination 5 reads entry 2 x 256 + 5 = 517. The
// map entries are row offsets already, so the other levels do not multiply.
template <uint32_t Level>
struct BlendLiteral
{
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count)
    {
        const uint8_t* table = CurrentBlendTable;
        if (!table)
            return;
        for (uint32_t i = 0; i < count; ++i)
            dst[i] = table[SourceRow<Level>(src[i]) + dst[i]];
    }
};

template <uint32_t Level>
struct BlendFill
{
    static void Run(uint8_t* dst, uint32_t value, uint32_t count)
    {
        const uint8_t* table = CurrentBlendTable;
        if (!table)
            return;
        // The source index is the same for the whole run, so its row is found once. Only the low
        // byte of value is an index; without the mask a wider word would read past the map.
        const uint8_t* row = table + SourceRow<Level>(value & 0xFF);
        for (uint32_t i = 0; i < count; ++i)
            dst[i] = row[dst[i]];
    }
};

template <uint32_t Level>
struct LevelTables
{
    static constexpr SpanCopyTable literal = screen_spans::FullTable<span::CopySpans<BlendLiteral<Level>>>();
    static constexpr SpanFillTable fill = screen_spans::FullTable<span::FillSpans<BlendFill<Level>>>();
};

// Indexed by translucency step, so the order must follow the levels: entry 2 reads
// BlendSourceMap[1], the 60 percent rows.
const rle::Plain kLevelSpans[5] = {{&LevelTables<0>::literal, &LevelTables<0>::fill},
                                   {&LevelTables<1>::literal, &LevelTables<1>::fill},
                                   {&LevelTables<2>::literal, &LevelTables<2>::fill},
                                   {&LevelTables<3>::literal, &LevelTables<3>::fill},
                                   {&LevelTables<4>::literal, &LevelTables<4>::fill}};

// The type's blend table, or null while it is not built.
const uint8_t* BlendTableOf(CBlitType* type)
{
    // The kind is checked as well as the table, because an RGB table has just three bytes per
    // colour and blend indexing would run past its end.
    const CPalette* palette = type->GetPalette();
    return palette && palette->GetKind() == CPalette::kBlend && palette->HasTable() ? palette->GetTable() : nullptr;
}
} // namespace

CBlendBlitType::CBlendBlitType()
{
    // The span tables of the run-length 16-bit records must be complete.
    InstallSpanTables();
    // Every instance hooks the same function, which serves the whole list in one call, so an
    // instance has to be in the list to get its table.
    Instances().push_back(this);
    PaletteTables_AddHooks(&BlendBlitTypes_BuildTables);

    // Decided once, at construction. The two 16-bit choices round blended pixels differently.
    const bool vector = DetectCPU().HasMMX();
    AddBlitter(8, 0, 8, 0, &BlitBlend8To8);
    AddBlitter(16, 0, 16, 0, vector ? &BlitBlend16To16Mmx : &BlitNormal16To16);
    AddBlitter(32, 0, 16, 0, &BlitMask32To16);
    AddBlitter(24, 0, 24, 0, &BlitNormal24To24);
    AddBlitter(32, 0, 24, 0, &BlitMask32To24);
    AddBlitter(32, 0, 32, 0, &BlitNormal32To32);
    AddBlitter(8, 2, 8, 0, &BlitBlendRle8To8);
    AddBlitter(16, 4, 16, 0, vector ? &BlitRleAlpha16To16Mmx : &BlitRleAlpha16To16);
    AddBlitter(24, 4, 24, 0, &BlitMaskRleAlpha24To24);
}

CBlendBlitType::~CBlendBlitType()
{
    // Without this, the next table build would write to the palette of a destroyed instance.
    std::vector<CBlendBlitType*>& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void BlendBlitTypes_BuildTables(const CPalette& palette)
{
    // With a palette of another kind, or one without colours, the tables built earlier stay in
    // force.
    if (palette.GetKind() != CPalette::kRgb || !palette.HasTable())
        return;
    // Translucency level k draws the source at 100 - 20 k percent.
    for (uint32_t level = 1; level <= 4; ++level)
        BuildDimmedSourceRows(BlendSourceMap[level - 1], palette, 100 - 20 * level);
    const std::vector<CBlendBlitType*>& all = Instances();
    if (all.empty())
        return;
    // The table depends on the RGB palette alone, so it is built in the first instance and copied
    // to the others.
    BuildBlackBiasBlendTable(*all[0]->GetPalette(), palette);
    for (size_t i = 1; i < all.size(); ++i)
        all[i]->GetPalette()->CopyFrom(*all[0]->GetPalette());
}

void BlitBlend8To8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                   const FrameRect* destRect, CBlitType* type)
{
    const uint8_t* table = BlendTableOf(type);
    if (table)
    {
        blit::ForEachRow<1, 1>(source, sourceRect, dest, destRect, type,
                               [table](uint8_t* d, const uint8_t* s, uint32_t n) {
                                   for (uint32_t x = 0; x < n; ++x)
                                       d[x] = table[s[x] * 256u + d[x]];
                               });
    }
    // The rows above got the table by capture. Clearing the global means a blend run draws nothing
    // until a run-length blit sets it again.
    CurrentBlendTable = nullptr;
}

void BlitBlend16To16Mmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, CBlitType* type)
{
    // Only exactly 1.0 copies; any other value, NaN included, takes the blending path below.
    if (type->GetOpacity() == 1.0f)
    {
        blit::ForEachRow<2, 2>(source, sourceRect, dest, destRect, type, &CopyRow16);
        return;
    }
    // ForEachRow sets the opacity row the span reads its level from.
    blit::ForEachRow<2, 2>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        SpanEntry(SpanOpacityCopy16Mmx, n)(d, s, n);
    });
}

void DrawBlendRle8Planes(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                         const FrameRect* destRect, uint32_t step, const uint8_t* blendTable)
{
    // Set even when null, so that a table from an earlier draw does not stay behind.
    CurrentBlendTable = blendTable;
    if (blendTable)
        rle::DrawPlanes8Frame<1>(source, sourceRect, dest, destRect, step, kLevelSpans);
}

void BlitBlendRle8To8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    DrawBlendRle8Planes(source, sourceRect, dest, destRect, type->GetTranslucencyStep(), BlendTableOf(type));
}
