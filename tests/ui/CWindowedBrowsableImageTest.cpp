// The window that shows one preview: its size from the preview's bounds,
// the centring, clicks offered to the preview and then to the parent, the
// tooltip, and the previews the list registry's makers give it.
#include "ui/CWindowedBrowsableImage.h"

#include "tests/ui/UiTestFixture.h"

#include <filesystem>
#include <string>

#include "images/FrameList.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"
#include "ui/CJDialog.h"
#include "ui/CSkinThemeBrowsableImage.h"
#include "ui/SkinThemeList.h"
#include "ui/TestSeams.h"

namespace
{

// A preview of fixed bounds that records the clicks it gets.
class ClickImage : public CListener
{
public:
    ClickImage(FrameRect bounds, bool takes) : CListener(nullptr, 0), m_bounds(bounds), m_takes(takes) {}
    // The one red pixel marks the preview's origin, so a test can compare the point it was given
    // with the place on the screen where it landed.
    void Draw(CFrameInterface* target, int32_t x, int32_t y) override
    {
        drawnAt = MousePoint{x, y};
        if (target)
            target->SetPixel(x, y, CColor(255, 0, 0));
    }
    void Update(float seconds) override { updated += seconds; }
    // The click is recorded before the answer is given, so clicks the preview refuses are listed
    // too.
    bool OnClick(int button, int32_t x, int32_t y) override
    {
        clicks.push_back(std::to_string(button) + "@" + std::to_string(x) + "," + std::to_string(y));
        return m_takes;
    }
    FrameRect* GetRect(FrameRect* out) override
    {
        *out = m_bounds;
        return out;
    }

    MousePoint drawnAt{0, 0};
    float updated = 0.0f;
    std::vector<std::string> clicks;

private:
    FrameRect m_bounds;
    bool m_takes;
};

// A parent that records what its children notify (not the first paints).
class NotifiedParent : public CJWindow
{
public:
    explicit NotifiedParent(CJWindow* parent) : CJWindow(parent) {}
    void OnChildNotify(CJWindow* child, int code) override
    {
        // A first paint is not a click, and listing it would break the tests that draw and then
        // expect no notices.
        if (code != WindowNotify::kFirstPaint)
            notices.push_back({child, code});
        CJWindow::OnChildNotify(child, code);
    }
    std::vector<std::pair<CJWindow*, int>> notices;
};

class WindowedImageTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        MakeScreen();
        // The parent starts at (0, 0), so a position in it is also the position on the screen, and
        // the tests can add the two without a further offset.
        parent_ = new NotifiedParent(screen_);
        parent_->SetRectXYWH(0, 0, 200, 150);
        screen_->AddChild(parent_, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
    }
    // The window in the parent at (x, y).
    CWindowedBrowsableImage* Make(int32_t x, int32_t y)
    {
        auto* window = new CWindowedBrowsableImage(parent_);
        parent_->AddChild(window, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                          CJWindow::kNoGrow);
        window->SetPosition(x, y);
        return window;
    }

    NotifiedParent* parent_ = nullptr;
};

// The size is that of the bounds and the origin is their negated corner: {-7, -3, 13, 9} gives 13
// + 7 = 20 by 9 + 3 = 12 with the origin at (7, 3). A frame's bounds start at 0, so its origin is
// 0 as well.
TEST_F(WindowedImageTest, TheWindowTakesTheImagesBoundsOrThreeHundredSquareWithoutThem)
{
    CWindowedBrowsableImage* window = Make(0, 0);
    EXPECT_STREQ(window->GetTextCStr(), "~CWindowedBrowsableImage");
    EXPECT_EQ(window->GetColor1().alpha, 0);
    EXPECT_EQ(window->GetImage(), nullptr);

    CFrame frame;
    frame.Create(40, 20, 32);
    window->SetImage(new CFrameBrowsableImage(nullptr, 0, &frame));
    EXPECT_EQ(window->Width(), 40);
    EXPECT_EQ(window->Height(), 20);
    EXPECT_EQ(window->GetOriginX(), 0);
    EXPECT_EQ(window->GetOriginY(), 0);

    // Bounds around the origin move the origin to their negated top-left.
    window->SetImage(new ClickImage(FrameRect{-7, -3, 13, 9}, false));
    EXPECT_EQ(window->Width(), 20);
    EXPECT_EQ(window->Height(), 12);
    EXPECT_EQ(window->GetOriginX(), 7);
    EXPECT_EQ(window->GetOriginY(), 3);

    // A frame preview without a frame leaves the rectangle as it was.
    window->SetImage(new CFrameBrowsableImage(nullptr, 0, nullptr));
    // With nothing written by the preview, the window's own starting bounds count: 300 square,
    // with the origin in the middle at 150.
    EXPECT_EQ(window->Width(), 300);
    EXPECT_EQ(window->Height(), 300);
    EXPECT_EQ(window->GetOriginX(), 150);
    EXPECT_EQ(window->GetOriginY(), 150);
    window->SetImage(nullptr);
    EXPECT_EQ(window->GetImage(), nullptr);
}

