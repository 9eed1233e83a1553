// Combo boxes and their drop-down lists: the list's size and place, live
// selection through the field, choosing, cancelling, closing on a lost
// focus, the keys of a closed combo box, and lifetimes when the list is
// deleted from inside its own handlers or by the window tree.
#include "tests/ui/ListTestSupport.h"

#include <tuple>

#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJDropDownList.h"
#include "ui/CJListBox.h"
#include "ui/TestSeams.h"

namespace
{

// Combo boxes here are children of the recorder window, which keeps the codes and senders of their
// notices, while an open list hangs from the screen window instead.
class ComboBoxTest : public ListUiTest
{
protected:
    // Source is deduced from the pointer, so callers cast to the base class they mean and thereby
    // pick the constructor. The width of 40 is in the box's units, not pixels.
    template <typename Combo = CJComboBox, typename Source>
    Combo* MakeCombo(Source* source, int32_t x = 10, int32_t y = 10)
    {
        Combo* combo = AddAt(new Combo(&Recorder(), source, nullptr, 40), x, y);
        // The tests type straight after making a box, so it must be in front for the keys to reach
        // it.
        recorder_->BringChildToFront(combo);
        return combo;
    }
    // A combo box over a list of count numbered items the test keeps.
    CJComboBox* MakeNumberedCombo(int count, int32_t x = 10, int32_t y = 10)
    {
        // The box is given a bare pointer to its source. Holding each list through a unique_ptr
        // keeps its address unchanged when the vector grows.
        lists_.emplace_back(new MemoryList);
        lists_.back()->AddFiller("item", count);
        return MakeCombo(static_cast<VirtualArrayBase*>(lists_.back().get()), x, y);
    }
    static std::string FieldText(CJComboBox& combo)
    {
        DString text;
        combo.GetSelectedText(text);
        return text.CStr();
    }
    // The screen point of a drop-down row's middle.
    static MousePoint RowPoint(CJListBox& list, int row)
    {
        const FrameRect& r = list.GetScreenRect();
        // Rows are 14 pixels high below a 3 pixel edge, and 7 more reach the middle: row 1 of an
        // unscrolled list is at top + 24. The scroll position is taken off, so a scrolled list
        // gives the row's current place.
        return MousePoint{r.left + 10, r.top + 3 + row * 14 + 7 - int32_t(list.GetScrollPosition())};
    }

    std::vector<std::unique_ptr<MemoryList>> lists_;
};

TEST_F(ComboBoxTest, TheDropDownShowsAtMostTwentyRowsBelowTheFieldOrAboveNearTheBottom)
{
    CJComboBox* big = MakeNumberedCombo(25);
    big->OpenDropDown();
    ASSERT_NE(big->GetDropDown(), nullptr);
    // The 25 items are cut to 20 rows, so a scroll bar is needed; the five items further down fit
    // and get none.
    EXPECT_EQ(big->GetDropDown()->GetVisibleRows(), 20u);
    EXPECT_NE(big->GetDropDown()->GetScrollBar(), nullptr);
    EXPECT_EQ(big->GetDropDown()->GetParent(), screen_) << "a child of the top-most window";
    EXPECT_TRUE(big->GetDropDown()->IsModal());
    big->CloseDropDown();

    CJComboBox* small = MakeNumberedCombo(5);
    small->OpenDropDown();
    CJDropDownList* list = small->GetDropDown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetVisibleRows(), 5u);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(list->GetScreenRect().top, small->GetScreenRect().bottom);
    EXPECT_EQ(list->GetScreenRect().left, small->GetScreenRect().left);
    small->CloseDropDown();

    CJComboBox* low = MakeNumberedCombo(5, 10, 120);
    low->OpenDropDown();
    ASSERT_NE(low->GetDropDown(), nullptr);
    // Opening upwards swaps the edges that meet: the list's bottom now lies on the box's top.
    EXPECT_EQ(low->GetDropDown()->GetScreenRect().bottom, low->GetScreenRect().top) << "opened above the field";
}

