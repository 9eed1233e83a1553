// The window classes that answer for their still state: each one's drawn
// state, changed through its own interface, moves the hash a frame is kept
// by; and a class that draws but has not said how its picture stands still
// is drawn every frame rather than left stale by its base's answer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/StillHash.h"
#include "tests/support/StillStateRows.h"
#include "tests/ui/ListTestSupport.h"
#include "ui/CJBevelFrame.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJComboBox.h"
#include "ui/CJDialog.h"
#include "ui/CJDropDownList.h"
#include "ui/CJEditBox.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/CJNumberEntry.h"
#include "ui/CJScrollBar.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "ui/CResizeControl.h"

namespace
{

// Checks the answer windows give through MixStillState about whether their picture can be kept.
// One test hands a table of window classes to a shared helper, each row with a way to build the
// window and a change that must move its hash; the other compares derived classes that do and do
// not declare their still state. Windows are built under recorder_, so Recorder() is called first
// in each test, and the lists behind list windows are held by the fixture.
class StillStateClassesTest : public ListUiTest
{
protected:
    // Asks only for the yes or no. The hash is a throwaway started afresh on each call, so calls
    // do not affect one another.
    static bool Stands(CJWindow& window)
    {
        uint64_t hash = kStillHashStart;
        return window.MixStillState(hash);
    }
    // Gives back the pointer in its own type, so a row can go on to call methods of the class it
    // built, such as SetRange or OpenDropDown.
    template <typename Window>
    Window* Add(Window* window)
    {
        return AddAt(window, 10, 10);
    }
    // Makes a new list on each call, so no two windows share rows. The pointer stays good while
    // lists_ grows, since growing moves the unique_ptrs and not the lists. They live until the
    // fixture is destroyed, which is after TearDown, so windows still on the screen by then do not
    // lose their rows. Five items make 0 to 4 the valid indexes; the rows below choose 2 and 3.
    VirtualArrayBase* List()
    {
        lists_.emplace_back(new MemoryList);
        lists_.back()->AddFiller("item", 5);
        return lists_.back().get();
    }

