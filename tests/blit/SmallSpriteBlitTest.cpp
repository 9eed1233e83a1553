/*
 * Checks that a run-length alpha sprite drawn through its small-sprite form gives the same pixels
 * as one drawn straight from its runs. Random sprites with fixed seeds are drawn by DrawEverywhere
 * into equal destinations, once with the form switched on and once off, and the two results are
 * compared byte for byte. The switch is shared by the whole process, so each draw sets it and
 * turns it on again afterwards. Further tests cover frames that get no form and a frame whose
 * planes are replaced.
 */
#include "blit/SmallSpriteBlit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "blit/TestSeams.h"
#include "tests/blit/BlitTestFrames.h"
#include "blit/BlitTypeRegistration.h"
#include "blit/NormalBlitters.h"
#include "images/CSmallSpriteFormProperty.h"
#include "images/PixelFormat.h"
#include "tests/support/RleFrames.h"

namespace
{
class SmallSpriteBlitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildPixelTables();
        RegisterBlitTypes();
    }
    void TearDown() override { SmallSprite_SetEnabled(true); }
};

// A sprite of runs of every kind: clear, opaque (long ones are copied
// whole), translucent with one alpha (long enough for fills) or with varying
// alpha, of lengths 1 to 40.
void MakeMixedSprite(CFrame& frame, uint32_t width, uint32_t height, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> values(size_t(width) * height);
    std::vector<uint8_t> alpha(values.size());
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width;)
        {
            // The run is cut at the row's end, so none goes over into the next row; the inner loop
            // advances x, which is why the outer one has no step.
            const uint32_t n = std::min<uint32_t>(width - x, 1 + random() % 40);
            const uint32_t kind = random() % 4;
            const uint8_t one = uint8_t(random());
            const uint16_t colour = uint16_t(random());
            for (uint32_t i = 0; i < n; ++i, ++x)
            {
                const size_t at = size_t(y) * width + x;
                values[at] = kind == 2 ? colour : uint16_t(random());
                // Kind 3 takes 1 + r % 254, from 1 to 254, so it is never clear or opaque; the one
                // alpha of kind 2 may be any byte, 0 and 255 included.
                alpha[at] = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? one : uint8_t(1 + random() % 254);
            }
        }
    MakeRleAlphaFrame(frame, values.data(), alpha.data(), width, height, 16);
}

void FillRandom(CFrame& frame, uint32_t seed)
{
    std::mt19937 random(seed);
    // The pitch counts pixels, two bytes each, so any padding after a row is filled too and Pixels
    // compares it.
    const size_t bytes = size_t(frame.GetPitch()) * frame.GetHeight() * 2;
    for (size_t i = 0; i < bytes; ++i)
        frame.GetBits()[i] = uint8_t(random());
}

std::vector<uint8_t> Pixels(CFrame& frame)
{
    return {frame.GetBits(), frame.GetBits() + size_t(frame.GetPitch()) * frame.GetHeight() * 2};
}

// The destination after drawing the sprite at every place that puts it
// whole, cut at any side, or partly outside, with or without the form.
std::vector<uint8_t> DrawEverywhere(CFrame& sprite, uint32_t destWidth, uint32_t destHeight, CBlitType* type, bool form)
{
    SmallSprite_SetEnabled(form);
    CFrame dest;
    dest.Create(destWidth, destHeight, 16);
    FillRandom(dest, 99);
    const int w = sprite.GetWidth(), h = sprite.GetHeight();
    // Height 16 starts at -15, with one row showing, and steps by 5; the max keeps the step above
    // 0 for sprites under three rows.
    for (int y = -h + 1; y < int(destHeight); y += std::max(1, h / 3))
        for (int x = -w - 1; x <= int(destWidth) + 1; ++x)
            dest.DrawAt(&sprite, x, y, type);
    SmallSprite_SetEnabled(true);
    return Pixels(dest);
}

