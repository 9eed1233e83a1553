/*
 * Checks the tables of span functions, indexed by run length, that copy, fill, blend and convert
 * runs of pixels. AllCases pairs each table with a way to call entry n and a reference that
 * computes one pixel at a time; the main test runs both on equal random buffers and compares every
 * byte. The remaining tests pin worked examples, table layout and the choice between plain and
 * vector tables. Shared state steers the results: the opacity row, the two translucency tables,
 * the palette table and the forced vector setting. SetUp prepares the tables, and TearDown
 * restores the opacity row and the detected vector setting.
 */
#include "blit/RunSpanTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "blit/BlitState.h"
#include "foundation/CpuInfo.h"
#include "foundation/TestSeams.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"

namespace
{
// ---- Per-pixel references, written from the formulas, not from the code ----

uint32_t Floor(int32_t numerator, int32_t denominator)
{
    // Integer division cuts toward zero, so a negative quotient with a remainder needs one less:
    // -1 / 32 is 0 and becomes -1. The denominator has to be positive.
    int32_t q = numerator / denominator;
    if ((numerator % denominator) != 0 && numerator < 0)
        --q;
    return uint32_t(q);
}

uint16_t RefShift565(uint32_t d, uint32_t s, uint32_t e)
{
    // The weights stop at 31 of 32 and 63 of 64, so alpha 255 does not reach the source: white
    // over black gives 30, 62, 30, which is 0xF7DE. Below alpha 4 both weights are 0 and the
    // destination stays as it was.
    const int32_t e5 = int32_t(e >> 3), e6 = int32_t(e >> 2);
    const int32_t dr = d >> 11, dg = (d >> 5) & 63, db = d & 31;
    const int32_t sr = s >> 11, sg = (s >> 5) & 63, sb = s & 31;
    const uint32_t r = Floor(dr * (32 - e5) + sr * e5, 32);
    const uint32_t g = Floor(dg * (64 - e6) + sg * e6, 64);
    const uint32_t b = Floor(db * (32 - e5) + sb * e5, 32);
    return uint16_t(r << 11 | g << 5 | b);
}

uint16_t RefRound565(uint32_t d, uint32_t s, uint32_t e)
{
    // Here the weights are out of 31 and 63, so alpha 255 gives the source exactly.
    const uint32_t e6 = e >> 2, e5 = e6 >> 1;
    auto channel5 = [e5](uint32_t dc, uint32_t sc) {
        // Adding 16 and then t >> 5 before the last shift divides by 31 with rounding. White over
        // black at alpha 128 has e5 = 16, so t = 31 * 16 + 16 = 512 and the result is (512 + 16)
        // >> 5 = 16.
        const uint32_t t = sc * e5 + dc * (31 - e5) + 16;
        return (t + (t >> 5)) >> 5;
    };
    // Green is the same division by 63 with everything scaled by 16, hence the bias 512 and the
    // final shift by 10. At alpha 128 white over black gives t = 32768 and then 33280 >> 10 = 32.
    const uint32_t t = 16 * ((s >> 5) & 63) * e6 + 16 * ((d >> 5) & 63) * (63 - e6) + 512;
    const uint32_t g = (t + (t >> 6)) >> 10;
    return uint16_t(channel5(d >> 11, s >> 11) << 11 | g << 5 | channel5(d & 31, s & 31));
}

uint8_t RefBlend24(int32_t d, int32_t s, int32_t e)
{
    // The change is divided by 256 toward zero; adding 255 first does this for negative values,
    // which a bare shift would round down. Alpha 255 therefore stops one short: 0 toward 255 gives
    // 254, and 255 toward 0 gives 1.
    const int32_t t = (s - d) * e;
    return uint8_t(d + (t < 0 ? (t + 255) >> 8 : t >> 8));
}

uint16_t Get16(const uint8_t* p)
{
    // Joins single bytes because the runs under test also start at odd addresses, where a 16-bit
    // load would not be aligned.
    return uint16_t(p[0] | p[1] << 8);
}

void Put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// ---- A table, how to call entry n of it and what pixel i of a run of n
// becomes ----

struct RunData
{
    const uint8_t* src;
    const uint8_t* alpha;
    uint32_t colour; // fills: low bits the pixel, high bits noise
    // Fills read their alpha from the low byte; the test leaves noise in the upper 24 bits.
    uint32_t alphaWord;
};

// One table under test. The reference is given n as well as i, because in the grouped tables the
// formula for a pixel depends on where it sits in the run.
struct SpanCase
{
    std::string name;
    uint32_t dstBytes; // per pixel
    uint32_t srcBytes;
    std::function<void(uint8_t* dst, const RunData& run, uint32_t n)> call;
    // Rewrites dst (pixel i's bytes) as the reference says.
    std::function<void(uint8_t* dst, const RunData& run, uint32_t i, uint32_t n)> reference;
};

template <class Table>
auto CopyCall(Table& table)
{
    // The table is held by reference and entry n is looked up at call time, so a case still
    // reaches the current entries after InstallSpanTables runs again. The count is passed too,
    // since one function can serve many lengths.
    return [&table](uint8_t* dst, const RunData& run, uint32_t n) { table[n](dst, run.src, n); };
}
template <class Table>
auto FillCall(Table& table)
{
    return [&table](uint8_t* dst, const RunData& run, uint32_t n) { table[n](dst, run.colour, n); };
}
template <class Table>
auto AlphaCopyCall(Table& table)
{
    return [&table](uint8_t* dst, const RunData& run, uint32_t n) { table[n](dst, run.src, run.alpha, n); };
}
template <class Table>
auto AlphaFillCall(Table& table)
{
    return [&table](uint8_t* dst, const RunData& run, uint32_t n) { table[n](dst, run.colour, run.alphaWord, n); };
}

// The effective alpha of the 16-bit and 24-bit blend tables.
enum class Weight
{
    PixelAlpha,
    RunAlpha,
    Level,
    PixelAlphaLevel,
    RunAlphaLevel
};

// Gives the weight of pixel i for the plain tables and for the leftover pixels of grouped runs.
// Entry 255 of the current opacity row stands for the level itself, and the products divide by 255
// and drop the remainder: alpha 255 at level 128 gives 128.
uint32_t PlainWeight(Weight weight, const RunData& run, uint32_t i)
{
    switch (weight)
    {
    case Weight::PixelAlpha: return run.alpha[i];
    case Weight::RunAlpha: return run.alphaWord & 255;
    case Weight::Level: return CurrentOpacityRow[255];
    case Weight::PixelAlphaLevel: return run.alpha[i] * CurrentOpacityRow[255] / 255;
    case Weight::RunAlphaLevel: return (run.alphaWord & 255) * CurrentOpacityRow[255] / 255;
    }
    return 0;
}

// A copy reads its own pixel for each i, while a fill repeats the low 16 bits of the colour word.
uint32_t Source565(const RunData& run, bool copy, uint32_t i)
{
    return copy ? Get16(run.src + 2 * i) : run.colour & 0xFFFF;
}

SpanCase Blend16Case(std::string name, Weight weight, bool copy, bool groups,
                     std::function<void(uint8_t*, const RunData&, uint32_t)> call)
{
    auto reference = [weight, copy, groups](uint8_t* dst, const RunData& run, uint32_t i, uint32_t n) {
        const uint32_t s = Source565(run, copy, i);
        // n & ~3 is the part of the run made of whole groups of four. In a run of 5, pixels 0 to 3
        // take the rounding blend and pixel 4 the shifting one; runs shorter than 4 have no group.
        if (groups && i < (n & ~3u))
        {
            uint32_t e = PlainWeight(weight, run, i);
            // Per-pixel alpha times level is divided by 256 inside a group, not by 255: alpha 8 at
            // level 255 weighs 2040 >> 8 = 7 there but 8 in the leftover pixels. The run-alpha
            // form keeps the division by 255.
            if (weight == Weight::PixelAlphaLevel)
                e = (run.alpha[i] * CurrentOpacityRow[255]) >> 8;
            Put16(dst, RefRound565(Get16(dst), s, e));
        }
        else
        {
            Put16(dst, RefShift565(Get16(dst), s, PlainWeight(weight, run, i)));
        }
    };
    return {std::move(name), 2, 2, std::move(call), reference};
}

SpanCase Blend24Case(std::string name, Weight weight, bool copy,
                     std::function<void(uint8_t*, const RunData&, uint32_t)> call)
{
    auto reference = [weight, copy](uint8_t* dst, const RunData& run, uint32_t i, uint32_t) {
        const uint32_t e = PlainWeight(weight, run, i);
        for (uint32_t b = 0; b < 3; ++b)
        {
            // The colour word holds byte b of the pixel at bits 8 * b, so a fill uses its low 24
            // bits and ignores the top byte.
            const uint32_t s = copy ? run.src[3 * i + b] : (run.colour >> (8 * b)) & 255;
            dst[b] = RefBlend24(dst[b], s, int32_t(e));
        }
    };
    return {std::move(name), 3, 3, std::move(call), reference};
}

// Builds a case for 8-bit blending by lookup in a 256 by 256 table. dstRow tells which index
// selects the row: the destination pixel when true, the source pixel when false. The table is
// fetched on each call, so SetUp may fill it after allocation.
SpanCase LevelCase(std::string name, const CPalette& palette, bool dstRow, bool copy,
                   std::function<void(uint8_t*, const RunData&, uint32_t)> call)
{
    auto reference = [&palette, dstRow, copy](uint8_t* dst, const RunData& run, uint32_t i, uint32_t) {
        const uint32_t s = copy ? run.src[i] : run.colour & 255;
        dst[0] = dstRow ? palette.GetTable()[dst[0] * 256 + s] : palette.GetTable()[s * 256 + dst[0]];
    };
    return {std::move(name), 1, 1, std::move(call), reference};
}

void Expand565(uint8_t* dst, uint32_t p)
{
    // Bytes go out in the order blue, green, red, although red holds the top bits of the 5-6-5
    // value.
    dst[0] = Expand5To8[p & 31];
    dst[1] = Expand6To8[(p >> 5) & 63];
    dst[2] = Expand5To8[p >> 11];
}

std::vector<SpanCase> AllCases()
{
    std::vector<SpanCase> cases;
    auto plainCopy = [](uint32_t bytes) {
        return [bytes](uint8_t* dst, const RunData& run, uint32_t i, uint32_t) {
            std::memcpy(dst, run.src + bytes * i, bytes);
        };
    };
    auto plainFill = [](uint32_t bytes) {
        // Copying from the start of the colour word takes its low bytes, which relies on a
        // little-endian machine.
        return [bytes](uint8_t* dst, const RunData& run, uint32_t, uint32_t) { std::memcpy(dst, &run.colour, bytes); };
    };
    cases.push_back({"SpanCopy8", 1, 1, CopyCall(SpanCopy8), plainCopy(1)});
    cases.push_back({"SpanFill8", 1, 1, FillCall(SpanFill8), plainFill(1)});
    // Levels 1 and 4 share table A, and levels 2 and 3 share table B. Within each pair the two
    // indices are swapped, so four levels need only two tables.
    cases.push_back(LevelCase("SpanLevel1Copy8", TranslucencyTableA, true, true, CopyCall(SpanLevel1Copy8)));
    cases.push_back(LevelCase("SpanLevel1Fill8", TranslucencyTableA, true, false, FillCall(SpanLevel1Fill8)));
    cases.push_back(LevelCase("SpanLevel2Copy8", TranslucencyTableB, true, true, CopyCall(SpanLevel2Copy8)));
    cases.push_back(LevelCase("SpanLevel2Fill8", TranslucencyTableB, true, false, FillCall(SpanLevel2Fill8)));
    cases.push_back(LevelCase("SpanLevel3Copy8", TranslucencyTableB, false, true, CopyCall(SpanLevel3Copy8)));
    cases.push_back(LevelCase("SpanLevel3Fill8", TranslucencyTableB, false, false, FillCall(SpanLevel3Fill8)));
    cases.push_back(LevelCase("SpanLevel4Copy8", TranslucencyTableA, false, true, CopyCall(SpanLevel4Copy8)));
    cases.push_back(LevelCase("SpanLevel4Fill8", TranslucencyTableA, false, false, FillCall(SpanLevel4Fill8)));
    cases.push_back({"SpanCopy16", 2, 2, CopyCall(SpanCopy16), plainCopy(2)});
    cases.push_back({"SpanFill16", 2, 2, FillCall(SpanFill16), plainFill(2)});

    // Both passes cover the same six blends. The flag picks the table and tells the reference
    // whether whole groups of four follow the rounding formula.
    for (bool groups : {false, true})
    {
        const std::string suffix = groups ? "Mmx" : "";
        auto& alphaCopy = groups ? SpanAlphaCopy16Mmx : SpanAlphaCopy16;
        auto& alphaFill = groups ? SpanAlphaFill16Mmx : SpanAlphaFill16;
        auto& opacityCopy = groups ? SpanOpacityCopy16Mmx : SpanOpacityCopy16;
        auto& opacityFill = groups ? SpanOpacityFill16Mmx : SpanOpacityFill16;
        auto& alphaOpacityCopy = groups ? SpanAlphaOpacityCopy16Mmx : SpanAlphaOpacityCopy16;
        auto& alphaOpacityFill = groups ? SpanAlphaOpacityFill16Mmx : SpanAlphaOpacityFill16;
        cases.push_back(
            Blend16Case("SpanAlphaCopy16" + suffix, Weight::PixelAlpha, true, groups, AlphaCopyCall(alphaCopy)));
        cases.push_back(
            Blend16Case("SpanAlphaFill16" + suffix, Weight::RunAlpha, false, groups, AlphaFillCall(alphaFill)));
        cases.push_back(Blend16Case("SpanOpacityCopy16" + suffix, Weight::Level, true, groups, CopyCall(opacityCopy)));
        cases.push_back(Blend16Case("SpanOpacityFill16" + suffix, Weight::Level, false, groups, FillCall(opacityFill)));
        cases.push_back(Blend16Case("SpanAlphaOpacityCopy16" + suffix, Weight::PixelAlphaLevel, true, groups,
                                    AlphaCopyCall(alphaOpacityCopy)));
        cases.push_back(Blend16Case("SpanAlphaOpacityFill16" + suffix, Weight::RunAlphaLevel, false, groups,
                                    AlphaFillCall(alphaOpacityFill)));
    }

    cases.push_back({"SpanCopy24", 3, 3, CopyCall(SpanCopy24), plainCopy(3)});
    cases.push_back({"SpanFill24", 3, 3, FillCall(SpanFill24), plainFill(3)});
    cases.push_back(Blend24Case("SpanAlphaCopy24", Weight::PixelAlpha, true, AlphaCopyCall(SpanAlphaCopy24)));
    cases.push_back(Blend24Case("SpanAlphaFill24", Weight::RunAlpha, false, AlphaFillCall(SpanAlphaFill24)));
    cases.push_back(Blend24Case("SpanOpacityCopy24", Weight::Level, true, CopyCall(SpanOpacityCopy24)));
    cases.push_back(Blend24Case("SpanOpacityFill24", Weight::Level, false, FillCall(SpanOpacityFill24)));
    cases.push_back(
        Blend24Case("SpanAlphaOpacityCopy24", Weight::PixelAlphaLevel, true, AlphaCopyCall(SpanAlphaOpacityCopy24)));
    cases.push_back(
        Blend24Case("SpanAlphaOpacityFill24", Weight::RunAlphaLevel, false, AlphaFillCall(SpanAlphaOpacityFill24)));

    // Conversion tables.
    cases.push_back(
        {"SpanPaletteCopy8To16", 2, 1, CopyCall(SpanPaletteCopy8To16Table),
         [](uint8_t* dst, const RunData& run, uint32_t i, uint32_t) { Put16(dst, PaletteTo565Table[run.src[i]]); }});
    cases.push_back({"SpanPaletteFill8To16", 2, 1, FillCall(SpanPaletteFill8To16Table),
                     [](uint8_t* dst, const RunData& run, uint32_t, uint32_t) {
                         Put16(dst, PaletteTo565Table[run.colour & 255]);
                     }});
    struct Conversion
    {
        const char* name;
        uint32_t dstBytes;
        bool copy, withAlpha;
    };
    auto convert = [](uint32_t dstBytes, bool copy, bool withAlpha) {
        return [=](uint8_t* dst, const RunData& run, uint32_t i, uint32_t) {
            Expand565(dst, copy ? Get16(run.src + 2 * i) : run.colour & 0xFFFF);
            // The 24-bit tables that accept alpha have no byte to store it in, so withAlpha
            // matters for four-byte pixels alone.
            if (dstBytes == 4)
                dst[3] = !withAlpha ? 255 : copy ? run.alpha[i] : uint8_t(run.alphaWord);
        };
    };
    cases.push_back({"SpanCopy565To24", 3, 2, CopyCall(SpanCopy565To24Table), convert(3, true, false)});
    cases.push_back({"SpanFill565To24", 3, 2, FillCall(SpanFill565To24Table), convert(3, false, false)});
    cases.push_back({"SpanCopy565To32", 4, 2, CopyCall(SpanCopy565To32Table), convert(4, true, false)});
    cases.push_back({"SpanFill565To32", 4, 2, FillCall(SpanFill565To32Table), convert(4, false, false)});
    cases.push_back({"SpanAlphaCopy565To24", 3, 2, AlphaCopyCall(SpanAlphaCopy565To24Table), convert(3, true, true)});
    cases.push_back({"SpanAlphaFill565To24", 3, 2, AlphaFillCall(SpanAlphaFill565To24Table), convert(3, false, true)});
    cases.push_back({"SpanAlphaCopy565To32", 4, 2, AlphaCopyCall(SpanAlphaCopy565To32Table), convert(4, true, true)});
    cases.push_back({"SpanAlphaFill565To32", 4, 2, AlphaFillCall(SpanAlphaFill565To32Table), convert(4, false, true)});
    return cases;
}

class RunSpanTablesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        BuildPixelTables();
        InstallSpanTables();
        std::mt19937 random(7);
        for (CPalette* table : {&TranslucencyTableA, &TranslucencyTableB})
        {
            // SetKind comes before the writes through GetTable. The loop then fills 65536 = 256 *
            // 256 entries, one for each pair of source and destination index, and random values
            // make a swapped pair of indices likely to show.
            table->SetKind(4);
            for (uint32_t i = 0; i < 65536; ++i)
                table->GetTable()[i] = uint8_t(random());
        }
        for (uint32_t i = 1; i < 256; ++i)
            PaletteTo565Table[i] = random() & 0xFFFF;
    }
    void TearDown() override
    {
        // The forced setting is lifted before the tables are installed again, the same order the
        // main test uses when it switches forms.
        Cpu_ForceVectorForms(CpuVectorForms::Detected);
        InstallSpanTables();
        TranslucencyTableA.Free();
        TranslucencyTableB.Free();
        CurrentOpacityRow = ScaledProductTable[255];
    }
};

