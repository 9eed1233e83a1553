// The image browser over a small list of nested folders whose item loads
// are counted: what a folder shows, the placeholders and their loading
// schedule, the flow layout, keys, picking and opening items, "Create new",
// the split bar and the settings it writes.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/editors/NamedTestList.h"
#include "tests/editors/PropertyRowTestSupport.h"
#include "editors/CImageBrowser.h"
#include "editors/CLevelEditor.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/CSaveAsWindow.h"
#include "editors/TestSeams.h"
#include "foundation/Ini.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/EditorHooks.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"
#include "objects/VirtualArrayFolderTree.h"
#include "platform/Keys.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJEditBox.h"
#include "ui/CJListBox.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/CJStaticText.h"
#include "ui/TestSeams.h"

namespace
{

// A list of folders: at the root five items and the folders "Alpha" (an
// item and the folder "Inner" of two), "Beta" and "Gamma" of one each.
// Items load when taken; the loads are counted.
class BrowseTestList : public NamedTestList
{
public:
    // A test refers to an item by its position in this list: 0 to 4 are the root's items, 5 is
    // "Alpha/A1", 6 and 7 lie in "Alpha/Inner", 8 is "Beta/B1" and 9 "Gamma/G1". Reordering the
    // names breaks the expected ids below.
    BrowseTestList()
    {
        names = {"Item 1",   "Item 2",         "Item 3",         "Item 4",  "Item 5",
                 "Alpha/A1", "Alpha/Inner/I1", "Alpha/Inner/I2", "Beta/B1", "Gamma/G1"};
        newClass = "Thing";
    }
    bool HasItemObjects() override { return true; }
    // Answers without loading. The bound is items.size(), not names.size(), because items stays
    // empty until the first GetAt and may lag behind names.
    bool IsItemLoaded(uint32_t index) override { return index < items.size() && items[index]; }
    CObject* GetAt(uint32_t index) override
    {
        // Out of range gives null and counts no load.
        if (index >= names.size())
            return nullptr;
        // Grows the slots to match names, which can gain an entry after items was sized, as
        // "Create new" does. Objects already made stay where they are, since only their owning
        // pointers move.
        if (items.size() < names.size())
            items.resize(names.size());
        if (!items[index])
        {
            // Made on the first take only, so taking an item twice counts as one load and returns
            // the same object.
            items[index] = std::make_unique<CTestListItem>();
            ++loads;
        }
        return items[index].get();
    }
    uint32_t IndexOfObject(CObject* object) override { return IndexOfTestItem(items, object); }

