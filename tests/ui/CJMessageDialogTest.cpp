// Message dialogs through the screen window: Enter and Escape, wrapping at
// 500 pixels, closing at once or after the action, the default "OK", the
// row of buttons, and the message boxes a window opens.
#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"

#include "ui/CJButton.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/TestSeams.h"

namespace
{

// Dialogs hang under screen_, and the helpers feed keys or mouse presses and then call Step, so a
// test reads the outcome once the update has run.
class MessageDialogTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        MakeScreen();
    }
    // Opened in the screen window.
    CJMessageDialog* Open(const char* text, BoundMethodAction* action = nullptr, bool closeAfter = false,
                          const DString* buttonText = nullptr)
    {
        // A null action gives a button that just closes the box. With an action the box stays open
        // unless closeAfter is true. A null buttonText leaves the caption "OK".
        return new CJMessageDialog(screen_, DString("Note"), DString(text), screen_, buttonText, action, closeAfter);
    }
    // Searches by type and not by position, because focus changes reorder the children. Gives null
    // when there is no static text.
    static CJStaticText* LabelOf(CJWindow* dialog)
    {
        for (CJWindow* c = dialog->GetFirstChild(); c; c = c->GetNextSibling())
            if (auto* label = dynamic_cast<CJStaticText*>(c))
                return label;
        return nullptr;
    }
    void Type(int key)
    {
        GetKeyboardState().DeliverTypedKey(key);
        Step();
    }
    // Presses two pixels inside the top left corner. The Step between press and release lets the
    // window see them as two events. The last Step may delete the window, so nothing reads it
    // afterwards.
    void Click(CJWindow* window)
    {
        const FrameRect& r = window->GetScreenRect();
        Press(0, r.left + 2, r.top + 2);
        Step();
        Release(0);
        Step();
    }
    // Compares addresses and never dereferences dialog, so it can be asked about a box that has
    // been deleted. Ask before opening another window, which could land at the same address.
    bool IsOpen(CJWindow* dialog) const
    {
        for (CJWindow* c = screen_->GetFirstChild(); c; c = c->GetNextSibling())
            if (c == dialog)
                return true;
        return false;
    }

    ActionCounter counter_;
};

TEST_F(MessageDialogTest, EnterAndEscapePressTheDefaultButton)
{
    for (int key : {13, 27})
    {
        // The counter belongs to the fixture and would otherwise carry the Enter turn's run into
        // the Escape turn.
        counter_.runs = 0;
        CJMessageDialog* dialog = Open("Saved.", counter_.Make(), false);
        EXPECT_TRUE(dialog->IsModal());
        EXPECT_EQ(screen_->GetFirstChild(), dialog);
        Type(key);
        EXPECT_EQ(counter_.runs, 1) << key;
        ASSERT_TRUE(IsOpen(dialog)) << "an action without closing leaves the dialog open";
        Type('q');
        EXPECT_EQ(counter_.runs, 1) << "other keys are not the dialog's";
        // The action did not close the box, so it is removed by hand; otherwise the Escape turn
        // would open its box over this one.
        UiTestSeams::DeleteWindow(dialog);
    }
}

TEST_F(MessageDialogTest, AKeyAChildTakesDoesNotPressTheDefaultButton)
{
    CJMessageDialog* dialog = Open("Saved.", counter_.Make(), false);
    RecordingWindow* field = Add(*dialog, "field", 0, 0, 10, 10);
    field->takesKeys = true;
    // The first child is the focused one and is offered the key before the dialog acts on it.
    // Without this call the field might not be asked at all.
    dialog->BringChildToFront(field);
    Type(27);
    EXPECT_EQ(log_, (CallLog{"field:key27"}));
    EXPECT_EQ(counter_.runs, 0);
}

TEST_F(MessageDialogTest, TextsWiderThan500PixelsAreWrapped)
{
    // Four words of 100, four spaces of 5 and one word of 80: 500 pixels.
    const char* exact = "aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaa";
    // The final x is 11 pixels wide where an a is 10, so this text is one pixel over the limit:
    // 400 + 20 + 70 + 11 = 501.
    const char* wider = "aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaax";
    // These are assertions because the two cases below mean nothing if the test font's widths
    // change.
    ASSERT_EQ(font_.GetTextWidth(exact, -1), 500u);
    ASSERT_EQ(font_.GetTextWidth(wider, -1), 501u);
    CJMessageDialog* one = Open(exact);
    // Exactly 500 still fits: the limit is inclusive and the text stays untouched.
    EXPECT_STREQ(LabelOf(one)->GetTextCStr(), exact);
    CJMessageDialog* two = Open(wider);
    // The break takes the place of the space before the word that does not fit, leaving 4 * 100 +
    // 3 * 5 = 415 pixels on the first line.
    EXPECT_STREQ(LabelOf(two)->GetTextCStr(), "aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa\naaaaaaax");
}