// The field's text starts a unit and a pixel in; the widest item must end
// before the drop button, or its end is cut off.
TEST_F(ComboBoxTest, AFittedBoxShowsItsWidestItemWholeBesideTheButton)
{
    lists_.emplace_back(new MemoryList{"No Background Image", "Still Background Image", "Short"});
    CJComboBox* combo = MakeCombo(static_cast<VirtualArrayBase*>(lists_.back().get()));
    const int32_t u = combo->GetUnit();
    CJListBox* field = combo->GetField();
    // Gives the x where the widest item ends: the field's left edge, one unit and one pixel of
    // indent, then the row width.
    auto textEnd = [&] { return field->GetRect().left + u + 1 + field->GetRowsWidth(); };
    ASSERT_GT(field->GetRowsWidth(), 0);
    // One start is narrower than the default 40 units and one far wider, so fitting is checked
    // from both sides.
    for (int32_t units : {10, 400})
    {
        CJComboBox* made = AddAt(
            new CJComboBox(&Recorder(), static_cast<VirtualArrayBase*>(lists_.back().get()), nullptr, units), 10, 40);
        made->FitToItems();
        EXPECT_LE(made->GetField()->GetRect().left + u + 1 + made->GetField()->GetRowsWidth(),
                  made->GetDropButton()->GetRect().left)
            << units << " units";
        // Fitting changes the box's width, and the button has to move along with the right edge.
        EXPECT_EQ(made->GetDropButton()->GetRect().right, made->Width()) << "the button stays at the right edge";
        UiTestSeams::DeleteWindow(made);
    }
    // The counter-check: unfitted, the same items do run under the button, so the check in the
    // loop is one that can fail.
    EXPECT_GT(textEnd(), combo->GetDropButton()->GetRect().left) << "made with 40 units, the box cuts its items";
}

TEST_F(ComboBoxTest, ArrowsInTheOpenListChangeTheFieldAtOnceAndEscapeRestoresIt)
{
    CJComboBox* combo = MakeNumberedCombo(8);
    // This selection leaves no code with the recorder, as the exact list of codes below shows.
    combo->SelectItem(2, true);
    Key(TypedKey::kF4);
    ASSERT_NE(combo->GetDropDown(), nullptr);
    // Opening stores the current item, 2, which is what Escape goes back to.
    EXPECT_EQ(combo->GetRememberedItem(), 2u);
    // Each arrow writes through to the field at once and reports code 1, with the combo box as
    // sender and not the inner list.
    Key(TypedKey::kDown);
    EXPECT_EQ(combo->GetSelectedItemId(), 3u);
    Key(TypedKey::kDown);
    EXPECT_EQ(combo->GetSelectedItemId(), 4u);
    EXPECT_EQ(recorder_->codes, (std::vector<int>{1, 1}));
    EXPECT_EQ(recorder_->senders[0], combo);
    Key(TypedKey::kEscape);
    EXPECT_EQ(combo->GetDropDown(), nullptr);
    EXPECT_EQ(combo->GetSelectedItemId(), 2u);
    // Escape changes the item from 4 back to 2, so it reports a third code 1, but no code 0, since
    // nothing was chosen.
    EXPECT_EQ(recorder_->codes, (std::vector<int>{1, 1, 1})) << "the restore is reported";
}

TEST_F(ComboBoxTest, UpOnAClosedComboOpensItOneRowHigherAndF4Chooses)
{
    CJComboBox* combo = MakeNumberedCombo(8);
    combo->SelectItem(3, true);
    // One key both opens the list and moves the selection, from 3 to 2.
    Key(TypedKey::kUp);
    ASSERT_NE(combo->GetDropDown(), nullptr);
    EXPECT_EQ(combo->GetDropDown()->GetSelectedItemId(), 2u);
    EXPECT_EQ(combo->GetSelectedItemId(), 2u);
    Key(TypedKey::kF4);
    EXPECT_EQ(combo->GetDropDown(), nullptr);
    EXPECT_EQ(combo->GetSelectedItemId(), 2u);
    // Code 1 reports the changed selection and code 0 the choice that closed the list.
    EXPECT_EQ(recorder_->codes, (std::vector<int>{1, 0}));
    EXPECT_TRUE(combo->GetField()->IsActiveFlag()) << "the focus is back on the field";

    combo->SetEnterActivates(true);
    Key(TypedKey::kEnter);
    EXPECT_EQ(recorder_->codes.back(), 0);
}

