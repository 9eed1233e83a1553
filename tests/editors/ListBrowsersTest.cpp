// The list browser and the asset dependency browser over small registered
// lists whose item objects refer to each other's items; loads are counted.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tests/editors/NamedTestList.h"
#include "tests/editors/PropertyRowTestSupport.h"

#include "editors/CAssetDependencyBrowser.h"
#include "editors/CListBrowser.h"
#include "editors/CSaveAsWindow.h"
#include "editors/TestSeams.h"
#include "foundation/Ini.h"
#include "objects/CListItemProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/EditorHooks.h"
#include "objects/ListRegistry.h"
#include "shell/TypedKeys.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJEditBox.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"

namespace
{

// Every item load of the browse lists, as "<list>:<index>".
std::vector<std::string>& BrowseLoads()
{
    // A function-local static, built on the first call and shared by the whole program run, so the
    // log outlives a single test and SetUp has to clear it. The reference lets tests empty it in
    // the middle of a run.
    static std::vector<std::string> loads;
    return loads;
}

// Declared ahead because the two classes need each other: the list holds and returns these
// objects, while the object's properties are registered against the lists. The list methods that
// create or read objects are therefore defined further down, after the class.
class CBrowseTestObject;

// A named list that makes its item objects on demand. The length of names decides which indices
// exist, and items trails behind it, filled by Object. Browsers go through GetAt, which logs each
// successful load, while tests use Object to set up references without disturbing the log.
class DependencyTestList : public NamedTestList
{
public:
    // Keeps the pointer and not a copy, so the name must outlive the list; both callers pass
    // string literals. Both lists get the same newClass, whatever their name.
    explicit DependencyTestList(const char* name) : m_name(name) { newClass = "Art"; }

    bool HasItemObjects() override { return objects; }

    CObject* GetAt(uint32_t index) override;
    uint32_t IndexOfObject(CObject* object) override;
    // The item's object without counting a load.
    CBrowseTestObject* Object(uint32_t index);
    // Makes the list as good as new for the next test: dropping the items also drops the
    // references a test has set in them, and dropping the tree keeps rows of the old names from
    // surviving. It switches folders off, so a caller that wants them must set the flag after this
    // call, as SetUp does.
    void Reset(std::vector<std::string> newNames)
    {
        names = std::move(newNames);
        items.clear();
        tree.reset();
        folders = offersNew = false;
        objects = true;
    }

    // Cleared by a test to make this a list that has names but loads no objects; GetAt then
    // returns null for every index and logs nothing.
    bool objects = true;
    // Owned here, with the same index as in names, but possibly shorter because objects are made
    // on first use. Holding them by pointer keeps an object's address valid when the vector grows.
    std::vector<std::unique_ptr<CBrowseTestObject>> items;

private:
    const char* m_name;
};

// Built on first call, so class registration can take the list's address without depending on the
// order in which static objects are initialised.
DependencyTestList& ArtList()
{
    static DependencyTestList list("Art");
    return list;
}

DependencyTestList& NoiseList()
{
    static DependencyTestList list("Sound");
    return list;
}

// An item of either list; its references start at "none".
class CBrowseTestObject : public CObject
{
    DECLARE_CLASS(CBrowseTestObject)
public:
    // Object sets the three references again after construction, so its result does not depend on
    // what this call leaves in them.
    CBrowseTestObject() { ConstructOwnPropertyValues(); }
    ~CBrowseTestObject() override { DestructOwnPropertyValues(); }

