// The list box: rows built from a named list, a folder tree or a small
// source; opening and closing, filters, sorting, selection through
// rebuilds; keys and search by typing on a fake clock; presses, double
// clicks, the wheel, the scroll bar, dimming and tooltips.
#include "tests/ui/ListTestSupport.h"

#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "images/CBlitType.h"
#include "objects/CListItemProperty.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"
#include "ui/CJScrollBar.h"
#include "ui/TestSeams.h"

namespace
{

// The row texts and depths of a list, as "text@depth".
std::vector<std::string> Rows(CJListBox& list)
{
    // Walks the rows by index, so the result is the displayed order after sorting and filtering,
    // with the rows of closed folders left out.
    std::vector<std::string> rows;
    DString text;
    for (uint32_t i = 0; i < list.GetRowCount(); ++i)
    {
        // The same DString is filled again for each row, so its text is copied out before the next
        // one.
        list.GetRowText(text, i);
        rows.push_back(std::string(text.CStr()) + "@" + std::to_string(list.GetRow(i).depth));
    }
    return rows;
}

// Gives an empty string when nothing is selected, so a test can compare against plain text in both
// cases.
std::string Selected(CJListBox& list)
{
    DString text;
    list.GetSelectedText(text);
    return text.CStr();
}

// A list that remembers the opacities it drew its rows at.
class ProbeList : public CJListBox
{
public:
    using CJListBox::CJListBox;
    // Reads the opacities before passing the call on, because the blit types are shared objects
    // and their values hold just for the row being drawn. One entry goes into each vector per
    // call, so the same index means the same row in all four.
    void DrawRowText(CFrameInterface* frame, int32_t x, int32_t y, const DString& text) override
    {
        drawn.push_back(text.CStr());
        normal.push_back(GetNormalBlitType()->GetOpacity());
        mask.push_back(GetTransparentMaskBlitType()->GetOpacity());
        bias.push_back(GetBlendBlackBiasBlitType()->GetOpacity());
        CJListBox::DrawRowText(frame, x, y, text);
    }
    std::vector<std::string> drawn;
    std::vector<float> normal, mask, bias;
};

// Lets through items with a lower case b in their name and refuses the folder "hidden". It also
// logs the folders it was asked about, so a test can check which questions the list put to it and
// in what order.
class ListAcceptingB : public ListItemFilter
{
public:
    // The index counts in the list passed in, not in the rows of the list box.
    bool AcceptItem(VirtualArrayBase* list, uint32_t index) override
    {
        return std::string(list->GetItemName(index)).find('b') != std::string::npos;
    }
    bool AcceptFolder(const char* folder) override
    {
        folders.push_back(folder);
        return std::string(folder) != "hidden";
    }
    std::vector<std::string> folders;
};

// Builds list boxes inside the recorder, whose codes tell what the list reported: 1 for a changed
// selection, 0 for a chosen row. Sources and name lists are locals of the tests, so a list built
// inside a loop has to be deleted before the pass ends.
class ListBoxTest : public ListUiTest
{
protected:
    // A list box in the recorder at (10, 10).
    template <typename List = CJListBox, typename Source>
    List* MakeList(Source* source, uint32_t rows = 6, int32_t widthUnits = 40)
    {
        // List may be a subclass such as ProbeList. Source is passed through with its static type,
        // so the casts at the calls decide which pointer type the constructor gets.
        List* list = AddAt(new List(&Recorder(), source, nullptr, widthUnits, 1), 10, 10);
        list->SetHeightInRows(rows);
        return list;
    }
    // Sends one key per character, so a search grows letter by letter and a miss can happen in the
    // middle of a word.
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            Key(*c);
    }
    // The screen point of a row's middle (rows 14 high from y = u + 1).
    static int RowY(CJListBox& list, int row) { return list.GetScreenRect().top + 3 + row * 14 + 7; }
};

// ---- rows ---------------------------------------------------------------------------------------------

