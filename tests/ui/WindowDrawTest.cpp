// Drawing the window tree: first-paint notices, skipped children (hidden,
// off the screen, or out of what the frame can change), opacity,
// outlines, texts with their underline, dimmed texts, shapes and bevels;
// a whole scene pinned by hash at 16 and 32 bits with both blend forms.
#include "tests/ui/UiSceneTest.h"
#include "tests/ui/UiTestFixture.h"

#include <vector>

#include "foundation/CpuInfo.h"
#include "images/CBlitType.h"
#include "tests/images/FontTestHelpers.h"
#include "tests/support/FrameHash.h"

namespace
{

// Builds small window trees, draws them into an in-memory frame and checks single pixels, draw
// counts or a hash of the picture. The helpers of the fixture create a screen, add windows that
// fill themselves with a flat colour, and repaint over a blue background, so a sampled pixel tells
// which window reached it. Windows count their draws and log their first-paint notices in a log
// shared with the fixture. A screen has to be made before anything is added or drawn.
const CColor kBackground(0, 0, 255);

// Fills its rectangle, draws its text at (2, 2) and then its children.
class PaintedWindow : public RecordingWindow
{
public:
    PaintedWindow(CJWindow* parent, const char* name, CallLog* log, const CColor& fill)
        : RecordingWindow(parent, name, log), m_fill(fill)
    {}
    // Paints in the window's own coordinates, with (0, 0) as its top left. The base class draws
    // the children, so it comes last: called earlier, the fill would cover them.
    void Draw(CFrameInterface* frame) override
    {
        ++draws;
        const FrameRect all{0, 0, Width(), Height()};
        frame->FillRect(&all, m_fill);
        DrawText(frame, textX, textY, alignment);
        CJWindow::Draw(frame);
    }
    int draws = 0;
    int32_t textX = 2;
    int32_t textY = 2;
    int alignment = 0;

private:
    CColor m_fill;
};

class WindowDrawTest : public UiTest
{
protected:
    // The parent takes the new window and deletes it with itself, so tests keep the returned
    // pointer without freeing it. Coordinates are relative to the parent: a child at (10, 10) of a
    // panel at (10, 10) lands at screen (20, 20).
    PaintedWindow* Paint(CJWindow& parent, const char* name, int32_t x, int32_t y, int32_t w, int32_t h,
                         const CColor& fill)
    {
        auto* window = new PaintedWindow(&parent, name, &log_, fill);
        window->SetRectXYWH(x, y, w, h);
        parent.AddChild(window, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
        return window;
    }
    // A black window over the screen's top left with the text at (x, y).
    PaintedWindow* Label(int32_t size, const char* text, int32_t x, int32_t y, int alignment)
    {
        PaintedWindow* label = Paint(MakeScreen(), "", 0, 0, size, 40, CColor(0, 0, 0));
        label->SetText(DString(text));
        label->textX = x;
        label->textY = y;
        label->alignment = alignment;
        return label;
    }
    // The background is filled again before each pass, because outlines lie outside the windows
    // and would otherwise stay in the frame from the pass before.
    void DrawScreen()
    {
        frame_.Fill(kBackground);
        screen_->DrawAll();
    }
    // Masks off the top byte, so comparisons look at red, green and blue alone.
    uint32_t At(int x, int y) { return frame_.GetPixel(x, y) & 0xFFFFFFu; }
    static uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
};

TEST_F(WindowDrawTest, HiddenAndOffScreenChildrenAreSkippedButGetTheirFirstPaintNotice)
{
    CScreenWindow& screen = MakeScreen();
    PaintedWindow* hidden = Paint(screen, "hidden", 10, 10, 20, 20, CColor(255, 0, 0));
    PaintedWindow* left = Paint(screen, "left", -40, 10, 30, 20, CColor(255, 0, 0));
    PaintedWindow* shown = Paint(screen, "shown", 50, 10, 20, 20, CColor(0, 255, 0));
    hidden->SetVisible(false, false);
    // Drops whatever the setup logged, so that the log holds just what the two draws add.
    log_.clear();
    DrawScreen();
    DrawScreen();
    // Two passes give one notice per window, in the reverse of the order the windows were added.
    EXPECT_EQ(log_, (CallLog{"shown:firstpaint", "left:firstpaint", "hidden:firstpaint"}));
    EXPECT_EQ(hidden->draws + left->draws, 0);
    EXPECT_EQ(shown->draws, 2);
    EXPECT_TRUE(shown->IsFirstPaintDone() && hidden->IsFirstPaintDone());
    // Row 28 is 18 pixels down in the window, below its line of text, so the pixel is plain fill.
    EXPECT_EQ(At(51, 28), Rgb(0, 255, 0));
    EXPECT_EQ(At(15, 15), Rgb(0, 0, 255));
}

// A frame that can change only part of itself for now, as a frame redrawing
// one area does.
class AreaFrame : public CFrame
{
public:
    void GetChangeableRect(FrameRect* out) override { *out = area; }
    FrameRect area{0, 0, 0, 0};
};

// Draws 20 pixels left of its rectangle too, as a look with a border
// over the parent does.
class OverdrawingWindow : public PaintedWindow
{
public:
    using PaintedWindow::PaintedWindow;
    // Widens the bounds that the drawing pass tests against the changeable area; the window's own
    // rectangle stays as it is.
    void IncludeOwnDrawing(FrameRect& bounds) override { bounds.left -= 20; }
};

TEST_F(WindowDrawTest, AWindowWhoseDrawingCannotReachWhatTheFrameCanChangeIsNotDrawn)
{
    // Declared before the screen that draws into it, so it is destroyed after that screen.
    AreaFrame frame;
    frame.Create(200, 150, 32);
    CScreenWindow screen(&frame, nullptr);
    PaintedWindow* left = Paint(screen, "left", 10, 10, 40, 30, CColor(255, 0, 0));
    PaintedWindow* right = Paint(screen, "right", 100, 10, 60, 60, CColor(0, 255, 0));
    PaintedWindow* inner = Paint(*right, "inner", 5, 5, 10, 10, CColor(0, 0, 255));
    auto* wide = new OverdrawingWindow(right, "wide", &log_, CColor(9, 9, 9));
    wide->SetRectXYWH(40, 40, 10, 10);
    right->AddChild(wide, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    // Clears the four counters before each pass, so every returned list (left, right, inner, wide)
    // describes one DrawAll.
    const auto draws = [&](const FrameRect& area) {
        frame.area = area;
        // The cast gives the list a single element type; with an OverdrawingWindow pointer among
        // the others it could not be deduced.
        for (PaintedWindow* window : {left, right, inner, static_cast<PaintedWindow*>(wide)})
            window->draws = 0;
        screen.DrawAll();
        return std::vector<int>{left->draws, right->draws, inner->draws, wide->draws};
    };
    EXPECT_EQ(draws(FrameRect{0, 0, 200, 150}), (std::vector<int>{1, 1, 1, 1}));
    // Inside the inner window (screen 105..115, 15..25).
    EXPECT_EQ(draws(FrameRect{108, 18, 112, 22}), (std::vector<int>{0, 1, 1, 0}));
    // Left of the wide window (screen 140..150, 50..60), where it draws too.
    EXPECT_EQ(draws(FrameRect{125, 52, 130, 56}), (std::vector<int>{0, 1, 0, 1}));
    // Below both top-level windows, whose bottoms are at 40 and 70, so their children are not
    // reached either.
    EXPECT_EQ(draws(FrameRect{60, 100, 70, 110}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(draws(FrameRect{0, 0, 0, 0}), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(WindowDrawTest, AChildAtHalfOpacityDrawsItsWholeSubtreeAtHalfOpacity)
{
    CScreenWindow& screen = MakeScreen();
    PaintedWindow* panel = Paint(screen, "panel", 10, 10, 60, 40, CColor(255, 0, 0));
    PaintedWindow* inner = Paint(*panel, "inner", 10, 10, 20, 20, CColor(0, 255, 0));
    panel->SetOpacity(0.5f);
    // The texts go because the samples would hit them: (12, 12) is the panel's (2, 2), where its
    // text starts, and (25, 25) is the inner window's (5, 5).
    inner->SetText(DString());
    panel->SetText(DString());
    DrawScreen();
    const uint32_t half = At(12, 12);
    EXPECT_NEAR(int((half >> 16) & 255), 128, 1);
    EXPECT_NEAR(int(half & 255), 128, 1);
    const uint32_t innerHalf = At(25, 25);
    // The panel's half red over blue leaves about 128 of each. The inner green at half then gives
    // 128 green and halves the other two to 64. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(int((innerHalf >> 8) & 255), 128, 1);
    EXPECT_NEAR(int(innerHalf & 255), 64, 1) << "green at half over the panel's half red and blue";
    EXPECT_NEAR(int((innerHalf >> 16) & 255), 64, 1);
    EXPECT_EQ(At(5, 5), Rgb(0, 0, 255));
}

TEST_F(WindowDrawTest, TheFocusOutlineShowsAfterAFocusMoveAndGoesWithTheNextPress)
{
    CScreenWindow& screen = MakeScreen();
    PaintedWindow* a = Paint(screen, "", 10, 10, 20, 20, CColor(255, 0, 0));
    PaintedWindow* b = Paint(screen, "", 50, 10, 20, 20, CColor(255, 0, 0));
    a->SetTabStop(true);
    b->SetTabStop(true);
    screen.SetColor4(255, 255, 0);
    DrawScreen();
    // The ring lies one pixel outside the window: for a window at 50..70 by 10..30 its corners are
    // (49, 9) and (70, 30).
    EXPECT_EQ(At(49, 9), Rgb(0, 0, 255));
    // The first move picks the child added last, which is why the ring is expected around the
    // second window.
    ASSERT_TRUE(screen.FocusNextChild());
    DrawScreen();
    EXPECT_EQ(At(49, 9), Rgb(255, 255, 0));
    EXPECT_EQ(At(70, 30), Rgb(255, 255, 0));
    EXPECT_EQ(At(9, 9), Rgb(0, 0, 255)) << "only the focused child";
    // The point is on neither child, so it is the press itself that ends the outline, not a click
    // on another window.
    Press(0, 150, 100);
    Step();
    DrawScreen();
    EXPECT_EQ(At(49, 9), Rgb(0, 0, 255));

    // An outlined window shows its ring in the parent's sixth colour.
    a->SetOutlined(true);
    screen.SetColor6(0, 255, 255);
    DrawScreen();
    EXPECT_EQ(At(9, 9), Rgb(0, 255, 255));
}

TEST_F(WindowDrawTest, TextsAlignAndUnderlineTheirHotKey)
{
    // Alignment 1 places the block around x = 100. Glyphs are 10 wide, so "abcd" takes 40 and both
    // lines start at 80; centred by itself, "ab" would start at 90.
    PaintedWindow* label = Label(200, "ab\nabcd", 100, 2, 1);
    DrawScreen();
    // Both lines start half the wider line (40) left of x; glyphs are the code.
    EXPECT_EQ(At(80, 2), uint32_t('a'));
    EXPECT_EQ(At(79, 2), 0u);
    EXPECT_EQ(At(80, 12), uint32_t('a'));
    EXPECT_EQ(At(110, 12), uint32_t('d'));

    // "&Go": an underline under G, one pixel in, the text colour's alpha
    // from "Transparent Mask".
    label->SetText(DString("&Go"));
    label->alignment = 0;
    label->textX = 2;
    DrawScreen();
    // Text top 2, plus the line height of 10, plus half the bevel width.
    const int32_t underlineY = 2 + 10 + label->GetBevelWidth() / 2;
    // G covers columns 2 to 11 and the line runs from 3 to 10, so 2 and 11 stay black.
    EXPECT_EQ(At(3, underlineY), Rgb(63, 154, 255));
    EXPECT_EQ(At(10, underlineY), Rgb(63, 154, 255));
    EXPECT_EQ(At(11, underlineY), 0u);
    EXPECT_EQ(At(2, underlineY), 0u);
}

TEST_F(WindowDrawTest, ADisabledTextIsDimmedWithoutUnderlineAndTheOpacitiesComeBack)
{
    font_.SetBlitTypeIndex(1); // "Transparent Mask": the dimming shows
    PaintedWindow* button = Label(100, "&Go", 2, 2, 0);
    CBlitType* mask = GetTransparentMaskBlitType();
    CBlitType* bias = GetBlendBlackBiasBlitType();
    // Values other than 1 for both blit types, so that drawing which put back a fixed 1 instead of
    // the earlier opacity would be caught.
    mask->SetOpacity(0.9f);
    bias->SetOpacity(0.8f);
    DrawScreen();
    // Inside the G, which starts at (2, 2) and is 10 pixels wide.
    const uint32_t bright = At(5, 5);
    button->SetEnabled(false);
    DrawScreen();
    const uint32_t dim = At(5, 5);
    EXPECT_LT(dim & 255, bright & 255);
    EXPECT_GT(dim & 255, 0u);
    EXPECT_EQ(At(3, 2 + 10 + button->GetBevelWidth() / 2), 0u) << "no underline";
    EXPECT_FLOAT_EQ(mask->GetOpacity(), 0.9f);
    EXPECT_FLOAT_EQ(bias->GetOpacity(), 0.8f);
    // Both blit types are reached through global getters and outlive the test, so their opacity
    // goes back to full for the tests that follow.
    mask->SetOpacity(1.0f);
    bias->SetOpacity(1.0f);
}

TEST_F(WindowDrawTest, ShapeTextsDrawSmallShapesInsteadOfGlyphs)
{
    PaintedWindow* close = Label(40, "><", 20, 20, 0);
    DrawScreen();
    int lit = 0;
    // The scanned square lies inside the black 40 by 40 label, so any pixel that is not black
    // belongs to the shape.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            lit += At(x, y) != 0;
    // The lines share their centre pixel (19, 20), hence 5 + 5 - 1.
    EXPECT_EQ(lit, 9) << "two crossing lines of five";
    EXPECT_EQ(At(17, 18), Rgb(63, 154, 255));
    EXPECT_EQ(At(19, 20), Rgb(63, 154, 255));
    EXPECT_EQ(At(21, 18), Rgb(63, 154, 255));
    EXPECT_EQ(At(17, 22), Rgb(63, 154, 255));

    close->SetText(DString("/\\"));
    DrawScreen();
    // The tip is at the top, and the sides step out by one pixel in the row below.
    EXPECT_EQ(At(20, 18), Rgb(63, 154, 255));
    EXPECT_EQ(At(19, 19), Rgb(63, 154, 255));
    EXPECT_EQ(At(21, 19), Rgb(63, 154, 255));
    EXPECT_EQ(At(20, 22), 0u);
}

TEST_F(WindowDrawTest, BevelsDrawRingsOfTheLayoutUnitAndNothingForASmallFont)
{
    frame_.Create(40, 40, 32);
    // A middle grey leaves room for the bevel to show both as lighter and as darker.
    frame_.Fill(CColor(100, 100, 100));
    CJWindow::DrawBevel(&font_, &frame_, FrameRect{5, 5, 35, 35}, ColorBlack, ColorBlack, true, 15, false);
    EXPECT_GT(At(5, 5) & 255, 100u) << "raised: light top left";
    EXPECT_GT(At(6, 6) & 255, 100u) << "two rings for unit 2";
    EXPECT_EQ(At(7, 7), Rgb(100, 100, 100));
    // The right edge of the rectangle is exclusive, so 34 is its last column.
    EXPECT_LT(At(34, 20) & 255, 100u) << "dark right";

    struct SmallFont : KnownWidthFont
    {
        // Runs after the base constructor, so this line height of 4 is the one that counts; it is
        // too small to give the bevel any width.
        SmallFont() { m_lineHeight = 4; }
    } small;
    frame_.Fill(CColor(100, 100, 100));
    const uint64_t before = FrameHash(frame_);
    CJWindow::DrawBevel(&small, &frame_, FrameRect{5, 5, 35, 35}, ColorBlack, ColorBlack, true, 15, true);
    EXPECT_EQ(FrameHash(frame_), before);
}

// ---- a whole scene with the project's font ----

using WindowSceneTest = UiSceneTest;

TEST_P(WindowSceneTest, ATreeOfWindowsMatchesItsPinnedPicture)
{
    const uint32_t depth = Depth();
    UseSceneFont();
    CFrame screenFrame;
    screenFrame.Create(160, 100, depth);
    {
        // The inner block ends the screen and its windows before the frame is hashed, while the
        // frame they drew into lives on.
        CScreenWindow screen(&screenFrame, nullptr);
        auto add = [](CJWindow& parent, const char* text, int32_t x, int32_t y, int32_t w, int32_t h,
                      const CColor& fill) {
            auto* window = new PaintedWindow(&parent, text, nullptr, fill);
            window->SetRectXYWH(x, y, w, h);
            parent.AddChild(window, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
            return window;
        };
        PaintedWindow* panel = add(screen, "&Options", 8, 8, 100, 60, CColor(40, 40, 60));
        add(*panel, "Cut &Ctrl+X&", 4, 24, 90, 16, CColor(60, 30, 30));
        PaintedWindow* off = add(*panel, "&Off", 4, 42, 60, 16, CColor(30, 60, 30));
        off->SetEnabled(false);
        // Overlaps the panel in columns 90 to 107 and rows 50 to 67, so its half opacity blends
        // with another window as well as with the background.
        PaintedWindow* faded = add(screen, "Faded", 90, 50, 60, 40, CColor(200, 200, 0));
        faded->SetOpacity(0.5f);
        add(*faded, "><", 40, 4, 16, 16, CColor(0, 0, 0))->textX = 8;
        panel->SetTabStop(true);
        // Turns the focus outline on, which makes it part of the pinned picture.
        screen.FocusNextChild();
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
        // Drawn straight into the frame after the windows, on a spot none of them covers.
        CJWindow::DrawBevel(&font_, &screenFrame, FrameRect{120, 4, 156, 40}, ColorBlack, ColorBlack, false, 15, true);
    }
    // A mismatch prints the new hash in hex, the form in which the expected values are written.
    EXPECT_EQ(FrameHash(screenFrame), Expected(0x582211b4d3d01469ull, 0x26e1ccf46403fbb6ull, 0xe8ab5735e74288faull))
        << std::hex << FrameHash(screenFrame);
}

PINNED_SCENE_DEPTHS_AND_FORMS(WindowSceneTest);

} // namespace