    // References are plain indices into a list: this one and m_backdrop into ArtList, m_sound into
    // NoiseList. Having two fields for the same list lets one item refer to the same target twice,
    // which must give two rows.
    uint32_t m_art = VirtualArrayBase::kNoIndex;
    uint32_t m_backdrop = VirtualArrayBase::kNoIndex;
    uint32_t m_sound = VirtualArrayBase::kNoIndex;

private:
    // Ties each index field to the list it points into, which is how a search can tell what an
    // item refers to. The property names given here appear as the third column of the browser's
    // rows, and the expected rows have Art before Backdrop, as they are added here.
    static void RegisterProperties(CClassInfo& info)
    {
        const uint32_t edit = CPropertyDescriptor::kEditorEditable;
        info.AddProperty(
            new CListItemProperty("Art", Member(&CBrowseTestObject::m_art), &ArtList(), edit, nullptr, {}, true));
        info.AddProperty(new CListItemProperty("Backdrop", Member(&CBrowseTestObject::m_backdrop), &ArtList(), edit,
                                               nullptr, {}, true));
        info.AddProperty(
            new CListItemProperty("Sound", Member(&CBrowseTestObject::m_sound), &NoiseList(), edit, nullptr, {}, true));
    }
};

CBrowseTestObject* DependencyTestList::Object(uint32_t index)
{
    // Checked against names and not items, since an item that exists by name may not have its
    // object yet.
    if (index >= names.size())
        return nullptr;
    // Fills every gap up to the index, so that positions keep matching names: Object(3) on an
    // empty vector makes objects 0, 1, 2 and 3.
    while (items.size() <= index)
    {
        items.push_back(std::make_unique<CBrowseTestObject>());
        // A fresh object refers to nothing.
        items.back()->m_art = items.back()->m_backdrop = items.back()->m_sound = VirtualArrayBase::kNoIndex;
    }
    return items[index].get();
}

CObject* DependencyTestList::GetAt(uint32_t index)
{
    if (!objects || index >= names.size())
        return nullptr;
    // Logged on every call, also for an object that already exists, so repeated loads show up as
    // repeated entries. GetAt(2) on ArtList adds "Art:2". Refused calls have returned above and
    // leave no entry.
    BrowseLoads().push_back(std::string(m_name) + ":" + std::to_string(index));
    return Object(index);
}

uint32_t DependencyTestList::IndexOfObject(CObject* object)
{
    return IndexOfTestItem(items, object);
}

} // namespace

IMPLEMENT_CLASS(CBrowseTestObject, CObject, 1.0f, &CBrowseTestObject::RegisterProperties);

namespace
{

int g_browsePumps = 0;
// One element per pump: the number of loads logged before it. With one pump per registry entry,
// the element at a list's entry index tells how many loads came before that list's turn.
std::vector<size_t> g_browseLoadsAtPump;

void CountBrowsePump()
{
    ++g_browsePumps;
    g_browseLoadsAtPump.push_back(BrowseLoads().size());
}

class ListBrowsersTest : public PropertyRowTest
{
protected:
    // The base fixture comes first. Each list is reset before it is registered, and folders is set
    // after Reset because Reset clears it. Art is registered before Sound, an order the load log
    // test relies on.
    void SetUp() override
    {
        PropertyRowTest::SetUp();
        SetWindowSettingsFile(settings_.c_str());
        ArtList().Reset({"!None", "Walls/Brick", "Walls/Stone", "Floors/Tile"});
        ArtList().folders = true;
        ArtList().folder = folder_.Path();
        NoiseList().Reset({"Beep", "Boom"});
        ListRegistry_Get()->Register("Browse Art", nullptr, &ArtList(), nullptr, false);
        ListRegistry_Get()->Register("Browse Sound", nullptr, &NoiseList(), nullptr, false);
        // Cleared after registering, so loads made while setting up do not count towards a test.
        BrowseLoads().clear();
        g_browsePumps = 0;
        g_browseLoadsAtPump.clear();
        oldPump_ = AssetDependencyBrowser_SetSearchPump(&CountBrowsePump);
    }
    // The lists are statics that outlive the test, so they must leave the registry and be emptied
    // here, or the next test would start with them. The base teardown runs while both are still
    // registered and filled.
    void TearDown() override
    {
        AssetDependencyBrowser_SetSearchPump(oldPump_);
        PropertyRowTest::TearDown();
        ListRegistry_Get()->Unregister(&ArtList());
        ListRegistry_Get()->Unregister(&NoiseList());
        ArtList().Reset({});
        NoiseList().Reset({});
        SetWindowSettingsFile("");
    }