TEST_F(ListBoxTest, AFolderTreeSourceShowsFoldersAsRowsAtTheirDepths)
{
    MemoryList names{"x/y/c", "a", "x/b"};
    TreeSource tree(names);
    FolderTreeListSource& source = tree.source;
    CJListBox* list = MakeList(static_cast<ListControlSource*>(&source));
    // Folders are sorted in among the leaves by their text: under x the leaf b comes before the
    // folder y.
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"a@0", "x@0", "b@1", "y@1", "c@2"}));
    EXPECT_TRUE(list->IsTreeMode());
    DString path;
    // Ids follow the order of the names, not the rows: id 0 is "x/y/c", whose leaf is shown in row
    // 4.
    source.GetPath(path, 0);
    EXPECT_EQ(std::string(path.CStr()), "x/y/c");
    // The three items take ids 0 to 2, so the root is 3 and folders get ids from there on.
    EXPECT_EQ(source.GetRoot(), 3u) << "nodes are numbered from the item count";
    EXPECT_EQ(list->GetText().CStr(), std::string("~CJListBox"));
}

TEST_F(ListBoxTest, ShortListsOpenCompletelyAndLongerOnesOnlySingleChildChains)
{
    for (const bool longer : {false, true})
    {
        MemoryList names{"p/a", "p/b", "p/c", "s/t/u"};
        // Four names and 10 fillers make 14 items, which still open completely; with 11 fillers
        // there are 15 and the folder p stays closed.
        names.AddFiller("l", longer ? 11 : 10);
        TreeSource tree(names);
        FolderTreeListSource& source = tree.source;
        CJListBox* list = MakeList(static_cast<ListControlSource*>(&source));
        const std::vector<std::string> rows = Rows(*list);
        const bool pOpen = std::find(rows.begin(), rows.end(), "a@1") != rows.end();
        EXPECT_EQ(pOpen, !longer) << names.GetCount() << " items";
        // Item 3 is "s/t/u": its parent is t and the parent of that is s, the row to open. Nothing
        // opens t explicitly, so finding u at depth 2 shows that it opened along with s.
        if (longer)
            list->ExpandRow(list->FindRow(source.GetParent(source.GetParent(3))));
        const std::vector<std::string> opened = Rows(*list);
        EXPECT_NE(std::find(opened.begin(), opened.end(), "u@2"), opened.end()) << "single children open by themselves";
        // The tree source is destroyed at the end of this pass, so the list reading from it has to
        // go first.
        UiTestSeams::DeleteWindow(list);
    }
}

TEST_F(ListBoxTest, OneOrTwoChildrenOpenTheLastByItselfThreeDoNot)
{
    MemoryList names{"one/k/z", "two/x", "two/y/z", "three/a", "three/b", "three/c/z"};
    // 6 + 12 = 18 items, above the size at which a list opens completely.
    names.AddFiller("l", 12);
    TreeSource tree(names);
    FolderTreeListSource& source = tree.source;
    CJListBox* list = MakeList(static_cast<ListControlSource*>(&source));
    for (const char* folder : {"one", "two", "three"})
    {
        DString text;
        int32_t row = -1;
        // The row is looked up again for each folder because opening the one before may have
        // shifted the rows below it. The loop ends at the first match.
        for (uint32_t i = 0; i < list->GetRowCount() && row < 0; ++i)
        {
            list->GetRowText(text, i);
            if (std::string(text.CStr()) == folder)
                row = int32_t(i);
        }
        ASSERT_GE(row, 0);
        // Three folders and twelve fillers share the top level.
        EXPECT_FALSE(list->GetRow(uint32_t(row)).expanded) << "the top level has many children";
        list->ExpandRow(row);
    }
    const std::vector<std::string> rows = Rows(*list);
    // True if row b comes directly after row a. Both bounds are tested before at[1] is read, so a
    // missing row or a last row gives false.
    const auto after = [&](const char* a, const char* b) {
        const auto at = std::find(rows.begin(), rows.end(), a);
        return at != rows.end() && at + 1 != rows.end() && at[1] == b;
    };
    EXPECT_TRUE(after("k@1", "z@2")) << "one child";
    // y sorts after x, so it is the last child and the one that opens.
    EXPECT_TRUE(after("y@1", "z@2")) << "two children: the last opens";
    EXPECT_TRUE(std::find(rows.begin(), rows.end(), "c@1") + 1 == rows.end() ||
                std::find(rows.begin(), rows.end(), "c@1")[1] != "z@2")
        << "three children stay closed";
}

