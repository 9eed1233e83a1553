// The property window and a tutorial page in a real window of an X server:
// the second entry of a "Back" history on three pages, in the game's screen
// window, and a page with art in front of it. xdotool plays the user:
// Return within the page's delay does nothing and after it closes the page;
// a click in the third row's band focuses that row; the first extra mouse
// button goes back; Escape closes the window and saves its owner. After each
// step the screen is written as a scene when PELLORIN_DUMP_SCENES asks.
#include <filesystem>
#include <string>

#include "tests/editors/TestOwnerFiles.h"

#include "editors/CPropertyEditor.h"
#include "editors/CPropertyWindow.h"
#include "editors/PropertyEditors.h"
#include "editors/TestSeams.h"
#include "game/play/CTutorialPageWindow.h"
#include "tests/game/play/TutorialTestData.h"
#include "tests/support/TutorialRecorder.h"
#include "objects/CIntProperty.h"
#include "objects/ClassRegistration.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "tests/ui/XvfbGameTest.h"

class CXvfbWindowObject : public CObject
{
    DECLARE_CLASS(CXvfbWindowObject)
public:
    CXvfbWindowObject() { ConstructOwnPropertyValues(); }
    ~CXvfbWindowObject() override { DestructOwnPropertyValues(); }

    int32_t m_speed = 0;
    int32_t m_size = 0;
    int32_t m_count = 0;
    int32_t m_shade = 0;
    int32_t m_trace = 0;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        info.AddProperty(new CIntProperty("Speed", Member(&CXvfbWindowObject::m_speed), 1, 0, {}, 0, 99));
        info.AddProperty(new CIntProperty("Size", Member(&CXvfbWindowObject::m_size), 1, 0, {}, 0, 99));
        info.AddProperty(new CIntProperty("Count", Member(&CXvfbWindowObject::m_count), 1, 0, {}, 0, 99));
        info.AddProperty(new CIntProperty("Look/Shade", Member(&CXvfbWindowObject::m_shade), 1, 0, {}, 0, 99));
        info.AddProperty(new CIntProperty("Debug/Trace", Member(&CXvfbWindowObject::m_trace), 1, 0, {}, 0, 99));
    }
};

IMPLEMENT_CLASS(CXvfbWindowObject, CObject, 1.0f, &CXvfbWindowObject::RegisterProperties);

namespace
{

TEST(XvfbPropertyWindowTest, ThePropertyWindowAndATutorialPageAnswerARealUserInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbPropertyWindowInsideTest.*");
}

class XvfbPropertyWindowInsideTest : public XvfbGameTest
{
protected:
    void SetUp() override
    {
        XvfbGameTest::SetUp();
        if (IsSkipped())
            return;
        TestOwnerFiles_Start();
        InstallPropertyEditorHooks();
        PropertyWindow_ForgetAll();
    }
    void TearDown() override
    {
        PropertyWindow_ForgetAll();
        TestOwnerFiles().clear();
        XvfbGameTest::TearDown();
    }

    CPropertyEditor* Row(CObject* object, const char* name)
    {
        return FindPropertyRow(object, object->GetClassInfo()->FindProperty(name, nullptr), 0);
    }
    // The page windows in the screen window.
    CTutorialPageWindow* Page()
    {
        const std::vector<CTutorialPageWindow*> pages = TutorialPageWindowsIn(screen_);
        return pages.empty() ? nullptr : pages.front();
    }
    // Updates while xdotool only looks our window up.
    template <class Done>
    bool Wait(Done done)
    {
        return Act({"getwindowname"}, done);
    }
};

TEST_F(XvfbPropertyWindowInsideTest, PageKeysBandClicksBackButtonAndEscape)
{
    StartWindowSystem(&MakeGame());
    ASSERT_NE(screen_, nullptr);
    // After the game's start, which sets its lists up on the program's folders.
    TutorialTestData data(32);

    std::filesystem::create_directories(data.m_Dir.File("Owners"));
    CXvfbWindowObject first;
    CXvfbWindowObject second;
    TestOwnerFiles()[&first] = data.m_Dir.File("Owners/First.txt");
    TestOwnerFiles()[&second] = data.m_Dir.File("Owners/Second.txt");
    PropertyWindow_SetHost(screen_);
    LevelEditor_OpenPropertyWindow(&first, &first);
    LevelEditor_OpenPropertyWindow(&second, &second);
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), &second);
    ASSERT_NE(window->GetBackButton(), nullptr) << "the second entry of the history";
    ASSERT_EQ(window->GetTabs()->GetPageCount(), 3u);
    window->SetPosition(40, 40);

    ShowTutorialPage(TutorialTestData::Page("Pictured"), false);
    CTutorialPageWindow* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(screen_->GetFirstChild(), page) << "the page stands in front";
    ASSERT_TRUE(Wait([] { return true; })) << "xdotool is missing";
    Xvfb_ReadScreen("xvfb-tutorial-page");

    // Within the delay a key is swallowed and changes nothing.
    ASSERT_TRUE(Act({"key", "--clearmodifiers", "Return"}, [] { return true; }));
    ASSERT_EQ(Page(), page);
    EXPECT_FALSE(page->IsClosing());
    EXPECT_EQ(CPropertyWindow::GetCurrent(), window);
    ASSERT_TRUE(Wait([&] { return page->GetContinueLabel()->IsVisible() && page->GetOpacity() >= 1.0f; }));
    Xvfb_ReadScreen("xvfb-tutorial-continue");
    EXPECT_TRUE(Act({"key", "--clearmodifiers", "Return"}, [&] { return Page() == nullptr; }))
        << "after the delay a key closes the page";
    EXPECT_EQ(data.History()->GetCount(), 1u);

    // A click in the third row's band, on its label, focuses that row.
    CPropertyEditor* count = Row(&second, "Count");
    ASSERT_NE(count, nullptr);
    ASSERT_NE(count->GetLabel(), nullptr);
    ASSERT_NE(window->FindRowOfFocus(), count);
    const FrameRect label = count->GetLabel()->GetScreenRect();
    EXPECT_TRUE(Act({"mousemove", "--window", "%1", std::to_string((label.left + label.right) / 2),
                     std::to_string((label.top + label.bottom) / 2), "click", "1"},
                    [&] { return window->FindRowOfFocus() == count; }))
        << "the third row holds the focus";
    Xvfb_ReadScreen("xvfb-property-row3");

    // The first extra mouse button goes back to the first entry.
    EXPECT_TRUE(Act({"click", "8"}, [&] {
        CPropertyWindow* current = CPropertyWindow::GetCurrent();
        return current && current->GetObject() == &first;
    })) << "back to the first object";
    window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetBackButton(), nullptr) << "one entry left";
    EXPECT_EQ(PropertyHistory_GetCount(), 1u);
    Xvfb_ReadScreen("xvfb-property-back");

    // Escape closes it and saves its owner.
    std::filesystem::remove(data.m_Dir.File("Owners/First.txt"));
    first.m_speed = 7;
    EXPECT_TRUE(Act({"key", "--clearmodifiers", "Escape"}, [] { return CPropertyWindow::GetCurrent() == nullptr; }));
    EXPECT_NE(data.m_Dir.ReadText("Owners/First.txt").find("Speed=7"), std::string::npos)
        << data.m_Dir.ReadText("Owners/First.txt");
    Xvfb_ReadScreen("xvfb-property-closed");
    PropertyWindow_SetHost(nullptr);
}

} // namespace