    // The registry index of a list. The browsers use the same number as the item id in their
    // chooser and as the first argument of SetSubject.
    static uint32_t Entry(DependencyTestList& list) { return CRegistryListDialog::RegistryIndexOf(&list); }
    std::string Setting(const char* section, const char* key)
    {
        // Starts as "-", so a key for which nothing is read can be told apart from one with an
        // empty value.
        char value[100] = "-";
        Ini_ReadString(settings_.c_str(), section, key, value, sizeof value);
        return value;
    }
    // Each row becomes one string with its columns joined by tabs: registered list name, short
    // item name, property, full item name. Brick referring through Art reads "Browse
    // Art\tBrick\tArt\tWalls/Brick".
    static std::vector<std::string> Rows(CJListBox* table)
    {
        std::vector<std::string> rows;
        DString text;
        for (uint32_t i = 0; i < table->GetRowCount(); ++i)
        {
            table->GetRowText(text, i);
            rows.push_back(text.CStr());
        }
        return rows;
    }
    // Steps once so that callers find the tables filled. A later SetSubject or Search on the same
    // browser updates them at once and needs no step.
    CAssetDependencyBrowser* OpenDependencies(DependencyTestList& list, uint32_t index)
    {
        CAssetDependencyBrowser* browser = OpenAssetDependencyBrowser(&list, index);
        Step();
        return browser;
    }
    // For browsers a test constructs directly instead of through the open functions. It returns
    // the pointer with its own type, so creating and adding fit in one expression.
    template <class Dialog>
    Dialog* Add(Dialog* dialog)
    {
        screen_->AddChildInFront(dialog, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset,
                                 CJWindow::kDefaultOffset, CJWindow::kNoGrow);
        return dialog;
    }
    // The first save dialog among the screen's children, or null if there is none; tests also use
    // the null to check that the dialog has closed.
    CSaveAsWindow* OpenSaveAs() const
    {
        for (CJWindow* child = screen_->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* dialog = dynamic_cast<CSaveAsWindow*>(child))
                return dialog;
        return nullptr;
    }

