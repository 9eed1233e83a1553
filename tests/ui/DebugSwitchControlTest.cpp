// A debug switch edited with the toolkit's check box.
#include "tests/ui/UiTestFixture.h"

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "objects/DebugSwitch.h"
#include "tests/support/TempFolder.h"
#include "ui/CJCheckBox.h"

namespace
{

// Hands its children's clicks to the switch, as a settings page does.
class SwitchPage : public CJWindow
{
public:
    SwitchPage(CJWindow* parent, DebugSwitch* debugSwitch) : CJWindow(parent), m_switch(debugSwitch) {}
    // Passes on every child's notification unfiltered, with the child itself, so telling which
    // control it came from is left to the switch.
    void OnChildNotify(CJWindow* child, int code) override { m_switch->OnControlEvent(child, uint32_t(code)); }

private:
    DebugSwitch* m_switch;
};

class DebugSwitchControlTest : public UiTest
{
protected:
    void TearDown() override
    {
        // The settings file and section are static, so they are pointed away from the temporary
        // folder before the next test runs.
        UiTest::TearDown();
        SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    }
    TempFolder dir_;
};

TEST_F(DebugSwitchControlTest, TheCheckBoxIsPlacedCheckedAndAClickIsSaved)
{
    const std::string ini = dir_.File("Config.INI");
    // Chosen before the switch is made, so whatever it reads or saves goes to the temporary file.
    SettingsFile::SetFileAndSection(ini.c_str(), "Options");
    DebugSwitch boxes("Show Boxes", "Show Boxes", "Debug", true);
    CScreenWindow& screen = MakeScreen();
    auto* page = new SwitchPage(&screen, &boxes);
    page->SetRectXYWH(0, 0, 200, 150);
    screen.AddChild(page, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
    RecordingWindow* above = Add(*page, "above", 8, 8, 60, 20);

    // Without a page to stand on, no control is made.
    EXPECT_EQ(boxes.CreateControl(nullptr), nullptr);
    auto* control = static_cast<CJWindow*>(boxes.CreateControl(page));
    // The dynamic cast proves that the window is a check box and not just some control.
    auto* box = dynamic_cast<CJCheckBox*>(control);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), page);
    EXPECT_STREQ(box->GetTextCStr(), "Show Boxes");
    EXPECT_EQ(box->GetChecked(), 1);
    EXPECT_EQ(box->GetRect().left, above->GetRect().left) << "placement 8: below the window before it";
    EXPECT_GT(box->GetRect().top, above->GetRect().bottom);

    const FrameRect& at = box->GetScreenRect();
    // Two pixels inside the corner is enough to hit the box. Press and release each get their own
    // update.
    Press(0, at.left + 2, at.top + 2);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(box->GetChecked(), 0);
    EXPECT_FALSE(boxes.IsOn());
    // The fallback 7 tells a saved 0 from a key that was never written.
    EXPECT_EQ(Ini_ReadInt(ini.c_str(), "Options", "Show Boxes", 7), 0);
}

} // namespace
