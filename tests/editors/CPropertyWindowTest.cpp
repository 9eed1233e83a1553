// The property window: pages, labels and the editable rule, the title, the
// "Back" history, the focused row, the menus, closing and saving the owner.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/editors/PropertyRowTestSupport.h"
#include "tests/editors/TestOwnerFiles.h"
#include "editors/CPropertyCustomControl.h"
#include "editors/CAssetDependencyBrowser.h"
#include "editors/EditorSave.h"
#include "editors/ScalarPropertyEditors.h"
#include "editors/TestSeams.h"
#include "images/CFont.h"
#include "objects/BoundMethodAction.h"
#include "objects/CIntProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/EditorHooks.h"
#include "objects/ListRegistry.h"
#include "objects/CObjectProperty.h"
#include "objects/PointerToBeNulled.h"
#include "objects/TrackedVirtualArray.h"
#include "platform/FileSystem.h"
#include "platform/TestSeams.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "tests/support/TempFolder.h"
#include "tests/support/FrameHash.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "ui/TestSeams.h"
#include "ui/TextFit.h"

namespace
{

// Carries one integer property for each case of the editing mode and of page grouping, so that a
// single object can exercise most of the window's rules. Rows come from RegisterProperties(), and
// an optional custom control comes from AddCustomEditorControls().
class CWindowTestObject : public CObject
{
    DECLARE_CLASS(CWindowTestObject)
public:
    CWindowTestObject() { ConstructOwnPropertyValues(); }
    ~CWindowTestObject() override { DestructOwnPropertyValues(); }
    void AddCustomEditorControls(CPropertyWindow* window) override;

    int32_t m_plain = 0;
    int32_t m_shade = 0;
    int32_t m_tint = 0;
    int32_t m_hidden = 0;
    int32_t m_trace = 0;
    // Off by default, so that only the focus tests pay for a control. Set it before the window is
    // opened, because it is read when the window asks for custom controls.
    bool withControl = false;

private:
    static void Add(CClassInfo& info, const char* name, int32_t CWindowTestObject::*member, uint32_t mode)
    {
        info.AddProperty(new CIntProperty(name, Member(member), mode, 0, {}, 0, 99));
    }
    // The text before the slash is the group, and the group becomes the page. "Plain" has none and
    // lands on "General"; "Look/Shade" and "look/Tint" differ only in case and share the page
    // first met as "Look"; "Debug/Trace" makes the third. Tests address these pages by number, as
    // 0, 1 and 2, so the order of registration matters.
    static void RegisterProperties(CClassInfo& info)
    {
        Add(info, "Plain", &CWindowTestObject::m_plain, 1);
        Add(info, "Look/Shade", &CWindowTestObject::m_shade, 2);
        Add(info, "look/Tint", &CWindowTestObject::m_tint, 3);
        Add(info, "Hidden", &CWindowTestObject::m_hidden, 0);
        Add(info, "Debug/Trace", &CWindowTestObject::m_trace, 1);
    }
};

// Forty rows on one page.
class CTallTestObject : public CObject
{
    DECLARE_CLASS(CTallTestObject)
public:
    CTallTestObject() { ConstructOwnPropertyValues(); }
    ~CTallTestObject() override { DestructOwnPropertyValues(); }
    int32_t m_values[40] = {};

private:
    static void RegisterProperties(CClassInfo& info)
    {
        // All the names are built before the first c_str() is taken. A later push_back could move
        // the strings and leave earlier pointers dangling. Being static, the text also outlives
        // this call, in case a descriptor keeps the pointer it is given.
        static std::vector<std::string> names;
        for (int i = 0; i < 40; ++i)
            names.push_back("Value " + std::to_string(i));
        for (int i = 0; i < 40; ++i)
        {
            // Element i of the array, measured from the array's own offset.
            TypedMember<int32_t> member;
            // Element 3, for example, lies 3 * 4 = 12 bytes past the start of the array. The size
            // set next is that of one element and not of the whole array, so each descriptor
            // covers a single integer.
            member.offset = Member(&CTallTestObject::m_values).offset + uint32_t(i * sizeof(int32_t));
            member.size = sizeof(int32_t);
            info.AddProperty(new CIntProperty(names[size_t(i)].c_str(), member, 1, 0, {}, 0, 9));
        }
    }
};

// Hears the window's notifications.
class CountingControl : public CPropertyCustomControl
{
public:
    explicit CountingControl(int* heard) : CPropertyCustomControl("Debug"), m_heard(heard) {}
    void Create(CJWindow*, CJWindow*, CObject*, CObject*) override {}
    // Counts only code 1, and only when the property window itself is the sender. The same code
    // from an ordinary control fails the cast and is left out, so the count stands for the
    // window's focus notices.
    bool OnNotify(CJWindow* sender, int code) override
    {
        if (code == 1 && dynamic_cast<CPropertyWindow*>(sender))
            ++*m_heard;
        return false;
    }

private:
    // Points to a counter outside the control, so a test can reset and read it without holding a
    // pointer to a control that was handed to the window.
    int* m_heard;
};

// Shared by both test classes that add a CountingControl. Opening a window can itself cause
// notices, so the focus tests set it to zero just before the change they measure.
int g_controlHeard = 0;

// A row far wider than the screen.
class WideControl : public CPropertyCustomControl
{
public:
    WideControl() : CPropertyCustomControl("") {}
    // Goes below the last control on the page, or at the top left when the page has none yet. Its
    // 1200 pixels exceed the 800 of the test screen, while 20 pixels of height keep the page from
    // becoming tall as well.
    void Create(CJWindow* page, CJWindow* lastControl, CObject*, CObject*) override
    {
        auto* wide = new CJWindow(page);
        wide->SetSize(1200, 20);
        page->AddChild(wide, lastControl ? WindowPlacement::kBelow : WindowPlacement::kTopLeft, lastControl,
                       CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
    }
    bool OnNotify(CJWindow*, int) override { return false; }
};

// One ordinary row plus the wide control, so that the page overflows in width only. The matching
// test relies on this when it expects a content height of 0.
class CWideTestObject : public CObject
{
    DECLARE_CLASS(CWideTestObject)
public:
    CWideTestObject() { ConstructOwnPropertyValues(); }
    ~CWideTestObject() override { DestructOwnPropertyValues(); }
    void AddCustomEditorControls(CPropertyWindow* window) override { window->AddCustomControl(new WideControl); }
    int32_t m_value = 0;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        info.AddProperty(new CIntProperty("Value", Member(&CWideTestObject::m_value), 1, 0, {}, 0, 9));
    }
};

// Defined down here because CountingControl and g_controlHeard are declared after the class. The
// new control is handed to the window and not deleted here.
void CWindowTestObject::AddCustomEditorControls(CPropertyWindow* window)
{
    if (withControl)
        window->AddCustomControl(new CountingControl(&g_controlHeard));
}

// Returns the same descriptor for the same name on every call. Registration, adding a value and
// looking it up all have to agree on one pointer, so a second descriptor called "Held" would not
// do. The map is local to the function because the registrars below call this during static
// initialization, and a local static is ready on first use.
CIntProperty* DynamicOf(const char* name)
{
    static std::map<std::string, CIntProperty*> made;
    // A name not met before is inserted with a null pointer. The reference then lets the new
    // descriptor be stored in the map without a second lookup.
    CIntProperty*& p = made[name];
    if (!p)
        p = new CIntProperty(name, BlockMember<int32_t>(), 1, 0, {}, 0, 9);
    return p;
}

} // namespace