    std::vector<std::unique_ptr<MemoryList>> lists_;
};

// A check box drawn from nothing it mixes of its own, and one that says its
// base's answer covers it.
class UnsaidCheckBox : public CJCheckBox
{
public:
    using CJCheckBox::CJCheckBox;
    // Forwards unchanged, so the picture is the same as the base's. The window still does not
    // stand, which shows that the base's answer is not simply inherited.
    void Draw(CFrameInterface* frame) override { CJCheckBox::Draw(frame); }
};
class SaidCheckBox : public CJCheckBox
{
public:
    using CJCheckBox::CJCheckBox;
    // This declaration is what sets the class apart from UnsaidCheckBox's silence, and with it
    // Stands gives true.
    JWINDOW_STILL_STATE(SaidCheckBox);
};

TEST_F(StillStateClassesTest, EachListedClassMovesItsHashWithWhatItDraws)
{
    Recorder();
    // A row holds the class name, the change in words, a maker and the change itself. Nothing is
    // built while the table is filled: the makers capture the fixture by reference and run when
    // the helper calls them. Each change gets a plain CJWindow and casts it to the class that has
    // the method, so maker and change in a row must agree on the type.
    const std::vector<StillStateRow> rows = {
        {"CJButton", "checked", [&] { return Add(new CJButton(recorder_, "Go", nullptr)); },
         [](CJWindow& w) { static_cast<CJButton&>(w).SetChecked(1); }},
        {"CJToggleButton", "clicked down", [&] { return Add(new CJToggleButton(recorder_, "On", nullptr)); },
         [](CJWindow& w) { static_cast<CJButton&>(w).Click(); }},
        {"CJSwitchButton", "clicked over", [&] { return Add(new CJSwitchButton(recorder_, DString("On"), nullptr)); },
         [](CJWindow& w) { static_cast<CJButton&>(w).Click(); }},
        {"CJCheckBox", "its box moved to the right of the text",
         [&] { return Add(new CJCheckBox(recorder_, "Sound", nullptr)); },
         [](CJWindow& w) { static_cast<CJCheckBox&>(w).SetBoxOnRight(true); }},
        {"CJScrollBar", "scrolled",
         [&] {
             auto* bar = Add(new CJScrollBar(recorder_, 1));
             bar->SetSize(12, 100);
             // The range has to contain the 50 that the change scrolls to.
             bar->SetRange(0.0f, 100.0f);
             return bar;
         },
         [](CJWindow& w) { static_cast<CJScrollBar&>(w).SetPosition(50.0f, true); }},
        {"CJStaticText", "another text", [&] { return Add(new CJStaticText(recorder_, "Name")); },
         [](CJWindow& w) { w.SetText(DString("Other")); }},
        {"CJBevelFrame", "resized", [&] { return Add(new CJBevelFrame(recorder_, 40, 20)); },
         [](CJWindow& w) { w.SetSize(60, 20); }},
        {"CJEditBox", "typed into", [&] { return Add(new CJEditBox(recorder_, DString("abc"))); },
         [](CJWindow& w) { w.SetText(DString("abcd")); }},
        {"CJNumberEntry", "another number", [&] { return Add(new CJNumberEntry(recorder_, "5", "000")); },
         [](CJWindow& w) { static_cast<CJNumberEntry&>(w).AddStep(1.0f); }},
        {"CJHeader", "a column added", [&] { return Add(new CJHeader(recorder_)); },
         [](CJWindow& w) { static_cast<CJHeader&>(w).AddColumn(DString("Name"), 40, nullptr, 0, 0, 0); }},
        {"CJTabControl", "a page added", [&] { return Add(new CJTabControl(recorder_)); },
         [](CJWindow& w) { static_cast<CJTabControl&>(w).AddTab(new CJWindow(&w, "Page")); }},
        {"CJMenuBar", "an item added", [&] { return Add(new CJMenuBar(recorder_)); },
         [](CJWindow& w) { static_cast<CJMenu&>(w).AddItem(new CJMenuItem(&w, "File", nullptr, 0)); }},
        {"CJPopupMenu", "an item added", [&] { return Add(new CJPopupMenu(recorder_)); },
         [](CJWindow& w) { static_cast<CJMenu&>(w).AddItem(new CJMenuItem(&w, "Open", nullptr, 0)); }},
        {"CJMenuEntry", "resized", [&] { return Add(new CJMenuEntry(recorder_)); },
         [](CJWindow& w) { w.SetSize(50, 12); }},
        {"CJMenuItem", "another text", [&] { return Add(new CJMenuItem(recorder_, "Open", nullptr, 0)); },
         [](CJWindow& w) { w.SetText(DString("Close")); }},
        {"CJMenuSeparator", "widened", [&] { return Add(new CJMenuSeparator(recorder_)); },
         [](CJWindow& w) { w.SetSize(80, 4); }},
        {"CJListBox", "another row chosen", [&] { return Add(new CJListBox(recorder_, List(), nullptr, 40, 0)); },
         [](CJWindow& w) { static_cast<CJListBox&>(w).SelectRow(2, true); }},
        {"CJComboBox", "another item chosen", [&] { return Add(new CJComboBox(recorder_, List(), nullptr, 40)); },
         [](CJWindow& w) { static_cast<CJComboBox&>(w).SelectItem(3, true); }},
        {"CJDropDownCombo", "another item chosen",
         [&] { return Add(new CJDropDownCombo(recorder_, List(), nullptr, 40)); },
         [](CJWindow& w) { static_cast<CJComboBox&>(w).SelectItem(3, true); }},
        {"CJDropDownList", "another row chosen",
         [&]() -> CJWindow* {
             auto* combo = Add(new CJComboBox(recorder_, List(), nullptr, 40));
             // The list window is taken from its combo box, and the box has to be opened before it
             // is asked for it.
             combo->OpenDropDown();
             return combo->GetDropDown();
         },
         [](CJWindow& w) { static_cast<CJListBox&>(w).SelectRow(3, true); }},
        {"CResizeControl", "its dialog resized",
         [&]() -> CJWindow* {
             auto* dialog = Add(new CJDialog(recorder_, DString("Box")));
             // The change widens this dialog from 80 to 120 through the grip's parent and does
             // nothing to the grip directly, so the row shows that the grip's hash follows its
             // dialog.
             dialog->SetSize(80, 60);
             dialog->AddResizeGrip();
             return dialog->GetResizeGrip();
         },
         [](CJWindow& w) { w.GetParent()->SetSize(120, 60); }},
        {"CScreenWindow", "a window opened on it",
         [&] {
             // The test's own recorder draws without saying how.
             recorder_->SetVisible(false, false);
             return screen_;
         },
         [](CJWindow& w) {
             // The added window is a static text, a class that answers for itself, so the screen
             // can still stand after the change.
             w.AddChild(new CJStaticText(&w, "Over"), WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
         }},
    };
    ExpectEachClassMovesItsStillState(rows, "ui");
}

TEST_F(StillStateClassesTest, AClassThatDrawsWithoutSayingHowIsDrawnEveryFrame)
{
    Recorder();
    auto* unsaid = Add(new UnsaidCheckBox(recorder_, "Sound", nullptr));
    auto* said = Add(new SaidCheckBox(recorder_, "Sound", nullptr));
    EXPECT_FALSE(Stands(*unsaid)) << "its base's answer does not cover it";
    EXPECT_TRUE(Stands(*said));
    // A plain container answers for itself; a window over an unsaid one does not stand.
    auto* plain = Add(new CJWindow(recorder_, "Plain"));
    EXPECT_TRUE(Stands(*plain));
    // The container stood a moment ago and only gains this child, so the false that follows comes
    // from the child: a window's answer takes in the windows inside it.
    plain->AddChild(new UnsaidCheckBox(plain, "Inside", nullptr), WindowPlacement::kNone, nullptr, 0, 0,
                    CJWindow::kNoGrow);
    EXPECT_FALSE(Stands(*plain));
}

} // namespace
