/*
 * Tests lines with fractional end points, whose weight at each step is shared between two
 * neighbouring pixels. Some tests compute the expected bytes themselves; others draw the same
 * lines in a second way and compare the frames: kept to a rectangle against whole, reversed
 * against forward, and as one run against one by one. The last comparison goes through plain
 * frames, frames that record changed cells and a proxy that offsets and clips, and it compares the
 * cells as well as the pixels. Bytes and Cells turn a frame and a grid into plain vectors for
 * this.
 */
#include "blit/SubPixelLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "tests/blit/BlitTestFrames.h"
#include "foundation/Color.h"
#include "tests/images/FrameTestHelpers.h"
#include "foundation/Polygon2D.h"
#include "images/CDirtyRectFrame.h"
#include "images/COffsetClippedProxyFrame.h"
#include "images/Palette.h"
#include "images/PaletteTables.h"
#include "images/PixelOps.h"

namespace
{
class SubPixelLineTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
};

std::vector<uint8_t> Bytes(CFrame& frame)
{
    // Takes the visible width of each row and leaves out any padding up to the pitch, so frames
    // compare by their pixels alone.
    std::vector<uint8_t> out;
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        out.insert(out.end(), PixelAt(frame, 0, y), PixelAt(frame, 0, y) + frame.GetWidth() * frame.GetBytesPerPixel());
    return out;
}