IMPLEMENT_CLASS(CWindowTestObject, CObject, 1.0f, &CWindowTestObject::RegisterProperties);
IMPLEMENT_CLASS(CTallTestObject, CObject, 1.0f, &CTallTestObject::RegisterProperties);
IMPLEMENT_CLASS(CWideTestObject, CObject, 1.0f, &CWideTestObject::RegisterProperties);

namespace
{

// The third argument decides how Insert Property treats the value: with 0 it is offered, with 1 it
// is shown but disabled, with 2 it is left out. "Held" is also registered with 0, yet it
// disappears from the menu once the object already holds it.
const DynamicPropertyRegistrar g_insertable(DynamicOf("Insertable"), CWindowTestObject::SGetClassInfo(), 0, nullptr);
const DynamicPropertyRegistrar g_shownOff(DynamicOf("Shown Off"), CWindowTestObject::SGetClassInfo(), 1, nullptr);
const DynamicPropertyRegistrar g_unlisted(DynamicOf("Unlisted"), CWindowTestObject::SGetClassInfo(), 2, nullptr);
const DynamicPropertyRegistrar g_held(DynamicOf("Held"), CWindowTestObject::SGetClassInfo(), 0, nullptr);

class PropertyWindowTest : public PropertyRowTest
{
protected:
    // The property windows open on a screen of the game's size.
    void UseScreenOf800By600()
    {
        // Call this before opening a window. The frame is resized first because the new screen is
        // built on it, and the host has to be set again because the old screen has just been
        // deleted.
        frame_.Create(800, 600, 32);
        UiTestSeams::DeleteWindow(screen_);
        screen_ = new CScreenWindow(&frame_, nullptr);
        PropertyWindow_SetHost(screen_);
    }
    void SetUp() override
    {
        PropertyRowTest::SetUp();
        TestOwnerFiles_Start();
        // The counter is a global and would otherwise carry over from one test to the next.
        g_controlHeard = 0;
    }
    void TearDown() override
    {
        PropertyRowTest::TearDown();
        TestOwnerFiles().clear();
        // Some tests hold this key down while a window opens. The keyboard state is shared, so it
        // is released here even if a test ended early, and the next test starts without it.
        GetKeyboardState().OnKeyUp(42);
    }

    // Shows an object whose changes belong to the owner's file. With keep false the history starts
    // again with this one entry; with keep true the entry is added after those already there,
    // which is what gives the window a Back button.
    CPropertyWindow* OpenIn(CObject* object, CObject* owner, bool keep)
    {
        PropertyWindow_Open(object, owner, keep);
        Step();
        return Current();
    }
    // Looks the property up by its bare name, without the group: "Shade" and not "Look/Shade".
    // Returns null when the property has no row, as for "Hidden".
    CPropertyEditor* RowNamed(CObject* object, const char* name)
    {
        return FindPropertyRow(object, object->GetClassInfo()->FindProperty(name, nullptr), 0);
    }
    std::vector<std::string> PageNames()
    {
        std::vector<std::string> names;
        for (const PropertyPageEntry& entry : Current()->GetPages())
            names.push_back(entry.page->GetTextCStr());
        return names;
    }
    // The texts of the "Error" messages open on the screen, their lines
    // joined again (where a box breaks them depends on the file's path).
    std::vector<std::string> Errors()
    {
        // Only messages still open on the screen are found. A test that checks more than once has
        // to close the earlier ones first, or they are counted again.
        std::vector<std::string> texts;
        for (CJWindow* child = screen_->GetFirstChild(); child; child = child->GetNextSibling())
            if (dynamic_cast<CJMessageDialog*>(child) && child->GetText().Compare(DString("Error")) == 0)
                for (CJWindow* c = child->GetFirstChild(); c; c = c->GetNextSibling())
                    if (dynamic_cast<CJStaticText*>(c))
                    {
                        std::string text = c->GetTextCStr();
                        std::replace(text.begin(), text.end(), '\n', ' ');
                        texts.push_back(std::move(text));
                    }
        return texts;
    }
    // The text must match exactly, including the trailing spaces of "Insert Property   ". Only
    // direct children are searched, and null means that there is no such entry, which several
    // tests check for.
    CJMenuItem* MenuItem(CJMenu* menu, const char* text)
    {
        for (CJWindow* c = menu->GetFirstChild(); c; c = c->GetNextSibling())
            if (c->GetText().Compare(DString(text)) == 0)
                return dynamic_cast<CJMenuItem*>(c);
        return nullptr;
    }
    // Needs an open window whose menu bar has an "Edit" entry, since neither result is checked for
    // null.
    CJPopupMenu* EditMenu() { return MenuItem(window_->GetMenuBar(), "Edit")->GetSubMenu(); }
    void Key(int key)
    {
        GetKeyboardState().DeliverTypedKey(key);
        Step();
    }