TEST_F(ListBoxTest, FiltersDecideByListOrByPathAndNoneAlwaysPasses)
{
    ListAcceptingB filter;
    MemoryList flat{"(None)", "apple", "banana"};
    CJListBox* list = MakeList(&flat);
    list->SetList(&flat, &filter);
    // "(None)" has no b in it and stays; "apple" has none either and goes.
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"(None)@0", "banana@0"}));

    MemoryList names{"hidden/bx", "shown/by", "b"};
    TreeSource tree(names);
    list->SetSource(&tree.source, &filter, false);
    // "hidden/bx" has a b in its name, but its folder was refused and the item goes with it.
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"b@0", "shown@0", "by@1"}));
    // The flat list before asked about no folder, and the tree asks once for each of its two. The
    // root is not asked about.
    EXPECT_EQ(filter.folders, (std::vector<std::string>{"hidden", "shown"}));
}

TEST_F(ListBoxTest, ANumericColumnSortsByIntegerValuesAndTheHeaderFlipsIt)
{
    MemoryList names{"a\t10", "b\t9", "c\t1.5", "d\t2", "e\t-"};
    // The cast gives the template a pointer type to deduce; a bare nullptr has none.
    CJListBox* list = MakeList(static_cast<VirtualArrayBase*>(nullptr));
    // The header fills y 0 to 10, directly above the list. Its two columns of 50 start at x 10, so
    // a click at x 70 falls on "Size", which begins at 60.
    auto* header = AddAt(new CJHeader(recorder_), 10, 0);
    header->SetSize(100, 10);
    header->AddColumn(DString("Name"), 50, nullptr, 0, 1, 0);
    header->AddColumn(DString("Size"), 50, nullptr, 2, 0, 0);
    list->SetHeader(header);
    list->SetList(&names, nullptr);
    EXPECT_EQ(Rows(*list)[0], "a\t10@0") << "sorted by the first column's text";
    Click(70, 5);
    // As integers the second fields are 0 for "-", 1 for "1.5", then 2, 9 and 10. Sorted as text,
    // "10" would come before "2".
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"e\t-@0", "c\t1.5@0", "d\t2@0", "b\t9@0", "a\t10@0"}));
    Click(70, 5);
    // a has the largest value and was the last row in ascending order, so finding it first shows
    // the flip.
    EXPECT_EQ(Rows(*list)[0], "a\t10@0") << "clicked again: descending";
}

TEST_F(ListBoxTest, RebuildingKeepsTheSelectionOnlyForIdsBelowTheRowCount)
{
    MemoryList names{"a", "b", "c", "d", "e"};
    CJListBox* list = MakeList(&names);
    list->SelectItem(3, true);
    // Drops the code sent by selecting, so that what is counted afterwards comes from the rebuild
    // alone.
    recorder_->codes.clear();
    list->SetList(&names, nullptr);
    EXPECT_EQ(list->GetSelectedItemId(), 3u);
    EXPECT_TRUE(recorder_->codes.empty()) << "kept silently";

    list->SelectItem(4, true);
    // Leaves four rows. The selected id 4 is not below 4, so the rebuild gives up the selection.
    names.RemoveLast();
    list->SetList(&names, nullptr);
    EXPECT_EQ(list->GetSelectedItemId(), ListControlSource::kNoItem);
}

TEST_F(ListBoxTest, SelectingInAClosedBranchOpensItAndCollapsingDropsDescendants)
{
    MemoryList names{"p/q/r/leaf", "p/q/r/other", "p/q/s", "p/t"};
    names.AddFiller("l", 12);
    TreeSource tree(names);
    FolderTreeListSource& source = tree.source;
    CJListBox* list = MakeList(static_cast<ListControlSource*>(&source));
    // 16 items keep the branches closed: p and the 12 fillers are 13 rows.
    const uint32_t before = list->GetRowCount();
    // The leaf's row does not exist yet; p, q and r have to open to reach it at depth 3. Three
    // folders open, but the selection is reported once.
    list->SelectItem(0, false);
    EXPECT_EQ(Selected(*list), "leaf");
    EXPECT_EQ(list->GetRow(uint32_t(list->GetSelectedRow())).depth, 3u);
    EXPECT_EQ(recorder_->Count(1), 1);

    // Select the last row, then close the folder above everything open.
    list->SelectRow(int32_t(list->GetRowCount() - 1), true);
    // The parents of item 0 are r, then q, then p. Closing p takes the rows back from 19 to 13, so
    // the last row selected before no longer exists.
    list->CollapseRow(list->FindRow(source.GetParent(source.GetParent(source.GetParent(0)))));
    EXPECT_EQ(list->GetRowCount(), before);
    EXPECT_EQ(list->GetSelectedItemId(), ListControlSource::kNoItem) << "a selection past the rows reads as none";
    DString text;
    list->GetSelectedText(text);
    EXPECT_TRUE(text.IsEmpty());
}

