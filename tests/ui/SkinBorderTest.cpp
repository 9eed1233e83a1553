// Skin borders drawn into small frames: the classic border's fill and eight
// lines, the alpha border's texture bands around its corners, the clip to
// the parent, highlight strips and decals (and the copies a frame could not
// change left out), the texture filter, the part an alpha background
// covers whatever lies beneath, and the corner mends at 8, 16 and 32 bits.
#include "tests/ui/UiTestFixture.h"

#include <map>

#include "blit/BlitTypeRegistration.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/COffsetClippedProxyFrame.h"
#include "images/FrameConverter.h"
#include "images/PaletteTables.h"
#include "images/RleConverter.h"
#include "ui/CJWindowAlphaTheme.h"
#include "ui/CSkinBorder.h"
#include "ui/TestSeams.h"

namespace
{

// The frames the skin values name, by index; index 0 is the blank first item.
std::map<uint32_t, CFrame*>& Frames()
{
    // The pointers are borrowed: the frames belong to the tests and fixtures, and the map is
    // emptied before and after each test.
    static std::map<uint32_t, CFrame*> frames;
    return frames;
}

// Uses find, so an unknown index gives null and leaves no empty entry behind, as the index
// operator would.
CFrame* LookUp(uint32_t index)
{
    auto it = Frames().find(index);
    return it == Frames().end() ? nullptr : it->second;
}

// Red grows with the column and green with the row, so all 64 pixels differ at 24 bits and a
// texture shifted by a single pixel fails a comparison.
void PaintTexture(CFrame& texture, uint32_t depth = 24)
{
    texture.Create(8, 8, depth);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture.SetPixel(x, y, CColor(uint8_t(40 + 20 * x), uint8_t(30 + 25 * y), uint8_t(90 + 10 * (x ^ y))));
}

// Alpha is left out: the tests compare the colour that is seen.
bool SameRgb(const CColor& a, const CColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// A window that draws a border over its whole rectangle and notes the clip
// the frame has afterwards.
class BorderWindow : public CJWindow
{
public:
    // Keeps only a pointer to the border, so a test can change the border's fields between two
    // draws of the same window.
    BorderWindow(CJWindow* parent, CSkinBorder* border) : CJWindow(parent), m_border(border) {}
    void Draw(CFrameInterface* frame) override
    {
        CJWindowAlphaTheme::DrawSkinBorder(this, frame, FrameRect{0, 0, Width(), Height()}, m_border, background,
                                           special);
        // Read in the window's own coordinates after the drawing, to show whether a clip widened
        // for the sides was put back.
        frame->GetRect(&clipAfter);
    }
    bool background = true;
    bool special = false;
    FrameRect clipAfter{0, 0, 0, 0};

private:
    CSkinBorder* m_border;
};

class SkinBorderTest : public UiTest
{
protected:
    // The lookup is swapped last, when the map already holds the blank item at 0. The blit types
    // are registered before anything is drawn.
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterBlitTypes();
        Frames().clear();
        blank_.Create(1, 1, 32);
        blank_.Fill(ColorTransparent);
        Frames()[0] = &blank_;
        old_ = SkinBorder_SetFrameLookup(&LookUp);
    }
    // The lookup is given back before the map is emptied, so no border can look into an empty map.
    void TearDown() override
    {
        SkinBorder_SetFrameLookup(old_);
        Frames().clear();
        UiTest::TearDown();
    }
    // A border window of w x h at (x, y) in parent.
    BorderWindow* AddBorder(CJWindow& parent, CSkinBorder* border, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        auto* window = new BorderWindow(&parent, border);
        window->SetRectXYWH(x, y, w, h);
        parent.AddChild(window, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                        CJWindow::kNoGrow);
        return window;
    }
    CColor At(int32_t x, int32_t y)
    {
        CColor c;
        frame_.GetPixelColor(x, y, &c);
        return c;
    }
    // Wraps the coordinates as a repeated texture does. The remainder of a negative number is
    // negative in C++, hence the added 8: -2 gives -2 + 8 = 6, the column that continues the
    // pattern to the left.
    CColor TextureAt(int32_t x, int32_t y)
    {
        CColor c;
        texture_.GetPixelColor(((x % 8) + 8) % 8, ((y % 8) + 8) % 8, &c);
        return c;
    }

    CFrame blank_;
    CFrame texture_;
    SkinFrameLookup old_ = nullptr;
};

TEST_F(SkinBorderTest, AClassicBorderKeepsItsMarginFreeOfTheTextureOrFillsTheInsideWithItsColour)
{
    PaintTexture(texture_);
    Frames()[3] = &texture_;
    CScreenWindow& screen = MakeScreen();
    CClassicSkinBorder border;
    border.m_textureMargin = 2;
    border.m_backgroundTexture = 3;
    BorderWindow* window = AddBorder(screen, &border, 0, 0, 12, 12);
    frame_.Fill(ColorBlack);
    COffsetClippedProxyFrame proxy(&frame_);
    // Calls the background function directly, without the window's Draw, so neither edges nor
    // highlights mix into the picture.
    SkinBorder_DrawBackground(window, &proxy, FrameRect{0, 0, 12, 12}, &border);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x)
        {
            // A margin of 2 on a side of 12 leaves pixels 2 to 9. The texture still counts from
            // the corner of the rectangle, so its pixel (2, 2) is the first to show.
            const bool inside = x >= 2 && x < 10 && y >= 2 && y < 10;
            EXPECT_TRUE(SameRgb(At(x, y), inside ? TextureAt(x, y) : ColorBlack)) << x << "," << y;
        }

