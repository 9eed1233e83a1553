// The level editor's menu bar: its items, keys and enable tests, and the
// brick commands behind it, run on bricks and rounds without a window.
#include <cstring>
#include <string>
#include <vector>

#include "editors/CLevelEditorMenuWindow.h"
#include "editors/CSelectedBricks.h"
#include "editors/CAssetDependencyBrowser.h"
#include "editors/CImageBrowser.h"
#include "editors/CListBrowser.h"
#include "editors/CPropertyWindow.h"
#include "foundation/DString.h"
#include "game/bricks/BrickScriptWaits.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPlugIn.h"
#include "game/bricks/CBrickPlugInStarFish.h"
#include "game/play/ChannelSettings.h"
#include "game/rounds/CBrickLayout.h"
#include "game/play/TestSeams.h"
#include "game/play/Tutorial.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/SequenceList.h"
#include "objects/CArrayProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/ObjectClipboard.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TutorialRecorder.h"
#include "ui/CJMenuEntry.h"
#include "ui/CScreenWindow.h"
#include "tests/ui/UiTestFixture.h"

// Runs the level editor's brick commands directly on bricks in a CBrickLayout, then drives the
// real menu bar on a test screen. The command tests build a small round through MenuRound, call
// one LevelEditor_ function and compare positions, list order or plug-in trees with literal
// values. The bar tests build a CLevelEditorMenuWindow, read its entries as text and send it hot
// keys. The sequences list, the channel settings, the property window host and the recorded
// tutorial requests are shared between tests, so the fixtures reset them on the way in or out.
class CMenuTestBrick : public CBrickBase
{
    DECLARE_CLASS(CMenuTestBrick)
public:
    // The constructor and destructor make a matching pair of property calls, and the derived test
    // brick repeats the pair for its own class. A further test class needs both calls as well.
    CMenuTestBrick() { ConstructOwnPropertyValues(); }
    ~CMenuTestBrick() override { DestructOwnPropertyValues(); }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override { return nullptr; }
};
IMPLEMENT_CLASS(CMenuTestBrick, CBrickBase, 1.0f, nullptr);

// A second brick class, so that selecting by type has something to tell apart: with a brick of
// this class as the reference, plain CMenuTestBrick bricks are left out.
class CMenuTestOtherBrick : public CMenuTestBrick
{
    DECLARE_CLASS(CMenuTestOtherBrick)
public:
    CMenuTestOtherBrick() { ConstructOwnPropertyValues(); }
    ~CMenuTestOtherBrick() override { DestructOwnPropertyValues(); }
};
IMPLEMENT_CLASS(CMenuTestOtherBrick, CMenuTestBrick, 1.0f, nullptr);

namespace
{

// A round owning its bricks, made at given places.
class MenuRound
{
public:
    // Appends the new brick at the end, so the order of the Add calls is the list order the tests
    // compare against. The round takes the brick over; the returned pointer is borrowed and ends
    // with the MenuRound. Without a name argument the brick has an empty name, which several cases
    // rely on.
    template <class T = CMenuTestBrick>
    CBrickBase* Add(float x, float y, const char* name = "")
    {
        auto* brick = new T();
        brick->m_BrickPosition = {x, y};
        brick->m_Name = DString(name);
        round_.InsertBrick(round_.GetBrickCount(), brick);
        return brick;
    }
    // Returns a copy of the list, so a result taken before a command still shows the old order
    // afterwards.
    std::vector<CBrickBase*> Order() const
    {
        return std::vector<CBrickBase*>(round_.GetBricks().begin(), round_.GetBricks().end());
    }
    CBrickLayout& Get() { return round_; }

private:
    CBrickLayout round_;
};

// Image and type are written after construction and so replace the defaults. The plug-in is handed
// to root and nothing here deletes it; the returned pointer lets a test look at the same object
// again later.
CBrickPlugInStarFish* AddStarfish(CBrickPlugInSimultaneous& root, uint32_t image, uint32_t type)
{
    auto* starfish = new CBrickPlugInStarFish();
    starfish->m_Image = image;
    starfish->m_Type = type;
    root.AddPlugIn(starfish);
    return starfish;
}

// Results follow the order of the given vector, not the round's. A test can therefore name the
// bricks in the order it expects them on screen and compare one coordinate in a single
// expectation.
std::vector<float> Xs(const std::vector<CBrickBase*>& bricks)
{
    std::vector<float> xs;
    for (CBrickBase* brick : bricks)
        xs.push_back(brick->m_BrickPosition.x);
    return xs;
}

std::vector<float> Ys(const std::vector<CBrickBase*>& bricks)
{
    std::vector<float> ys;
    for (CBrickBase* brick : bricks)
        ys.push_back(brick->m_BrickPosition.y);
    return ys;
}

// Starfish plug-ins take "Starfish1" of the sequences list by default.
class LevelEditorMenuCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The sequences list outlives a single test, so it is emptied before the three names go
        // in; items left from elsewhere would shift their indices.
        PrepareFrameTests();
        GetSequenceList().RemoveAll();
        for (const char* name : {"!None", "Starfish1", "Spark"})
            GetSequenceList().AddItem(DString(name));
    }
    void TearDown() override { GetSequenceList().RemoveAll(); }
};