// ---- keys and search --------------------------------------------------------------------------------------

TEST_F(ListBoxTest, TypingSearchesWithinTwoSecondsAndRefusesAMissWithASound)
{
    SoundRecorder sounds;
    MemoryList names{"xab", "bcd", "abd", "abc"};
    CJListBox* list = MakeList(&names);
    list->SetActive(true);
    Type("ab");
    // Rows are sorted as abc, abd, bcd, xab, and the first of the two that start with "ab" is
    // taken.
    EXPECT_EQ(Selected(*list), "abc");
    // Longer than the two seconds a search lasts; otherwise the next key would make it "abb".
    clock_.AdvanceMilliseconds(3000);
    Type("b");
    // All four names hold a b, but a name starting with the text is preferred to one that merely
    // contains it.
    EXPECT_EQ(Selected(*list), "bcd") << "a new search";
    Type("q");
    EXPECT_EQ(Selected(*list), "bcd");
    // The refused letter is not kept, so the search can go on from "b" with another key.
    EXPECT_EQ(std::string(list->GetSearchText().CStr()), "b");
    EXPECT_EQ(sounds.sounds, std::vector<std::string>{"Player Error.wav"});
    Type("x");
    EXPECT_EQ(Selected(*list), "bcd") << "b then x: nothing";
    clock_.AdvanceMilliseconds(3000);
    Type("ab");
    EXPECT_EQ(Selected(*list), "abc");
    Type("q");
    // One sound for each refused key: q after "b", x after "b" and q after "ab".
    EXPECT_EQ(sounds.sounds.size(), 3u);
}

TEST_F(ListBoxTest, ABlankStartsNoSearchButGoesOnWithOne)
{
    SoundRecorder sounds;
    MemoryList names{"Ann Lee", "Bo", "Ann Low"};
    CJListBox* list = MakeList(&names);
    list->SetActive(true);
    // The order is Ann Lee, Ann Low, Bo, so row 2 is Bo although it is the second name given.
    list->SelectRow(2, false); // rows are sorted
    ASSERT_EQ(Selected(*list), "Bo");
    Type(" ");
    EXPECT_EQ(Selected(*list), "Bo") << "a blank alone moved the highlight";
    EXPECT_TRUE(list->GetSearchText().IsEmpty());
    // Upper and lower case count as equal, and here the blank is part of the text because a search
    // is already running.
    Type("ann l");
    EXPECT_EQ(Selected(*list), "Ann Lee");
    Type("o");
    EXPECT_EQ(Selected(*list), "Ann Low");
    // The lone blank was ignored without a sound; it does not count as a miss.
    EXPECT_TRUE(sounds.sounds.empty());
}

TEST_F(ListBoxTest, TheSearchByNamesOpensAClosedBranchAndTabFindsTheNextMatch)
{
    MemoryList names{"deep/x/needle", "other/needles", "top"};
    // 15 items, one more than a list opens completely, so both needles start in closed branches.
    names.AddFiller("l", 12);
    TreeSource tree(names);
    CJListBox* list = MakeList(static_cast<ListControlSource*>(&tree.source));
    list->SetActive(true);
    Type("eedl");
    EXPECT_EQ(list->GetSelectedItemId(), 0u) << "no row holds it: the list's names do";
    // Counted in the leaf's own text: "eedl" begins at index 1 of "needle", while in the whole
    // path it would be at 8.
    EXPECT_EQ(list->GetMatchOffset(), 1);
    Key(TypedKey::kTab);
    EXPECT_EQ(list->GetSelectedItemId(), 1u);
    // Only items 0 and 1 hold the text, so the search after the second starts over at the first.
    Key(TypedKey::kTab);
    EXPECT_EQ(list->GetSelectedItemId(), 0u) << "wrapped round";
}