    // With no texture named, the same inner area is filled with the border's colour instead.
    border.m_backgroundTexture = 0;
    frame_.Fill(ColorBlack);
    SkinBorder_DrawBackground(window, &proxy, FrameRect{0, 0, 12, 12}, &border);
    CFrame expected;
    expected.Create(200, 150, 32);
    expected.Fill(ColorBlack);
    // The expected picture is made with one translucent white fill, so the blend is rounded by the
    // frame's own code and the comparison can be exact.
    expected.FillRectXY(2, 2, 10, 10, CColor(255, 255, 255, 24));
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x)
        {
            CColor want;
            expected.GetPixelColor(x, y, &want);
            EXPECT_TRUE(SameRgb(At(x, y), want)) << x << "," << y;
        }
    // Guards the loop above against passing on two black pictures: the faint fill has to change
    // the pixel.
    EXPECT_FALSE(SameRgb(At(5, 5), ColorBlack));
}

TEST_F(SkinBorderTest, AClassicBorderDrawsItsEightLinesExactly)
{
    MakeScreen();
    CClassicSkinBorder border;
    // All four colours are translucent, so a pixel drawn twice differs from one drawn once. The
    // test thus pins where the lines overlap and in what order, as well as where they lie.
    border.m_topOuterColor = CColor(200, 0, 0, 100);
    border.m_bottomOuterColor = CColor(0, 200, 0, 100);
    border.m_topInnerColor = CColor(0, 0, 200, 100);
    border.m_bottomInnerColor = CColor(200, 200, 0, 100);
    frame_.Fill(CColor(50, 50, 50));
    COffsetClippedProxyFrame proxy(&frame_);
    SkinBorder_DrawEdges(nullptr, &proxy, FrameRect{0, 0, 10, 10}, &border, true);

    // The lines in their order, replayed pixel by pixel on a copy.
    const struct
    {
        // Right and bottom are exclusive: {9, 1, 10, 9} is column 9 from row 1 to row 8, which
        // leaves (9, 9) to the bottom line alone.
        FrameRect rect;
        CColor color;
    } lines[] = {
        {{0, 0, 10, 1}, border.m_topOuterColor},    {{0, 0, 1, 10}, border.m_topOuterColor},
        {{9, 1, 10, 9}, border.m_bottomOuterColor}, {{1, 9, 10, 10}, border.m_bottomOuterColor},
        {{1, 1, 9, 2}, border.m_topInnerColor},     {{1, 1, 2, 9}, border.m_topInnerColor},
        {{8, 2, 9, 8}, border.m_bottomInnerColor},  {{2, 8, 9, 9}, border.m_bottomInnerColor},
    };
    CFrame expected;
    // Two pixels larger than the border each way, so a line that runs too far is noticed.
    expected.Create(12, 12, 32);
    expected.Fill(CColor(50, 50, 50));
    for (const auto& line : lines)
        for (int32_t y = line.rect.top; y < line.rect.bottom; ++y)
            for (int32_t x = line.rect.left; x < line.rect.right; ++x)
                expected.FillRectXY(x, y, x + 1, y + 1, line.color);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x)
        {
            CColor want;
            expected.GetPixelColor(x, y, &want);
            EXPECT_TRUE(SameRgb(At(x, y), want)) << x << "," << y;
        }
    // (9, 9) once in the bottom outer colour, (1, 1) twice in the top inner.
    CFrame once;
    once.Create(1, 1, 32);
    once.Fill(CColor(50, 50, 50));
    once.FillRectXY(0, 0, 1, 1, border.m_bottomOuterColor);
    CColor want;
    once.GetPixelColor(0, 0, &want);
    EXPECT_TRUE(SameRgb(At(9, 9), want));
    once.Fill(CColor(50, 50, 50));
    once.FillRectXY(0, 0, 1, 1, border.m_topInnerColor);
    once.FillRectXY(0, 0, 1, 1, border.m_topInnerColor);
    once.GetPixelColor(0, 0, &want);
    EXPECT_TRUE(SameRgb(At(1, 1), want));
}

