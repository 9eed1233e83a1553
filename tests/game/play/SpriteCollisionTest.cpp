#include <gtest/gtest.h>

#include <memory>

#include "tests/game/play/PlayTestHelpers.h"
#include "game/play/CSprite.h"

namespace
{
// Two sprites with 4 x 3 frames at the same place: the first opaque in
// columns 0 and 1, the second in columns 2 and 3.
struct Pair
{
    explicit Pair(uint32_t depth)
    {
        left.AddFrame(MakeMaskFrame(depth, {"XX..", "XX..", "XX.."}), false, false);
        right.AddFrame(MakeMaskFrame(depth, {"..XX", "..XX", "..XX"}), false, false);
        a.SetSequence(&left);
        b.SetSequence(&right);
    }
    CSequence left, right;
    CSprite a, b;
};
} // namespace

class SpriteCollisionTest : public ::testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override { PreparePlayTests(); }
};

TEST_P(SpriteCollisionTest, OnlyOpaquePixelsTouch)
{
    ScopedScreenDepth depth(GetParam());
    Pair pair(GetParam());
    // Frames overlap, opaque pixels do not.
    EXPECT_FALSE(pair.a.CollidesWith(&pair.b));
    EXPECT_FALSE(pair.b.CollidesWith(&pair.a));
    // One pixel to the left: column 2 of b meets column 1 of a.
    pair.b.SetPosition({-1.0f, 0.0f});
    EXPECT_TRUE(pair.a.CollidesWith(&pair.b));
    EXPECT_TRUE(pair.b.CollidesWith(&pair.a));
    // Frames side by side do not overlap at all.
    pair.b.SetPosition({-4.0f, 0.0f});
    EXPECT_FALSE(pair.a.CollidesWith(&pair.b));
    // Only sprites live for collision take part.
    pair.b.SetPosition({-1.0f, 0.0f});
    for (uint32_t flags : {0u, 1u, 2u, 7u})
    {
        pair.b.m_Flags = flags;
        EXPECT_FALSE(pair.a.CollidesWith(&pair.b)) << flags;
        EXPECT_FALSE(pair.b.CollidesWith(&pair.a)) << flags;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SpriteCollisionTest, ::testing::Values(8u, 16u, 24u, 32u));

TEST(SpriteCollisionScratchTest, ADepthChangeRemakesBothScratchFrames)
{
    PreparePlayTests();
    CSprite::FreeScratchFrames();
    {
        // Both scratch frames become 40 x 30 at 8 bits.
        ScopedScreenDepth depth(8);
        CSequence big;
        big.AddFrame(MakeSolidFrame(8, 40, 30), false, false);
        CSprite a, b;
        a.SetSequence(&big);
        b.SetSequence(&big);
        EXPECT_TRUE(a.CollidesWith(&b));
    }
    ScopedScreenDepth depth(32);
    // A smaller rectangle: the frames are large enough but of the old depth.
    CSequence small;
    small.AddFrame(MakeMaskFrame(32, {"..X", "..."}), false, false);
    CSequence under;
    under.AddFrame(MakeMaskFrame(32, {"...", "..X"}), false, false);
    CSprite c, d;
    c.SetSequence(&small);
    d.SetSequence(&under);
    EXPECT_FALSE(c.CollidesWith(&d));
    d.SetPosition({0.0f, -1.0f});
    EXPECT_TRUE(c.CollidesWith(&d));

    // A wider rectangle grows them: 32-bit rows read inside frames made for
    // them.
    CSequence wide;
    wide.AddFrame(MakeMaskFrame(32, {std::string(60, '.') + "X", std::string(61, '.')}), false, false);
    CSequence other;
    other.AddFrame(MakeMaskFrame(32, {std::string(61, '.'), std::string(60, '.') + "X"}), false, false);
    CSprite a, b;
    a.SetSequence(&wide);
    b.SetSequence(&other);
    EXPECT_FALSE(a.CollidesWith(&b));
    b.SetPosition({0.0f, -1.0f});
    EXPECT_TRUE(a.CollidesWith(&b));
}