    // Must stay the first of these members: data_ and settings_ are initialised from it in
    // declaration order, and it is destroyed after them.
    TempFolder folder_;
    // A data folder that is not the game's (no mark) takes new files.
    ScopedDataFolder data_{folder_.Path()};
    std::string settings_ = folder_.File("Pellorin Editor.ini");
    AssetDependencyBrowserPump oldPump_ = nullptr;
};

// ---- the dependency browser -------------------------------------------------------------------------

TEST_F(ListBrowsersTest, UsedByAndUsesListOneRowPerReferencingProperty)
{
    // Sound 0 refers to Walls/Stone twice; Walls/Brick refers to Sound 1.
    NoiseList().Object(0)->m_art = 2;
    NoiseList().Object(0)->m_backdrop = 2;
    ArtList().Object(1)->m_sound = 1;

    CAssetDependencyBrowser* browser = OpenDependencies(ArtList(), 2);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(screen_->GetFirstChild(), browser) << "in front in the host";
    EXPECT_STREQ(browser->GetTextCStr(), "Asset Dependency Browser");
    EXPECT_EQ(Rows(browser->GetUsedByTable()),
              (std::vector<std::string>{"Browse Sound\tBeep\tArt\tBeep", "Browse Sound\tBeep\tBackdrop\tBeep"}));
    EXPECT_TRUE(Rows(browser->GetUsesTable()).empty()) << "Walls/Stone refers to nothing";

    // Walls/Brick now takes the place of Walls/Stone, and its reference to Sound 1 fills the other
    // table.
    browser->SetSubject(Entry(ArtList()), 1);
    EXPECT_TRUE(Rows(browser->GetUsedByTable()).empty()) << "nothing refers to Walls/Brick";
    EXPECT_EQ(Rows(browser->GetUsesTable()), (std::vector<std::string>{"Browse Sound\tBoom\tSound\tBoom"}));
    EXPECT_EQ(browser->GetUses().GetResults().size(), 1u);

    // One pump per registered list, before that list's loads; the lists in registry order.
    BrowseLoads().clear();
    // Opening the browser and changing its subject have already searched, so the counts start
    // again before the one search being measured.
    g_browsePumps = 0;
    g_browseLoadsAtPump.clear();
    browser->Search();
    EXPECT_EQ(uint32_t(g_browsePumps), ListRegistry_Get()->GetCount());
    ASSERT_EQ(g_browseLoadsAtPump.size(), size_t(ListRegistry_Get()->GetCount()));
    // An entry registered before Art may pump, but only these two test lists write to the log, so
    // it is still empty here.
    EXPECT_EQ(g_browseLoadsAtPump[Entry(ArtList())], 0u);
    EXPECT_EQ(g_browseLoadsAtPump[Entry(NoiseList())], 4u) << "every Art item loaded before the Sound list";
    // Seven loads: four Art items and two Sound items for the used-by scan, the subject itself
    // included, then Art 1 again to read its own references.
    EXPECT_EQ(BrowseLoads(),
              (std::vector<std::string>{"Art:0", "Art:1", "Art:2", "Art:3", "Sound:0", "Sound:1", "Art:1"}))
        << "then the subject once more for the uses table";
}

TEST_F(ListBrowsersTest, ItemZeroNamedWithAnExclamationMarkIsNoUseButIsUsed)
{
    // Both references are to index 0, but of different lists: "!None" in Art is left out of the
    // uses table, while "Beep" in Sound has no exclamation mark and is an ordinary item.
    ArtList().Object(1)->m_art = 0;
    ArtList().Object(1)->m_sound = 0;
    CAssetDependencyBrowser* browser = OpenDependencies(ArtList(), 1);
    EXPECT_EQ(Rows(browser->GetUsesTable()), (std::vector<std::string>{"Browse Sound\tBeep\tSound\tBeep"}))
        << "\"!None\" is the list's none";
    // In the other direction item 0 counts like any other: Brick's Art property holds 0, so Brick
    // is listed as using it.
    browser->SetSubject(Entry(ArtList()), 0);
    EXPECT_EQ(Rows(browser->GetUsedByTable()), (std::vector<std::string>{"Browse Art\tBrick\tArt\tWalls/Brick"}));
}

TEST_F(ListBrowsersTest, AListRegisteredTwiceIsScannedOnce)
{
    NoiseList().Object(1)->m_art = 3;
    // A second registry entry with the same list pointer. Its items must not be reported again
    // under the second name, so one row under the first name is expected below.
    ListRegistry_Get()->Register("Browse Sound Again", nullptr, &NoiseList(), nullptr, false);
    CAssetDependencyBrowser* browser = OpenDependencies(ArtList(), 3);
    EXPECT_EQ(Rows(browser->GetUsedByTable()), (std::vector<std::string>{"Browse Sound\tBoom\tArt\tBoom"}));
    EXPECT_EQ(uint32_t(g_browsePumps), ListRegistry_Get()->GetCount()) << "still one pump per entry";
}

TEST_F(ListBrowsersTest, FollowingARowMakesItsItemTheSubject)
{
    // A chain of two links: Floors/Tile uses Boom, and Boom uses Walls/Stone. Following the first
    // link must show Tile in the used-by table and Stone in the uses table.
    ArtList().Object(3)->m_sound = 1;
    NoiseList().Object(1)->m_backdrop = 2;
    CAssetDependencyBrowser* browser = OpenDependencies(ArtList(), 3);
    CJListBox* uses = browser->GetUsesTable();
    ASSERT_EQ(uses->GetRowCount(), 1u);
    uses->SelectRow(0, true);
    // The notice is passed by hand, as if the selected row had been chosen. The browser takes the
    // list and index from the matching result, makes them the subject, moves the chooser along and
    // writes the list's name to the settings.
    browser->OnChildNotify(uses, WindowNotify::kChosen);
    EXPECT_EQ(browser->GetList(), &NoiseList());
    EXPECT_EQ(browser->GetChooser()->GetSelectedItemId(), Entry(NoiseList()));
    EXPECT_EQ(browser->GetSelectedIndex(), 1u);
    EXPECT_EQ(Rows(browser->GetUsedByTable()), (std::vector<std::string>{"Browse Art\tTile\tSound\tFloors/Tile"}));
    EXPECT_EQ(Rows(browser->GetUsesTable()), (std::vector<std::string>{"Browse Art\tStone\tBackdrop\tWalls/Stone"}));
    EXPECT_EQ(Setting("Asset Dependency Browser", "Selected List"), "Browse Sound");

    // Followed back through the used-by table; a row past the results is ignored.
    CJListBox* usedBy = browser->GetUsedByTable();
    usedBy->SelectRow(0, true);
    browser->OnChildNotify(usedBy, WindowNotify::kChosen);
    EXPECT_EQ(browser->GetList(), &ArtList());
    EXPECT_EQ(browser->GetSelectedIndex(), 3u);
    // Empties the results while the table still has its selected row, so the row number now lies
    // past their end. The notice must then leave the subject at 3.
    browser->GetUsedBy().Clear();
    browser->OnChildNotify(usedBy, WindowNotify::kChosen);
    EXPECT_EQ(browser->GetSelectedIndex(), 3u);
}

TEST_F(ListBrowsersTest, AFolderRowEmptiesBothTables)
{
    // Gives Walls/Brick one row in each table, so that the zero counts at the end show a real
    // change.
    NoiseList().Object(0)->m_art = 1;
    ArtList().Object(1)->m_sound = 0;
    CAssetDependencyBrowser* browser = OpenDependencies(ArtList(), 1);
    EXPECT_EQ(browser->GetUsedByTable()->GetRowCount(), 1u);
    EXPECT_EQ(browser->GetUsesTable()->GetRowCount(), 1u);
    CJListBox* items = browser->GetItemList();
    // The parent of item 1 in the tree is the row for the "Walls" folder, which stands for no
    // item.
    const int32_t folderRow = items->FindRow(items->GetSource()->GetParent(1));
    ASSERT_GE(folderRow, 0);
    // No notice is passed by hand here: selecting the row with false is enough for the browser to
    // drop its subject.
    items->SelectRow(folderRow, false);
    EXPECT_EQ(browser->GetSelectedIndex(), VirtualArrayBase::kNoIndex);
    EXPECT_EQ(browser->GetUsedByTable()->GetRowCount(), 0u);
    EXPECT_EQ(browser->GetUsesTable()->GetRowCount(), 0u);
}

TEST_F(ListBrowsersTest, TheChosenListIsRememberedAndTheColumnWidthsWritten)
{
    // Unknown: entry 0, nothing written.
    Ini_WriteString(settings_.c_str(), "Asset Dependency Browser", "Selected List", "No Such List");
    auto* browser = Add(new CAssetDependencyBrowser(screen_));
    EXPECT_EQ(browser->GetChooser()->GetSelectedItemId(), 0u);
    EXPECT_EQ(browser->GetListEntry(), 0u);
    CJListBox* field = browser->GetChooser()->GetField();
    ASSERT_EQ(field->GetRowCount(), ListRegistry_Get()->GetCount());
    for (uint32_t row = 0; row < field->GetRowCount(); ++row)
        EXPECT_EQ(field->GetRow(row).item, row) << "the lists in registry order";
    browser->Destroy();
    // The column widths are written when the window is deleted, so they can be read only after
    // this call.
    DeleteClosed(); // written as it goes
    EXPECT_EQ(Setting("Asset Dependency Browser", "Selected List"), "No Such List");
    EXPECT_EQ(Setting("Asset Dependency Browser", "Type Column Width"), "120");
    EXPECT_EQ(Setting("Asset Dependency Browser", "Path Column Width"), "190");

    // Known (any case): that list, without a change report.
    Ini_WriteString(settings_.c_str(), "Asset Dependency Browser", "Selected List", "browse sound");
    Ini_WriteString(settings_.c_str(), "Asset Dependency Browser", "Name Column Width", "77");
    browser = Add(new CAssetDependencyBrowser(screen_));
    EXPECT_EQ(browser->GetList(), &NoiseList());
    EXPECT_EQ(Setting("Asset Dependency Browser", "Selected List"), "browse sound");
    // One stored width serves both headers, so that the name columns of the two tables line up.
    EXPECT_EQ(browser->GetUpperHeader()->GetColumnWidth(1), 77);
    EXPECT_EQ(browser->GetLowerHeader()->GetColumnWidth(1), 77);
    EXPECT_FALSE(browser->GetUpperHeader()->GetColumn(3)->resizable);
    browser->Destroy();

    // A pick of another list writes its name.
    auto* lists = Add(new CListBrowser(screen_));
    // Unlike the restored selection above, this counts as a pick and is written at once. The list
    // browser has its own section, apart from the dependency browser's.
    lists->GetChooser()->SelectItem(Entry(ArtList()), false);
    EXPECT_EQ(lists->GetList(), &ArtList());
    EXPECT_EQ(Setting("List Browser", "Selected List"), "Browse Art");
    lists->Destroy();
}

TEST_F(ListBrowsersTest, EditOpensTheItemAsItsOwnOwnerOnlyForAListThatLoadsItems)
{
    CAssetDependencyBrowser* browser = OpenDependencies(ArtList(), 2);
    EXPECT_TRUE(browser->GetEditButton()->IsEnabledFlag());
    // Enter does what the Edit button does. The property window is looked up after the step that
    // follows.
    EXPECT_TRUE(browser->OnKeyDown(TypedKey::kEnter));
    Step();
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetObject(), ArtList().Object(2));
    EXPECT_EQ(window->GetOwner(), ArtList().Object(2));
    ClosePropertyWindow();
    Step();