TEST_F(ListBoxTest, MovingKeysStopAtTheEndsAndSkipUnselectableRows)
{
    MemoryList names{"a", "b", "c", "d", "e", "f", "g", "h"};
    // Makes b visible but not selectable.
    names.flags[1] = false;
    CJListBox* list = MakeList(&names, 3);
    list->SetActive(true);
    Key(TypedKey::kPageDown);
    EXPECT_EQ(list->GetSelectedRow(), 0) << "no selection: the first selectable row";
    recorder_->codes.clear();
    Key(TypedKey::kUp);
    EXPECT_EQ(list->GetSelectedRow(), 0);
    // The selection did not move, so the parent hears nothing.
    EXPECT_TRUE(recorder_->codes.empty());
    Key(TypedKey::kDown);
    EXPECT_EQ(list->GetSelectedRow(), 2) << "b is skipped";
    Key(TypedKey::kEnd);
    EXPECT_EQ(list->GetSelectedRow(), 7);
    recorder_->codes.clear();
    Key(TypedKey::kDown);
    EXPECT_EQ(list->GetSelectedRow(), 7);
    EXPECT_TRUE(recorder_->codes.empty());
    Key(TypedKey::kPageUp);
    // A page is the three visible rows: 7 - 3 = 4.
    EXPECT_EQ(list->GetSelectedRow(), 4);
    Key(TypedKey::kHome);
    EXPECT_EQ(list->GetSelectedRow(), 0);
}

TEST_F(ListBoxTest, StarOpensEveryBranchSlashClosesThemAndCompletesPathsInFlatLists)
{
    MemoryList names{"p/q/r/x", "p/q/y", "p/z", "t/u", "t/v"};
    names.AddFiller("l", 12);
    TreeSource tree(names);
    FolderTreeListSource& source = tree.source;
    CJListBox* list = MakeList(static_cast<ListControlSource*>(&source));
    list->SetActive(true);
    Key('*');
    // 12 fillers, the folders p and t, five rows below p (q, r, x, y, z) and two below t.
    EXPECT_EQ(list->GetRowCount(), 12u + 2u + 5u + 2u);
    Key('/');
    // The fillers and the two top folders remain.
    EXPECT_EQ(list->GetRowCount(), 14u);

    MemoryList flat{"gfx/ui/button", "gfx/ui/panel", "sfx/boom"};
    list->SetList(&flat, nullptr);
    // The completion takes its text from the selected row, so one has to be selected first.
    list->SelectRow(0, true);
    Key('/');
    // In a flat list the same key extends the search to the next slash of the selected name, one
    // path part per press.
    EXPECT_EQ(std::string(list->GetSearchText().CStr()), "gfx/");
    Key('/');
    EXPECT_EQ(std::string(list->GetSearchText().CStr()), "gfx/ui/");
    EXPECT_EQ(Selected(*list), "gfx/ui/button");
}

// ---- mouse, scrolling, drawing -----------------------------------------------------------------------------

TEST_F(ListBoxTest, ADoubleClickTogglesAFolderAndActivatesAnyRow)
{
    MemoryList names{"f/a", "f/b", "f/c", "leaf"};
    names.AddFiller("m", 12);
    TreeSource tree(names);
    FolderTreeListSource& source = tree.source;
    CJListBox* list = MakeList(static_cast<ListControlSource*>(&source), 8);
    // The folder f, the leaf and 12 fillers: 14 rows.
    const uint32_t closed = list->GetRowCount();
    const int32_t folder = list->FindRow(source.GetParent(0));
    ASSERT_GE(folder, 0);
    // The first pass opens the folder and the second closes it again, which brings back the row
    // count the leaf check below relies on.
    for (int pass = 0; pass < 2; ++pass)
    {
        Click(30, RowY(*list, folder));
        EXPECT_EQ(list->GetSelectedRow(), folder);
        // The single click has selected the row and may have reported that, so the codes are
        // cleared to judge the double press alone.
        recorder_->codes.clear();
        // The last argument makes this the second press of a double click.
        Press(0, 30, RowY(*list, folder), true);
        Step();
        Release(0);
        Step();
        // Choosing is reported once; neither the toggling nor the release adds a code.
        EXPECT_EQ(recorder_->codes, std::vector<int>{0});
        EXPECT_EQ(list->GetRowCount(), pass == 0 ? closed + 3 : closed);
    }
    const int32_t leaf = list->FindRow(3);
    Click(30, RowY(*list, leaf));
    recorder_->codes.clear();
    Press(0, 30, RowY(*list, leaf), true);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(recorder_->codes, std::vector<int>{0});
    // A leaf has nothing to open, so choosing it leaves the rows as they are.
    EXPECT_EQ(list->GetRowCount(), closed);
}