    std::vector<std::unique_ptr<CTestListItem>> items;
    int loads = 0;
};

// One list serves the whole run, so that the plain function MakeBrowseThumb can reach it. Its
// state therefore carries over from test to test unless SetUp resets it.
BrowseTestList& Things()
{
    static BrowseTestList list;
    return list;
}

// The test maker's thumbnails: a size of their own per item (10 x 20 by
// default); making one takes the set time on the test's clock and loads
// the item.
FakeClock* g_browseClock = nullptr;
// Milliseconds the clock is moved on for each thumbnail made, which is how a test makes a load
// look slow.
uint32_t g_makeCostMs = 0;
// Indexed by item, not by entry position: with three folders shown first at the root, entry 3 uses
// rectangle 0.
std::vector<FrameRect> g_thumbRects;

// Draws and updates nothing, because the tests look only at the layout that follows from the
// bounds GetRect reports.
class BrowseThumb final : public CListener
{
public:
    using CListener::CListener;
    void Draw(CFrameInterface*, int32_t, int32_t) override {}
    void Update(float) override {}
    FrameRect* GetRect(FrameRect* out) override
    {
        *out = GetIndex() < g_thumbRects.size() ? g_thumbRects[GetIndex()] : FrameRect{0, 0, 10, 20};
        return out;
    }
};

// The registered maker. Its time passes on the fake clock before it returns, so a caller reading
// the clock before and after sees a load of g_makeCostMs.
CListener* MakeBrowseThumb(void* owner, uint32_t index)
{
    // Taking the item is what raises the load count; an item that is already loaded leaves it as
    // it was.
    Things().GetAt(index);
    if (g_browseClock)
        g_browseClock->AdvanceMilliseconds(g_makeCostMs);
    return new BrowseThumb(owner, index);
}

// Positions in the name list: 5 is "Alpha/A1" and 6 is "Alpha/Inner/I1".
constexpr uint32_t kAlphaFolderItem = 5;
constexpr uint32_t kDeepItem = 6;

class ImageBrowserTest : public PropertyRowTest
{
protected:
    // Puts the shared list back to its starting state before registering it, so the tests can run
    // in any order.
    void SetUp() override
    {
        PropertyRowTest::SetUp();
        BrowseTestList& list = Things();
        // Cuts off an eleventh name left by the "Create new" test; the first ten are never
        // changed.
        list.names.resize(10);
        list.items.clear();
        // The folder tree is dropped along with the items, so one built for an earlier test's
        // names is not carried over.
        list.tree.reset();
        list.loads = 0;
        list.offersNew = false;
        list.folder = folder_.Path();
        g_browseClock = &clock_;
        g_makeCostMs = 0;
        g_thumbRects.clear();
        // Remembered before it is replaced, for TearDown to put back.
        previousSettings_ = GetWindowSettingsFile();
        settings_ = folder_.File("Pellorin Editor.ini");
        SetWindowSettingsFile(settings_.c_str());
        ListRegistry_Get()->Register("Things", "Things", &Things(), &MakeBrowseThumb, false);
    }
    // The base fixture is torn down first, while the list is still registered and the settings
    // file is still the test's own.
    void TearDown() override
    {
        PropertyRowTest::TearDown();
        // Goes by the list, so it also undoes the registration without a maker that one test puts
        // in place of SetUp's.
        ListRegistry_Get()->Unregister(&Things());
        SetWindowSettingsFile(previousSettings_.c_str());
        // The clock belongs to the fixture, so the global pointer would dangle once the fixture is
        // gone.
        g_browseClock = nullptr;
    }

    // Opens a browser on the list and runs one step before the checks. Each call replaces
    // browser_, and a test that opens a second browser must not use the first through it.
    CImageBrowser* Open(const char* selectText = nullptr, CImageBrowser::SelectAction action = nullptr)
    {
        browser_ = OpenImageBrowser(DString("Things Browser"), 0, selectText, std::move(action), &Things());
        Step();
        return browser_;
    }
    CImageBrowserView* View() const { return browser_->GetView(); }
    // The ids of the entries shown, in order.
    std::vector<uint32_t> Ids() const
    {
        std::vector<uint32_t> ids;
        // An entry's id is the item's index for an item and the tree's id for a folder, so one
        // vector can describe both kinds in order.
        for (uint32_t i = 0; i < View()->GetEntryCount(); ++i)
            ids.push_back(View()->GetEntryId(int32_t(i)));
        return ids;
    }
    // Looks a folder up by walking the tree from its root with a stack of ids still to visit.
    // Tests use paths because folder ids start after the items and so depend on how many items
    // there are. An unknown path gives kNoItem.
    uint32_t FolderId(const char* path) const
    {
        ListControlSource* source = browser_->GetTree()->GetSource();
        std::vector<uint32_t> open{source->GetRoot()};
        while (!open.empty())
        {
            const uint32_t id = open.back();
            open.pop_back();
            DString text;
            source->GetPath(text, id);
            if (std::string(text.CStr()) == path)
                return id;
            for (uint32_t k = 0; k < source->GetChildCount(id); ++k)
                open.push_back(source->GetChild(id, k));
        }
        return ListControlSource::kNoItem;
    }
    // A click on a folder in the tree, with the keys held (scan codes).
    void ClickFolder(const char* path, std::vector<int> keys = {})
    {
        // The keys go down before the selection and up after it, since the modifiers have to be
        // held while the tree handles it.
        for (int key : keys)
            GetKeyboardState().OnKeyDown(key);
        browser_->GetTree()->SelectItem(FolderId(path), false);
        for (int key : keys)
            GetKeyboardState().OnKeyUp(key);
    }
    bool Placeholder(uint32_t i) const { return View()->GetEntry(i).placeholder; }
    // A missing key reads as -1, which tells a setting never written from one written as 0.
    int ReadSetting(const char* key) const { return Ini_ReadInt(settings_.c_str(), "Things Browser", key, -1); }