TEST_F(SubPixelLineTest, HorizontalLinesSplitTheirWeightBetweenTwoRows)
{
    const CColor white(255, 255, 255);
    CFrame frame;
    frame.Create(32, 12, 16);
    // Row 5.5 is 5 + 128 / 256, so row 5 gets weight 255 - 128 = 127 and row 6 gets 128.
    frame.DrawLineSubPixel(10.0f, 5.5f, 20.0f, 5.5f, white);
    for (uint32_t x = 0; x < 32; ++x)
        for (uint32_t y = 0; y < 12; ++y)
        {
            // Both end columns are drawn: 10 to 20 makes 11 columns.
            const bool on = x >= 10 && x <= 20;
            const uint16_t expected = !on      ? 0
                                      : y == 5 ? BlendShift565(uint32_t(0), 0xFFFFu, 127u)
                                      : y == 6 ? BlendShift565(uint32_t(0), 0xFFFFu, 128u)
                                               : 0;
            ASSERT_EQ(Pixel16(frame, x, y), expected) << x << "," << y;
        }

    // On a whole row: weight 255 there, 0 below.
    frame.Clear();
    frame.DrawLineSubPixel(10.0f, 5.0f, 20.0f, 5.0f, white);
    // 0xF7DE is 30, 62 and 30 in the three channels, one level short of white, because weight 255
    // does not replace the pixel outright.
    EXPECT_EQ(Pixel16(frame, 15, 5), 0xF7DE);
    EXPECT_EQ(Pixel16(frame, 15, 6), 0);
    CFrame frame24;
    frame24.Create(32, 12, 24);
    frame24.DrawLineSubPixel(10.0f, 5.0f, 20.0f, 5.0f, white);
    EXPECT_EQ(std::vector<uint8_t>(PixelAt(frame24, 12, 5), PixelAt(frame24, 12, 5) + 3),
              (std::vector<uint8_t>{254, 254, 254}));
    CFrame frame32;
    frame32.Create(32, 12, 32);
    // The fourth bytes start at 255 so that the clearing done by the line can be seen.
    for (uint32_t y = 0; y < 12; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            PixelAt(frame32, x, y)[3] = 255;
    frame32.DrawLineSubPixel(10.0f, 5.0f, 20.0f, 5.0f, white);
    EXPECT_EQ(Pixel32(frame32, 12, 5), 0x00FEFEFEu);
    // A colour with alpha 0 changes no colour byte but clears the fourth.
    frame32.DrawLineSubPixel(0.0f, 9.0f, 4.0f, 9.0f, CColor(255, 255, 255, 0));
    EXPECT_EQ(Pixel32(frame32, 2, 9), 0x00000000u);
    // Pixel 6 lies past the end at x = 4 and keeps its fourth byte.
    EXPECT_EQ(Pixel32(frame32, 6, 9), 0xFF000000u);
}

// Each colour byte of a 32-bit pixel moves toward the colour's by its
// weight, truncated toward the pixel's own value: a horizontal line at
// y + f / 256 weighs its rows (255 - f) and f, times the colour's alpha.
TEST_F(SubPixelLineTest, ThirtyTwoBitLinesMoveEachColourByteTowardTheColourByItsWeight)
{
    CFrame frame;
    frame.Create(260, 40, 32);
    FillRandomOpaque(frame, 5);
    // The lines change the frame in place, so a copy keeps the pixel values that the expected
    // blend starts from.
    CFrame before;
    before.Create(260, 40, 32);
    std::memcpy(before.GetBits(), frame.GetBits(), size_t(frame.GetPitch()) * 40 * 4);
    const struct
    {
        CColor colour;
        uint32_t f;
    } lines[] = {{CColor(255, 0, 128, 255), 0},    {CColor(0, 255, 7, 255), 1}, {CColor(90, 200, 30, 200), 77},
                 {CColor(255, 255, 255, 17), 128}, {CColor(0, 0, 0, 255), 200}, {CColor(13, 250, 140, 255), 255},
                 {CColor(180, 60, 255, 1), 255},   {CColor(255, 128, 0, 0), 90}};
    // Each line touches rows y and y + 1, and the step of 4 keeps the lines apart; the eighth one
    // ends on row 30 of 40.
    uint32_t y = 1;
    for (const auto& line : lines)
    {
        SCOPED_TRACE(line.f);
        // Sums of small whole numbers and n / 256 are exact in a float, so the drawer gets f
        // without rounding.
        const float at = float(y) + float(line.f) / 256.0f;
        frame.DrawLineSubPixel(0.0f, at, 259.0f, at, line.colour);
        const CColor& c = line.colour;
        const uint32_t colour[3] = {c.blue, c.green, c.red};
        for (const auto& [row, weight] : {std::pair{y, 255 - line.f}, std::pair{y + 1, line.f}})
            for (uint32_t x = 0; x < 260; ++x)
            {
                // With f = 77 and alpha 200 the upper row gets 178 * 200 >> 8 = 139 and the lower
                // one 77 * 200 >> 8 = 60.
                const uint32_t w = (weight * c.alpha) >> 8;
                for (uint32_t k = 0; k < 3; ++k)
                {
                    const int32_t d = PixelAt(before, x, row)[k];
                    // Signed arithmetic is needed where the colour is darker than the pixel: d =
                    // 10, colour 0 and w = 60 give 10 - 600 / 255 = 8, as the division truncates
                    // toward 0.
                    const int32_t expected = d + (int32_t(colour[k]) - d) * int32_t(w) / 255;
                    ASSERT_EQ(PixelAt(frame, x, row)[k], expected) << x << "," << row << " byte " << k;
                }
                // This also holds for row y + 1 when f is 0: a pixel of weight 0 is still written.
                ASSERT_EQ(PixelAt(frame, x, row)[3], 0) << "the fourth byte is cleared";
            }
        y += 4;
    }
}

// Lines kept to a rectangle change only its pixels, each as the whole lines
// change it: at every side of the frame and of the rectangle, in offset
// space, and for a rectangle partly or wholly off the frame.
TEST_F(SubPixelLineTest, LinesKeptToARectangleDrawItsPixelsAsTheWholeLinesDo)
{
    std::vector<SubPixelSegment> lines;
    // Three closed outlines: the first lies inside the frame, the second crosses its left and
    // lower edges, the third its right and upper ones.
    for (const auto& [cx, cy, rx, ry] : {std::array{40.0f, 30.0f, 36.0f, 22.0f}, std::array{2.0f, 70.0f, 20.0f, 9.0f},
                                         std::array{94.0f, 1.0f, 12.0f, 30.0f}})
        for (int i = 0; i < 300; ++i)
        {
            // Point k of 300 round the ellipse; at(300) comes back to at(0) apart from rounding,
            // so the chain closes.
            const auto at = [&](int k) {
                const double turn = 2.0 * 3.141592653589793 * double(k) / 300.0;
                return std::pair{cx + float(rx * std::cos(turn)), cy + float(ry * std::sin(turn))};
            };
            lines.push_back({at(i).first, at(i).second, at(i + 1).first, at(i + 1).second});
        }
    // The first of these has both ends far outside the frame. The last runs from right to left on
    // rows 71 and 72, the second of which is below the frame.
    lines.insert(lines.end(), {{-1e9f, 20.5f, 1e9f, 21.0f},
                               {3.5f, -40.0f, 90.25f, 120.0f},
                               {0.0f, 0.0f, 95.0f, 0.0f},
                               {95.5f, 71.75f, 0.25f, 71.5f}});
    // Pixel space of a 96 x 72 frame whose drawing offsets are (-6, 4).
    const FrameRect withins[] = {{20, 15, 60, 45}, {-10, -10, 30, 20},   {70, 50, 200, 200},
                                 {0, 0, 96, 72},   {-50, -50, 400, 400}, {0, 60, 96, 72},
                                 {95, 0, 96, 72},  {100, 10, 120, 20},   {30, 30, 30, 40}};
    for (const uint32_t depth : {16u, 32u})
        for (const FrameRect& within : withins)
        {
            SCOPED_TRACE(::testing::Message() << depth << " bits, " << within.left << "," << within.top << " - "
                                              << within.right << "," << within.bottom);
            CFrame background, whole, kept;
            for (CFrame* f : {&background, &whole, &kept})
                f->Create(96, 72, depth);
            whole.SetOffset(-6, 4);
            kept.SetOffset(-6, 4);
            FillRandomOpaque(background, 21);
            for (CFrame* f : {&whole, &kept})
                std::memcpy(f->GetBits(), background.GetBits(), size_t(background.GetPitch()) * 72 * (depth / 8));
            const CColor colour(155, 40, 220, 200);
            // Moving the lines by the frame's offsets puts them on the intended pixels: a point at
            // x = 40 is passed as 34 and lands on column 40.
            std::vector<SubPixelSegment> moved = lines;
            for (SubPixelSegment& m : moved)
            {
                m.x1 -= 6.0f;
                m.x2 -= 6.0f;
                m.y1 += 4.0f;
                m.y2 += 4.0f;
            }
            whole.DrawLinesSubPixel(moved.data(), uint32_t(moved.size()), colour);
            // The rectangle is passed in the lines' space, so it moves by the same offsets: left
            // 20 becomes 14 and top 15 becomes 19.
            FrameRect offsetWithin = within;
            offsetWithin.Offset(-6, 4);
            kept.DrawLinesSubPixelWithin(moved.data(), uint32_t(moved.size()), colour, offsetWithin);
            uint32_t inside = 0, changedInside = 0;
            for (uint32_t y = 0; y < 72; ++y)
                for (uint32_t x = 0; x < 96; ++x)
                {
                    // Inside the rectangle a pixel must match the whole drawing, outside it the
                    // untouched background.
                    const CFrame& expected = within.Contains(int32_t(x), int32_t(y)) ? whole : background;
                    inside += within.Contains(int32_t(x), int32_t(y));
                    // Counts the pixels in the rectangle that the whole lines change, so that the
                    // comparison cannot pass for want of any line there.
                    changedInside += within.Contains(int32_t(x), int32_t(y)) &&
                                     std::memcmp(PixelAt(whole, x, y), PixelAt(background, x, y), depth / 8) != 0;
                    ASSERT_EQ(std::memcmp(PixelAt(kept, x, y), PixelAt(const_cast<CFrame&>(expected), x, y), depth / 8),
                              0)
                        << x << "," << y;
                }
            // Where the rectangle misses the frame, such as the one starting at column 100, both
            // counts are 0 and the two sides are false together.
            EXPECT_EQ(changedInside > 0, inside > 0) << "every rectangle on the frame has line pixels";
        }
}

TEST_F(SubPixelLineTest, EndPointsOffsetsAndDirection)
{
    const CColor colour(200, 100, 50);
    // Lists the pixels that are not 0, which are the changed ones because the frames start out as
    // 0.
    auto changed = [](CFrame& f) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (uint32_t y = 0; y < f.GetHeight(); ++y)
            for (uint32_t x = 0; x < f.GetWidth(); ++x)
                if (Pixel16(f, x, y))
                    out.emplace_back(x, y);
        return out;
    };
    // Coinciding end points draw one step: two pixels.
    CFrame frame;
    frame.Create(16, 16, 16);
    // 5.25 has f = 64, so (5, 5) gets weight 191 and (5, 6) gets 64.
    frame.DrawLineSubPixel(5.25f, 5.25f, 5.25f, 5.25f, colour);
    EXPECT_EQ(changed(frame), (std::vector<std::pair<uint32_t, uint32_t>>{{5, 5}, {5, 6}}));

    // Offsets (-10, -5) put (-10, -5) on pixel (0, 0).
    CFrame offset;
    offset.Create(16, 16, 16);
    offset.SetOffset(-10, -5);
    // On a whole row the pixels below get weight 0 and stay 0, so row 0 alone is listed.
    offset.DrawLineSubPixel(-10.0f, -5.0f, 0.0f, -5.0f, CColor(255, 255, 255));
    std::vector<std::pair<uint32_t, uint32_t>> row0;
    for (uint32_t x = 0; x <= 10; ++x)
        row0.emplace_back(x, 0);
    EXPECT_EQ(changed(offset), row0);

    // Inside the frame the order of the end points does not matter.
    const float lines[][4] = {{2.3f, 3.7f, 13.8f, 9.1f}, {4.0f, 1.5f, 6.5f, 14.25f}, {1.0f, 12.0f, 14.0f, 2.0f}};
    // The three are a flat line, a steep one, and one whose y falls as x grows.
    for (const auto& l : lines)
    {
        CFrame a, b;
        a.Create(16, 16, 16);
        b.Create(16, 16, 16);
        a.DrawLineSubPixel(l[0], l[1], l[2], l[3], colour);
        b.DrawLineSubPixel(l[2], l[3], l[0], l[1], colour);
        EXPECT_EQ(Bytes(a), Bytes(b)) << l[0];
        // More than 20 changed pixels are asked for, so two empty frames cannot pass as equal.
        EXPECT_GT(changed(a).size(), 20u);
    }
}

