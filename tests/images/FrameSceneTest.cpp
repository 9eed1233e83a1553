// Scripted scenes of the drawing operations, pinned by hash. A changed hash
// means changed pixels: check them before pinning again.
#include <gtest/gtest.h>

#include "foundation/TestSeams.h"
#include "tests/images/FrameTestHelpers.h"
#include "blit/NormalBlitters.h"
#include "foundation/CpuInfo.h"
#include "foundation/Polygon2D.h"
#include "foundation/Vector2D.h"
#include "images/CircleDrawing.h"
#include "images/BlitXTintTypes.h"
#include "tests/support/FrameHash.h"

namespace
{
// The untransformed tinted draw goes through a tint type; here one that
// copies like "Normal", so the scene pins where the fast path draws.
CBlitType* MakeCopyType()
{
    // Only 32-bit sources are registered, for both frame depths, because the scenes hand BlitX
    // nothing but 32-bit patterns. The 16-bit sprite is drawn with DrawAt and the normal type, so
    // it never needs this one.
    CBlitType* type = new CBlitType();
    type->AddBlitter(32, 0, 32, 0, &BlitNormal32To32);
    type->AddBlitter(32, 0, 16, 0, &BlitNormal32To16);
    return type;
}

// Runs each test once with the vector forms off and once with them on. The pinned hashes do not
// depend on the parameter, so both forms must give identical pixels.
class FrameSceneTest : public ::testing::TestWithParam<CpuVectorForms>
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        Cpu_ForceVectorForms(GetParam());
        // The hooks in place are read before they are replaced. In the other order TearDown would
        // put back this test's own maker, and later tests would go on using it.
        BlitXTint_GetHooks(&m_savedAlpha, &m_savedAdditive);
        BlitXTint_SetHooks(&MakeCopyType, &MakeCopyType);
    }
    void TearDown() override
    {
        BlitXTint_SetHooks(m_savedAlpha, m_savedAdditive);
        Cpu_ForceVectorForms(CpuVectorForms::Detected);
    }

private:
    BlitTypeMaker m_savedAlpha = nullptr;
    BlitTypeMaker m_savedAdditive = nullptr;
};

// Sets only the source, place and tint; everything else keeps the BlitXParams defaults until the
// caller changes it. The source is held by address, so it must outlive the draw.
BlitXParams Draw(CFrame& source, float x, float y, uint32_t tint)
{
    BlitXParams p;
    p.source = &source;
    p.x = x;
    p.y = y;
    p.tint = tint;
    return p;
}

// Fills, lines, clipped "Normal" draws and untransformed BlitX.
void DrawPlainScene(CFrame& frame)
{
    // Covers the whole frame first, so no pixel left from its creation enters the hash. Later
    // draws overlap earlier ones, which makes their order part of the pinned result.
    frame.Fill(CColor(10, 20, 30));
    frame.FillRectXY(4, 4, 28, 20, CColor(200, 100, 50));
    // Starts left of the frame and runs below its 48 rows, so it must be clipped on two sides.
    frame.FillRectXY(-5, 30, 6, 60, CColor(0, 255, 0));
    frame.DrawLine(0, 0, 63, 47, CColor(255, 255, 255));
    frame.DrawLine(63, 0, 0, 47, CColor(255, 0, 255));
    frame.DrawLine(5, 40, 58, 40, CColor(0, 0, 255));
    frame.DrawLine(60, 2, 60, 45, CColor(255, 255, 0));
    // Both ends lie outside the 64 columns, so only the middle of the line can show.
    frame.DrawLine(-10, 10, 80, 30, CColor(0, 255, 255));

    // The shifts keep x, y and the low five bits apart, so all 48 pixels differ and a sprite
    // shifted by one pixel shows in the hash. Pixel (7, 5) is 0x7000 | 0x280 | 0x1F = 0x729F.
    CFrame sprite16;
    sprite16.Create(8, 6, 16);
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            SetPixel16(sprite16, x, y, uint16_t((x << 12) | (y << 7) | 0x1F));
    sprite16.SetOffset(-2, -1);
    CBlitType* normal = BlitType_GetNormal();
    // Eight columns from x = -3 hang over the left edge and six rows from y = 44 over the bottom.
    // The next two draws cross the right and the top edge.
    frame.DrawAt(&sprite16, -3, 44, normal);
    frame.DrawAt(&sprite16, 60, 10, normal);
    CFrame sprite32;
    MakePattern32(sprite32, 7, 5);
    frame.DrawAt(&sprite32, 30, -2, normal);

    CFrame tinted;
    MakePattern32(tinted, 6, 6);
    tinted.SetOffset(-3, -3);
    BlitXParams fast = Draw(tinted, 50.0f, 30.0f, 0xFF808080u);
    // Half a pixel of origin against a whole position makes the hash depend on how the fast path
    // rounds.
    fast.originX = 0.5f;
    frame.BlitX(&fast);
    BlitXParams clipped = Draw(tinted, 62.0f, 46.0f, 0xFF808080u);
    frame.BlitX(&clipped);
}