    // Must stay declared before data_, which is built from its path; members are built in this
    // order and destroyed in reverse.
    TempFolder folder_;
    // A data folder that is not the game's (no mark) takes new files.
    ScopedDataFolder data_{folder_.Path()};
    std::string settings_;
    std::string previousSettings_;
    CImageBrowser* browser_ = nullptr;
};

TEST_F(ImageBrowserTest, AFolderShowsItsParentItsSubfoldersThenItsItems)
{
    Open();
    ASSERT_NE(browser_, nullptr);
    const uint32_t alpha = FolderId("Alpha");
    const uint32_t beta = FolderId("Beta");
    const uint32_t gamma = FolderId("Gamma");
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{alpha, beta, gamma, 0, 1, 2, 3, 4})) << "the root has no parent entry";
    EXPECT_EQ(View()->GetEntryName(0).CStr(), std::string("Alpha"));
    EXPECT_EQ(View()->GetEntryName(3).CStr(), std::string("Item 1"));
    // The tree holds folders only.
    CJListBox* tree = browser_->GetTree();
    // Item ids run from 0 to the count less one, so an id at or above the count is a folder.
    for (uint32_t row = 0; row < tree->GetRowCount(); ++row)
        EXPECT_GE(tree->GetRow(row).item, Things().GetCount()) << "row " << row;

    ClickFolder("Alpha");
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{FolderId(""), FolderId("Alpha/Inner"), kAlphaFolderItem}));
    EXPECT_EQ(View()->GetFolderPath().CStr(), std::string("Alpha"));

    // Alt: the whole subtree's items, a subfolder's first; Ctrl adds.
    ClickFolder("");
    ClickFolder("Alpha", {KeyCode::LeftAlt});
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{6, 7, 5}));
    ClickFolder("Beta", {KeyCode::LeftControl});
    // The first three entries remain from the Alt click. Beta was added without Alt, so it brings
    // its parent entry and then its own item, 8.
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{6, 7, 5, FolderId(""), 8}));

    // Backspace goes up a folder, and does nothing at the root.
    ClickFolder("Alpha/Inner");
    EXPECT_TRUE(browser_->OnKeyDown(8));
    // The first Backspace goes from "Alpha/Inner" to "Alpha", the second to the root. The third
    // changes nothing but is still taken.
    EXPECT_EQ(tree->GetSelectedItemId(), alpha);
    EXPECT_TRUE(browser_->OnKeyDown(8));
    EXPECT_TRUE(browser_->OnKeyDown(8));
    EXPECT_EQ(tree->GetSelectedItemId(), FolderId(""));
    // Three folders and five items.
    EXPECT_EQ(Ids().size(), 8u);
}

TEST_F(ImageBrowserTest, UnloadedItemsWaitAsPlaceholdersAndLoadOnTheirSchedule)
{
    Open();
    EXPECT_EQ(Things().loads, 0) << "opening a folder loads nothing";
    // Entries 0 to 2 are the folders; 3 to 7 are the root's five items.
    for (uint32_t i = 3; i < 8; ++i)
        EXPECT_TRUE(Placeholder(i)) << i;
    EXPECT_TRUE(browser_->GetLoadNowButton()->IsEnabledFlag());

    // Due 1.5 s after the folder opened; a load of 30 ms makes the next
    // due 60 ms after it, one of 8 s 10 s after.
    Step(1400);
    // 1400 ms is still short of the delay; the next 100 ms reach it.
    EXPECT_EQ(Things().loads, 0);
    g_makeCostMs = 30;
    Step(100);
    EXPECT_EQ(Things().loads, 1);
    EXPECT_FALSE(Placeholder(3));
    EXPECT_TRUE(View()->IsLoadDue());
    // The clock is read after the load and already includes its 30 ms, so the 60 ms count from the
    // load's end.
    EXPECT_EQ(View()->GetNextLoadTime(), clock_.GetTickCount() + 60);
    g_makeCostMs = 8000;
    Step(60);
    EXPECT_EQ(Things().loads, 2);
    // Both waits fit twice the load's cost with a ceiling of 10 s: 2 x 30 gives 60, while 2 x 8000
    // would be 16000 and becomes 10000.
    EXPECT_EQ(View()->GetNextLoadTime(), clock_.GetTickCount() + 10000);
    g_makeCostMs = 0;
    // 9990 and then 10 ms pin the due time from both sides. The cost is 0 by now, so loads no
    // longer move the clock themselves.
    Step(9990);
    EXPECT_EQ(Things().loads, 2);
    Step(10);
    EXPECT_EQ(Things().loads, 3);

    // "Load Now" loads the rest and is disabled then.
    browser_->OnChildNotify(browser_->GetLoadNowButton(), WindowNotify::kChosen);
    EXPECT_FALSE(View()->HasPlaceholder());
    // Three were loaded already and two remained. The items of the subfolders are not shown, so
    // they stay unloaded.
    EXPECT_EQ(Things().loads, 5);
    // The button's state is checked after a step, not straight after the click.
    Step();
    EXPECT_FALSE(browser_->GetLoadNowButton()->IsEnabledFlag());
}