TEST_F(SmallSpriteBlitTest, FormDrawsThePixelsOfTheRunsInBothForms)
{
    struct Case
    {
        uint32_t width, height, destWidth, destHeight;
    };
    // Destinations wider than, as wide as and narrower than eight pixels.
    const Case cases[] = {{1, 1, 40, 4},    {7, 3, 40, 8}, {16, 16, 53, 20}, {33, 9, 70, 12},
                          {64, 64, 90, 70}, {20, 5, 5, 6}, {9, 4, 8, 5}};
    for (BlitterFunction blitter : {&BlitRleAlpha16To16, &BlitRleAlpha16To16Mmx})
    {
        CBlitType type;
        type.AddBlitter(16, CFrame::kStorageRleAlpha, 16, CFrame::kStoragePlain, blitter);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " onto " << c.destWidth << " wide, "
                                            << (blitter == &BlitRleAlpha16To16Mmx ? "vector" : "scalar"));
            CFrame sprite;
            MakeMixedSprite(sprite, c.width, c.height, c.width * 131 + c.height);
            // Without a form both draws would go through the runs and the comparison would prove
            // nothing.
            ASSERT_NE(GetSmallSpriteForm(&sprite), nullptr);
            EXPECT_EQ(DrawEverywhere(sprite, c.destWidth, c.destHeight, &type, true),
                      DrawEverywhere(sprite, c.destWidth, c.destHeight, &type, false));
        }
    }
}

TEST_F(SmallSpriteBlitTest, FramesWithoutAFormDrawFromTheirRuns)
{
    // Planes that cover one pixel twice: the opaque pixel, then the blend over it.
    CFrame overlapping;
    // Pixel 0 is opaque, pixel 1 is in both planes (blended at 128), pixel 2 is blended at 200 and
    // pixel 3 is clear.
    MakeRleAlpha16Frame(overlapping, 4, {RleRow(2).Literal({0xF800, 0xF800}).Skip(2)},
                        {RleRow(2).Skip(1).Literal({0x001F, 0x001F}, {128, 200}).Skip(1)});
    EXPECT_EQ(GetSmallSpriteForm(&overlapping), nullptr);
    CFrame large;
    MakeMixedSprite(large, CSmallSpriteFormProperty::kMaxWidth + 1, 4, 5);
    EXPECT_EQ(GetSmallSpriteForm(&large), nullptr);

    CBlitType type;
    type.AddBlitter(16, CFrame::kStorageRleAlpha, 16, CFrame::kStoragePlain, &BlitRleAlpha16To16Mmx);
    CFrame dest;
    dest.Create(8, 1, 16);
    dest.DrawAt(&overlapping, 0, 0, &type);
    uint16_t second;
    std::memcpy(&second, dest.GetBits() + 2, 2);
    EXPECT_NE(second, 0xF800); // blended over the red pixel
    // Some red left shows that the opaque pixel was drawn before the blend.
    EXPECT_NE(second & 0xF800, 0);
}

TEST_F(SmallSpriteBlitTest, FormFollowsNewPlanes)
{
    CBlitType type;
    type.AddBlitter(16, CFrame::kStorageRleAlpha, 16, CFrame::kStoragePlain, &BlitRleAlpha16To16Mmx);
    CFrame sprite;
    MakeMixedSprite(sprite, 12, 6, 1);
    // Draws with the form on before the planes change, so a form kept from them would show up
    // below as wrong pixels.
    DrawEverywhere(sprite, 30, 10, &type, true);
    for (uint32_t seed : {2u, 3u})
    {
        // The same frame object, new planes (of another size with seed 3).
        MakeMixedSprite(sprite, seed == 2 ? 12 : 15, 6, seed);
        EXPECT_EQ(DrawEverywhere(sprite, 30, 10, &type, true), DrawEverywhere(sprite, 30, 10, &type, false));
    }
}
} // namespace