TEST_F(LevelEditorMenuCommandsTest, EnableTestsFollowSelectionWritabilityAndClipboard)
{
    // The first three fields are the input, the last four the expected answers in the order of the
    // four checks below. For example {2, true, false} allows selection, writable selection and
    // group, but refuses paste because the clipboard holds no replacement.
    struct Case
    {
        uint32_t count;
        bool writable;
        bool clipboard;
        bool selection, writableSelection, group, paste;
    } const cases[] = {
        {0, true, true, false, false, false, false},  {1, true, true, true, true, false, true},
        {2, true, true, true, true, true, true},      {2, true, false, true, true, true, false},
        {0, false, true, false, false, false, false}, {1, false, true, true, false, false, false},
        {2, false, true, true, false, false, false},
    };
    for (const Case& c : cases)
    {
        LevelEditorMenuState state;
        state.selectedCount = c.count;
        // In the table the first entry is present exactly when something is selected; the case
        // where the two disagree follows the loop.
        state.firstSelectedPresent = c.count > 0;
        state.writable = c.writable;
        state.clipboardHoldsReplacement = c.clipboard;
        SCOPED_TRACE(testing::Message() << c.count << " bricks, writable " << c.writable << ", clip " << c.clipboard);
        EXPECT_EQ(LevelEditorMenu_SelectionExists(state), c.selection);
        EXPECT_EQ(LevelEditorMenu_WritableSelection(state), c.writableSelection);
        EXPECT_EQ(LevelEditorMenu_WritableGroup(state), c.group);
        EXPECT_EQ(LevelEditorMenu_PasteReplacement(state), c.paste);
    }
    // A selection whose first entry is gone counts as none (a group still counts its entries).
    LevelEditorMenuState stale;
    // firstSelectedPresent is deliberately not assigned, so these expectations rest on its default
    // being false while the count says 2.
    stale.selectedCount = 2;
    stale.writable = true;
    EXPECT_FALSE(LevelEditorMenu_SelectionExists(stale));
    EXPECT_FALSE(LevelEditorMenu_WritableSelection(stale));
}

TEST_F(LevelEditorMenuCommandsTest, AlignMovesOneCoordinateToTheSmallestLargestOrRoundedMean)
{
    MenuRound round;
    // The three x values give 10, 31 and a mean of 61 / 3 = 20.33, which rounds to 20. The y
    // values 10, 31 and 7 give a top of 7 and a bottom of 31.
    const std::vector<CBrickBase*> row{round.Add(10, 10), round.Add(20, 31), round.Add(31, 7)};
    struct Case
    {
        BrickAlignment alignment;
        // The coordinate expected for all three bricks, or -1 for an axis the alignment must not
        // touch. The marker works because the row has no negative positions.
        float x, y;
    } const cases[] = {
        {BrickAlignment::kLeft, 10, -1}, {BrickAlignment::kRight, 31, -1},  {BrickAlignment::kCenterX, 20, -1},
        {BrickAlignment::kTop, -1, 7},   {BrickAlignment::kBottom, -1, 31},
    };
    for (const Case& c : cases)
    {
        // Saved before the command for two uses: as the expected values of the untouched axis, and
        // to put the row back at the end of the pass so that the next alignment starts from the
        // same places.
        const std::vector<float> xs = Xs(row);
        const std::vector<float> ys = Ys(row);
        LevelEditor_Align(row, c.alignment);
        EXPECT_EQ(Xs(row), c.x < 0 ? xs : std::vector<float>(3, c.x)) << int(c.alignment);
        EXPECT_EQ(Ys(row), c.y < 0 ? ys : std::vector<float>(3, c.y)) << int(c.alignment);
        for (size_t i = 0; i < row.size(); ++i)
            row[i]->m_BrickPosition = {xs[i], ys[i]};
    }
    // The mean 20.5 rounds half to even.
    const std::vector<CBrickBase*> pair{row[0], row[1]};
    // Uses the y values 10 and 31, which are there again only because the loop restored the row
    // after its last case.
    LevelEditor_Align(pair, BrickAlignment::kCenterY);
    EXPECT_EQ(Ys(pair), (std::vector<float>{20, 20}));
}

