// The list-item row: the choice of the list's items, its buttons by what
// the list can do, the new item made through the Save-As dialog and the
// item picked in the image browser.
#include <memory>
#include <string>
#include <vector>

#include "tests/editors/NamedTestList.h"
#include "tests/editors/PropertyRowTestSupport.h"
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editors/CListItemEditor.h"
#include "editors/CSaveAsWindow.h"
#include "editors/CImageBrowser.h"
#include "editors/TestSeams.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/EditorHooks.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"
#include "objects/VirtualArrayFolderTree.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJEditBox.h"
#include "ui/CJListBox.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/ListControlSource.h"
#include "ui/CSkinBorder.h"
#include "images/FrameList.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"
#include "ui/TestSeams.h"

namespace
{

// Holds four named sounds and records what the row asks of it. The flags decide which buttons a
// row gets, and GetAt makes item objects on demand, so a test that never asks for one has none.
class TestItemList : public NamedTestList
{
public:
    TestItemList()
    {
        names = {"Sounds/Beep", "Sounds/Boom", "Sounds/Chime", "Sounds/Drum"};
        folders = false;
        newClass = "Sound";
    }
    bool HasItemObjects() override { return objects; }
    CObject* GetAt(uint32_t index) override
    {
        // The bound is checked before the loop below, so an index past the names makes no objects.
        if (index >= names.size())
            return nullptr;
        // Fills up to the index: GetAt(2) on an empty list makes three objects. The unique_ptrs
        // keep each object's address while the vector grows, so pointers handed out earlier still
        // compare equal.
        while (items.size() <= index)
            items.push_back(std::make_unique<CTestListItem>());
        return items[index].get();
    }
    // Searches the objects made so far and makes none, so an object is known here once GetAt has
    // returned it.
    uint32_t IndexOfObject(CObject* object) override { return IndexOfTestItem(items, object); }
    // Each item's own file, "<folder>/<name>.txt".
    bool GetFileNameOfObject(CObject* object, DString* out) override
    {
        const uint32_t index = IndexOfObject(object);
        if (index == kNoIndex || index >= names.size())
            return false;
        *out = DString((folder + "/" + names[index] + ".txt").c_str());
        return true;
    }
    bool HasItemAction() override { return action; }
    const char* GetItemActionName() override { return "Play"; }
    // Two separate records: the row's action button ends up in actions, a changed choice in
    // changes. Each test can so tell which of the two calls the row made.
    void DoItemAction(uint32_t index) override { actions.push_back(index); }
    void DoItemAction2(uint32_t index) override { changes.push_back(index); }

    bool objects = false;
    bool action = false;
    std::vector<uint32_t> actions;
    std::vector<uint32_t> changes;
    std::vector<std::unique_ptr<CTestListItem>> items;
};

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps the line ends as they were written. A file that cannot be opened gives an
    // empty string, so a search in the result then fails.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TestItemList& Sounds()
{
    // Built at the first call, so its address is ready for RegisterProperties whenever that runs.
    // It lives on through all tests of the process, which is why SetUp has to put it back to its
    // first state.
    static TestItemList list;
    return list;
}

// Only the even items.
class EvenItems : public ListItemFilter
{
public:
    // Of the four names, indices 0 and 2 pass, so a filtered choice has two rows.
    bool AcceptItem(VirtualArrayBase*, uint32_t index) override { return index % 2 == 0; }
    bool AcceptFolder(const char*) override { return true; }
};

// Four properties over the one shared list, each with a different limit: "Sound" has a setter,
// "Filtered" an item filter, "Maybe" allows none, and "Checked" allows none but has an item check
// that refuses it.
class CListRowTestObject : public CObject
{
    DECLARE_CLASS(CListRowTestObject)
public:
    CListRowTestObject() { ConstructOwnPropertyValues(); }
    ~CListRowTestObject() override { DestructOwnPropertyValues(); }

    // Logs each call before it stores the index. Tests that write m_sound directly leave the log
    // empty, so an entry in it proves that the editor went through the setter.
    void SetSound(uint32_t index)
    {
        setterCalls.push_back(index);
        m_sound = index;
    }