TEST_F(MessageDialogTest, AButtonWithoutAnActionClosesAtOnceAndAClosingActionAtTheNextUpdate)
{
    CJMessageDialog* plain = Open("Gone.");
    Click(plain->GetDefaultButton());
    EXPECT_FALSE(IsOpen(plain));

    CJMessageDialog* later = Open("Later.", counter_.Make(), true);
    // Activating the button directly, without a Step, makes the moment between the action's run
    // and the deferred close visible.
    later->GetDefaultButton()->ActivateByHotKey();
    EXPECT_EQ(counter_.runs, 1);
    ASSERT_TRUE(IsOpen(later));
    Step();
    EXPECT_FALSE(IsOpen(later));

    // Enter on a box without an action deletes it from inside its own key handler.
    CJMessageDialog* keyed = Open("Keyed.");
    Type(13);
    EXPECT_FALSE(IsOpen(keyed));
    EXPECT_EQ(screen_->GetFirstChild(), nullptr);
}

TEST_F(MessageDialogTest, TheDefaultButtonReadsOKUnlessGivenAText)
{
    CJMessageDialog* plain = Open("Text.");
    EXPECT_STREQ(plain->GetDefaultButton()->GetTextCStr(), "OK");
    const DString retry("Retry");
    CJMessageDialog* named = Open("Text.", nullptr, false, &retry);
    EXPECT_STREQ(named->GetDefaultButton()->GetTextCStr(), "Retry");

    // This box lives on the stack and is never added to a window, so it goes at the end of the
    // scope and not by closing.
    CJMessageDialog simple("Title", nullptr, "Text.");
    EXPECT_STREQ(simple.GetDefaultButton()->GetTextCStr(), "OK");
    EXPECT_STREQ(simple.GetTextCStr(), "Title");
    EXPECT_TRUE(simple.IsModal());
}

TEST_F(MessageDialogTest, AddedButtonsStandInOneCentredRowOfEqualWidths)
{
    // Opened first: the focus has rotated the children, the row is still
    // only the buttons.
    CJMessageDialog* dialog = Open("A question that needs a wide box.");
    CJStaticText* label = LabelOf(dialog);
    // A copy, so it keeps the label's place from before the two AddButton calls, which lay the
    // buttons out again.
    const FrameRect labelRect = label->GetRect();
    CJButton* no = dialog->AddButton(DString("No"), counter_.Make());
    CJButton* later = dialog->AddButton(DString("Maybe later"), nullptr);
    CJButton* ok = dialog->GetDefaultButton();

    EXPECT_EQ(label->GetRect().top, labelRect.top);
    EXPECT_EQ(label->GetRect().left, labelRect.left);
    // "Maybe later" is the longest caption, so its button sets the width that the other two must
    // take.
    const int32_t w = later->Width();
    EXPECT_EQ(ok->Width(), w);
    EXPECT_EQ(no->Width(), w);
    // The row stands on the bottom margin, measured up from the dialog's height.
    const int32_t top = dialog->Height() - dialog->GetMargin() - ok->Height();
    for (CJButton* b : {ok, no, later})
        EXPECT_EQ(b->GetRect().top, top);
    // From left to right the row is the default button and then the added ones in the order they
    // were added.
    EXPECT_EQ(no->GetRect().left, ok->GetRect().right + dialog->GetSpacing());
    EXPECT_EQ(later->GetRect().left, no->GetRect().right + dialog->GetSpacing());
    const int32_t rowWidth = later->GetRect().right - ok->GetRect().left;
    // The space left over is split evenly: a row of 180 in a dialog of 300 would start at 60.
    EXPECT_EQ(ok->GetRect().left, (dialog->Width() - rowWidth) / 2);

    // An added button with an action runs it and closes the dialog at the next update.
    no->ActivateByHotKey();
    EXPECT_EQ(counter_.runs, 1);
    Step();
    EXPECT_FALSE(IsOpen(dialog));
}

TEST_F(MessageDialogTest, OpenModalMessageBoxShowsACentredModalBoxWithOneOK)
{
    RecordingWindow* owner = Add(*screen_, "owner", 10, 10, 40, 40);
    owner->OpenModalMessageBox(DString("Error"), DString("Cannot save."));
    auto* box = dynamic_cast<CJMessageDialog*>(screen_->GetFirstChild());
    ASSERT_NE(box, nullptr) << "opened beside its owner, in front";
    EXPECT_TRUE(box->IsModal());
    EXPECT_STREQ(box->GetTextCStr(), "Error");
    // Centred on the 200 by 150 screen and not on the owner, which covers only 40 by 40 near the
    // corner.
    EXPECT_EQ(box->GetRect().left, (200 - box->Width()) / 2);
    EXPECT_EQ(box->GetRect().top, (150 - box->Height()) / 2);
    int buttons = 0;
    // The label is a child too, so the walk counts by type.
    for (CJWindow* c = box->GetFirstChild(); c; c = c->GetNextSibling())
        if (auto* b = dynamic_cast<CJButton*>(c))
        {
            ++buttons;
            EXPECT_STREQ(b->GetTextCStr(), "OK");
        }
    EXPECT_EQ(buttons, 1);

    // Modal: a press on the owner does not reach it.
    Press(0, 12, 12);
    Step();
    Release(0);
    Step();
    // The press at 12,12 lies inside the owner, which starts at 10,10, and the owner would have
    // logged it had it arrived.
    EXPECT_TRUE(log_.empty());
    Type(13);
    // Enter closed the box, so the owner is the first child again.
    EXPECT_EQ(screen_->GetFirstChild(), owner);

    CJWindow::OpenMessageBox(nullptr, DString("a"), DString("b"), 0);
    EXPECT_EQ(screen_->GetFirstChild(), owner) << "no owner, no box";
}

} // namespace