// Every table, every count 0..63, at aligned and odd addresses, with the
// portable and the SSE2 grouped blend: pixel for pixel the reference, and not
// a byte outside the run.
TEST_F(RunSpanTablesTest, EveryCountMatchesThePerPixelReference)
{
    constexpr uint32_t kGuard = 8;
    std::mt19937 random(11);
    std::vector<uint8_t> src(64 * 4 + 8), alpha(64 + 8);
    for (CpuVectorForms forms : {CpuVectorForms::Off, CpuVectorForms::On})
        for (const SpanCase& c : AllCases())
        {
            Cpu_ForceVectorForms(forms);
            InstallSpanTables();
            // Level 4 is the smallest at which green moves, since 4 >> 2 = 1 while 4 >> 3 = 0;
            // level 0 has to leave 16-bit blends unchanged.
            for (uint32_t level : {0u, 4u, 128u, 255u})
            {
                CurrentOpacityRow = ScaledProductTable[level];
                for (uint32_t n = 0; n < 64; ++n)
                {
                    for (uint32_t offset : {0u, 1u, 3u})
                    {
                        for (uint8_t& b : src)
                            b = uint8_t(random());
                        for (uint8_t& a : alpha)
                        {
                            // Of eight outcomes, one forces alpha 0, one forces 255 and one picks
                            // from 252 to 255, so the ends of the range turn up far more often
                            // than uniform noise would bring them.
                            const uint32_t r = random() % 8;
                            a = r == 0 ? 0 : r == 1 ? 255 : r == 2 ? uint8_t(252 + random() % 4) : uint8_t(random());
                        }
                        // The alpha offset is the pixel offset with its lowest bit flipped (0, 1,
                        // 3 become 1, 0, 2), so pixels and alpha do not share the same alignment.
                        RunData run{src.data() + offset, alpha.data() + (offset ^ 1), uint32_t(random()),
                                    uint32_t(random())};
                        // At least eight bytes lie before the run and more than eight behind it,
                        // even with offset 3 and 63 pixels.
                        std::vector<uint8_t> dst(kGuard + 64 * c.dstBytes + kGuard + 4);
                        for (uint8_t& b : dst)
                            b = uint8_t(random());
                        std::vector<uint8_t> expected = dst;
                        uint8_t* start = dst.data() + kGuard + offset;
                        // The reference updates the copy in place and reads the old destination
                        // from it, so each pixel has to be visited exactly once.
                        for (uint32_t i = 0; i < n; ++i)
                            c.reference(expected.data() + kGuard + offset + i * c.dstBytes, run, i, n);
                        c.call(start, run, n);
                        ASSERT_EQ(dst, expected) << c.name << " count " << n << " offset " << offset << " level "
                                                 << level << " vector forms " << (forms == CpuVectorForms::On);
                    }
                }
            }
        }
}