TEST_F(SubPixelLineTest, EightBitLinesLandOnWholePixels)
{
    CFrame atHalf, atWhole;
    atHalf.Create(16, 12, 8);
    atWhole.Create(16, 12, 8);
    CPalette palette;
    FillFixedPalette(palette);
    // The tables are built from the same palette that reads the pixels back below, so a drawn
    // index and its colour agree.
    BuildPaletteTablesFrom(palette);
    CColor white(255, 255, 255);
    white.paletteIndex = palette.FindNearest(255, 255, 255, 1, 256);
    white.flags |= CColor::kIndexValid;
    atHalf.DrawLineSubPixel(2.0f, 5.5f, 12.0f, 5.5f, white);
    atWhole.DrawLineSubPixel(2.0f, 5.0f, 12.0f, 5.0f, white);
    // The fraction is dropped: row 5.5 draws as row 5.0 does.
    EXPECT_EQ(Bytes(atHalf), Bytes(atWhole));
    uint32_t r, g, b;
    palette.GetEntry(*PixelAt(atHalf, 5, 5), r, g, b);
    // The palette need not hold pure white; each channel within 5 of 255 is enough.
    EXPECT_GE(std::min({r, g, b}), 250u);
    // Weight 0 still re-quantises: black takes its nearest entry above 0.
    palette.GetEntry(*PixelAt(atHalf, 5, 6), r, g, b);
    EXPECT_EQ(r + g + b, 0u);
    EXPECT_NE(*PixelAt(atHalf, 5, 6), 0);
    EXPECT_EQ(*PixelAt(atHalf, 5, 7), 0);
}

