/*
 * Draws single pixels, rows and run-length frames through the mask type and its relatives and
 * compares the results with exact values. DrawOne does this for one pixel: it makes two 1 x 1
 * frames, draws one over the other with a given opacity and tint and returns the destination word.
 * The blit types are shared objects, so DrawOne puts the opacity back to 1.0 after use. The choice
 * between plain and vector code is shared state too and is reset after each test.
 */
#include "blit/CTransparentMaskBlitType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "blit/BlitState.h"
#include "blit/BlitTypeRegistration.h"
#include "blit/MaskBlitters.h"
#include "blit/NormalBlitters.h"
#include "blit/RunSpanTables.h"
#include "foundation/CpuInfo.h"
#include "foundation/TestSeams.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"
#include "objects/CNamedValueList.h"
#include "objects/DebugSwitch.h"
#include "tests/support/RleFrames.h"

namespace
{
class TransparentMaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildPixelTables();
        RegisterBlitTypes();
    }
    void TearDown() override { Cpu_ForceVectorForms(CpuVectorForms::Detected); }
};

enum class Type
{
    Normal,
    Mask,
    TintAlpha,
    TintAdditive,
};

// TintAdditive is served by the default branch, which also gives the function a return on every
// path.
CBlitType* TypeOf(Type t)
{
    switch (t)
    {
    case Type::Normal: return GetNormalBlitType();
    case Type::Mask: return GetTransparentMaskBlitType();
    case Type::TintAlpha: return GetTintAlphaBlitType();
    default: return GetTintAdditiveBlitType();
    }
}

// One source pixel drawn over one destination pixel; pixels as little-endian
// words of the frame's depth.
uint32_t DrawOne(Type t, uint32_t sourceDepth, uint32_t source, uint32_t destDepth, uint32_t dest, float opacity,
                 uint32_t tint = 0)
{
    CFrame s, d;
    s.Create(1, 1, sourceDepth);
    d.Create(1, 1, destDepth);
    // Copying depth / 8 bytes takes the low bytes of the word, so the 24-bit pixel 0x010203 is
    // stored as 3, 2, 1.
    std::memcpy(s.GetBits(), &source, sourceDepth / 8);
    std::memcpy(d.GetBits(), &dest, destDepth / 8);
    CBlitType* type = TypeOf(t);
    type->SetOpacity(opacity);
    // The tint stays set on the shared type, so each call gives its own; the default of 0 replaces
    // that of the call before.
    type->SetTint(tint);
    d.DrawAt(&s, 0, 0, type);
    // Later draws through the same object, such as the whole-row test, do not set the opacity and
    // count on 1.0.
    type->SetOpacity(1.0f);
    // The word starts at 0, so the bytes above the destination's depth compare as 0.
    uint32_t out = 0;
    std::memcpy(&out, d.GetBits(), destDepth / 8);
    return out;
}