TEST_F(SkinBorderTest, AnAlphaTextureFillsTheRectangleAndBandsGoAroundATopLeftCorner)
{
    PaintTexture(texture_);
    Frames()[3] = &texture_;
    CFrame corner;
    corner.Create(4, 3, 32);
    corner.Fill(CColor(250, 0, 0));
    Frames()[4] = &corner;
    CScreenWindow& screen = MakeScreen();
    CAlphaSkinBorder border;
    border.m_backgroundTexture = 3;
    // At 16 x 12 the 8 x 8 texture repeats twice across and one and a half times down, starting at
    // the window's corner rather than the screen's.
    AddBorder(screen, &border, 10, 20, 16, 12);
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 16; ++x)
            EXPECT_TRUE(SameRgb(At(10 + x, 20 + y), TextureAt(x, y))) << x << "," << y;

    // The border is changed in place and drawn again by the same window, this time with an opaque
    // corner of 4 x 3.
    border.m_cornerAlpha[CAlphaSkinBorder::kTopLeft] = 4;
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 16; ++x)
        {
            // The bands beside and below the corner keep the phase of the whole rectangle: the
            // first pixel right of the corner is texture column 4, not column 0.
            const bool inCorner = x < 4 && y < 3;
            EXPECT_TRUE(SameRgb(At(10 + x, 20 + y), inCorner ? CColor(250, 0, 0) : TextureAt(x, y))) << x << "," << y;
        }
}

TEST_F(SkinBorderTest, SideOffsetsReachPastTheEdgesButNotPastTheParent)
{
    PaintTexture(texture_);
    Frames()[3] = &texture_;
    CFrame corner;
    corner.Create(2, 2, 32);
    corner.Fill(CColor(250, 0, 0));
    Frames()[4] = &corner;
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* parent = Add(screen, "parent", 20, 20, 40, 30);
    CAlphaSkinBorder border;
    border.m_backgroundTexture = 3;
    border.m_cornerAlpha[CAlphaSkinBorder::kTopLeft] = 4;
    border.m_leftSideOffset = 5;
    border.m_rightSideOffset = 5;
    // The parent puts the window at screen (22, 25), where it spans x 22 to 41. Offsets of 5 widen
    // that to 17 to 46, and the parent, which starts at 20, cuts off the first three columns.
    BorderWindow* window = AddBorder(*parent, &border, 2, 5, 20, 10);
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    // Middle band rows: window y 2..9, screen y 27..34; x from -3 (clipped
    // to the parent's left at 20) to 27 in the parent.
    const int32_t y = 30;
    EXPECT_TRUE(SameRgb(At(19, y), ColorBlack));
    // Texture column -2, which wraps to 6: the pattern runs on to the left of the window's edge
    // and does not start anew there.
    EXPECT_TRUE(SameRgb(At(20, y), TextureAt(20 - 22, y - 25)));
    // Column 24 of the pattern, which wraps to 0, is the last one drawn on the right. The parent
    // reaches to 59 and cuts nothing on this side.
    EXPECT_TRUE(SameRgb(At(46, y), TextureAt(46 - 22, y - 25)));
    EXPECT_TRUE(SameRgb(At(47, y), ColorBlack));
    // The clip is the window's own rectangle again afterwards.
    EXPECT_EQ(window->clipAfter.left, 0);
    EXPECT_EQ(window->clipAfter.top, 0);
    EXPECT_EQ(window->clipAfter.right, 20);
    EXPECT_EQ(window->clipAfter.bottom, 10);
}