    // Changed behind the browser's back; SetSubject makes it look at the list again and disable
    // the button.
    NoiseList().objects = false;
    browser->SetSubject(Entry(NoiseList()), 1);
    EXPECT_FALSE(browser->GetEditButton()->IsEnabledFlag());
    EXPECT_EQ(browser->GetUsesTable()->GetRowCount(), 0u);
    // Called directly, past the disabled button: the method itself must also open nothing when the
    // list gives no object.
    browser->OpenSelectedItem();
    Step();
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr);

    // Escape: no more keys; the toolkit deletes the browser, which is
    // saved as shown.
    EXPECT_TRUE(browser->OnKeyDown(TypedKey::kEscape));
    // The browser is closed but not yet deleted, so it can still be called, and it must refuse the
    // key. The step below deletes it.
    EXPECT_FALSE(browser->OnKeyDown(TypedKey::kEnter));
    Step();
    EXPECT_EQ(Setting("Asset Dependency Browser", "Show Window"), "1");
    EXPECT_EQ(screen_->FindChildByText(DString("Asset Dependency Browser")), nullptr);
}

// ---- the list browser ---------------------------------------------------------------------------------

TEST_F(ListBrowsersTest, NewCreatesTheItemInTheSelectedRowsFolder)
{
    ArtList().offersNew = true;
    // The tree's folders come from the item names; these are the matching directories on disk,
    // under the path that SetUp gave the list.
    std::filesystem::create_directories(folder_.File("Walls"));
    std::filesystem::create_directories(folder_.File("Floors"));
    // Written before opening, so that the browser starts on the Art list.
    Ini_WriteString(settings_.c_str(), "List Browser", "Selected List", "Browse Art");
    CListBrowser* browser = OpenListBrowser();
    ASSERT_NE(browser, nullptr);
    Step();
    EXPECT_EQ(screen_->GetFirstChild(), browser);
    ASSERT_TRUE(browser->GetNewButton()->IsEnabledFlag());

    // A folder row: the folder's path.
    CJListBox* items = browser->GetItemList();
    // The parent of item 3, Floors/Tile, is the Floors folder, which the dialog must offer as its
    // location.
    items->SelectRow(items->FindRow(items->GetSource()->GetParent(3)), true);
    browser->CreateNewItem();
    CSaveAsWindow* dialog = OpenSaveAs();
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetTextCStr(), "Create new Art");
    EXPECT_STREQ(dialog->GetLocationBox()->GetTextCStr(), "Floors");
    dialog->GetNameBox()->SetText(DString("Marble"));
    Click(dialog->GetSaveButton());
    EXPECT_EQ(OpenSaveAs(), nullptr);
    // The list had four names, so the new one is appended at index 4, its name joined from
    // location and name as "Floors/Marble".
    ASSERT_EQ(ArtList().names.size(), 5u);
    EXPECT_EQ(ArtList().names[4], "Floors/Marble");
    EXPECT_EQ(browser->GetSelectedIndex(), 4u) << "the new item shown selected";

    // An item row: the item's folder.
    items->SelectItem(1, true);
    browser->CreateNewItem();
    ASSERT_NE(OpenSaveAs(), nullptr);
    EXPECT_STREQ(OpenSaveAs()->GetLocationBox()->GetTextCStr(), "Walls");
    // Closed without saving, so this second dialog adds no item.
    OpenSaveAs()->Destroy();

    // A list without a request: "New" disabled.
    browser->GetChooser()->SelectItem(Entry(NoiseList()), false);
    EXPECT_EQ(browser->GetRequest(), nullptr);
    EXPECT_FALSE(browser->GetNewButton()->IsEnabledFlag());
    EXPECT_EQ(items->GetRowCount(), 2u) << "flat rows for a list without folders";
}