TEST_F(ImageBrowserTest, AutoLoadOffLoadsNothingAndOnMakesALoadDueAtOnce)
{
    Open();
    Click(browser_->GetAutoLoadBox());
    EXPECT_FALSE(View()->IsAutoLoad());
    EXPECT_EQ(ReadSetting("Auto Load"), 0);
    // Well past the 1.5 s after which a load would otherwise have come.
    Step(5000);
    EXPECT_EQ(Things().loads, 0);
    Click(browser_->GetAutoLoadBox());
    EXPECT_EQ(ReadSetting("Auto Load"), 1);
    Step();
    EXPECT_GT(Things().loads, 0) << "due at once";
    // Off and on again with placeholders still waiting: the due time becomes the present moment,
    // with no new delay.
    View()->SetAutoLoad(false);
    View()->SetAutoLoad(true);
    EXPECT_TRUE(View()->IsLoadDue());
    EXPECT_EQ(View()->GetNextLoadTime(), clock_.GetTickCount());

    // A new browser reads the setting.
    Click(browser_->GetAutoLoadBox());
    // The third click on the box turned loading off again, so the next browser finds 0 in the
    // file.
    browser_->CloseBrowser();
    Step();
    Open();
    EXPECT_FALSE(View()->IsAutoLoad());
    EXPECT_EQ(browser_->GetAutoLoadBox()->GetChecked(), 0);
}

