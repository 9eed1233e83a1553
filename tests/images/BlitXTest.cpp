/*
 * Tests CFrame::BlitX from the outside: each case fills a BlitXParams, draws a patterned source
 * into a destination frame, then checks the return value, the out rectangle and the destination's
 * pixels or hash. Untransformed tinted draws are told from transformed ones by probe tint types,
 * which the fixture installs through the tint hooks and which bump global counters as they copy.
 * Because the hooks and counters are global, the fixture saves the hooks before replacing them,
 * zeroes the counters for each test and puts the hooks back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/images/FrameTestHelpers.h"
#include "blit/NormalBlitters.h"
#include "images/BlitXTintTypes.h"
#include "images/FrameCaches.h"
#include "tests/support/FrameHash.h"

namespace
{
// Tint types that count their draws and copy like "Normal", so tests see
// which type an untransformed draw went through and where it landed.
// (Whole variables: clang 14 takes no member's address as a template argument.)
int g_tintAlphaDraws = 0;
int g_tintAdditiveDraws = 0;

// The counter is a template argument because a blitter is registered as a plain function pointer
// with a fixed signature, which leaves no room to pass one in. Each counter thus gets its own
// function.
template <int* Counter>
void CountedCopy32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                   const FrameRect* destRect, CBlitType* type)
{
    ++*Counter;
    BlitNormal32To32(source, sourceRect, dest, destRect, type);
}

template <int* Counter>
void CountedCopy32To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect, CBlitType* type)
{
    ++*Counter;
    BlitNormal32To16(source, sourceRect, dest, destRect, type);
}

// Takes no arguments so that an instance can serve directly as a tint hook. It returns a new
// object on each call and keeps no pointer to it.
template <int* Counter>
CBlitType* MakeProbeType()
{
    CBlitType* type = new CBlitType();
    // Both entries take a 32-bit source; the destination depth, 32 or 16, picks the copy.
    type->AddBlitter(32, 0, 32, 0, &CountedCopy32<Counter>);
    type->AddBlitter(32, 0, 16, 0, &CountedCopy32To16<Counter>);
    return type;
}

constexpr uint32_t kRedTint = 0xFFFF8080u; // alpha 255, red 255, green and blue 128
constexpr uint32_t kWhiteTint = 0xFFFFFFFFu;

class BlitXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        // Must come before the hooks are set, or the probes themselves would be saved and TearDown
        // would leave them installed for later tests.
        BlitXTint_GetHooks(&m_savedAlpha, &m_savedAdditive);
        BlitXTint_SetHooks(&MakeProbeType<&g_tintAlphaDraws>, &MakeProbeType<&g_tintAdditiveDraws>);
        // The counters are globals and outlive the fixture object, so counts from an earlier test
        // would otherwise carry over.
        g_tintAlphaDraws = g_tintAdditiveDraws = 0;
    }
    void TearDown() override { BlitXTint_SetHooks(m_savedAlpha, m_savedAdditive); }

    // The default tint is not white on purpose: an untransformed white draw bypasses the probe
    // types, so it would not be counted.
    static BlitXParams Params(CFrame& source, float x, float y, uint32_t tint = kRedTint)
    {
        BlitXParams p;
        p.source = &source;
        p.x = x;
        p.y = y;
        p.tint = tint;
        // A marker no draw here is expected to produce. If it is still there after BlitX, the call
        // returned without writing the out rectangle.
        p.outRect = {7, 7, 7, 7};
        return p;
    }

private:
    BlitTypeMaker m_savedAlpha = nullptr;
    BlitTypeMaker m_savedAdditive = nullptr;
};

TEST_F(BlitXTest, TintAlphaThresholdSkipsInvisibleDraws)
{
    // (max alpha x tint alpha) >> 8 must exceed 8: 9 x 255 = 2295 draws
    // nothing, 10 x 255 = 2550 draws.
    const struct
    {
        // The pairs sit on both sides of the limit: 23 x 100 = 2300 gives 8 after the shift and is
        // skipped, while 25 x 100 = 2500 gives 9 and draws.
        uint8_t sourceAlpha;
        uint32_t tintAlpha;
        bool draws;
    } cases[] = {{255, 9, false}, {255, 10, true}, {23, 100, false}, {25, 100, true}, {0, 255, false}};
    for (const auto& c : cases)
    {
        CFrame source;
        MakePattern32(source, 4, 4, c.sourceAlpha);
        CFrame dest;
        dest.Create(16, 16, 32);
        const uint64_t blank = FrameHash(dest);
        BlitXParams p = Params(source, 8.0f, 8.0f, (c.tintAlpha << 24) | 0xFFFFFF);
        p.angle = 30.0f;
        // A draw skipped for being too faint still counts as success; only the untouched out
        // rectangle and pixels show that nothing happened.
        EXPECT_TRUE(dest.BlitX(&p));
        EXPECT_EQ(Corners(p.outRect) != std::tuple(7, 7, 7, 7), c.draws) << int(c.sourceAlpha) << " " << c.tintAlpha;
        EXPECT_EQ(FrameHash(dest) != blank, c.draws && c.sourceAlpha > 10) << int(c.sourceAlpha) << " " << c.tintAlpha;
    }
}

TEST_F(BlitXTest, FastOrTransformedPath)
{
    // Angles up to half a degree count as none, but a scale of 0.999 or a half-pixel position
    // already needs the transformed path. The last row shows that a 2 x 2 source goes the fast way
    // even when rotated, scaled, mirrored and off the pixel grid at once.
    const struct
    {
        const char* name;
        float x, angle, scale;
        uint32_t flags;
        uint32_t size;
        bool fast;
    } cases[] = {
        {"plain", 8.0f, 0.0f, 1.0f, 0, 6, true},
        {"angle 0.4", 8.0f, 0.4f, 1.0f, 0, 6, true},
        {"angle -0.5", 8.0f, -0.5f, 1.0f, 0, 6, true},
        {"angle 0.6", 8.0f, 0.6f, 1.0f, 0, 6, false},
        {"angle -0.6", 8.0f, -0.6f, 1.0f, 0, 6, false},
        {"mirror vertically", 8.0f, 0.0f, 1.0f, BlitXParams::kMirrorY, 6, false},
        {"mirror horizontally", 8.0f, 0.0f, 1.0f, BlitXParams::kMirrorX, 6, false},
        {"half pixel", 8.5f, 0.0f, 1.0f, 0, 6, false},
        {"scaled", 8.0f, 0.0f, 0.999f, 0, 6, false},
        {"tiny source", 8.5f, 45.0f, 2.0f, BlitXParams::kMirrorX, 2, true},
    };
    for (const auto& c : cases)
    {
        CFrame source;
        MakePattern32(source, c.size, c.size);
        CFrame dest;
        dest.Create(24, 24, 32);
        BlitXParams p = Params(source, c.x, 8.0f);
        p.angle = c.angle;
        p.scaleX = p.scaleY = c.scale;
        p.flags = c.flags;
        // Reset for each row, since the check below expects exactly 0 or 1 draws for this row
        // alone.
        g_tintAlphaDraws = g_tintAdditiveDraws = 0;
        const uint64_t blank = FrameHash(dest);
        EXPECT_TRUE(dest.BlitX(&p)) << c.name;
        EXPECT_EQ(g_tintAlphaDraws, c.fast ? 1 : 0) << c.name;
        EXPECT_NE(FrameHash(dest), blank) << c.name; // one path or the other drew
    }
}

TEST_F(BlitXTest, FastPathPlacesTheOriginAndChoosesTheTintType)
{
    CFrame source;
    MakePattern32(source, 6, 4);
    // The hot spot shifts the drawn rectangle: 7 - 1 = 6 and 3 - 2 = 1 give the top left corner,
    // and adding the 6 x 4 size gives 12 and 5.
    source.SetOffset(-1, -2);
    CFrame dest;
    dest.Create(24, 24, 32);
    BlitXParams p = Params(source, 10.0f, 5.0f);
    p.originX = 2.5f;
    p.originY = 1.5f;
    ASSERT_TRUE(dest.BlitX(&p));
    EXPECT_EQ(g_tintAlphaDraws, 1);
    // Drawn at trunc(10 - 2.5) = 7, trunc(5 - 1.5) = 3 with the hot spot at
    // (-1, -2); the out rectangle truncates the unrounded position.
    EXPECT_EQ(Corners(p.outRect), std::tuple(6, 1, 12, 5));
    EXPECT_EQ(Pixel32(dest, 6, 1), Pixel32(source, 0, 0));
    EXPECT_EQ(Pixel32(dest, 11, 4), Pixel32(source, 5, 3));
    // One column left of the rectangle, so it must still be blank.
    EXPECT_EQ(Pixel32(dest, 5, 1), 0u);

    // The counters are not reset within this test. The additive draw must raise its own counter to
    // 1 while the alpha counter stays at 1, which is checked after the white draw.
    p.flags = BlitXParams::kAdditive;
    ASSERT_TRUE(dest.BlitX(&p));
    EXPECT_EQ(g_tintAdditiveDraws, 1);

    // A white tint goes through "Transparent Mask" at the tint's alpha, and
    // its opacity is put back.
    p = Params(source, 10.0f, 5.0f, 0x80FFFFFFu);
    ASSERT_TRUE(dest.BlitX(&p));
    EXPECT_EQ(g_tintAlphaDraws, 1);
    EXPECT_EQ(g_tintAdditiveDraws, 1);
    // The blit type is shared, so an opacity left at the tint's alpha would leak into later draws
    // that use it.
    EXPECT_EQ(BlitType_Get(1)->GetOpacity(), 1.0f);
}

TEST_F(BlitXTest, TransformedWhiteTintDrawsTheSourceUntinted)
{
    CFrame source;
    MakePattern32(source, 8, 8);
    CFrame dest;
    dest.Create(32, 32, 32);
    // Mirrored about x = 16: source column u lands on 15 - u.
    BlitXParams p = Params(source, 16.0f, 4.0f, 0x80FFFFFFu);
    p.flags = BlitXParams::kMirrorX;
    ASSERT_TRUE(dest.BlitX(&p));
    EXPECT_EQ(Corners(p.outRect), std::tuple(8, 4, 16, 12));
    // Source column 0 lands on 15 and column 7 on 8. Row 6 is source row 2 drawn from y = 4. The
    // pixels must match exactly although the tint's alpha is only 0x80.
    for (uint32_t u = 0; u < 8; ++u)
        EXPECT_EQ(Pixel32(dest, 15 - u, 6), Pixel32(source, u, 2)) << u;
    // Columns 7 and 16 lie just outside the rectangle, whose right edge is exclusive.
    EXPECT_EQ(Pixel32(dest, 7, 6), 0u);
    EXPECT_EQ(Pixel32(dest, 16, 6), 0u);
}

TEST_F(BlitXTest, TransformedDrawsFollowTheDestinationOffsets)
{
    CFrame source;
    MakePattern32(source, 8, 6);
    CFrame plain, moved;
    plain.Create(32, 32, 32);
    moved.Create(32, 32, 32);
    moved.SetOffset(-4, 3);
    BlitXParams a = Params(source, 12.25f, 9.5f);
    a.angle = 20.0f;
    BlitXParams b = a;
    // Moving the position by the destination's own offset cancels it: 8.25 - (-4) = 12.25 and 12.5
    // - 3 = 9.5. Both frames therefore get the same pixels, fractions included, while the out
    // rectangles differ by the offset.
    b.x -= 4.0f;
    b.y += 3.0f;
    ASSERT_TRUE(plain.BlitX(&a));
    ASSERT_TRUE(moved.BlitX(&b));
    EXPECT_EQ(FrameHash(plain), FrameHash(moved));
    EXPECT_EQ(a.outRect.left - 4, b.outRect.left);
    EXPECT_EQ(a.outRect.bottom + 3, b.outRect.bottom);
}

TEST_F(BlitXTest, ReducedLevelsKeepTheOriginInPlace)
{
    CFrame source;
    MakePattern32(source, 32, 32);
    CFrame dest;
    dest.Create(40, 40, 32);
    // Scale 0.5 draws the 16 x 16 level at 1.0; the origin (16, 16) of the
    // source is (8, 8) of the level, so the centre stays at (20, 20).
    BlitXParams p = Params(source, 20.0f, 20.0f, kWhiteTint);
    p.scaleX = p.scaleY = 0.5f;
    p.originX = p.originY = 16.0f;
    ASSERT_TRUE(dest.BlitX(&p));
    EXPECT_EQ(Corners(p.outRect), std::tuple(12, 12, 28, 28));
    // Level 0 is the first reduced level, not the source itself. Its corner lands at 20 - 8 = 12,
    // and the white tint keeps its colours unchanged.
    EXPECT_EQ(Pixel32(dest, 12, 12), Pixel32(*static_cast<CFrame*>(GetMipMaps(&source)->GetLevel(0)), 0, 0));
}

TEST_F(BlitXTest, RefusedAndCulledDraws)
{
    CFrame source;
    MakePattern32(source, 4, 4);
    CFrame dest;
    dest.Create(16, 16, 32);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN needs its own case because every ordered comparison with it is false, so a test such as
    // scale <= 0 would let it through.
    for (float scale : {0.0f, -1.0f, nan})
    {
        BlitXParams p = Params(source, 4.0f, 4.0f);
        p.scaleY = scale;
        EXPECT_FALSE(dest.BlitX(&p)) << scale;
    }
    // A frame cannot be drawn into itself. Params keeps only the pointer, so filling dest
    // afterwards is fine, and it also gives the culling check below a frame that is not blank.
    BlitXParams self = Params(dest, 4.0f, 4.0f);
    MakePattern32(dest, 16, 16);
    EXPECT_FALSE(dest.BlitX(&self));
    BlitXParams badPosition = Params(source, nan, 4.0f);
    EXPECT_FALSE(dest.BlitX(&badPosition));

    // Far outside for the source's reach: culled, out rectangle 0.
    BlitXParams far = Params(source, -100.0f, 4.0f);
    far.angle = 45.0f;
    const uint64_t before = FrameHash(dest);
    // Unlike the refused draws above, a culled one returns true and overwrites the 7s in the out
    // rectangle with 0.
    EXPECT_TRUE(dest.BlitX(&far));
    EXPECT_EQ(Corners(far.outRect), std::tuple(0, 0, 0, 0));
    EXPECT_EQ(FrameHash(dest), before);
}

TEST_F(BlitXTest, TransformedDrawsOnlyIntoPlain32BitFrames)
{
    CFrame source;
    MakePattern32(source, 8, 8);
    for (uint32_t depth : {16u, 24u})
    {
        CFrame dest;
        dest.Create(32, 32, depth);
        const uint64_t blank = FrameHash(dest);
        BlitXParams rotated = Params(source, 16.0f, 16.0f);
        rotated.angle = 30.0f;
        BlitXParams scaled = Params(source, 16.0f, 16.0f);
        scaled.scaleX = 1.5f;
        BlitXParams mirrored = Params(source, 16.0f, 16.0f, kWhiteTint);
        mirrored.flags = BlitXParams::kMirrorY | BlitXParams::kAdditive;
        // Pointers, so that BlitX works on the named objects and not on copies. A refused draw
        // must leave the out rectangle's 7s alone.
        for (BlitXParams* p : {&rotated, &scaled, &mirrored})
        {
            EXPECT_FALSE(dest.BlitX(p)) << depth;
            EXPECT_EQ(Corners(p->outRect), std::tuple(7, 7, 7, 7));
        }
        EXPECT_EQ(FrameHash(dest), blank) << depth;
    }
}

TEST_F(BlitXTest, SourceIsConvertedTo32BitsInPlace)
{
    CFrame source;
    source.Create(4, 3, 16);
    source.SetOffset(3, -2);
    SetPixel16(source, 1, 2, 0xF800); // pure red
    CFrame dest;
    dest.Create(16, 16, 32);
    BlitXParams p = Params(source, 5.0f, 5.0f);
    ASSERT_TRUE(dest.BlitX(&p));
    EXPECT_EQ(source.GetBitDepth(), 32u);
    EXPECT_EQ(source.GetXOffset(), 3);
    EXPECT_EQ(source.GetYOffset(), -2);
    // Bytes 2 and 3 are red and alpha. The full 5-bit red must widen to 0xFF, not 0xF8, and the
    // pixel must come out opaque.
    EXPECT_EQ(PixelAt(source, 1, 2)[2], 0xFF);
    EXPECT_EQ(PixelAt(source, 1, 2)[3], 0xFF);

    // A run-length source that "Normal" cannot turn into 32 bits stays as it
    // is, and nothing is drawn.
    CFrame packed;
    packed.SetSize(4, 4);
    packed.SetFlags(CFrame::kDepth24 | CFrame::kStorageRleAlpha);
    BlitXParams q = Params(packed, 5.0f, 5.0f);
    EXPECT_FALSE(dest.BlitX(&q));
    // Comparing the whole flags value shows that neither the depth nor the storage kind changed
    // when the conversion failed.
    EXPECT_EQ(packed.GetFlags(), CFrame::kDepth24 | CFrame::kStorageRleAlpha);
}
} // namespace