TEST_F(LevelEditorMenuCommandsTest, SpaceEvenlyKeepsTheDiagonalsDirectionAndExactOrder)
{
    MenuRound round;
    // Rising to the right: the leftmost lowest on screen; given out of order.
    CBrickBase* middle = round.Add(45, 52);
    CBrickBase* left = round.Add(0, 100);
    CBrickBase* right = round.Add(101, 0);
    // The outer bricks keep their places and the middle one goes halfway: x is 101 / 2 = 50.5,
    // rounded to 50, and y is 50. Since y falls while x grows, the brick with the smallest x must
    // keep the largest y; spacing each axis from its own minimum would flip the diagonal.
    LevelEditor_SpaceEvenly({middle, left, right});
    EXPECT_EQ(Xs({left, middle, right}), (std::vector<float>{0, 50, 101}) /* 50.5 to even */);
    EXPECT_EQ(Ys({left, middle, right}), (std::vector<float>{100, 50, 0}));

    // Under a pixel apart: placed in exact x order, whatever order they came in.
    CBrickBase* b = round.Add(0.6f, 0);
    CBrickBase* c = round.Add(1.2f, 0);
    CBrickBase* a = round.Add(0, 0);
    // In x order the places are 0, 0.6 and 1.2, which round to 0, 1 and 1. Compared as whole
    // numbers, a and b would both be 0 and could stay in the order they were passed, putting b
    // before a.
    LevelEditor_SpaceEvenly({b, c, a});
    EXPECT_EQ(Xs({a, b, c}), (std::vector<float>{0, 1, 1}));

    const std::vector<float> before = Xs({a});
    // A single brick has no gap to share out: the number of intervals, count minus one, is zero.
    LevelEditor_SpaceEvenly({a});
    EXPECT_EQ(Xs({a}), before) << "one brick stays";
}