TEST_F(ImageBrowserTest, BoxesCentreNarrowImagesAndFlowInRowsStandingOnTheirBottoms)
{
    // Loaded beforehand so that the entries get their sizes from real thumbnails and not from
    // placeholders.
    for (uint32_t i = 0; i < 10; ++i)
        Things().GetAt(i);
    // One rectangle for each of items 0 to 7; items 8 and 9 fall back to 10 x 20. Item 3 starts at
    // -5 and is 96 wide; items 5, 6 and 7 are 96 wide and 40, 30 and 50 high.
    g_thumbRects = {{0, 0, 10, 20}, {0, 0, 10, 20}, {0, 0, 10, 20}, {-5, -5, 91, 35},
                    {0, 0, 10, 20}, {0, 0, 96, 40}, {0, 0, 96, 30}, {0, 0, 96, 50}};
    Open();
    // Entries 3.. are items 0..: a 10-pixel image gets a box 84 wide, centred.
    const ImageBrowserEntry& narrow = View()->GetEntry(3);
    EXPECT_EQ(narrow.boxWidth, 84);
    // (84 - 10) / 2 = 37 on either side.
    EXPECT_EQ(narrow.originX, 37);
    EXPECT_EQ(narrow.boxWidth - narrow.originX - 10, 37);
    EXPECT_EQ(narrow.originY, 2);
    // Entry 6 is item 3: 96 pixels of image plus 2 on each side make 100. Its origin is those 2
    // pixels less the left bound of -5, which gives 7.
    EXPECT_EQ(View()->GetEntry(6).boxWidth, 100);
    EXPECT_EQ(View()->GetEntry(6).originX, 7) << "the bounds' own left counts";

    // Items 6, 7 and 5 (boxes 100 wide) in a client 250 wide: two rows,
    // the first two boxes standing on the first row's bottom.
    ClickFolder("Alpha", {KeyCode::LeftAlt});
    View()->SetSize(250, 400);
    View()->Layout();
    // The two-row result depends on this width: two boxes of 100 fit, a third does not.
    ASSERT_EQ(View()->GetClientWidth(), 250);
    ASSERT_EQ(View()->GetEntryCount(), 3u);
    // In subtree order a is item 6, b is item 7 and c is item 5, with images 30, 50 and 40 high.
    const ImageBrowserEntry& a = View()->GetEntry(0);
    const ImageBrowserEntry& b = View()->GetEntry(1);
    const ImageBrowserEntry& c = View()->GetEntry(2);
    const int32_t m = View()->GetMargin();
    EXPECT_EQ(a.box.left, m);
    EXPECT_EQ(b.box.left, m + 100);
    EXPECT_EQ(c.box.left, m);
    // Boxes in a row share top and bottom, so box covers the full height of the row; rowOffset
    // says how far down a shorter entry begins.
    EXPECT_EQ(a.box.top, b.box.top);
    EXPECT_EQ(b.rowOffset, 0) << "the taller box sets the row's height";
    EXPECT_EQ(a.rowOffset, b.boxHeight - a.boxHeight);
    EXPECT_EQ(a.box.bottom, b.box.bottom);
    EXPECT_EQ(c.box.top, b.box.bottom);
    EXPECT_EQ(c.rowOffset, 0);
    // One margin is left below the last row.
    EXPECT_EQ(View()->GetScrollContentHeight(), c.box.bottom + m);
}

TEST_F(ImageBrowserTest, KeysMoveTheSelectionWithinTheEntries)
{
    Open();
    CImageBrowserView* view = View();
    EXPECT_TRUE(view->OnKeyDown(10)) << "Down with nothing selected";
    // With nothing selected, Down goes to the last of the eight entries, while Up, further below,
    // goes to the first.
    EXPECT_EQ(view->GetSelected(), 7);
    EXPECT_EQ(Things().loads, 1) << "a placeholder selected is loaded";
    EXPECT_TRUE(view->OnKeyDown(12));
    EXPECT_EQ(view->GetSelected(), 7) << "it stays at the last";
    // Entry 0 is the folder "Alpha".
    view->Select(0);
    EXPECT_TRUE(view->OnKeyDown(6));
    EXPECT_EQ(view->GetSelected(), 0) << "Up stays at the first";
    EXPECT_TRUE(view->OnKeyDown(11));
    EXPECT_EQ(view->GetSelected(), 0);
    view->Select(-1);
    EXPECT_TRUE(view->OnKeyDown(6));
    EXPECT_EQ(view->GetSelected(), 0) << "Up with nothing selected";
    view->Select(-1);
    EXPECT_FALSE(view->OnKeyDown(13)) << "Enter needs a selection";

    // An empty view takes no keys.
    view->Clear();
    EXPECT_FALSE(view->OnKeyDown(10));
}

