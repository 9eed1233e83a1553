// The number entry: its arrows, keys, wheel and right-button drag, the
// limits, and the order of the change action and the parent's notice.
#include <algorithm>

#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"

#include "images/CSequence.h"
#include "shell/Clipboard.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJNumberEntry.h"
#include "ui/TestSeams.h"

namespace
{

class NumberEntryTest : public ControlTest
{
protected:
    // The base runs first because holder_ comes from it. With the entry in front, typed keys reach
    // it without a click.
    void SetUp() override
    {
        ControlTest::SetUp();
        entry_ = Place(new CJNumberEntry(holder_), 10, 10);
        holder_->BringChildToFront(entry_);
    }
    // A left press and release in the middle of a child of the entry.
    void Tap(CJWindow* child)
    {
        // The middle is taken in screen coordinates. The Step between press and release gives the
        // press a pass of its own.
        const FrameRect& r = child->GetScreenRect();
        Press(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Step();
        Release(0);
        Step();
    }
    std::string Value() { return entry_->GetTextCStr(); }
    // Counts over the whole test and is not reset here, so a later expectation includes the
    // earlier sounds.
    size_t Errors() const
    {
        return size_t(std::count(sounds_.sounds.begin(), sounds_.sounds.end(), "Player Error.wav"));
    }

    CJNumberEntry* entry_ = nullptr;
};

TEST_F(NumberEntryTest, IsAnEditBoxWithTwoArrowsBesideIt)
{
    CJEditBox* edit = entry_->GetEditBox();
    CJButton* up = entry_->GetUpButton();
    CJButton* down = entry_->GetDownButton();
    const int32_t h = edit->Height();
    // In this font the 1 takes 6 pixels and each 9 takes 8, so the sample makes 6 + 32 + 4 = 42.
    // The sample "99" below gives 20 by the same sum.
    EXPECT_EQ(edit->Width(), 6 + 4 * 8 + 4) << "the sample 19999 and 4";
    EXPECT_EQ(up->Width(), 3 * h / 4);
    EXPECT_EQ(up->Height(), (h + 2) / 2);
    EXPECT_EQ(up->GetRect().left, edit->GetRect().right);
    EXPECT_EQ(down->GetRect().left, up->GetRect().left);
    EXPECT_EQ(down->GetRect().top, up->GetRect().bottom);
    EXPECT_EQ(entry_->Width(), edit->Width() + up->Width());
    EXPECT_EQ(entry_->GetFirstChild(), edit);
    EXPECT_TRUE(edit->IsActiveFlag());

    // The value is the edit box's text, and reads back as written.
    entry_->SetTextFromFloat(9.5f);
    EXPECT_EQ(std::string(edit->GetTextCStr()), "9.5");
    EXPECT_FLOAT_EQ(entry_->GetTextAsFloat(), 9.5f);
    entry_->SetText(DString("-3"));
    EXPECT_EQ(entry_->GetTextAsInt(), -3);
    EXPECT_TRUE(holder_->notices.empty());

    // Never added to holder_ by this test, which therefore deletes it itself.
    auto* named = new CJNumberEntry(holder_, "Speed", "99");
    EXPECT_EQ(std::string(named->GetTextCStr()), "") << "the edit box starts empty";
    EXPECT_EQ(named->GetEditBox()->Width(), 8 + 8 + 4);
    UiTestSeams::DeleteWindow(named);
}

TEST_F(NumberEntryTest, ArrowsStepAndClampWithTheErrorSound)
{
    entry_->SetLimits(0.0f, 10.0f);
    entry_->SetTextFromFloat(9.5f);
    // The default step is 1: 9.5 + 1 = 10.5 passes the limit, so the value stops at 10 and the
    // error sounds.
    Tap(entry_->GetUpButton());
    EXPECT_EQ(Value(), "10");
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(entry_->GetFirstChild(), entry_->GetEditBox()) << "the focus stays on the edit box";
    EXPECT_TRUE(entry_->GetEditBox()->IsActiveFlag());

    entry_->SetText(DString("0"));
    Tap(entry_->GetDownButton());
    EXPECT_EQ(Value(), "0");
    EXPECT_EQ(Errors(), 2u);

    entry_->SetStep(0.25f);
    Tap(entry_->GetUpButton());
    EXPECT_EQ(Value(), "0.25");
    EXPECT_EQ(Errors(), 2u);
    // Steps are told to the parent, direct writes with SetText and SetTextFromFloat are not. The
    // second entry shows that a step stopped at the limit is told even though the text stayed "0".
    EXPECT_EQ(holder_->notices, (std::vector<std::string>{"10:1", "0:1", "0.25:1"}));
}

TEST_F(NumberEntryTest, HoldingAnArrowRepeatsTheStep)
{
    const FrameRect& r = entry_->GetUpButton()->GetScreenRect();
    Press(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Step();
    for (int i = 0; i < 40; ++i)
        Step(50);
    Release(0);
    Step();
    const int value = entry_->GetTextAsInt();
    EXPECT_GT(value, 1);
    // From the empty box, which counts as 0, every repeat adds 1 and sends one notice, so the
    // value equals the number of notices whatever the repeat rate is.
    EXPECT_EQ(size_t(value), holder_->notices.size());
}

TEST_F(NumberEntryTest, KeysTheWheelAndARightDrag)
{
    entry_->SetText(DString("5"));
    GetKeyboardState().DeliverTypedKey(6); // Up
    Step();
    EXPECT_EQ(Value(), "6");
    GetKeyboardState().DeliverTypedKey(10); // Down
    GetKeyboardState().DeliverTypedKey(10);
    Step();
    EXPECT_EQ(Value(), "4");
    EXPECT_TRUE(entry_->OnMouseWheel(1, MousePoint{0, 0}));
    EXPECT_EQ(Value(), "5");
    EXPECT_TRUE(entry_->OnMouseWheel(-2, MousePoint{0, 0}));
    EXPECT_EQ(Value(), "4") << "one step per wheel event";

    CSequence moving;
    // A local image under this index lets the test tell by its address that the drag has changed
    // the pointer.
    JWindow_GetToolkit().cursors[10] = &moving;
    entry_->SetStep(2.0f);
    const FrameRect& r = entry_->GetEditBox()->GetScreenRect();
    Press(1, r.left + 5, r.top + 5);
    Step();
    EXPECT_EQ(GetMouseState().GetCursorImage(), &moving);
    MoveMouse(r.left + 9, r.top + 2);
    Step();
    // Measured from the press at top + 5: 4 + 3 * 2 = 10. The four pixels to the right add
    // nothing.
    EXPECT_EQ(Value(), "10") << "three pixels up, step 2";
    MoveMouse(r.left + 9, r.top + 3);
    Step();
    EXPECT_EQ(Value(), "8");
    Release(1);
    Step();
    // A drag still alive would give 4 + 4 * 2 = 12 here.
    MoveMouse(r.left + 9, r.top + 1);
    Step();
    EXPECT_EQ(Value(), "8") << "after the release moves change nothing";
}

// A paste types its characters through the box's filters but is one change:
// the parent checks the whole number, never its beginnings ("2", "25"); a
// character the box refuses refuses the paste, with the box's word.
TEST_F(NumberEntryTest, APasteIsOneChangeAndACharacterTheBoxRefusesRefusesIt)
{
    entry_->SetText(DString("5"));
    ASSERT_TRUE(Clipboard_SetText(DString("250")));
    GetKeyboardState().DeliverTypedKey(TypedKey::kCtrlV);
    Step();
    EXPECT_EQ(Value(), "250");
    EXPECT_EQ(holder_->notices, (std::vector<std::string>{"250:1"}));

    // Each text begins with digits the box would take, so refusing the later letter, comma or
    // space must leave none of them behind: the old "5" stands whole.
    for (const char* pasted : {"1e5", "12,5", "7 "})
    {
        entry_->SetText(DString("5"));
        ASSERT_TRUE(Clipboard_SetText(DString(pasted)));
        GetKeyboardState().DeliverTypedKey(TypedKey::kCtrlV);
        Step();
        EXPECT_EQ(Value(), "5") << pasted;
        EXPECT_EQ(std::string(entry_->GetEditBox()->GetRefusal().CStr()), "digits only") << pasted;
    }
    EXPECT_EQ(holder_->notices.size(), 1u) << "a refused paste tells no one";
}

TEST_F(NumberEntryTest, TheChangeActionRunsBeforeTheParentHears)
{
    // Holds, for each run of the action, how many notices the parent had by then. {0, 1} below
    // means the action came first both times; the other order would give {1, 2}.
    std::vector<size_t> noticesAtAction;
    struct Recorder
    {
        std::vector<size_t>* seen;
        NoticeWindow* holder;
        void Run() { seen->push_back(holder->notices.size()); }
    } recorder{&noticesAtAction, holder_};
    entry_->SetChangeAction(new BoundMethodActionOf<Recorder>(&recorder, &Recorder::Run));

    // The empty box counts as 0, so this makes "1". End then puts the caret behind it, and the 7
    // makes 17.
    entry_->AddStep(1.0f);
    GetKeyboardState().DeliverTypedKey(14); // End
    GetKeyboardState().DeliverTypedKey('7');
    Step();
    EXPECT_EQ(Value(), "17");
    EXPECT_EQ(noticesAtAction, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(holder_->notices, (std::vector<std::string>{"1:1", "17:1"}));

    // Letters are refused by the edit box and reach no one.
    GetKeyboardState().DeliverTypedKey('q');
    Step();
    EXPECT_EQ(Value(), "17");
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(noticesAtAction.size(), 2u);
}

TEST_F(NumberEntryTest, ATooltipTextShowsOverTheEntry)
{
    // Set on the entry, while the pointer goes over its edit box: the text has to be found from a
    // child of the window that holds it.
    entry_->SetTooltip(DString("Speed of the ball"), 1);
    const FrameRect& r = entry_->GetEditBox()->GetScreenRect();
    MoveMouse(r.left + 3, r.top + 3);
    Step();
    EXPECT_EQ(std::string(screen_->GetTooltipText().CStr()), "Speed of the ball");
}

} // namespace