// Scaled, rotated, mirrored, tinted and additive BlitX and a filled triangle.
void DrawTransformedScene(CFrame& frame)
{
    CFrame big;
    MakePattern32(big, 32, 32);
    BlitXParams scaled = Draw(big, 12.0f, 12.0f, 0xFFFFFFFFu);
    // 32 pixels at 0.3 come to 9.6, so the scaled size is not whole. The origin (16, 16) is the
    // middle of the picture.
    scaled.scaleX = scaled.scaleY = 0.3f;
    scaled.originX = scaled.originY = 16.0f;
    frame.BlitX(&scaled);

    CFrame sprite;
    // Alpha 200 keeps the sprite translucent even where the tint is fully opaque.
    MakePattern32(sprite, 12, 8, 200);
    BlitXParams rotated = Draw(sprite, 40.5f, 14.25f, 0xFFFF8040u);
    rotated.angle = 30.0f;
    rotated.originX = 6.0f;
    rotated.originY = 4.0f;
    frame.BlitX(&rotated);

    BlitXParams additive = Draw(sprite, 44.0f, 36.0f, 0x80FFFFFFu);
    additive.angle = -45.0f;
    additive.scaleX = additive.scaleY = 1.5f;
    additive.flags = BlitXParams::kAdditive;
    frame.BlitX(&additive);

    BlitXParams mirrored = Draw(sprite, 2.0f, 46.0f, 0xFFFFFFFFu);
    mirrored.angle = 10.0f;
    mirrored.flags = BlitXParams::kMirrorY;
    frame.BlitX(&mirrored);

    const uint32_t commands[] = {0, 1, 1, 4};
    const float vertices[] = {20.5f, 30.0f, 34.0f, 44.5f, 8.25f, 47.0f};
    // The leading 4 matches the four commands. The vertices make only three pairs, so not each
    // command can have one of its own.
    Shape2D triangle{4, commands, vertices};
    Shape2DOptions options;
    options.color = 0xC0F0A020u;
    frame.RenderShape2D(&triangle, &options);
}

TEST_P(FrameSceneTest, PlainScenes)
{
    const struct
    {
        uint32_t depth;
        uint64_t hash;
    } cases[] = {{16, 0x93c647e4871b0515ull}, {32, 0xd8a30e3050ab5a45ull}};
    for (const auto& c : cases)
    {
        CFrame frame;
        frame.Create(64, 48, c.depth);
        DrawPlainScene(frame);
        EXPECT_EQ(FrameHash(frame), c.hash) << c.depth;
    }
}

TEST_P(FrameSceneTest, TransformedScene32Bit)
{
    CFrame frame;
    frame.Create(64, 48, 32);
    // The background has to be filled here, since DrawTransformedScene only draws over what it
    // finds.
    frame.Fill(CColor(30, 30, 60));
    DrawTransformedScene(frame);
    EXPECT_EQ(FrameHash(frame), 0xaf94c72542823cacull);
}

TEST_P(FrameSceneTest, TransformedSceneDrawsNothingInto16Bit)
{
    CFrame frame;
    frame.Create(64, 48, 16);
    frame.Fill(CColor(30, 30, 60));
    // Compared with the frame's own earlier hash, not a pinned one, so the test holds whatever
    // 16-bit value the fill colour becomes.
    const uint64_t before = FrameHash(frame);
    DrawTransformedScene(frame);
    EXPECT_EQ(FrameHash(frame), before);
}

// A polygon outline, a circle and a line between two points: anti-aliased
// sub-pixel lines, some cut at the frame's edges.
void DrawOutlineScene(CFrame& frame)
{
    frame.Fill(CColor(20, 40, 20));
    // The last point repeats the first to close the outline, and the point at x = -6 takes two of
    // its sides across the left edge.
    const Vector2D points[] = {{4.5f, 3.25f}, {58.0f, 8.5f}, {40.75f, 44.0f}, {-6.0f, 30.5f}, {4.5f, 3.25f}};
    Polygon2D polygon;
    polygon.SetPoints(points, 5);
    polygon.Draw(&frame, 2, 1, CColor(255, 220, 40), false, false);
    const float centre[2] = {36.5f, 22.25f};
    DrawCircle(&frame, centre, 17.0f, CColor(80, 160, 255));
    const float edge[2] = {62.0f, 46.0f};
    // Radius 9.5 around (62, 46) passes the right and bottom edges, and alpha 128 blends the ring
    // with what is below. The first circle lies wholly inside, in columns 19.5 to 53.5.
    DrawCircle(&frame, edge, 9.5f, CColor(255, 255, 255, 128));
    const Vector2D a{1.0f, 46.5f}, b{63.0f, 0.25f};
    frame.DrawLineBetween(&a, &b, CColor(255, 0, 0));
}

TEST_P(FrameSceneTest, OutlineScenes)
{
    const struct
    {
        uint32_t depth;
        uint64_t hash;
    } cases[] = {{16, 0x77a785e67b728e27ull}, {32, 0x6d6a37b02e18c894ull}};
    for (const auto& c : cases)
    {
        CFrame frame;
        frame.Create(64, 48, c.depth);
        DrawOutlineScene(frame);
        EXPECT_EQ(FrameHash(frame), c.hash) << c.depth;
    }
}

INSTANTIATE_TEST_SUITE_P(BlendForms, FrameSceneTest, ::testing::Values(CpuVectorForms::Off, CpuVectorForms::On));
} // namespace