// The wheel over the browser scrolls its grid and goes no further, even where
// nothing scrolls: behind the browser it would restyle the editor's brick.
TEST_F(ImageBrowserTest, TheWheelOverTheBrowserScrollsTheGridAndGoesNoFurther)
{
    for (uint32_t i = 0; i < 10; ++i)
        Things().GetAt(i);
    // Images 300 high make the content taller than the view, without which there would be nothing
    // to scroll.
    g_thumbRects.assign(10, FrameRect{0, 0, 96, 300});
    Open();
    View()->Layout();
    ASSERT_GT(View()->GetScrollContentHeight(), View()->GetClientHeight());
    const FrameRect& r = View()->GetScreenRect();
    const MousePoint overView{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_TRUE(browser_->OnMouseWheel(-1, overView));
    EXPECT_GT(View()->GetScrollY(), 0) << "turned down, the grid scrolls down";
    EXPECT_TRUE(browser_->OnMouseWheel(1, overView));
    EXPECT_EQ(View()->GetScrollY(), 0);

    const FrameRect& whole = browser_->GetScreenRect();
    // Emptied so that the wheel has nothing to move; the browser must take it all the same.
    View()->Clear();
    EXPECT_TRUE(browser_->OnMouseWheel(1, overView)) << "an empty view";
    EXPECT_TRUE(browser_->OnMouseWheel(1, MousePoint{whole.left + 2, whole.top + 2})) << "the title row";
    EXPECT_FALSE(browser_->OnMouseWheel(1, MousePoint{whole.right + 5, whole.bottom + 5})) << "beside the browser";
}

TEST_F(ImageBrowserTest, PickingAFolderOpensItAndAnItemRunsTheSelectActionAndCloses)
{
    std::vector<uint32_t> picks;
    // The action stores into a local by reference, so picks has to outlive the browser's use of
    // it.
    Open("Pick", [&picks](CImageBrowser* browser) { picks.push_back(browser->GetSelectedIndex()); });
    CJButton* select = browser_->GetSelectButton();
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->IsEnabledFlag());
    View()->Select(0);
    EXPECT_FALSE(select->IsEnabledFlag()) << "a folder is no pick";
    EXPECT_STREQ(browser_->GetLabel()->GetTextCStr(), "Alpha");
    EXPECT_TRUE(View()->OnKeyDown(13));
    EXPECT_EQ(browser_->GetTree()->GetSelectedItemId(), FolderId("Alpha")) << "Enter opened the folder";
    EXPECT_TRUE(picks.empty());

    // FindEntry turns an item's index into its position among the entries shown, which differ once
    // folders come first.
    View()->Select(View()->FindEntry(kAlphaFolderItem));
    EXPECT_TRUE(select->IsEnabledFlag());
    EXPECT_STREQ(browser_->GetLabel()->GetTextCStr(), "A1");
    Click(select);
    EXPECT_EQ(picks, std::vector<uint32_t>{kAlphaFolderItem});
    // Looks through the screen's children by type and leaves browser_ alone, because the pick has
    // closed that browser.
    for (CJWindow* child = screen_->GetFirstChild(); child; child = child->GetNextSibling())
        EXPECT_EQ(dynamic_cast<CImageBrowser*>(child), nullptr) << "a pick closes the browser";
}

TEST_F(ImageBrowserTest, OpenWithoutASelectActionShowsTheItemAsItsOwnOwner)
{
    Open();
    View()->Select(View()->FindEntry(2));
    View()->OpenSelected();
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    // GetAt hands back the object already loaded, so comparing pointers shows that the window
    // holds the list's own item.
    EXPECT_EQ(window->GetObject(), Things().GetAt(2));
    EXPECT_EQ(window->GetOwner(), Things().GetAt(2));
}

TEST_F(ImageBrowserTest, SelectItemShowsTheItemsFolderAndAnUnknownIndexTheRoot)
{
    Open();
    browser_->SelectItem(kDeepItem);
    EXPECT_EQ(browser_->GetTree()->GetSelectedItemId(), FolderId("Alpha/Inner"));
    EXPECT_EQ(browser_->GetSelectedIndex(), kDeepItem);
    const int32_t selected = View()->GetSelected();
    ASSERT_GE(selected, 0);
    EXPECT_FALSE(Placeholder(uint32_t(selected))) << "loaded";
    // Only the selected item was loaded; its neighbour in "Alpha/Inner" was not.
    EXPECT_EQ(Things().loads, 1);
    FrameRect visible;
    ASSERT_TRUE(View()->GetVisibleClientRect(0, 0, &visible));
    // The box lies wholly between the visible top and bottom, so selecting also brings the entry
    // into view.
    EXPECT_GE(View()->GetEntry(uint32_t(selected)).box.top, visible.top);
    EXPECT_LE(View()->GetEntry(uint32_t(selected)).box.bottom, visible.bottom);

    // The largest index and the first one past the ten names. Each must also clear the selection
    // left by the step before.
    for (uint32_t unknown : {0xFFFFFFFFu, 10u})
    {
        browser_->SelectItem(unknown);
        EXPECT_EQ(browser_->GetTree()->GetSelectedItemId(), FolderId("")) << unknown;
        EXPECT_EQ(browser_->GetSelectedIndex(), VirtualArrayBase::kNoIndex) << unknown;
        EXPECT_EQ(Ids().size(), 8u) << unknown;
    }
}

