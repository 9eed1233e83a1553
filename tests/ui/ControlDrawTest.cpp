// The scroll bars, the scroll-bar corner, sliders and tab controls drawn
// with the project's font over a tiled background texture, pinned by hash
// at 16 and 32 bits with both blend forms.
#include "UiSceneTest.h"
#include "UiTestFixture.h"

#include "images/CBlitType.h"
#include "support/FrameHash.h"
#include "ui/CJScrollBar.h"
#include "ui/CJSlider.h"
#include "ui/CJTabControl.h"

namespace {

class ControlSceneTest : public UiSceneTest
{
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        UseSceneFont(9.0f);
        JWindowToolkit& toolkit = JWindow_GetToolkit();
        // An 8 x 8 texture of two colours in stripes: 16-bit at 16 bits, 24-bit at 32.
        texture_.Create(8, 8, Depth() == 32 ? 24 : 16);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const FrameRect texel{x, y, x + 1, y + 1};
                texture_.FillRect(&texel, (x + 2 * y) % 5 < 2 ? CColor(90, 70, 50) : CColor(120, 100, 80));
            }
        toolkit.texturesTaken = true;
        toolkit.windowTexture = &texture_;
        toolkit.inactiveWindowTexture = &texture_;
    }
    CFrame texture_;
};

template <typename Window>
Window* Place(CJWindow& parent, Window* window, int32_t x, int32_t y, int32_t w, int32_t h)
{
    window->SetRectXYWH(x, y, w, h);
    parent.AddChild(window, 0, nullptr, 0, 0, CJWindow::kNoGrow);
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
        vertical->OnMouseDown(0, MousePoint{10, 8});      // the first arrow held
        horizontal->OnMouseDown(0, MousePoint{140, 10}); // the second arrow held
        CJWindow* scrolled = Place(screen, new CJWindow(&screen), 30, 30, 110, 80);
        scrolled->SetScrollBarsEnabled(true);
        scrolled->SetScrollRange(300, 200);
        scrolled->SetScrollPosition(40, 20);
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    EXPECT_EQ(FrameHash(screenFrame), Expected(8863209172046831402ull, 13505182734194454017ull, 11686484955541206665ull))
        << FrameHash(screenFrame);
}

TEST_P(ControlSceneTest, SlidersAndTabControlsMatchTheirPinnedPicture)
{
    CFrame screenFrame;
    screenFrame.Create(200, 140, Depth());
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
        tabs->SetRectXYWH(4, 30, 96, 70);
        tabs->SelectTab(1);
        Place(screen, new CJTabControl(&screen), 130, 30, 60, 50);
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    EXPECT_FLOAT_EQ(mask->GetOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(bias->GetOpacity(), 1.0f);
    EXPECT_EQ(WindowLightColor.alpha, 24);
    EXPECT_EQ(WindowLighterColor.alpha, 48);
    EXPECT_EQ(WindowDarkColor.alpha, 128);
    EXPECT_EQ(WindowDarkerColor.alpha, 160);
    EXPECT_EQ(FrameHash(screenFrame), Expected(366808617489068184ull, 8151849839433639604ull, 11096957948806156673ull))
        << FrameHash(screenFrame);
}

PINNED_SCENE_DEPTHS_AND_FORMS(ControlSceneTest);

} // namespace