TEST_F(TransparentMaskTest, WorkedExamplesHoldExactly)
{
    const uint32_t white565 = 0xFFFF, white24 = 0xFFFFFF, opaqueWhite = 0xFFFFFFFF;
    // With 32-bit pixels on both sides, alpha 7 is skipped, 8 blends and 248 copies the whole
    // word. Blends round down: at alpha 128 white over black and black over white both come to
    // 127.5 and give 0x7F; alpha 8 takes 255 * 8 / 256 = 7.97 off white, leaving 247, or 0xF7.
    const struct
    {
        const char* name;
        Type type;
        // Onto 24 bits the limits differ: alpha 252 still blends, to 0xFC over black, and 253
        // copies. A 16-bit source is widened, so level 11 of red becomes 91, not the 88 of a plain
        // shift by 3.
        uint32_t sourceDepth, source, destDepth, dest;
        // Mask draws from 8-bit and 16-bit sources ignore the opacity and leave out the value 0,
        // while 32-bit sources blend by alpha and opacity together: at 0.999 onto 24 bits alpha 5
        // is skipped and 6 blends.
        float opacity;
        uint32_t tint;
        // The fourth byte counts too: a mask blend turns 0xFF into 0, a copy brings in the
        // source's 0xF8, and the tint-alpha blend leaves 0x40 in place.
        uint32_t expected;
    } cases[] = {
        {"565 at 1.0 copies", Type::Normal, 16, white565, 16, 0, 1.0f, 0, white565},
        {"565 at 0.999 blends 31/32, 63/64", Type::Normal, 16, white565, 16, 0, 0.999f, 0, 30u << 11 | 62u << 5 | 30},
        {"mask 16: pixel 0 not drawn", Type::Mask, 16, 0x0000, 16, 0x1234, 1.0f, 0, 0x1234},
        {"mask 16: darkest blue drawn", Type::Mask, 16, 0x0001, 16, 0x1234, 1.0f, 0, 0x0001},
        {"mask 16: opacity has no effect", Type::Mask, 16, 0x0001, 16, 0x1234, 0.0f, 0, 0x0001},
        {"mask 8: index 0 not drawn", Type::Mask, 8, 0, 8, 7, 1.0f, 0, 7},
        {"mask 8: index drawn at 0.5", Type::Mask, 8, 9, 8, 7, 0.5f, 0, 9},
        {"mask 16 to 24 widens", Type::Mask, 16, 11u << 11, 24, 0, 1.0f, 0, 91u << 16},
        {"32->32 alpha 7 skipped", Type::Mask, 32, 0x07FFFFFF, 32, opaqueWhite, 1.0f, 0, opaqueWhite},
        {"32->32 alpha 8 black over white", Type::Mask, 32, 0x08000000, 32, opaqueWhite, 1.0f, 0, 0x00F7F7F7},
        {"32->32 alpha 128 white over black", Type::Mask, 32, 0x80FFFFFF, 32, 0xFF000000, 1.0f, 0, 0x007F7F7F},
        {"32->32 alpha 128 black over white", Type::Mask, 32, 0x80000000, 32, opaqueWhite, 1.0f, 0, 0x007F7F7F},
        {"32->32 alpha 248 copies the word", Type::Mask, 32, 0xF8123456, 32, opaqueWhite, 1.0f, 0, 0xF8123456},
        {"32->32 at 0.5, alpha 255 blends by 128", Type::Mask, 32, opaqueWhite, 32, 0, 0.5f, 0, 0x007F7F7F},
        {"32->32 at 0.5, alpha 15 skipped", Type::Mask, 32, 0x0FFFFFFF, 32, 0x11223344, 0.5f, 0, 0x11223344},
        {"32->32 at 0.0 unchanged", Type::Mask, 32, opaqueWhite, 32, 0x11223344, 0.0f, 0, 0x11223344},
        {"32->24 alpha 252 over black", Type::Mask, 32, 0xFCFFFFFF, 24, 0, 1.0f, 0, 0xFCFCFC},
        {"32->24 alpha 253 copies", Type::Mask, 32, 0xFDFFFFFF, 24, 0, 1.0f, 0, white24},
        {"32->24 alpha 0 skipped", Type::Mask, 32, 0x00FFFFFF, 24, 0x010203, 1.0f, 0, 0x010203},
        {"32->24 at L 255, alpha 5 skipped", Type::Mask, 32, 0x05FFFFFF, 24, 0, 0.999f, 0, 0},
        {"32->24 at L 255, alpha 6 blends", Type::Mask, 32, 0x06FFFFFF, 24, 0, 0.999f, 0, 0x060606},
        {"32->24 at L 255, weight 251 copies", Type::Mask, 32, 0xFBFFFFFF, 24, 0, 0.999f, 0, white24},
        {"32->24 at 0.0 unchanged", Type::Mask, 32, opaqueWhite, 24, 0x010203, 0.0f, 0, 0x010203},
        {"Normal 32->24 at 0.99, alpha 255 copies", Type::Normal, 32, opaqueWhite, 24, 0, 0.99f, 0, white24},
        {"32->16 opaque white over black", Type::Mask, 32, opaqueWhite, 16, 0, 1.0f, 0, 0xFFFF},
        {"32->16 opaque black over white", Type::Mask, 32, 0xFF000000, 16, 0xFFFF, 1.0f, 0, 0x0000},
        {"32->16 alpha 0 keeps the pixel", Type::Mask, 32, 0x00FFFFFF, 16, 0x8410, 1.0f, 0, 0x8410},
        {"tint-additive white onto black", Type::TintAdditive, 32, opaqueWhite, 32, 0xFF000000, 1.0f, opaqueWhite,
         0xFFFCFCFC},
        {"tint-additive white onto white", Type::TintAdditive, 32, opaqueWhite, 32, opaqueWhite, 1.0f, opaqueWhite,
         opaqueWhite},
        {"tint-alpha white", Type::TintAlpha, 32, opaqueWhite, 32, 0xFF000000, 1.0f, opaqueWhite, 0x00FEFEFE},
        {"tint-alpha faint tint skipped", Type::TintAlpha, 32, opaqueWhite, 32, 0x11223344, 1.0f, 0x07FFFFFF,
         0x11223344},
        {"tint-alpha blend keeps alpha byte", Type::TintAlpha, 32, opaqueWhite, 32, 0x40000000, 1.0f, 0x80FF00FF,
         0x407E007E},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawOne(c.type, c.sourceDepth, c.source, c.destDepth, c.dest, c.opacity, c.tint), c.expected)
            << c.name;
}