TEST_F(ImageBrowserTest, AListWithoutAMakerShowsOneNameRowPerItem)
{
    // SetUp has already registered the list with a maker, so that entry is removed before the list
    // is registered with none.
    ListRegistry_Get()->Unregister(&Things());
    ListRegistry_Get()->Register("Things", "Things", &Things(), nullptr, false);
    Open();
    for (uint32_t i = 3; i < 8; ++i)
    {
        EXPECT_FALSE(Placeholder(i)) << i;
        EXPECT_EQ(View()->GetEntry(i).boxWidth, 1004) << i;
    }
    // Names alone need no item, so nothing is loaded and nothing waits as a placeholder.
    EXPECT_EQ(Things().loads, 0);
    EXPECT_GT(View()->GetEntry(4).box.top, View()->GetEntry(3).box.top) << "a row each";
    EXPECT_FALSE(View()->HasPlaceholder());
}

TEST_F(ImageBrowserTest, CreateNewAddsTheItemInTheFolderShownAndSelectsIt)
{
    // Set before opening, so that the browser and its menu find a list that offers new items.
    Things().offersNew = true;
    // The list's folders are only parts of names; this makes "Beta" exist on disk as well.
    std::filesystem::create_directories(folder_.File("Beta"));
    Open();
    ClickFolder("Beta");
    ASSERT_NE(View()->GetRequest(), nullptr);
    // The view menu: "Open" and the dependencies need a selection.
    View()->OpenMenu();
    auto* menu = dynamic_cast<CJPopupMenu*>(screen_->GetFirstChild());
    ASSERT_NE(menu, nullptr);
    // Brings the enabled flags up to date before they are read below.
    menu->UpdateEnabledState();
    std::vector<std::string> texts;
    for (CJWindow* entry = menu->GetFirstChild(); entry; entry = entry->GetNextSibling())
        texts.push_back(std::string(entry->GetTextCStr()) + (entry->IsEnabledFlag() ? "" : " (off)"));
    EXPECT_EQ(texts, (std::vector<std::string>{"Open (off)", "Browse Asset Dependencies (off)", "Create new Thing"}));
    menu->Destroy();
    View()->CreateNew();
    CSaveAsWindow* dialog = nullptr;
    for (CJWindow* child = screen_->GetFirstChild(); child && !dialog; child = child->GetNextSibling())
        dialog = dynamic_cast<CSaveAsWindow*>(child);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetTextCStr(), "Create new Thing");
    EXPECT_STREQ(dialog->GetLocationBox()->GetTextCStr(), "Beta");
    dialog->GetNameBox()->SetText(DString("B2"));
    Click(dialog->GetSaveButton());
    ASSERT_EQ(Things().names.size(), 11u);
    // The dialog's location and name joined by a slash, added at the end and so at index 10.
    EXPECT_EQ(Things().names[10], "Beta/B2");
    EXPECT_EQ(browser_->GetTree()->GetSelectedItemId(), FolderId("Beta"));
    EXPECT_EQ(browser_->GetSelectedIndex(), 10u);
}

