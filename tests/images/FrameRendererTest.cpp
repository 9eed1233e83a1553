/*
 * Checks the arithmetic of shape drawing on two levels: functions that blend one pixel, called on
 * four-byte arrays, and whole triangles drawn into a frame. Expected values are exact integer
 * results, so a change in rounding or in a threshold makes a test fail. Bytes are in blue, green,
 * red, alpha order throughout, and the packed colours use the same order from the lowest byte up.
 */
#include "images/FrameRenderer.h"

#include <gtest/gtest.h>

#include "tests/images/FrameTestHelpers.h"
#include "tests/support/FrameHash.h"

namespace
{
class FrameRendererTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
};

struct Bytes
{
    uint8_t v[4];
    bool operator==(const Bytes&) const = default;
};

// Lets a failed comparison print numbers; without the casts, uint8_t values would come out as
// characters.
std::ostream& operator<<(std::ostream& out, const Bytes& b)
{
    return out << int(b.v[0]) << "," << int(b.v[1]) << "," << int(b.v[2]) << "," << int(b.v[3]);
}

// Bgra(200, 100, 50, 251) gives 0xFB3264C8. Arguments must be within 0 to 255, as nothing is
// masked and a larger value would spill into the next channel.
constexpr uint32_t Bgra(uint32_t b, uint32_t g, uint32_t r, uint32_t a)
{
    return b | (g << 8) | (r << 16) | (a << 24);
}

TEST_F(FrameRendererTest, SolidPixels)
{
    // Alpha times coverage is the weight k, and a blend adds (difference x k) >> 16. With k = 255
    // x 5 = 1275, blue goes from 10 to 10 + (200 x 1275 >> 16) = 13, while red gains less than 1
    // and stays 30. A blend keeps the target's alpha.
    const struct
    {
        const char* name;
        bool additive;
        Bytes dest;
        uint32_t color;
        uint32_t cover;
        Bytes expected;
    } cases[] = {
        // 251 x 255 = 64005 writes all four bytes; 250 x 255 = 63750 blends.
        {"opaque from 64005", false, {{0, 0, 0, 9}}, Bgra(200, 100, 50, 251), 255, {{200, 100, 50, 251}}},
        {"blend below 64005", false, {{0, 0, 0, 9}}, Bgra(200, 100, 50, 250), 255, {{194, 97, 48, 9}}},
        {"skip at 1020", false, {{10, 20, 30, 40}}, Bgra(200, 100, 50, 255), 4, {{10, 20, 30, 40}}},
        {"blend above 1020", false, {{10, 20, 30, 40}}, Bgra(210, 100, 50, 255), 5, {{13, 21, 30, 40}}},
        {"additive saturates", true, {{255, 255, 255, 255}}, Bgra(200, 100, 50, 255), 255, {{255, 255, 255, 255}}},
        // (v x 65025) >> 16
        {"additive on black", true, {{0, 0, 0, 0}}, Bgra(200, 100, 50, 255), 255, {{198, 99, 49, 0}}},
        {"additive skip at 1020", true, {{0, 0, 0, 0}}, Bgra(200, 100, 50, 255), 4, {{0, 0, 0, 0}}},
    };
    for (const auto& c : cases)
    {
        Bytes pixel = c.dest;
        if (c.additive)
            RenderPixelSolidAdditive(pixel.v, c.color, c.cover);
        else
            RenderPixelSolid(pixel.v, c.color, c.cover);
        EXPECT_EQ(pixel, c.expected) << c.name;
    }
}

TEST_F(FrameRendererTest, ImagePixels)
{
    const Bytes sample = {{100, 200, 50, 255}};
    const Bytes dest = {{10, 20, 30, 9}};
    const uint32_t white = Bgra(255, 255, 255, 255);
    // "Normal blends": k = 128 x 255 = 32640, so blue is 20 + (80 x 32640 >> 16) = 59. "Tinted
    // opaque": (100 x 128) >> 8 = 50. "Additive" with f = 4: blue gains (100 x 4) >> 8 = 1 and
    // green (200 x 4) >> 8 = 3, while red gains 0.
    const struct
    {
        const char* name;
        ImageBlend blend;
        Bytes dest;
        Bytes sample;
        uint32_t tint;
        uint32_t cover;
        Bytes expected;
    } cases[] = {
        {"normal copies", ImageBlend::Normal, dest, sample, white, 255, {{100, 200, 50, 255}}},
        {"normal blends", ImageBlend::Normal, {{20, 40, 10, 9}}, {{100, 200, 50, 128}}, white, 255, {{59, 119, 29, 9}}},
        // (255 x 255 x 255) >> 8 = 64771: tinted bytes, alpha byte 0.
        {"tinted opaque", ImageBlend::Tinted, dest, sample, Bgra(128, 255, 255, 255), 255, {{50, 199, 49, 0}}},
        {"tinted skip", ImageBlend::Tinted, dest, sample, Bgra(128, 255, 255, 4), 255, {{10, 20, 30, 9}}},
        // 4 x 255 x 255 = 260100 is below 0x40000; 5 gives f = 4.
        {"additive below 0x40000", ImageBlend::Additive, dest, {{100, 200, 50, 4}}, white, 255, {{10, 20, 30, 9}}},
        {"additive", ImageBlend::Additive, dest, {{100, 200, 50, 5}}, white, 255, {{11, 23, 30, 9}}},
        {"additive alpha 0", ImageBlend::Additive, dest, {{255, 255, 255, 0}}, white, 255, {{10, 20, 30, 9}}},
    };
    for (const auto& c : cases)
    {
        Bytes pixel = c.dest;
        // The normal function takes no tint, so that column has no effect on its cases.
        switch (c.blend)
        {
        case ImageBlend::Normal: RenderPixelImage(pixel.v, c.sample.v, c.cover); break;
        case ImageBlend::Tinted: RenderPixelImageTinted(pixel.v, c.sample.v, c.tint, c.cover); break;
        case ImageBlend::Additive: RenderPixelImageAdditive(pixel.v, c.sample.v, c.tint, c.cover); break;
        }
        EXPECT_EQ(pixel, c.expected) << c.name;
    }
}

