// The target picker: the row of a script reference's "Name" in the property
// window, its brick count, and the "Select Layer Part" dialog it opens in the
// level editor's pick mode; with what the pick mode tells its listener.
// Bricks stand on a test playfield, edited as a round of their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/editors/PropertyRowTestSupport.h"
#include "editors/CLevelEditor.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/TargetPickerEditor.h"
#include "editors/TestSeams.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CScriptReferenceToTarget.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/ClassRegistration.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "tests/support/FrameHash.h"
#include "tests/support/TempFolder.h"
#include "tests/support/PlayTestReset.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJStaticText.h"
#include "tests/ui/UiSceneTest.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "ui/TestSeams.h"

// A brick with a name and nothing else.
class CPickerTestBrick : public CBrickBase
{
    DECLARE_CLASS(CPickerTestBrick)
public:
    CPickerTestBrick() { ConstructOwnPropertyValues(); }
    ~CPickerTestBrick() override { DestructOwnPropertyValues(); }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override { return nullptr; }
};

IMPLEMENT_CLASS(CPickerTestBrick, CBrickBase, 1.0f, nullptr);

namespace
{

// Bricks on a test playfield of their own.
class PickerBricks
{
public:
    // The playfield is installed while the fixture is being constructed, so it is in place before
    // SetUp opens the editor.
    PickerBricks()
    {
        ResetPlayTestStateAndLog();
        SetPlayfieldForTests(&field_);
    }
    ~PickerBricks()
    {
        // The global playfield pointer is set back to null while field_ still exists. Members are
        // destroyed only after this body, so leaving the pointer set would make it dangle.
        field_.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        ResetPlayTestStateAndLog();
    }
    // Bricks join the list in call order, and tests rely on that order when they compare a
    // selection with the pointers returned here.
    CBrickBase* Add(const char* name)
    {
        auto* brick = new CPickerTestBrick();
        brick->m_Name = DString(name);
        // Each brick stands 40 further right than the last, so the third is at x = 80 and no two
        // share a place.
        brick->m_BrickPosition = {float(40 * count_), 100.0f};
        ++count_;
        auto* sprite = new CLayeredSprite();
        brick->AttachToSprite(sprite);
        field_.GetList(kListBricks)->Append(sprite);
        return brick;
    }

private:
    CPlayfield field_;
    int count_ = 0;
};

class TargetPickerTest : public PropertyRowTest
{
protected:
    void SetUp() override
    {
        PropertyRowTest::SetUp();
        // The known-width font makes the boxes sized from the sample texts wide.
        UiTestSeams::DeleteWindow(screen_);
        // The frame gets its size first, because the new screen window is built over it.
        frame_.Create(1024, 480, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
        editor_ = LevelEditorSeams::OpenOver(screen_, &round_);
        // The palette would hide rows under it.
        editor_->GetStatusWindow()->SetVisible(false, false);
    }
    void TearDown() override
    {
        // The editor was opened over screen_, so it goes before the base class takes down the
        // rest.
        UiTestSeams::DeleteWindow(editor_);
        PropertyRowTest::TearDown();
    }

    // The property window in the editor, where the editor's windows open
    // (or in another window there).
    CTargetPickerEditor* OpenRow(CJWindow* parent = nullptr)
    {
        // Null stands for the editor itself. Only the test that deletes a parent window passes
        // another one.
        parent = parent ? parent : editor_;
        // window_ remembers the latest window. A test that ends this window must also set window_
        // to null, or the member keeps pointing at a deleted object.
        window_ = new CPropertyWindow(parent, &reference_, &reference_, false);
        parent->AddChildInFront(window_, WindowPlacement::kAtOffset, nullptr, 0, 0,
                                CJWindow::kNoGrow | CJWindow::kPixelOffsets);
        Step();
        return RowOf<CTargetPickerEditor>(&reference_, "Name");
    }
    void DoubleClickOnNothing()
    {
        // Calls the editor's handler directly, at a point near the lower right corner of the 1024
        // by 480 frame. The test bricks stand at y = 100 close to the left edge, so none is under
        // it.
        bool taken = false;
        editor_->OnDoubleClick(0, MousePoint{1000, 470}, &taken);
        Step();
    }
    void Type(int key)
    {
        // The key enters through the shared keyboard state and names no window, so the test also
        // covers which window receives it.
        GetKeyboardState().DeliverTypedKey(key);
        Step();
    }
    void TypeText(const char* text)
    {
        // Each character gets its own step, so the row handles "W", "a" and "l" one after the
        // other and not as one change.
        for (const char* c = text; *c; ++c)
            Type(*c);
    }
    CSelectLayerPartDialog* Pick(CTargetPickerEditor* row)
    {
        // Goes through the row's real button. The result is null when the editor's tool window is
        // missing or is another kind of window, so callers assert it before use.
        Click(row->GetPickButton());
        return dynamic_cast<CSelectLayerPartDialog*>(editor_->GetToolWindow());
    }
    template <class Window>
    Window* Find() const
    {
        // Looks at the editor's direct children only and returns the first match. A window inside
        // a host window is not found.
        for (CJWindow* child = editor_->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* window = dynamic_cast<Window*>(child))
                return window;
        return nullptr;
    }
    // Returned as std::string so that EXPECT_EQ compares characters and not pointers.
    std::string Name() const { return reference_.m_Name.CStr(); }

    // Declared before the round and the reference, so it is destroyed after them. The playfield
    // also outlasts TearDown, where the editor is deleted.
    PickerBricks bricks_;
    CBrickLayout round_;
    CLevelEditor* editor_ = nullptr;
    CScriptReferenceToTarget reference_;
};

TEST_F(TargetPickerTest, TheRowSizesItsBoxAndCountsTheBricksOfItsName)
{
    // The two spellings differ in case only, and "Wall" must count both. "Gate" matches no brick,
    // which gives a non-empty name with a count of zero.
    bricks_.Add("Wall");
    bricks_.Add("wall");
    bricks_.Add("Door");
    struct Case
    {
        const char* name;
        const char* count;
        bool enabled;
    } const cases[] = {{"", "(Qty 0)", false}, {"Wall", "(Qty 2)", true}, {"Gate", "(Qty 0)", false}};
    for (const Case& c : cases)
    {
        // The name is set before the row opens, so this covers the row's first reading of the
        // property, without typing.
        reference_.m_Name = DString(c.name);
        CTargetPickerEditor* row = OpenRow();
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_STREQ(row->GetEditBox()->GetTextCStr(), c.name);
        EXPECT_STREQ(row->GetCountButton()->GetTextCStr(), c.count);
        EXPECT_EQ(row->GetCountButton()->IsEnabledFlag(), c.enabled) << c.name;
        // A parentless box with the sample text serves as the yardstick. An empty name takes
        // exactly its width, while a short name gets a narrower box of its own.
        CJEditBox sample(nullptr, DString("Max Edit Field Width Example Text WWW | Let's give them some room"));
        if (*c.name)
            EXPECT_LT(row->GetEditBox()->Width(), sample.Width()) << c.name;
        else
            EXPECT_EQ(row->GetEditBox()->Width(), sample.Width());
        UiTestSeams::DeleteWindow(window_);
        window_ = nullptr;
    }
}

TEST_F(TargetPickerTest, TypingSetsTheNameAndCountsAtOnceAndTheCountSelectsTheBricks)
{
    // "Door" stands between the two matches, so a selection that simply took the first bricks of
    // the list would fail below.
    CBrickBase* first = bricks_.Add("Wall");
    bricks_.Add("Door");
    CBrickBase* second = bricks_.Add("WALL");
    CTargetPickerEditor* row = OpenRow();
    Click(row->GetEditBox());
    TypeText("Wal");
    EXPECT_EQ(Name(), "Wal");
    // Names match as a whole: "Wal" is the start of two brick names and still counts none.
    EXPECT_STREQ(row->GetCountButton()->GetTextCStr(), "(Qty 0)");
    EXPECT_FALSE(row->GetCountButton()->IsEnabledFlag());
    // The fourth letter alone must bring the count to 2, with no Enter and no change of focus.
    Type('l');
    EXPECT_EQ(Name(), "Wall");
    EXPECT_STREQ(row->GetCountButton()->GetTextCStr(), "(Qty 2)");
    EXPECT_TRUE(row->GetCountButton()->IsEnabledFlag());

    Click(row->GetCountButton());
    // The selection follows the order of the playfield's list and skips "Door".
    EXPECT_EQ(editor_->GetSelection().ToVector(), (std::vector<CBrickBase*>{first, second}));
    // Using the count button also closes the property window, which is why window_ is cleared
    // without a delete.
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(Find<CPropertyWindow>(), nullptr);
    window_ = nullptr;
}

TEST_F(TargetPickerTest, PickShowsTheDistinctNamesOfTheSelectionAndNamesUnnamedBricks)
{
    CBrickBase* a1 = bricks_.Add("A");
    CBrickBase* a2 = bricks_.Add("a");
    CBrickBase* b = bricks_.Add("B");
    CBrickBase* unnamed = bricks_.Add("");
    reference_.m_Name = DString("B");
    CTargetPickerEditor* row = OpenRow();
    CSelectLayerPartDialog* dialog = Pick(row);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetTextCStr(), "Select Layer Part");
    EXPECT_TRUE(editor_->IsPicking());
    EXPECT_EQ(editor_->GetPickListener(), dialog);
    EXPECT_FALSE(editor_->GetStatusWindow()->IsVisible()) << "the palette hides while picking";
    // It opens on the row's text with those bricks selected.
    EXPECT_STREQ(dialog->GetEditBox()->GetTextCStr(), "B");
    EXPECT_EQ(editor_->GetSelection().ToVector(), std::vector<CBrickBase*>{b});
    EXPECT_STREQ(dialog->GetCountLabel()->GetTextCStr(), "(Qty 1)");

