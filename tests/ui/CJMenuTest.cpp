// Menus driven through the screen window with scripted mouse and keys:
// opening on press, choosing on release, the dismiss chain, popup placement,
// shortcuts in closed popups, lifetimes when a choice deletes windows; and
// an open bar with a popup pinned by hash.
#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiSceneTest.h"
#include "tests/ui/UiTestFixture.h"

#include <functional>

#include "shell/TypedKeys.h"
#include "tests/support/FrameHash.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/TestSeams.h"

namespace
{

// Entries of the known-width font: 10 per letter, bevel 4 on each side.
constexpr int32_t kBevel = 4;
// The font is 10 high, which with a bevel above and below gives 18.
constexpr int32_t kItemHeight = 10 + 2 * kBevel;

// Turns a rectangle into "left,top,right,bottom", so a failed comparison prints its four edges.
std::string Text(const FrameRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Uses the place on the screen, so the window must already be in the tree; the centre of an entry
// in a closed popup is not where it will open.
MousePoint Centre(CJWindow* window)
{
    const FrameRect& r = window->GetScreenRect();
    return MousePoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Sets the caller's flag when it is really deleted, which tells that apart from being closed or
// taken out of the tree. The flag must outlive the popup.
class DeletionFlagPopup : public CJPopupMenu
{
public:
    DeletionFlagPopup(CJWindow* parent, bool* deleted) : CJPopupMenu(parent), m_deleted(deleted) {}
    ~DeletionFlagPopup() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

// Sets up a screen with a host window, and in it a bar with "File" and "Help". An open popup is a
// child of the screen, not of the bar, so the tests look at the screen's first child to see what
// is in front, and at a popup's parent to see whether it is open.
class CJMenuTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // MakeHost adds its window to the screen, so the screen has to exist first.
        MakeScreen();
        host_ = MakeHost(0);
    }

    // A window over the screen with a bar at (0, barTop): "File" opens a
    // popup, "Help" acts at once.
    CJWindow* MakeHost(int32_t barTop)
    {
        CJWindow* host = new CJWindow(screen_);
        host->SetRectXYWH(0, 0, 200, 150);
        screen_->AddChild(host, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
        // The fixture's pointers are overwritten here, so after a rebuild they name the new bar
        // and its entries.
        bar_ = new CJMenuBar(host);
        bar_->SetPosition(0, barTop);
        host->AddChild(bar_, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        file_ = new CJMenuItem(bar_, "File", nullptr, 0);
        bar_->AddItem(file_);
        // Made with a test, so the counter's enabled flag decides whether this entry can be
        // chosen.
        help_ = new CJMenuItem(bar_, "Help", helpAction_.Make(true), 0);
        bar_->AddItem(help_);
        filePopup_ = new CJPopupMenu(bar_);
        file_->SetSubMenu(filePopup_, true);
        return host;
    }
    // Without a counter the item gets no action. withTest lets the counter's enabled flag refuse
    // the choice.
    CJMenuItem* AddItem(CJMenu* menu, const char* text, ActionCounter* counter = nullptr, bool withTest = false,
                        int key = 0)
    {
        auto* item = new CJMenuItem(menu, text, counter ? counter->Make(withTest) : nullptr, key);
        menu->AddItem(item);
        return item;
    }
    // An item of the menu with a new, empty popup as its submenu.
    CJPopupMenu* AddSubMenu(CJMenu* menu, const char* text, CJMenuItem** entry = nullptr)
    {
        CJMenuItem* item = AddItem(menu, text);
        auto* popup = new CJPopupMenu(menu);
        item->SetSubMenu(popup, true);
        if (entry)
            *entry = item;
        return popup;
    }
    // Takes the centre once, before the press, and does not touch the window afterwards, so it can
    // also click an item whose action deletes it. The steps let the press and the release be
    // handled separately.
    void Click(int button, CJWindow* window)
    {
        const MousePoint p = Centre(window);
        Press(button, p.x, p.y);
        Step();
        Release(button);
        Step();
    }
    void Key(int key)
    {
        GetKeyboardState().DeliverTypedKey(key);
        Step();
    }
    // A closed popup stays attached to its entry but has no parent, so a parent means open.
    bool IsOpen(CJPopupMenu* popup) const { return popup->GetParent() != nullptr; }

    CJWindow* host_ = nullptr;
    CJMenuBar* bar_ = nullptr;
    CJMenuItem* file_ = nullptr;
    CJMenuItem* help_ = nullptr;
    CJPopupMenu* filePopup_ = nullptr;
    ActionCounter helpAction_;
};

TEST_F(CJMenuTest, ItemsAreSizedToTheirTextAndTheShortcutName)
{
    struct Case
    {
        const char* text;
        int key;
        const char* shown;
        // Index of the underlined letter in the shown text, or 255 for none. A key found in the
        // text is marked there, as the p of "Open" at 1; otherwise its name is added in brackets,
        // and in "Open (q)" the q is at 6.
        int hotKeyPosition;
    } cases[] = {
        {"Open", 0, "Open", 255},
        {"Open", 'p', "Open", 1},
        {"Open", 'q', "Open (q)", 6},
        {"Erase", 17, "Erase (Delete)", 7},
    };
    for (const Case& c : cases)
    {
        CJMenuItem item(nullptr, c.text, nullptr, c.key);
        EXPECT_STREQ(item.GetTextCStr(), c.shown) << c.text;
        EXPECT_EQ(item.GetHotKeyPosition(), c.hotKeyPosition) << c.shown;
        EXPECT_EQ(item.Width(), int32_t(font_.GetTextWidthD(DString(c.shown), -1)) + 2 * kBevel) << c.shown;
        EXPECT_EQ(item.Height(), kItemHeight) << c.shown;
        EXPECT_TRUE(item.IsTabStop());
    }
}

TEST_F(CJMenuTest, ABarRowsItsEntriesAndAPopupStacksThemAtTheWidestWidth)
{
    // "File" is 34 wide (i: 4), "Help" 40.
    EXPECT_EQ(Text(file_->GetRect()), Text(FrameRect{2, 2, 44, 2 + kItemHeight}));
    // The bar has a border of 2. "File" takes 34 + 8 = 42 and ends at 44, "Help" takes 40 + 8 = 48
    // and ends at 92, and the right border makes 94.
    EXPECT_EQ(Text(help_->GetRect()), Text(FrameRect{44, 2, 92, 2 + kItemHeight}));
    EXPECT_EQ(bar_->Width(), 94);
    CJMenuItem* open = AddItem(filePopup_, "Open");
    CJMenuItem* wide = AddItem(filePopup_, "Open all");
    // "Open all" is 75 wide: 40 + 5 + 30.
    EXPECT_EQ(Text(open->GetRect()), Text(FrameRect{2, 2, 85, 2 + kItemHeight}));
    // The widest text sets the width for all entries: 75 + 8 = 83, so both run from 2 to 85 and
    // the popup is 87 wide with its borders.
    EXPECT_EQ(Text(wide->GetRect()), Text(FrameRect{2, 2 + kItemHeight, 85, 2 + 2 * kItemHeight}));
    EXPECT_EQ(Text(filePopup_->GetRect()), Text(FrameRect{0, 0, 87, 4 + 2 * kItemHeight}));
}

TEST_F(CJMenuTest, AnEntryWithASubMenuOpensOnThePressAndALeafActsOnTheRelease)
{
    AddItem(filePopup_, "Open");
    for (int button : {0, 1, 2})
    {
        SCOPED_TRACE(button);
        const MousePoint onFile = Centre(file_);
        Press(button, onFile.x, onFile.y);
        Step();
        // Buttons 0 and 1 work the menu; button 2 does nothing to it.
        const bool acts = button != 2;
        EXPECT_EQ(IsOpen(filePopup_), acts);
        EXPECT_EQ(file_->GetOpenPopup() == filePopup_, acts);
        Release(button);
        Step();
        EXPECT_EQ(IsOpen(filePopup_), acts) << "the release keeps it open";
        if (acts)
        {
            // The open popup is put in front of the host and takes over the active state.
            EXPECT_EQ(screen_->GetFirstChild(), filePopup_);
            EXPECT_TRUE(filePopup_->IsActiveFlag());
            EXPECT_FALSE(host_->IsActiveFlag());
            // Closes the popup so the next button starts from a closed menu. The entry keeps it as
            // its submenu.
            Key(TypedKey::kEscape);
            EXPECT_EQ(file_->GetSubMenu(), filePopup_);
        }

        const MousePoint onHelp = Centre(help_);
        Press(button, onHelp.x, onHelp.y);
        Step();
        // A leaf waits for the release, so nothing may have run after the press alone.
        EXPECT_EQ(helpAction_.runs, 0);
        Release(button);
        Step();
        EXPECT_EQ(helpAction_.runs, acts ? 1 : 0);
        helpAction_.runs = 0;
    }
}

TEST_F(CJMenuTest, ADisabledEntryHighlightsButIgnoresClicks)
{
    AddItem(filePopup_, "Open");
    helpAction_.enabled = false;
    file_->SetEnabled(false);
    // "Help" takes over the answer of its action's test here. "File" has no action and was
    // disabled directly.
    bar_->UpdateEnabledState();
    ASSERT_FALSE(help_->IsEnabledFlag());
    for (CJMenuItem* entry : {file_, help_})
    {
        const MousePoint p = Centre(entry);
        MoveMouse(p.x, p.y);
        Step();
        EXPECT_TRUE(entry->IsHighlighted());
        EXPECT_TRUE(entry->IsActiveFlag()) << "brought to the front";
        Click(0, entry);
    }
    // The loop ended on "Help", which took the highlight away.
    EXPECT_FALSE(file_->IsHighlighted()) << "the pointer left it";
    EXPECT_FALSE(IsOpen(filePopup_));
    EXPECT_EQ(helpAction_.runs, 0);
}

TEST_F(CJMenuTest, AShortcutInAClosedPopupChoosesTheItemAfterItsStateIsRefreshed)
{
    ActionCounter quit;
    quit.enabled = false;
    CJMenuItem* item = AddItem(filePopup_, "Exit", &quit, true, 'q');
    // The item still looks enabled because its action has not been asked. The key has to refresh
    // it before choosing, or the refused action would run.
    ASSERT_TRUE(item->IsEnabledFlag()) << "never refreshed yet";
    {
        SoundRecorder sounds;
        Key('q');
        EXPECT_EQ(quit.runs, 0);
        // The key is recognised but refused, and the user hears it.
        EXPECT_EQ(sounds.sounds, std::vector<std::string>{"Player Error.wav"});
    }

    quit.enabled = true;
    Key('q');
    EXPECT_EQ(quit.runs, 1);
    EXPECT_FALSE(IsOpen(filePopup_));
    // Choosing through a closed popup must not cost the entry its submenu.
    EXPECT_EQ(file_->GetSubMenu(), filePopup_);
    // It still opens afterwards.
    Click(0, file_);
    EXPECT_TRUE(IsOpen(filePopup_));
    EXPECT_TRUE(filePopup_->IsVisible());
}

TEST_F(CJMenuTest, ChoosingALeafInASecondLevelPopupClosesBothAndLeavesTheBar)
{
    ActionCounter deep;
    CJMenuItem* more = nullptr;
    AddItem(filePopup_, "Open");
    CJPopupMenu* second = AddSubMenu(filePopup_, "More", &more);
    CJMenuItem* leaf = AddItem(second, "Deep", &deep);
    Click(0, file_);
    // "More" has its place on the screen only once the first popup is open, so the order of these
    // clicks matters.
    Click(0, more);
    ASSERT_TRUE(IsOpen(second));
    ASSERT_TRUE(IsOpen(filePopup_));
    EXPECT_EQ(second->GetOwnerEntry(), more);
    Click(0, leaf);
    EXPECT_EQ(deep.runs, 1);
    EXPECT_FALSE(IsOpen(second));
    EXPECT_FALSE(IsOpen(filePopup_));
    // Closing takes the popups out of the tree but leaves them with their entries, ready to open
    // again.
    EXPECT_EQ(more->GetSubMenu(), second);
    EXPECT_EQ(file_->GetSubMenu(), filePopup_);
    EXPECT_EQ(screen_->GetFirstChild(), host_);
    EXPECT_EQ(bar_->GetParent(), host_);
    EXPECT_TRUE(bar_->IsActiveFlag()) << "the bar's window is in front again";
}

TEST_F(CJMenuTest, EscapeClosesOnlyTheInnermostPopupAndAPressOutsideClosesTheChain)
{
    // Lies away from the bar and both popups, so a press on it counts as outside the menus.
    RecordingWindow* below = Add(*host_, "below", 150, 100, 40, 40);
    CJMenuItem* more = nullptr;
    CJPopupMenu* second = AddSubMenu(filePopup_, "More", &more);
    AddItem(second, "Deep");
    // Used twice, which also shows that a closed chain can be opened again.
    auto openBoth = [&] {
        Click(0, file_);
        Click(0, more);
        ASSERT_TRUE(IsOpen(second));
    };
    openBoth();
    Key(TypedKey::kEscape);
    EXPECT_FALSE(IsOpen(second));
    EXPECT_TRUE(IsOpen(filePopup_));
    EXPECT_TRUE(filePopup_->IsActiveFlag());
    Key(TypedKey::kEscape);
    EXPECT_FALSE(IsOpen(filePopup_));

    openBoth();
    // Forgets what was logged while the menus were worked, so that the next check sees this press
    // alone.
    log_.clear();
    Click(0, below);
    EXPECT_FALSE(IsOpen(second));
    EXPECT_FALSE(IsOpen(filePopup_));
    EXPECT_TRUE(log_.empty()) << "the press went no further";
    // With no menu open the same click reaches the window.
    Click(0, below);
    EXPECT_EQ(log_.front(), "below:down0");
}

TEST_F(CJMenuTest, KeysMoveTheFocusAndEnterChoosesTheFocusedEntry)
{
    ActionCounter a, b, c;
    AddItem(filePopup_, "Alpha", &a);
    AddItem(filePopup_, "Beta", &b);
    filePopup_->AddSeparator();
    AddItem(filePopup_, "Gamma", &c);
    // The bar: Right to "Help", Left back to "File", Enter opens it.
    Key(TypedKey::kRight);
    EXPECT_EQ(bar_->GetFrontEntry(), help_);
    Key(TypedKey::kLeft);
    EXPECT_EQ(bar_->GetFrontEntry(), file_);
    Key(13);
    ASSERT_TRUE(IsOpen(filePopup_));
    // A popup opened by key starts with the focus on its first entry.
    EXPECT_STREQ(filePopup_->GetFrontEntry()->GetTextCStr(), "Alpha");
    // Down passes the separator; Up from the first wraps to the last.
    Key(TypedKey::kDown);
    Key(TypedKey::kDown);
    // Alpha to Beta, then past the separator to Gamma.
    EXPECT_STREQ(filePopup_->GetFrontEntry()->GetTextCStr(), "Gamma");
    Key(TypedKey::kUp);
    Key(TypedKey::kUp);
    Key(TypedKey::kUp);
    // Three steps up from Gamma: Beta, Alpha, then round to Gamma again.
    EXPECT_STREQ(filePopup_->GetFrontEntry()->GetTextCStr(), "Gamma");
    Key(TypedKey::kUp);
    Key(13);
    // One more step up led to Beta, and Enter ran that action alone.
    EXPECT_EQ(b.runs, 1);
    EXPECT_EQ(a.runs + c.runs, 0);
    EXPECT_FALSE(IsOpen(filePopup_));

    CJPopupMenu empty(nullptr);
    EXPECT_TRUE(empty.OnKeyDown(13)) << "handled without an entry";
}

TEST_F(CJMenuTest, AnActionThatRefusesDoesNotRunButTheMenusClose)
{
    ActionCounter save;
    CJMenuItem* item = AddItem(filePopup_, "Save", &save, true);
    Click(0, file_);
    ASSERT_TRUE(item->IsEnabledFlag());
    // The item was refreshed when the popup opened and still looks enabled, so the test has to be
    // asked again when it is chosen.
    save.enabled = false; // changes while the popup is open
    Click(0, item);
    EXPECT_EQ(save.runs, 0);
    EXPECT_FALSE(IsOpen(filePopup_));
}

TEST_F(CJMenuTest, SeparatorsNeverStartAMenuNorFollowEachOther)
{
    filePopup_->AddSeparator();
    // A separator added to an empty menu is dropped.
    EXPECT_FALSE(filePopup_->HasChildren());
    AddItem(filePopup_, "Open all");
    filePopup_->AddSeparator();
    // Dropped too, because the last entry is already a separator.
    filePopup_->AddSeparator();
    AddItem(filePopup_, "Quit");
    int separators = 0;
    // The cast relies on a menu having nothing but menu entries as children.
    for (CJWindow* w = filePopup_->GetFirstChild(); w; w = w->GetNextSibling())
        if (static_cast<CJMenuEntry*>(w)->IsSeparator())
        {
            ++separators;
            EXPECT_EQ(w->Width(), 75 + 2 * kBevel) << "as wide as the widest item";
            EXPECT_EQ(w->Height(), 4);
            EXPECT_FALSE(w->IsTabStop());
            EXPECT_FALSE(w->IsEnabledFlag());
        }
    EXPECT_EQ(separators, 1);
}

TEST_F(CJMenuTest, APopupOpensBesideItsEntryWhereItFits)
{
    // A stand-alone popup at (x, y) holds "Sub" (right edge x + 40, top y +
    // 2), whose popup has rows of `letters` letters.
    struct Case
    {
        int32_t x, y, letters, rows;
        // Five letters make the popup 50 + 8 + 4 = 62 wide, so from x 10 it spans 50 to 112.
        // Opened at 140 it would reach 242 on a screen 200 wide, so it goes left and ends at 138.
        // Twelve letters make it 132 wide, which fits on neither side, so it is moved back to 200
        // - 132 = 68. Two rows make it 40 high, and from 122 it would pass the bottom at 150, so
        // it ends at 140 with its entry.
        FrameRect expected;
    } cases[] = {
        {10, 10, 5, 1, {50, 12, 112, 34}},    // right of the entry
        {140, 10, 5, 1, {76, 12, 138, 34}},   // no room right: left of the menu
        {60, 10, 12, 1, {68, 12, 200, 34}},   // room on neither side: stays, kept on the screen
        {10, 120, 5, 2, {50, 100, 112, 140}}, // no room below: its bottom meets the entry's
    };
    for (const Case& c : cases)
    {
        // Folds both coordinates into one number for the failure message: (140, 10) reads 140010.
        SCOPED_TRACE(c.x * 1000 + c.y);
        auto* menu = new CJPopupMenu(screen_);
        CJMenuItem* sub = nullptr;
        CJPopupMenu* popup = AddSubMenu(menu, "Sub", &sub);
        for (int32_t row = 0; row < c.rows; ++row)
            AddItem(popup, std::string(size_t(c.letters), 'w').c_str());
        screen_->AddChildInFront(menu, WindowPlacement::kAtOffset, nullptr, c.x, c.y, CJWindow::kPixelOffsets);
        // Opens the submenu directly, without the pointer.
        sub->Choose();
        EXPECT_EQ(Text(popup->GetScreenRect()), Text(c.expected));
        EXPECT_EQ(popup->GetParent(), screen_);
        menu->Destroy(); // the open popup forgets its entry and stays in the tree
        EXPECT_EQ(popup->GetOwnerEntry(), nullptr);
        // The popup hangs on the screen, not on the menu, so destroying the menu does not remove
        // it and it must go before the next case.
        popup->Destroy();
    }
}

TEST_F(CJMenuTest, ABarsPopupOpensAboveTheBarWhenItDoesNotFitBelow)
{
    // The bar is 22 high. At 128 it ends at 150, the bottom of the screen, so nothing fits below
    // it.
    for (int32_t barTop : {0, 128})
    {
        SCOPED_TRACE(barTop);
        // Destroyed before the fixture's pointers are replaced by those of the new host.
        host_->Destroy();
        host_ = MakeHost(barTop);
        AddItem(filePopup_, "Open");
        AddItem(filePopup_, "Save");
        Click(0, file_);
        const int32_t height = 4 + 2 * kItemHeight;
        // Below, the popup starts at the entry's lower edge, 2 + 18 = 20. Above, it ends at the
        // entry's upper edge: 128 + 2 - 40 = 90 is its top.
        const int32_t top = barTop == 0 ? 2 + kItemHeight : barTop + 2 - height;
        EXPECT_EQ(Text(filePopup_->GetScreenRect()), Text(FrameRect{2, top, 2 + filePopup_->Width(), top + height}));
    }
}

TEST_F(CJMenuTest, SetSubMenuClosesTheOldPopupAndTakesAnOpenOneOutOfTheTree)
{
    bool firstDeleted = false;
    file_->SetSubMenu(new DeletionFlagPopup(bar_, &firstDeleted), true);
    EXPECT_FALSE(firstDeleted) << "filePopup_ was the one replaced";
    CJPopupMenu* kept = file_->GetSubMenu();
    file_->SetSubMenu(kept, false);
    EXPECT_FALSE(firstDeleted) << "the same popup again stays";
    AddItem(kept, "Open");
    Click(0, file_);
    ASSERT_EQ(file_->GetOpenPopup(), kept);
    // Passing the popup that is open closes it and cuts its link to the entry, yet the entry keeps
    // it as its submenu.
    file_->SetSubMenu(kept, true);
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(kept->GetOwnerEntry(), nullptr);
    EXPECT_EQ(file_->GetSubMenu(), kept);
    EXPECT_EQ(file_->GetOpenPopup(), nullptr);
    EXPECT_EQ(screen_->GetFirstChild(), host_);
    file_->SetSubMenu(nullptr, false);
    EXPECT_FALSE(firstDeleted) << "closed, deleted once the passes are over";
    // Closed windows are collected and deleted here, so a pointer to one stays valid until this
    // call.
    JWindow_DeleteClosedWindows();
    EXPECT_TRUE(firstDeleted);
}

// ---- lifetimes (clean under the sanitizers) ----------------------------------------------------

TEST_F(CJMenuTest, DestroyingTheScreenWithTwoPopupsOpenLeavesNoDanglingEntry)
{
    CJMenuItem* more = nullptr;
    CJPopupMenu* second = AddSubMenu(filePopup_, "More", &more);
    AddItem(second, "Deep");
    Click(0, file_);
    Click(0, more);
    ASSERT_TRUE(IsOpen(second));
    // The popups are children of the screen while the entries that opened them belong to the bar
    // and to the other popup. Whichever goes first has to be forgotten by the other side.
    UiTestSeams::DeleteWindow(screen_);
    // The pointer is cleared because the screen it named is gone.
    screen_ = nullptr;
}

// Rebuilds its window, bar and all, as a property window reopening itself.
struct Rebuilder
{
    std::function<void()> rebuild;
    int runs = 0;
    void Run()
    {
        // Counts before rebuilding, so a second run would show even if the rebuild went wrong.
        ++runs;
        rebuild();
    }
};

TEST_F(CJMenuTest, AnActionThatDeletesTheBarsWindowRunsOnceAndLeavesNoPopupOpen)
{
    // The item on the bar, in its popup, or in a popup of that popup.
    for (int level : {0, 1, 2})
    {
        SCOPED_TRACE(level);
        // Destroys the window holding the item whose action is running, so the menu code must not
        // use the item or its menus after the action as if they were still in place. MakeHost then
        // sets the pointers the next level uses.
        Rebuilder rebuilder{[this] {
            host_->Destroy();
            host_ = MakeHost(0);
        }};
        CJMenuItem* more = nullptr;
        // Level 0 puts the item on the bar, level 1 in the popup of "File", and level 2 replaces
        // this with a new popup below that one.
        CJMenu* menu = level == 0 ? static_cast<CJMenu*>(bar_) : filePopup_;
        if (level == 2)
            menu = AddSubMenu(filePopup_, "More", &more);
        auto* action = new BoundMethodActionOf<Rebuilder>(&rebuilder, &Rebuilder::Run);
        auto* item = new CJMenuItem(menu, "Reopen", action, 0);
        menu->AddItem(item);
        if (level > 0)
            Click(0, file_);
        if (level > 1)
            Click(0, more);
        Click(0, item);
        EXPECT_EQ(rebuilder.runs, 1);
        EXPECT_EQ(screen_->GetFirstChild(), host_);
        // Popups are siblings of the host on the screen, so one left open would show up here.
        EXPECT_EQ(host_->GetNextSibling(), nullptr) << "no popup left in the tree";
    }
}

TEST_F(CJMenuTest, AChoiceInAStandAlonePopupDestroysIt)
{
    ActionCounter pick;
    bool deleted = false;
    // Belongs to no entry, so nothing keeps it for another opening and closing it means deleting
    // it.
    auto* popup = new DeletionFlagPopup(screen_, &deleted);
    CJMenuItem* item = AddItem(popup, "Pick", &pick);
    screen_->AddChildInFront(popup, WindowPlacement::kAtOffset, nullptr, 20, 20, CJWindow::kPixelOffsets);
    Click(0, item);
    EXPECT_EQ(pick.runs, 1);
    // The popup and its item are gone from here on; their pointers are not used again before being
    // replaced.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(screen_->GetFirstChild(), host_);

    deleted = false;
    popup = new DeletionFlagPopup(screen_, &deleted);
    AddItem(popup, "Pick", &pick);
    screen_->AddChildInFront(popup, WindowPlacement::kAtOffset, nullptr, 20, 20, CJWindow::kPixelOffsets);
    // Closing without a choice deletes it too.
    Key(TypedKey::kEscape);
    EXPECT_TRUE(deleted);
}

// ---- the pinned picture --------------------------------------------------------------------------

class MenuSceneTest : public UiSceneTest
{};

// Draws an open menu in one frame and compares its hash with a pinned one, for each combination of
// the scene's parameters. The entries cover the different looks: highlighted, with a submenu, a
// separator and disabled.
TEST_P(MenuSceneTest, AnOpenBarWithAPopupMatchesItsPinnedPicture)
{
    // Declared outside the block below because the toolkit holds a pointer to it, which the
    // windows use while they exist.
    DefaultFont font;
    font.SetPointSize(9.0f);
    JWindow_GetToolkit().defaultFont = &font;
    UseStripedWindowTexture();

    CFrame screenFrame;
    // Comes before the screen window, which draws into it and has to be gone first.
    screenFrame.Create(160, 120, Depth());
    {
        CScreenWindow screen(&screenFrame, nullptr);
        auto* bar = new CJMenuBar(&screen);
        screen.AddChild(bar, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        auto* file = new CJMenuItem(bar, "&File", nullptr, 0);
        bar->AddItem(file);
        bar->AddItem(new CJMenuItem(bar, "Edit", nullptr, 0));
        auto* popup = new CJPopupMenu(bar);
        file->SetSubMenu(popup, false);
        popup->AddItem(new CJMenuItem(popup, "Open file", nullptr, 'o'));
        auto* save = new CJMenuItem(popup, "Save", nullptr, 's');
        popup->AddItem(save);
        popup->AddSeparator();
        auto* more = new CJMenuItem(popup, "More", nullptr, 0);
        // An empty popup is enough to give the entry its submenu look; it is not opened.
        more->SetSubMenu(new CJPopupMenu(popup), true);
        popup->AddItem(more);
        auto* off = new CJMenuItem(popup, "Quit", nullptr, 'q');
        off->SetEnabled(false);
        popup->AddItem(off);
        // Opens and places the popup, so this has to come before the centre of "Save" is taken.
        file->Choose();
        const MousePoint onSave = Centre(save);
        // Puts the pointer on "Save" so that the entry is drawn highlighted.
        screen.OnMouseMove(onSave, MousePoint{0, 0}, nullptr);
        // Gives the pixels no menu covers a fixed colour, since the hash takes in the whole frame.
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    const uint64_t hash = FrameHash(screenFrame);
    // Picks the pinned value that belongs to the current parameters.
    const uint64_t expected = Expected(12959248229785814281ull, 1717553206075824233ull, 5118343364088713253ull);
    // Prints the hash found in hexadecimal on a mismatch, while the pinned values are written in
    // decimal.
    EXPECT_EQ(hash, expected) << std::hex << hash;
}

PINNED_SCENE_DEPTHS_AND_FORMS(MenuSceneTest);

} // namespace