TEST_F(RunSpanTablesTest, LongRunEntriesAreOneFunctionInstalledAtStartUp)
{
    for (auto* table : {&SpanCopy8, &SpanCopy16, &SpanOpacityCopy16Mmx, &SpanCopy24})
    {
        // From 17 pixels on, one function that uses the count argument serves the table; 16 still
        // has an entry of its own.
        EXPECT_EQ((*table)[17], (*table)[63]);
        EXPECT_NE((*table)[16], (*table)[17]);
    }
    EXPECT_EQ(SpanCopy8[0],
              SpanCopy24[0]); // one empty function per argument list
    // In this table entry 0 is the general function, unlike the copy tables, whose entry 0 is a
    // shared empty one.
    EXPECT_EQ(SpanCopy565To24Table[0], &SpanCopy565To24);
    EXPECT_EQ(AddSaturationTable[254], 254u);
    // The table limits a sum to 255: 254 and 255 map to themselves and 511 comes down to 255.
    EXPECT_EQ(AddSaturationTable[255], 255u);
    EXPECT_EQ(AddSaturationTable[511], 255u);
}

TEST_F(RunSpanTablesTest, LevelSpansDrawNothingWithoutTheirBlendTable)
{
    // Levels 1 and 4 both read table A, so freeing it covers a long copy and a short fill.
    // TearDown frees it once more, so Free has to accept a table that is already gone.
    TranslucencyTableA.Free();
    uint8_t dst[20] = {1, 2, 3};
    const uint8_t src[20] = {9, 9, 9};
    SpanLevel1Copy8[20](dst, src, 20);
    SpanLevel4Fill8[3](dst, 7, 3);
    EXPECT_EQ(dst[0], 1);
    EXPECT_EQ(dst[2], 3);
}