    uint32_t m_sound = 0;
    uint32_t m_filtered = 0;
    uint32_t m_maybe = 0;
    uint32_t m_checked = 0;
    std::vector<uint32_t> setterCalls;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        const uint32_t edit = CPropertyDescriptor::kEditorEditable;
        info.AddProperty(new CListItemProperty("Sound", Member(&CListRowTestObject::m_sound), &Sounds(), edit,
                                               "Sounds/Beep", &CListRowTestObject::SetSound, false));
        auto* filtered = new CListItemProperty("Filtered", Member(&CListRowTestObject::m_filtered), &Sounds(), edit,
                                               "Sounds/Beep", {}, false);
        // Static because the property is given its address and goes on being used after this
        // function returns.
        static EvenItems even;
        filtered->SetUserData(&even);
        info.AddProperty(filtered);
        info.AddProperty(
            new CListItemProperty("Maybe", Member(&CListRowTestObject::m_maybe), &Sounds(), edit, nullptr, {}, true));
        // Only the even items; none (kNoIndex, odd) is refused too.
        auto* checked = new CListItemProperty("Checked", Member(&CListRowTestObject::m_checked), &Sounds(), edit,
                                              nullptr, {}, true);
        // An even index returns a default DString and is accepted; an odd one returns the reason
        // for the refusal, which the message box then shows.
        checked->SetItemCheck(
            [](CObject*, uint32_t index) { return index % 2 == 0 ? DString() : DString("An odd sound is refused."); });
        info.AddProperty(checked);
    }
};

} // namespace

IMPLEMENT_CLASS(CListRowTestObject, CObject, 1.0f, &CListRowTestObject::RegisterProperties);

namespace
{

class ListItemRowTest : public PropertyRowTest
{
protected:
    // Undoes what an earlier test left in the shared list. The tree is dropped too, so that the
    // next GetFolderTree builds it from these names and not from a longer list.
    void SetUp() override
    {
        PropertyRowTest::SetUp();
        TestItemList& list = Sounds();
        // Cuts off names added through New: after "Sounds/Whistle" became the fifth, the list is
        // back to its four.
        list.names.resize(4);
        list.folder = folder_.Path();
        list.objects = list.action = list.offersNew = list.folders = false;
        list.tree.reset();
        list.actions.clear();
        list.changes.clear();
        // New objects are made on the next GetAt, so a volume set by one test is not seen by
        // another.
        list.items.clear();
    }
    void TearDown() override
    {
        PropertyRowTest::TearDown();
        // The list outlives the test and the registry is shared, so a registration left here would
        // give later tests a Browse button they do not expect. Tests that registered nothing come
        // through here as well.
        ListRegistry_Get()->Unregister(&Sounds());
    }
    // The image browser shown in front of the property window, or null.
    CImageBrowser* OpenBrowser() const
    {
        // Looks at the screen's direct children and passes over a hidden browser, so null means
        // that none is showing, not that none exists.
        for (CJWindow* child = screen_->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* browser = dynamic_cast<CImageBrowser*>(child); browser && browser->IsVisible())
                return browser;
        return nullptr;
    }
    CSaveAsWindow* OpenSaveAs() const
    {
        // Unlike OpenBrowser this does not ask for visibility: null means that no Save-As is left
        // among the screen's children.
        for (CJWindow* child = screen_->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* dialog = dynamic_cast<CSaveAsWindow*>(child))
                return dialog;
        return nullptr;
    }
    // A pick from the choice's drop-down: the field moves, then the notice.
    static void Choose(CListItemEditor* row, uint32_t index)
    {
        // The notice follows even when the index is the one already selected, which lets a test
        // check that the row ignores such a pick.
        row->GetChoice()->SelectItem(index, true);
        row->GetChoice()->NotifyParent(WindowNotify::kChosen);
    }