    // Owners' files are placed here because closing a window writes them. Googletest builds a new
    // fixture for each test, so no file is carried over to the next one.
    TempFolder folder_;
};

// Modes 1 and 2 both give an enabled row, mode 3 gives a disabled one, and mode 0 gives none. The
// label and the first control are checked separately because both have to follow the mode.
TEST_F(PropertyWindowTest, EditModesDecideRowsAndTheirState)
{
    CWindowTestObject object;
    Open(&object);
    EXPECT_TRUE(window_->IsEditable()) << "no file: writable";
    EXPECT_EQ(RowNamed(&object, "Hidden"), nullptr) << "mode 0: no row";
    const struct
    {
        const char* name;
        bool enabled;
    } cases[] = {{"Plain", true}, {"Shade", true}, {"Tint", false}};
    for (const auto& c : cases)
    {
        CPropertyEditor* row = RowNamed(&object, c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->GetLabel()->IsEnabledFlag(), c.enabled) << c.name;
        EXPECT_EQ(row->GetControls().front()->IsEnabledFlag(), c.enabled) << c.name;
    }
}

TEST_F(PropertyWindowTest, AReadOnlyOwnerDisablesEveryRowUnlessShiftIsHeld)
{
    CWindowTestObject object;
    object.m_plain = 3;
    // The text has to be written before the flag is set, since a read-only file would refuse it.
    folder_.WriteText("Locked.txt", "locked");
    FileSystem_SetReadOnly(folder_.File("Locked.txt").c_str(), true);
    TestOwnerFiles()[&object] = folder_.File("Locked.txt");
    OpenIn(&object, &object, false);
    EXPECT_FALSE(window_->IsEditable());
    EXPECT_EQ(MenuItem(EditMenu(), "Insert Property   "), nullptr) << "nothing to insert where nothing changes";
    EXPECT_EQ(MenuItem(EditMenu(), "Remove Property   "), nullptr);
    // All rows are checked, including those whose mode would normally enable them: the read-only
    // file overrides the property's own mode.
    for (CPropertyEditor* row : window_->GetRows())
    {
        EXPECT_FALSE(row->GetLabel()->IsEnabledFlag());
        EXPECT_FALSE(row->GetControls().front()->IsEnabledFlag());
    }
    // Cut and Delete on a row change nothing either, so the close has nothing to report.
    window_->ShowRow(RowNamed(&object, "Plain"));
    EXPECT_FALSE(window_->Delete(false));
    EXPECT_FALSE(window_->Delete(true));
    EXPECT_FALSE(window_->Cut(true));
    EXPECT_TRUE(window_->Copy(false)) << "copying changes nothing";
    EXPECT_EQ(object.m_plain, 3);
    ClosePropertyWindow();
    Step();
    EXPECT_TRUE(Errors().empty()) << "nothing was changed";
    // The key is down only while the window opens and is released before the checks. The window
    // must still be editable afterwards, so the decision is taken at opening and does not follow
    // the key.
    GetKeyboardState().OnKeyDown(42);
    OpenIn(&object, &object, false);
    GetKeyboardState().OnKeyUp(42);
    EXPECT_TRUE(window_->IsEditable());
    EXPECT_TRUE(RowNamed(&object, "Plain")->GetLabel()->IsEnabledFlag());
    ClosePropertyWindow();
    Step();
    // The flag is removed again because a read-only file can resist deletion when the temporary
    // folder is cleared, notably on Windows.
    FileSystem_SetReadOnly(folder_.File("Locked.txt").c_str(), false);
}

TEST_F(PropertyWindowTest, GroupsMakePagesInTheOrderMetIgnoringCase)
{
    CWindowTestObject object;
    Open(&object);
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"General", "Look", "Debug"}));
    EXPECT_EQ(window_->GetTabs()->GetPageCount(), 3u);
    // Tint was registered under "look" in lower case, yet its label has to sit on page 1, the one
    // named "Look".
    EXPECT_EQ(RowNamed(&object, "Tint")->GetLabel()->GetParent(), window_->GetPages()[1].page);
    EXPECT_EQ(window_->GetMenuBar()->GetParent(), window_);
    EXPECT_NE(MenuItem(window_->GetMenuBar(), "SourceSafe"), nullptr);
    EXPECT_EQ(MenuItem(window_->GetMenuBar(), "SourceSafe")->GetSubMenu()->GetFirstChild(), nullptr)
        << "an empty popup";
}

// Forty rows need more height than the 600 pixel screen offers. The page and the window both have
// to stay within 560 pixels, and the rest is reached by scrolling.
TEST_F(PropertyWindowTest, ATallPageScrollsAndTheWindowFitsTheScreen)
{
    UseScreenOf800By600();
    CTallTestObject object;
    OpenIn(&object, &object, false);
    CJWindow* page = window_->GetPages()[0].page;
    EXPECT_TRUE(page->HasScrollState());
    EXPECT_GT(page->GetScrollContentHeight(), 560);
    EXPECT_LE(page->Height(), 560);
    EXPECT_LE(window_->Height(), 560);

    // Back restores the scroll position of the page.
    page->SetScrollY(120);
    // Reads back the position the page really took, which need not be the 120 asked for. The check
    // after Back compares with this value.
    const int32_t scrolled = page->GetScrollY();
    EXPECT_GT(scrolled, 0);
    CWindowTestObject other;
    // Opened with keep true, so that the scrolled page stays in the history as the entry before
    // and the new window gets a Back button.
    OpenIn(&other, &object, true);
    Click(window_->GetBackButton());
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(window_->GetObject(), &object);
    EXPECT_EQ(window_->GetPages()[0].page->GetScrollY(), scrolled);
}

// A row wider than the screen (a plug-in's long row) scrolls sideways: the
// window stays narrower than the screen.
TEST_F(PropertyWindowTest, AWidePageScrollsSidewaysAndTheWindowFitsTheScreen)
{
    UseScreenOf800By600();
    CWideTestObject object;
    OpenIn(&object, &object, false);
    CJWindow* page = window_->GetPages()[0].page;
    EXPECT_GE(page->GetScrollContentWidth(), 1200);
    EXPECT_EQ(page->GetScrollContentHeight(), 0) << "not tall";
    EXPECT_LE(window_->Width(), 800);
    EXPECT_LE(page->GetScreenRect().right, window_->GetScreenRect().right);
}