TEST_F(SubPixelLineTest, RunLengthFramesAndBadCoordinatesDrawNothing)
{
    CFrame rle;
    MakeRleAlpha16Frame(rle, 8, {RleRow(2).Fill(0x1234, 8), RleRow(2).Fill(0x1234, 8)}, {});
    // The 4 + 6 bytes kept here are the 10 compared after the draw; the two lengths must change
    // together.
    const std::vector<uint8_t> before(rle.GetBits(), rle.GetBits() + 4 + 6);
    rle.DrawLineSubPixel(0.0f, 0.5f, 7.0f, 0.5f, CColor(255, 255, 255));
    EXPECT_EQ(std::vector<uint8_t>(rle.GetBits(), rle.GetBits() + 10), before);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The first two lines have an end point that is not finite. The third is finite but lies on
    // row 40, below a frame of 16 rows.
    const float bad[][4] = {{nan, 1.0f, 5.0f, 5.0f}, {0.0f, 0.0f, inf, 5.0f}, {-1e9f, 40.0f, 1e9f, 40.0f}};
    for (const auto& l : bad)
    {
        CFrame frame;
        frame.Create(32, 16, 16);
        frame.DrawLineSubPixel(l[0], l[1], l[2], l[3], CColor(255, 255, 255));
        EXPECT_EQ(Bytes(frame), std::vector<uint8_t>(32 * 16 * 2, 0)) << l[0];
    }
    // Far end points are cut: the row is drawn across the whole frame.
    CFrame frame;
    frame.Create(32, 16, 16);
    // 1e9 is far beyond the range of signed 16.16 numbers, which end just under 32768, so the ends
    // have to be cut before they can become such edges.
    frame.DrawLineSubPixel(-1e9f, 5.0f, 1e9f, 5.0f, CColor(255, 255, 255));
    for (uint32_t x = 0; x < 32; ++x)
        EXPECT_EQ(Pixel16(frame, x, 5), 0xF7DE) << x;
    frame.Create(32, 16, 16);
    // A steep line shares its weight between two columns; at x = 3.0 column 3 gets the full 255.
    frame.DrawLineSubPixel(3.0f, -1e9f, 3.0f, 1e9f, CColor(255, 255, 255));
    for (uint32_t y = 0; y < 16; ++y)
        EXPECT_EQ(Pixel16(frame, 3, y), 0xF7DE) << y;

    // Too wide for 16.16 edges.
    CFrame wide;
    // 32768 is one more than the largest whole number in signed 16.16, so the frame is refused
    // even for a line that ends at 100.
    wide.Create(32768, 1, 16);
    wide.DrawLineSubPixel(0.0f, 0.0f, 100.0f, 0.0f, CColor(255, 255, 255));
    EXPECT_EQ(Pixel16(wide, 50, 0), 0);
}