    // Has to stand before data_: members are made in the order of declaration, and data_ reads
    // this folder's path. They go in reverse, so the data folder setting ends before the folder
    // does.
    TempFolder folder_;
    // A data folder that is not the game's (no mark) takes new files.
    ScopedDataFolder data_{folder_.Path()};
};

TEST_F(ListItemRowTest, ButtonsFollowWhatTheListCanDo)
{
    CListRowTestObject object;
    Open(&object);
    auto* row = RowOf<CListItemEditor>(&object, "Sound");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetEditButton(), nullptr) << "no item objects, no Edit";
    EXPECT_EQ(row->GetActionButton(), nullptr);
    EXPECT_EQ(row->GetNewButton(), nullptr);

    // The open row was made with the flags off and does not follow them by itself. The rebuild
    // makes new rows, so the row has to be looked up again before its buttons are checked.
    Sounds().objects = Sounds().action = Sounds().offersNew = true;
    window_->Rebuild();
    Step();
    row = RowOf<CListItemEditor>(&object, "Sound");
    ASSERT_NE(row->GetEditButton(), nullptr);
    EXPECT_STREQ(row->GetActionButton()->GetTextCStr(), "Play");
    EXPECT_STREQ(row->GetNewButton()->GetTextCStr(), "New");

    // Written behind the row's back after it was built, so both buttons must read the property
    // when clicked and not an index kept from the rebuild.
    object.m_sound = 2;
    Click(row->GetActionButton());
    EXPECT_EQ(Sounds().actions, std::vector<uint32_t>{2});
    Click(row->GetEditButton());
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(window_->GetObject(), Sounds().GetAt(2));
    // One entry for the holder and one for the item: Edit adds to the history where it could have
    // started a new one.
    EXPECT_EQ(PropertyHistory_GetCount(), 2u) << "the history goes on";
}

TEST_F(ListItemRowTest, EditAndNewOpenTheItemAsItsOwnOwnerAndClosingSavesIt)
{
    Sounds().objects = Sounds().offersNew = true;
    // The item names carry "Sounds/", so their files lie in this subfolder, which has to exist
    // before anything is saved there.
    std::filesystem::create_directory(folder_.File("Sounds"));
    ListRegistry_Get()->Register("Sounds", nullptr, &Sounds(), nullptr, false);
    CListRowTestObject object;
    object.m_sound = 2;
    Open(&object);
    Click(RowOf<CListItemEditor>(&object, "Sound")->GetEditButton());
    auto* item = static_cast<CTestListItem*>(Sounds().GetAt(2));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(window_->GetObject(), item);
    EXPECT_EQ(window_->GetOwner(), item) << "the item is its own owner";
    // Differs from the property's default of 0 and lies within its range of 0 to 100, so the text
    // "Volume=7" in the file can come from this edit alone.
    item->m_volume = 7;
    ClosePropertyWindow();
    Step();
    const std::string file = folder_.File("Sounds/Chime.txt");
    ASSERT_TRUE(std::filesystem::exists(file)) << "the item's file is saved, not the holder's";
    EXPECT_NE(ReadWholeFile(file).find("Volume=7"), std::string::npos) << ReadWholeFile(file);

    PropertyWindow_Open(&object, &object, false);
    Step();
    Click(RowOf<CListItemEditor>(&object, "Sound")->GetNewButton());
    CSaveAsWindow* dialog = OpenSaveAs();
    ASSERT_NE(dialog, nullptr);
    dialog->GetNameBox()->SetText(DString("Whistle"));
    Click(dialog->GetSaveButton());
    // The new name goes to the end, at index 4. As this list has item objects, the window moves on
    // to the new item; the test of New without them stays on the holder.
    ASSERT_EQ(Sounds().names.size(), 5u);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(window_->GetObject(), Sounds().GetAt(4));
    EXPECT_EQ(window_->GetOwner(), Sounds().GetAt(4));
}