// The title is the file's name without its extension, then the class. A file called
// Properties.txt, in either case, gives the name of its folder instead, and a leading dash is
// dropped: "Data/-Blue/Properties.txt" becomes "Blue". An owner without a file leaves the part
// before the colon empty.
TEST_F(PropertyWindowTest, TheTitleNamesTheOwnersFile)
{
    const struct
    {
        const char* file;
        std::string title;
    } cases[] = {
        {"Data/-Blue/Properties.txt", "Blue : CWindowTestObject"},
        {"Data/PROPERTIES.txt", "Data : CWindowTestObject"},
        {"Data/Mine.Pellorin", "Mine : CWindowTestObject"},
        {"Data/My Own Long Set.PellorinUV", "My Own Long Set : CWindowTestObject"},
        {"Data/abc", "abc : CWindowTestObject"},
        {"ab", "ab : CWindowTestObject"},
        {nullptr, " : CWindowTestObject"},
    };
    for (const auto& c : cases)
    {
        CWindowTestObject object;
        // The map is keyed by the object's address, and the object of this pass may sit where the
        // last one did. Without the clear, the case that has no file could pick up the previous
        // name.
        TestOwnerFiles().clear();
        if (c.file) // inside the test's folder: closing saves the owner
            TestOwnerFiles()[&object] = folder_.File(c.file);
        OpenIn(&object, &object, false);
        EXPECT_EQ(window_->GetTextCStr(), c.title) << (c.file ? c.file : "none");
        ClosePropertyWindow();
        Step();
    }
}

// With 101 objects opened in turn and room for 100 entries, objects[0] is pushed out. Entry 0 is
// then objects[1], and entry 99 is objects[100].
TEST_F(PropertyWindowTest, TheHistoryKeepsAHundredAndRestoresPageAndScroll)
{
    std::vector<std::unique_ptr<CWindowTestObject>> objects(101);
    for (auto& object : objects)
    {
        object = std::make_unique<CWindowTestObject>();
        OpenIn(object.get(), object.get(), true);
    }
    ASSERT_EQ(PropertyHistory_GetCount(), 100u);
    EXPECT_EQ(PropertyHistory_GetEntry(0).object, objects[1].get()) << "the oldest dropped";
    EXPECT_EQ(PropertyHistory_GetEntry(99).object, objects[100].get());

    window_->GetTabs()->SelectTab(2);
    // Opening the object that is already the newest entry adds nothing and comes back on the tab
    // selected before, here tab 2.
    OpenIn(objects[100].get(), objects[100].get(), true);
    EXPECT_EQ(PropertyHistory_GetCount(), 100u) << "the newest again adds nothing";
    EXPECT_EQ(window_->GetTabs()->GetSelected(), 2u);
    ClosePropertyWindow();
    Step();
}

// Going back takes the newest entry off the history, so the count falls from 2 to 1. It then
// reopens the one before on the tab that was selected when it was left.
TEST_F(PropertyWindowTest, BackReopensTheEntryBeforeWithItsPage)
{
    CWindowTestObject first;
    CWindowTestObject second;
    OpenIn(&first, &first, false);
    EXPECT_EQ(window_->GetBackButton(), nullptr) << "one entry, no Back";
    window_->GetTabs()->SelectTab(1);
    OpenIn(&second, &first, true);
    ASSERT_NE(window_->GetBackButton(), nullptr);
    EXPECT_EQ(window_->GetBackButton()->GetRect().left, 2);
    EXPECT_EQ(window_->GetBackButton()->GetRect().top, 2);
    Click(window_->GetBackButton());
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(window_->GetObject(), &first);
    EXPECT_EQ(window_->GetTabs()->GetSelected(), 1u) << "its page again";
    EXPECT_EQ(PropertyHistory_GetCount(), 1u);

    // The first extra mouse button goes back as well.
    OpenIn(&second, &first, true);
    // The rectangle is used only to work out where to press. Going back replaces this window, so
    // it must not be read again afterwards.
    const FrameRect& r = window_->GetScreenRect();
    Press(3, r.left + 20, r.top + 4);
    Step();
    Release(3);
    Step();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(window_->GetObject(), &first);
    EXPECT_EQ(PropertyHistory_GetCount(), 1u);
}

// A nested window's title, centred, stays clear of its "Back" at the left
// (and of the close button at the right): a long one is shortened, never
// drawn under it.
TEST_F(PropertyWindowTest, ANestedWindowsTitleIsNeverDrawnUnderItsBackButton)
{
    CWindowTestObject first;
    CWindowTestObject second;
    OpenIn(&first, &first, false);
    OpenIn(&second, &first, true);
    CJButton* back = window_->GetBackButton();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(window_->GetCloseButton(), nullptr);
    CFont* font = window_->GetFont();
    ASSERT_NE(font, nullptr);
    const int32_t width = window_->Width();
    for (const std::string& name : {std::string("R"), std::string("Standard 23"),
                                    std::string(size_t(width / 6), 'W') + " : CBrickPlugInMoveAlongPath (read only)"})
    {
        window_->SetText(DString(name.c_str()));
        const DString shown = TextFit_Title(*window_, font, width);
        // An empty result would pass both distance checks below without proving anything, so it is
        // ruled out first.
        ASSERT_FALSE(shown.IsEmpty()) << name;
        const auto wide = int32_t(font->GetTextWidthD(shown, -1));
        // The same centring as for the drawn title, in the window's own coordinates. In a window
        // 300 wide, a text of 100 starts at 150 - 50 = 100 and ends at 200; those two edges are
        // held against the buttons.
        const int32_t left = width / 2 - wide / 2;
        EXPECT_GE(left, back->GetRect().right) << shown.CStr();
        EXPECT_LE(left + wide, window_->GetCloseButton()->GetRect().left) << shown.CStr();
    }
}