TEST_F(RunSpanTablesTest, LevelsReadTheirTableAtTransposedPlaces)
{
    // The two places are 10 * 256 + 20 = 2580 and 20 * 256 + 10 = 5130, with different values, so
    // the result tells which index chose the row.
    TranslucencyTableA.GetTable()[10 * 256 + 20] = 111; // [dst][src]
    TranslucencyTableA.GetTable()[20 * 256 + 10] = 222; // [src][dst]
    uint8_t dst = 10;
    const uint8_t src = 20;
    SpanLevel1Copy8[1](&dst, &src, 1);
    EXPECT_EQ(dst, 111);
    // The first span overwrote the destination, and it has to be 10 again for the second lookup to
    // land on 5130.
    dst = 10;
    SpanLevel4Copy8[1](&dst, &src, 1);
    EXPECT_EQ(dst, 222);
}

TEST_F(RunSpanTablesTest, FillsIgnoreTheHighBitsOfTheColourWord)
{
    uint8_t bytes[4] = {};
    SpanFill8[2](bytes, 0x12345678, 2);
    EXPECT_EQ(bytes[0], 0x78);
    EXPECT_EQ(bytes[1], 0x78);
    SpanFill16[1](bytes, 0x12345678, 1);
    EXPECT_EQ(Get16(bytes), 0x5678);
}