// Highlights of distinct colours, each 2 x 2 with its hot spot at its
// top-left, drawn at 32 bits as plain frames.
class HighlightTest : public SkinBorderTest
{
protected:
    void SetUp() override
    {
        SkinBorderTest::SetUp();
        // Image i is found at index 10 + i and has the colour Color(i), so a pixel tells which
        // image drew it. For i up to 11 red runs from 10 to 230 and green from 200 down to 35, so
        // both fit a byte.
        for (uint32_t i = 0; i < 12; ++i)
        {
            images_[i].Create(2, 2, 32);
            images_[i].Fill(CColor(uint8_t(20 * i + 10), uint8_t(200 - 15 * i), 77));
            Frames()[10 + i] = &images_[i];
        }
    }
    CColor Color(uint32_t i) { return CColor(uint8_t(20 * i + 10), uint8_t(200 - 15 * i), 77); }
    CFrame images_[12];
};

TEST_F(HighlightTest, NoTopLeftHighlightDrawsNoHighlightsAndNoDecals)
{
    CScreenWindow& screen = MakeScreen();
    CAlphaSkinBorder border;
    // Starts at 1 and so leaves out the top left. The other seven highlights and a decal are
    // named, and even so none of them may be drawn.
    for (int i = 1; i < 8; ++i)
        border.m_highlight[i] = 10 + i;
    border.m_decal[CAlphaSkinBorder::kDTopCenter] = 20;
    BorderWindow* window = AddBorder(screen, &border, 10, 10, 30, 20);
    // Without a background, whatever is not black must have come from a highlight or a decal.
    window->background = false;
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    for (int32_t y = 0; y < 150; ++y)
        for (int32_t x = 0; x < 200; ++x)
            ASSERT_TRUE(SameRgb(At(x, y), ColorBlack)) << x << "," << y;
}

TEST_F(HighlightTest, StripsCornersSpecialTopRightAndTheBlankFirstItem)
{
    CScreenWindow& screen = MakeScreen();
    // Covers the whole screen, because the window ends at 69 and 59 while its right and bottom
    // corner highlights start at 70 and 60; a tighter parent would clip them.
    RecordingWindow* parent = Add(screen, "parent", 0, 0, 200, 150);
    CAlphaSkinBorder border;
    for (int i = 0; i < 8; ++i)
        border.m_highlight[i] = 10 + i;
    border.m_highlight[CAlphaSkinBorder::kHBottomCenter] = 0; // the blank first item
    // Index 19 is image 9 and index 20 below is image 10, which are the colours checked for the
    // decal and the special corner.
    border.m_decal[CAlphaSkinBorder::kDTopCenter] = 19;
    border.m_specialTopRightHighlight = 20;
    BorderWindow* window = AddBorder(*parent, &border, 40, 40, 30, 20);
    window->background = false;
    // Makes the first item visible, so the test can tell index 0 being drawn from nothing being
    // drawn.
    blank_.Create(2, 2, 32);
    blank_.Fill(CColor(9, 9, 250));

    frame_.Fill(ColorBlack);
    screen.DrawAll();
    // Corner highlights at their corner points.
    EXPECT_TRUE(SameRgb(At(40, 40), Color(0)));
    EXPECT_TRUE(SameRgb(At(70, 40), Color(2)));
    EXPECT_TRUE(SameRgb(At(40, 60), Color(5)));
    EXPECT_TRUE(SameRgb(At(70, 60), Color(7)));
    // Top strip from TL.right - 1 = 1 to W + TR.left = 30.
    EXPECT_TRUE(SameRgb(At(40 + 1, 41), Color(0)));
    EXPECT_TRUE(SameRgb(At(40 + 2, 41), Color(1)));
    EXPECT_TRUE(SameRgb(At(40 + 29, 40), Color(1)));
    // Left strip and right strip (one pixel left of the image's own edge,
    // from TR.bottom - 1 down).
    EXPECT_TRUE(SameRgb(At(40, 40 + 10), Color(3)));
    EXPECT_TRUE(SameRgb(At(40 + 29, 40 + 10), Color(4)));
    // The top strip is two pixels high and reaches this column too, as the check at row 40 shows,
    // so from row 41 down the right strip has to lie over it.
    EXPECT_TRUE(SameRgb(At(40 + 29, 41), Color(4)));
    // The bottom strip tiles the list's first item; the decal sits at W / 2.
    EXPECT_TRUE(SameRgb(At(40 + 15, 60), CColor(9, 9, 250)));
    // W / 2 is 15, so the decal covers x 55 and 56 in rows 40 and 41, on top of the strip.
    EXPECT_TRUE(SameRgb(At(40 + 15 + 1, 41), Color(9)));

    window->special = true;
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    // Only the flag changed: the top right corner now comes from index 20 instead of index 12.
    EXPECT_TRUE(SameRgb(At(70, 40), Color(10)));

    // Overlapping corners: the top strip runs from -k to W + k.
    window->special = false;
    border.m_overlapCorners = true;
    border.m_topOverlapAmount = 3;
    border.m_highlight[CAlphaSkinBorder::kHTopLeft] = 11; // corners drawn in strip colour
    border.m_highlight[CAlphaSkinBorder::kHTopRight] = 11;
    border.m_decal[CAlphaSkinBorder::kDTopCenter] = 0;
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    EXPECT_TRUE(SameRgb(At(40 - 4, 40), ColorBlack));
    // With an overlap of 3 the strip runs from 40 - 3 = 37 up to, but not including, 70 + 3 = 73.
    // The pixels on both sides of each end are checked.
    EXPECT_TRUE(SameRgb(At(40 - 3, 40), Color(1)));
    EXPECT_TRUE(SameRgb(At(70 + 2, 40), Color(1)));
    EXPECT_TRUE(SameRgb(At(70 + 3, 40), ColorBlack));
}