TEST_F(ListItemRowTest, ChoosingAnotherItemGoesThroughTheSetter)
{
    CListRowTestObject object;
    Open(&object);
    auto* row = RowOf<CListItemEditor>(&object, "Sound");
    // m_sound starts at 0, which is also the index of the default, "Sounds/Beep".
    EXPECT_EQ(row->GetChoice()->GetSelectedItemId(), 0u);
    Choose(row, 0);
    EXPECT_TRUE(object.setterCalls.empty()) << "the item already chosen changes nothing";
    EXPECT_TRUE(Sounds().changes.empty());
    Choose(row, 3);
    EXPECT_EQ(object.m_sound, 3u);
    EXPECT_EQ(object.setterCalls, std::vector<uint32_t>{3});
    // The list hears of the change once, and not for the earlier pick of item 0.
    EXPECT_EQ(Sounds().changes, std::vector<uint32_t>{3});
}

TEST_F(ListItemRowTest, TheItemFilterNarrowsTheChoice)
{
    CListRowTestObject object;
    Open(&object);
    auto* row = RowOf<CListItemEditor>(&object, "Filtered");
    CJListBox* field = row->GetChoice()->GetField();
    ASSERT_EQ(field->GetRowCount(), 2u);
}

// An item check narrows the choice to what the object may hold, none
// included, and a pick of the browser (which shows every item) that it
// refuses is not kept: a box says why.
TEST_F(ListItemRowTest, AnItemCheckNarrowsTheChoiceAndARefusedPickSaysWhy)
{
    // The registration with a folder and the folder tree are both needed for the Browse button
    // clicked further down.
    ListRegistry_Get()->Register("Sounds", "Sounds", &Sounds(), nullptr, false);
    Sounds().folders = true;
    CListRowTestObject object;
    Open(&object);
    auto* row = RowOf<CListItemEditor>(&object, "Checked");
    ASSERT_NE(row, nullptr);
    CJListBox* field = row->GetChoice()->GetField();
    std::vector<bool> shown;
    // Asks for each item in turn whether it has a row; a negative row number means that it was
    // left out. Items 0 and 2 are found, 1 and 3 are not.
    for (uint32_t i = 0; i < 4; ++i)
    {
        field->SelectItem(i, true);
        shown.push_back(field->FindRow(i) >= 0);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    DString first;
    field->GetRowText(first, 0);
    EXPECT_STRNE(first.CStr(), "(none)");

    Click(row->GetBrowseButton());
    CImageBrowser* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    // Item 3 is odd, so the browser lets it be selected while the property's check refuses it. The
    // holder must stay on item 0.
    browser->SelectItem(3);
    Click(browser->GetSelectButton());
    EXPECT_EQ(object.m_checked, 0u);
    EXPECT_EQ(row->GetChoice()->GetSelectedItemId(), 0u) << "the row shows the item kept";
    CJMessageDialog* box = nullptr;
    for (CJWindow* child = screen_->GetFirstChild(); child && !box; child = child->GetNextSibling())
        box = dynamic_cast<CJMessageDialog*>(child);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTextCStr(), "Checked Not Changed");
    // Joins the texts of all static children, so the test does not depend on which of them holds
    // the reason.
    std::string said;
    for (CJWindow* child = box->GetFirstChild(); child; child = child->GetNextSibling())
        if (dynamic_cast<CJStaticText*>(child))
            said += child->GetTextCStr();
    EXPECT_NE(said.find("odd sound"), std::string::npos) << said;
    UiTestSeams::DeleteWindow(box);
}