TEST_F(LevelEditorMenuCommandsTest, OrderChangesMoveEachSelectedBrickInSelectionOrder)
{
    // Both lists hold indices into the bricks as created, not places in the changed list. The end
    // of the list is the front: bringing {0, 1} to the front moves 0 last, giving 1, 2, 0, and
    // then 1 last, giving 2, 0, 1. Sending {1, 2} to the back puts 1 first and then 2 before it,
    // so the result is 2, 1, 0. The last two rows show that a brick already at its end stays
    // there.
    struct Case
    {
        BrickOrderChange change;
        std::vector<int> selected;
        std::vector<int> expected;
    } const cases[] = {
        {BrickOrderChange::kBringForward, {0, 1}, {2, 1, 0}}, {BrickOrderChange::kBringToFront, {0, 1}, {2, 0, 1}},
        {BrickOrderChange::kSendBackward, {1, 2}, {1, 2, 0}}, {BrickOrderChange::kSendToBack, {1, 2}, {2, 1, 0}},
        {BrickOrderChange::kBringForward, {2}, {0, 1, 2}},    {BrickOrderChange::kSendBackward, {0}, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        // A new round for each case, so that no change of order carries over into the next one.
        MenuRound round;
        const std::vector<CBrickBase*> bricks{round.Add(0, 0), round.Add(1, 0), round.Add(2, 0)};
        std::vector<CBrickBase*> selection;
        for (int i : c.selected)
            selection.push_back(bricks[size_t(i)]);
        LevelEditor_ChangeOrder(round.Get(), selection, c.change);
        std::vector<CBrickBase*> expected;
        for (int i : c.expected)
            expected.push_back(bricks[size_t(i)]);
        EXPECT_EQ(round.Order(), expected) << int(c.change);
    }
}

TEST_F(LevelEditorMenuCommandsTest, SelectSameMatchesInListOrderAndReferencesAreFoundOnce)
{
    // The four bricks overlap in pairs: two have no name, two share style 3, two are of the
    // derived class and two carry equal starfish. Each criterion therefore picks a different pair.
    MenuRound round;
    CBrickBase* unnamed = round.Add(0, 0);
    CBrickBase* wall = round.Add(10, 0, "Wall");
    CBrickBase* otherUnnamed = round.Add<CMenuTestOtherBrick>(20, 0);
    CBrickBase* gate = round.Add<CMenuTestOtherBrick>(30, 0, "Gate");
    unnamed->m_StyleSheetIndex = 3;
    gate->m_StyleSheetIndex = 3;
    AddStarfish(wall->m_PlugIns, 4, 0);
    AddStarfish(gate->m_PlugIns, 4, 0);
    const std::vector<CBrickBase*> all = round.Order();

    using V = std::vector<CBrickBase*>;
    // An empty name matches other empty names here, unlike in the reference search at the end of
    // the test. The result keeps the list order, so the reference brick comes second.
    EXPECT_EQ(LevelEditor_SelectSame(all, otherUnnamed, SameBrickCriterion::kName), (V{unnamed, otherUnnamed}));
    EXPECT_EQ(LevelEditor_SelectSame(all, gate, SameBrickCriterion::kStyle), (V{unnamed, gate}));
    EXPECT_EQ(LevelEditor_SelectSame(all, gate, SameBrickCriterion::kType), (V{otherUnnamed, gate}));
    EXPECT_EQ(LevelEditor_SelectSame(all, gate, SameBrickCriterion::kPlugIns), (V{wall, gate}));
    EXPECT_EQ(LevelEditor_SelectSame(all, nullptr, SameBrickCriterion::kName), V{});

    // Two scripts of the gate and one of the wall wait for the wall.
    for (CBrickBase* brick : {gate, gate, wall})
    {
        auto* wait = new CBrickPlugInWaitForBrickToBeDestroyed();
        // Written in lower case while the brick is called "Wall", so finding it requires a
        // comparison that ignores case.
        wait->m_TriggerBrick.m_Name = DString("wall");
        brick->m_PlugIns.AddPlugIn(wait);
    }
    // The gate is listed once in spite of its two scripts, and the wall is listed for waiting on
    // itself. The order is that of the round, not the one in which the scripts were added.
    EXPECT_EQ(LevelEditor_FindReferencesTo(round.Get(), wall), (V{wall, gate}));
    EXPECT_EQ(LevelEditor_FindReferencesTo(round.Get(), unnamed), V{}) << "an empty name names nothing";
}

TEST_F(LevelEditorMenuCommandsTest, PasteReplacementGivesEachBrickItsOwnCopyOfTheSource)
{
    MenuRound round;
    CBrickBase* a = round.Add(0, 0);
    CBrickBase* b = round.Add(10, 0);
    AddStarfish(a->m_PlugIns, 1, 0);
    const std::vector<CBrickBase*> bricks{a, b};

    // The plug-in and the source brick live on the stack and are destroyed before the round, which
    // is declared first. A brick that took over one of their pointers instead of a copy would be
    // left with a dangling plug-in.
    CBrickPlugInStarFish plugIn;
    plugIn.m_Image = 7;
    CMenuTestBrick source;
    AddStarfish(source.m_PlugIns, 8, 1);
    AddStarfish(source.m_PlugIns, 9, 1);
    CSelectedBricks empty;
    CSelectedBricks holding;
    auto* first = new CMenuTestBrick();
    AddStarfish(first->m_PlugIns, 5, 0);
    // The selection takes the brick over, so nothing below deletes it.
    holding.Append(first);

    // A plug-in is its own source, a brick gives its plug-in container, and a selection gives the
    // container of its first brick. An empty selection and a round give null.
    EXPECT_EQ(LevelEditor_ReplacementSource(&plugIn), &plugIn);
    EXPECT_EQ(LevelEditor_ReplacementSource(&source), &source.m_PlugIns);
    EXPECT_EQ(LevelEditor_ReplacementSource(&holding), &first->m_PlugIns);
    EXPECT_EQ(LevelEditor_ReplacementSource(&empty), nullptr);
    EXPECT_EQ(LevelEditor_ReplacementSource(&round.Get()), nullptr);
    // What the item's enable test reads of the clipboard.
    for (CObject* object : {static_cast<CObject*>(&plugIn), static_cast<CObject*>(&source),
                            static_cast<CObject*>(&empty), static_cast<CObject*>(&round.Get())})
    {
        ASSERT_TRUE(ObjectClipboard_Get().PutObject(object));
        // Goes by the kind of object: the empty selection counts here too, although
        // LevelEditor_ReplacementSource returns null for it. Of the four objects only the round is
        // refused.
        EXPECT_EQ(LevelEditorMenu_ClipboardHoldsReplacement(), object != &round.Get())
            << object->GetClassInfo()->GetName();
    }

    // Brick a already has a starfish and b has none, so a count of 1 on both shows that the old
    // plug-in was replaced, not added to.
    LevelEditor_ReplacePlugIns(bricks, &plugIn);
    for (CBrickBase* brick : bricks)
    {
        ASSERT_EQ(brick->m_PlugIns.GetChildCount(), 1u);
        EXPECT_NE(brick->m_PlugIns.GetChild(0), &plugIn);
        EXPECT_TRUE(brick->m_PlugIns.GetChild(0)->IsEqual(&plugIn));
    }
    // The copies are separate between the bricks too, so a later edit of one brick's plug-in
    // cannot reach the other.
    EXPECT_NE(a->m_PlugIns.GetChild(0), b->m_PlugIns.GetChild(0));

    // A whole brick: its complete tree, not the container itself.
    LevelEditor_ReplacePlugIns(bricks, LevelEditor_ReplacementSource(&source));
    for (CBrickBase* brick : bricks)
        EXPECT_TRUE(brick->m_PlugIns.IsEqual(&source.m_PlugIns));
    // The source keeps its two plug-ins, which shows that they were copied and not moved.
    EXPECT_EQ(source.m_PlugIns.GetChildCount(), 2u);

    // None ("Remove All Plug-Ins"): no plug-in and no empty slot is left.
    LevelEditor_ReplacePlugIns(bricks, nullptr);
    for (CBrickBase* brick : bricks)
        EXPECT_EQ(brick->m_PlugIns.GetChildCount(), 0u);
}

TEST_F(LevelEditorMenuCommandsTest, SpawningAndStarfishTypesChangeOnlyWhatTheyName)
{
    MenuRound round;
    CBrickBase* a = round.Add(0, 0);
    CBrickBase* b = round.Add(10, 0);
    CBrickPlugInStarFish* named = AddStarfish(a->m_PlugIns, 1, 1);
    CBrickPlugInStarFish* effect = AddStarfish(a->m_PlugIns, 2, 0);
    CBrickPlugInStarFish* unknown = AddStarfish(b->m_PlugIns, 99, 0);

    // Both bricks are expected to start as spawned by the brick layer, so the second check fails
    // if the command reaches a brick outside the list it was given.
    LevelEditor_SetSpawnedByBrickLayer({a}, false);
    EXPECT_FALSE(a->m_SpawnedByBrickLayer);
    EXPECT_TRUE(b->m_SpawnedByBrickLayer);
    EXPECT_EQ(a->m_BrickPosition.x, 0.0f);

    // Plays the part of the image name lookup. Image 1 gets a path with mixed case, so the match
    // must ignore case and accept the word within a longer name; image 99 gets null, which ends up
    // as a plain effect like "Spark".
    const auto names = [](uint32_t image) -> const char* {
        return image == 1 ? "Effects/starFISH 1" : image == 2 ? "Spark" : nullptr;
    };
    LevelEditor_AutoselectStarfishType({a, b}, names);
    EXPECT_EQ(named->m_Type, uint32_t(CBrickPlugInStarFish::kActualStarfish));
    EXPECT_EQ(effect->m_Type, uint32_t(CBrickPlugInStarFish::kJustPlayAnEffect));
    EXPECT_EQ(unknown->m_Type, uint32_t(CBrickPlugInStarFish::kJustPlayAnEffect));
}

// The opener is passed as a plain function pointer and cannot carry a test object, so the record
// has to be static. It keeps its contents between tests, which is why the user clears it first.
std::vector<std::string>& OpenedAddresses()
{
    static std::vector<std::string> opened;
    return opened;
}

bool RecordOpen(const char* target)
{
    OpenedAddresses().push_back(target);
    return true;
}

TEST_F(LevelEditorMenuCommandsTest, OnlyWebAddressesReachTheOpener)
{
    OpenedAddresses().clear();
    struct Case
    {
        const char* url;
        bool opens;
    } const cases[] = {
        {"https://example.org/e", true}, {"HTTP://example.org/editor/", true}, {"", false},
        {"file:readme.htm", false},      {"https://example.org/a b", false},   {"javascript:alert(1)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelEditor_OpenWebAddress(DString(c.url), &RecordOpen), c.opens) << c.url;
    // Checks the opener's side as well as the return values: the four refused addresses never got
    // as far as RecordOpen. The upper-case scheme is accepted and the address is handed over
    // unchanged.
    EXPECT_EQ(OpenedAddresses(), (std::vector<std::string>{"https://example.org/e", "HTTP://example.org/editor/"}));
}

// ---- the bar ------------------------------------------------------------------------------------

class LevelEditorMenuBarTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ClearTutorialRequests();
        channelFile_ = folder_.File("Date2.dat");
        // Points the shared channel settings at a file in the temporary folder. The file does not
        // exist yet, so a bar has no documentation address until a test writes one.
        ChannelSettingsSeams::SetFileName(GetChannelSettings(), channelFile_.c_str());
        MakeScreen();
    }
    void TearDown() override
    {
        ChannelSettingsSeams::SetFileName(GetChannelSettings(), ".\\Date2.dat");
        // One test makes the screen the host of the property windows; the host is cleared before
        // the base class takes its fixture down.
        PropertyWindow_SetHost(nullptr);
        ClearTutorialRequests();
        UiTest::TearDown();
    }
    CLevelEditorMenuWindow* MakeBar()
    {
        // The screen takes the bar over, so the tests do not delete it.
        auto* bar = new CLevelEditorMenuWindow(screen_);
        screen_->AddChild(bar, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                          0);
        return bar;
    }
    // The texts of a menu's entries, separators as "-".
    static std::vector<std::string> Texts(CJWindow* menu)
    {
        std::vector<std::string> texts;
        for (CJWindow* child = menu->GetFirstChild(); child; child = child->GetNextSibling())
        {
            auto* entry = dynamic_cast<CJMenuEntry*>(child);
            if (entry)
                texts.push_back(entry->IsSeparator() ? "-" : entry->GetTextCStr());
        }
        return texts;
    }
    // Looks through the bar's direct children for an exact title and returns null if there is no
    // such menu. Children that are not menu items are skipped by the cast.
    static CJPopupMenu* Popup(CJWindow* bar, const char* title)
    {
        for (CJWindow* child = bar->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* item = dynamic_cast<CJMenuItem*>(child); item && std::strcmp(item->GetTextCStr(), title) == 0)
                return item->GetSubMenu();
        return nullptr;
    }

    TempFolder folder_;
    std::string channelFile_;
};

TEST_F(LevelEditorMenuBarTest, FiveMenusWithTheirItemsKeysAndSeparators)
{
    CLevelEditorMenuWindow* bar = MakeBar();
    EXPECT_EQ(Texts(bar), (std::vector<std::string>{"File", "Edit", "Select", "Align", "Help"}));
    EXPECT_EQ(Texts(Popup(bar, "File")),
              (std::vector<std::string>{"Select/Create Round Set", "-", "Test Play Round (F6)",
                                        "Test Play Round with markers (F7)", "-", "Exit"}));
    const std::vector<std::string> edit = Texts(Popup(bar, "Edit"));
    // Has to be an assertion that ends the test, because the lines below index up to entry 15.
    ASSERT_EQ(edit.size(), 21u);
    EXPECT_EQ(edit[0], "Edit Brick Properties (Enter)");
    EXPECT_EQ(edit[7], "Paste Replacement Plug-In  (+)");
    EXPECT_EQ(edit[13], "Edit Round Set (`)");
    EXPECT_EQ(edit[15], "Edit Level Properties (M)");
    EXPECT_EQ(Texts(Popup(bar, "Align")),
              (std::vector<std::string>{"Align Left (4)", "Align Right (6)", "Align Center", "-", "Align Top (8)",
                                        "Align Bottom (2)", "Align Center (5)", "-", "Space Evenly", "-",
                                        "Bring Forward (Page Up)", "Bring To Front (Home)", "Send To Back (End)",
                                        "Send Backward (Page Down)"}));
    EXPECT_EQ(Texts(Popup(bar, "Help")),
              (std::vector<std::string>{"Quick Start - Editor Basics", "Game Documentation"}))
        << "no documentation address, no entry";

    // The address is taken up when a bar is built, so a second bar is made after the file is
    // written. Its entry goes between the other two.
    folder_.WriteText("Date2.dat", "[Channel]\nLevel Editor Documentation URL=https://example.org/e\n");
    EXPECT_EQ(Texts(Popup(MakeBar(), "Help")),
              (std::vector<std::string>{"Quick Start - Editor Basics", "Editor Documentation", "Game Documentation"}));
}

TEST_F(LevelEditorMenuBarTest, ShortcutsWorkWithThePopupsClosedAndBrickItemsNeedAnEditor)
{
    CLevelEditorMenuWindow* bar = MakeBar();
    PropertyWindow_SetHost(screen_);
    // Each key must report that it was handled, even the ones whose command finds no editor to
    // work on. The popups stay closed throughout.
    EXPECT_TRUE(bar->OnHotKey('`'));
    EXPECT_TRUE(bar->OnHotKey('w'));
    EXPECT_TRUE(bar->OnHotKey('l'));
    EXPECT_TRUE(bar->OnHotKey('a'));
    EXPECT_TRUE(bar->OnHotKey('b'));
    EXPECT_EQ(screen_->FindChildByText(DString("Power Up Weights")), nullptr) << "no editor, no round to weigh";
    // The browsers open in the property windows' host, the dependency
    // browser without a subject.
    EXPECT_NE(dynamic_cast<CListBrowser*>(screen_->FindChildByText(DString("List Browser"))), nullptr);
    auto* dependencies =
        dynamic_cast<CAssetDependencyBrowser*>(screen_->FindChildByText(DString("Asset Dependency Browser")));
    ASSERT_NE(dependencies, nullptr);
    EXPECT_EQ(dependencies->GetSelectedIndex(), VirtualArrayBase::kNoIndex);
    auto* browser = dynamic_cast<CImageBrowser*>(screen_->FindChildByText(DString("Image Browser")));
    ASSERT_NE(browser, nullptr);
    EXPECT_NE(browser->GetChooser(), nullptr);
    // The browser was opened for looking, not to fill in a value, so it has its chooser but no
    // Select button.
    EXPECT_EQ(browser->GetSelectButton(), nullptr);
    EXPECT_EQ(browser->GetList(), &GetSequenceList());

    // No editor: the brick items are disabled.
    EXPECT_FALSE(bar->HasSelection());
    EXPECT_FALSE(bar->HasWritableGroup());
    EXPECT_FALSE(bar->CanPasteReplacement());
    CJPopupMenu* align = Popup(bar, "Align");
    // The enabled flags are refreshed by this call, so the flag of "Align Left" is meaningless
    // before it.
    align->UpdateEnabledState();
    EXPECT_FALSE(align->GetFirstChild()->IsEnabledFlag());

    // The clipboard items ask the whole window tree, acting: the playfield's editor answers there.
    struct ClipboardTarget : CJWindow
    {
        explicit ClipboardTarget(CJWindow* parent) : CJWindow(parent) {}
        bool Cut(bool doIt) override { return Note("cut", doIt); }
        bool Copy(bool doIt) override { return Note("copy", doIt); }
        bool Paste(bool doIt) override { return Note("paste", doIt); }
        bool Delete(bool doIt) override { return Note("delete", doIt); }
        // Records the command with "!" when it was asked to act and "?" when it was merely asked
        // whether it could. Returning true marks the request as answered.
        bool Note(const char* what, bool doIt)
        {
            asked.push_back(std::string(what) + (doIt ? "!" : "?"));
            return true;
        }
        std::vector<std::string> asked;
    };
    auto* target = new ClipboardTarget(screen_);
    screen_->AddChild(target, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
    bar->OfferCut();
    bar->OfferCopy();
    bar->OfferPaste();
    bar->OfferDelete();
    EXPECT_EQ(target->asked, (std::vector<std::string>{"cut!", "copy!", "paste!", "delete!"}));

    // "Editor" every time it is chosen; this data set has no pages, which is reported.
    ReportCapture capture;
    // Chosen twice because a tutorial shown once per player would record one request only; each
    // choice must add its own.
    for (int i = 0; i < 2; ++i)
        capture.Run([&] { bar->QuickStart(); });
    EXPECT_EQ(GetNamedTutorialRequests(), (std::vector<std::string>{"Editor", "Editor"}));
}

} // namespace