// A frame that can change only part of itself for now, as a frame redrawing
// one area does; it counts the blits that reach it.
class PartlyChangeableFrame : public CFrame
{
public:
    // Only reports the area. The Blit below adds no clip of its own, so leaving out needless
    // copies is up to the code that draws.
    void GetChangeableRect(FrameRect* out) override { *out = changeable; }
    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override
    {
        // Counted before the call, so a copy that the base class then clips away entirely counts
        // too.
        ++blits;
        return CFrame::Blit(source, sourceRect, destRect, type);
    }
    FrameRect changeable{0, 0, 0, 0};
    int blits = 0;
};

// A black 200 x 150 frame that can change all of itself, and one that can
// change only `part`, for drawing the same thing on both.
struct WholeAndPart
{
    // Both frames start out the same and differ only in the area they report, so any difference in
    // the picture or the count comes from that area.
    explicit WholeAndPart(FrameRect partRect)
    {
        for (PartlyChangeableFrame* frame : {&whole, &part})
        {
            frame->Create(200, 150, 32);
            frame->Fill(ColorBlack);
        }
        whole.changeable = FrameRect{0, 0, 200, 150};
        part.changeable = partRect;
    }
    PartlyChangeableFrame whole;
    PartlyChangeableFrame part;
};

TEST_F(HighlightTest, StripCopiesOutsideWhatTheFrameCanChangeAreLeftOut)
{
    // Plain 32-bit highlights are strips of 2 x 2 copies.
    CAlphaSkinBorder border;
    for (int i = 0; i < 8; ++i)
        border.m_highlight[i] = 10 + i;
    WholeAndPart frames(FrameRect{60, 30, 70, 45}); // across the top strip, 10 pixels wide
    PartlyChangeableFrame& whole = frames.whole;
    PartlyChangeableFrame& part = frames.part;
    // Each pass has a screen of its own, destroyed before the next frame's turn; the border is
    // shared.
    for (PartlyChangeableFrame* frame : {&whole, &part})
    {
        CScreenWindow screen(frame, nullptr);
        BorderWindow* window = AddBorder(screen, &border, 40, 40, 100, 60);
        window->background = false;
        screen.DrawAll();
    }
    // The outline of 100 x 60 is about 320 pixels long, so copies two pixels long come to about
    // 160.
    EXPECT_GT(whole.blits, 100);
    // The strip lies in rows 40 and 41 of an area that is 10 pixels wide, which takes 10 / 2 = 5
    // copies.
    EXPECT_LT(part.blits, 20) << "five copies of the top strip, the decals and corners";
    // Inside what it could change the picture is the whole draw's.
    for (int32_t y = 30; y < 45; ++y)
        for (int32_t x = 60; x < 70; ++x)
        {
            CColor a, b;
            whole.GetPixelColor(x, y, &a);
            part.GetPixelColor(x, y, &b);
            EXPECT_TRUE(SameRgb(a, b)) << x << "," << y;
        }
}