TEST_F(TransparentMaskTest, StartUpNamesTheTypeAndCompletesTheTables)
{
    DString name;
    // Index 1 has to mean the same type in the list of names and in BlitType_Get.
    BlitTypeNames().GetNameAt(&name, 1);
    EXPECT_STREQ(name.CStr(), "Transparent Mask");
    EXPECT_EQ(BlitType_Get(1), GetTransparentMaskBlitType());
    // SetUp registers the types before each test, so the counts also fail if a repeated
    // registration adds its records again.
    EXPECT_EQ(GetTransparentMaskBlitType()->GetBlitterCount(), 18u);
    EXPECT_EQ(GetNormalBlitType()->GetBlitterCount(), 20u);

    // Two bytes add up to 510 at most, so a table reaching index 511 takes any such sum without a
    // range check.
    EXPECT_EQ(AddSaturationTable[254], 254u);
    EXPECT_EQ(AddSaturationTable[255], 255u);
    EXPECT_EQ(AddSaturationTable[511], 255u);
    // Entries 17 and 63 must be set and hold the same function, so these longer runs share one
    // routine.
    for (const SpanCopyTable* t : {&SpanCopy8, &SpanLevel4Copy8, &SpanCopy16, &SpanOpacityCopy16Mmx, &SpanCopy24})
        EXPECT_TRUE((*t)[17] && (*t)[63] && (*t)[17] == (*t)[63]);
    for (const SpanAlphaFillTable* t : {&SpanAlphaFill16, &SpanAlphaOpacityFill16Mmx, &SpanAlphaOpacityFill24})
        EXPECT_TRUE((*t)[17] && (*t)[63] && (*t)[17] == (*t)[63]);
    EXPECT_EQ(SpanCopy565To32Table[0], &SpanCopy565To32);
    EXPECT_EQ(SpanAlphaFill565To24Table[63], &SpanAlphaFill565To24);
    uint8_t untouched[4] = {1, 2, 3, 4};
    SpanFill565To32Table[0](untouched, 0xFFFF, 0); // a run of 0 writes nothing
    // One white pixel written here would have turned this byte from 1 into 255.
    EXPECT_EQ(untouched[0], 1);
}