TEST_F(ListItemRowTest, NewCompletesThroughTheSaveAsDialog)
{
    Sounds().offersNew = true;
    std::filesystem::create_directory(folder_.File("Sounds"));
    CListRowTestObject object;
    // Item 1 is "Sounds/Boom", and the part before the slash becomes the location offered by the
    // dialog.
    object.m_sound = 1;
    Open(&object);
    auto* row = RowOf<CListItemEditor>(&object, "Sound");
    Click(row->GetNewButton());
    CSaveAsWindow* dialog = OpenSaveAs();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_STREQ(dialog->GetTextCStr(), "Create new Sound");
    EXPECT_STREQ(dialog->GetLocationBox()->GetTextCStr(), "Sounds") << "the folder of the current item";
    dialog->GetNameBox()->SetText(DString("Whistle"));
    Click(dialog->GetSaveButton());
    EXPECT_EQ(OpenSaveAs(), nullptr);
    ASSERT_EQ(Sounds().names.size(), 5u);
    // The location and the typed name, joined by a slash, make the path that AddItemFromRequest
    // stores as the item's name.
    EXPECT_EQ(Sounds().names[4], "Sounds/Whistle");
    EXPECT_EQ(object.m_sound, 4u);
    EXPECT_EQ(row->GetChoice()->GetSelectedItemId(), 4u);
    EXPECT_EQ(CPropertyWindow::GetCurrent(), window_) << "no item objects to open";

    // A Save-As still open when the property window closes goes with it.
    Click(row->GetNewButton());
    ASSERT_NE(OpenSaveAs(), nullptr);
    // Destroyed with the dialog still open. The pointer is cleared at once so that the fixture
    // does not use the window again, and Step then lets the dialog go. The count below shows that
    // nothing was added on the way.
    window_->Destroy();
    window_ = nullptr;
    Step();
    EXPECT_EQ(OpenSaveAs(), nullptr);
    EXPECT_EQ(Sounds().names.size(), 5u);
}

TEST_F(ListItemRowTest, AllowNoneOffersNoneFirstAndRebuildsOnAChoice)
{
    CListRowTestObject object;
    object.m_maybe = 2;
    Open(&object);
    auto* row = RowOf<CListItemEditor>(&object, "Maybe");
    ASSERT_NE(row, nullptr);
    CJListBox* field = row->GetChoice()->GetField();
    // Four items and the entry for none.
    ASSERT_EQ(field->GetRowCount(), 5u);
    DString first;
    field->GetSource()->GetDisplayText(first, field->GetSource()->GetChild(ListControlSource::kNoItem, 0));
    EXPECT_STREQ(first.CStr(), "(none)");

    // The entry's id is taken from the source and not assumed to be kNoIndex, which is the value
    // the property stores once the entry is chosen.
    const uint32_t none = field->GetSource()->GetChild(ListControlSource::kNoItem, 0);
    Choose(row, none);
    EXPECT_EQ(object.m_maybe, VirtualArrayBase::kNoIndex);
    EXPECT_TRUE(Sounds().changes.empty()) << "no item, no item action";
    // The rebuild waits for this step, so the old row must not be used after it.
    Step();
    auto* rebuilt = RowOf<CListItemEditor>(&object, "Maybe");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, row) << "the window was rebuilt";
    EXPECT_EQ(rebuilt->GetChoice()->GetSelectedItemId(), none);

    Choose(rebuilt, 3);
    EXPECT_EQ(object.m_maybe, 3u);
    Step();
}

TEST_F(ListItemRowTest, ASkinBordersTextureRowOffersOnlySkinTextures)
{
    FrameList& frames = GetFrameList();
    frames.RemoveAll();
    // "Tiles" (64 by 32) and "Dots" (16 by 16) have powers of two on both sides. "Odd" fails by
    // its width of 60 and "Wide" by its height of 30, so each side is tested by itself.
    const struct
    {
        const char* name;
        uint32_t width, height;
    } sizes[] = {{"Tiles", 64, 32}, {"Odd", 60, 32}, {"Dots", 16, 16}, {"Wide", 64, 30}};
    for (const auto& size : sizes)
        frames.GetAt(frames.AddItem(DString(size.name)))->Create(size.width, size.height, 16);
    {
        // The inner scope ends the border's life before the frames are removed. The window showing
        // the border is deleted earlier still, so it never outlives its object.
        CSkinBorder border;
        Open(&border);
        auto* row = RowOf<CListItemEditor>(&border, "Background Texture");
        ASSERT_NE(row, nullptr);
        CJListBox* field = row->GetChoice()->GetField();
        ASSERT_EQ(field->GetRowCount(), 2u) << "only the plain power-of-two frames";
        UiTestSeams::DeleteWindow(window_);
        window_ = nullptr;
    }
    frames.RemoveAll();
}