TEST_F(ComboBoxTest, APressOutsideRestoresWhileALostFocusKeepsTheSelection)
{
    CJComboBox* combo = MakeNumberedCombo(5);
    combo->SelectItem(1, true);
    Key(TypedKey::kDown);
    EXPECT_EQ(combo->GetSelectedItemId(), 2u);
    // The press lands outside the list and counts as a cancel, so the item goes back from 2 to 1.
    Click(190, 140);
    EXPECT_EQ(combo->GetDropDown(), nullptr);
    EXPECT_EQ(combo->GetSelectedItemId(), 1u);

    RecordingWindow* other = Add(*screen_, "other", 150, 0, 40, 40);
    // Opens the list again and moves from 1 to 2, which gives the lost focus a changed selection
    // to keep.
    Key(TypedKey::kDown);
    ASSERT_NE(combo->GetDropDown(), nullptr);
    screen_->BringChildToFront(other);
    EXPECT_EQ(combo->GetDropDown(), nullptr);
    EXPECT_EQ(combo->GetSelectedItemId(), 2u);
    // Closing hands no focus back here: if it did, the combo box's window would come in front of
    // the one that was just raised.
    EXPECT_EQ(screen_->GetFirstChild(), other);

    // A window opened in front takes the focus from the list the same way.
    combo->OpenDropDown();
    ASSERT_NE(combo->GetDropDown(), nullptr);
    auto* dialog = new CJWindow(screen_);
    // The same rule for a window that is new to the screen: it must end up first and active
    // although its opening closes the list.
    screen_->OpenWindow(dialog, WindowPlacement::kNone);
    EXPECT_EQ(combo->GetDropDown(), nullptr);
    EXPECT_EQ(screen_->GetFirstChild(), dialog);
    EXPECT_TRUE(dialog->IsActiveFlag());
}

TEST_F(ComboBoxTest, AReleaseOnAFolderTogglesItAndALeafIsChosen)
{
    MemoryList names{"f/a", "f/b", "f/c", "g"};
    TreeSource tree(names);
    CJComboBox* combo = MakeCombo(static_cast<ListControlSource*>(&tree.source));
    combo->OpenDropDown();
    CJDropDownList* list = combo->GetDropDown();
    ASSERT_NE(list, nullptr);
    // The folder f, its three leaves and g make five rows, so the tree starts unfolded.
    ASSERT_EQ(list->GetRowCount(), 5u);
    const MousePoint folder = RowPoint(*list, 0);
    Click(folder.x, folder.y);
    // The same list object must still be there; closing and reopening would not count as staying
    // open.
    ASSERT_EQ(combo->GetDropDown(), list) << "still open";
    EXPECT_EQ(list->GetRowCount(), 2u);
    // Drops anything the folder click reported, so that the codes below belong to the leaf alone.
    recorder_->codes.clear();
    // Worked out only after folding, because g has moved up from row 4 to row 1.
    const MousePoint leaf = RowPoint(*list, 1);
    Click(leaf.x, leaf.y);
    EXPECT_EQ(combo->GetDropDown(), nullptr);
    EXPECT_EQ(FieldText(*combo), "g");
    EXPECT_EQ(recorder_->codes, (std::vector<int>{1, 0}));
}