// Commands 0 and 1 use up one vertex each and 4 uses none, so these four commands go with three x,
// y pairs.
const uint32_t kTriangleCommands[] = {0, 1, 1, 4};
const float kTriangleVertices[] = {2.5f, 1.25f, 28.0f, 6.5f, 9.75f, 21.0f};

TEST_F(FrameRendererTest, TriangleScene)
{
    CFrame frame;
    frame.Create(32, 24, 32);
    frame.Fill(CColor(20, 40, 60, 255));
    Shape2D shape{4, kTriangleCommands, kTriangleVertices};
    Shape2DOptions options;
    // Blue falls from 60 by 20 x 51000 / 65536 = 15.6, rounded down to 44. Green rises from 40 to
    // 164 and red from 20 to 198.
    options.color = Bgra(40, 200, 250, 200);
    ASSERT_TRUE(frame.RenderShape2D(&shape, &options));
    // The rectangle is rounded outwards: left 2.5 becomes 2 and top 1.25 becomes 1, while right
    // and bottom are whole numbers already.
    EXPECT_EQ(Corners(options.outRect), std::tuple(2, 1, 28, 21));
    // Deep inside: k = 255 x 200 = 51000 blends; the edge pixel is partly
    // covered; outside is untouched.
    EXPECT_EQ(Pixel32(frame, 10, 8), Bgra(44, 164, 198, 255));
    EXPECT_EQ(Pixel32(frame, 0, 23), Bgra(60, 40, 20, 255));
    const uint32_t edge = Pixel32(frame, 5, 9);
    EXPECT_NE(edge, Bgra(60, 40, 20, 255));
    EXPECT_NE(edge, Bgra(44, 164, 198, 255));

    Shape2DOptions additive;
    additive.color = Bgra(40, 200, 250, 255);
    // 1 selects additive drawing, which adds to what the first triangle left behind. The order of
    // the two shapes therefore matters.
    additive.flags = 1;
    const float moved[] = {12.0f, 4.0f, 31.0f, 4.0f, 31.0f, 23.0f};
    Shape2D second{4, kTriangleCommands, moved};
    ASSERT_TRUE(frame.RenderShape2D(&second, &additive));
    // Inside both: 44 + (40 x 65025 >> 16); green and red saturate.
    EXPECT_EQ(Pixel32(frame, 20, 8), Bgra(83, 255, 255, 255));
    // The hash covers the partly covered edge pixels too, which the single checks above do not pin
    // down.
    EXPECT_EQ(FrameHash(frame), 0x033acc9c307cf0aaull);
}

TEST_F(FrameRendererTest, ShapesThatCoverNothing)
{
    CFrame frame;
    frame.Create(16, 8, 32);
    const uint64_t blank = FrameHash(frame);
    // Two distinct vertices: no area, but the rectangle spans them.
    const uint32_t line[] = {0, 1, 1, 4};
    // The third vertex repeats the first, so the path runs out and straight back. The bottom edge
    // 6.5 is rounded up to 7 and the left edge 1.5 down to 1.
    const float lineVertices[] = {1.5f, 2.0f, 9.0f, 6.5f, 1.5f, 2.0f};
    Shape2D shape{4, line, lineVertices};
    Shape2DOptions options;
    options.color = 0xFFFFFFFFu;
    EXPECT_TRUE(frame.RenderShape2D(&shape, &options));
    EXPECT_EQ(Corners(options.outRect), std::tuple(1, 2, 9, 7));
    EXPECT_EQ(FrameHash(frame), blank);

    // No vertex command: the rectangle stays (width, height, 0, 0).
    const uint32_t none[] = {4, 7, 4};
    // The vertices are passed along, but no command uses them. Drawing still counts as successful,
    // and the rectangle is left inverted, which callers can recognise as empty.
    Shape2D empty{3, none, lineVertices};
    EXPECT_TRUE(frame.RenderShape2D(&empty, &options));
    EXPECT_EQ(Corners(options.outRect), std::tuple(16, 8, 0, 0));

    // A shape with a command count of 0 is refused, unlike one whose commands merely draw nothing.
    Shape2D noCommands{0, line, lineVertices};
    EXPECT_FALSE(frame.RenderShape2D(&noCommands, &options));
}

TEST_F(FrameRendererTest, ShapesDrawNothingIntoFramesOtherThanPlain32Bit)
{
    for (uint32_t depth : {8u, 16u, 24u})
    {
        CFrame frame;
        frame.Create(32, 24, depth);
        const uint64_t before = FrameHash(frame);
        Shape2D shape{4, kTriangleCommands, kTriangleVertices};
        Shape2DOptions options;
        options.color = 0xFFFFFFFFu;
        // Recognisable values, to show that a refused call leaves the caller's rectangle alone as
        // well as the pixels.
        options.outRect = {1, 2, 3, 4};
        EXPECT_FALSE(frame.RenderShape2D(&shape, &options)) << depth;
        EXPECT_EQ(FrameHash(frame), before) << depth;
        EXPECT_EQ(Corners(options.outRect), std::tuple(1, 2, 3, 4)) << depth;
    }
}
} // namespace