TEST_F(SkinBorderTest, TheTextureFilterTakesPlainPowerOfTwoFramesOnly)
{
    CFrame plain, odd, rle;
    plain.Create(64, 32, 24);
    odd.Create(60, 32, 24);
    rle.Create(64, 32, 32);
    rle.Fill(CColor(10, 20, 30, 128));
    {
        // The screen depth is changed for the conversion only, and the block ends before the
        // filter is asked.
        ScopedScreenDepth screen(16);
        RunLengthConverterStep(RunLengthConverterStep::kOpaqueAndAlpha).ApplyStep(rle, FrameRect{0, 0, 64, 32});
    }
    // Both sides have to be powers of two but need not be equal: 64 x 32 is accepted, while 60 x
    // 32 below is not.
    EXPECT_TRUE(SkinTextureFilter::AcceptFrame(&plain));
    EXPECT_FALSE(SkinTextureFilter::AcceptFrame(&odd));
    EXPECT_TRUE(rle.IsCompressed());
    // Its size is the accepted 64 x 32, so it is the compression that gets it refused.
    EXPECT_FALSE(SkinTextureFilter::AcceptFrame(&rle));
    EXPECT_FALSE(SkinTextureFilter::AcceptFrame(nullptr));
    EXPECT_TRUE(GetSkinTextureFilter().AcceptFolder("Anything"));
}

TEST_F(SkinBorderTest, ATextFileNamingTitlePlateSetsTheTopCentreDecal)
{
    CClassInfo* info = CAlphaSkinBorder::SGetClassInfo();
    CPropertyDescriptor* decal = info->FindProperty("Top Center Decal", nullptr);
    ASSERT_NE(decal, nullptr);
    // The same descriptor, not merely an equal one, so a value read under either name ends up in
    // the same field.
    EXPECT_EQ(info->FindProperty("Title Plate", nullptr), decal);
}

} // namespace

namespace
{

// A frame of one colour with the alpha given for its left and right halves.
void PaintCorner(CFrame& corner, uint32_t w, uint32_t h, const CColor& color, uint8_t leftAlpha, uint8_t rightAlpha)
{
    corner.Create(w, h, 32);
    // The halves part at w / 2: with a width of 6, columns 0 to 2 take the left alpha and 3 to 5
    // the right.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            corner.SetPixel(int(x), int(y),
                            CColor(color.red, color.green, color.blue, x < w / 2 ? leftAlpha : rightAlpha));
}

// Converts the frame in place as for a screen of the given depth. The fill threshold is a shared
// setting, so it is saved first and put back at the end; otherwise later conversions would run
// with 64.
void RunLength(CFrame& frame, uint32_t depth)
{
    ScopedScreenDepth screen(depth);
    const uint32_t threshold = GetFillThreshold();
    SetFillThreshold(64); // "RLE All Copy"
    // Depth first, then run-length, as frames load for the screen.
    FrameConverter converter;
    converter.AddStep(11);
    converter.AddStep(8);
    converter.Apply(frame);
    SetFillThreshold(threshold);
}

class CornerDepthTest : public SkinBorderTest
{
protected:
    // A screen of the depth with a window of 20 x 12 at (10, 10) whose
    // border has the texture and a top-left corner.
    void DrawWithCorner(uint32_t depth, CFrame& corner)
    {
        // Replaces the fixture's frame with one of the tested depth, so any earlier picture is
        // gone.
        frame_.Create(60, 40, depth);
        frame_.Fill(ColorBlack);
        // Local, so the window is gone on return; the tests read the picture that stays in frame_.
        CScreenWindow screen(&frame_, nullptr);
        Frames()[3] = &texture_;
        Frames()[4] = &corner;
        border_.m_backgroundTexture = 3;
        border_.m_cornerAlpha[CAlphaSkinBorder::kTopLeft] = 4;
        AddBorder(screen, &border_, 10, 10, 20, 12);
        screen.DrawAll();
    }
    // A member rather than a local of DrawWithCorner, so a test can add highlights to the same
    // border and draw it again.
    CAlphaSkinBorder border_;
};

TEST_F(CornerDepthTest, AnEightBitRunLengthCornerIsDrawnAsItIs)
{
    ScopedScreenDepth depth(8);
    // Done before the first 8-bit frame is painted, since its colours have to be turned into
    // palette entries.
    BuildPaletteTables();
    PaintTexture(texture_, 8);
    CFrame corner;
    corner.Create(4, 4, 8);
    corner.Fill(CColor(200, 40, 40));
    RunLength(corner, 8);
    ASSERT_TRUE(corner.IsCompressed());
    DrawWithCorner(8, corner);
    CColor c;
    frame_.GetPixelColor(11, 11, &c);
    // A palette colour only comes near the 200 asked for, hence the loose limit. It still tells
    // the two apart: the texture's red in column 1 is 40 + 20 = 60.
    EXPECT_GT(c.red, 150);
}