    // Names are listed in selection order and compared without case. a2 adds nothing after a1, and
    // the first spelling stays, so the box reads "A, B".
    editor_->SetSelection({a1, b, a2});
    EXPECT_STREQ(dialog->GetEditBox()->GetTextCStr(), "A, B");
    // The label counts bricks whose name is the whole text. No brick is called "A, B", so three
    // selected bricks still give zero.
    EXPECT_STREQ(dialog->GetCountLabel()->GetTextCStr(), "(Qty 0)");
    EXPECT_EQ(Name(), "B") << "nothing reaches the row before OK";

    // The round's name maker names it.
    const DString expected = CBrickLayout().NewBrickName(DString("Brick"));
    // Selecting is enough to name the brick, and the new name is written into the brick itself.
    // The expected name was therefore taken before this call.
    editor_->SetSelection({unnamed, a1});
    EXPECT_STREQ(unnamed->m_Name.CStr(), expected.CStr());
    EXPECT_EQ(std::string(dialog->GetEditBox()->GetTextCStr()), std::string(expected.CStr()) + ", A");

    // Typing in the dialog selects what it names, without writing the box back.
    dialog->GetEditBox()->SetText(DString("a"));
    // The test sends the change notice itself, in place of a typed key.
    dialog->GetEditBox()->NotifyParent(WindowNotify::kChanged);
    EXPECT_EQ(editor_->GetSelection().ToVector(), (std::vector<CBrickBase*>{a1, a2}));
    // Had the new selection been written back, the box would show "A", the spelling of the first
    // brick. The lower-case "a" proves that it was left alone.
    EXPECT_STREQ(dialog->GetEditBox()->GetTextCStr(), "a");
    EXPECT_STREQ(dialog->GetCountLabel()->GetTextCStr(), "(Qty 2)");
}

TEST_F(TargetPickerTest, OkEnterAndADoubleClickCopyTheTextEscapeAndCloseDoNot)
{
    bricks_.Add("Wall");
    CBrickBase* gate = bricks_.Add("Gate");
    struct Case
    {
        const char* way;
        bool copies;
    } const cases[] = {{"OK", true}, {"Enter", true}, {"double click", true}, {"Escape", false}, {"X", false}};
    for (const Case& c : cases)
    {
        // Ways that copy leave "Gate" in the reference, so each turn starts again from "Wall".
        reference_.m_Name = DString("Wall");
        CTargetPickerEditor* row = OpenRow();
        CSelectLayerPartDialog* dialog = Pick(row);
        ASSERT_NE(dialog, nullptr) << c.way;
        dialog->GetEditBox()->SetText(DString("Gate"));
        const std::string way = c.way;
        if (way == "OK")
            Click(dialog->GetOkButton());
        else if (way == "Enter")
            Type(TypedKey::kEnter);
        else if (way == "Escape")
            Type(TypedKey::kEscape);
        else if (way == "X")
            Click(dialog->GetCloseButton());
        else
        {
            // The double click collapses the selection to its first brick first.
            editor_->SetSelection({gate});
            // With gate as the sole selected brick, the collapse leaves "Gate" in the box, which
            // is the text this case expects to be copied.
            DoubleClickOnNothing();
        }
        EXPECT_EQ(Find<CSelectLayerPartDialog>(), nullptr) << c.way;
        EXPECT_EQ(editor_->GetToolWindow(), nullptr) << c.way;
        EXPECT_FALSE(editor_->IsPicking()) << c.way;
        EXPECT_EQ(Name(), c.copies ? "Gate" : "Wall") << c.way;
        EXPECT_STREQ(row->GetEditBox()->GetTextCStr(), c.copies ? "Gate" : "Wall") << c.way;
        // Each name has exactly one brick, so the count is 1 whether or not the text was copied.
        // The two checks above tell the outcomes apart.
        EXPECT_STREQ(row->GetCountButton()->GetTextCStr(), "(Qty 1)") << c.way;
        UiTestSeams::DeleteWindow(window_);
        window_ = nullptr;
    }
}

TEST_F(TargetPickerTest, ASecondPickReplacesTheFirst)
{
    bricks_.Add("Wall");
    CTargetPickerEditor* row = OpenRow();
    CSelectLayerPartDialog* first = Pick(row);
    ASSERT_NE(first, nullptr);
    // The first dialog is still open here, with its pick mode running.
    CSelectLayerPartDialog* second = Pick(row);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(editor_->GetPickListener(), second);
    // Find stops at the first match, so getting the second dialog shows that the first does not
    // stand before it among the children.
    EXPECT_EQ(Find<CSelectLayerPartDialog>(), second);
    EXPECT_EQ(row->GetDialog(), second);
}

// However the row's window ends, the dialog ends with it at once: the pick
// mode is over, the palette is back and Enter copies nothing anywhere.
TEST_F(TargetPickerTest, TheDialogEndsWithItsRowsWindowHoweverThatEnds)
{
    bricks_.Add("Wall");
    struct Case
    {
        const char* way;
        bool inHost;
        // The lambdas read window_ when they are called, so each acts on the window opened in its
        // own turn.
        std::function<void(CJWindow* host)> end;
    } const cases[] = {
        {"closed", false, [this](CJWindow*) { window_->Close(); }},
        {"deleted", false, [this](CJWindow*) { UiTestSeams::DeleteWindow(window_); }},
        {"its parent deleted", true, [](CJWindow* host) { UiTestSeams::DeleteWindow(host); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.way);
        CJWindow* host = nullptr;
        if (c.inHost)
        {
            host = new CJWindow(editor_, "Host");
            editor_->AddChildInFront(host, WindowPlacement::kTopLeft, nullptr, 0, 0, CJWindow::kNoGrow);
            // The host covers the whole editor, so that the property window inside it has room and
            // its Pick button can be clicked.
            host->SetSize(editor_->Width(), editor_->Height());
        }
        CTargetPickerEditor* row = OpenRow(host);
        ASSERT_NE(row, nullptr);
        CSelectLayerPartDialog* dialog = Pick(row);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(editor_->IsPicking());
        // The reference's name is empty in this test. With "Wall" waiting in the dialog, a copy
        // made by mistake would show in the last check of the turn.
        dialog->GetEditBox()->SetText(DString("Wall"));

        c.end(host);
        window_ = nullptr;
        EXPECT_EQ(Find<CSelectLayerPartDialog>(), nullptr);
        EXPECT_EQ(editor_->GetToolWindow(), nullptr);
        EXPECT_FALSE(editor_->IsPicking());
        EXPECT_TRUE(editor_->GetStatusWindow()->IsVisible());
        // Nothing should be left to take this key. A dialog that outlived its row would copy its
        // text now.
        Type(TypedKey::kEnter);
        EXPECT_EQ(Name(), "");
    }
}

TEST_F(TargetPickerTest, TheDialogKeepsItsPlaceUnderItsTitle)
{
    struct SettingsFile
    {
        SettingsFile() { SetWindowSettingsFile(dir.File("Editor.ini").c_str()); }
        // Runs before dir is destroyed, so the settings path is dropped while its folder still
        // exists. It also runs when an ASSERT leaves the test early, and in either case before
        // TearDown.
        ~SettingsFile() { SetWindowSettingsFile(""); }
        TempFolder dir;
    } settings;
    CTargetPickerEditor* row = OpenRow();
    CSelectLayerPartDialog* dialog = Pick(row);
    ASSERT_NE(dialog, nullptr);
    dialog->SetPosition(37, 301);
    // Escape discards the text but must still save the position.
    Type(TypedKey::kEscape);
    ASSERT_EQ(editor_->GetToolWindow(), nullptr);
    dialog = Pick(row);
    ASSERT_NE(dialog, nullptr);
    // Asserted and not merely expected, because the next line dereferences it.
    ASSERT_NE(dialog->GetPlacementSection(), nullptr);
    EXPECT_STREQ(dialog->GetPlacementSection()->CStr(), "Select Layer Part");
    EXPECT_EQ(dialog->GetRect().left, 37);
    EXPECT_EQ(dialog->GetRect().top, 301);
    EXPECT_NE(settings.dir.ReadText("Editor.ini").find("[Select Layer Part]"), std::string::npos);
}

TEST_F(TargetPickerTest, OnlyThePickListenerHearsOfSelectionsAndDoubleClicks)
{
    // Stands in for the dialog as pick listener and keeps each notice in order, with its sender
    // and code.
    struct Recorder : CJWindow
    {
        Recorder() : CJWindow(nullptr) {}
        void OnChildNotify(CJWindow* child, int code) override { calls.push_back({child, code}); }
        std::vector<std::pair<CJWindow*, int>> calls;
    } recorder;
    CBrickBase* wall = bricks_.Add("Wall");
    CBrickBase* gate = bricks_.Add("Gate");
    editor_->SetSelection({wall});
    DoubleClickOnNothing();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(editor_->GetSoleSelectedBrick(), wall);
    // Out of pick mode a sole brick gets its property window.
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), wall);