TEST_F(ListBrowsersTest, AResizeWidensTheListsAndLengthensTheLastOne)
{
    CAssetDependencyBrowser* dependencies = OpenDependencies(ArtList(), 1);
    // Copies taken before the resize; the checks below compare against them, not against fixed
    // pixel values.
    const FrameRect uses = dependencies->GetUsesTable()->GetRect();
    const FrameRect items = dependencies->GetItemList()->GetRect();
    const int32_t editTop = dependencies->GetEditButton()->GetRect().top;
    dependencies->SetSize(dependencies->Width() + 100, dependencies->Height() + 50);
    // Every control is compared with the uses table's old width plus 100, so this also checks that
    // all six are equally wide.
    for (CJWindow* widened : std::initializer_list<CJWindow*>{
             dependencies->GetUsesTable(), dependencies->GetUsedByTable(), dependencies->GetUpperHeader(),
             dependencies->GetLowerHeader(), dependencies->GetItemList(), dependencies->GetChooser()})
        EXPECT_EQ(widened->Width(), uses.right - uses.left + 100);
    // The whole 50 of extra height goes to the bottom table, and the Edit button moves down by the
    // same amount.
    EXPECT_EQ(dependencies->GetUsesTable()->Height(), uses.bottom - uses.top + 50);
    EXPECT_EQ(dependencies->GetItemList()->Height(), items.bottom - items.top) << "only the last table lengthens";
    EXPECT_EQ(dependencies->GetEditButton()->GetRect().top, editTop + 50);

    CListBrowser* lists = OpenListBrowser();
    const FrameRect rows = lists->GetItemList()->GetRect();
    // The list browser has one list, which takes all the extra height, so the distance from its
    // bottom edge to the button must stay the same.
    const int32_t gap = lists->GetEditButton()->GetRect().top - rows.bottom;
    lists->SetSize(lists->Width() + 40, lists->Height() + 30);
    EXPECT_EQ(lists->GetItemList()->Width(), rows.right - rows.left + 40);
    EXPECT_EQ(lists->GetChooser()->Width(), rows.right - rows.left + 40);
    EXPECT_EQ(lists->GetItemList()->Height(), rows.bottom - rows.top + 30);
    EXPECT_EQ(lists->GetEditButton()->GetRect().top - lists->GetItemList()->GetRect().bottom, gap)
        << "the buttons stay under the list";
}