// Quick presses on the scroll bar page the list: each one steps, and none
// chooses the selected row, wherever on the bar they land.
TEST_F(ListBoxTest, ADoubleClickOnTheScrollBarStepsTwiceAndChoosesNothing)
{
    // 40 names in a list five rows high, so there is a scroll bar.
    MemoryList names;
    names.AddFiller("p", 40);
    CJListBox* list = MakeList(&names, 5);
    ASSERT_NE(list->GetScrollBar(), nullptr);
    const FrameRect bar = list->GetScrollBar()->GetScreenRect();
    const int x = (bar.left + bar.right) / 2;
    // Two heights on the bar, near its bottom end and further up, where a press may meet different
    // parts of it.
    for (int y : {bar.bottom - 3, bar.bottom - 20})
    {
        // Both passes start from the same state. Row 0 is selected so that a press wrongly taken
        // for a choice would have a row to report.
        list->SelectRow(0, true);
        list->GetScrollBar()->SetPosition(0.0f, false);
        Step();
        Click(x, y);
        const float once = list->GetScrollBar()->GetPosition();
        ASSERT_GT(once, 0.0f) << y;
        recorder_->codes.clear();
        Press(0, x, y, true);
        Step();
        Release(0);
        Step();
        // The double press moves the bar by the same amount as the first click, so it is neither
        // swallowed nor counted twice.
        EXPECT_EQ(list->GetScrollBar()->GetPosition(), 2 * once) << y;
        // Counts code 0 alone, since scrolling may send others.
        EXPECT_EQ(std::count(recorder_->codes.begin(), recorder_->codes.end(), 0), 0) << y;
        EXPECT_EQ(list->GetSelectedRow(), 0) << y;
    }
}

TEST_F(ListBoxTest, TheWheelStepsAOneRowListAndScrollsATallOne)
{
    MemoryList names{"a", "b", "c", "d", "e", "f", "g", "h"};
    CJListBox* single = MakeList(&names, 1);
    single->SelectRow(1, true);
    // The wheel goes to the window under the pointer, so the pointer has to be over the list
    // first.
    MoveMouse(20, RowY(*single, 0));
    GetMouseState().AddWheel(-1.0f);
    Step();
    // One notch down moves the selection by one row, because a list one row high has no room to
    // scroll usefully.
    EXPECT_EQ(single->GetSelectedRow(), 2);
    GetMouseState().AddWheel(1.0f);
    Step();
    EXPECT_EQ(single->GetSelectedRow(), 1);
    // The next list takes the same place in the recorder.
    UiTestSeams::DeleteWindow(single);

    CJListBox* tall = MakeList(&names, 3);
    MoveMouse(20, RowY(*tall, 0));
    GetMouseState().AddWheel(-2.0f);
    Step();
    // Two notches of one 14 pixel row each. The target is compared, not the position, which
    // follows it over later frames.
    EXPECT_EQ(tall->GetScrollTarget(), 28u);
    EXPECT_EQ(tall->GetSelectedRow(), -1);
}

TEST_F(ListBoxTest, AScrollBarComesWithTheFirstRowThatDoesNotFit)
{
    MemoryList names{"a", "b", "c", "d", "e"};
    CJListBox* list = MakeList(&names, 5);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    names.Add("f");
    list->SetList(&names, nullptr);
    ASSERT_NE(list->GetScrollBar(), nullptr);
    // The bar ends flush with the right edge of the list.
    EXPECT_EQ(list->GetScrollBar()->GetRect().right, list->Width());
    // Six rows with room for five: one row of 14 pixels is left to scroll.
    EXPECT_EQ(list->GetScrollBar()->GetMaximum(), 14.0f);
    names.RemoveLast();
    list->SetList(&names, nullptr);
    // The bar exists just while it is needed, so a pointer to it must be fetched again after the
    // list is rebuilt.
    EXPECT_EQ(list->GetScrollBar(), nullptr);
}