    editor_->BeginPickMode(&recorder);
    // gate is given twice and keeps its first place, so the selection becomes gate, wall.
    editor_->SetSelection({gate, wall, gate});
    EXPECT_EQ(editor_->GetSoleSelectedBrick(), nullptr);
    EXPECT_EQ(editor_->GetSelection().ToVector(), (std::vector<CBrickBase*>{gate, wall})) << "never twice";
    DoubleClickOnNothing();
    // The first 1 comes from SetSelection. The double click then reduces the selection to gate,
    // which sends the second 1, and reports itself last with 0.
    EXPECT_EQ(recorder.calls, (std::vector<std::pair<CJWindow*, int>>{{editor_, 1}, {editor_, 1}, {editor_, 0}}));
    EXPECT_EQ(editor_->GetSoleSelectedBrick(), gate);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    // gate is now the sole selected brick, yet the current window is still the one opened for wall
    // before pick mode began.
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), wall) << "none opens while picking";
    // The recorder is a local object, so pick mode has to end before the test returns and the
    // listener goes away.
    editor_->EndPickMode();
    EXPECT_TRUE(editor_->GetStatusWindow()->IsVisible());
    editor_->SetSelection({});
    // The change to an empty selection adds no fourth notice once pick mode is over.
    EXPECT_EQ(recorder.calls.size(), 3u);

    // Unnamed bricks get the round's next name.
    CBrickBase* unnamed = bricks_.Add("");
    const DString expected = CBrickLayout().NewBrickName(DString("Brick"));
    // The same naming also works when called directly, outside pick mode and without selecting the
    // brick.
    LevelEditor_GiveUniqueName(unnamed);
    EXPECT_STREQ(unnamed->m_Name.CStr(), expected.CStr());
    window_ = nullptr;
}