TEST_F(ListBrowsersTest, ABrowserFollowsATreeBuiltAgainElsewhere)
{
    Ini_WriteString(settings_.c_str(), "List Browser", "Selected List", "Browse Art");
    CListBrowser* browser = OpenListBrowser();
    Step();
    const uint32_t rows = browser->GetItemList()->GetRowCount();
    // Another window adds an item: the list builds its tree again.
    ArtList().names.push_back("Roofs/Slate");
    // Adding the name does not change the rows by itself; the rebuilt tree is what the open
    // browser picks up during the next step.
    ArtList().tree->Rebuild(&ArtList());
    Step();
    // The new name brings a folder of its own, "Roofs", besides the item at index 4, so there must
    // be more rows than before.
    EXPECT_GT(browser->GetItemList()->GetRowCount(), rows);
    EXPECT_GE(browser->GetItemList()->FindRow(4), 0);
    screen_->Draw(&frame_);

    // A list that leaves the registry leaves the browser empty.
    ListRegistry_Get()->Unregister(&ArtList());
    // The browser notices during a step that its list is gone, and lets go of both the list and
    // its rows.
    Step();
    EXPECT_EQ(browser->GetList(), nullptr);
    EXPECT_EQ(browser->GetItemList()->GetRowCount(), 0u);
}

} // namespace