TEST_F(RunSpanTablesTest, ConversionExamples)
{
    struct Case
    {
        uint16_t pixel;
        uint8_t blue, green, red;
    };
    // Each primary shows which byte its channel goes to. The last case is blue 11, which the table
    // expands to 91.
    for (const Case& c :
         {Case{0xF800, 0, 0, 255}, Case{0x07E0, 0, 255, 0}, Case{0x001F, 255, 0, 0}, Case{0x000B, 91, 0, 0}})
    {
        uint8_t src[2], dst[3];
        Put16(src, c.pixel);
        SpanCopy565To24Table[1](dst, src, 1);
        EXPECT_EQ(dst[0], c.blue);
        EXPECT_EQ(dst[1], c.green);
        EXPECT_EQ(dst[2], c.red);
    }
    uint8_t white[2] = {0xFF, 0xFF}, out[4];
    const uint8_t half = 0x80;
    SpanAlphaCopy565To32Table[1](out, white, &half, 1);
    EXPECT_EQ(out[3], 0x80);
    SpanCopy565To32Table[1](out, white, 1);
    EXPECT_EQ(out[3], 255);
    // SetUp leaves entry 0 alone, so the test sets it here. The buffer still holds white, so
    // reading 0 proves that index 0 is written and not treated as transparent.
    PaletteTo565Table[0] = 0;
    const uint8_t index0 = 0;
    SpanPaletteCopy8To16Table[1](out, &index0, 1);
    EXPECT_EQ(Get16(out), 0);
}