TEST_F(WindowedImageTest, TheImageIsCentredAndGetsClicksRelativeToItsOrigin)
{
    CWindowedBrowsableImage* window = Make(10, 20);
    auto* image = new ClickImage(FrameRect{-5, -5, 5, 5}, true);
    window->SetImage(image);
    window->SetSize(30, 20); // centring: (30 - 10) / 2 = 10, (20 - 10) / 2 = 5
    frame_.Fill(ColorBlack);
    screen_->DrawAll();
    // The centring offset (10, 5) plus the origin (5, 5) gives (15, 10), counted from the window's
    // corner. On the screen that is (10 + 15, 20 + 10) = (25, 30), where the red pixel is looked
    // for.
    EXPECT_EQ(image->drawnAt.x, 15);
    EXPECT_EQ(image->drawnAt.y, 10);
    CColor c;
    ASSERT_TRUE(frame_.GetPixelColor(25, 30, &c));
    EXPECT_EQ(c.red, 255);

    // The press is given in screen coordinates. Less the window's corner it is (17, 12), and less
    // the drawn origin (15, 10) the preview gets (2, 2). The offset used for drawing and the one
    // used for clicks must stay the same.
    EXPECT_TRUE(window->OnMouseDown(0, MousePoint{10 + 17, 20 + 12}));
    ASSERT_EQ(image->clicks.size(), 1u);
    EXPECT_EQ(image->clicks[0], "0@2,2");
    EXPECT_TRUE(parent_->notices.empty()) << "the image took it";

    // Without centring the offset is 0 and just the origin (5, 5) is left.
    window->SetCentering(false, false);
    screen_->DrawAll();
    EXPECT_EQ(image->drawnAt.x, 5);
    EXPECT_EQ(image->drawnAt.y, 5);

    window->Update(0.25f);
    EXPECT_EQ(image->updated, 0.25f);
}

// The preview is asked first. If it refuses a left press, the parent is notified with code 0 and
// the press counts as taken. If the button is another one or notifying is off, the press is
// reported as not taken.
TEST_F(WindowedImageTest, APressTheImageIgnoresNotifiesTheParentUnlessSwitchedOff)
{
    CWindowedBrowsableImage* window = Make(0, 0);
    auto* image = new ClickImage(FrameRect{0, 0, 20, 20}, false);
    window->SetImage(image);
    EXPECT_FALSE(window->OnMouseDown(1, MousePoint{5, 5})) << "only the left button notifies";
    EXPECT_TRUE(parent_->notices.empty());
    EXPECT_TRUE(window->OnMouseDown(0, MousePoint{5, 5}));
    ASSERT_EQ(parent_->notices.size(), 1u);
    EXPECT_EQ(parent_->notices[0].first, window);
    EXPECT_EQ(parent_->notices[0].second, 0);

    window->SetNotifyOnClick(false);
    EXPECT_FALSE(window->OnMouseDown(0, MousePoint{5, 5}));
    EXPECT_EQ(parent_->notices.size(), 1u);
    EXPECT_EQ(image->clicks.size(), 3u) << "the image is asked every time";
}

TEST_F(WindowedImageTest, ATooltipShowsItsTextWhileThePointerRests)
{
    CWindowedBrowsableImage* window = Make(0, 0);
    window->SetImage(new ClickImage(FrameRect{0, 0, 20, 20}, false));
    window->SetTooltip(DString("Preview"), 1);
    EXPECT_STREQ(window->GetTooltipText().CStr(), "Preview");
    EXPECT_TRUE(window->UpdateTooltip(MousePoint{5, 5}));
}

class WindowedListImageTest : public WindowedImageTest
{
protected:
    // The theme list outlives the test, so it is set up again here. This body runs before data_
    // and folder_ are destroyed, so the temporary folder still stands at that point.
    ~WindowedListImageTest() override { GetSkinThemeList().Setup("Skin Themes", "Resources", 0); }

    // The order matters: data_ is built from folder_'s path, and since members are destroyed in
    // reverse, it goes before the folder does.
    TempFolder folder_;
    ScopedDataFolder data_{folder_.Path()};
};

TEST_F(WindowedListImageTest, ARegisteredListsMakerGivesTheImageAndAnUnregisteredListNone)
{
    std::filesystem::create_directories(folder_.File("Resources"));
    // The skin file is written before Setup, so that the list has an entry 0 to preview.
    folder_.WriteText("Resources/Alpha.JWindowSkin", "CJWindowAlphaTheme\r\n{\r\n}\r\n");
    SkinThemeList& themes = GetSkinThemeList();
    themes.Setup("Skin Themes", "Resources", 0);
    CWindowedBrowsableImage* window = CWindowedBrowsableImage::CreateForObject(parent_, &themes, 0);
    parent_->AddChild(window, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                      CJWindow::kNoGrow);
    auto* preview = dynamic_cast<CSkinThemeBrowsableImage*>(window->GetImage());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetIndex(), 0u);
    ASSERT_NE(preview->GetDialog(), nullptr);
    // The preview leaves a margin around its dialog: the origin is 50 in from the left, and the
    // width is the dialog's plus 100, which leaves another 50 on the right.
    EXPECT_EQ(window->Width(), preview->GetDialog()->Width() + 100);
    EXPECT_EQ(window->GetOriginX(), 50);

    // The maker is found by the list object and not by its type: a second list of the same class
    // has none. A window is still returned, just without an image.
    SkinThemeList unregistered;
    CWindowedBrowsableImage* none = CWindowedBrowsableImage::CreateForObject(parent_, &unregistered, 0);
    EXPECT_EQ(none->GetImage(), nullptr);
    // This window was not added to the parent with AddChild as the first one was, so the test
    // deletes it itself.
    UiTestSeams::DeleteWindow(none);
}

} // namespace