// --- pictures --------------------------------------------------------------------------------

class TargetPickerSceneTest : public UiSceneTest
{
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        UseSceneFont();
        UseStripedWindowTexture();
        InstallPropertyEditorHooks();
    }
};

// The property window over a reference to two bricks "Wall", then its
// "Select Layer Part" dialog over a selection of two names.
TEST_P(TargetPickerSceneTest, TheRowAndTheDialogMatchTheirPinnedPictures)
{
    // Declared first and so destroyed last: the playfield outlives the editor, the round and the
    // screen.
    PickerBricks bricks;
    CBrickBase* wall = bricks.Add("Wall");
    bricks.Add("Wall");
    CBrickBase* door = bricks.Add("Door");
    CScriptReferenceToTarget reference;
    reference.m_Name = DString("Wall");

    CFrame screenFrame;
    screenFrame.Create(600, 190, Depth());
    CScreenWindow screen(&screenFrame, nullptr);
    CBrickLayout round;
    // The deleter closes the editor at the end of the scope, before round, screen and screenFrame
    // are destroyed in turn.
    const std::unique_ptr<CLevelEditor, UiTestSeams::WindowDeleter> opened(LevelEditorSeams::OpenOver(&screen, &round));
    CLevelEditor& editor = *opened;
    editor.GetStatusWindow()->SetVisible(false, false);
    auto* window = new CPropertyWindow(&editor, &reference, &reference, false);
    editor.AddChildInFront(window, WindowPlacement::kAtOffset, nullptr, 4, 4,
                           CJWindow::kNoGrow | CJWindow::kPixelOffsets);
    // A fixed time step keeps the pictures the same from run to run.
    screen.Update(0.016f);
    auto* row = dynamic_cast<CTargetPickerEditor*>(
        FindPropertyRow(&reference, reference.GetClassInfo()->FindProperty("Name", nullptr), 0));
    ASSERT_NE(row, nullptr);
    // Every pixel gets a known colour before drawing, since the hash is taken over the frame. The
    // second picture repeats this so that nothing of the first shows through.
    screenFrame.Fill(CColor(0, 0, 96));
    screen.DrawAll();
    DumpSceneIfAsked(screenFrame, Depth() == 32 ? "picker-row32" : VectorForms() ? "picker-row16v" : "picker-row16");
    // Each combination of depth and forms has its own pinned hash. On a mismatch the actual value
    // is printed in hex, ready to compare.
    EXPECT_EQ(FrameHash(screenFrame), Expected(0x7bdc2715e9c1c724ull, 0x8958eb746f504416ull, 0x07833574fbd5058dull))
        << std::hex << FrameHash(screenFrame);

    // Presses Pick through the row's event handler, so this scene needs no mouse input.
    row->OnControlEvent(row->GetPickButton(), 0);
    auto* dialog = dynamic_cast<CSelectLayerPartDialog*>(editor.GetToolWindow());
    ASSERT_NE(dialog, nullptr);
    // The dialog is drawn with two different names, "Wall, Door", which no single brick bears.
    editor.SetSelection({wall, door});
    // A fixed place keeps the picture independent of where the dialog would open by itself.
    dialog->SetPosition(4, 100);
    screen.Update(0.016f);
    screenFrame.Fill(CColor(0, 0, 96));
    screen.DrawAll();
    DumpSceneIfAsked(screenFrame, Depth() == 32   ? "picker-dialog32"
                                  : VectorForms() ? "picker-dialog16v"
                                                  : "picker-dialog16");
    EXPECT_EQ(FrameHash(screenFrame), Expected(0x6d22038e29417b9aull, 0xd8ad1fb4af286a89ull, 0xc32c74b39d95a55eull))
        << std::hex << FrameHash(screenFrame);
}

// A TEST_P body runs only when its suite is instantiated with parameters, which this line does.
PINNED_SCENE_DEPTHS_AND_FORMS(TargetPickerSceneTest);

} // namespace