// The listed 5-6-5 results of both blends, over a run of five pixels: four in
// a group and one left over.
TEST_F(RunSpanTablesTest, Blend565Examples)
{
    // grouped is the result for pixel 0, inside the group of four, and last is the result for
    // pixel 4. For the plain tables the two are equal.
    struct Case
    {
        const char* what;
        SpanAlphaCopyTable* table;
        uint16_t d, s;
        uint8_t alpha;
        uint32_t level;
        uint16_t grouped, last;
    };
    const Case cases[] = {
        {"plain 255", &SpanAlphaCopy16, 0x0000, 0xFFFF, 255, 255, 0xF7DE, 0xF7DE},
        {"plain 255 black", &SpanAlphaCopy16, 0xFFFF, 0x0000, 255, 255, 0x0000, 0x0000},
        {"plain 128", &SpanAlphaCopy16, 0x0000, 0xFFFF, 128, 255, 0x7BEF, 0x7BEF},
        {"plain 128 black", &SpanAlphaCopy16, 0xFFFF, 0x0000, 128, 255, 0x7BEF, 0x7BEF},
        {"plain 4 black", &SpanAlphaCopy16, 0xFFFF, 0x0000, 4, 255, 0xFFDF, 0xFFDF},
        {"plain 4 white", &SpanAlphaCopy16, 0x0000, 0xFFFF, 4, 255, 0x0000, 0x0000},
        {"plain 3", &SpanAlphaCopy16, 0x1234, 0xFFFF, 3, 255, 0x1234, 0x1234},
        {"vector 128", &SpanAlphaCopy16Mmx, 0x0000, 0xFFFF, 128, 255, 0x8410, 0x7BEF},
        {"vector 255", &SpanAlphaCopy16Mmx, 0x0000, 0xFFFF, 255, 255, 0xFFFF, 0xF7DE},
        {"vector 4", &SpanAlphaCopy16Mmx, 0x0000, 0xFFFF, 4, 255, 0x0020, 0x0000},
        {"vector 8", &SpanAlphaCopy16Mmx, 0x0000, 0xFFFF, 8, 255, 0x0841, 0x0020},
        {"vector alpha x level", &SpanAlphaOpacityCopy16Mmx, 0x0000, 0xFFFF, 8, 255, 0x0020, 0x0020},
        {"plain alpha x level", &SpanAlphaOpacityCopy16, 0x0000, 0xFFFF, 255, 128, 0x7BEF, 0x7BEF},
    };
    for (const Case& c : cases)
    {
        // In the vector case with alpha 8, the group has weights 1 of 31 and 2 of 63, giving
        // 0x0841. The leftover pixel computes 31 / 32 = 0 and 126 / 64 = 1, giving 0x0020.
        CurrentOpacityRow = ScaledProductTable[c.level];
        uint8_t dst[10], src[10], alpha[5];
        for (int i = 0; i < 5; ++i)
        {
            Put16(dst + 2 * i, c.d);
            Put16(src + 2 * i, c.s);
            alpha[i] = c.alpha;
        }
        (*c.table)[5](dst, src, alpha, 5);
        EXPECT_EQ(Get16(dst), c.grouped) << c.what;
        EXPECT_EQ(Get16(dst + 8), c.last) << c.what;
    }

    // The opacity pair at level 128: groups round, the plain table does not;
    // the vector fill takes its alpha from the row like the plain one.
    CurrentOpacityRow = ScaledProductTable[128];
    uint8_t dst[10] = {}, src[10];
    for (int i = 0; i < 5; ++i)
        Put16(src + 2 * i, 0xFFFF);
    SpanOpacityCopy16Mmx[5](dst, src, 5);
    EXPECT_EQ(Get16(dst), 0x8410);
    EXPECT_EQ(Get16(dst + 8), 0x7BEF);
    std::memset(dst, 0, sizeof dst);
    SpanOpacityCopy16[5](dst, src, 5);
    EXPECT_EQ(Get16(dst), 0x7BEF);

    CurrentOpacityRow = ScaledProductTable[255];
    std::memset(dst, 0, sizeof dst);
    // Noise fills the upper bits of both words; the fill sees white and alpha 8. Its weight is 8 *
    // 255 / 255 = 8, so the group gives 0x0841, where the copy with the same alpha and level
    // weighs 7 and gives 0x0020.
    SpanAlphaOpacityFill16Mmx[5](dst, 0xABCDFFFF, 0xFFFFFF08, 5);
    EXPECT_EQ(Get16(dst), 0x0841);
    EXPECT_EQ(Get16(dst + 8), 0x0020);
}

