// The scroll bars, the scroll-bar corner, sliders, tab controls and lists
// drawn with the project's font over a tiled background texture, pinned by
// hash at 16 and 32 bits with both blend forms.
#include "tests/ui/ListTestSupport.h"
#include "tests/ui/UiSceneTest.h"
#include "tests/ui/UiTestFixture.h"

#include <algorithm>

#include "images/CBlitType.h"
#include "tests/support/FrameHash.h"
#include "ui/CJScrollBar.h"
#include "ui/CJSlider.h"
#include "objects/VirtualArrayFolderTree.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"
#include "ui/CJTabControl.h"
#include "ui/FolderTreeListSource.h"

namespace
{

// Each test builds a small window tree over a frame of the depth under test, puts the controls
// into fixed states, fills the frame with one colour, draws the tree once and compares the frame's
// hash with a pinned value. Place gives each control its rectangle and its parent. The screen
// window lives in an inner block, so it is gone before the frame is hashed, while the frame, icons
// and lists it points at are declared outside and outlive it. The last scene pins no hash: it
// compares two drawings pixel by pixel.
class ControlSceneTest : public UiSceneTest
{
protected:
    void SetUp() override
    {
        // The base goes first, so its own preparation cannot undo the font and texture chosen
        // here.
        UiSceneTest::SetUp();
        UseSceneFont(9.0f);
        UseStripedWindowTexture();
    }
};

// Adds the window at a fixed rectangle and hands it back with its own type, so that a caller can
// create, place and keep it in one expression.
template <typename Window>
Window* Place(CJWindow& parent, Window* window, int32_t x, int32_t y, int32_t w, int32_t h)
{
    window->SetRectXYWH(x, y, w, h);
    parent.AddChild(window, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
    return window;
}

TEST_P(ControlSceneTest, ScrollBarsAndTheCornerMatchTheirPinnedPicture)
{
    CFrame screenFrame;
    screenFrame.Create(160, 120, Depth());
    {
        CScreenWindow screen(&screenFrame, nullptr);
        CJScrollBar* vertical = Place(screen, new CJScrollBar(&screen, 1), 4, 4, 15, 100);
        CJScrollBar* horizontal = Place(screen, new CJScrollBar(&screen, 0), 24, 4, 120, 15);
        vertical->SetPosition(300.0f, true);
        horizontal->SetPosition(600.0f, true);
        // The points are screen positions: the horizontal bar spans x 24 to 144, so 140 lies 4
        // pixels from its right end, though the bar is only 120 wide. No release follows, so both
        // arrows are still held when the tree is drawn.
        vertical->OnMouseDown(0, MousePoint{10, 8});     // the first arrow held
        horizontal->OnMouseDown(0, MousePoint{140, 10}); // the second arrow held
        CJWindow* scrolled = Place(screen, new CJWindow(&screen), 30, 30, 110, 80);
        scrolled->SetScrollBarsEnabled(true);
        // The range of 300 x 200 exceeds the 110 x 80 window both ways, so there is something to
        // scroll in each direction and the corner where the two bars meet is part of the picture.
        scrolled->SetScrollRange(300, 200);
        scrolled->SetScrollPosition(40, 20);
        // Filling first gives every pixel a known start, so the hash does not depend on what the
        // frame held before.
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    // Expected picks the one of its three hashes that fits the running depth and blend form. A
    // mismatch prints the hash that was drawn.
    EXPECT_EQ(FrameHash(screenFrame),
              Expected(8863209172046831402ull, 13505182734194454017ull, 11686484955541206665ull))
        << FrameHash(screenFrame);
}

TEST_P(ControlSceneTest, SlidersAndTabControlsMatchTheirPinnedPicture)
{
    CFrame screenFrame;
    screenFrame.Create(200, 140, Depth());
    // Both blit types are fetched before drawing, so the same objects can be checked for leftover
    // changes afterwards.
    CBlitType* mask = GetTransparentMaskBlitType();
    CBlitType* bias = GetBlendBlackBiasBlitType();
    {
        CScreenWindow screen(&screenFrame, nullptr);
        CJSlider* on = Place(screen, new CJSlider(&screen, 100, 0), 4, 4, 90, 18);
        CJSlider* off = Place(screen, new CJSlider(&screen, 100, 0), 100, 4, 90, 18);
        on->SetValue(30, true);
        off->SetValue(70, true);
        off->SetEnabled(false);
        auto* tabs = Place(screen, new CJTabControl(&screen), 4, 30, 96, 70);
        for (const char* text : {"Video", "Sound", "Controls"})
            tabs->AddTab(new CJWindow(tabs, text));
        // The rectangle is given again once the pages are in, so the control is 96 x 70 when a tab
        // is selected, whatever adding the tabs did to it.
        tabs->SetRectXYWH(4, 30, 96, 70);
        tabs->SelectTab(1);
        // A second control without tabs pins how an empty one draws.
        Place(screen, new CJTabControl(&screen), 130, 30, 60, 50);
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    // Drawing has to leave the shared blend state as it found it: both blit types at full opacity
    // and the four window colours at their usual alpha. A control that changed one and did not put
    // it back would alter whatever is drawn next.
    EXPECT_FLOAT_EQ(mask->GetOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(bias->GetOpacity(), 1.0f);
    EXPECT_EQ(WindowLightColor.alpha, 24);
    EXPECT_EQ(WindowLighterColor.alpha, 48);
    EXPECT_EQ(WindowDarkColor.alpha, 128);
    EXPECT_EQ(WindowDarkerColor.alpha, 160);
    EXPECT_EQ(FrameHash(screenFrame), Expected(366808617489068184ull, 8151849839433639604ull, 11096957948806156673ull))
        << FrameHash(screenFrame);
}

// A 32-bit icon of one colour with a transparent left column.
void MakeIcon(CFrame& icon, int32_t width, int32_t height, const CColor& color)
{
    icon.Create(width, height, 32);
    const FrameRect all{0, 0, width, height};
    icon.FillRect(&all, color);
    // The right edge is exclusive, so {0, 0, 1, height} covers only the column x = 0. This fill
    // comes second because it replaces part of the first.
    const FrameRect clear{0, 0, 1, height};
    icon.FillRect(&clear, CColor(0, 0, 0, 0));
}

TEST_P(ControlSceneTest, ATreeListWithIconsLinesAndSelectionMatchesItsPinnedPicture)
{
    CFrame open, closed, file;
    MakeIcon(open, 9, 7, CColor(230, 200, 60));
    MakeIcon(closed, 9, 7, CColor(160, 110, 40));
    MakeIcon(file, 7, 9, CColor(240, 240, 240));
    MemoryList icons;
    // The order of adding sets the indexes checked at the end: file 0, open folder 1, closed
    // folder 2.
    icons.Add("File Icon", &file);
    icons.Add("Folder Open Icon", &open);
    icons.Add("Folder Closed Icon", &closed);
    JWindow_GetToolkit().iconList = &icons;
    MemoryList names{"Sounds/UI/Click", "Sounds/UI/Error", "Sounds/Boom", "Music/Intro", "Readme"};
    // The tree is built on the names and the source on the tree, so they are declared in this
    // order, ahead of the list box that reads them.
    VirtualArrayFolderTree tree(&names);
    FolderTreeListSource source(&tree);
    CFrame screenFrame;
    screenFrame.Create(160, 150, Depth());
    {
        CScreenWindow screen(&screenFrame, nullptr);
        auto* list = Place(screen, new CJListBox(&screen, &source, nullptr, 60, 1), 4, 4, 150, 140);
        // The folder is reached through one of its members: the parent of item 3 is looked up,
        // then its row, and that row is closed. With the other folders left open, both folder
        // icons are needed.
        list->CollapseRow(list->FindRow(source.GetParent(3)));
        list->SelectItem(2, true);
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    // Open folder, closed folder, file: one entry for each icon, although several rows share one.
    EXPECT_EQ(icons.used, (std::vector<uint32_t>{1, 2, 0})) << "looked up once";
    EXPECT_EQ(FrameHash(screenFrame), Expected(3199689368887177859ull, 17832336160545926131ull, 8686709828887355299ull))
        << FrameHash(screenFrame);
}

TEST_P(ControlSceneTest, AListWithAThreeColumnHeaderMatchesItsPinnedPicture)
{
    // Tabs split each row into the texts of the three columns.
    MemoryList names{"alpha\t120\t2024", "beta\t7\t2025", "gamma\t15\t2023", "delta\t3\t2022"};
    names.flags[3] = false;
    CFrame screenFrame;
    screenFrame.Create(170, 100, Depth());
    {
        CScreenWindow screen(&screenFrame, nullptr);
        auto* header = Place(screen, new CJHeader(&screen), 4, 4, 160, 14);
        // The widths 60 + 40 + 60 fill the header's 160 pixels. The fourth argument differs in
        // each column, so the picture covers three alignments; 2 is the right-aligned one.
        header->AddColumn(DString("Name"), 60, nullptr, 0, 1, 0);
        header->AddColumn(DString("Size"), 40, nullptr, 2, 0, 0);
        header->AddColumn(DString("Year"), 60, nullptr, 1, 1, 0);
        header->SetColumnStyleFlag(1, true);
        // The cast gives the null pointer a type, which selects the constructor for a plain list.
        // The list stands at y = 18, where the header ends (4 + 14).
        auto* list = Place(screen, new CJListBox(&screen, static_cast<VirtualArrayBase*>(nullptr), nullptr, 60, 1), 4,
                           18, 160, 60);
        list->SetHeader(header);
        list->SetList(&names, nullptr);
        list->SelectItem(2, true);
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    EXPECT_EQ(FrameHash(screenFrame),
              Expected(15408773635555993556ull, 14474310561219658360ull, 16536218342767915400ull))
        << FrameHash(screenFrame);
}

// A right-aligned last column that reaches the list's edge keeps its text
// margin inside the border, as the first column's text keeps it on the left.
TEST_P(ControlSceneTest, ARightAlignedLastColumnStandsClearOfTheBorder)
{
    // The frame with the rows drawn, and where the list stands.
    const auto draw = [this](CFrame& frame, const char* row, int32_t* innerRight, int32_t* margin) {
        // Declared before the screen window, so the rows outlive the list that shows them.
        MemoryList names{row};
        frame.Create(120, 60, Depth());
        CScreenWindow screen(&frame, nullptr);
        auto* header = Place(screen, new CJHeader(&screen), 4, 4, 100, 14);
        header->AddColumn(DString("Name"), 50, nullptr, 0, 1, 0);
        header->AddColumn(DString("Size"), 50, nullptr, 2, 0, 0);
        auto* list = Place(screen, new CJListBox(&screen, static_cast<VirtualArrayBase*>(nullptr), nullptr, 60, 1), 4,
                           18, 100, 30);
        list->SetHeader(header);
        list->SetList(&names, nullptr);
        frame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
        *innerRight = 4 + list->Width() - (list->GetUnit() + 1);
        *margin = header->GetTextMargin();
    };
    CFrame without, with;
    int32_t innerRight = 0, margin = 0;
    // The two rows differ only in the number, so any pixel that differs between the frames belongs
    // to its digits.
    draw(without, "a\t", &innerRight, &margin);
    draw(with, "a\t88", &innerRight, &margin);
    // Stays -1 if no pixel differs. The assertion below has to catch that, since -1 would also
    // pass the upper limit.
    int32_t rightmost = -1;
    for (int32_t y = 18; y < 48; ++y)
        for (int32_t x = 0; x < 120; ++x)
            if (with.GetPixel(x, y) != without.GetPixel(x, y))
                rightmost = std::max(rightmost, x);
    ASSERT_GE(rightmost, 0) << "the number draws";
    // The inner right edge is exclusive, hence the -1. With a unit of 1 it is 4 + 100 - 2 = 102,
    // and a margin of 3 would allow digits up to x = 98.
    EXPECT_LE(rightmost, innerRight - margin - 1) << "inner right " << innerRight << ", margin " << margin;
}

PINNED_SCENE_DEPTHS_AND_FORMS(ControlSceneTest);

} // namespace