TEST_F(CornerDepthTest, ASixteenBitRunLengthCornerTakesTheTextureAndKeepsItsAlpha)
{
    ScopedScreenDepth depth(16);
    PaintTexture(texture_, 16);
    CFrame corner;
    // Six wide, with alpha 128 in columns 0 to 2 and 255 in columns 3 to 5. Its colour is the same
    // everywhere, so the texture's pattern found in it later cannot be its own.
    PaintCorner(corner, 6, 4, CColor(250, 250, 250), 128, 255);
    RunLength(corner, 16);
    ASSERT_EQ(corner.GetStorageKind(), CFrame::kStorageRleAlpha);
    ASSERT_EQ(corner.GetBitDepth(), 16u);
    DrawWithCorner(16, corner);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x)
        {
            CColor c;
            // Reads the corner image itself, not the screen: drawing the border has written the
            // texture's colours into the run-length data.
            ASSERT_TRUE(corner.GetPixelColor(x, y, &c));
            CColor t;
            texture_.GetPixelColor(x, y, &t);
            EXPECT_TRUE(SameRgb(c, t)) << x << "," << y;
            // Alpha is compared only with 200, a limit between the 128 of the left half and the
            // 255 of the right.
            EXPECT_EQ(c.alpha >= 200, x >= 3) << x << "," << y;
        }
}

TEST_F(CornerDepthTest, PlainThirtyTwoBitImagesBlendByTheirAlpha)
{
    PaintTexture(texture_, 24);
    CFrame corner;
    PaintCorner(corner, 4, 4, CColor(250, 0, 0), 0, 128);
    DrawWithCorner(32, corner);
    CColor clear, half;
    frame_.GetPixelColor(10, 10, &clear);
    frame_.GetPixelColor(13, 10, &half);
    // Where the corner is fully clear the black screen shows, so the texture is not drawn beneath
    // the corner.
    EXPECT_TRUE(SameRgb(clear, ColorBlack));
    // Alpha 128 over black gives 250 * 128 / 255, about 125.
    EXPECT_NEAR(half.red, 125, 3);
    EXPECT_EQ(half.green, 0);

    // A translucent highlight blends over the texture, its strip is drawn.
    CFrame highlight;
    PaintCorner(highlight, 2, 2, CColor(0, 0, 250), 128, 128);
    Frames()[5] = &highlight;
    // All the slots get the same image, the top left among them, without which no highlight would
    // be drawn.
    for (uint32_t& h : border_.m_highlight)
        h = 5;
    frame_.Fill(ColorBlack);
    CScreenWindow screen(&frame_, nullptr);
    AddBorder(screen, &border_, 10, 10, 20, 12);
    screen.DrawAll();
    CColor strip;
    // Column 10 of the window in its top row: past the corner, so the strip lies over the texture
    // here.
    frame_.GetPixelColor(20, 10, &strip);
    CColor t = TextureAt(10, 0);
    // Texture column 2 in row 0 has blue 90 + 20 = 110 and red 80, so half and half with the
    // highlight makes blue 180 and red 40.
    EXPECT_NEAR(strip.blue, (t.blue + 250) / 2, 3);
    EXPECT_NEAR(strip.red, t.red / 2, 3);
}

// A wrapped texture is copied only where the frame can change, in the same
// phase.
TEST_F(SkinBorderTest, AWrappedTextureDrawsOnlyWhatTheFrameCanChange)
{
    PaintTexture(texture_);
    Frames()[3] = &texture_;
    CAlphaSkinBorder border;
    border.m_backgroundTexture = 3;
    // Starts 3 columns and 1 row into the window and ends at 17 and 10, none of them a multiple of
    // 8. The first copy therefore has to begin inside the texture, at (3, 1), and the last ones
    // have to be cut.
    WholeAndPart frames(FrameRect{53, 61, 67, 70});
    PartlyChangeableFrame& whole = frames.whole;
    PartlyChangeableFrame& part = frames.part;
    for (PartlyChangeableFrame* frame : {&whole, &part})
    {
        CScreenWindow screen(frame, nullptr);
        AddBorder(screen, &border, 50, 60, 30, 20);
        screen.DrawAll();
    }
    // Looks five pixels past the window on every side, so drawing outside it is caught as well.
    for (int32_t y = 55; y < 85; ++y)
        for (int32_t x = 45; x < 85; ++x)
        {
            CColor a, b;
            whole.GetPixelColor(x, y, &a);
            part.GetPixelColor(x, y, &b);
            const bool inside = part.changeable.Contains(x, y);
            ASSERT_TRUE(SameRgb(b, inside ? a : ColorBlack)) << x << "," << y;
        }
}