TEST_F(ComboBoxTest, ADropDownComboOpensOnAFieldClickAndAnyComboOnItsButton)
{
    MemoryList names;
    names.AddFiller("item", 5);
    CJDropDownCombo* combo = MakeCombo<CJDropDownCombo>(static_cast<VirtualArrayBase*>(&names));
    EXPECT_FALSE(combo->GetField()->HasFieldLook());
    const FrameRect& field = combo->GetField()->GetScreenRect();
    // The press opens the list, and the release then falls on the field, outside the new list.
    // That release must not be taken for a click elsewhere that closes it.
    Click(field.left + 5, field.top + 5);
    ASSERT_NE(combo->GetDropDown(), nullptr) << "the release outside the list keeps it open";
    Key(TypedKey::kEscape);
    EXPECT_EQ(combo->GetDropDown(), nullptr);

    CJComboBox* plain = MakeCombo(static_cast<VirtualArrayBase*>(&names), 10, 60);
    const FrameRect& button = plain->GetDropButton()->GetScreenRect();
    EXPECT_EQ(button.right, plain->GetScreenRect().right);
    Click(button.left + 2, button.top + 2);
    EXPECT_NE(plain->GetDropDown(), nullptr);
    // The button's notice ends at the combo box. The Escape above adds no code either, because the
    // selection had not changed.
    EXPECT_TRUE(recorder_->codes.empty()) << "the button's own notice stays inside";
}

TEST_F(ComboBoxTest, AQuickClickOnTheFieldOrTheButtonOpensTheList)
{
    MemoryList names;
    names.AddFiller("item", 5);
    CJDropDownCombo* combo = MakeCombo<CJDropDownCombo>(static_cast<VirtualArrayBase*>(&names));
    CJComboBox* plain = MakeCombo(static_cast<VirtualArrayBase*>(&names), 10, 60);
    // Copies, not references, so the points stay fixed while lists open and close in the loop.
    const FrameRect field = combo->GetField()->GetScreenRect();
    const FrameRect button = plain->GetDropButton()->GetScreenRect();
    // Naming the tuple type in the first entry turns the derived pointer into a CJComboBox* and
    // lets the second entry be a plain brace list.
    for (const auto& [box, x, y] : {std::tuple<CJComboBox*, int, int>{combo, field.left + 5, field.top + 5},
                                    {plain, button.left + 2, button.top + 2}})
    {
        // Press and release are queued before a single update, so the list has to open and survive
        // the release within that one Step.
        Press(0, x, y);
        Release(0);
        Step();
        EXPECT_NE(box->GetDropDown(), nullptr) << "at " << x << "," << y;
        // An open list is modal, so it must be gone before the next box is pressed.
        Key(TypedKey::kEscape);
        EXPECT_EQ(box->GetDropDown(), nullptr);
    }
}

TEST_F(ComboBoxTest, DestroyingTheScreenWithTheListOpenDeletesItOnce)
{
    CJComboBox* combo = MakeNumberedCombo(5);
    combo->OpenDropDown();
    ASSERT_NE(combo->GetDropDown(), nullptr);
    // The list is a child of the screen, while the combo box also deletes a list it has open.
    // Whichever goes first, the other must no longer hold the list, or it would be deleted twice.
    UiTestSeams::DeleteWindow(screen_);
    // The pointer would otherwise keep naming a destroyed window until MakeScreen runs.
    screen_ = nullptr;

    // The combo box's own destruction deletes an open list.
    CScreenWindow& screen = MakeScreen();
    // The item source belongs to the fixture and not to the window tree, so it outlived the first
    // screen and can serve again.
    auto* again = new CJComboBox(&screen, static_cast<VirtualArrayBase*>(lists_.back().get()), nullptr, 40);
    screen.AddChild(again, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
    again->OpenDropDown();
    ASSERT_NE(again->GetDropDown(), nullptr);
    UiTestSeams::DeleteWindow(again);
    // Box and list were both children of this screen, so an empty screen shows that deleting the
    // box took the list with it.
    EXPECT_EQ(screen.GetFirstChild(), nullptr);
}

} // namespace