// Every cell of a grid with its extent, for comparing two grids.
std::vector<uint8_t> Cells(const DirtyCellGrid& grid)
{
    std::vector<uint8_t> out;
    for (uint32_t row = 0; row < grid.GetRows(); ++row)
        for (uint32_t column = 0; column < grid.GetColumns(); ++column)
        {
            const DirtyCell* cell = grid.GetCell(column, row);
            // A clean cell gives one entry and a marked one five, so the extents of a clean cell
            // take no part in a comparison.
            out.push_back(cell->dirty);
            if (cell->dirty)
                out.insert(out.end(), {cell->left, cell->top, cell->right, cell->bottom});
        }
    return out;
}

// An outline drawn as one run (as a polygon draws it) comes out as the same
// segments drawn one by one: the same pixels and, in the composed frame, the
// same cells marked, through each frame that takes a run its own way.
TEST_F(SubPixelLineTest, AnOutlineDrawnAsOneRunEqualsItsSegmentsDrawnOneByOne)
{
    // An ellipse of 300 points (several runs) across the frame's right and
    // lower edges, then segments a frame cuts or refuses.
    Polygon2D ellipse;
    for (uint32_t i = 0; i < 300; ++i)
    {
        const double turn = 2.0 * 3.141592653589793 * double(i) / 300.0;
        ellipse.InsertPoint(float(30.0 * std::cos(turn)), float(17.5 * std::sin(turn)), -1);
    }
    ellipse.CloseShape();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<SubPixelSegment> extra = {{2.25f, 3.5f, 40.75f, 9.0f},
                                                {nan, 1.0f, 5.0f, 5.0f},
                                                {-1e9f, 20.5f, 1e9f, 21.0f},
                                                {70.0f, -5.0f, 90.0f, 70.0f}};
    // Which target a case draws to. The composed kinds differ in what limits the drawing: nothing
    // more, a visible rectangle, or an area redraw.
    enum class Kind
    {
        Plain,
        Composed,
        ComposedVisible,
        ComposedArea,
        OffsetClipped,
    };
    const struct
    {
        const char* name;
        Kind kind;
        uint32_t depth;
    } cases[] = {
        {"plain, 16 bits", Kind::Plain, 16},
        {"plain, 24 bits", Kind::Plain, 24},
        {"plain, 32 bits", Kind::Plain, 32},
        {"composed", Kind::Composed, 32},
        {"composed, visible rectangle", Kind::ComposedVisible, 32},
        {"composed, area redraw", Kind::ComposedArea, 32},
        {"offset and clipped", Kind::OffsetClipped, 32},
        {"offset and clipped, 16 bits", Kind::OffsetClipped, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFrame background;
        background.Create(96, 72, c.depth);
        FillRandomOpaque(background, 11);
        // Pixels as the background's, every grid clean.
        FrameRect visible{5, 4, 90, 66};
        CFrame screen;
        screen.Create(96, 72, c.depth);
        CDirtyRectFrame composed[2];
        CFrame plain[2];
        // Both ways get the same frames, set up alike, whatever the kind; the case decides below
        // which of them are drawn to.
        for (int way = 0; way < 2; ++way)
        {
            CDirtyRectFrame& frame = composed[way];
            frame.Create(96, 72, c.depth);
            frame.SetBufferCount(1);
            frame.SetBackgroundFrame(&background);
            frame.Clear();
            // The copy takes the marks left by the set-up, so cells found marked later come from
            // the lines. It runs before the visible rectangle or the area redraw is set, so
            // neither limits it.
            frame.CopyDirtyToScreen(&screen, BlitType_GetNormal());
            if (c.kind == Kind::ComposedVisible)
                frame.SetVisibleRectOverride(&visible);
            if (c.kind == Kind::ComposedArea)
                frame.BeginAreaRedraw(FrameRect{40, 30, 80, 60});
            plain[way].Create(96, 72, c.depth);
            plain[way].DrawAt(&background, 0, 0, BlitType_GetNormal());
        }
        // [0] takes the run, [1] each segment alone.
        for (int way = 0; way < 2; ++way)
        {
            // The proxy draws into the composed frame, so in the offset and clipped cases the
            // marks end up in that frame's grids.
            COffsetClippedProxyFrame proxy(&composed[way]);
            proxy.SetOffset(-7, 3);
            const FrameRect clip{10, 8, 85, 64};
            proxy.SetClipRect(&clip);
            // The casts give the branches of the conditional one common pointer type, which
            // pointers to different frame classes would not have by themselves.
            CFrameInterface* target = c.kind == Kind::OffsetClipped ? static_cast<CFrameInterface*>(&proxy)
                                      : c.kind == Kind::Plain       ? static_cast<CFrameInterface*>(&plain[way])
                                                                    : &composed[way];
            const CColor colour(155, 40, 220, 200);
            if (way == 0)
            {
                ellipse.Draw(target, 70, 55, colour, false, false);
                target->DrawLinesSubPixel(extra.data(), uint32_t(extra.size()), colour);
            }
            else
            {
                for (uint32_t i = 0; i + 1 < ellipse.GetCount(); ++i)
                {
                    const Vector2D a = ellipse.GetPoint(i), b = ellipse.GetPoint(i + 1);
                    // Adds the same (70, 55) that Draw is given above, so both ways ask for the
                    // same end points.
                    target->DrawLineSubPixel(a.x + 70.0f, a.y + 55.0f, b.x + 70.0f, b.y + 55.0f, colour);
                }
                for (const SubPixelSegment& s : extra)
                    target->DrawLineSubPixel(s.x1, s.y1, s.x2, s.y2, colour);
            }
            if (c.kind == Kind::ComposedArea)
            {
                // The redraw begun in the set-up is ended before the two frames are compared.
                EXPECT_TRUE(composed[way].EndAreaRedraw());
            }
        }
        // A plain case drew to the two plain frames; the others, the proxy included, drew to the
        // composed ones.
        CFrame& byRun = c.kind == Kind::Plain ? plain[0] : composed[0];
        CFrame& oneByOne = c.kind == Kind::Plain ? plain[1] : composed[1];
        EXPECT_EQ(Bytes(byRun), Bytes(oneByOne));
        EXPECT_NE(Bytes(oneByOne), Bytes(background)) << "the outline is drawn";
        // In a plain case the composed frames were not drawn to, so their grids compare equal and
        // clean.
        EXPECT_EQ(Cells(composed[0].GetUnionGrid()), Cells(composed[1].GetUnionGrid()));
        EXPECT_EQ(Cells(composed[0].GetChangedGrid(0)), Cells(composed[1].GetChangedGrid(0)));
        // 3 x 3 cells, 4 more entries for each marked one.
        EXPECT_EQ(Cells(composed[1].GetChangedGrid(0)).size() > 9u, c.kind != Kind::Plain) << "cells are marked";
    }

    // What the drawer refuses marks nothing either, one by one or in a run.
    CFrame screen;
    screen.Create(96, 72, 32);
    CDirtyRectFrame composed;
    composed.Create(96, 72, 32);
    composed.SetBufferCount(1);
    composed.Clear();
    composed.CopyDirtyToScreen(&screen, BlitType_GetNormal());
    const float inf = std::numeric_limits<float>::infinity();
    // NaN in a start point, infinity in an end point, and both in one segment.
    const SubPixelSegment refused[] = {{nan, 1.0f, 5.0f, 5.0f}, {0.0f, 0.0f, inf, 5.0f}, {-inf, nan, 3.0f, 4.0f}};
    composed.DrawLinesSubPixel(refused, 3, CColor(255, 255, 255));
    composed.DrawLineSubPixel(nan, nan, 10.0f, 10.0f, CColor(255, 255, 255));
    // Nine entries of 0 are nine clean cells, as a marked one would add four more.
    EXPECT_EQ(Cells(composed.GetUnionGrid()), std::vector<uint8_t>(9, 0));
    EXPECT_EQ(Cells(composed.GetChangedGrid(0)), std::vector<uint8_t>(9, 0));
}

} // namespace