// What SkinBorder_GetOpaqueRect names stands the same whatever lies beneath
// (drawn over black and over white), and is the part the background covers.
TEST_F(SkinBorderTest, TheOpaqueRectIsWhatTheBackgroundCoversWhateverLiesBeneath)
{
    PaintTexture(texture_);
    Frames()[3] = &texture_;
    CFrame compressed;
    PaintTexture(compressed, 16);
    RunLength(compressed, 16);
    ASSERT_TRUE(compressed.IsCompressed());
    Frames()[5] = &compressed;
    CFrame corner;
    corner.Create(4, 3, 32);
    // Translucent, so what lies beneath shows through it and its rows cannot belong to the opaque
    // part.
    corner.Fill(CColor(250, 0, 0, 128));
    Frames()[4] = &corner;
    struct Case
    {
        const char* name;
        uint32_t texture;
        uint32_t corner;
        // Positive offsets reach outwards and negative ones inwards: -2 and -3 on a width of 30
        // leave 2 to 27, while 4 and 4 leave the full 0 to 30, as the opaque part does not go past
        // the rectangle.
        int32_t leftOffset;
        int32_t rightOffset;
        uint8_t colourAlpha;
        bool opaque;
        FrameRect rect; // in the window, when opaque
    };
    // A corner of 4 x 3 takes its three rows off the whole width, not just its own four columns,
    // because the answer is a single rectangle. The run-length texture is not counted as opaque,
    // whatever its pixels are.
    const Case cases[] = {
        {"texture", 3, 0, 0, 0, 255, true, {0, 0, 30, 20}},
        {"colour", 0, 0, 0, 0, 255, true, {0, 0, 30, 20}},
        {"translucent colour", 0, 0, 0, 0, 128, false, {}},
        {"run-length texture", 5, 0, 0, 0, 255, false, {}},
        {"texture below a corner", 3, 4, 0, 0, 255, true, {0, 3, 30, 20}},
        {"sides drawn inside", 3, 4, -2, -3, 255, true, {2, 3, 27, 20}},
        {"sides drawn outside", 3, 4, 4, 4, 255, true, {0, 3, 30, 20}},
    };
    for (const Case& c : cases)
    {
        CAlphaSkinBorder border;
        border.m_backgroundTexture = c.texture;
        border.m_cornerAlpha[CAlphaSkinBorder::kTopLeft] = c.corner;
        border.m_leftSideOffset = c.leftOffset;
        border.m_rightSideOffset = c.rightOffset;
        border.m_backgroundColor = CColor(10, 200, 90, c.colourAlpha);
        FrameRect opaque{0, 0, 0, 0};
        ASSERT_EQ(SkinBorder_GetOpaqueRect(FrameRect{0, 0, 30, 20}, &border, &opaque), c.opaque) << c.name;
        if (!c.opaque)
            continue;
        // The exact rectangle is checked here because the pixel comparison below would also pass
        // for one that is too small.
        EXPECT_TRUE(opaque.left == c.rect.left && opaque.top == c.rect.top && opaque.right == c.rect.right &&
                    opaque.bottom == c.rect.bottom)
            << c.name << ": " << opaque.left << "," << opaque.top << "," << opaque.right << "," << opaque.bottom;
        CFrame over[2];
        for (int i = 0; i < 2; ++i)
        {
            frame_.Create(200, 150, 32);
            frame_.Fill(i ? ColorWhite : ColorBlack);
            CScreenWindow screen(&frame_, nullptr);
            AddBorder(screen, &border, 50, 60, 30, 20);
            screen.DrawAll();
            // Copied out, since frame_ is created anew for the second pass.
            over[i].Create(200, 150, 32);
            over[i].DrawAt(&frame_, 0, 0, BlitType_GetNormal());
        }
        for (int32_t y = opaque.top; y < opaque.bottom; ++y)
            for (int32_t x = opaque.left; x < opaque.right; ++x)
            {
                CColor a, b;
                over[0].GetPixelColor(50 + x, 60 + y, &a);
                over[1].GetPixelColor(50 + x, 60 + y, &b);
                // A pixel that let anything through would differ between the black and the white
                // ground.
                ASSERT_TRUE(SameRgb(a, b)) << c.name << " " << x << "," << y;
            }
    }
    CClassicSkinBorder classic;
    FrameRect none;
    // A classic border, even with its default values, reports no opaque part.
    EXPECT_FALSE(SkinBorder_GetOpaqueRect(FrameRect{0, 0, 30, 20}, &classic, &none));
}

} // namespace