TEST_F(ListBoxTest, DisabledListsAndUnselectableRowsDrawDimmed)
{
    MemoryList names{"a", "b", "c"};
    names.flags[1] = false;
    ProbeList* list = MakeList<ProbeList>(&names, 3);
    screen_->DrawAll();
    EXPECT_EQ(list->drawn, (std::vector<std::string>{"a", "b", "c"}));
    // Just the row that cannot be selected is drawn at half opacity.
    EXPECT_EQ(list->normal, (std::vector<float>{1.0f, 0.5f, 1.0f}));
    EXPECT_EQ(list->mask, (std::vector<float>{1.0f, 0.5f, 1.0f}));

    list->drawn.clear();
    list->mask.clear();
    list->bias.clear();
    // Makes b selectable again, so the values below come from the disabled list and not from the
    // row's own state.
    names.flags[1] = true;
    list->SetEnabled(false);
    screen_->DrawAll();
    EXPECT_EQ(list->mask, (std::vector<float>{0.4f, 0.4f, 0.4f}));
    // In a disabled list the two opacities add up to 1: the mask at 0.4 and the black bias at 0.6.
    EXPECT_EQ(list->bias, (std::vector<float>{0.6f, 0.6f, 0.6f}));
    // The blit types are shared by everything that draws, so a list has to put the opacities back
    // or what is drawn next would be dimmed as well.
    EXPECT_EQ(GetTransparentMaskBlitType()->GetOpacity(), 1.0f);
    EXPECT_EQ(GetBlendBlackBiasBlitType()->GetOpacity(), 1.0f);
    EXPECT_EQ(GetNormalBlitType()->GetOpacity(), 1.0f);
}

TEST_F(ListBoxTest, ATreeFortyFoldersDeepOpensAndDraws)
{
    std::string name;
    // Builds "d0/d1/" and so on up to "d39/", one folder inside the other, with a single leaf at
    // the end.
    for (int i = 0; i < 40; ++i)
        name += "d" + std::to_string(i) + "/";
    name += "leaf";
    MemoryList names{name.c_str(), "top"};
    TreeSource tree(names);
    FolderTreeListSource& source = tree.source;
    CJListBox* list = MakeList(static_cast<ListControlSource*>(&source), 8);
    // 40 folders, the leaf and "top". With two items the list opens completely.
    ASSERT_EQ(list->GetRowCount(), 42u);
    EXPECT_EQ(list->GetRow(40).depth, 40u);
    // One bit per depth, set where the branch is the last among its siblings. Bit 0 is clear
    // because "top" follows d0, bits 1 to 31 are set, and deeper levels have no bit in the 32 bit
    // mask.
    EXPECT_EQ(list->GetRow(40).lastChildMask, 0xFFFFFFFEu) << "no bit past 31; d0 is not the last at the top";
    list->SelectItem(0, true);
    // Scrolling advances as frames are drawn, so enough of them are needed to reach the target
    // before comparing.
    for (int i = 0; i < 40; ++i)
        screen_->DrawAll();
    EXPECT_EQ(list->GetScrollPosition(), list->GetScrollTarget());
    EXPECT_GT(list->GetScrollPosition(), 0u);
}

TEST_F(ListBoxTest, ARowWiderThanItsRoomShowsItsTextOverTheRow)
{
    MemoryList names{"short", "a very long name indeed"};
    CJListBox* list = MakeList(&names, 2, 30);
    // Narrows the list so the long name no longer fits while "short" still does.
    list->SetSize(80, list->Height());
    // Sorted: the long name is row 0.
    MoveMouse(30, RowY(*list, 0));
    Step();
    EXPECT_EQ(std::string(screen_->GetTooltipText().CStr()), "a very long name indeed");
    // The 10 in both coordinates is the list's place on the screen. The box covers the row's text
    // and does not follow the pointer, which is at x 30.
    EXPECT_EQ(screen_->GetTooltipBox().left, 3 + 10);
    EXPECT_EQ(screen_->GetTooltipBox().top, 2 + 10 + 3);
    MoveMouse(30, RowY(*list, 1));
    Step();
    EXPECT_TRUE(screen_->GetTooltipText().IsEmpty());

    // Descriptions are indexed by item, and item 0 is "short", shown in row 1. A description
    // appears even though the text fits.
    names.descriptions[0] = DString("The short one");
    MoveMouse(31, RowY(*list, 1));
    Step();
    EXPECT_EQ(std::string(screen_->GetTooltipText().CStr()), "The short one");
}

} // namespace