// Whatever frees an object the history or the window names, nothing keeps it.
TEST_F(PropertyWindowTest, FreeingAnObjectOfTheHistoryTakesItsEntryAloneAndTheWindowOnItGoesUnsaved)
{
    std::vector<std::unique_ptr<CWindowTestObject>> objects(5);
    for (auto& object : objects)
    {
        object = std::make_unique<CWindowTestObject>();
        OpenIn(object.get(), object.get(), true);
    }
    delete new CWindowTestObject;
    EXPECT_EQ(PropertyHistory_GetCount(), 5u) << "an object it never named";
    // Kept only as an address to compare with the entries that remain. It must not be dereferenced
    // once the object is gone.
    const CObject* freed = objects[2].get();
    objects[2].reset();
    ASSERT_EQ(PropertyHistory_GetCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_NE(PropertyHistory_GetEntry(i).object, freed) << i;
    EXPECT_EQ(PropertyHistory_GetEntry(2).object, objects[3].get()) << "the rest keep their order";
    CPropertyWindow* window = Current();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), objects[4].get());
    objects[4].reset();
    EXPECT_EQ(PropertyHistory_GetCount(), 3u);
    // Checked before the next Step(): the window has to let go of the freed object at once and not
    // at the next update. The old window is asked through the pointer taken earlier, because it is
    // no longer the current one.
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(window->IsFinished());
    EXPECT_TRUE(window->IsClosed());
    Step();
}

// The counter is cleared after the window has settled, so notices from opening do not count. Two
// steps follow the change, because a notice wrongly repeated on each update would only show up in
// the second.
TEST_F(PropertyWindowTest, AFocusChangeIsHeardOnceAndBandsTheRow)
{
    CWindowTestObject object;
    object.withControl = true;
    Open(&object);
    Step();
    g_controlHeard = 0;
    CPropertyEditor* trace = RowNamed(&object, "Trace");
    window_->ShowRow(trace);
    Step();
    Step();
    EXPECT_EQ(window_->FindRowOfFocus(), trace);
    EXPECT_EQ(g_controlHeard, 1) << "once per change";
}

TEST_F(PropertyWindowTest, AClickInARowsBandFocusesItsFirstControlAndCopyGoesToIt)
{
    CWindowTestObject object;
    object.m_plain = 42;
    Open(&object);
    CPropertyEditor* plain = RowNamed(&object, "Plain");
    const FrameRect& label = plain->GetLabel()->GetScreenRect();
    // Aims just inside the label's left edge and level with its bottom, which is in the row's band
    // and away from the edit control. The focus must still reach that control.
    Press(0, label.left + 1, label.bottom);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(window_->FindRowOfFocus(), plain);
    EXPECT_TRUE(window_->Copy(true));
}

// Insert Property offers the dynamic values a designer keeps in the file (a
// comment, not the player's tutorial record), each value held has a row to
// edit it, and Remove Property takes one away.
TEST_F(PropertyWindowTest, InsertPropertyOffersTheDesignersDynamicValuesWhichGetARowAndCanBeRemoved)
{
    CWindowTestObject object;
    // The value has to be on the object before the window opens, so that it gets a row and moves
    // from the Insert menu to the Remove menu.
    object.AddDynamicValue(DynamicOf("Held"));
    Open(&object);
    CJMenuItem* insert = MenuItem(EditMenu(), "Insert Property   ");
    ASSERT_NE(insert, nullptr);
    CJPopupMenu* popup = insert->GetSubMenu();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(MenuItem(popup, "Insertable"), nullptr);
    EXPECT_TRUE(MenuItem(popup, "Insertable")->IsEnabledFlag());
    ASSERT_NE(MenuItem(popup, "Shown Off"), nullptr);
    EXPECT_FALSE(MenuItem(popup, "Shown Off")->IsEnabledFlag());
    EXPECT_EQ(MenuItem(popup, "Unlisted"), nullptr);
    EXPECT_EQ(MenuItem(popup, "Held"), nullptr);
    EXPECT_NE(MenuItem(popup, "Comment"), nullptr);
    EXPECT_EQ(MenuItem(popup, "Tutorial History"), nullptr);
    EXPECT_NE(FindPropertyRow(object.FindDynamicValue(DynamicOf("Held")), DynamicOf("Held"), 0), nullptr);

    CPropertyWindow* before = window_;
    // Invoking the entry makes the window reopen. The insert entry and its popup belong to the old
    // window, so they are not used again and the Remove menu is looked up afresh below.
    MenuItem(popup, "Insertable")->GetAction()->Invoke();
    Step();
    EXPECT_TRUE(object.HasDynamicValue(DynamicOf("Insertable")));
    ASSERT_NE(Current(), nullptr);
    EXPECT_NE(window_, before) << "reopened";
    EXPECT_EQ(window_->GetObject(), &object);
    EXPECT_EQ(PropertyHistory_GetCount(), 1u) << "the same entry";
    EXPECT_NE(FindPropertyRow(object.FindDynamicValue(DynamicOf("Insertable")), DynamicOf("Insertable"), 0), nullptr)
        << "the inserted value has a row";

    CJMenuItem* remove = MenuItem(EditMenu(), "Remove Property   ");
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(MenuItem(remove->GetSubMenu(), "Held"), nullptr);
    ASSERT_NE(MenuItem(remove->GetSubMenu(), "Insertable"), nullptr);
    // Only the value chosen may go; "Held" has to survive the removal.
    MenuItem(remove->GetSubMenu(), "Insertable")->GetAction()->Invoke();
    Step();
    EXPECT_FALSE(object.HasDynamicValue(DynamicOf("Insertable")));
    EXPECT_TRUE(object.HasDynamicValue(DynamicOf("Held")));
}

// A list of two items that recognises a single object, the one in held, at index 1. Using 1 and
// not 0 lets the test tell a real selection from a default one. The list does not own that object.
class DependencyList : public TrackedVirtualArray
{
public:
    UsageStamp* GetUsageStamp(uint32_t) override { return nullptr; }
    void Preload(uint32_t) override {}
    void Unload(uint32_t) override {}
    const char* GetItemName(uint32_t index) override { return index < 2 ? "Item" : nullptr; }
    DString* GetNameAt(DString* out, uint32_t) override
    {
        *out = DString("Item");
        return out;
    }
    uint32_t GetCount() override { return 2; }
    uint32_t IndexOfObject(CObject* object) override { return object == held ? 1 : kNoIndex; }
    CObject* held = nullptr;
};