TEST_F(TransparentMaskTest, PairsWithoutARecordDrawNothing)
{
    CFrame s24, d16;
    s24.Create(2, 1, 24);
    d16.Create(2, 1, 16);
    std::memset(s24.GetBits(), 0xFF, 6);
    uint16_t converted;
    d16.DrawAt(&s24, 0, 0, GetTransparentMaskBlitType());
    std::memcpy(&converted, d16.GetBits(), 2);
    EXPECT_EQ(converted, 0);
    // The same pair drawn by the normal type gives white, so the 0 above comes from the mask type
    // and not from the frames.
    d16.DrawAt(&s24, 0, 0, GetNormalBlitType());
    std::memcpy(&converted, d16.GetBits(), 2);
    EXPECT_EQ(converted, 0xFFFF);

    // A run-length 16-bit frame: no record onto 24 bits, "Normal"'s onto 32.
    const uint32_t values[2] = {0xF800, 0x07E0};
    const uint8_t alpha[2] = {255, 128};
    CFrame rle, d24, viaMask, viaNormal;
    MakeRleAlphaFrame(rle, values, alpha, 2, 1, 16);
    d24.Create(2, 1, 24);
    d24.DrawAt(&rle, 0, 0, GetTransparentMaskBlitType());
    // Byte 2 is the red byte of the first pixel, which the opaque 0xF800 would have made non-zero.
    EXPECT_EQ(d24.GetBits()[2], 0);
    viaMask.Create(2, 1, 32);
    viaNormal.Create(2, 1, 32);
    viaMask.DrawAt(&rle, 0, 0, GetTransparentMaskBlitType());
    viaNormal.DrawAt(&rle, 0, 0, GetNormalBlitType());
    EXPECT_EQ(std::memcmp(viaMask.GetBits(), viaNormal.GetBits(), 8), 0);
    // Byte 7 is the fourth byte of the second pixel: 4 * 1 + 3.
    EXPECT_EQ(viaMask.GetBits()[7], 128); // the translucent pixel keeps its alpha byte
}

TEST_F(TransparentMaskTest, WholeRows32DrawAsPixelByPixel)
{
    // Every alpha, with colours moving both ways, in a row drawn four pixels at
    // a time (plus a tail of three), against each pixel drawn on its own.
    constexpr uint32_t kCount = 259;
    CFrame s, d;
    s.Create(kCount, 1, 32);
    d.Create(kCount, 1, 32);
    std::vector<uint32_t> source(kCount), dest(kCount);
    for (uint32_t i = 0; i < kCount; ++i)
    {
        // Alpha runs from 0 to 255 and then 0, 1, 2; green falls while alpha rises, and the odd
        // factors 37 and 91 take red and blue through all byte values.
        source[i] = (i % 256) << 24 | (i * 37 % 256) << 16 | (255 - i % 256) << 8 | (i * 91 % 256);
        // The remainder is taken before the subtraction, so blue stays within 0 to 255. The fourth
        // byte 0x5A stays in a skipped pixel and is cleared by a blend.
        dest[i] = 0x5A000000u | (i * 53 % 256) << 16 | (i * 13 % 256) << 8 | (255 - i * 7 % 256);
    }
    std::memcpy(s.GetBits(), source.data(), 4 * kCount);
    std::memcpy(d.GetBits(), dest.data(), 4 * kCount);
    d.DrawAt(&s, 0, 0, GetTransparentMaskBlitType());
    for (uint32_t i = 0; i < kCount; ++i)
    {
        uint32_t out;
        std::memcpy(&out, d.GetBits() + 4 * i, 4);
        // A 1 x 1 frame holds no group of four, so DrawOne gives the lone pixel's result as the
        // reference.
        ASSERT_EQ(out, DrawOne(Type::Mask, 32, source[i], 32, dest[i], 1.0f)) << "pixel " << i;
    }
}

TEST_F(TransparentMaskTest, VectorFormIsChosenOnceAtConstruction)
{
    CFrame rle, d16;
    const uint32_t value = 0xFFFF;
    const uint8_t alpha = 255;
    MakeRleAlphaFrame(rle, &value, &alpha, 1, 1, 16);
    d16.Create(1, 1, 16);
    Cpu_ForceVectorForms(CpuVectorForms::Off);
    CTransparentMaskBlitType plain;
    Cpu_ForceVectorForms(CpuVectorForms::On);
    CTransparentMaskBlitType vector;
    // Each object was built under its own setting. The setting is off again for the lookups, so if
    // FindBlitter read it then, both objects would return the scalar blitter.
    Cpu_ForceVectorForms(CpuVectorForms::Off);
    EXPECT_EQ(plain.FindBlitter(&rle, &d16), &BlitRleAlpha16To16);
    EXPECT_EQ(vector.FindBlitter(&rle, &d16), &BlitRleAlpha16To16Mmx);
    // The detected setting comes back before the span tables are installed again, so nothing
    // chosen there follows a forced one.
    Cpu_ForceVectorForms(CpuVectorForms::Detected);
    InstallSpanTables();
}
} // namespace