TEST_F(ImageBrowserTest, TheSplitBarAndTheTreeModeButtonKeepTheirSettings)
{
    Open();
    CSplitBar* bar = browser_->GetSplitBar();
    EXPECT_EQ(bar->GetRect().left, 130);
    // A copy, not a reference, because the bar moves during the drag and the later points are
    // worked out from its first place.
    const FrameRect r = bar->GetScreenRect();
    const int y = (r.top + r.bottom) / 2;
    // Takes the bar 2 pixels inside its left edge. Moving 125 to the left would put it at 130 -
    // 125 = 5, which is held at 20.
    Press(0, r.left + 2, y);
    Step();
    MoveMouse(r.left + 2 - 125, y);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(bar->GetRect().left, 20) << "kept 20 from the left";
    EXPECT_EQ(ReadSetting("Split Bar Pos"), 20);
    // The view begins 8 pixels to the right of the bar's left edge.
    EXPECT_EQ(View()->GetRect().left, 28) << "the view follows";

    CJButton* mode = browser_->GetTreeModeButton();
    EXPECT_STREQ(mode->GetTextCStr(), "<");
    browser_->OnChildNotify(mode, WindowNotify::kChosen);
    EXPECT_EQ(mode->GetText().GetLength(), 1u);
    // Unicode's down-pointing triangle, shown while the tree is a popup; 0x25C4 below is the
    // left-pointing one. The split bar is hidden in the popup mode.
    EXPECT_EQ(mode->GetText().GetAt(0), 0x25BCu);
    EXPECT_EQ(ReadSetting("Popup Tree"), 1);
    EXPECT_FALSE(bar->IsVisible());
    browser_->OnChildNotify(mode, WindowNotify::kChosen);
    EXPECT_EQ(mode->GetText().GetAt(0), 0x25C4u);
    EXPECT_EQ(ReadSetting("Popup Tree"), 0);
    EXPECT_TRUE(bar->IsVisible());

    // Escape closes it, saved as shown: the next browser opens shown.
    EXPECT_TRUE(browser_->OnKeyDown(TypedKey::kEscape));
    Step();
    EXPECT_EQ(ReadSetting("Show Window"), 1);
    EXPECT_TRUE(Open()->IsVisible());
}

// A browser opened where it would overlap the palette (its place the
// default, or saved wider) moves beside it, and a click on its close button
// closes it.
TEST_F(ImageBrowserTest, InTheEditorTheBrowserStaysClearOfThePaletteAndItsCloseButtonWorks)
{
    // The editor works on this local, so the editor is deleted at the end of the test, before the
    // layout goes out of scope.
    CBrickLayout round;
    auto* editor = LevelEditorSeams::OpenOver(screen_, &round);
    CJWindow* palette = editor->GetStatusWindow();
    // Spans from 20 to 620, from 300 to 500 and from 0 to 640.
    const struct
    {
        int32_t x, width;
    } places[] = {{20, 600}, {300, 200}, {0, 640}};
    for (const auto& place : places)
    {
        // Written before Open, since a browser takes its place from the settings when it opens.
        Ini_WriteInt(settings_.c_str(), "Things Browser", "Position X", place.x);
        Ini_WriteInt(settings_.c_str(), "Things Browser", "Width", place.width);
        CImageBrowser* browser = Open();
        ASSERT_EQ(browser->GetParent(), editor);
        const FrameRect p = palette->GetScreenRect();
        const FrameRect b = browser->GetScreenRect();
        // Either side of the palette will do, as long as the two do not overlap and the browser
        // stays on the screen.
        EXPECT_TRUE(b.right <= p.left || b.left >= p.right) << place.x << " " << place.width;
        EXPECT_GE(b.left, 0);
        EXPECT_LE(b.right, screen_->Width());
        CJButton* close = browser->GetCloseButton();
        ASSERT_NE(close, nullptr);
        Click(close);
        Step();
        bool open = false;
        // Compares addresses only and never follows browser, which may be gone after the click.
        for (CJWindow* child = editor->GetFirstChild(); child; child = child->GetNextSibling())
            open = open || child == browser;
        EXPECT_FALSE(open) << "the close button took the click";
    }
    // A palette the designer moved to the left: the browser opens right of it.
    palette->SetPosition(0, 0);
    Ini_WriteInt(settings_.c_str(), "Things Browser", "Position X", 20);
    Ini_WriteInt(settings_.c_str(), "Things Browser", "Width", 300);
    CImageBrowser* browser = Open();
    EXPECT_EQ(browser->GetScreenRect().left, palette->GetScreenRect().right);
    // The saved place would run from 20 to 320 and overlap the palette at the left edge. Only the
    // position gives way; the width stays 300.
    EXPECT_EQ(browser->GetScreenRect().right - browser->GetScreenRect().left, 300) << "room enough: its width";
    UiTestSeams::DeleteWindow(editor);
}

} // namespace