TEST_F(PropertyWindowTest, AssetDependenciesOpenForAListItemOnly)
{
    CWindowTestObject item;
    CWindowTestObject free;
    DependencyList list;
    list.held = &item;
    ListRegistry_Get()->Register("Dependency Test", nullptr, &list, nullptr, false);
    Open(&item);
    CJMenuItem* entry = MenuItem(EditMenu(), "Browse Asset Dependencies");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsEnabledFlag());
    entry->GetAction()->Invoke();
    // The browser opens in front in the host, set to the item.
    auto* browser = dynamic_cast<CAssetDependencyBrowser*>(screen_->GetFirstChild());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetList(), &list);
    EXPECT_EQ(browser->GetSelectedIndex(), 1u);
    browser->Destroy();
    ClosePropertyWindow();
    Step();
    // This object is not in the registered list, so the entry is still there but disabled.
    OpenIn(&free, &free, false);
    EXPECT_FALSE(MenuItem(EditMenu(), "Browse Asset Dependencies")->IsEnabledFlag());
    ClosePropertyWindow();
    Step();
    // The list is a local variable, so the registry must let go of it before the test returns.
    ListRegistry_Get()->Unregister(&list);
}

TEST_F(PropertyWindowTest, ClosingSavesTheOwnerAndKeepsThePage)
{
    std::filesystem::create_directory(folder_.File("Owners"));
    // Escape and the close button must have the same effect, so both go through the same checks.
    for (const bool byEscape : {true, false})
    {
        CWindowTestObject object;
        TestOwnerFiles()[&object] = folder_.File("Owners/Object.txt");
        // Removes what the pass before saved. Otherwise the second pass could succeed on the file
        // left by the first.
        std::filesystem::remove(folder_.File("Owners/Object.txt"));
        OpenIn(&object, &object, false);
        window_->GetTabs()->SelectTab(1);
        object.m_plain = 5;
        if (byEscape)
            Key(TypedKey::kEscape);
        else
            Click(window_->GetCloseButton());
        EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr);
        EXPECT_NE(folder_.ReadText("Owners/Object.txt").find("Plain=5"), std::string::npos)
            << folder_.ReadText("Owners/Object.txt");
        // Closing does not empty the history. The entry stays and remembers tab 1, the one
        // selected before the close.
        ASSERT_EQ(PropertyHistory_GetCount(), 1u);
        EXPECT_EQ(PropertyHistory_GetEntry(0).tab, 1u);
        Step();
        EXPECT_TRUE(Errors().empty());
        // The window is closed and the object is about to go out of scope, so the fixture must not
        // keep a pointer to it.
        window_ = nullptr;
    }
}

// Three cases are run: an edit to a read-only file, the same file without an edit, and a folder
// that vanishes while the window is open. The first and third give one message each, the second
// none.
TEST_F(PropertyWindowTest, ChangesThatCannotBeSavedAreReportedOnceAtTheClose)
{
    folder_.WriteText("Locked.txt", "locked");
    const std::string locked = folder_.File("Locked.txt");
    FileSystem_SetReadOnly(locked.c_str(), true);
    {
        CWindowTestObject object;
        TestOwnerFiles()[&object] = locked;
        // Held while opening, so that the window allows editing although the file is read-only.
        // This is how a change that cannot be saved comes about.
        GetKeyboardState().OnKeyDown(42);
        OpenIn(&object, &object, false);
        GetKeyboardState().OnKeyUp(42);
        object.m_plain = 3;
        // A rebuild must not be taken for a close: the unsaved change is still pending and is
        // reported only later.
        window_->Rebuild();
        Step();
        EXPECT_TRUE(Errors().empty()) << "a rebuild reports nothing";
        ClosePropertyWindow();
        Step();
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Locked.txt"), std::string::npos) << errors[0];
        EXPECT_EQ(folder_.ReadText("Locked.txt"), "locked");
        // Closes the message just checked, so that the next block can expect an empty list.
        screen_->CloseAllChildren();
    }
    {
        CWindowTestObject object;
        TestOwnerFiles()[&object] = locked;
        OpenIn(&object, &object, false);
        ClosePropertyWindow();
        Step();
        EXPECT_TRUE(Errors().empty()) << "nothing changed";
    }
    FileSystem_SetReadOnly(locked.c_str(), false);
    {
        std::filesystem::create_directory(folder_.File("Gone"));
        CWindowTestObject object;
        // The folder exists but the file does not, and that still counts as writable. The folder
        // is removed only after the window has opened, so the failure first shows when the close
        // tries to save.
        TestOwnerFiles()[&object] = folder_.File("Gone/Object.txt");
        OpenIn(&object, &object, false);
        EXPECT_TRUE(window_->IsEditable());
        std::filesystem::remove_all(folder_.File("Gone"));
        object.m_plain = 4;
        ClosePropertyWindow();
        Step();
        EXPECT_EQ(Errors().size(), 1u);
    }
}

// A window closed without an edit says nothing of changes, even when the
// save of its owner's file (hand-written, not in the saved form) fails: the
// file holds all there was. With an edit the failure is reported, with its
// reason.
TEST_F(PropertyWindowTest, AFailedSaveAfterNoEditSaysNothingOfChanges)
{
    const struct
    {
        bool edit;
        size_t errors;
    } cases[] = {{false, 0}, {true, 1}};
    // Makes saves to files of this name fail, so the test needs neither a full disk nor a
    // read-only file, and the window still opens as editable.
    FileSystem_FailSavesNamed("Written.txt");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.edit);
        folder_.WriteText("Written.txt", "Plain=0\n");
        CWindowTestObject object;
        TestOwnerFiles()[&object] = folder_.File("Written.txt");
        OpenIn(&object, &object, false);
        ASSERT_TRUE(window_->IsEditable());
        if (c.edit)
            object.m_plain = 6;
        ClosePropertyWindow();
        Step();
        EXPECT_EQ(Errors().size(), c.errors);
        // EXPECT_EQ above does not stop the test, so the list is checked again before its first
        // element is read.
        if (c.edit && !Errors().empty()) // the file and why: the disk is full
        {
            EXPECT_NE(Errors()[0].find("can not be written"), std::string::npos) << Errors()[0];
            EXPECT_NE(Errors()[0].find("(No space left on device)"), std::string::npos) << Errors()[0];
        }
        // Holds in both passes: even after the edit to 6 the file still reads 0, so a failed save
        // must leave the old contents whole.
        EXPECT_EQ(folder_.ReadText("Written.txt"), "Plain=0\n");
        screen_->CloseAllChildren();
        Step();
    }
    FileSystem_FailSavesNamed("");
}