TEST_F(RunSpanTablesTest, Blend24Examples)
{
    struct Case
    {
        uint8_t d, s, alpha, expected;
    };
    // The pair 127 and 128 at alpha 2 marks the first step: 254 >> 8 is 0 and 256 >> 8 is 1. From
    // 255 toward 0 at alpha 128, (-32640 + 255) >> 8 is -127, which leaves 128.
    for (const Case& c : {Case{0, 255, 255, 254}, Case{255, 0, 255, 1}, Case{0, 255, 128, 127}, Case{255, 0, 128, 128},
                          Case{0, 255, 1, 0}, Case{0, 127, 2, 0}, Case{0, 128, 2, 1}, Case{9, 200, 0, 9}})
    {
        uint8_t dst[3] = {c.d, c.d, c.d};
        const uint8_t src[3] = {c.s, c.s, c.s};
        SpanAlphaCopy24[1](dst, src, &c.alpha, 1);
        EXPECT_EQ(dst[1], c.expected) << int(c.d) << " " << int(c.s) << " " << int(c.alpha);
    }
}

// The blitters take the vector tables when the processor check reports them.
TEST_F(RunSpanTablesTest, TheProcessorCheckChoosesTheBlendTables)
{
    Cpu_ForceVectorForms(CpuVectorForms::On);
    // The set follows the forced setting at once; no InstallSpanTables call is needed between the
    // switch and the query.
    EXPECT_EQ(GetAlpha16SpanSet().alphaCopy, &SpanAlphaCopy16Mmx);
    EXPECT_EQ(GetAlpha16SpanSet().alphaOpacityFill, &SpanAlphaOpacityFill16Mmx);
    Cpu_ForceVectorForms(CpuVectorForms::Off);
    EXPECT_EQ(GetAlpha16SpanSet().alphaCopy, &SpanAlphaCopy16);
    EXPECT_EQ(GetAlpha16SpanSet().opacityFill, &SpanOpacityFill16);
    Cpu_ForceVectorForms(CpuVectorForms::Detected);
}
} // namespace