TEST_F(ListItemRowTest, BrowseNeedsAListWithAFolderOfItsOwnAndAFolderTree)
{
    // The first case meets all three conditions: registered, a folder name, and a folder tree.
    // Each later case lacks at least one of them and must show no button.
    const struct
    {
        bool registered;
        const char* folder;
        bool folders;
        bool browse;
    } cases[] = {
        {true, "Sounds", true, true},
        {true, "", true, false}, // registered by its set-up, without a folder
        {true, "Sounds", false, false},
        {false, "", true, false},
    };
    for (const auto& c : cases)
    {
        // Clears the registration of the case before, or the unregistered case would still find
        // the list registered.
        ListRegistry_Get()->Unregister(&Sounds());
        if (c.registered)
            ListRegistry_Get()->Register("Sounds", c.folder, &Sounds(), nullptr, false);
        Sounds().folders = c.folders;
        CListRowTestObject object;
        Open(&object);
        auto* row = RowOf<CListItemEditor>(&object, "Sound");
        EXPECT_EQ(row->GetBrowseButton() != nullptr, c.browse) << c.registered << " '" << c.folder << "' " << c.folders;
        // The object ends with this pass of the loop, so its window has to go first.
        UiTestSeams::DeleteWindow(window_);
        window_ = nullptr;
    }
}

TEST_F(ListItemRowTest, BrowsePicksTheItemThroughTheChoice)
{
    ListRegistry_Get()->Register("Sounds", "Sounds", &Sounds(), nullptr, false);
    Sounds().folders = true;
    CListRowTestObject object;
    object.m_sound = 2;
    Open(&object);
    auto* row = RowOf<CListItemEditor>(&object, "Sound");
    ASSERT_NE(row->GetBrowseButton(), nullptr);
    Click(row->GetBrowseButton());
    CImageBrowser* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(row->GetBrowser(), browser);
    EXPECT_STREQ(browser->GetTextCStr(), "Sounds Browser");
    ASSERT_NE(browser->GetSelectButton(), nullptr);
    EXPECT_STREQ(browser->GetSelectButton()->GetTextCStr(), "Select");
    EXPECT_EQ(browser->GetChooser(), nullptr);
    EXPECT_EQ(browser->GetList(), &Sounds());
    EXPECT_EQ(browser->GetSelectedIndex(), 2u) << "it opens on the current item";

    Click(browser->GetSelectButton());
    // Selecting the item that the browser opened on counts as no change, just like the same pick
    // in the drop-down.
    EXPECT_TRUE(object.setterCalls.empty()) << "the item already chosen changes nothing";
    EXPECT_EQ(OpenBrowser(), nullptr) << "a pick closes the browser";
    EXPECT_EQ(row->GetBrowser(), nullptr);

    Click(row->GetBrowseButton());
    browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    browser->SelectItem(3);
    Click(browser->GetSelectButton());
    EXPECT_EQ(object.m_sound, 3u);
    // A single entry for both visits: the pick goes through the choice, so it reaches the setter
    // and the list's item action once each.
    EXPECT_EQ(object.setterCalls, std::vector<uint32_t>{3});
    EXPECT_EQ(Sounds().changes, std::vector<uint32_t>{3});
    EXPECT_EQ(row->GetChoice()->GetSelectedItemId(), 3u);
    EXPECT_EQ(OpenBrowser(), nullptr);

    // Closed by Escape, the browser is forgotten by its row.
    Click(row->GetBrowseButton());
    ASSERT_NE(OpenBrowser(), nullptr);
    EXPECT_TRUE(OpenBrowser()->OnKeyDown(27));
    Step();
    EXPECT_EQ(row->GetBrowser(), nullptr);

    // A browser still open when the window closes goes with its row: a
    // later pick in it reaches no freed row.
    Click(row->GetBrowseButton());
    browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    // Another item than the current 3, so that a pick still reaching the holder would show as
    // m_sound turning to 1.
    browser->SelectItem(1);
    window_->Destroy();
    window_ = nullptr;
    EXPECT_EQ(OpenBrowser(), nullptr);
    // Sent before Step, while the test still counts on the browser object being there although it
    // is no longer shown.
    browser->OnChildNotify(browser->GetSelectButton(), WindowNotify::kChosen);
    Step();
    EXPECT_EQ(object.m_sound, 3u);
}

} // namespace