// Insert Property offers what a designer may keep in a file; the program's
// own records of an object (its pointers to be nulled) are neither offered
// nor shown as rows when the object carries one.
TEST_F(PropertyWindowTest, InsertPropertyOffersNoRecordOfTheProgramsOwn)
{
    CWindowTestObject object;
    CObject* watcher = nullptr;
    for (const bool carried : {false, true})
    {
        SCOPED_TRACE(carried);
        if (carried)
        {
            watcher = &object;
            CPointerToBeNulledArray::AddPointer(&object, &watcher);
        }
        Open(&object);
        const OwnedObjectList& dynamic = object.GetDynamicPropertyList();
        std::vector<std::string> offered;
        // Gathers the entries of both menus in one list, since the record may appear in neither.
        // Both entries must exist with a popup, though a popup may be empty.
        for (const char* menu : {"Insert Property   ", "Remove Property   "})
            for (CJWindow* c = MenuItem(EditMenu(), menu)->GetSubMenu()->GetFirstChild(); c; c = c->GetNextSibling())
                offered.push_back(c->GetTextCStr());
        EXPECT_NE(std::find(offered.begin(), offered.end(), "Insertable"), offered.end());
        for (const std::string& name : offered)
        {
            EXPECT_NE(name, "PointerToBeNulledArray");
            // Reads as an implication: if an offered name belongs to a dynamic property, that
            // property must be one saved in text. Names that match no descriptor pass.
            for (uint32_t i = 0; i < const_cast<OwnedObjectList&>(dynamic).GetCount(); ++i)
                EXPECT_TRUE(name != dynamic.GetAt(i)->GetName() ||
                            dynamic.GetAt(i)->GetSaveFlag(CPropertyDescriptor::kSaveInText))
                    << name;
        }
        CObject* held = CPointerToBeNulledArray::GetProperty().GetDynamicValue(&object);
        // Confirms that the setup did what the pass is about. Without it, a record that was never
        // attached would make the checks succeed for nothing.
        EXPECT_EQ(held != nullptr, carried);
        EXPECT_EQ(FindPropertyRow(object.FindDynamicValue(&CPointerToBeNulledArray::GetProperty()),
                                  &CPointerToBeNulledArray::GetProperty(), 0),
                  nullptr);
        ClosePropertyWindow();
        Step();
    }
    // The record holds the address of watcher, which is declared after the object and so destroyed
    // before it. It has to be taken off while both still exist.
    CPointerToBeNulledArray::RemovePointer(&object, &watcher);
}

// Both a null object and one without a file return false. This is a plain TEST because no screen
// or window is needed.
TEST(EditorSave, AnObjectWithoutAFileIsNeitherSavedNorReported)
{
    CWindowTestObject object;
    EXPECT_FALSE(SaveObjectOrReport(&object, true));
    EXPECT_FALSE(SaveObjectOrReport(nullptr, true));
}

} // namespace

// --- pictures --------------------------------------------------------------------------------

#include "tests/ui/UiSceneTest.h"

namespace
{

// Gives the three-page picture its rows, and later serves the label and focus tests. The values of
// the first page are drawn in the pinned picture, so changing Speed, Size or the long name's value
// also changes the expected hashes.
class CSceneTestObject : public CObject
{
    DECLARE_CLASS(CSceneTestObject)
public:
    CSceneTestObject() { ConstructOwnPropertyValues(); }
    ~CSceneTestObject() override { DestructOwnPropertyValues(); }
    int32_t m_speed = 3;
    int32_t m_size = 12;
    int32_t m_longName = 0;
    int32_t m_shade = 5;
    int32_t m_trace = 1;
    bool withControl = false;
    void AddCustomEditorControls(CPropertyWindow* window) override
    {
        if (withControl)
            window->AddCustomControl(new CountingControl(&g_controlHeard));
    }

private:
    static void RegisterProperties(CClassInfo& info)
    {
        info.AddProperty(new CIntProperty("Speed", Member(&CSceneTestObject::m_speed), 1, 0, {}, 0, 99));
        info.AddProperty(new CIntProperty("Size", Member(&CSceneTestObject::m_size), 1, 0, {}, 0, 99));
        // Longer than the label column allows, which the label test relies on. Mode 3 also puts
        // one disabled row among the enabled ones.
        info.AddProperty(new CIntProperty("A Rather Long Name For A Property", Member(&CSceneTestObject::m_longName), 3,
                                          0, {}, 0, 99));
        info.AddProperty(new CIntProperty("Look/Shade", Member(&CSceneTestObject::m_shade), 1, 0, {}, 0, 99));
        info.AddProperty(new CIntProperty("Debug/Trace", Member(&CSceneTestObject::m_trace), 1, 0, {}, 0, 99));
    }
};

} // namespace

IMPLEMENT_CLASS(CSceneTestObject, CObject, 1.0f, &CSceneTestObject::RegisterProperties);

namespace
{

class PropertyWindowSceneTest : public UiSceneTest
{
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        UseSceneFont();
        UseStripedWindowTexture();
        InstallPropertyEditorHooks();
        // The history and the host outlast a single test, so they are cleared on both sides.
        // Entries left by other tests could otherwise add to this one's history.
        PropertyWindow_ForgetAll();
    }
    void TearDown() override
    {
        PropertyWindow_ForgetAll();
        UiSceneTest::TearDown();
    }
};

// The second entry of a history (so a Back button) on three pages, the
// second row of the first page focused and banded.
TEST_P(PropertyWindowSceneTest, AWindowOfThreePagesWithItsSecondRowFocused)
{
    CSceneTestObject first;
    CSceneTestObject second;
    // Declared outside the inner block, as are the two objects, so that the screen and its windows
    // are gone before the frame and the objects they use.
    CFrame screenFrame;
    screenFrame.Create(400, 220, Depth());
    {
        CScreenWindow screen(&screenFrame, nullptr);
        PropertyWindow_SetHost(&screen);
        PropertyWindow_Open(&first, &first, false);
        // Kept on top of the first entry, which makes two entries and so draws the Back button.
        CPropertyWindow* window = PropertyWindow_Open(&second, &first, true);
        ASSERT_NE(window, nullptr);
        // A fixed position, so that the picture does not depend on where the window would place
        // itself.
        window->SetPosition(6, 6);
        screen.Update(0.016f);
        CPropertyEditor* size = FindPropertyRow(&second, second.GetClassInfo()->FindProperty("Size", nullptr), 0);
        ASSERT_NE(size, nullptr);
        window->ShowRow(size);
        // A second update after ShowRow() lets the window notice the new focus. The assertions
        // that follow make sure the scene is right before its hash is compared.
        screen.Update(0.016f);
        ASSERT_EQ(window->FindRowOfFocus(), size);
        ASSERT_NE(window->GetBackButton(), nullptr);
        ASSERT_EQ(window->GetTabs()->GetPageCount(), 3u);
        // Gives the area around the window a known colour, since the hash covers the whole frame
        // and not just the window.
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
        DumpSceneIfAsked(screenFrame, Depth() == 32   ? "property-window32"
                                      : VectorForms() ? "property-window16v"
                                                      : "property-window16");
        // Expected() picks the value pinned for this run's depth and form. A single changed pixel
        // is enough to fail, and the message prints the new hash in hexadecimal.
        EXPECT_EQ(FrameHash(screenFrame), Expected(0x69f2128c95fd1567ull, 0xa51ac926d1d1fffcull, 0xed3be42f6b059b40ull))
            << std::hex << FrameHash(screenFrame);
        // The screen ends with this block, so the host must not go on pointing to it.
        PropertyWindow_SetHost(nullptr);
    }
}

PINNED_SCENE_DEPTHS_AND_FORMS(PropertyWindowSceneTest);

} // namespace

namespace
{

// The column is as wide as a sample text of 27 characters in the window's font, not a fixed number
// of pixels. The long name has 33 characters and is cut to that width, while "Speed" is widened to
// it, so the controls line up.
TEST_F(PropertyWindowTest, ALongLabelIsCutToTheWidestNameAndTheColumnLinesUp)
{
    CSceneTestObject hover;
    Open(&hover);
    // The width of that text in the window's font.
    const int32_t widest = int32_t(window_->GetFont()->GetTextWidthD(DString("Max Name Length 1234567890:"), -1));
    CPropertyEditor* longRow = RowNamed(&hover, "A Rather Long Name For A Property");
    CPropertyEditor* speed = RowNamed(&hover, "Speed");
    ASSERT_NE(longRow, nullptr);
    EXPECT_EQ(longRow->GetLabel()->Width(), widest);
    EXPECT_EQ(speed->GetLabel()->Width(), widest) << "one column";
    EXPECT_EQ(speed->GetLabel()->GetRect().right, longRow->GetLabel()->GetRect().right);
    EXPECT_LE(speed->GetLabel()->GetRect().right, speed->GetControls().front()->GetRect().left)
        << "the controls right of the column";
}

} // namespace

namespace
{

// A row of an edit box that counts the window's focus notices.
class CCountingRow : public CPropertyEditor
{
public:
    using CPropertyEditor::CPropertyEditor;
    // The box is both registered with the row and kept in a member, so that the test can give it
    // the focus directly.
    void CreateControls(bool enabled) override
    {
        box = new CJEditBox(GetPage(), DString("0"));
        box->SetEnabled(enabled);
        AddControl(box);
    }
    // Counts the same notice as CountingControl does: event 1 sent by the window itself. Events
    // from the row's own edit box are left out.
    bool OnControlEvent(CJWindow* control, int event) override
    {
        if (event == 1 && control == GetWindow())
            ++heard;
        return false;
    }
    void SetEnabled(bool) override {}
    void Refresh() override {}

    CJEditBox* box = nullptr;
    int heard = 0;
};

// Stands in for the usual choice of an editor, so that each property gets a counting row whatever
// its type. Mind the order: the hook receives the window and base before the owner, while the
// row's constructor takes the owner second.
bool MakeCountingRow(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base, CPropertyDescriptor* owner,
                     const char* label)
{
    window->AddPropertyEditor(new CCountingRow(descriptor, owner, window, base), label);
    return true;
}

TEST_F(PropertyWindowTest, EveryRowAndControlHearsAFocusChangeOnce)
{
    // Must come before Open(), since rows are made while the window is built. The casts below are
    // valid only because this hook made all the rows.
    PropertyEditor_SetHooks(&MakeCountingRow);
    CSceneTestObject object;
    object.withControl = true;
    Open(&object);
    Step();
    std::vector<CCountingRow*> rows;
    for (CPropertyEditor* row : window_->GetRows())
        rows.push_back(static_cast<CCountingRow*>(row));
    ASSERT_GE(rows.size(), 3u);
    for (CCountingRow* row : rows)
        row->heard = 0;
    g_controlHeard = 0;
    // The second row's edit box takes the focus, as a click would give it.
    rows[1]->GetLabel()->GetParent()->BringChildToFront(rows[1]->box);
    Step();
    Step();
    EXPECT_EQ(window_->FindRowOfFocus(), rows[1]);
    // The rows on the other pages and those without the focus must hear it too, and the second
    // Step() must not add another notice.
    for (CCountingRow* row : rows)
        EXPECT_EQ(row->heard, 1);
    EXPECT_EQ(g_controlHeard, 1);
}

} // namespace
