// The level editor on the generated data: opening and leaving, the mouse on
// the playfield (drags, bands, snapping, creating, repainting, the wheel),
// Insert and Enter, the brick clipboard, deleting with the property history, bricks
// that a property window deletes, unwritable rounds, test play and its way back. "Standard 01" is the edited round:
// rows of bricks 39.5 px apart from (-3.25, 64), "Play/Red" in the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "editors/ArrayPropertyEditors.h"
#include "editors/CBrickPolygonEditor.h"
#include "editors/CClassChooserWindow.h"
#include "editors/CSaveAsWindow.h"
#include "editors/CLevelEditor.h"
#include "editors/CListBrowser.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/CLevelEditorMenuWindow.h"
#include "editors/CImageBrowser.h"
#include "editors/CListBrowser.h"
#include "editors/CObjectPropertyEditor.h"
#include "editors/CListItemEditor.h"
#include "editors/PointColorEditors.h"
#include "editors/ScalarPropertyEditors.h"
#include "editors/TargetPickerEditor.h"
#include "editors/CPowerUpWeightsWindow.h"
#include "editors/CPropertyEditor.h"
#include "editors/CPropertyWindow.h"
#include "editors/CRoundCheck.h"
#include "editors/CRoundListEditor.h"
#include "editors/CSelectedBricks.h"
#include "editors/TestSeams.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickCoin.h"
#include "game/bricks/CBrickPathPolygon.h"
#include "game/bricks/CBrickPlugInMoveAlongPath.h"
#include "game/bricks/CBrickPlugInStarFish.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/frontend/RoundSetDialogs.h"
#include "game/play/BrickGameHooks.h"
#include "game/app/CBrickGame.h"
#include "game/play/CMegOVision.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPowerUpBase.h"
#include "game/powerups/BallPowerUps.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CSprite.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/CSpriteList.h"
#include "game/play/LevelEditorHooks.h"
#include "game/play/CUILayout.h"
#include "images/CDirtyRectFrame.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/rounds/CRoundSetInfoCache.h"
#include "game/rounds/CurrentBackground.h"
#include "game/stats/CStats.h"
#include "game/play/CTutorialPageWindow.h"
#include "game/play/Tutorial.h"
#include "foundation/DataError.h"
#include "foundation/Polygon2D.h"
#include "images/CFont.h"
#include "images/CFrame.h"
#include "images/SequenceList.h"
#include "objects/CPropertyDescriptor.h"
#include "objects/ClassRegistration.h"
#include "objects/CArrayProperty.h"
#include "objects/EditorHooks.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"
#include "images/LevelEditorState.h"
#include "objects/ObjectClipboard.h"
#include "platform/Keys.h"
#include "shell/Clipboard.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/TypedKeys.h"
#include "shell/UiTrace.h"
#include "sound/CDemoRecorder.h"
#include "tests/support/ReportCapture.h"
#include "tests/editors/EditorOnDataTest.h"
#include "images/TimedTextBox.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJComboBox.h"
#include "ui/CJEditBox.h"
#include "ui/CJListBox.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/CJNumberEntry.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "ui/CScreenWindow.h"
#include "ui/LevelEditorWindow.h"
#include "ui/SmallWindows.h"
#include "ui/TestSeams.h"
#include "ui/WindowHandle.h"
#include "tests/ui/UiTestFixture.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "tests/support/PlayTestReset.h"
#include "shell/TestSeams.h"

// A brick that keeps what its overlay was asked to draw.
class COutlineTestBrick : public CBrickBase
{
    DECLARE_CLASS(COutlineTestBrick)
public:
    COutlineTestBrick() { ConstructOwnPropertyValues(); }
    ~COutlineTestBrick() override { DestructOwnPropertyValues(); }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override { return nullptr; }
    void DrawDebugOverlay(const BrickOverlayContext& context) override { overlays.push_back(context); }
    std::vector<BrickOverlayContext> overlays;
};

IMPLEMENT_CLASS(COutlineTestBrick, CBrickBase, 1.0f, nullptr);

namespace
{

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;
constexpr const char* kRoundFile = "Data/Resources/Standard 01.Pellorin";

class LevelEditorTest : public EditorOnDataTest
{
protected:
    void TearDown() override
    {
        GetKeyboardState().ClearAll(true);
        GetMouseState().OnButtonUp(7);
        EditorOnDataTest::TearDown();
        EXPECT_FALSE(LevelEditor_IsOpen());
        BrickPolygonEditor_SetMaker(nullptr);
        ForgetTheDataLists();
    }

    // The game in its main menu, then F6 as the designer presses it.
    CLevelEditor& OpenEditor(bool snap)
    {
        StartGame();
        game_->HandleGameKey(TypedKey::kF6);
        CLevelEditor* editor = CLevelEditor::Get();
        EXPECT_NE(editor, nullptr);
        CloseTutorialPage();
        SetSnap(snap);
        return *editor;
    }
    // Closes the boxes titled TITLE in front of the editor; how many there were.
    size_t CloseBoxes(const char* title)
    {
        size_t closed = 0;
        while (auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild()))
        {
            closed += std::string(box->GetTextCStr()) == title;
            UiTestSeams::DeleteWindow(box);
        }
        return closed;
    }
    // The tutorial's page opens over the editor the first time; the player
    // would read it and go on.
    void CloseTutorialPage()
    {
        while (auto* page = dynamic_cast<CTutorialPageWindow*>(Screen()->GetFirstChild()))
            UiTestSeams::DeleteWindow(page);
        CloseBoxes("Round Not Changed");
        EXPECT_EQ(Screen()->GetFirstChild(), CLevelEditor::Get());
    }
    static void SetSnap(bool on)
    {
        CLevelEditorStatusWindow* status = CLevelEditor::Get()->GetStatusWindow();
        if (status->GetSnap() != on)
            status->GetSnapBox()->Click();
        ASSERT_EQ(status->GetSnap(), on);
    }
    void Frame() { game_->UpdateFrame(kStep); }
    // The button named text of the message box in front, or null.
    CJButton* FrontButton(const char* text) const
    {
        auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild());
        for (CJWindow* child = box ? box->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
            if (std::string(child->GetTextCStr()) == text)
                return dynamic_cast<CJButton*>(child);
        return nullptr;
    }
    // A message box's text, each run of spaces and line breaks (its
    // wrapping) one space.
    static std::string MessageText(CJWindow* box)
    {
        std::string text;
        for (CJWindow* child = box->GetFirstChild(); child; child = child->GetNextSibling())
        {
            auto* label = dynamic_cast<CJStaticText*>(child);
            for (const char c : std::string(label ? label->GetTextCStr() : ""))
            {
                if (c != ' ' && c != '\n')
                    text += c;
                else if (!text.empty() && text.back() != ' ')
                    text += ' ';
            }
        }
        return text;
    }
    void Key(int key)
    {
        GetKeyboardState().DeliverTypedKey(key);
        Frame();
    }
    void Press(int button, int x, int y)
    {
        // A sole brick's property window opens at the top left, over the
        // bricks: the designer would move it away.
        if (CPropertyWindow* window = CPropertyWindow::GetCurrent())
            window->SetPosition(0, 520);
        GetMouseState().OnSystemMove(x, y);
        GetMouseState().OnButtonDown(1u << button, false);
        Frame();
    }
    void MoveTo(int x, int y)
    {
        GetMouseState().OnSystemMove(x, y);
        Frame();
    }
    void Release(int button)
    {
        GetMouseState().OnButtonUp(1u << button);
        Frame();
    }
    static void Hold(int keyCode, bool down)
    {
        if (down)
            GetKeyboardState().OnKeyDown(keyCode);
        else
            GetKeyboardState().OnKeyUp(keyCode);
    }

    static CBrickLayout& Round() { return *CLevelEditor::Get()->GetRound(); }
    static CBrickBase* Brick(uint32_t i) { return Round().GetBricks()[i]; }
    static float X(uint32_t i) { return Brick(i)->m_BrickPosition.x; }
    // A brick's centre on the screen.
    static int CentreX(CBrickBase* b) { return int(b->m_BrickPosition.x + CBrickBase::kSpriteOffsetX); }
    static int CentreY(CBrickBase* b) { return int(b->m_BrickPosition.y + CBrickBase::kSpriteOffsetY); }
    static CPowerUpAddPlugInToBall* LaserSight()
    {
        PowerUpList& list = GetPowerUpList();
        auto* sight =
            dynamic_cast<CPowerUpAddPlugInToBall*>(list.GetAt(list.Find("Laser Sight", VirtualArrayBase::kNoIndex)));
        EXPECT_TRUE(sight && sight->m_PlugIn);
        return sight;
    }
    static uint32_t Style(const char* name) { return GetStyleSheetList().Find(name, VirtualArrayBase::kNoIndex); }
    // The windows the typing tests type into (0 to 2): a brick's, one in
    // the middle of the row (a sheet chosen in its list by a typed search
    // keeps it on the playfield); the round's; a power-up's plug-in, as its
    // row's "Edit" opens it (a colour row).
    CPropertyWindow* OpenTypingWindow(CLevelEditor& editor, int which)
    {
        if (which == 0)
            editor.SetSelection({Brick(6)});
        else if (which == 1)
            LevelEditor_OpenPropertyWindow(editor.GetRound(), editor.GetObjectHoldingRound());
        else
            LevelEditor_OpenPropertyWindow(LaserSight()->m_PlugIn, LaserSight());
        Frame();
        return CPropertyWindow::GetCurrent();
    }
    std::string RoundText(const char* file = kRoundFile) const
    {
        std::ifstream in(folder_.File(file));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The row of the current property window whose property's name is name
    // or ends in " " name.
    static CPropertyEditor* Row(const char* name)
    {
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        if (!window)
            return nullptr;
        const std::string wanted = name;
        for (CPropertyEditor* row : window->GetRows())
        {
            const std::string own = row->GetDescriptor()->GetName();
            if (own == wanted || (own.size() > wanted.size() &&
                                  own.compare(own.size() - wanted.size() - 1, std::string::npos, " " + wanted) == 0))
                return row;
        }
        return nullptr;
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            Key(*c);
    }
    static uint32_t PageRequests(const char* name, bool force)
    {
        const uint32_t page = GetTutorialList().Find(name, VirtualArrayBase::kNoIndex);
        uint32_t count = 0;
        for (const TutorialRequest& request : GetTutorialRequests())
            count += request.page == page && request.force == force;
        return count;
    }
};

TEST_F(LevelEditorTest, F6OpensTheEditorOnTheRoundsOwnBricksAndEscapeSavesAndReturnsToTheMainMenu)
{
    CLevelEditor& editor = OpenEditor(false);
    EXPECT_TRUE(LevelEditor_IsOpen());
    EXPECT_EQ(GetLevelEditorWindow(), &editor);
    EXPECT_EQ(Screen()->GetFirstChild(), &editor);
    EXPECT_FALSE(CheatCodes::IsEnabled());
    EXPECT_TRUE(editor.IsWritable());
    EXPECT_EQ(editor.GetRoundIndex(), 0u);
    EXPECT_EQ(editor.GetObjectHoldingRound(), &Round());
    EXPECT_EQ(PageRequests("Editor", false), 1u);
    // The playfield draws the generator previews of the round's own background.
    ASSERT_NE(CurrentBackground_Get(), nullptr);
    EXPECT_EQ(CurrentBackground_Get(), GetBackgroundList().GetAt(Round().m_BackgroundType));
    // The playfield holds the round's own bricks, not clones.
    uint32_t placed = 0;
    for (CSprite* sprite = game_->GetOwnPlayfield()->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
        placed += sprite->m_AI == Brick(placed);
    EXPECT_EQ(placed, Round().GetBrickCount());

    editor.SetSelection({Brick(0), Brick(1)});
    Key(TypedKey::kRight);
    Key(TypedKey::kDown);
    EXPECT_EQ(X(0), -2.25f);
    EXPECT_EQ(Brick(1)->m_BrickPosition.y, 65.0f);
    EXPECT_EQ(RoundText().find("Brick Position=-2.250000,65.000000"), std::string::npos);

    Key(TypedKey::kEscape);
    EXPECT_EQ(CLevelEditor::Get(), nullptr);
    EXPECT_FALSE(LevelEditor_IsOpen());
    EXPECT_EQ(GetLevelEditorWindow(), nullptr);
    EXPECT_TRUE(CheatCodes::IsEnabled());
    EXPECT_EQ(game_->GetGameState(), BrickGameState::MainMenu);
    EXPECT_NE(RoundText().find("Brick Position=-2.250000,65.000000"), std::string::npos);
}

TEST_F(LevelEditorTest, ALeftDragMovesTheWholeSelectionPastFivePixelsAndABandOrCtrlClickSelects)
{
    CLevelEditor& editor = OpenEditor(false);
    editor.SetSelection({Brick(0), Brick(1), Brick(2)});
    const float before[3] = {X(0), X(1), X(2)};
    Press(0, CentreX(Brick(1)), CentreY(Brick(1)));
    MoveTo(CentreX(Brick(1)) + 4, CentreY(Brick(1)));
    EXPECT_EQ(X(1), before[1]) << "within the drag threshold";
    MoveTo(CentreX(Brick(1)) + 20, CentreY(Brick(1)));
    Release(0);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(X(i), before[i] + 20.0f) << i;
    EXPECT_EQ(editor.GetSelection().GetCount(), 3u);

    // A band from empty space above the first row over two bricks.
    const int top = CentreY(Brick(8)) - 40;
    ASSERT_EQ(editor.BrickAtPoint(CentreX(Brick(8)), top), nullptr);
    Press(0, CentreX(Brick(8)), top);
    MoveTo(CentreX(Brick(9)), CentreY(Brick(9)));
    EXPECT_NE(editor.GetBand().left, -1);
    Release(0);
    EXPECT_EQ(editor.GetBand().left, -1);
    EXPECT_EQ(editor.GetSelection().ToVector(), (std::vector<CBrickBase*>{Brick(8), Brick(9)}));

    // Ctrl+click takes a selected brick out and adds another as primary.
    Hold(KeyCode::LeftControl, true);
    Press(0, CentreX(Brick(8)), CentreY(Brick(8)));
    Release(0);
    Press(0, CentreX(Brick(11)), CentreY(Brick(11)));
    Release(0);
    Hold(KeyCode::LeftControl, false);
    EXPECT_EQ(editor.GetSelection().ToVector(), (std::vector<CBrickBase*>{Brick(9), Brick(11)}));
    EXPECT_EQ(editor.GetPrimaryBrick(), Brick(11));
}

// A band is one change of the selection, however many bricks it meets: a
// listener hears as much of a band over ten bricks as of one over two, and
// a property window opens only for a band that leaves one brick selected.
TEST_F(LevelEditorTest, ABandOverManyBricksIsOneChangeOfTheSelection)
{
    CLevelEditor& editor = OpenEditor(false);
    struct Recorder : CJWindow
    {
        Recorder() : CJWindow(nullptr) {}
        void OnChildNotify(CJWindow*, int) override { ++calls; }
        int calls = 0;
    } recorder;
    const auto band = [&](uint32_t from, uint32_t to) {
        const int top = CentreY(Brick(from)) - 40;
        ASSERT_EQ(editor.BrickAtPoint(CentreX(Brick(from)) - 2, top), nullptr);
        Press(0, CentreX(Brick(from)) - 2, top);
        MoveTo(CentreX(Brick(to)), CentreY(Brick(to)));
        Release(0);
    };
    editor.BeginPickMode(&recorder);
    band(8, 9);
    EXPECT_EQ(editor.GetSelection().ToVector(), (std::vector<CBrickBase*>{Brick(8), Brick(9)}));
    const int forTwo = std::exchange(recorder.calls, 0);
    band(0, 9);
    ASSERT_GE(editor.GetSelection().GetCount(), 10u);
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_TRUE(editor.GetSelection().Contains(Brick(i))) << i;
    EXPECT_GT(forTwo, 0);
    EXPECT_EQ(recorder.calls, forTwo) << "told as often for ten bricks as for two";
    editor.EndPickMode();

    band(0, 9);
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr) << "no window for ten bricks";
    band(9, 9);
    EXPECT_EQ(editor.GetSoleSelectedBrick(), Brick(9));
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), Brick(9));
}

TEST_F(LevelEditorTest, ASnappedDragJumpsOntoANeighboursVertexAndBreaksFreeBeyondTheRadius)
{
    CLevelEditor& editor = OpenEditor(true);
    // The first brick alone, 4 px below a brick of the second row.
    const uint32_t below = 20;
    editor.SelectBrick(Brick(0), false);
    Brick(0)->m_BrickPosition = Brick(below)->m_BrickPosition;
    Brick(0)->m_BrickPosition.y += 22.0f + 4.0f;
    editor.ReplaceBricks();
    const float start = Brick(0)->m_BrickPosition.y;
    editor.SnapMoveSelection(0, 1, -1);
    const float jumped = Brick(0)->m_BrickPosition.y;
    EXPECT_LT(jumped, start) << "it jumps up onto the neighbour";
    EXPECT_GE(jumped, start - 6.0f);
    int steps = 1;
    while (Brick(0)->m_BrickPosition.y == jumped && steps < 30)
    {
        editor.SnapMoveSelection(0, 1, -1);
        ++steps;
    }
    EXPECT_GE(steps, 3) << "held while the drag stays within 6 px";
    EXPECT_LT(steps, 14);
    EXPECT_GT(Brick(0)->m_BrickPosition.y, jumped + 6.0f) << "breaking free takes the whole drag";

    // Shift drags without snapping: one pixel a step.
    Hold(KeyCode::LeftShift, true);
    const int x = CentreX(Brick(0));
    const int y = CentreY(Brick(0));
    Press(0, x, y);
    MoveTo(x, y + 5);
    const float free = Brick(0)->m_BrickPosition.y;
    MoveTo(x, y + 6);
    Hold(KeyCode::LeftShift, false);
    Release(0);
    EXPECT_EQ(Brick(0)->m_BrickPosition.y, free + 1.0f);
}

TEST_F(LevelEditorTest, TheRightButtonMakesSnappedBricksAndRepaintsKeepingTheRestAndInsertMakesOneAtTheMouse)
{
    CLevelEditor& editor = OpenEditor(true);
    const uint32_t blue = Style("Play/Blue");
    ASSERT_NE(blue, VirtualArrayBase::kNoIndex);
    ASSERT_TRUE(editor.GetStatusWindow()->SelectStyle(blue));
    // The palette at the top right covers the first row's end: the designer moves it.
    editor.GetStatusWindow()->SetPosition(0, 440);
    // 15 px right of the top row's last brick, which ends at the playfield's
    // right edge: edge to edge the new one would lie partly under the score
    // board; if one is laid, it lies wholly on the playfield.
    const uint32_t before = Round().GetBrickCount();
    Press(1, CentreX(Brick(14)) + 40 + 15, CentreY(Brick(14)));
    Release(1);
    ASSERT_LE(Round().GetBrickCount(), before + 1);
    if (Round().GetBrickCount() > before)
    {
        FrameRect bounds;
        Brick(before)->GetStyleSheet()->m_CollisionPoly.GetBoundsAt(Brick(before)->GetStartingCentre(), &bounds);
        EXPECT_LE(bounds.right, Round().GetBrickArea().right);
        editor.SelectBrick(Brick(before), false);
        editor.DeleteSelection();
    }
    // With the row's last brick gone there is room: 15 px right of the one
    // before it, the new brick is snapped edge to edge.
    editor.SelectBrick(Brick(14), false);
    editor.DeleteSelection();
    const uint32_t count = Round().GetBrickCount();
    const uint32_t last = 13;
    Press(1, CentreX(Brick(last)) + 40 + 15, CentreY(Brick(last)));
    Release(1);
    ASSERT_EQ(Round().GetBrickCount(), count + 1);
    CBrickBase* made = Brick(count);
    EXPECT_EQ(made->m_StyleSheetIndex, blue);
    EXPECT_NEAR(made->m_BrickPosition.x - X(last), 39.5f, 1.0f);
    // On a corner of its neighbour or of the lower row's brick under that
    // one, whichever the snap meets first: the rows lie 2 px apart.
    EXPECT_NEAR(made->m_BrickPosition.y, Brick(last)->m_BrickPosition.y, 2.0f);
    EXPECT_EQ(editor.GetSoleSelectedBrick(), made);

    // A right click on a red brick repaints it blue: name and place kept.
    const DString name = Brick(0)->m_Name;
    const Vector2D place = Brick(0)->m_BrickPosition;
    CBrickBase* old = Brick(0);
    Press(1, CentreX(old), CentreY(old));
    Release(1);
    EXPECT_EQ(Round().GetBrickCount(), count + 1);
    CBrickBase* repainted = Round().FindBrickByName(name);
    ASSERT_NE(repainted, nullptr);
    EXPECT_EQ(repainted->m_StyleSheetIndex, blue);
    EXPECT_EQ(repainted->m_BrickPosition.x, place.x);
    EXPECT_EQ(repainted->m_BrickPosition.y, place.y);
    EXPECT_EQ(editor.GetSoleSelectedBrick(), repainted);

    // The middle button picks a brick's style into the palette.
    const uint32_t red = Brick(1)->m_StyleSheetIndex;
    Press(2, CentreX(Brick(1)), CentreY(Brick(1)));
    Release(2);
    EXPECT_EQ(editor.GetStatusWindow()->GetSelectedStyle(), red);

    // Insert: a brick of the palette style centred on the mouse, not selected
    // (the property window of a sole brick would take the key first).
    editor.SelectBrick(nullptr, false);
    GetMouseState().OnSystemMove(500, 400);
    Key(TypedKey::kInsert);
    ASSERT_EQ(Round().GetBrickCount(), count + 2);
    EXPECT_EQ(Brick(count + 1)->m_BrickPosition.x, 466.0f);
    EXPECT_EQ(Brick(count + 1)->m_BrickPosition.y, 377.0f);
    EXPECT_EQ(Brick(count + 1)->m_StyleSheetIndex, red);
    EXPECT_EQ(editor.GetSelection().GetCount(), 0u);
}

// A right click that does not move lays one brick, also where the snap moves
// it away from the pointer and the pointer is refreshed while the button is held.
TEST_F(LevelEditorTest, ARightClickNearABrickLaysOneBrickWhereverTheSnapPutsIt)
{
    CLevelEditor& editor = OpenEditor(true);
    ASSERT_TRUE(editor.GetStatusWindow()->SelectStyle(Style("Play/Blue")));
    editor.GetStatusWindow()->SetPosition(0, 440);
    // The round's last brick, at the end of its lowest row: below and beside it
    // is free. 44 and 48 px below it the snap pulls the new brick up, off the pointer.
    CBrickBase* last = Brick(Round().GetBrickCount() - 1);
    const struct
    {
        int dx, dy;
    } clicks[] = {{0, 28}, {0, 44}, {0, 48}, {56, 0}};
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const uint32_t count = Round().GetBrickCount();
        Press(1, CentreX(last) + c.dx, CentreY(last) + c.dy);
        Frame();
        Frame();
        Release(1);
        EXPECT_EQ(Round().GetBrickCount(), count + 1);
        editor.SetSelection(std::vector<CBrickBase*>(Round().GetBricks().begin() + count, Round().GetBricks().end()));
        editor.DeleteSelection();
        ASSERT_EQ(Round().GetBrickCount(), count);
    }
}

TEST_F(LevelEditorTest, TheWheelStepsThroughTheStylesTheBrickAcceptsOfItsBackgroundNeverStyleZero)
{
    CLevelEditor& editor = OpenEditor(false);
    editor.SetSelection({Brick(0), Brick(1)});
    const uint32_t start = Brick(0)->m_StyleSheetIndex;
    std::vector<uint32_t> seen;
    for (int step = 0; step < 40; ++step)
    {
        editor.OnMouseWheel(1, MousePoint{700, 500});
        const uint32_t style = Brick(0)->m_StyleSheetIndex;
        EXPECT_EQ(Brick(1)->m_StyleSheetIndex, style);
        EXPECT_NE(style, 0u);
        CBrickStyleSheet* sheet = GetStyleSheetList().GetAt(style);
        EXPECT_TRUE(Brick(0)->AcceptsStyleSheet(sheet));
        seen.push_back(style);
        if (style == start)
            break;
    }
    ASSERT_GE(seen.size(), 2u) << "the data's play background has more than one brick style";
    EXPECT_EQ(seen.back(), start) << "it wraps round";
    editor.OnMouseWheel(-1, MousePoint{700, 500});
    EXPECT_EQ(Brick(0)->m_StyleSheetIndex, seen[seen.size() - 2]) << "down steps back";

    // Enter: the primary brick's window, owned by what holds the round.
    Key(TypedKey::kEnter);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), Brick(0));
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetOwner(), editor.GetObjectHoldingRound());
}

TEST_F(LevelEditorTest, CopyThenPastePutsTheFirstCloneCentredOnTheMouseAndTheOthersAtTheirOffsets)
{
    CLevelEditor& editor = OpenEditor(false);
    EXPECT_FALSE(editor.Copy(false));
    editor.SetSelection({Brick(0), Brick(1), Brick(16)});
    ASSERT_TRUE(editor.Copy(true));
    const uint32_t count = Round().GetBrickCount();
    GetMouseState().OnSystemMove(400, 300);
    ASSERT_TRUE(editor.Paste(false));
    ASSERT_TRUE(editor.Paste(true));
    ASSERT_EQ(Round().GetBrickCount(), count + 3);
    const float dx = 366.0f - X(0);
    const float dy = 277.0f - Brick(0)->m_BrickPosition.y;
    for (uint32_t i = 0; i < 3; ++i)
    {
        CBrickBase* source = Brick(i == 2 ? 16 : i);
        EXPECT_EQ(Brick(count + i)->m_BrickPosition.x, source->m_BrickPosition.x + dx) << i;
        EXPECT_EQ(Brick(count + i)->m_BrickPosition.y, source->m_BrickPosition.y + dy) << i;
        EXPECT_NE(Brick(count + i), source);
    }
    EXPECT_EQ(editor.GetSelection().ToVector(),
              (std::vector<CBrickBase*>{Brick(count), Brick(count + 1), Brick(count + 2)}));
    EXPECT_EQ(editor.GetPrimaryBrick(), Brick(count + 2));

    // Cut takes them off the round again.
    ASSERT_TRUE(editor.Cut(true));
    EXPECT_EQ(Round().GetBrickCount(), count);
    EXPECT_EQ(editor.GetSelection().GetCount(), 0u);
}

TEST_F(LevelEditorTest, DeletingABrickForgetsItInThePropertyHistory)
{
    CLevelEditor& editor = OpenEditor(false);
    CBrickBase* doomed = Brick(0);
    editor.SelectBrick(doomed, false);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), doomed);
    CBrickStyleSheet* sheet = doomed->GetStyleSheet();
    LevelEditor_OpenPropertyWindow(sheet, sheet);
    Frame();
    ASSERT_GE(PropertyHistory_GetCount(), 1u);
    editor.DeleteSelection();
    EXPECT_EQ(Round().FindBrickByName(DString("Brick#101")), nullptr);
    ASSERT_EQ(PropertyHistory_GetCount(), 1u) << "the brick's entry alone goes";
    EXPECT_EQ(PropertyHistory_GetEntry(0).object, sheet);
    LevelEditor_OpenPropertyWindow(sheet, sheet);
    Frame();
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    CJButton* back = CPropertyWindow::GetCurrent()->GetBackButton();
    EXPECT_TRUE(back == nullptr || !back->IsVisible()) << "nothing to go back to";
}

TEST_F(LevelEditorTest, EscapeInAPropertyFieldTakesTheTypingBackAndASecondEscapeClosesTheWindow)
{
    CLevelEditor& editor = OpenEditor(false);
    editor.SetSelection({Brick(0)});
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    const std::string name = Brick(0)->m_Name.CStr();
    CPropertyEditor* row = Row("Name");
    ASSERT_NE(row, nullptr);
    window->ShowRow(row);
    Type("Zed");
    ASSERT_STREQ(Brick(0)->m_Name.CStr(), "Zed") << "written through as typed";
    Key(TypedKey::kEscape);
    EXPECT_EQ(Brick(0)->m_Name.CStr(), name);
    EXPECT_EQ(row->GetControls().front()->GetTextCStr(), name) << "the field back to its value";
    EXPECT_EQ(CPropertyWindow::GetCurrent(), window) << "the window stays";
    // Nothing typed: Escape closes the window, and the editor stays.
    Key(TypedKey::kEscape);
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CLevelEditor::Get(), &editor);
    EXPECT_EQ(Brick(0)->m_Name.CStr(), name);
    Key(TypedKey::kEscape);
}

TEST_F(LevelEditorTest, APositionTypedInThePropertyWindowMovesTheBrickAtOnceAndReturnKeepsItsPage)
{
    CLevelEditor& editor = OpenEditor(false);
    editor.SetSelection({Brick(0)});
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    CPropertyEditor* row = Row("Brick Position");
    ASSERT_NE(row, nullptr);
    window->ShowRow(row);
    const uint32_t page = window->GetTabs()->GetSelected();
    ASSERT_NE(page, 0u) << "the position is on a later page than the first";
    ASSERT_NE(Brick(0)->m_Sprite, nullptr);
    const float offset = Brick(0)->m_Sprite->m_Position.x - X(0);
    Type("200");
    EXPECT_EQ(X(0), 200.0f);
    ASSERT_NE(Brick(0)->m_Sprite, nullptr);
    EXPECT_EQ(Brick(0)->m_Sprite->m_Position.x, 200.0f + offset) << "the brick on the playfield moved";
    Key(TypedKey::kEnter);
    EXPECT_EQ(CPropertyWindow::GetCurrent(), window) << "Return opens no other window";
    EXPECT_EQ(window->GetTabs()->GetSelected(), page);
    EXPECT_EQ(X(0), 200.0f);
    // Return ended the typing: Escape has nothing to take back and closes.
    Key(TypedKey::kEscape);
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(X(0), 200.0f);
    Key(TypedKey::kEscape);
}

// A click that selects one brick shows its window, but Delete, the arrows
// and "p" stay the editor's (README's keys); Escape closes that window
// first. A click into the window gives it the keyboard.
TEST_F(LevelEditorTest, TheWindowAClickOpensLeavesTheEditorsKeysToTheEditorUntilAClickIntoIt)
{
    CLevelEditor& editor = OpenEditor(false);
    const float x1 = X(1);
    const std::string name1 = Brick(1)->m_Name.CStr();
    Press(0, CentreX(Brick(1)), CentreY(Brick(1)));
    Release(0);
    ASSERT_EQ(editor.GetSoleSelectedBrick(), Brick(1));
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->KeysWaitForPress());
    Key(TypedKey::kRight);
    Key(TypedKey::kRight);
    EXPECT_EQ(X(1), x1 + 2.0f) << "the arrows nudge the brick";
    Key('p');
    EXPECT_STREQ(Brick(1)->m_Name.CStr(), name1.c_str()) << "\"p\" is not the brick's name";
    EXPECT_TRUE(editor.GetStatusWindow()->GetPolygonTool()->GetChecked()) << "\"p\" edits the brick's polygon";
    Key('p');
    EXPECT_FALSE(editor.GetStatusWindow()->GetPolygonTool()->GetChecked());
    CBrickBase* doomed = Brick(1);
    const uint32_t count = Round().GetBrickCount();
    Key(TypedKey::kDelete);
    EXPECT_EQ(Round().GetBrickCount(), count - 1) << "Delete removes the brick";
    for (uint32_t i = 0; i < Round().GetBrickCount(); ++i)
        EXPECT_NE(Brick(i), doomed);

    Press(0, CentreX(Brick(1)), CentreY(Brick(1)));
    Release(0);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    Key(TypedKey::kEscape);
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr) << "Escape closes the window first";
    EXPECT_EQ(CLevelEditor::Get(), &editor);

    // Clicked into, the window takes the keys: Delete is the name field's.
    Press(0, CentreX(Brick(2)), CentreY(Brick(2)));
    Release(0);
    window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    CPropertyEditor* row = Row("Name");
    ASSERT_NE(row, nullptr);
    CJWindow* field = row->GetControls().front();
    window->SetPosition(0, 300);
    Frame();
    const FrameRect at = field->GetScreenRect();
    GetMouseState().OnSystemMove(at.left + 2, at.top + 2);
    GetMouseState().OnButtonDown(1u, false);
    Frame();
    Release(0);
    EXPECT_FALSE(window->KeysWaitForPress());
    const uint32_t kept = Round().GetBrickCount();
    Key(TypedKey::kEnd);
    Key(TypedKey::kBackspace);
    Key(TypedKey::kDelete);
    EXPECT_EQ(Round().GetBrickCount(), kept);
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
}

// Whether a row's value is what was typed or pasted into it, text given per
// entry (a pasted "r,g,b" or "x,y" in order; a lone number for the focused
// box), or refused with a word and the value as it was: shown afresh from the
// value, the row shows that text (numbers as numbers).
void ExpectTakenOrRefusedWithAWord(CPropertyEditor* row, const std::string& entered, const std::string& valueBefore,
                                   const CJWindow* focused, bool typing = false)
{
    std::vector<CJEditBox*> boxes;
    for (CJWindow* control : row->GetControls())
        if (auto* entry = dynamic_cast<CJNumberEntry*>(control))
            boxes.push_back(entry->GetEditBox());
        else if (auto* box = dynamic_cast<CJEditBox*>(control))
            boxes.push_back(box);
    ASSERT_FALSE(boxes.empty());
    bool word = row->GetRefusalWord().IsNotEmpty();
    for (CJEditBox* box : boxes)
        word = word || box->GetRefusal().IsNotEmpty();
    const std::string value = row->GetDescriptor()->ToText(row->GetBase()).CStr();
    if (word)
    {
        EXPECT_EQ(value, valueBefore) << "\"" << entered << "\" refused, yet the value changed";
        return;
    }
    if (typing)
    {
        // Half typed on its way ("-", "."): no word, and nothing taken. A
        // number taken is not shown afresh here, which would start a new
        // typing.
        char* end = nullptr;
        std::strtod(entered.c_str(), &end);
        if (entered.empty() || !end || *end != '\0')
        {
            EXPECT_EQ(value, valueBefore) << "\"" << entered << "\" half typed, yet the value changed";
        }
        return;
    }
    row->Refresh();
    std::vector<std::string> fields{entered};
    if (boxes.size() > 1)
    {
        fields.clear();
        std::stringstream parts(entered);
        for (std::string field; std::getline(parts, field, ',');)
            fields.push_back(field);
    }
    if (fields.size() == 1 && boxes.size() > 1)
    {
        const auto box = std::find(boxes.begin(), boxes.end(), focused);
        ASSERT_NE(box, boxes.end()) << "\"" << entered << "\" taken with no box focused";
        boxes = {*box};
    }
    ASSERT_EQ(fields.size(), boxes.size()) << "\"" << entered << "\" taken with no word as " << value;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const std::string shown = boxes[i]->GetTextCStr();
        if (boxes.size() == 1 && dynamic_cast<CStringPropertyEditor*>(row))
        {
            EXPECT_EQ(shown, fields[i]);
            continue;
        }
        char* end = nullptr;
        const double typed = std::strtod(fields[i].c_str(), &end);
        ASSERT_TRUE(end && *end == '\0' && !fields[i].empty())
            << "\"" << entered << "\" taken with no word as " << value;
        EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), typed, 1e-4 * std::max(1.0, std::fabs(typed)))
            << "\"" << entered << "\" taken as " << value;
    }
}

// Letters, digits and symbols typed into each kind of field of a brick's,
// the round's and a power-up's window, then pasted: each is the field's
// (taken, or refused with a word and the value kept), no other window opens
// and no button is pressed (no other row changes).
TEST_F(LevelEditorTest, EveryCharacterTypedIntoAFieldIsTheFieldsAndPressesNoButton)
{
    CLevelEditor& editor = OpenEditor(false);
    struct Kind
    {
        const char* name;
        bool (*is)(CPropertyEditor*);
    };
    const Kind kinds[] = {
        {"text", [](CPropertyEditor* r) { return dynamic_cast<CStringPropertyEditor*>(r) != nullptr; }},
        {"number",
         [](CPropertyEditor* r) {
             return dynamic_cast<CNumberPropertyEditor<CIntProperty>*>(r) ||
                    dynamic_cast<CNumberPropertyEditor<CUIntProperty>*>(r) ||
                    dynamic_cast<CNumberPropertyEditor<CFloatProperty>*>(r) ||
                    dynamic_cast<CNumberPropertyEditor<CTimeProperty>*>(r);
         }},
        {"point",
         [](CPropertyEditor* r) {
             return dynamic_cast<CPointPropertyEditor<IntPoint>*>(r) ||
                    dynamic_cast<CPointPropertyEditor<Vector2D>*>(r);
         }},
        {"colour", [](CPropertyEditor* r) { return dynamic_cast<CColorPropertyEditor*>(r) != nullptr; }},
        {"list", [](CPropertyEditor* r) { return dynamic_cast<CListItemEditor*>(r) != nullptr; }},
    };
    // The editor's own keys and hot keys of the windows among them; digits
    // past every number field's range, a float's too.
    const std::string typed = "awebl`p#@/ E7-.";
    const std::string pastEveryRange(40, '9');
    // Pasted whole over a field's text: numbers and text forms within and
    // beyond ranges, letters and symbols.
    const char* const pasted[] = {"12",    "-7",     "0.5",      "99999999999", "1e5",     "abc",    "#@/",
                                  "12,34", "0.5,-3", "10,20,30", "10,20,30,40", "300,0,0", "-1,0,0", "0,0,2555"};
    std::set<std::string> kindsSeen;
    for (int which = 0; which < 3; ++which)
        for (const Kind& kind : kinds)
        {
            if (which == 2 && std::string(kind.name) != "colour")
                continue;
            CPropertyWindow* window = OpenTypingWindow(editor, which);
            ASSERT_NE(window, nullptr);
            CPropertyEditor* row = nullptr;
            for (CPropertyEditor* candidate : window->GetRows())
                if (!row && kind.is(candidate) && candidate->GetControls().size() != 0 &&
                    candidate->GetControls().front()->IsEnabled())
                    row = candidate;
            if (!row)
                continue;
            kindsSeen.insert(kind.name);
            const std::string rowName = row->GetDescriptor()->GetName();
            SCOPED_TRACE(std::string(which == 0   ? "brick's "
                                     : which == 1 ? "round's "
                                                  : "power-up's ") +
                         kind.name + " row " + rowName);
            const bool numbers = kind.name != std::string("text") && kind.name != std::string("list");
            // Every other row's value, and the windows open.
            std::vector<std::pair<std::string, std::string>> others;
            for (CPropertyEditor* other : window->GetRows())
                if (other != row && other->GetBase())
                    others.emplace_back(other->GetDescriptor()->GetName(),
                                        other->GetDescriptor()->ToText(other->GetBase()).CStr());
            const size_t rows = window->GetRows().size();
            const CJWindow* front = Screen()->GetFirstChild();
            const CPropertyDescriptor* property = row->GetDescriptor();
            CObject* object = window->GetObject();
            window->ShowRow(row);
            ASSERT_TRUE(Screen()->GetKeyboardWindow()->TakesTypedCharacters()) << "the row's field has the keyboard";
            bool moved = false;
            // The value the field's typing starts from: a text refused
            // whole leaves it, whatever the characters before it took.
            const std::string valueBefore = property->ToText(row->GetBase()).CStr();
            const std::string keys = numbers ? typed + '\t' + pastEveryRange : typed;
            for (const char* c = keys.c_str(); *c; ++c)
            {
                if (*c == '\t')
                {
                    // The digits past the range over the whole field.
                    Key(TypedKey::kSelectAll);
                    continue;
                }
                auto* box = dynamic_cast<CJEditBox*>(Screen()->GetKeyboardWindow());
                const std::string before = box ? box->GetTextCStr() : "";
                const bool wholeSelected = box && box->GetSelectionStart() != box->GetSelectionEnd();
                Key(*c);
                // A list's typed search may choose another item (the window is
                // built again on the same object); a sheet too big for the
                // brick's place moves it, and a box says so.
                if (auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild());
                    box && std::string(kind.name) == "list" &&
                    std::string(box->GetTextCStr()) == "Brick Kept On The Playfield")
                {
                    Key(TypedKey::kEnter);
                    moved = true;
                }
                window = CPropertyWindow::GetCurrent();
                ASSERT_NE(window, nullptr) << "'" << *c << "' closed the window";
                ASSERT_EQ(window->GetObject(), object) << "'" << *c << "' opened another window";
                ASSERT_EQ(Screen()->GetFirstChild(), front)
                    << "'" << *c << "' opened " << Screen()->GetFirstChild()->GetTextCStr() << ": "
                    << (dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild())
                            ? MessageText(Screen()->GetFirstChild())
                            : "");
                ASSERT_TRUE(Screen()->GetKeyboardWindow()->TakesTypedCharacters()) << "'" << *c << "'";
                ASSERT_NE(window->FindRowOfFocus(), nullptr);
                ASSERT_EQ(window->FindRowOfFocus()->GetDescriptor(), property) << "'" << *c << "' moved the keyboard";
                ASSERT_EQ(window->GetRows().size(), rows) << "'" << *c << "' pressed a row's button";
                row = window->FindRowOfFocus();
                if (box && box == Screen()->GetKeyboardWindow())
                {
                    const std::string after = box->GetTextCStr();
                    const bool taken = after == (wholeSelected ? std::string(1, *c) : before + *c);
                    EXPECT_TRUE(taken || (after == before && box->GetRefusal().IsNotEmpty()))
                        << "'" << *c << "': \"" << before << "\" became \"" << after << "\" with no word";
                    // The field's text is the value, or refused whole (a word,
                    // or half typed) and the value the one typing began from.
                    if (numbers)
                        ExpectTakenOrRefusedWithAWord(row, after, valueBefore, box, true);
                }
            }
            // The digits past every range, typed one by one: refused whole
            // with a word, the field showing them, the value as it was.
            if (numbers)
            {
                auto* box = dynamic_cast<CJEditBox*>(Screen()->GetKeyboardWindow());
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(std::string(box->GetTextCStr()), pastEveryRange);
                EXPECT_TRUE(row->GetRefusalWord().IsNotEmpty() || box->GetRefusal().IsNotEmpty());
                EXPECT_EQ(std::string(property->ToText(row->GetBase()).CStr()), valueBefore)
                    << pastEveryRange << " typed";
            }
            // Pasted with Ctrl+V over the whole field (a point's or colour's
            // row takes its whole text form), and through a number row's own
            // Paste, as its named boxes have it.
            for (const char* text : kind.name == std::string("list")
                                        ? std::vector<const char*>{}
                                        : std::vector<const char*>(std::begin(pasted), std::end(pasted)))
                for (const bool ownPaste : {false, true})
                {
                    if (ownPaste && !dynamic_cast<CNumberPropertyEditor<CIntProperty>*>(row) &&
                        !dynamic_cast<CNumberPropertyEditor<CUIntProperty>*>(row) &&
                        !dynamic_cast<CNumberPropertyEditor<CFloatProperty>*>(row) &&
                        !dynamic_cast<CNumberPropertyEditor<CTimeProperty>*>(row))
                        continue;
                    SCOPED_TRACE(std::string(ownPaste ? "the row's Paste of " : "Ctrl+V of ") + text);
                    Key(TypedKey::kSelectAll);
                    const CJWindow* focused = Screen()->GetKeyboardWindow();
                    const std::string before = property->ToText(row->GetBase()).CStr();
                    auto* field = dynamic_cast<CJEditBox*>(Screen()->GetKeyboardWindow());
                    const std::string fieldBefore = field ? field->GetTextCStr() : "";
                    ASSERT_TRUE(Clipboard_SetText(DString(text)));
                    if (ownPaste)
                        ASSERT_TRUE(row->Paste(false));
                    else
                        Key(TypedKey::kCtrlV);
                    window = CPropertyWindow::GetCurrent();
                    ASSERT_NE(window, nullptr);
                    ASSERT_EQ(window->GetObject(), object) << "another window opened";
                    ASSERT_EQ(Screen()->GetFirstChild(), front)
                        << "opened " << Screen()->GetFirstChild()->GetTextCStr() << ": "
                        << (dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild())
                                ? MessageText(Screen()->GetFirstChild())
                                : "");
                    ASSERT_NE(window->FindRowOfFocus(), nullptr);
                    ASSERT_EQ(window->FindRowOfFocus()->GetDescriptor(), property) << "the keyboard moved";
                    ASSERT_EQ(window->GetRows().size(), rows) << "a row's button was pressed";
                    row = window->FindRowOfFocus();
                    ExpectTakenOrRefusedWithAWord(row, text, before, focused);
                    // A character a number field refuses typed refuses the
                    // paste, which leaves the field as it was ("abc" is not
                    // left standing there).
                    if (numbers && field && field == Screen()->GetKeyboardWindow() &&
                        std::string(text).find_first_not_of("0123456789.,-") != std::string::npos)
                    {
                        EXPECT_EQ(std::string(field->GetTextCStr()), fieldBefore);
                    }
                }
            std::vector<std::pair<std::string, std::string>> now;
            for (CPropertyEditor* other : window->GetRows())
                if (other != row && other->GetBase())
                    now.emplace_back(other->GetDescriptor()->GetName(),
                                     other->GetDescriptor()->ToText(other->GetBase()).CStr());
            if (moved)
                for (auto* values : {&now, &others})
                    std::erase_if(*values, [](const auto& value) { return value.first == "Brick Position"; });
            EXPECT_EQ(now, others) << "a button was pressed";
            Key(TypedKey::kEscape);
            ClosePropertyWindow();
            Frame();
            // A brick the typing left partly off the playfield is moved as the
            // window closes, and a modal box says so: the designer answers it
            // before the next window (which opens behind it) takes keys.
            CloseBoxes("Brick Kept On The Playfield");
        }
    EXPECT_EQ(kindsSeen, (std::set<std::string>{"text", "number", "point", "colour", "list"}));
    EXPECT_EQ(CLevelEditor::Get(), &editor);
}

// A number row's range in display units, when it has one.
template <class P>
bool ShownRange(CPropertyDescriptor* descriptor, double* low, double* high)
{
    auto* property = dynamic_cast<P*>(descriptor);
    if (!property || !property->IsBounded())
        return false;
    using V = typename P::ValueType;
    // The unsigned type shows its bits as unsigned.
    const auto shown = [&](V value) {
        if constexpr (std::is_same_v<V, uint32_t>)
            return double(uint32_t(property->GetUnitConverter()->ToDisplay(int32_t(value))));
        else
            return double(property->GetUnitConverter()->ToDisplay(value));
    };
    *low = std::min(shown(property->GetMinimum()), shown(property->GetMaximum()));
    *high = std::max(shown(property->GetMinimum()), shown(property->GetMaximum()));
    return true;
}

// Texts past a row's range: a number row's whole numbers just past its ends,
// a point's beyond its type, a colour channel's past 0 .. 255.
std::vector<std::string> PastTheRange(CPropertyEditor* row)
{
    double low = 0.0;
    double high = 0.0;
    const auto whole = [](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.0f", value);
        return std::string(text);
    };
    if (ShownRange<CIntProperty>(row->GetDescriptor(), &low, &high) ||
        ShownRange<CUIntProperty>(row->GetDescriptor(), &low, &high) ||
        ShownRange<CFloatProperty>(row->GetDescriptor(), &low, &high) ||
        ShownRange<CTimeProperty>(row->GetDescriptor(), &low, &high))
        return {whole(std::floor(high) + 1.0), whole(std::ceil(low) - 1.0)};
    if (dynamic_cast<CPointPropertyEditor<Vector2D>*>(row))
        return {"999999", "-100001"};
    if (dynamic_cast<CPointPropertyEditor<IntPoint>*>(row))
        return {"2147483648", "-2147483649"};
    if (dynamic_cast<CColorPropertyEditor*>(row))
        return {"256", "300", "-1"};
    return {};
}

// A number typed past its row's range is refused whole, as the same text
// pasted is: the field keeps what was typed with a word beside it, and the
// value stays as it was, not the digits it passed on its way ("250" into a
// field of 1 to 100 is not 25; "999999" as a brick's X is not taken and then
// moved to the edge). Every bounded number row of a brick's and the round's
// window, the brick's position, a colour.
TEST_F(LevelEditorTest, ANumberTypedPastItsRangeIsRefusedWholeAsWhenPasted)
{
    CLevelEditor& editor = OpenEditor(false);
    size_t rowsSeen = 0;
    bool thumbnailQualitySeen = false;
    bool positionSeen = false;
    for (int which = 0; which < 3; ++which)
    {
        CPropertyWindow* window = OpenTypingWindow(editor, which);
        ASSERT_NE(window, nullptr);
        std::vector<std::string> names;
        for (CPropertyEditor* row : window->GetRows())
            if (!PastTheRange(row).empty() && row->GetControls().size() != 0 && row->GetControls().front()->IsEnabled())
                names.push_back(row->GetDescriptor()->GetName());
        for (const std::string& name : names)
            for (const std::string& text : PastTheRange(Row(name.c_str())))
            {
                SCOPED_TRACE(name + ": " + text + " (" + typeid(*Row(name.c_str())->GetDescriptor()).name() + ")");
                for (const bool pasted : {false, true})
                {
                    window = CPropertyWindow::GetCurrent();
                    ASSERT_NE(window, nullptr);
                    CPropertyEditor* row = Row(name.c_str());
                    ASSERT_NE(row, nullptr);
                    window->ShowRow(row);
                    auto* box = dynamic_cast<CJEditBox*>(Screen()->GetKeyboardWindow());
                    ASSERT_NE(box, nullptr);
                    const std::string before = row->GetDescriptor()->ToText(row->GetBase()).CStr();
                    Key(TypedKey::kSelectAll);
                    if (pasted)
                    {
                        ASSERT_TRUE(Clipboard_SetText(DString(text.c_str())));
                        Key(TypedKey::kCtrlV);
                    }
                    else
                    {
                        for (const char c : text)
                            Key(c);
                    }
                    row = window->FindRowOfFocus();
                    ASSERT_NE(row, nullptr);
                    EXPECT_EQ(std::string(box->GetTextCStr()), text) << (pasted ? "pasted" : "typed");
                    EXPECT_TRUE(row->GetRefusalWord().IsNotEmpty()) << (pasted ? "pasted" : "typed");
                    EXPECT_EQ(std::string(row->GetDescriptor()->ToText(row->GetBase()).CStr()), before)
                        << (pasted ? "pasted" : "typed");
                    // Return ends the typing: nothing is moved, no box opens.
                    Key(TypedKey::kEnter);
                    Frame();
                    ASSERT_EQ(dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild()), nullptr)
                        << MessageText(Screen()->GetFirstChild());
                    EXPECT_EQ(std::string(row->GetDescriptor()->ToText(row->GetBase()).CStr()), before);
                }
                ++rowsSeen;
                thumbnailQualitySeen = thumbnailQualitySeen || name == "Thumbnail Quality";
                positionSeen = positionSeen || (which == 0 && name == "Brick Position");
            }
        Key(TypedKey::kEscape);
        ClosePropertyWindow();
        Frame();
    }
    EXPECT_GT(rowsSeen, 5u);
    EXPECT_TRUE(thumbnailQualitySeen);
    EXPECT_TRUE(positionSeen);
    EXPECT_EQ(CLevelEditor::Get(), &editor);
}

// The whole of a brick lies on the playfield, clear of the score board:
// laid at an edge it moves in, a drag stops at the edge, and a position
// typed off the playfield is moved back once the typing ends, and said so.
TEST_F(LevelEditorTest, ABrickLaidDraggedOrTypedAtAnEdgeStaysWhollyOnThePlayfield)
{
    CLevelEditor& editor = OpenEditor(false);
    ASSERT_TRUE(editor.GetStatusWindow()->SelectStyle(Style("Play/Blue")));
    editor.GetStatusWindow()->SetPosition(0, 440);
    editor.SetSelection(std::vector<CBrickBase*>(Round().GetBricks().begin(), Round().GetBricks().end()));
    editor.DeleteSelection();
    const FrameRect area = Round().GetBrickArea();
    ASSERT_LT(area.right, 700) << "the score board is on the right";
    auto bounds = [](CBrickBase* b) {
        FrameRect r;
        b->GetStyleSheet()->m_CollisionPoly.GetBoundsAt(b->GetStartingCentre(), &r);
        return r;
    };
    auto inside = [&](CBrickBase* b) {
        const FrameRect r = bounds(b);
        return r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= area.bottom;
    };
    const struct
    {
        int x, y;
        bool atPointer;
    } laid[] = {{700, 200, false},          {area.right - 2, 120, false},      {area.left + 1, 300, false},
                {300, area.top + 1, false}, {area.right - 2, area.top, false}, {300, 400, true}};
    for (const auto& c : laid)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const uint32_t count = Round().GetBrickCount();
        Press(1, c.x, c.y);
        Release(1);
        ASSERT_EQ(Round().GetBrickCount(), count + 1);
        CBrickBase* made = Brick(count);
        EXPECT_TRUE(inside(made));
        EXPECT_EQ(CentreX(made) == c.x && CentreY(made) == c.y, c.atPointer);
    }
    EXPECT_EQ(bounds(Brick(0)).right, area.right) << "flush with the edge, not further in";

    // The safety bumper, nearly as wide as the playfield: laid at 500 it
    // moves left until its right end meets the edge; dragged on right it
    // stays, dragged left it follows.
    ASSERT_TRUE(editor.GetStatusWindow()->SelectStyle(Style("Safety Bumper")));
    const uint32_t bumpers = Round().GetBrickCount();
    Press(1, 500, 420);
    Release(1);
    ASSERT_EQ(Round().GetBrickCount(), bumpers + 1);
    CBrickBase* bumper = Brick(bumpers);
    EXPECT_TRUE(inside(bumper));
    EXPECT_EQ(bounds(bumper).right, area.right);
    const int placed = CentreX(bumper);
    editor.SelectBrick(bumper, false);
    Press(0, placed, 420);
    MoveTo(placed + 30, 420);
    MoveTo(placed + 60, 420);
    Release(0);
    EXPECT_EQ(CentreX(bumper), placed);
    Press(0, placed, 420);
    MoveTo(placed - 10, 420);
    MoveTo(placed - 20, 420);
    Release(0);
    EXPECT_EQ(CentreX(bumper), placed - 20);
    editor.DeleteSelection();
    ASSERT_TRUE(editor.GetStatusWindow()->SelectStyle(Style("Play/Blue")));

    // Dragged far right, the brick stops flush with the playfield's edge.
    CBrickBase* brick = Brick(Round().GetBrickCount() - 1);
    editor.SelectBrick(brick, false);
    Press(0, CentreX(brick), CentreY(brick));
    MoveTo(CentreX(brick) + 200, CentreY(brick));
    MoveTo(CentreX(brick) + 400, CentreY(brick));
    Release(0);
    EXPECT_TRUE(inside(brick));
    EXPECT_EQ(bounds(brick).right, area.right);

    const struct
    {
        const char* typed;
        bool moved;
    } typed[] = {{"700", true}, {"620", true}, {"200", false}};
    for (const auto& c : typed)
    {
        SCOPED_TRACE(c.typed);
        editor.SetSelection({brick});
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        ASSERT_NE(window, nullptr);
        window->ShowRow(Row("Brick Position"));
        Type(c.typed);
        EXPECT_EQ(brick->m_BrickPosition.x, float(std::atoi(c.typed))) << "not while typing";
        Key(TypedKey::kEnter);
        Frame();
        EXPECT_TRUE(inside(brick));
        EXPECT_EQ(brick->m_BrickPosition.x != float(std::atoi(c.typed)), c.moved);
        if (c.moved)
        {
            auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild());
            ASSERT_NE(box, nullptr);
            EXPECT_STREQ(box->GetTextCStr(), "Brick Kept On The Playfield");
            DString at;
            at.Format("%g, %g", double(brick->m_BrickPosition.x), double(brick->m_BrickPosition.y));
            EXPECT_NE(MessageText(box).find(at.CStr()), std::string::npos) << MessageText(box);
        }
        EXPECT_EQ(CloseBoxes("Brick Kept On The Playfield"), c.moved ? 1u : 0u);
    }

    // Pasted at an edge, the clones move in together: each lies wholly on
    // the playfield and their places to each other are those copied.
    CBrickBase* const copied[] = {Brick(3), Brick(5)};
    editor.SetSelection({copied[0], copied[1]});
    ASSERT_TRUE(editor.Copy(true));
    const struct
    {
        int x, y;
        bool atPointer;
    } pasted[] = {{area.right - 2, 200, false},
                  {400, area.bottom - 2, false},
                  {area.left, area.top, false},
                  {CentreX(copied[0]), CentreY(copied[0]), true}};
    for (const auto& c : pasted)
    {
        SCOPED_TRACE(testing::Message() << "pasted at " << c.x << "," << c.y);
        const uint32_t count = Round().GetBrickCount();
        GetMouseState().OnSystemMove(c.x, c.y);
        ASSERT_TRUE(editor.Paste(true));
        ASSERT_EQ(Round().GetBrickCount(), count + 2);
        CBrickBase* clones[] = {Brick(count), Brick(count + 1)};
        EXPECT_TRUE(inside(clones[0]));
        EXPECT_TRUE(inside(clones[1]));
        EXPECT_EQ(clones[1]->m_BrickPosition.x - clones[0]->m_BrickPosition.x,
                  copied[1]->m_BrickPosition.x - copied[0]->m_BrickPosition.x);
        EXPECT_EQ(clones[1]->m_BrickPosition.y - clones[0]->m_BrickPosition.y,
                  copied[1]->m_BrickPosition.y - copied[0]->m_BrickPosition.y);
        EXPECT_EQ(CentreX(clones[0]) == c.x && CentreY(clones[0]) == c.y, c.atPointer);
    }
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
}

TEST_F(LevelEditorTest, ThePropertyWindowKeepsItsDraggedPlaceWhenTheSelectionChanges)
{
    CLevelEditor& editor = OpenEditor(false);
    editor.SetSelection({Brick(0)});
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    // Where the designer dragged it.
    CPropertyWindow::GetCurrent()->SetPosition(300, 250);
    for (uint32_t i : {1u, 2u})
    {
        editor.SetSelection({Brick(i)});
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetObject(), Brick(i));
        EXPECT_EQ(window->GetRect().left, 300) << i;
        EXPECT_EQ(window->GetRect().top, 250) << i;
        Frame();
    }
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
}

// The right button held and dragged along an empty stretch below the rows,
// in steps of the given pixels: what it painted, in painting order.
class PaintingTest : public LevelEditorTest
{
protected:
    std::vector<CBrickBase*> Paint(int y, int from, int to, int step)
    {
        const uint32_t before = Round().GetBrickCount();
        Press(1, from, y);
        for (int x = from + step; x < to + step; x += step)
            MoveTo(std::min(x, to), y);
        Release(1);
        return std::vector<CBrickBase*>(Round().GetBricks().begin() + before, Round().GetBricks().end());
    }
    struct Box
    {
        float left, top, right, bottom;
    };
    static Box GridBox(CBrickBase* brick)
    {
        const Polygon2D* shape = brick->GetGridPolygon();
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (uint32_t i = 0; shape && i < shape->GetCount(); ++i)
        {
            box.left = std::min(box.left, shape->GetPoint(i).x + brick->m_BrickPosition.x);
            box.right = std::max(box.right, shape->GetPoint(i).x + brick->m_BrickPosition.x);
            box.top = std::min(box.top, shape->GetPoint(i).y + brick->m_BrickPosition.y);
            box.bottom = std::max(box.bottom, shape->GetPoint(i).y + brick->m_BrickPosition.y);
        }
        return box;
    }
    // Bricks that only touch do not overlap.
    static bool Overlap(const Box& a, const Box& b)
    {
        return std::min(a.right, b.right) - std::max(a.left, b.left) > 0.5f &&
               std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.5f;
    }
};

TEST_F(PaintingTest, ARightDragLaysBricksEdgeToEdgeThatNeverOverlapOneThereAtAnySpeed)
{
    CLevelEditor& editor = OpenEditor(true);
    ASSERT_TRUE(editor.GetStatusWindow()->SelectStyle(Style("Play/Blue")));
    editor.GetStatusWindow()->SetPosition(0, 540);
    // Rows below the round's bricks, far enough apart that one does not
    // snap to another.
    std::vector<float> slow;
    int y = 330;
    for (int step : {1, 3, 17, 400})
    {
        SCOPED_TRACE(step);
        const std::vector<CBrickBase*> made = Paint(y, 100, 500, step);
        ASSERT_GE(made.size(), 5u) << "a brick at least every 80 pixels";
        const Box first = GridBox(made.front());
        ASSERT_GT(first.right - first.left, 10.0f) << "the style has a grid shape";
        std::vector<float> lefts;
        for (CBrickBase* brick : made)
            lefts.push_back(GridBox(brick).left - first.left);
        if (step == 1)
        {
            slow = lefts;
            for (size_t i = 1; i < made.size(); ++i)
            {
                EXPECT_EQ(GridBox(made[i]).left, GridBox(made[i - 1]).right) << "edge to edge, brick " << i;
                EXPECT_EQ(GridBox(made[i]).top, first.top) << "in one row, brick " << i;
            }
        }
        else
        {
            EXPECT_EQ(lefts, slow) << "as a slow drag lays them";
        }
        for (CBrickBase* brick : made)
            for (uint32_t j = 0; j < Round().GetBrickCount(); ++j)
            {
                if (Brick(j) != brick)
                {
                    EXPECT_FALSE(Overlap(GridBox(brick), GridBox(Brick(j)))) << brick->m_Name.CStr();
                }
            }
        y += 55;
    }
    // Over the bricks just painted nothing more is laid.
    const uint32_t count = Round().GetBrickCount();
    EXPECT_TRUE(Paint(330, 100, 500, 7).empty());
    EXPECT_EQ(Round().GetBrickCount(), count);
    Key(TypedKey::kEscape);
}

// A round of the designer's own (the test's data has no game's mark) whose
// file can not be written: a box names the file, never the game's page.
TEST_F(LevelEditorTest, AnUnwritableRoundRefusesEveryChangeAndSaysSoOnceTheButtonsAreUp)
{
    fs::permissions(folder_.File(kRoundFile), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string text = RoundText();
    CLevelEditor& editor = OpenEditor(false);
    ASSERT_FALSE(editor.IsWritable());
    ASSERT_TRUE(editor.GetStatusWindow()->SelectStyle(Style("Play/Blue")));
    const uint32_t count = Round().GetBrickCount();
    const float x = X(0);
    editor.SelectBrick(Brick(0), false);
    Press(0, CentreX(Brick(0)), CentreY(Brick(0)));
    MoveTo(CentreX(Brick(0)) + 30, CentreY(Brick(0)));
    size_t boxes = CloseBoxes("Round Not Changed");
    EXPECT_EQ(boxes, 0u) << "not while a button is held";
    Release(0);
    Frame();
    auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild());
    ASSERT_NE(box, nullptr);
    std::string said;
    for (CJWindow* child = box->GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* label = dynamic_cast<CJStaticText*>(child))
            said += label->GetTextCStr();
    EXPECT_NE(said.find("Standard 01.Pellorin"), std::string::npos) << said;
    EXPECT_NE(said.find("can not be written"), std::string::npos) << said;
    EXPECT_NE(said.find("(the file is read-only)"), std::string::npos) << said;
    boxes += CloseBoxes("Round Not Changed");
    EXPECT_EQ(boxes, 1u);
    Press(1, 500, 300);
    Release(1);
    Frame();
    boxes += CloseBoxes("Round Not Changed");
    EXPECT_EQ(boxes, 2u);
    editor.SetSelection({Brick(0), Brick(1)});
    editor.OnMouseWheel(1, MousePoint{700, 500});
    Key(TypedKey::kDelete);
    Frame();
    boxes += CloseBoxes("Round Not Changed");
    EXPECT_EQ(X(0), x);
    EXPECT_EQ(Round().GetBrickCount(), count);
    EXPECT_EQ(Brick(0)->m_StyleSheetIndex, Brick(2)->m_StyleSheetIndex);
    EXPECT_EQ(boxes, 3u);
    EXPECT_EQ(PageRequests("Editor Cannot Modify", true), 0u) << "the round is the designer's, not the game's";
    Key(TypedKey::kEscape);
    EXPECT_EQ(RoundText(), text);
}

// A save that fails as the editor is left (Escape, F6) is reported in a
// modal box in front of the editor, which stays with the edit; leaving again
// asks, and "Leave Without Saving" goes the way the designer asked for.
TEST_F(LevelEditorTest, AFailedSaveIsShownInFrontTheEditorStaysOnceAndAnIndexPastTheSetOpensRoundZero)
{
    const struct
    {
        int leave;
        BrickGameState after;
    } cases[] = {{TypedKey::kEscape, BrickGameState::MainMenu}, {TypedKey::kF6, BrickGameState::Playing}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.leave);
        if (!game_)
            StartGame();
        game_->StartNewGame(1, 0);
        game_->GetOwnPlayfield()->SetRoundIndex(99, false);
        CreateLevelEditor();
        CLevelEditor* editor = CLevelEditor::Get();
        ASSERT_NE(editor, nullptr);
        CloseTutorialPage();
        EXPECT_EQ(editor->GetRoundIndex(), 0u);
        editor->SetSelection({Brick(0), Brick(1)});
        const float moved = X(0) + 1.0f;
        Key(TypedKey::kRight);
        // The round's file becomes a folder that holds something.
        fs::remove(folder_.File(kRoundFile));
        fs::create_directories(folder_.File(kRoundFile) + "/inside");

        Key(c.leave);
        ASSERT_EQ(CLevelEditor::Get(), editor);
        auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild());
        ASSERT_NE(box, nullptr) << "the report is the front window";
        EXPECT_TRUE(box->IsModal());
        EXPECT_STREQ(box->GetTextCStr(), "Error");
        const std::string text = MessageText(box);
        EXPECT_NE(text.find("Standard 01.Pellorin"), std::string::npos) << text;
        EXPECT_NE(text.find("the changes were not saved"), std::string::npos) << text;
        EXPECT_EQ(game_->GetGameState(), BrickGameState::Playing);

        // Return answers it: the editor is in front again, the brick moved.
        Key(TypedKey::kEnter);
        Frame();
        EXPECT_EQ(Screen()->GetFirstChild(), editor);
        EXPECT_EQ(X(0), moved);

        Key(c.leave);
        ASSERT_EQ(CLevelEditor::Get(), editor) << "asked, the editor stays";
        CJButton* leave = FrontButton("Leave Without Saving");
        ASSERT_NE(leave, nullptr);
        leave->Click();
        Frame();
        Frame();
        EXPECT_EQ(CLevelEditor::Get(), nullptr);
        EXPECT_EQ(game_->GetGameState(), c.after);
        int errors = 0;
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
            errors += std::string(child->GetTextCStr()) == "Error";
        EXPECT_EQ(errors, 0);
        EXPECT_TRUE(fs::is_directory(folder_.File(kRoundFile) + "/inside"));
        fs::remove_all(folder_.File(kRoundFile));
        fs::copy_file(fs::path(PELLORIN_GAME_DATA_DIR) / "Resources/Standard 01.Pellorin", folder_.File(kRoundFile));
        if (CLevelEditor::Get() == nullptr && game_->GetGameState() == BrickGameState::Playing)
            game_->EnterMainMenu(true);
    }
}

// Leaving after no edit says nothing of changes and asks nothing, even when
// the round's file can no longer be written: nothing the designer did is lost.
TEST_F(LevelEditorTest, LeavingWithoutAnEditSaysNothingWhenTheFileCannotBeWritten)
{
    StartGame();
    game_->StartNewGame(1, 0);
    CreateLevelEditor();
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    CloseTutorialPage();
    fs::remove(folder_.File(kRoundFile));
    fs::create_directories(folder_.File(kRoundFile) + "/inside");

    Key(TypedKey::kEscape);
    Frame();
    Frame();
    EXPECT_EQ(CLevelEditor::Get(), nullptr) << "left at once";
    int boxes = 0;
    for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
        boxes += dynamic_cast<CJMessageDialog*>(child) != nullptr;
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(game_->GetGameState(), BrickGameState::MainMenu);
    fs::remove_all(folder_.File(kRoundFile));
    fs::copy_file(fs::path(PELLORIN_GAME_DATA_DIR) / "Resources/Standard 01.Pellorin", folder_.File(kRoundFile));
}

TEST_F(LevelEditorTest, TestPlayStartsTheRoundFromTheEditorAndItsEndOpensTheEditorAgain)
{
    struct Case
    {
        int key;
        bool markers;
    } const cases[] = {{TypedKey::kF6, false}, {TypedKey::kF7, true}};
    for (const Case& c : cases)
    {
        if (!game_)
            OpenEditor(false);
        else
            game_->HandleGameKey(TypedKey::kF6);
        ASSERT_NE(CLevelEditor::Get(), nullptr) << c.key;
        CloseTutorialPage();
        Key(c.key);
        EXPECT_EQ(CLevelEditor::Get(), nullptr) << c.key;
        CPlayfield* field = game_->GetOwnPlayfield();
        EXPECT_TRUE(field->IsStartedFromEditor());
        EXPECT_EQ(field->ShowsEditorOnlyBricks(), c.markers);
        EXPECT_EQ(game_->GetGameState(), BrickGameState::Playing);
        EXPECT_TRUE(CheatCodes::IsEnabled());
        // The round laid out: its name shows over the playfield.
        field->FinishBrickLaying();
        Frame();
        EXPECT_GT(GetDefaultTextStyle()->GetRemaining(), 0.0f) << c.key;
        // The last ball lost: the editor comes back after the playfield's update.
        field->SetGameOver(0);
        EXPECT_EQ(CLevelEditor::Get(), nullptr);
        Frame();
        ASSERT_NE(CLevelEditor::Get(), nullptr) << c.key;
        EXPECT_EQ(GetDefaultTextStyle()->GetRemaining(), 0.0f) << "the round's name stayed over the editor";
        CloseTutorialPage();
        EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 0u);
        Key(TypedKey::kEscape);
        ASSERT_EQ(CLevelEditor::Get(), nullptr);
    }
}

// The editor plays its round in the state of play, but the game's commands
// know it: the Timeout control opens no pause menu over it. And a modal
// window (the "Rounds" dialog, a report box over a dialog inside the editor,
// the game's own report box) has the keys until it is answered: neither the
// editor's keys nor the game's act under it.
TEST_F(LevelEditorTest, NoCommandActsUnderAModalWindowAndNoPauseMenuOpensOverTheEditor)
{
    CLevelEditor& editor = OpenEditor(false);
    const auto pressTimeout = [this] {
        Hold(KeyCode::Pause, true);
        Frame();
        Hold(KeyCode::Pause, false);
        Frame();
    };
    pressTimeout();
    EXPECT_EQ(Screen()->GetFirstChild(), &editor) << "no pause menu over the editor";
    EXPECT_EQ(CLevelEditor::Get(), &editor);

    const struct
    {
        const char* name;
        std::function<CJWindow*()> open;
    } modals[] = {
        {"the Rounds dialog", [] { return static_cast<CJWindow*>(OpenRoundListEditor()); }},
        {"a report box over a dialog of the editor",
         [&editor] {
             CJWindow::OpenMessageBox(editor.GetStatusWindow(), DString("Round Set Damaged"), DString("Damaged."), 0);
             return editor.GetFirstChild();
         }},
        {"the game's report box",
         [this] {
             ShowMessageBox("Round Set Damaged", "Damaged.");
             Frame();
             return Screen()->GetFirstChild();
         }},
    };
    const int keys[] = {TypedKey::kF6, TypedKey::kF7, TypedKey::kF9, TypedKey::kF1, '!', '#', '@'};
    for (const auto& modal : modals)
    {
        CJWindow* window = modal.open();
        ASSERT_NE(window, nullptr) << modal.name;
        ASSERT_TRUE(window->IsModal()) << modal.name;
        CJWindow* front = Screen()->GetFirstChild();
        for (const int key : keys)
        {
            Key(key);
            EXPECT_EQ(CLevelEditor::Get(), &editor) << modal.name << ", key " << key;
            EXPECT_EQ(Screen()->GetFirstChild(), front) << modal.name << ", key " << key;
            EXPECT_FALSE(GetDemoRecorder().IsRecording()) << modal.name << ", key " << key;
            EXPECT_FALSE(GetDemoRecorder().IsPlayingBack()) << modal.name << ", key " << key;
        }
        pressTimeout();
        EXPECT_EQ(Screen()->GetFirstChild(), front) << modal.name << ": no pause menu";
        EXPECT_EQ(game_->GetGameState(), BrickGameState::Playing) << modal.name;
        UiTestSeams::DeleteWindow(window);
    }
    EXPECT_EQ(Screen()->GetFirstChild(), &editor);
}

TEST_F(LevelEditorTest, RoundSwitchesRunOnceTheEventIsHandled)
{
    CLevelEditor& editor = OpenEditor(false);
    editor.SetSelection({Brick(0), Brick(1)});
    Key(TypedKey::kRight);
    editor.SwitchToRound(1);
    EXPECT_EQ(CLevelEditor::Get(), &editor) << "queued";
    Frame();
    CLevelEditor* next = CLevelEditor::Get();
    ASSERT_NE(next, nullptr);
    CloseTutorialPage();
    EXPECT_EQ(next->GetRoundIndex(), 1u);
    EXPECT_NE(RoundText().find("Brick Position=-2.250000,64.000000"), std::string::npos) << "the old round saved";
}

// --- the editor, its palette window and its menu bar together -------------------------------------

void CollectTraceLine(const char* line, void* context)
{
    static_cast<std::vector<std::string>*>(context)->push_back(line);
}

// A level-editor tool as the polygon editor is one: it takes the keys it knows.
class CTestPolygonTool : public CLevelEditorToolWindow
{
public:
    bool OnKeyDown(int key) override
    {
        keys.push_back(key);
        return key == 'q';
    }
    static CJWindow* Make(CLevelEditor*)
    {
        made = new CTestPolygonTool();
        return made;
    }
    std::vector<int> keys;
    static inline CTestPolygonTool* made = nullptr;
};

class LevelEditorPartsTest : public LevelEditorTest
{
protected:
    static CLevelEditorStatusWindow& Status() { return *CLevelEditor::Get()->GetStatusWindow(); }
    // The first background whose palette differs from the round's own, and
    // that palette.
    static uint32_t OtherPaletteBackground(std::vector<uint32_t>* palette)
    {
        const std::vector<uint32_t> styles = Status().GetPaletteStyles();
        uint32_t other = 0;
        *palette = styles;
        for (; other < GetBackgroundList().GetCount() && *palette == styles; ++other)
            CLevelEditorStatusWindow::PaletteStyles(other, palette);
        return other - 1;
    }
    // The open "Rounds" dialog, or null.
    static CRoundListEditor* RoundList()
    {
        for (CJWindow* child = CLevelEditor::Get()->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* dialog = dynamic_cast<CRoundListEditor*>(child))
                return dialog;
        return nullptr;
    }
    void Click(CJWindow* control)
    {
        const FrameRect& at = control->GetScreenRect();
        Press(0, (at.left + at.right) / 2, (at.top + at.bottom) / 2);
        Release(0);
    }
    // File > Select/Create Round Set: the dialog, or null.
    CSelectRoundSetDialog* OpenSetChoice()
    {
        ChooseMenuItem("File", "Select/Create Round Set");
        for (CJWindow* child = CLevelEditor::Get()->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* found = dynamic_cast<CSelectRoundSetDialog*>(child))
                return found;
        return nullptr;
    }
    // Picks the set of the list's index and presses Select.
    void ChooseSet(CSelectRoundSetDialog& dialog, uint32_t set)
    {
        for (uint32_t entry = 0; entry < dialog.GetRows().GetCount(); ++entry)
            if (dialog.GetRows().GetValue(entry) == set)
                dialog.GetListBox()->SelectItem(entry, true);
        Click(dialog.GetSelectButton());
    }
    // The designer opens the bar's menu and chooses the item its text begins with.
    void ChooseMenuItem(const char* menu, const char* item)
    {
        CJWindow* bar = Status().GetMenuBar();
        ASSERT_NE(bar, nullptr);
        CJMenuItem* title = nullptr;
        for (CJWindow* child = bar->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* entry = dynamic_cast<CJMenuItem*>(child); entry && std::string(entry->GetTextCStr()) == menu)
                title = entry;
        ASSERT_NE(title, nullptr) << menu;
        Click(title);
        CJPopupMenu* popup = title->GetOpenPopup();
        ASSERT_NE(popup, nullptr) << menu;
        for (CJWindow* child = popup->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* entry = dynamic_cast<CJMenuEntry*>(child);
                entry && std::string(entry->GetTextCStr()).rfind(item, 0) == 0)
            {
                Click(entry);
                return;
            }
        ADD_FAILURE() << item;
    }
    static std::vector<CBrickBase*> FirstBricks(uint32_t count)
    {
        return std::vector<CBrickBase*>(Round().GetBricks().begin(), Round().GetBricks().begin() + count);
    }
};

TEST_F(LevelEditorPartsTest, ThePaletteSitsTopRightWithTheMenuBarAndItsRoundButtonsSaveAndSwitch)
{
    StartGame();
    std::vector<std::string> trace;
    UiTrace_SetListener(&CollectTraceLine, &trace);
    game_->HandleGameKey(TypedKey::kF6);
    UiTrace_SetListener(nullptr, nullptr);
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    CloseTutorialPage();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Window: Brick Tool Palette"), trace.end());
    CLevelEditorStatusWindow& status = Status();
    EXPECT_EQ(status.GetScreenRect().right, Screen()->Width());
    EXPECT_EQ(status.GetScreenRect().top, 0);
    EXPECT_NE(dynamic_cast<CLevelEditorMenuWindow*>(status.GetMenuBar()), nullptr);
    const uint32_t offered = status.GetPaletteStyles().at(1);
    EXPECT_TRUE(status.SelectStyle(offered));
    EXPECT_EQ(status.GetSelectedStyle(), offered);
    EXPECT_FALSE(status.SelectStyle(0));

    // The round number: the round saved, then the round-list editor.
    CLevelEditor::Get()->SetSelection({Brick(0), Brick(1)});
    Key(TypedKey::kRight);
    Click(status.GetRoundNumberButton());
    ASSERT_NE(RoundList(), nullptr);
    UiTestSeams::DeleteWindow(RoundList());
    EXPECT_NE(RoundText().find("Brick Position=-2.250000,64.000000"), std::string::npos);

    // Next: a new editor on the next round, the old one saved; previous only past round 0.
    EXPECT_FALSE(status.GetPreviousButton()->IsEnabled());
    ASSERT_TRUE(status.GetNextButton()->IsEnabled());
    Key(TypedKey::kRight);
    // Where the designer leaves the palette, the next editor puts it.
    status.SetPosition(100, 20);
    Click(status.GetNextButton());
    CLevelEditor* next = CLevelEditor::Get();
    ASSERT_NE(next, nullptr);
    CloseTutorialPage();
    EXPECT_EQ(next->GetRoundIndex(), 1u);
    EXPECT_NE(RoundText().find("Brick Position=-1.250000,64.000000"), std::string::npos);
    EXPECT_TRUE(Status().GetPreviousButton()->IsEnabled());
    EXPECT_EQ(Status().GetRect().left, 100);
    EXPECT_EQ(Status().GetRect().top, 20);
    Click(Status().GetPreviousButton());
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    CloseTutorialPage();
    EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 0u);
    Key(TypedKey::kEscape);
}

// A brick's style sheet row offers the sheets of the brick's own kind only:
// with one of another kind the brick would be drawn as an empty outline.
TEST_F(LevelEditorPartsTest, TheStyleSheetRowOffersOnlyTheSheetsOfTheBricksOwnKind)
{
    CLevelEditor& editor = OpenEditor(false);
    CBrickBase* brick = Brick(0);
    const uint32_t red = Style("Play/Red");
    const uint32_t rail = Style("Play/Rail");
    ASSERT_EQ(brick->m_StyleSheetIndex, red);
    ASSERT_NE(rail, VirtualArrayBase::kNoIndex);
    ASSERT_FALSE(brick->AcceptsStyleSheet(GetStyleSheetList().GetAt(rail)));
    editor.SelectBrick(brick, false);
    editor.OpenPrimaryPropertyWindow();
    auto* row = dynamic_cast<CListItemEditor*>(Row("Style Sheet"));
    ASSERT_NE(row, nullptr);
    CJListBox* field = row->GetChoice()->GetField();
    uint32_t offered = 0;
    for (uint32_t i = 0; i < GetStyleSheetList().GetCount(); ++i)
    {
        field->SelectItem(i, true);
        const bool shown = field->FindRow(i) >= 0;
        offered += shown;
        // Never the list's first, "!None": no brick is drawn by it.
        EXPECT_EQ(shown, i != 0 && brick->AcceptsStyleSheet(GetStyleSheetList().GetAt(i)))
            << GetStyleSheetList().GetItemName(i);
    }
    EXPECT_GT(offered, 3u) << "the normal bricks' colours";
    field->SelectItem(red, true);

    // A pick of another kind's sheet does not reach the brick.
    row->GetChoice()->SelectItem(rail, true);
    row->GetChoice()->NotifyParent(WindowNotify::kChosen);
    EXPECT_EQ(brick->m_StyleSheetIndex, red);
    EXPECT_EQ(CloseBoxes("Data Error"), 0u);
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
    EXPECT_EQ(RoundText().find("Play/Rail"), std::string::npos);
}

// Play lays the background's every-level bricks (the "Play" background's
// "Always") over every round on it: the editor shows them where play puts
// them, but they are never the round's, never selected, never saved with it,
// and another background takes them away.
TEST_F(LevelEditorPartsTest, TheBackgroundsEveryLevelBricksAreShownButNeverTheRounds)
{
    CLevelEditor& editor = OpenEditor(false);
    CBackgroundDefinition* background = GetBackgroundList().GetAt(Round().m_BackgroundType);
    ASSERT_GT(background->m_EveryLevelBrickCount, 0u);
    ASSERT_EQ(editor.GetBackgroundBricks().size(), size_t(background->m_EveryLevelBrickCount));
    CSprite* shown = editor.GetBackgroundBricks()[0];
    CBrickBase* always = GetBrickOfSprite(shown);
    ASSERT_NE(always, nullptr);
    EXPECT_STREQ(always->m_Name.CStr(), background->m_EveryLevelBricks[0]->m_Name.CStr());
    EXPECT_EQ(always->m_BrickPosition.x, background->m_EveryLevelBricks[0]->m_BrickPosition.x);
    EXPECT_TRUE(shown->m_Flags & CSprite::SPRITE_ACTIVE);
    EXPECT_NE(shown->GetCurrentFrame(), nullptr) << "drawn with its style's picture";

    const uint32_t count = Round().GetBrickCount();
    Press(0, CentreX(always), CentreY(always));
    Release(0);
    EXPECT_FALSE(editor.GetSelection().Contains(always));
    EXPECT_EQ(Round().GetBrickCount(), count);

    // The background without every-level bricks.
    uint32_t plain = 0;
    while (plain < GetBackgroundList().GetCount() && GetBackgroundList().GetAt(plain)->m_EveryLevelBrickCount != 0)
        ++plain;
    ASSERT_LT(plain, GetBackgroundList().GetCount());
    Status().GetBackgroundChoice()->SelectItem(plain, false);
    Frame();
    EXPECT_TRUE(editor.GetBackgroundBricks().empty());
    Key(TypedKey::kEscape);
    ASSERT_EQ(CLevelEditor::Get(), nullptr);
    EXPECT_EQ(RoundText().find("Name=" + std::string(background->m_EveryLevelBricks[0]->m_Name.CStr())),
              std::string::npos);
}

// The round's own window changes its background as the palette's chooser
// does: the chooser, the playfield and the palette follow at once, not only
// after a test play made the palette anew.
TEST_F(LevelEditorPartsTest, ABackgroundChangedInTheRoundsWindowShowsOnThePaletteAtOnce)
{
    CLevelEditor& editor = OpenEditor(false);
    std::vector<uint32_t> expected;
    const uint32_t other = OtherPaletteBackground(&expected);
    ASSERT_NE(expected, Status().GetPaletteStyles());
    LevelEditor_OpenPropertyWindow(editor.GetRound(), editor.GetObjectHoldingRound());
    auto* row = dynamic_cast<CListItemEditor*>(Row("Background Type"));
    ASSERT_NE(row, nullptr);
    row->GetChoice()->SelectItem(other, true);
    row->GetChoice()->NotifyParent(WindowNotify::kChosen);
    ASSERT_EQ(Round().m_BackgroundType, other);
    EXPECT_EQ(Status().GetBackgroundChoice()->GetSelectedItemId(), other);
    EXPECT_EQ(Status().GetPaletteStyles(), expected);
    EXPECT_EQ(CurrentBackground_Get(), GetBackgroundList().GetAt(other)) << "the playfield shows it";
    {
        CLevelEditorStatusWindow fresh(&editor);
        EXPECT_EQ(Status().Height(), fresh.Height()) << "as tall as a palette made anew";
    }
    Frame();
    EXPECT_EQ(Status().GetPaletteStyles(), expected) << "an update leaves it";
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
}

// A background added to the list since the palette was made (an own one
// made or read later) and chosen in the round's window: the palette's box
// shows it, not the first it knew.
TEST_F(LevelEditorPartsTest, ABackgroundNewerThanThePaletteShowsInItsBoxOnceChosen)
{
    CLevelEditor& editor = OpenEditor(false);
    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    CObject* copy = backgrounds.GetAt(Round().m_BackgroundType)->Clone(0, 0xFFFFFFFFu);
    ASSERT_NE(copy, nullptr);
    backgrounds.AppendItem("Mine/Glow", copy);
    const uint32_t mine = backgrounds.GetCount() - 1;
    LevelEditor_OpenPropertyWindow(editor.GetRound(), editor.GetObjectHoldingRound());
    auto* row = dynamic_cast<CListItemEditor*>(Row("Background Type"));
    ASSERT_NE(row, nullptr);
    row->GetChoice()->SelectItem(mine, true);
    row->GetChoice()->NotifyParent(WindowNotify::kChosen);
    ASSERT_EQ(Round().m_BackgroundType, mine);
    EXPECT_EQ(Status().GetBackgroundChoice()->GetSelectedItemId(), mine);
    DString shown;
    Status().GetBackgroundChoice()->GetSelectedText(shown);
    EXPECT_NE(std::string(shown.CStr()).find("Glow"), std::string::npos) << shown.CStr();
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
}

// Play draws the background's every-level bricks over the round's: a brick
// laid on one would never be seen, so none is laid there, with or without
// the snap, and a box says why; beside it one is.
TEST_F(LevelEditorPartsTest, NoBrickIsLaidUnderTheBackgroundsEveryLevelBrick)
{
    for (const bool snap : {true, false})
    {
        SCOPED_TRACE(snap);
        CLevelEditor& editor = OpenEditor(snap);
        ASSERT_FALSE(editor.GetBackgroundBricks().empty());
        CBrickBase* always = GetBrickOfSprite(editor.GetBackgroundBricks()[0]);
        ASSERT_NE(always, nullptr);
        ASSERT_TRUE(Status().SelectStyle(Style("Play/Blue")));
        Status().SetPosition(0, 440);
        // Away from it one is laid where the pointer is (without the snap,
        // which may take a free brick elsewhere).
        if (!snap)
        {
            const uint32_t before = Round().GetBrickCount();
            Press(1, 200, 420);
            Release(1);
            ASSERT_EQ(Round().GetBrickCount(), before + 1);
            EXPECT_EQ(CloseBoxes("Brick Not Laid"), 0u);
        }
        const uint32_t count = Round().GetBrickCount();
        for (const int dx : {0, 12, -12})
        {
            Press(1, CentreX(always) + dx, CentreY(always) + 4);
            Release(1);
            EXPECT_EQ(Round().GetBrickCount(), count) << dx;
            auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild());
            ASSERT_NE(box, nullptr) << dx;
            EXPECT_STREQ(box->GetTextCStr(), "Brick Not Laid");
            EXPECT_NE(MessageText(box).find("\"" + std::string(always->m_Name.CStr()) + "\""), std::string::npos)
                << MessageText(box);
            EXPECT_EQ(CloseBoxes("Brick Not Laid"), 1u) << "said once";
        }
        Key(TypedKey::kEscape);
        Key(TypedKey::kEscape);
        ASSERT_EQ(CLevelEditor::Get(), nullptr);
        DeleteGameObject();
        game_ = nullptr;
    }
}

// A drag is held to the same rule as laying: a brick dragged onto the
// every-level brick stops clear of it, and the box says why once the button
// is up; dragged elsewhere it moves.
TEST_F(LevelEditorPartsTest, NoDragTakesABrickUnderTheBackgroundsEveryLevelBrick)
{
    CLevelEditor& editor = OpenEditor(false);
    ASSERT_FALSE(editor.GetBackgroundBricks().empty());
    CBrickBase* always = GetBrickOfSprite(editor.GetBackgroundBricks()[0]);
    ASSERT_NE(always, nullptr);
    ASSERT_TRUE(Status().SelectStyle(Style("Play/Blue")));
    Status().SetPosition(0, 440);
    const uint32_t count = Round().GetBrickCount();
    Press(1, 200, 420);
    Release(1);
    ASSERT_EQ(Round().GetBrickCount(), count + 1);
    CBrickBase* laid = Round().GetBricks()[count];
    const Vector2D start = laid->m_BrickPosition;
    const int fromX = CentreX(laid);
    const int fromY = CentreY(laid);
    Press(0, fromX, fromY);
    for (int step = 1; step <= 8; ++step)
        MoveTo(fromX + (CentreX(always) - fromX) * step / 8, fromY + (CentreY(always) - fromY) * step / 8);
    EXPECT_EQ(CloseBoxes("Brick Not Laid"), 0u) << "said once the button is up";
    Release(0);
    EXPECT_EQ(CloseBoxes("Brick Not Laid"), 1u);
    Press(0, CentreX(laid), CentreY(laid));
    const Vector2D stopped = laid->m_BrickPosition;
    EXPECT_NE(stopped.x, start.x) << "it moved towards the every-level brick";
    MoveTo(CentreX(laid) + 4, CentreY(laid) + 4);
    MoveTo(CentreX(laid) + 4, CentreY(laid) + 30);
    Release(0);
    EXPECT_NE(laid->m_BrickPosition.y, stopped.y) << "elsewhere it moves";
    EXPECT_EQ(CloseBoxes("Brick Not Laid"), 0u);
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
}

// Under a palette made short (the "Common" background's few sheets) the
// score board shows no figures of the last game: the board as it stands
// whatever they are.
TEST_F(LevelEditorPartsTest, TheScoreBoardUnderAShortPaletteShowsNoGamesFigures)
{
    OpenEditor(false);
    const uint32_t common = GetBackgroundList().Find("Common", VirtualArrayBase::kNoIndex);
    ASSERT_NE(common, VirtualArrayBase::kNoIndex);
    Status().GetBackgroundChoice()->SelectItem(common, false);
    CloseTutorialPage();
    Frame();
    const CScoreBoardLayout* layout = GetScoreBoardLayout();
    // From the palette's bottom down (the round's name standing still
    // between two draws without an update).
    const FrameRect shown{Status().GetRect().left, Status().GetRect().bottom + 1, Screen()->Width(),
                          Screen()->Height()};
    ASSERT_LT(shown.top, layout->m_CoinsPosition.y) << "the rings' figure lies under the short palette";
    auto board = [&] {
        game_->DrawFrame();
        std::vector<uint32_t> pixels;
        for (int32_t y = shown.top; y < shown.bottom; ++y)
            for (int32_t x = shown.left; x < shown.right; ++x)
                pixels.push_back(game_->GetDrawFrame()->GetPixel(x, y));
        return pixels;
    };
    const std::vector<uint32_t> before = board();
    GetStats().GetCurrentGame().m_CoinsCollected += 7;
    GetStats().GetCurrentGame().m_PointsScored += 12345;
    EXPECT_EQ(board(), before);
    Key(TypedKey::kEscape);
}

// A round that cannot be saved refuses the choice before anything changes:
// the round, the box, the palette and the playfield keep its background.
TEST_F(LevelEditorPartsTest, ABackgroundChoiceRebuildsThePaletteAndIsRefusedOnAnUnwritableRound)
{
    for (const bool writable : {true, false})
    {
        if (!writable)
            fs::permissions(folder_.File(kRoundFile),
                            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        const std::string text = RoundText();
        CLevelEditor& editor = OpenEditor(false);
        ASSERT_EQ(editor.IsWritable(), writable);
        const uint32_t before = Round().m_BackgroundType;
        const std::vector<uint32_t> styles = Status().GetPaletteStyles();
        std::vector<uint32_t> expected;
        const uint32_t other = OtherPaletteBackground(&expected);
        ASSERT_NE(expected, styles);
        Status().GetBackgroundChoice()->SelectItem(other, false);
        const uint32_t kept = writable ? other : before;
        EXPECT_EQ(Round().m_BackgroundType, kept);
        EXPECT_EQ(Status().GetBackgroundChoice()->GetSelectedItemId(), kept) << "the box shows the round's";
        EXPECT_EQ(Status().GetPaletteStyles(), writable ? expected : styles);
        // As tall as a palette made anew on that background (as after a test
        // play): the editor looks the same before and after one.
        for (const uint32_t background : {other, before, other})
        {
            Status().GetBackgroundChoice()->SelectItem(background, false);
            CLevelEditorStatusWindow fresh(&editor);
            EXPECT_EQ(Status().Height(), fresh.Height()) << background;
        }
        EXPECT_EQ(Round().m_BackgroundType, kept);
        EXPECT_EQ(CurrentBackground_Get(), GetBackgroundList().GetAt(kept)) << "the playfield shows the round's";
        EXPECT_EQ(editor.IsCannotModifyPending(), !writable);
        // "Edit Round Set" saves first: an unwritable round is left as it is, without an error.
        Key('`');
        ASSERT_NE(RoundList(), nullptr);
        UiTestSeams::DeleteWindow(RoundList());
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
            EXPECT_NE(std::string(child->GetTextCStr()), "Error");
        CloseTutorialPage();
        Key(TypedKey::kEscape);
        ASSERT_EQ(CLevelEditor::Get(), nullptr);
        EXPECT_EQ(RoundText() == text, !writable);
        DeleteGameObject();
        game_ = nullptr;
    }
}

TEST_F(LevelEditorPartsTest, EdPolyAttachesThePolygonToolActiveAndDetachesIt)
{
    BrickPolygonEditor_SetMaker(&CTestPolygonTool::Make);
    CLevelEditor& editor = OpenEditor(false);
    CTestPolygonTool* tool = CTestPolygonTool::made;
    ASSERT_EQ(editor.GetPolygonEditor(), tool);
    Frame();
    CJToggleButton* button = Status().GetPolygonTool();
    ASSERT_TRUE(button->IsEnabledFlag());
    button->Click();
    EXPECT_EQ(editor.GetToolWindow(), tool);
    EXPECT_TRUE(tool->IsActive());
    Frame();
    EXPECT_TRUE(button->GetChecked()) << "the tool is current";
    Key('q');
    EXPECT_EQ(tool->keys, std::vector<int>{'q'}) << "the tool takes the playfield's keys first";

    button->Click();
    EXPECT_EQ(editor.GetToolWindow(), nullptr);
    EXPECT_FALSE(tool->IsActive());
    Frame();
    EXPECT_EQ(editor.GetPolygonEditor(), tool) << "detached, not closed";
    Key(TypedKey::kEscape);
}

// The brick polygon tool over the test's copies of the sheets.
class BrickPolygonToolTest : public LevelEditorPartsTest
{
protected:
    static constexpr const char* kSheets = "Data/Resources/Brick Style Sheets";
    static constexpr const char* kRed = "Data/Resources/Brick Style Sheets/Play/Red.BrickStyleSheet";

    // The first brick of "Standard 01" (sheet "Play/Red") alone, its property window closed.
    CBrickPolygonEditor& SelectRedBrick(CLevelEditor& editor)
    {
        editor.SetSelection({Brick(0)});
        ClosePropertyWindow();
        Frame();
        return *dynamic_cast<CBrickPolygonEditor*>(editor.GetPolygonEditor());
    }
    std::string SheetText() const
    {
        std::ifstream in(folder_.File(kRed));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int ErrorMessages()
    {
        int errors = 0;
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
            errors += std::string(child->GetTextCStr()) == "Error";
        return errors;
    }
};

TEST_F(BrickPolygonToolTest, EdPolyIsEnabledForOneBrickOfAWritableSheetOnly)
{
    CLevelEditor& editor = OpenEditor(false);
    ASSERT_EQ(Brick(0)->m_StyleSheetIndex, Style("Play/Red"));
    SelectRedBrick(editor);
    EXPECT_TRUE(Status().GetPolygonTool()->IsEnabledFlag());
    editor.SetSelection({Brick(0), Brick(1)});
    Frame();
    EXPECT_FALSE(Status().GetPolygonTool()->IsEnabledFlag()) << "two bricks";
    fs::permissions(folder_.File(kRed), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    SelectRedBrick(editor);
    EXPECT_FALSE(Status().GetPolygonTool()->IsEnabledFlag()) << "an unwritable sheet";
    Key(TypedKey::kEscape);
}

TEST_F(BrickPolygonToolTest, TurningTheSheetsPolygonSavesTheSheetOnceWhenTheToolGoesOff)
{
    CLevelEditor& editor = OpenEditor(false);
    CBrickPolygonEditor& tool = SelectRedBrick(editor);
    const Vector2D at = Brick(0)->m_Sprite->m_Position;
    Key('p');
    ASSERT_EQ(editor.GetToolWindow(), &tool) << "the palette's hot key";
    const Vector2D point = tool.WindowToPolygon({400, 300});
    EXPECT_EQ(point.x, 400 - at.x);
    EXPECT_EQ(point.y, 300 - at.y);
    const std::string before = SheetText();
    const Polygon2D original = Brick(0)->GetStyleSheet()->m_CollisionPoly;
    Key('3');
    const Polygon2D& turned = Brick(0)->GetStyleSheet()->m_CollisionPoly;
    ASSERT_EQ(turned.GetCount(), original.GetCount());
    EXPECT_NE(turned.GetPoint(0).x, original.GetPoint(0).x) << "the brick side took the turned polygon";
    // The editor draws the tool: a white dot on each turned point. The
    // palette is left out: only the editor's own drawing is wanted.
    CFrame frame;
    frame.Create(800, 600, 32);
    frame.Clear();
    Status().SetVisible(false, false);
    editor.Draw(&frame);
    Status().SetVisible(true, false);
    CColor dot;
    ASSERT_TRUE(frame.GetPixelColor(int(turned.GetPoint(1).x + at.x), int(turned.GetPoint(1).y + at.y), &dot));
    EXPECT_EQ(dot.red + dot.green + dot.blue, 3 * 255);
    EXPECT_EQ(SheetText(), before) << "saved only when the tool goes off";

    Click(Status().GetPolygonTool());
    EXPECT_EQ(editor.GetToolWindow(), nullptr);
    const std::string saved = SheetText();
    EXPECT_NE(saved, before);
    // A second switch-off saves nothing: the file keeps what is written here.
    {
        std::ofstream(folder_.File(kRed), std::ios::app) << "\n";
    }
    tool.SetActive(false);
    EXPECT_EQ(SheetText(), saved + "\n");
    EXPECT_EQ(ErrorMessages(), 0);
    Key(TypedKey::kEscape);
}

TEST_F(BrickPolygonToolTest, PTurnsTheToolOnAndOffAsThePalettesToggleDoes)
{
    CLevelEditor& editor = OpenEditor(false);
    CBrickPolygonEditor& tool = SelectRedBrick(editor);
    for (int round = 0; round < 2; ++round)
    {
        Key('p');
        ASSERT_EQ(editor.GetToolWindow(), &tool) << round;
        EXPECT_TRUE(Status().GetPolygonTool()->GetChecked());
        Key('p');
        EXPECT_EQ(editor.GetToolWindow(), nullptr) << round;
        EXPECT_FALSE(Status().GetPolygonTool()->GetChecked());
    }
    Key(TypedKey::kEscape);
}

TEST_F(BrickPolygonToolTest, AltWithAMenuShortcutGoesToTheMenuNotToTheTool)
{
    CLevelEditor& editor = OpenEditor(false);
    CBrickPolygonEditor& tool = SelectRedBrick(editor);
    Key('p');
    ASSERT_EQ(editor.GetToolWindow(), &tool);
    const Polygon2D before = Brick(0)->GetStyleSheet()->m_CollisionPoly;
    auto unchanged = [&] {
        const Polygon2D& now = Brick(0)->GetStyleSheet()->m_CollisionPoly;
        for (uint32_t i = 0; i < now.GetCount(); ++i)
            if (now.GetPoint(i).x != before.GetPoint(i).x || now.GetPoint(i).y != before.GetPoint(i).y)
                return false;
        return now.GetCount() == before.GetCount();
    };
    // Alt+2 is a (disabled) align command, Alt+R "All With References to This".
    for (const int key : {'2', 'R'})
    {
        Hold(KeyCode::LeftAlt, true);
        Key(key);
        Hold(KeyCode::LeftAlt, false);
        EXPECT_TRUE(unchanged()) << char(key);
    }
    Key(TypedKey::kEscape);
}

TEST_F(BrickPolygonToolTest, AnotherSelectionClosesTheToolAndAFailedSheetSaveIsShownOnce)
{
    CLevelEditor& editor = OpenEditor(false);
    CBrickPolygonEditor& tool = SelectRedBrick(editor);
    Click(Status().GetPolygonTool());
    ASSERT_EQ(editor.GetToolWindow(), &tool);
    editor.SetSelection({Brick(1)});
    Frame();
    EXPECT_EQ(editor.GetToolWindow(), nullptr) << "the tool's brick is no longer the selection";
    EXPECT_FALSE(tool.IsToolActive());
    EXPECT_EQ(editor.GetPolygonEditor(), &tool) << "detached, kept";

    SelectRedBrick(editor);
    Click(Status().GetPolygonTool());
    ASSERT_EQ(editor.GetToolWindow(), &tool);
    Key('3');
    fs::remove_all(folder_.File(kSheets) + "/Play");
    Click(Status().GetPolygonTool());
    EXPECT_EQ(ErrorMessages(), 1);
    EXPECT_FALSE(fs::exists(folder_.File(kRed)));
}

TEST_F(BrickPolygonToolTest, OnAPathBrickTheToolEditsItsOwnPathAndSavesNoSheet)
{
    CLevelEditor& editor = OpenEditor(false);
    ASSERT_TRUE(Status().SelectStyle(Style("Play/Path")));
    auto* path = dynamic_cast<CBrickPathPolygon*>(editor.CreateBrickAtMouse(500, 420));
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->m_Polygon.GetCount(), 0u) << "a new path is drawn point by point";
    // Its sheet may not be written: the tool is for the brick's own path.
    const std::string pathSheet = std::string(kSheets) + "/Play/Path.BrickStyleSheet";
    fs::permissions(folder_.File(pathSheet), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    editor.SetSelection({path});
    ClosePropertyWindow();
    Frame();
    EXPECT_TRUE(Status().GetPolygonTool()->IsEnabledFlag());
    auto& tool = *dynamic_cast<CBrickPolygonEditor*>(editor.GetPolygonEditor());
    const std::string round = RoundText();
    const uint32_t sheetPoints = path->GetStyleSheet()->m_CollisionPoly.GetCount();
    const Vector2D at = path->m_Sprite->m_Position;
    auto pressAt = [&](int x, int y) {
        Press(0, int(at.x) + x, int(at.y) + y);
        Release(0);
    };

    // Three points drawn, handed over open; switching the tool off (its
    // hot key only switches it on) closes the path.
    Key('p');
    ASSERT_EQ(editor.GetToolWindow(), &tool);
    pressAt(-30, -20);
    pressAt(30, -20);
    pressAt(0, 25);
    EXPECT_EQ(path->m_Polygon.GetCount(), 3u);
    EXPECT_FALSE(path->m_Polygon.IsClosed());
    Click(Status().GetPolygonTool());
    EXPECT_EQ(editor.GetToolWindow(), nullptr);
    ASSERT_EQ(path->m_Polygon.GetCount(), 4u);
    EXPECT_TRUE(path->m_Polygon.IsClosed());
    EXPECT_EQ(path->m_Polygon.GetPoint(2).y, 25.0f);

    // On again: a corner dragged 10 down goes to the path at once.
    Key('p');
    ASSERT_EQ(tool.GetBrick(), path);
    Press(0, int(at.x) + 30, int(at.y) - 20);
    MoveTo(int(at.x) + 30, int(at.y) - 10);
    Release(0);
    EXPECT_EQ(path->m_Polygon.GetPoint(1).y, -10.0f);
    Click(Status().GetPolygonTool());
    EXPECT_FALSE(tool.IsToolActive());

    // Neither the read-only sheet (its save would be reported) nor the round was written.
    EXPECT_EQ(ErrorMessages(), 0);
    EXPECT_EQ(path->GetStyleSheet()->m_CollisionPoly.GetCount(), sheetPoints);
    EXPECT_EQ(RoundText(), round);
    Key(TypedKey::kEscape);
}

TEST_F(LevelEditorPartsTest, ShortcutsReachTheMenuOnceAndItsCommandsActOnTheLiveSelection)
{
    CLevelEditor& editor = OpenEditor(false);
    const uint32_t count = Round().GetBrickCount();
    // Two bricks: a sole one would open its property window, which takes keys first.
    editor.SetSelection({Brick(5), Brick(6)});
    EXPECT_STREQ(Status().GetSelectionCount()->GetTextCStr(), "2");
    CBrickBase* five = Brick(5);
    CBrickBase* six = Brick(6);
    const float smallest = X(5);
    Key('4');
    EXPECT_EQ(six->m_BrickPosition.x, smallest) << "Align Left";
    // Each to the start in selection order; a second firing would swap them back.
    Key(TypedKey::kEnd);
    EXPECT_EQ(FirstBricks(3), (std::vector<CBrickBase*>{six, five, Brick(2)}));
    EXPECT_EQ(game_->GetOwnPlayfield()->GetList(kListBricks)->GetHead()->m_AI, six) << "re-placed";
    Key(TypedKey::kPageUp);
    EXPECT_EQ(FirstBricks(3)[2], five) << "one place later each";
    Key(TypedKey::kRight);
    EXPECT_EQ(six->m_BrickPosition.x, smallest + 1.0f) << "the editor's own arrow, one pixel";
    EXPECT_EQ(editor.GetSelection().GetCount(), 2u);

    // Paste Replacement: the clipboard's plug-in on every selected brick.
    CBrickPlugInStarFish plugIn;
    plugIn.m_Image = 3;
    ASSERT_TRUE(ObjectClipboard_Get().PutObject(&plugIn));
    Key('+');
    for (CBrickBase* brick : {five, six})
    {
        ASSERT_EQ(brick->m_PlugIns.GetChildCount(), 1u);
        EXPECT_TRUE(brick->m_PlugIns.GetChild(0)->IsEqual(&plugIn));
    }

    // Delete from the Edit menu: the selected bricks leave the round, a sole
    // one too, whose property window is open.
    ChooseMenuItem("Edit", "Delete");
    EXPECT_EQ(Round().GetBrickCount(), count - 2);
    editor.SelectBrick(Brick(0), false);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    Frame();
    ChooseMenuItem("Edit", "Delete");
    EXPECT_EQ(Round().GetBrickCount(), count - 3);
    EXPECT_EQ(editor.GetSelection().GetCount(), 0u);
    EXPECT_STREQ(Status().GetSelectionCount()->GetTextCStr(), "0");
    Key(TypedKey::kEscape);
}

TEST_F(LevelEditorPartsTest, WOpensTheWeightsPanelOfTheEditedRoundCentred)
{
    CLevelEditor& editor = OpenEditor(false);
    Key('w');
    EXPECT_EQ(Screen()->FindChildByText(DString("Power Up Weights")), nullptr) << "the editor's own";
    auto* panel = dynamic_cast<CPowerUpWeightsWindow*>(editor.FindChildByText(DString("Power Up Weights")));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetRound(), editor.GetRound());
    EXPECT_EQ(panel->GetRowCount(), GetPowerUpList().GetCount());
    EXPECT_GT(panel->GetRowCount(), 1u);
    const FrameRect& at = panel->GetScreenRect();
    EXPECT_LE(std::abs(at.left + at.right - Screen()->Width()), 1);
    EXPECT_GE(at.top, 0) << "the title bar stays on screen";
    EXPECT_EQ(std::string(panel->GetSummaryLabel()->GetTextCStr()).rfind("Good ", 0), 0u);
    Key(TypedKey::kEscape);
    EXPECT_EQ(editor.FindChildByText(DString("Power Up Weights")), nullptr);
    EXPECT_EQ(CLevelEditor::Get(), &editor);
    Key(TypedKey::kEscape);
}

// A window opened by its key takes the typed keys (a browser's list finds a
// row by its letters). A press on the playfield beside it makes the letters
// the editor's again: its shortcut opens the next window; Escape closes the
// window pressed away from, not the editor. Each window (not a modal one)
// the editor's keys open, as the one in front when the playfield is pressed
// and when it closes.
TEST_F(LevelEditorPartsTest, APressOnThePlayfieldGivesTheTypedKeysBackToTheEditorFromTheWindowInFront)
{
    CLevelEditor& editor = OpenEditor(false);
    const auto findWindow = [&editor](const char* title) -> CJWindow* {
        for (CJWindow* child = editor.GetFirstChild(); child; child = child->GetNextSibling())
            if (std::string(child->GetTextCStr()).rfind(title, 0) == 0)
                return child;
        return nullptr;
    };
    // A point of the playfield that no window of the editor's covers.
    const auto freePoint = [&editor]() {
        for (const MousePoint point : {MousePoint{8, 592}, MousePoint{600, 592}, MousePoint{8, 8}})
        {
            bool covered = false;
            for (CJWindow* child = editor.GetFirstChild(); child; child = child->GetNextSibling())
                covered = covered || (child->IsVisible() && child->HoldsScreenPoint(point));
            if (!covered)
                return point;
        }
        ADD_FAILURE() << "no free point on the playfield";
        return MousePoint{0, 0};
    };
    const auto pressPlayfield = [&]() {
        // Where Press puts a property window.
        if (CPropertyWindow* window = CPropertyWindow::GetCurrent())
            window->SetPosition(0, 520);
        const MousePoint point = freePoint();
        Press(0, point.x, point.y);
        Release(0);
    };
    const auto closeAllButThePalette = [&]() {
        for (CJWindow* child = editor.GetFirstChild(); child;)
        {
            CJWindow* next = child->GetNextSibling();
            if (child != editor.GetStatusWindow())
                child->Close();
            child = next;
        }
        Frame();
    };
    struct Case
    {
        int opener;
        const char* window;
        int probe; // a shortcut of the editor's
        const char* probeWindow;
        bool pressCloses; // the round's window goes with the selection a press changes
    };
    const Case cases[] = {
        {'l', "List Browser", 'w', "Power Up Weights", false},
        {'b', "Image Browser", 'l', "List Browser", false},
        {'a', "Asset Dependency Browser", 'l', "List Browser", false},
        {'w', "Power Up Weights", 'l', "List Browser", false},
        {'M', "Standard 01", 'l', "List Browser", true},
    };
    // How the window in front leaves the keys: a press on the playfield
    // beside it, or its close (its close button).
    const struct
    {
        const char* name;
        std::function<void(CJWindow*)> leave;
    } ways[] = {
        {"a press on the playfield", [&](CJWindow*) { pressPlayfield(); }},
        {"its close",
         [&](CJWindow* window) {
             window->Close();
             Frame();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.window);
        for (const auto& way : ways)
        {
            Key(c.opener);
            CJWindow* window = findWindow(c.window);
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(editor.GetFirstChild(), window);
            way.leave(window);
            Key(c.probe);
            EXPECT_NE(findWindow(c.probeWindow), nullptr) << "after " << way.name << " the letter missed the editor";
            closeAllButThePalette();
        }

        Key(c.opener);
        CJWindow* window = findWindow(c.window);
        ASSERT_NE(window, nullptr);
        pressPlayfield();
        EXPECT_EQ(findWindow(c.window) == nullptr, c.pressCloses);
        if (c.pressCloses)
            continue;
        Key(TypedKey::kEscape);
        ASSERT_EQ(CLevelEditor::Get(), &editor) << "Escape left the editor";
        EXPECT_EQ(findWindow(c.window), nullptr) << "Escape left it open";
        closeAllButThePalette();
    }
    Key(TypedKey::kEscape);
}

TEST_F(LevelEditorPartsTest, ARenamedRoundShowsItsNewNameOnThePaletteAndTheScoreBoardAtOnce)
{
    CLevelEditor& editor = OpenEditor(false);
    LevelEditor_OpenPropertyWindow(&Round(), editor.GetObjectHoldingRound());
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    CPropertyEditor* row = Row("Display Name");
    ASSERT_NE(row, nullptr);
    window->ShowRow(row);
    Type("Kelp Run");
    EXPECT_STREQ(Status().GetRoundName()->GetTextCStr(), "Kelp Run");
    CJStaticText* label = Status().GetRoundName();
    ASSERT_NE(label->GetFont(), nullptr);
    EXPECT_GE(label->Width(), int32_t(label->GetFont()->GetTextWidthD(label->GetText(), -1))) << "the name shown whole";
    ASSERT_NE(CBrickGame::Get(), nullptr);
    EXPECT_NE(std::string(CBrickGame::Get()->GetTickerText().CStr()).find(": Kelp Run - "), std::string::npos)
        << CBrickGame::Get()->GetTickerText().CStr();
    const CMegOVision* board = GetMegOVision();
    bool shown = false;
    for (uint32_t i = 0; i < board->GetLineCount(); ++i)
        shown = shown || std::string(board->GetLine(i).CStr()) == "Kelp Run";
    EXPECT_TRUE(shown) << "the board's round name";
    Key(TypedKey::kEnter);
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
}

TEST_F(LevelEditorPartsTest, ChoosingARoundSetSavesTheRoundAndOpensAnEditorOnTheSetsFirstRound)
{
    CLevelEditor& editor = OpenEditor(false);
    uint32_t mine = 0;
    ASSERT_EQ(CreateUserRoundSet("Mine", &mine), NewRoundSetResult::kCreated);
    editor.SetSelection({Brick(0), Brick(1)});
    Key(TypedKey::kRight);
    CSelectRoundSetDialog* dialog = OpenSetChoice();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(RoundText().find("Brick Position=-2.250000,64.000000"), std::string::npos) << "saved first";
    const std::string before = RoundText();
    ChooseSet(*dialog, mine);
    CLevelEditor* next = CLevelEditor::Get();
    ASSERT_NE(next, nullptr);
    CloseTutorialPage();
    EXPECT_EQ(next->GetRoundIndex(), 0u);
    EXPECT_EQ(next->GetObjectHoldingRound(), GetRoundSetList().GetAt(mine));
    EXPECT_EQ(RoundText(), before) << "the old round kept as saved";

    // Back to the game's set, whose first round cannot be written: the closing
    // editor saves its own set, and nothing is said of the other's file.
    fs::permissions(folder_.File(kRoundFile), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    dialog = OpenSetChoice();
    ASSERT_NE(dialog, nullptr);
    ChooseSet(*dialog, GetRoundSetList().GetStandardSetIndex());
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    CloseTutorialPage();
    EXPECT_FALSE(CLevelEditor::Get()->IsWritable());
    for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
        EXPECT_NE(std::string(child->GetTextCStr()), "Error");
    Key(TypedKey::kEscape);
    // The dialog's cache of the sets goes to this test's folder, not to the program's at its exit.
    SaveRoundSetInfoCache();
}

// The Back history belongs to the round being edited: once the designer
// switched to the game's set, Back in its round's window never reaches the
// round of the set edited before, and nothing is saved into that set.
TEST_F(LevelEditorPartsTest, AfterASetSwitchBackNeverReachesTheRoundOfTheSetBefore)
{
    OpenEditor(false);
    uint32_t mine = 0;
    ASSERT_EQ(CreateUserRoundSet("Mine", &mine), NewRoundSetResult::kCreated);
    CSelectRoundSetDialog* dialog = OpenSetChoice();
    ASSERT_NE(dialog, nullptr);
    ChooseSet(*dialog, mine);
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    CloseTutorialPage();
    CBrickLayout* own = CLevelEditor::Get()->GetRound();
    Key('m');
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    ASSERT_EQ(CPropertyWindow::GetCurrent()->GetObject(), own);
    ClosePropertyWindow();

    dialog = OpenSetChoice();
    ASSERT_NE(dialog, nullptr);
    ChooseSet(*dialog, GetRoundSetList().GetStandardSetIndex());
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    CloseTutorialPage();
    const std::string file = folder_.File("Rounds/Mine.PellorinUV");
    const auto written = fs::last_write_time(file);
    EXPECT_EQ(PropertyHistory_GetCount(), 0u);
    Key('m');
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    CBrickLayout* standard = CLevelEditor::Get()->GetRound();
    ASSERT_EQ(window->GetObject(), standard);
    // Back, by the extra mouse button.
    const FrameRect& r = window->GetScreenRect();
    Press(3, r.left + 20, r.top + 4);
    Release(3);
    Frame();
    window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->GetObject(), own) << "the other set's round";
    EXPECT_EQ(window->GetObject(), standard);
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
    EXPECT_EQ(fs::last_write_time(file), written) << "nothing saved into the set before";
    SaveRoundSetInfoCache();
}

// --- without the game: a round of test bricks on a test playfield ----------------------------------

// A sprite whose collision shape is a square of side 10.
class SquareSprite : public CSprite
{
public:
    SquareSprite()
    {
        const Vector2D corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        m_square.SetPoints(corners, 5);
    }
    Polygon2D* GetCollisionPolygon() override { return &m_square; }

private:
    Polygon2D m_square;
};

class LevelEditorOnTestRoundTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ResetPlayTestStateAndLog();
        SetPlayfieldForTests(&field_);
        MakeScreen();
        for (int i = 0; i < 2; ++i)
        {
            auto* brick = new COutlineTestBrick();
            brick->m_Name = DString(i == 0 ? "First" : "Second");
            brick->m_BrickPosition = {float(40 * i), 20.0f};
            auto* sprite = new CLayeredSprite();
            brick->AttachToSprite(sprite);
            field_.GetList(kListBricks)->Append(sprite);
            bricks_.push_back(brick);
        }
        editor_ = LevelEditorSeams::OpenOver(screen_, &round_);
    }
    void TearDown() override
    {
        UiTestSeams::DeleteWindow(editor_);
        field_.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        ResetPlayTestStateAndLog();
        UiTest::TearDown();
    }

    CPlayfield field_;
    CBrickLayout round_;
    std::vector<COutlineTestBrick*> bricks_;
    CLevelEditor* editor_ = nullptr;
};

TEST_F(LevelEditorOnTestRoundTest, BricksOverlayClearWithThemAndOtherSpritesDrawTheirShapeInGreen)
{
    editor_->SetSelection({bricks_[1]});
    CFrame target;
    target.Create(64, 64, 32);
    for (COutlineTestBrick* brick : bricks_)
        LevelEditor_DrawSpriteOutline(&target, brick->m_Sprite);
    ASSERT_EQ(bricks_[0]->overlays.size(), 1u);
    EXPECT_FALSE(bricks_[0]->overlays[0].selected);
    EXPECT_EQ(bricks_[0]->overlays[0].highlight, 0u);
    EXPECT_EQ(bricks_[0]->overlays[0].sprite, bricks_[0]->m_Sprite);
    EXPECT_EQ(bricks_[0]->overlays[0].target, &target);
    EXPECT_TRUE(bricks_[1]->overlays.empty()) << "the selected brick's outline is the editor's, over every brick";

    SquareSprite other;
    other.SetPosition({20.0f, 30.0f});
    LevelEditor_DrawSpriteOutline(&target, &other);
    CColor corner;
    ASSERT_TRUE(target.GetPixelColor(20, 30, &corner));
    EXPECT_EQ(corner.red, 0);
    EXPECT_NEAR(corner.green, 128, 1);
    EXPECT_EQ(corner.blue, 0);
    // Play draws outlines through the hook the editors installed.
    EXPECT_EQ(LevelEditor_GetHooks().drawSpriteOutline, &LevelEditor_DrawSpriteOutline);
    EXPECT_EQ(LevelEditor_GetHooks().create, &CreateLevelEditor);
}

TEST_F(LevelEditorOnTestRoundTest, TheEditorDrawsTheSelectionsOutlinesOnceOverTheBricksDrawnAfterThem)
{
    editor_->SetSelection({bricks_[0]});
    CFrame target;
    target.Create(64, 64, 32);
    // A frame: the playfield draws each brick with its outline, then the editor.
    for (COutlineTestBrick* brick : bricks_)
        LevelEditor_DrawSpriteOutline(&target, brick->m_Sprite);
    bricks_[1]->overlays.clear();
    editor_->Draw(&target);
    ASSERT_EQ(bricks_[0]->overlays.size(), 1u) << "the selected brick, once, over its neighbour";
    EXPECT_TRUE(bricks_[0]->overlays[0].selected);
    EXPECT_EQ(bricks_[0]->overlays[0].highlight, 255u);
    EXPECT_EQ(bricks_[0]->overlays[0].target, &target);
    EXPECT_TRUE(bricks_[1]->overlays.empty()) << "the others are the playfield's";
}

TEST_F(LevelEditorOnTestRoundTest, ACopiedSelectionComesBackOwningItsOwnBricks)
{
    CSelectedBricks& selection = editor_->GetSelection();
    editor_->SetSelection({bricks_[0], bricks_[1], bricks_[0]});
    ASSERT_EQ(selection.GetCount(), 2u) << "never twice";
    selection.Remove(bricks_[0]);
    EXPECT_EQ(selection.ToVector(), std::vector<CBrickBase*>{bricks_[1]});
    selection.Append(bricks_[0]);
    ASSERT_TRUE(editor_->Copy(true));

    CObject* pasted = ObjectClipboard_Get().GetObject(false);
    auto* copy = dynamic_cast<CSelectedBricks*>(pasted);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->OwnsBricks());
    ASSERT_EQ(copy->GetCount(), 2u);
    EXPECT_NE(copy->GetAt(0), bricks_[1]);
    EXPECT_STREQ(copy->GetAt(0)->m_Name.CStr(), "Second");
    EXPECT_STREQ(copy->GetAt(1)->m_Name.CStr(), "First");
    EXPECT_EQ(copy->GetAt(1)->m_BrickPosition.x, 0.0f);
    // Read back, the list's bricks are found in it; the round's are not.
    EXPECT_TRUE(copy->Contains(copy->GetAt(0)));
    EXPECT_TRUE(copy->Contains(copy->GetAt(1)));
    EXPECT_FALSE(copy->Contains(bricks_[1]));
    // Written over in place by the object model with as many bricks, the
    // list answers for the bricks it holds now.
    CObject* again = ObjectClipboard_Get().GetObject(false);
    ASSERT_NE(dynamic_cast<CSelectedBricks*>(again), nullptr);
    const uint64_t changes = copy->GetChangeCount();
    copy->CopyFrom(again);
    delete again;
    EXPECT_GT(copy->GetChangeCount(), changes);
    ASSERT_EQ(copy->GetCount(), 2u);
    EXPECT_TRUE(copy->Contains(copy->GetAt(0)));
    EXPECT_TRUE(copy->Contains(copy->GetAt(1)));
    copy->Remove(copy->GetAt(0));
    EXPECT_EQ(copy->GetCount(), 1u);
    EXPECT_STREQ(copy->GetAt(0)->m_Name.CStr(), "First");
    delete copy; // its bricks with it; the round's stay
    selection.Clear();
    EXPECT_STREQ(bricks_[1]->m_Name.CStr(), "Second");
}

// --- the "Rounds" dialog --------------------------------------------------------------------------

class RoundListTest : public LevelEditorPartsTest
{
protected:
    // A set of the player's, its ten rounds named "R0" .. "R9", the editor on index.
    CRoundSet& OpenMineAt(uint32_t index)
    {
        OpenEditor(false);
        uint32_t mine = 0;
        EXPECT_EQ(CreateUserRoundSet("Mine", &mine), NewRoundSetResult::kCreated);
        GetStats().SetSelectedRoundSet(mine);
        CRoundSet* set = GetCurrentRoundSet();
        for (uint32_t i = 0; i < set->GetRoundCount(); ++i)
            set->GetRound(i)->m_DisplayName.text.Format("R%u", unsigned(i));
        SwitchTo(index);
        return *set;
    }
    void SwitchTo(uint32_t index)
    {
        CLevelEditor::Get()->SwitchToRound(index);
        Frame();
        ASSERT_NE(CLevelEditor::Get(), nullptr);
        CloseTutorialPage();
        ASSERT_EQ(CLevelEditor::Get()->GetRoundIndex(), index);
    }
    CRoundListEditor& OpenDialog()
    {
        Key('`');
        CRoundListEditor* dialog = RoundList();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The editor's child window titled title, or null.
    static CJWindow* EditorChild(const char* title)
    {
        for (CJWindow* child = CLevelEditor::Get()->GetFirstChild(); child; child = child->GetNextSibling())
            if (std::string(child->GetTextCStr()) == title)
                return child;
        return nullptr;
    }
    static std::string Names(CRoundSet& set)
    {
        std::string names;
        for (uint32_t i = 0; i < set.GetRoundCount(); ++i)
            names += std::string(i ? " " : "") + set.GetRound(i)->m_DisplayName.text.CStr();
        return names;
    }
    static std::string Cell(CRoundListEditor& dialog, uint32_t row, uint32_t column)
    {
        return CJListBox::CellText(DString(dialog.GetRows().GetItemName(row)), column).CStr();
    }
    // The designer picks the row (-1: none) and presses the button.
    void PressOn(CRoundListEditor& dialog, int32_t row, CJButton* button)
    {
        dialog.GetList()->SelectRow(row, true);
        Click(button);
    }
    static uint32_t Index() { return GetPlayfield()->GetRoundIndex(); }
};

// "Edit" in the list browser on a set of the designer's that does not read
// (its brick names a style sheet that is gone) says why, naming the file
// and the sheet, and opens the set in the level editor as far as it reads:
// the brick shown, standing in a plain sheet; edited and left before a new
// sheet is chosen, the set is saved still naming the missing sheet.
TEST_F(RoundListTest, EditOnADamagedOwnSetSaysWhyAndOpensItForMending)
{
    OpenEditor(false);
    std::filesystem::create_directories("Rounds");
    {
        std::ofstream broken("Rounds/Broken.PellorinUV", std::ios::binary);
        broken << "CRoundSetUserMade\r\n{\r\nRound List=Array\r\n{\r\nRound=CBrickLayout\r\n{\r\n"
                  "Display Name=Lone\r\nBricks=Array\r\n{\r\nBrick=CBrickNormal\r\n{\r\nName=Odd\r\n"
                  "Brick Position=120, 200\r\nStyle Sheet=./Rounds/Brick Style Sheets/Gone\r\n}\r\n}\r\n}\r\n}"
                  "\r\n}\r\n";
    }
    GetRoundSetList().Setup("Round Sets", "Resources", 0);
    const uint32_t index = GetRoundSetList().Find("./Rounds/Broken", VirtualArrayBase::kNoIndex);
    ASSERT_NE(index, VirtualArrayBase::kNoIndex);
    CListBrowser* browser = OpenListBrowser();
    ASSERT_NE(browser, nullptr);
    Frame();
    browser->GetChooser()->SelectItem(CRegistryListDialog::RegistryIndexOf(&GetRoundSetList()), false);
    browser->GetItemList()->SelectItem(index, true);
    ASSERT_EQ(browser->GetSelectedIndex(), index);
    ReportCapture boxes;
    EXPECT_EQ(boxes.Run([&] { browser->OpenSelectedItem(); }), std::nullopt);
    std::string said;
    for (const CapturedReport& box : boxes.Reports())
        said += box.title + "|" + box.text + "\n";
    Frame();
    while (auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild()))
    {
        said += std::string(box->GetTextCStr()) + "|" + MessageText(box) + "\n";
        UiTestSeams::DeleteWindow(box);
    }
    CloseTutorialPage();
    EXPECT_NE(said.find("Damaged Set Opened|\"./Rounds/Broken.PellorinUV\" could not be read whole"), std::string::npos)
        << said;
    EXPECT_NE(said.find("./Rounds/Brick Style Sheets/Gone"), std::string::npos) << said;
    auto* set = dynamic_cast<CRoundSet*>(GetRoundSetList().GetAt(index));
    ASSERT_NE(set, nullptr);
    CLevelEditor* editor = CLevelEditor::Get();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetRoundSet(), set) << "opened in the level editor";
    ASSERT_EQ(set->GetRoundCount(), 1u);
    EXPECT_EQ(editor->GetRound(), set->GetRound(0));
    EXPECT_TRUE(editor->IsWritable());
    ASSERT_EQ(set->GetRound(0)->GetBrickCount(), 1u) << "the brick keeps its place";
    CBrickBase* brick = Brick(0);
    EXPECT_STREQ(brick->GetMissingStyleSheetName().CStr(), "./Rounds/Brick Style Sheets/Gone");
    ASSERT_NE(brick->m_Sprite, nullptr) << "the brick is shown";
    EXPECT_EQ(editor->BrickAtPoint(CentreX(brick), CentreY(brick)), brick) << "and can be picked";
    EXPECT_TRUE(GetRoundSetList().IsItemDamaged(index)) << "until the list is read anew";
    EXPECT_EQ(GetCurrentRoundSet(), set);

    // Moved and left: the set is saved as text, as it was written, with the
    // brick's new place and the missing sheet's name.
    editor->SelectBrick(brick, false);
    editor->MoveSelection(4, 0);
    editor->ExitToMainMenu();
    Frame();
    EXPECT_FALSE(LevelEditor_IsOpen());
    const std::string saved = TempFolder::ReadFile("Rounds/Broken.PellorinUV");
    EXPECT_NE(saved.find("Style Sheet=./Rounds/Brick Style Sheets/Gone\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Brick Position=124.000000,200.000000"), std::string::npos) << "the move is saved: " << saved;
}

// A visit that changes nothing writes nothing: F6 on a set written by hand,
// Return, a brick's window opened and closed, Escape leave its file byte
// for byte as it was, whatever its line ends and whichever defaulted lines
// it leaves out. A move then is saved.
TEST_F(RoundListTest, AVisitWithoutAnEditLeavesAHandWrittenSetByteForByte)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    const auto lines = [](std::initializer_list<const char*> all, const char* end) {
        std::string text;
        for (const char* line : all)
            text += std::string(line) + end;
        return text;
    };
    const std::initializer_list<const char*> whole = {"CRoundSetUserMade",
                                                      "{",
                                                      "\tDisplay Name=Whole",
                                                      "\tAuthor=Designer",
                                                      "\tRound List=Array",
                                                      "\t{",
                                                      "\t\tItem Count=1",
                                                      "\t\tRound=CBrickLayout",
                                                      "\t\t{",
                                                      "\t\t\tDisplay Name=First",
                                                      "\t\t\tSource=",
                                                      "\t\t\tBackground Type=Play",
                                                      "\t\t\tLast Brick ID Assigned=102",
                                                      "\t\t\tBricks=Array",
                                                      "\t\t\t{",
                                                      "\t\t\t\tItem Count=2",
                                                      "\t\t\t\tBrick=CBrickNormal",
                                                      "\t\t\t\t{",
                                                      "\t\t\t\t\tName=Brick#101",
                                                      "\t\t\t\t\tBrick Position=36.250000,64.000000",
                                                      "\t\t\t\t\tStyle Sheet=Play/Red",
                                                      "\t\t\t\t}",
                                                      "\t\t\t\tBrick=CBrickNormal",
                                                      "\t\t\t\t{",
                                                      "\t\t\t\t\tName=Brick#102",
                                                      "\t\t\t\t\tBrick Position=80.000000,64.000000",
                                                      "\t\t\t\t\tStyle Sheet=Play/Red",
                                                      "\t\t\t\t}",
                                                      "\t\t\t}",
                                                      "\t\t}",
                                                      "\t}",
                                                      "}"};
    // Only what differs from the defaults, no indent, no Source, no counts.
    const std::initializer_list<const char*> sparse = {"CRoundSetUserMade",
                                                       "{",
                                                       "Round List=Array",
                                                       "{",
                                                       "Round=CBrickLayout",
                                                       "{",
                                                       "Display Name=Lone",
                                                       "Bricks=Array",
                                                       "{",
                                                       "Brick=CBrickNormal",
                                                       "{",
                                                       "Name=Odd",
                                                       "Brick Position=120, 200",
                                                       "Style Sheet=Play/Red",
                                                       "}",
                                                       "Brick=CBrickNormal",
                                                       "{",
                                                       "Brick Position=160, 200",
                                                       "Style Sheet=Play/Red",
                                                       "}",
                                                       "}",
                                                       "}",
                                                       "}",
                                                       "}"};
    const std::vector<Case> cases = {{"Whole LF", lines(whole, "\n")},
                                     {"Sparse LF", lines(sparse, "\n")},
                                     {"Sparse CRLF", lines(sparse, "\r\n")},
                                     {"Sparse No End", lines(sparse, "\n").substr(0, lines(sparse, "\n").size() - 1)}};
    OpenEditor(false);
    Key(TypedKey::kEscape);
    std::filesystem::create_directories("Rounds");
    for (const Case& written : cases)
    {
        const std::string file = std::string("Rounds/") + written.name + ".PellorinUV";
        std::ofstream(file, std::ios::binary) << written.text;
    }
    GetRoundSetList().Setup("Round Sets", "Resources", 0);
    for (const Case& written : cases)
    {
        SCOPED_TRACE(written.name);
        const std::string file = std::string("Rounds/") + written.name + ".PellorinUV";
        const uint32_t index =
            GetRoundSetList().Find((std::string("./Rounds/") + written.name).c_str(), VirtualArrayBase::kNoIndex);
        ASSERT_NE(index, VirtualArrayBase::kNoIndex);
        GetStats().SetSelectedRoundSet(index);
        game_->HandleGameKey(TypedKey::kF6);
        ASSERT_NE(CLevelEditor::Get(), nullptr);
        CloseTutorialPage();
        ASSERT_EQ(CLevelEditor::Get()->GetRoundSet(), GetRoundSetList().GetAt(index));
        ASSERT_TRUE(CLevelEditor::Get()->IsWritable());
        Key(TypedKey::kEnter);
        // A brick picked: its window opens on it and closes unused.
        CLevelEditor::Get()->SelectBrick(Brick(0), false);
        Frame();
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        Key(TypedKey::kEscape);
        if (CLevelEditor::Get())
            Key(TypedKey::kEscape);
        ASSERT_EQ(CLevelEditor::Get(), nullptr);
        EXPECT_EQ(TempFolder::ReadFile(file), written.text) << "nothing was changed, nothing is written";
    }
    // An edit is saved, in the text form the set was read in.
    GetStats().SetSelectedRoundSet(GetRoundSetList().Find("./Rounds/Sparse LF", VirtualArrayBase::kNoIndex));
    game_->HandleGameKey(TypedKey::kF6);
    CloseTutorialPage();
    CLevelEditor::Get()->SelectBrick(Brick(0), false);
    CLevelEditor::Get()->MoveSelection(4, 0);
    Key(TypedKey::kEscape);
    const std::string saved = TempFolder::ReadFile("Rounds/Sparse LF.PellorinUV");
    EXPECT_NE(saved.find("Brick Position=124.000000,200.000000"), std::string::npos) << saved;
}

// "New" in the List Browser's "Round Sets" makes a set as a new game's set
// is made: the designer's own kind, in "./Rounds/" whatever row is picked,
// named by its file, with rounds to edit; the location it offers is one it
// takes, and a name it refuses is said. Chosen, the set opens in the editor.
TEST_F(RoundListTest, NewInTheRoundSetsListMakesAnOwnSetThatTheEditorOpens)
{
    OpenEditor(false);
    uint32_t mine = 0;
    ASSERT_EQ(CreateUserRoundSet("Mine", &mine), NewRoundSetResult::kCreated);
    CListBrowser* browser = OpenListBrowser();
    ASSERT_NE(browser, nullptr);
    Frame();
    browser->GetChooser()->SelectItem(CRegistryListDialog::RegistryIndexOf(&GetRoundSetList()), false);
    ASSERT_TRUE(browser->GetNewButton()->IsEnabledFlag());
    // The dialog opens over the browser, in the editor.
    const auto saveAs = [] {
        for (CJWindow* child = CLevelEditor::Get()->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* dialog = dynamic_cast<CSaveAsWindow*>(child))
                return dialog;
        return static_cast<CSaveAsWindow*>(nullptr);
    };
    // Whatever is picked, the location offered is the own folder itself.
    CJListBox* items = browser->GetItemList();
    for (const int pick : {-1, 0, 1})
    {
        SCOPED_TRACE(pick);
        if (pick < 0)
            items->SelectRow(-1, true);
        else if (pick == 0)
            items->SelectItem(mine, true);
        else
            items->SelectRow(items->FindRow(items->GetSource()->GetParent(mine)), true);
        browser->CreateNewItem();
        CSaveAsWindow* dialog = saveAs();
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->GetLocationBox()->GetTextCStr(), "");
        EXPECT_STREQ(dialog->GetRequest()->baseFolder.CStr(), "./Rounds");
        auto* chooser = dynamic_cast<CClassChooserWindow*>(dialog);
        ASSERT_NE(chooser, nullptr);
        ASSERT_EQ(chooser->GetClasses().size(), 1u) << "the designer's own kind alone";
        EXPECT_EQ(chooser->GetClasses()[0], CRoundSetUserMade::SGetClassInfo());
        dialog->Destroy();
        Frame();
    }

    // Refused, with a word, and nothing made: no name, a name taken.
    struct Refusal
    {
        const char* name;
        const char* said;
    };
    for (const Refusal& refusal : {Refusal{"", "You must specify a file name."},
                                   Refusal{"Mine", "Can not create file. File with same name already exists."}})
    {
        SCOPED_TRACE(refusal.name);
        const uint32_t count = GetRoundSetList().GetCount();
        browser->CreateNewItem();
        CSaveAsWindow* dialog = saveAs();
        ASSERT_NE(dialog, nullptr);
        dialog->GetNameBox()->SetText(DString(refusal.name));
        Click(dialog->GetSaveButton());
        std::string said;
        for (CJWindow* parent : {static_cast<CJWindow*>(Screen()), static_cast<CJWindow*>(CLevelEditor::Get())})
            for (CJWindow* child = parent->GetFirstChild(); child; child = child->GetNextSibling())
                if (auto* box = dynamic_cast<CJMessageDialog*>(child))
                    said += MessageText(box);
        EXPECT_NE(said.find(refusal.said), std::string::npos) << said;
        EXPECT_EQ(GetRoundSetList().GetCount(), count);
        for (CJWindow* parent : {static_cast<CJWindow*>(Screen()), static_cast<CJWindow*>(CLevelEditor::Get())})
            for (CJWindow* child = parent->GetFirstChild(); child; child = child->GetNextSibling())
                if (auto* box = dynamic_cast<CJMessageDialog*>(child))
                    box->Destroy();
        if (CSaveAsWindow* open = saveAs())
            open->Destroy();
        Frame();
    }

    browser->CreateNewItem();
    ASSERT_NE(saveAs(), nullptr);
    saveAs()->GetNameBox()->SetText(DString("Fresh"));
    Click(saveAs()->GetSaveButton());
    EXPECT_EQ(saveAs(), nullptr);
    const uint32_t fresh = GetRoundSetList().Find("./Rounds/Fresh", VirtualArrayBase::kNoIndex);
    ASSERT_NE(fresh, VirtualArrayBase::kNoIndex);
    EXPECT_EQ(browser->GetSelectedIndex(), fresh) << "shown selected";
    EXPECT_TRUE(std::filesystem::exists("Rounds/Fresh.PellorinUV"));
    auto* set = dynamic_cast<CRoundSetUserMade*>(GetRoundSetList().GetAt(fresh));
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->m_DisplayName.CStr(), "Fresh") << "named, as the set choice lists it";
    EXPECT_GT(set->GetRoundCount(), 0u);
    browser->Destroy();
    Frame();

    CSelectRoundSetDialog* choice = OpenSetChoice();
    ASSERT_NE(choice, nullptr);
    ChooseSet(*choice, fresh);
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    CloseTutorialPage();
    EXPECT_EQ(CLevelEditor::Get()->GetRoundSet(), set) << "the chosen set is edited";
    EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 0u);
    Key(TypedKey::kEscape);
    SaveRoundSetInfoCache();
}

TEST_F(RoundListTest, TheTableFollowsTheEditedRoundThroughMovesInsertsDeletesAndPastes)
{
    CRoundSet& set = OpenMineAt(3);
    CRoundListEditor& dialog = OpenDialog();
    EXPECT_STREQ(dialog.GetTextCStr(), "Rounds");
    EXPECT_TRUE(dialog.IsModal());
    ASSERT_EQ(dialog.GetRows().GetCount(), 10u);
    EXPECT_EQ(dialog.GetList()->GetSelectedItemId(), 3u) << "the edited round's row";
    EXPECT_EQ(Cell(dialog, 0, 0), "1");
    EXPECT_EQ(Cell(dialog, 0, 1), "*");
    EXPECT_EQ(Cell(dialog, 9, 1), "");
    EXPECT_EQ(Cell(dialog, 3, 2), "R3");
    EXPECT_EQ(Cell(dialog, 3, 4).rfind("missing rings", 0), 0u) << "a template round has no coins";
    ASSERT_TRUE(dialog.GetMoveUpButton()->GetText().IsWide());
    EXPECT_EQ(std::u16string(dialog.GetMoveUpButton()->GetText().WStr()), u"\u25B2 Move Up \u25B2");
    EXPECT_EQ(std::u16string(dialog.GetMoveDownButton()->GetText().WStr()), u"\u25BC Move Down \u25BC");

    // The index moves with the edited round, both ways.
    PressOn(dialog, 3, dialog.GetMoveUpButton());
    EXPECT_EQ(Names(set), "R0 R1 R3 R2 R4 R5 R6 R7 R8 R9");
    EXPECT_EQ(Index(), 2u);
    EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 2u);
    EXPECT_EQ(dialog.GetList()->GetSelectedItemId(), 2u);
    DString number;
    FormatRoundNumber(number, 2);
    EXPECT_STREQ(Status().GetRoundNumberButton()->GetTextCStr(), number.CStr()) << "the palette's number follows";
    PressOn(dialog, 1, dialog.GetMoveDownButton());
    EXPECT_EQ(Names(set), "R0 R3 R1 R2 R4 R5 R6 R7 R8 R9");
    EXPECT_EQ(Index(), 1u);
    PressOn(dialog, 9, dialog.GetMoveDownButton());
    EXPECT_EQ(Names(set).substr(Names(set).size() - 2), "R9") << "nothing below the last";

    // The edited round is never deleted, and a box says why; one before it
    // shifts the index.
    PressOn(dialog, 1, dialog.GetDeleteButton());
    EXPECT_EQ(set.GetRoundCount(), 10u);
    ASSERT_NE(dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild()), nullptr);
    EXPECT_STREQ(Screen()->GetFirstChild()->GetTextCStr(), "Round Being Edited");
    UiTestSeams::DeleteWindow(Screen()->GetFirstChild());
    PressOn(dialog, 0, dialog.GetDeleteButton());
    EXPECT_EQ(Names(set), "R3 R1 R2 R4 R5 R6 R7 R8 R9");
    EXPECT_EQ(Index(), 0u);

    PressOn(dialog, 0, dialog.GetInsertButton());
    EXPECT_EQ(set.GetRoundCount(), 10u);
    EXPECT_EQ(Index(), 1u);
    EXPECT_STREQ(set.GetRound(1)->m_DisplayName.text.CStr(), "R3");
    PressOn(dialog, -1, dialog.GetInsertButton());
    ASSERT_EQ(set.GetRoundCount(), 11u);
    EXPECT_EQ(Cell(dialog, 9, 1), "");
    EXPECT_EQ(Cell(dialog, 10, 1), "*");
    EXPECT_EQ(Index(), 1u);

    // A copied set of three pasted at row 1: clones in their order, after them the edited round.
    CRoundSetUserMade three;
    for (const char* name : {"C0", "C1", "C2"})
    {
        three.InsertRound(three.GetRoundCount(), nullptr);
        three.GetRound(three.GetRoundCount() - 1)->m_DisplayName.text = name;
    }
    ASSERT_TRUE(ObjectClipboard_Get().PutObject(&three));
    PressOn(dialog, 1, dialog.GetPasteButton());
    ASSERT_EQ(set.GetRoundCount(), 14u);
    for (uint32_t i = 1; i <= 4; ++i)
        EXPECT_STREQ(set.GetRound(i)->m_DisplayName.text.CStr(), i < 4 ? ("C" + std::to_string(i - 1)).c_str() : "R3");
    EXPECT_NE(set.GetRound(1), three.GetRound(0));
    EXPECT_EQ(Index(), 4u);
    EXPECT_EQ(set.GetRound(4), CLevelEditor::Get()->GetRound());

    // A round named in the property history: deleting it forgets its entry first.
    CBrickLayout* doomed = set.GetRound(6);
    LevelEditor_OpenPropertyWindow(doomed, &set);
    CBrickStyleSheet* sheet = GetStyleSheetList().GetAt(Style("Play/Red"));
    LevelEditor_OpenPropertyWindow(sheet, sheet);
    Frame();
    ASSERT_GE(PropertyHistory_GetCount(), 1u);
    PressOn(dialog, 6, dialog.GetDeleteButton());
    ASSERT_EQ(set.GetRoundCount(), 13u);
    ASSERT_GE(PropertyHistory_GetCount(), 1u) << "the round's entry alone goes";
    for (uint32_t i = 0; i < PropertyHistory_GetCount(); ++i)
        EXPECT_NE(PropertyHistory_GetEntry(i).object, static_cast<CObject*>(doomed));
    EXPECT_EQ(PropertyHistory_GetEntry(PropertyHistory_GetCount() - 1).object, sheet);

    // Closing saves the set.
    const std::string file = folder_.File("Rounds/Mine.PellorinUV");
    ASSERT_TRUE(fs::remove(file));
    UiTestSeams::DeleteWindow(&dialog);
    EXPECT_TRUE(fs::exists(file));
    Key(TypedKey::kEscape);
}

TEST_F(RoundListTest, EditGoesOneRoundPastTheProgressAndOpensTheEditorThere)
{
    CRoundSet& set = OpenMineAt(3);
    // As a player other than the set's maker stands in it.
    GetStats().GetCurrentRoundSetStats()->m_AllRoundsOpen = false;
    GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted = 3;
    CRoundListEditor& dialog = OpenDialog();
    // Past the progress, by the button or Return: the editor stays, and a
    // message over it says why.
    for (const bool byKey : {false, true})
    {
        if (byKey)
        {
            dialog.GetList()->SelectRow(5, true);
            Key(TypedKey::kEnter);
        }
        else
            PressOn(dialog, 5, dialog.GetEditButton());
        Frame();
        ASSERT_EQ(RoundList(), &dialog) << byKey;
        EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 3u);
        CJWindow* message = EditorChild("Round not enabled yet");
        ASSERT_NE(message, nullptr) << byKey;
        EXPECT_TRUE(message->IsModal());
        EXPECT_NE(MessageText(message).find("you have not progressed that far in the game. Complete round 5 to "
                                            "open round 6 to the editor."),
                  std::string::npos)
            << MessageText(message);
        UiTestSeams::DeleteWindow(message);
    }

    const std::string file = folder_.File("Rounds/Mine.PellorinUV");
    ASSERT_TRUE(fs::remove(file));
    dialog.GetList()->SelectRow(4, true);
    Key(TypedKey::kEnter);
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    CloseTutorialPage();
    EXPECT_EQ(RoundList(), nullptr);
    EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 4u);
    EXPECT_EQ(CLevelEditor::Get()->GetRound(), set.GetRound(4));
    EXPECT_TRUE(fs::exists(file)) << "the set saved";
    Key(TypedKey::kEscape);
}

// Escape closes the dialog alone, as every editor window closes; the next
// Escape goes to the editor, which then leaves for the main menu.
TEST_F(RoundListTest, EscapeClosesTheDialogAloneAndTheNextOneLeavesTheEditor)
{
    OpenEditor(false);
    CRoundListEditor& dialog = OpenDialog();
    dialog.GetList()->SelectRow(1, true);
    Key(TypedKey::kEscape);
    Frame();
    EXPECT_EQ(RoundList(), nullptr);
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 0u) << "no round chosen";
    EXPECT_EQ(game_->GetGameState(), BrickGameState::Playing);
    Key(TypedKey::kEscape);
    Frame();
    EXPECT_EQ(CLevelEditor::Get(), nullptr);
    EXPECT_EQ(game_->GetGameState(), BrickGameState::MainMenu);
}

// The rows a "*" marks in the check point column are the check points, and
// lines under the buttons say so: inside the dialog, clear of the table and
// the buttons, the dialog as large as without them.
TEST_F(RoundListTest, ALegendBesideTheTableSaysWhatTheStarMeans)
{
    OpenEditor(false);
    CRoundListEditor& dialog = OpenDialog();
    CRoundSet* set = GetCurrentRoundSet();
    ASSERT_GT(set->GetRoundCount(), 11u);
    for (uint32_t i = 0; i < 12; ++i)
    {
        const std::string row = CRoundListEditor::RowText(set, i, false).CStr();
        EXPECT_EQ(row.find("\t*\t") != std::string::npos, IsCheckPoint(i)) << row;
    }
    CJStaticText* legend = dialog.GetLegend();
    ASSERT_NE(legend, nullptr);
    const std::string text = legend->GetTextCStr();
    EXPECT_EQ(text.rfind("* in CP: a check", 0), 0u) << text;
    EXPECT_GE(legend->GetRect().left, dialog.GetList()->GetRect().right);
    EXPECT_GE(legend->GetRect().top, dialog.GetPasteButton()->GetRect().bottom);
    EXPECT_GE(legend->Width(), int32_t(legend->GetFont()->GetWidestLineWidth(legend->GetText()))) << "not cut";
    EXPECT_LE(legend->GetRect().bottom, dialog.GetList()->GetRect().bottom) << "beside the table";
    EXPECT_LE(legend->GetRect().right, dialog.GetPasteButton()->GetRect().right + 8) << "as wide as the buttons";
    UiTestSeams::DeleteWindow(RoundList());
    Key(TypedKey::kEscape);
}

TEST_F(RoundListTest, TheGamesSetOffersNoInsertOrPasteAndAnUnwritableSetOnlyCopies)
{
    OpenEditor(false);
    CRoundSet& set = *GetCurrentRoundSet();
    auto& separate = dynamic_cast<CRoundSetSeparateFiles&>(set);
    const uint32_t rounds = set.GetRoundCount();
    ASSERT_GE(rounds, 2u);
    const uint32_t second = separate.GetRoundListIndex(1);
    CRoundListEditor& dialog = OpenDialog();
    EXPECT_EQ(Cell(dialog, 1, 0), "2");
    EXPECT_EQ(Cell(dialog, 1, 1), "");
    EXPECT_EQ(Cell(dialog, 0, 2), set.GetRound(0)->m_DisplayName.text.CStr());

    // Its rounds are files of their own: a new entry could only repeat the
    // first one's file, so neither button pretends to copy.
    EXPECT_FALSE(dialog.GetInsertButton()->IsEnabledFlag());
    EXPECT_FALSE(dialog.GetPasteButton()->IsEnabledFlag());
    EXPECT_TRUE(dialog.GetCopyButton()->IsEnabledFlag());
    PressOn(dialog, 1, dialog.GetCopyButton());
    dialog.Paste();
    dialog.InsertRound();
    CRoundSetUserMade three;
    for (int i = 0; i < 3; ++i)
        three.InsertRound(0, nullptr);
    ASSERT_TRUE(ObjectClipboard_Get().PutObject(&three));
    dialog.Paste();
    ASSERT_EQ(set.GetRoundCount(), rounds);
    EXPECT_EQ(separate.GetRoundListIndex(1), second);
    EXPECT_EQ(dialog.GetRows().GetCount(), rounds);
    EXPECT_EQ(Index(), 0u);
    UiTestSeams::DeleteWindow(&dialog);

    // Unwritable: the list stays as it is; Copy and Copy All still work.
    fs::permissions(folder_.File("Data/Resources/Pellorin Umbervaults Standard.PellorinUV"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    CRoundListEditor& locked = OpenDialog();
    ASSERT_FALSE(locked.IsWritable());
    const std::string before = Names(set);
    for (CJButton* button : {locked.GetMoveUpButton(), locked.GetMoveDownButton(), locked.GetInsertButton(),
                             locked.GetDeleteButton(), locked.GetPasteButton()})
        PressOn(locked, 1, button);
    EXPECT_EQ(set.GetRoundCount(), rounds);
    EXPECT_EQ(Names(set), before);
    PressOn(locked, 0, locked.GetCopyButton());
    EXPECT_TRUE(ObjectClipboard_Get().HoldsKindOf(CBrickLayout::SGetClassInfo()));
    PressOn(locked, 0, locked.GetCopyAllButton());
    EXPECT_TRUE(ObjectClipboard_Get().HoldsKindOf(CRoundSet::SGetClassInfo()));
    UiTestSeams::DeleteWindow(&locked);
    Key(TypedKey::kEscape);
}

// --- bricks that a property edit deletes ----------------------------------------------------------

class BrickDeletedByEditTest : public RoundListTest
{
protected:
    // The editor on the first round of a set of the designer's own, with
    // bricks laid at the mouse.
    void OpenOnLaidBricks(uint32_t count)
    {
        OpenMineAt(0);
        CLevelEditor& editor = *CLevelEditor::Get();
        const uint32_t blue = Style("Play/Blue");
        ASSERT_NE(blue, VirtualArrayBase::kNoIndex);
        ASSERT_TRUE(editor.GetStatusWindow()->SelectStyle(blue));
        editor.GetStatusWindow()->SetPosition(0, 440);
        const uint32_t before = Round().GetBrickCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            editor.SelectBrick(nullptr, false);
            GetMouseState().OnSystemMove(int(80 + 45 * i), 300);
            Key(TypedKey::kInsert);
        }
        ASSERT_EQ(Round().GetBrickCount(), before + count);
    }
    static std::vector<CBrickBase*> RoundBricks()
    {
        std::vector<CBrickBase*> bricks;
        for (uint32_t i = 0; i < Round().GetBrickCount(); ++i)
            if (Brick(i))
                bricks.push_back(Brick(i));
        return bricks;
    }
    static uint32_t IndexOf(CBrickBase* brick)
    {
        for (uint32_t i = 0; i < Round().GetBrickCount(); ++i)
            if (Brick(i) == brick)
                return i;
        return Round().GetBrickCount();
    }
    // The round's property window (M) and the row of the brick at index.
    CPropertyEditor* OpenRoundWindowAt(uint32_t index)
    {
        Key('m');
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        EXPECT_EQ(window->GetObject(), &Round());
        EXPECT_EQ(window->GetOwner(), CLevelEditor::Get()->GetObjectHoldingRound());
        return FocusRow(*window,
                        FindPropertyRow(&Round().GetBricks()[index], BricksProperty().GetElementDescriptor(), 0));
    }
    // The row's first control takes the focus, as Tab gives it.
    CPropertyEditor* FocusRow(CPropertyWindow& window, CPropertyEditor* row)
    {
        EXPECT_NE(row, nullptr);
        if (row)
        {
            window.ShowRow(row);
            CJWindow* control = row->GetControls().front();
            control->GetParent()->BringChildToFront(control);
            Frame();
            EXPECT_EQ(window.FindRowOfFocus(), row);
        }
        return row;
    }
    // A button pressed as by its hot key: it acts at the next update.
    void PressButton(CJButton* button)
    {
        button->Click();
        Frame();
        Frame();
    }
    static CArrayProperty& BricksProperty()
    {
        return *static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks", nullptr));
    }
    static std::string HolderFile()
    {
        DString path;
        EXPECT_TRUE(GetObjectFileName(CLevelEditor::Get()->GetObjectHoldingRound(), &path));
        return path.CStr();
    }
    // A brick's place as the test compares it.
    static std::string PlaceOf(const CBrickBase* brick)
    {
        return std::to_string(brick->m_BrickPosition.x) + "," + std::to_string(brick->m_BrickPosition.y);
    }
    // The place and the name of each brick of the first round in the saved set file.
    static std::vector<std::pair<std::string, std::string>> SavedBricks(const std::string& file)
    {
        std::vector<std::pair<std::string, std::string>> bricks;
        CObject* read = CObject::CreateFromFile(file.c_str(), GetRoundSetList().GetLoadFlags(), false, nullptr, false);
        auto* set = dynamic_cast<CRoundSet*>(read);
        EXPECT_NE(set, nullptr) << file;
        if (CBrickLayout* round = set ? set->GetRound(0) : nullptr)
            for (uint32_t i = 0; i < round->GetBrickCount(); ++i)
                if (CBrickBase* brick = round->GetBricks()[i])
                    bricks.emplace_back(PlaceOf(brick), brick->m_Name.CStr());
        delete read;
        return bricks;
    }
};

// Whichever edit deletes a brick (the editor's Delete, a row's "Delete", the
// count row's "Delete Slot", Delete or a paste in the window), the playfield
// shows the round's bricks only, the selection and the checks hold it no
// more, and what the designer laid before is in the file the editor saves.
TEST_F(BrickDeletedByEditTest, ABrickDeletedByAnyEditLeavesThePlayfieldTheSelectionAndTheChecks)
{
    OpenOnLaidBricks(6);
    CLevelEditor& editor = *CLevelEditor::Get();
    const struct
    {
        const char* path;
        int change; // in the count of the round's bricks
        std::function<void(uint32_t index)> remove;
    } cases[] = {
        {"the editor's Delete", -1,
         [this](uint32_t) {
             ClosePropertyWindow();
             ChooseMenuItem("Edit", "Delete");
         }},
        {"the row's Delete", -1,
         [this](uint32_t index) {
             CPropertyEditor* row = OpenRoundWindowAt(index);
             auto* objectRow = dynamic_cast<CObjectPropertyEditor*>(row);
             ASSERT_NE(objectRow, nullptr);
             ASSERT_NE(objectRow->GetDeleteButton(), nullptr);
             PressButton(objectRow->GetDeleteButton());
         }},
        {"Delete Slot", -1,
         [this](uint32_t index) {
             ASSERT_NE(OpenRoundWindowAt(index), nullptr);
             auto* count = dynamic_cast<CArrayCountEditor*>(FindPropertyRow(&Round(), &BricksProperty(), 0));
             ASSERT_NE(count, nullptr);
             ASSERT_EQ(count->GetSelection(), index);
             PressButton(count->GetDeleteButton());
         }},
        {"Delete in the window", -1,
         [this](uint32_t index) {
             ASSERT_NE(OpenRoundWindowAt(index), nullptr);
             ASSERT_TRUE(CPropertyWindow::GetCurrent()->Delete(true));
             Frame();
         }},
        {"a paste over the row", 0,
         [this](uint32_t index) {
             ASSERT_TRUE(ObjectClipboard_Get().PutObject(Brick(index)));
             ASSERT_NE(OpenRoundWindowAt(index), nullptr);
             ASSERT_TRUE(CPropertyWindow::GetCurrent()->Paste(true));
             Frame();
         }},
    };
    std::vector<std::string> deletedPlaces;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const std::vector<CBrickBase*> before = RoundBricks();
        ASSERT_GE(before.size(), 2u);
        CBrickBase* victim = before[before.size() - 2];
        CBrickBase* other = before.back();
        if (c.change != 0)
            deletedPlaces.push_back(PlaceOf(victim));
        editor.SetSelection({victim, other});
        ASSERT_EQ(editor.GetPrimaryBrick(), victim);
        if (std::string(c.path) == "the editor's Delete")
            editor.SetSelection({victim});
        c.remove(IndexOf(victim));
        Frame();

        const std::vector<CBrickBase*> after = RoundBricks();
        EXPECT_EQ(int(after.size()), int(before.size()) + c.change);
        EXPECT_EQ(std::count(after.begin(), after.end(), victim), 0);
        // The playfield: a sprite for each brick of the round and no other.
        std::vector<CBrickBase*> shown;
        for (CSprite* sprite = GetPlayfield()->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
            if (CBrickBase* brick = GetBrickOfSprite(sprite))
                shown.push_back(brick);
        std::vector<CBrickBase*> expected = after;
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(editor.GetSelection().Contains(victim));
        EXPECT_NE(editor.GetPrimaryBrick(), victim);
        EXPECT_STREQ(Status().GetSelectionCount()->GetTextCStr(),
                     std::to_string(editor.GetSelection().GetCount()).c_str());
        // The checks read the round as it is now.
        Status().Recount();
        CRoundRingCheck rings;
        rings.Run(&Round());
        CRoundErrorCheck errors;
        errors.Run(&Round());
        ClosePropertyWindow();
        Frame();
    }

    // The round is saved as the designer left it: the bricks laid before
    // are in the file, the deleted ones are not.
    std::vector<std::string> keptPlaces;
    for (CBrickBase* brick : RoundBricks())
        keptPlaces.push_back(PlaceOf(brick));
    const std::string file = HolderFile();
    Key(TypedKey::kEscape);
    ASSERT_EQ(CLevelEditor::Get(), nullptr);
    std::vector<std::string> savedPlaces;
    for (const auto& brick : SavedBricks(file))
        savedPlaces.push_back(brick.first);
    EXPECT_EQ(savedPlaces, keptPlaces);
    for (const std::string& place : deletedPlaces)
        EXPECT_EQ(std::count(keptPlaces.begin(), keptPlaces.end(), place), 0) << place;
}

// Whichever edit of the set's window would free the round being edited (its
// row's Delete, Cut, Delete in the window, a paste over it, Delete Slot), a
// box says why and nothing changes. Another
// round's slot emptied by the window holds a new round, and a slot deleted
// before the edited round moves the editor's index with it.
// A brick of another round of the set, edited in a window over it (as the
// set's window reaches it), is kept on the playfield as a brick of the shown
// round is, with the same box.
TEST_F(BrickDeletedByEditTest, ABrickOfAnotherRoundTypedOffThePlayfieldIsMovedInWithTheBox)
{
    OpenOnLaidBricks(1);
    const uint32_t index = Round().GetBrickCount() - 1;
    SwitchTo(1);
    CLevelEditor& editor = *CLevelEditor::Get();
    CBrickLayout* other = editor.GetRoundSet()->GetRound(0);
    ASSERT_NE(other, &Round());
    CBrickBase* brick = other->GetBricks()[index];
    ASSERT_NE(brick, nullptr);
    CPropertyWindow* window = PropertyWindow_Open(brick, editor.GetObjectHoldingRound(), false);
    ASSERT_NE(window, nullptr);
    window->ShowRow(Row("Brick Position"));
    Type("2000");
    Key(TypedKey::kEnter);
    Frame();
    const FrameRect area = other->GetBrickArea();
    EXPECT_LT(brick->m_BrickPosition.x, float(area.right)) << "moved in";
    auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTextCStr(), "Brick Kept On The Playfield");
    EXPECT_EQ(CloseBoxes("Brick Kept On The Playfield"), 1u);
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
}

TEST_F(BrickDeletedByEditTest, TheSetWindowRefusesToTakeTheEditedRoundAndSaysWhy)
{
    CRoundSet& set = OpenMineAt(2);
    CBrickLayout* edited = CLevelEditor::Get()->GetRound();
    ASSERT_EQ(edited, set.GetRound(2));
    auto& rounds = *static_cast<CArrayProperty*>(set.GetClassInfo()->FindProperty("Round List", nullptr));
    // The set's window, its row of the round at index focused.
    const auto openAt = [&](uint32_t index) -> CPropertyEditor* {
        LevelEditor_OpenPropertyWindow(&set, &set);
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        EXPECT_NE(window, nullptr);
        return window ? FocusRow(*window,
                                 FindPropertyRow(rounds.GetElement(&set, index), rounds.GetElementDescriptor(), 0))
                      : nullptr;
    };
    const auto pressDelete = [&](uint32_t index) {
        auto* row = dynamic_cast<CObjectPropertyEditor*>(openAt(index));
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->GetDeleteButton(), nullptr);
        PressButton(row->GetDeleteButton());
    };
    const auto pressDeleteSlot = [&](uint32_t index) {
        ASSERT_NE(openAt(index), nullptr);
        auto* count = dynamic_cast<CArrayCountEditor*>(FindPropertyRow(&set, &rounds, 0));
        ASSERT_NE(count, nullptr);
        ASSERT_EQ(count->GetSelection(), index);
        PressButton(count->GetDeleteButton());
    };
    const struct
    {
        const char* edit;
        std::function<void()> act;
    } cases[] = {
        {"the row's Delete", [&] { pressDelete(2); }},
        {"Cut (ctrl+x)",
         [&] {
             ASSERT_NE(openAt(2), nullptr);
             CPropertyWindow::GetCurrent()->Cut(true);
         }},
        {"Delete in the window",
         [&] {
             ASSERT_NE(openAt(2), nullptr);
             CPropertyWindow::GetCurrent()->Delete(true);
         }},
        {"a paste over the row",
         [&] {
             ASSERT_TRUE(ObjectClipboard_Get().PutObject(set.GetRound(0)));
             ASSERT_NE(openAt(2), nullptr);
             CPropertyWindow::GetCurrent()->Paste(true);
         }},
        {"Delete Slot", [&] { pressDeleteSlot(2); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.edit);
        c.act();
        Frame();
        EXPECT_EQ(CloseBoxes("Round Being Edited"), 1u) << "a box says why";
        ASSERT_EQ(set.GetRoundCount(), 10u);
        EXPECT_EQ(set.GetRound(2), edited);
        ASSERT_NE(CLevelEditor::Get(), nullptr);
        EXPECT_EQ(CLevelEditor::Get()->GetRound(), edited);
        EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 2u);
        ClosePropertyWindow();
        Frame();
    }

    // Another round's row: its slot holds a new round, never none.
    pressDelete(5);
    ASSERT_NE(set.GetRound(5), nullptr);
    EXPECT_STRNE(set.GetRound(5)->m_DisplayName.text.CStr(), "R5") << "a new round";
    // A slot before the edited round: the editor's index follows it.
    pressDeleteSlot(0);
    ASSERT_EQ(set.GetRoundCount(), 9u);
    EXPECT_EQ(CLevelEditor::Get()->GetRound(), edited);
    EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 1u);
    EXPECT_EQ(Index(), 1u);
    ClosePropertyWindow();
    Frame();

    // What is saved reads back whole: no empty slot.
    const std::string file = HolderFile();
    Key(TypedKey::kEscape);
    ASSERT_EQ(CLevelEditor::Get(), nullptr);
    CObject* read = CObject::CreateFromFile(file.c_str(), GetRoundSetList().GetLoadFlags(), false, nullptr, false);
    auto* saved = dynamic_cast<CRoundSet*>(read);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->GetRoundCount(), 9u);
    for (uint32_t i = 0; i < saved->GetRoundCount(); ++i)
        EXPECT_NE(saved->GetRound(i), nullptr) << i;
    delete read;
}

// A class chosen in an empty slot of the round's window makes a brick of
// that class with a style sheet of its own kind, on the playfield, never one
// drawn by "!None".
TEST_F(BrickDeletedByEditTest, AClassChosenInAnEmptySlotMakesABrickWithASheetOfItsOwnKind)
{
    OpenOnLaidBricks(1);
    const uint32_t index = Round().GetBrickCount() - 1;
    auto* row = dynamic_cast<CObjectPropertyEditor*>(OpenRoundWindowAt(index));
    ASSERT_NE(row, nullptr);
    PressButton(row->GetDeleteButton());
    ASSERT_EQ(Brick(index), nullptr) << "the slot is empty";
    row = dynamic_cast<CObjectPropertyEditor*>(
        FindPropertyRow(&Round().GetBricks()[index], BricksProperty().GetElementDescriptor(), 0));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetClassBox(), nullptr);
    uint32_t coin = VirtualArrayBase::kNoIndex;
    for (uint32_t k = 0; k < row->GetDisplayList()->GetCount(); ++k)
    {
        const std::string text = row->GetDisplayList()->GetItemName(k);
        if (text.size() >= 4 && text.compare(text.size() - 4, 4, "Coin") == 0)
            coin = k;
    }
    ASSERT_NE(coin, VirtualArrayBase::kNoIndex);
    row->GetClassBox()->SelectItem(coin, true);
    row->GetClassBox()->NotifyParent(WindowNotify::kChosen);
    Frame();

    CBrickBase* made = Brick(index);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(CBrickCoin::SGetClassInfo())) << made->GetClassInfo()->GetName();
    EXPECT_NE(made->m_StyleSheetIndex, 0u) << "never !None";
    EXPECT_TRUE(made->AcceptsStyleSheet(GetStyleSheetList().GetAt(made->m_StyleSheetIndex)));
    EXPECT_NE(made->m_BrickPosition.x, 0.0f) << "not at the corner";
    bool shown = false;
    for (CSprite* sprite = GetPlayfield()->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
        shown = shown || GetBrickOfSprite(sprite) == made;
    EXPECT_TRUE(shown);
    EXPECT_EQ(CloseBoxes("Data Error"), 0u);
    // Never under the background's every-level brick: a brick taking its
    // place is laid, and no box says otherwise.
    CBrickCoin probe;
    probe.ResetToDefaults();
    EXPECT_TRUE(LevelEditor_ReadyNewObject(&probe, made));
    ClosePropertyWindow();
    Frame();
    EXPECT_EQ(CloseBoxes("Brick Not Laid"), 0u);
    Key(TypedKey::kEscape);
}

// A brick laid by a row is checked as a right click's: the middle of the
// playfield, where a class chosen in an empty slot lays its brick, moves
// past the background's every-level brick; the place of a brick replaced
// is the designer's, and under that brick nothing is laid and the "Brick
// Not Laid" box says why.
TEST_F(BrickDeletedByEditTest, ABrickARowLaysIsNeverUnderTheBackgroundsEveryLevelBrick)
{
    OpenOnLaidBricks(1);
    CLevelEditor& editor = *CLevelEditor::Get();
    uint32_t background = 0;
    while (background < GetBackgroundList().GetCount() &&
           GetBackgroundList().GetAt(background)->m_EveryLevelBrickCount == 0)
        ++background;
    ASSERT_LT(background, GetBackgroundList().GetCount());
    Round().m_BackgroundType = background;
    Frame();
    ASSERT_FALSE(editor.GetBackgroundBricks().empty());
    CBrickBase* always = GetBrickOfSprite(editor.GetBackgroundBricks()[0]);
    ASSERT_NE(always, nullptr);
    const auto coin = [] {
        auto brick = std::make_unique<CBrickCoin>();
        brick->ResetToDefaults();
        return brick;
    };

    // The editor's place: taken, and free (a brick laid on it is laid).
    auto fresh = coin();
    ASSERT_TRUE(LevelEditor_ReadyNewObject(fresh.get(), nullptr));
    auto probe = coin();
    EXPECT_TRUE(LevelEditor_ReadyNewObject(probe.get(), fresh.get()));
    Frame();
    EXPECT_EQ(CloseBoxes("Brick Not Laid"), 0u);

    // The replaced brick's place under the every-level brick: refused, said.
    fresh->m_BrickPosition = always->m_BrickPosition;
    auto refused = coin();
    EXPECT_FALSE(LevelEditor_ReadyNewObject(refused.get(), fresh.get()));
    Frame();
    EXPECT_EQ(CloseBoxes("Brick Not Laid"), 1u);
    Key(TypedKey::kEscape);
}

// The window a click on a brick opens belongs to the file holding the round:
// closing it saves the edit there, in a set of the designer's own too.
TEST_F(BrickDeletedByEditTest, TheWindowOfAClickedBrickSavesItsEditsInTheFileHoldingTheRound)
{
    OpenOnLaidBricks(1);
    CLevelEditor& editor = *CLevelEditor::Get();
    CBrickBase* brick = Brick(Round().GetBrickCount() - 1);
    editor.SelectBrick(brick, false);
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetOwner(), editor.GetObjectHoldingRound());
    CPropertyEditor* row = Row("Name");
    ASSERT_NE(row, nullptr);
    window->ShowRow(row);
    Type("Zed");
    Key(TypedKey::kEnter);
    Key(TypedKey::kEscape);
    ASSERT_EQ(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CLevelEditor::Get(), &editor) << "the editor stays";
    const auto saved = SavedBricks(HolderFile());
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back().second, "Zed") << "saved as the window closed";
    Key(TypedKey::kEscape);
}

// "Leave Without Saving" throws the edits away, for a round in its own file
// and for one inside a set of the designer's: test play, the next editor and
// the next save that works have the round as its file holds it.
TEST_F(RoundListTest, LeavingWithoutSavingPutsTheRoundBackAsItsFileHoldsIt)
{
    for (const bool mine : {false, true})
    {
        SCOPED_TRACE(mine);
        if (!game_)
            OpenEditor(false);
        else
        {
            game_->HandleGameKey(TypedKey::kF6);
            CloseTutorialPage();
        }
        if (mine)
        {
            uint32_t set = 0;
            ASSERT_EQ(CreateUserRoundSet("Mine", &set), NewRoundSetResult::kCreated);
            GetStats().SetSelectedRoundSet(set);
            SwitchTo(3);
        }
        const uint32_t index = CLevelEditor::Get()->GetRoundIndex();
        DString name;
        ASSERT_TRUE(GetObjectFileName(CLevelEditor::Get()->GetObjectHoldingRound(), &name));
        std::string disk = name.CStr();
        if (!File_IsUnchangedName(name.CStr()))
        {
            ASSERT_TRUE(File_MakeDiskPath(name.CStr(), 0, disk));
        }
        const std::string before = TempFolder::ReadFile(disk);
        const uint32_t count = Round().GetBrickCount();
        ASSERT_TRUE(Status().SelectStyle(Style("Play/Blue")));
        Status().SetPosition(0, 440);
        Press(1, 500, 400);
        Release(1);
        ASSERT_EQ(Round().GetBrickCount(), count + 1);
        fs::permissions(disk, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);

        Key(TypedKey::kF7);
        EXPECT_EQ(CloseBoxes("Error"), 1u) << "the failed save is shown";
        Key(TypedKey::kF7);
        CJButton* leave = FrontButton("Leave Without Saving");
        ASSERT_NE(leave, nullptr);
        leave->Click();
        Frame();
        ASSERT_EQ(CLevelEditor::Get(), nullptr);
        ASSERT_EQ(game_->GetGameState(), BrickGameState::Playing);
        CBrickLayout* played = GetCurrentLayout(*game_->GetOwnPlayfield());
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->GetBrickCount(), count) << "test play plays the round of the file";

        fs::permissions(disk, fs::perms::owner_write, fs::perm_options::add);
        game_->GetOwnPlayfield()->SetGameOver(0);
        Frame();
        ASSERT_NE(CLevelEditor::Get(), nullptr);
        CloseTutorialPage();
        ASSERT_EQ(CLevelEditor::Get()->GetRoundIndex(), index);
        EXPECT_EQ(Round().GetBrickCount(), count) << "the next editor has the round of the file";
        CObject* holder = CLevelEditor::Get()->GetObjectHoldingRound();
        Key(TypedKey::kEscape);
        ASSERT_EQ(CLevelEditor::Get(), nullptr);
        // The round as the next save wrote it, read from its file.
        uint32_t list = 0;
        uint32_t item = 0;
        ASSERT_TRUE(ListRegistry_Get()->FindItemInAnyList(holder, &list, &item));
        ListRegistry_Get()->GetEntry(list)->list->Unload(item);
        ASSERT_NE(GetCurrentRoundSet()->GetRound(index), nullptr);
        EXPECT_EQ(GetCurrentRoundSet()->GetRound(index)->GetBrickCount(), count)
            << "the next save writes the round of the file";
        if (!mine)
        {
            EXPECT_EQ(TempFolder::ReadFile(disk), before);
        }
    }
}

// The titles of the editor's tool windows anywhere on the screen.
void CollectToolWindows(CJWindow* window, std::vector<std::string>* found)
{
    for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
    {
        if (dynamic_cast<CPowerUpWeightsWindow*>(child) || dynamic_cast<CListBrowser*>(child) ||
            dynamic_cast<CImageBrowser*>(child) || dynamic_cast<CPropertyWindow*>(child) ||
            dynamic_cast<CRoundListEditor*>(child))
            found->push_back(child->GetTextCStr());
        CollectToolWindows(child, found);
    }
}

// Every tool window the editor opens lies inside it: the round switches
// either way, test play and leaving take them all with the editor; "w" again
// brings the one panel forward instead of opening a second.
TEST_F(RoundListTest, TheEditorsToolWindowsGoWithItAndASecondWOpensNoSecondPanel)
{
    CRoundSet& set = OpenMineAt(1);
    const struct
    {
        const char* name;
        std::function<void()> leave;
    } exits[] = {
        {"the next round (the right arrow)",
         [] { Status().OnChildNotify(Status().GetNextButton(), WindowNotify::kChosen); }},
        {"the round before (the left arrow)",
         [] { Status().OnChildNotify(Status().GetPreviousButton(), WindowNotify::kChosen); }},
        {"test play", [] { CLevelEditor::Get()->TestPlay(false); }},
        {"leaving", [] { CLevelEditor::Get()->ExitToMainMenu(); }},
    };
    for (const auto& exit : exits)
    {
        CLevelEditor* editor = CLevelEditor::Get();
        ASSERT_NE(editor, nullptr) << exit.name;
        const auto panels = [editor] {
            size_t count = 0;
            for (CJWindow* child = editor->GetFirstChild(); child; child = child->GetNextSibling())
                count += dynamic_cast<CPowerUpWeightsWindow*>(child) != nullptr;
            return count;
        };
        Key('w');
        Key('w');
        EXPECT_EQ(panels(), 1u) << exit.name;
        OpenListBrowser();
        OpenImageBrowser(DString("Image Browser"), 1, nullptr, nullptr, &GetSequenceList());
        OpenPowerUpWeightsWindow();
        EXPECT_EQ(panels(), 1u) << exit.name << ": the one panel comes forward";
        EXPECT_NE(dynamic_cast<CPowerUpWeightsWindow*>(editor->GetFirstChild()), nullptr) << exit.name;
        LevelEditor_OpenPropertyWindow(&set, &set);
        std::vector<WindowHandle> tools;
        for (CJWindow* child = editor->GetFirstChild(); child; child = child->GetNextSibling())
            if (child != editor->GetStatusWindow())
                tools.emplace_back(child);
        ASSERT_GE(tools.size(), 4u) << exit.name;
        exit.leave();
        Frame();
        for (const WindowHandle& tool : tools)
            EXPECT_EQ(tool.Get(), nullptr) << exit.name;
        std::vector<std::string> left;
        CollectToolWindows(Screen(), &left);
        EXPECT_EQ(left, std::vector<std::string>()) << exit.name;
        if (CLevelEditor::Get())
            CloseTutorialPage();
        else if (game_->GetGameState() == BrickGameState::Playing)
        {
            // The test play's end opens the editor again.
            game_->GetOwnPlayfield()->SetGameOver(0);
            Frame();
            ASSERT_NE(CLevelEditor::Get(), nullptr);
            CloseTutorialPage();
        }
    }
    EXPECT_EQ(CLevelEditor::Get(), nullptr);
}

// The Rounds dialog is modal: whatever closes or hides under it (a round's
// window whose round the dialog deletes, a browser), it keeps the front and
// the input.
TEST_F(RoundListTest, TheRoundsDialogStaysInFrontAndModalWhileTheWindowsUnderItClose)
{
    CRoundSet& set = OpenMineAt(1);
    CListBrowser* browser = OpenListBrowser();
    ASSERT_NE(browser, nullptr);
    LevelEditor_OpenPropertyWindow(&set, &set);
    LevelEditor_OpenPropertyWindow(set.GetRound(5), &set);
    CRoundListEditor* dialog = OpenRoundListEditor();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsModal());
    CLevelEditor* editor = CLevelEditor::Get();
    const auto inFront = [&](const char* after) {
        EXPECT_EQ(editor->GetFirstChild(), dialog) << after;
        EXPECT_TRUE(dialog->IsActiveFlag()) << after;
        EXPECT_TRUE(JWindow_HoldsModal(editor)) << after;
    };
    inFront("opened");
    PressOn(*dialog, 5, dialog->GetDeleteButton());
    EXPECT_EQ(Names(set), "R0 R1 R2 R3 R4 R6 R7 R8 R9");
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr) << "the deleted round's window closed";
    inFront("the round's window closed under it");
    Frame();
    inFront("the next update");
    // A window opened meanwhile (the set's, as a row of another window
    // would open it) opens behind the dialog.
    LevelEditor_OpenPropertyWindow(&set, &set);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    inFront("a window opened under it");
    ClosePropertyWindow();
    inFront("that window closed again");
    // A press on the browser's place is the dialog's: the browser stays behind.
    const FrameRect at = browser->GetScreenRect();
    Press(0, at.left + 4, at.bottom - 4);
    Release(0);
    inFront("a press beside it");
    browser->Close();
    Frame();
    inFront("the browser closed under it");
    EXPECT_EQ(Names(set), "R0 R1 R2 R3 R4 R6 R7 R8 R9");
    UiTestSeams::DeleteWindow(dialog);
    Key(TypedKey::kEscape);
}

// Back goes to the entries whose objects are there: freeing one takes that
// entry alone out of the history, and the Back button shows only while there
// is somewhere to go back to.
TEST_F(RoundListTest, FreeingAnEntryOfTheHistoryTakesThatEntryAloneAndBackFollows)
{
    CRoundSet& set = OpenMineAt(1);
    CBrickLayout* three = set.GetRound(3);
    CBrickLayout* seven = set.GetRound(7);
    const auto history = [] {
        std::vector<const CObject*> objects;
        for (uint32_t i = 0; i < PropertyHistory_GetCount(); ++i)
            objects.push_back(PropertyHistory_GetEntry(i).object);
        return objects;
    };
    const auto backShown = [] {
        CJButton* back = CPropertyWindow::GetCurrent() ? CPropertyWindow::GetCurrent()->GetBackButton() : nullptr;
        return back && back->IsVisible() && back->IsEnabled();
    };
    const auto deleteRound = [&](CBrickLayout* round) {
        CRoundListEditor* dialog = OpenRoundListEditor();
        ASSERT_NE(dialog, nullptr);
        for (uint32_t i = 0; i < set.GetRoundCount(); ++i)
            if (set.GetRound(i) == round)
            {
                PressOn(*dialog, int32_t(i), dialog->GetDeleteButton());
                break;
            }
        UiTestSeams::DeleteWindow(dialog);
        Frame();
    };
    PropertyHistory_Clear();
    LevelEditor_OpenPropertyWindow(three, &set);
    LevelEditor_OpenPropertyWindow(set.GetRound(5), &set);
    LevelEditor_OpenPropertyWindow(three, &set);
    LevelEditor_OpenPropertyWindow(seven, &set);
    ASSERT_EQ(history().size(), 4u);
    deleteRound(set.GetRound(5));
    EXPECT_EQ(history(), (std::vector<const CObject*>{three, seven})) << "R5 gone, its neighbours merged";
    LevelEditor_OpenPropertyWindow(seven, &set);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_TRUE(backShown());
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    window->HandlePropertyNotify(window->GetBackButton(), WindowNotify::kChosen);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), three) << "Back goes to the entry that is there";
    EXPECT_FALSE(backShown());

    // An entry freed while a window stays open: its Back goes as the entry does.
    auto* loose = static_cast<CBrickLayout*>(three->Clone(0, 0xFFFFFFFFu));
    PropertyHistory_Clear();
    LevelEditor_OpenPropertyWindow(loose, loose);
    LevelEditor_OpenPropertyWindow(seven, &set);
    EXPECT_TRUE(backShown());
    delete loose;
    EXPECT_EQ(history(), (std::vector<const CObject*>{seven}));
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_FALSE(backShown()) << "nowhere to go back to";
    Key(TypedKey::kLeft);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), seven);
    ClosePropertyWindow();
    Key(TypedKey::kEscape);
}

// A control of the palette used (a choice in its Background box) leaves the
// editor's letter keys to the editor: "w" opens the weights panel at once.
TEST_F(LevelEditorPartsTest, ThePalettesControlsGiveTheKeysBackToTheEditorOnceUsed)
{
    CLevelEditor& editor = OpenEditor(false);
    std::vector<uint32_t> palette;
    const uint32_t other = OtherPaletteBackground(&palette);
    CJComboBox* box = Status().GetBackgroundChoice();
    // The designer opens the box and chooses: the box had the focus.
    Click(box);
    box->SelectItem(other, false);
    box->CloseDropDown();
    Frame();
    EXPECT_EQ(Round().m_BackgroundType, other);
    Key('w');
    bool panel = false;
    for (CJWindow* child = editor.GetFirstChild(); child; child = child->GetNextSibling())
        panel = panel || dynamic_cast<CPowerUpWeightsWindow*>(child) != nullptr;
    EXPECT_TRUE(panel) << "\"w\" reached the editor's menu";
    Key(TypedKey::kEscape);
    Key(TypedKey::kEscape);
}

// Windows that show one set or round while another window edits it: a row
// holds the place of its value (the object, the property, the index) and the
// window is rebuilt when the object changes elsewhere, so no row reads storage
// an edit freed or moved, and each acts on what it shows.
class WindowsOverOneObjectTest : public BrickDeletedByEditTest
{
protected:
    static CArrayProperty& RoundsProperty(CRoundSet& set)
    {
        return *static_cast<CArrayProperty*>(set.GetClassInfo()->FindProperty("Round List", nullptr));
    }
    // The current window's rows of the set's rounds, in their order.
    static std::vector<CObjectPropertyEditor*> RoundRows()
    {
        std::vector<CObjectPropertyEditor*> rows;
        if (CPropertyWindow* window = CPropertyWindow::GetCurrent())
            for (CPropertyEditor* row : window->GetRows())
                if (auto* round = dynamic_cast<CObjectPropertyEditor*>(row); round && round->GetEditButton())
                    rows.push_back(round);
        return rows;
    }
    static std::string Described(CObject* object, CClassInfo* base = CBrickLayout::SGetClassInfo())
    {
        DString text;
        object->GetDescription(&text, base->GetShortName());
        return text.CStr();
    }
    // The Rounds dialog shows the set as it is: a row per round, its name.
    static void ExpectDialogShows(CRoundListEditor& dialog, CRoundSet& set)
    {
        ASSERT_EQ(dialog.GetRows().GetCount(), set.GetRoundCount());
        for (uint32_t i = 0; i < set.GetRoundCount(); ++i)
            EXPECT_EQ(Cell(dialog, i, 2), set.GetRound(i)->m_DisplayName.text.CStr()) << i;
    }
    // The round's window shows the round as it is: its brick count and, per
    // slot, the brick there.
    static void ExpectRoundWindowShows()
    {
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetObject(), &Round());
        auto* count = dynamic_cast<CArrayCountEditor*>(FindPropertyRow(&Round(), &BricksProperty(), 0));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(std::string(count->GetCountLabel()->GetTextCStr()), std::to_string(Round().GetBrickCount()));
        std::vector<CObjectPropertyEditor*> rows;
        for (CPropertyEditor* row : window->GetRows())
            if (row->GetDescriptor() == BricksProperty().GetElementDescriptor())
                rows.push_back(dynamic_cast<CObjectPropertyEditor*>(row));
        ASSERT_EQ(rows.size(), size_t(Round().GetBrickCount()));
        for (uint32_t i = 0; i < rows.size(); ++i)
        {
            ASSERT_NE(rows[i], nullptr);
            ASSERT_NE(rows[i]->GetEditButton(), nullptr) << i;
            EXPECT_EQ(rows[i]->GetEditButton()->GetTextCStr(), Described(Brick(i), CBrickBase::SGetClassInfo())) << i;
        }
    }
    // The set's window shows the set as it is: its count and, per slot, the round there.
    static void ExpectSetWindowShows(CRoundSet& set)
    {
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetObject(), &set);
        auto* count = dynamic_cast<CArrayCountEditor*>(FindPropertyRow(&set, &RoundsProperty(set), 0));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(std::string(count->GetCountLabel()->GetTextCStr()), std::to_string(set.GetRoundCount()));
        const std::vector<CObjectPropertyEditor*> rows = RoundRows();
        ASSERT_EQ(rows.size(), size_t(set.GetRoundCount()));
        for (uint32_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->GetEditButton()->GetTextCStr(), Described(set.GetRound(i))) << i;
    }
    // As the designer opens it over a window: the palette's Edit menu.
    CRoundListEditor& OpenDialogByMenu()
    {
        ChooseMenuItem("Edit", "Edit Round Set");
        CRoundListEditor* dialog = RoundList();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    void CloseDialog()
    {
        if (CRoundListEditor* dialog = RoundList())
            dialog->CloseLater();
        Frame();
        ASSERT_EQ(RoundList(), nullptr);
    }
};

// The set's window, the Rounds dialog over it, inserts that outgrow the
// set's storage (ten rounds in room for sixteen), the dialog closed: the
// window shows the seventeen rounds and its last round button opens the last
// round.
TEST_F(WindowsOverOneObjectTest, InsertsInTheRoundsDialogLeaveTheSetsWindowOnTheSetsRounds)
{
    CRoundSet& set = OpenMineAt(0);
    LevelEditor_OpenPropertyWindow(&set, &set);
    Frame();
    CRoundListEditor& dialog = OpenDialogByMenu();
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    for (int i = 0; i < 7; ++i)
        PressOn(dialog, -1, dialog.GetInsertButton());
    CloseDialog();
    ASSERT_EQ(set.GetRoundCount(), 17u);
    EXPECT_EQ(Names(set).substr(0, 29), "R0 R1 R2 R3 R4 R5 R6 R7 R8 R9");
    ExpectSetWindowShows(set);
    // The window's last round button, whatever the window shows.
    std::vector<CObjectPropertyEditor*> rows = RoundRows();
    ASSERT_FALSE(rows.empty());
    PressButton(rows.back()->GetEditButton());
    ASSERT_EQ(rows.size(), 17u);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), set.GetRound(16));
    EXPECT_EQ(set.GetRoundCount(), 17u);
    ClosePropertyWindow();
    Frame();
    Key(TypedKey::kEscape);
}

// An insert that fits the set's storage shifts the rounds under the open
// window: Delete on the row showing R5 deletes R5, not the round now at its
// old place.
TEST_F(WindowsOverOneObjectTest, AfterAnInPlaceShiftDeleteOnARowDeletesTheRoundItShows)
{
    CRoundSet& set = OpenMineAt(9);
    CRoundListEditor* dialog = &OpenDialogByMenu();
    PressOn(*dialog, 0, dialog->GetDeleteButton());
    CloseDialog();
    ASSERT_EQ(Names(set), "R1 R2 R3 R4 R5 R6 R7 R8 R9");
    LevelEditor_OpenPropertyWindow(&set, &set);
    Frame();
    const std::string shown = Described(set.GetRound(4));
    ASSERT_NE(shown.find("R5"), std::string::npos) << shown;
    dialog = &OpenDialogByMenu();
    PressOn(*dialog, 0, dialog->GetInsertButton());
    CloseDialog();
    ASSERT_EQ(set.GetRoundCount(), 10u);
    ExpectSetWindowShows(set);
    CObjectPropertyEditor* row = nullptr;
    for (CObjectPropertyEditor* each : RoundRows())
        if (each->GetEditButton()->GetTextCStr() == shown)
            row = each;
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetDeleteButton(), nullptr);
    PressButton(row->GetDeleteButton());
    ASSERT_EQ(set.GetRoundCount(), 10u);
    EXPECT_EQ(Names(set).find("R5"), std::string::npos) << Names(set);
    EXPECT_NE(Names(set).find("R4"), std::string::npos) << Names(set);
    ClosePropertyWindow();
    Frame();
    Key(TypedKey::kEscape);
}

// Each window that shows the set or the edited round, after each edit another
// window or the editor makes: it shows the object as it is, and its controls
// act on what they show.
TEST_F(WindowsOverOneObjectTest, EveryWindowShowsTheObjectAfterEachEditMadeElsewhere)
{
    OpenOnLaidBricks(3);
    CRoundSet& set = *GetCurrentRoundSet();
    struct NamedEdit
    {
        const char* edit;
        std::function<void()> act;
    };
    // The palette's Background box on a background other than the round's.
    const auto chooseOtherBackground = [&] {
        std::vector<uint32_t> palette;
        Status().GetBackgroundChoice()->SelectItem(OtherPaletteBackground(&palette), false);
        Frame();
    };
    // The dialog's buttons, each pressed on a row; Paste with a round copied.
    const struct
    {
        const char* edit;
        int32_t row;
        CJButton* (CRoundListEditor::*button)() const;
    } dialogEdits[] = {
        {"Insert", 0, &CRoundListEditor::GetInsertButton},      {"Delete", 2, &CRoundListEditor::GetDeleteButton},
        {"Paste", 0, &CRoundListEditor::GetPasteButton},        {"Move Up", 2, &CRoundListEditor::GetMoveUpButton},
        {"Move Down", 2, &CRoundListEditor::GetMoveDownButton},
    };
    // The set's window under the Rounds dialog: its last round button opens the last round.
    for (const auto& e : dialogEdits)
    {
        SCOPED_TRACE(std::string("set's window, dialog's ") + e.edit);
        LevelEditor_OpenPropertyWindow(&set, &set);
        Frame();
        ASSERT_TRUE(ObjectClipboard_Get().PutObject(set.GetRound(3)));
        CRoundListEditor& dialog = OpenDialogByMenu();
        PressOn(dialog, e.row, (dialog.*e.button)());
        // The rows are chosen clear of the edited round, which is refused.
        ASSERT_EQ(dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild()), nullptr) << "the edit was refused";
        CloseDialog();
        Frame();
        ExpectSetWindowShows(set);
        const std::vector<CObjectPropertyEditor*> rows = RoundRows();
        ASSERT_FALSE(rows.empty());
        PressButton(rows.back()->GetEditButton());
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), set.GetRound(set.GetRoundCount() - 1));
        ClosePropertyWindow();
        Frame();
    }

    // The set's window's own edits under the open dialog: the dialog lists the set as it is.
    auto& rounds = RoundsProperty(set);
    const auto focusRound = [&](uint32_t index) {
        LevelEditor_OpenPropertyWindow(&set, &set);
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        ASSERT_NE(window, nullptr);
        FocusRow(*window, FindPropertyRow(rounds.GetElement(&set, index), rounds.GetElementDescriptor(), 0));
    };
    const auto countRow = [&] { return dynamic_cast<CArrayCountEditor*>(FindPropertyRow(&set, &rounds, 0)); };
    const NamedEdit windowEdits[] = {
        {"Ins Slot Before", [&] { PressButton(countRow()->GetInsertButton()); }},
        {"Delete Slot", [&] { PressButton(countRow()->GetDeleteButton()); }},
        {"the row's Delete", [&] { PressButton(RoundRows()[1]->GetDeleteButton()); }},
        {"Cut", [&] { CPropertyWindow::GetCurrent()->Cut(true); }},
        {"Paste",
         [&] {
             ASSERT_TRUE(ObjectClipboard_Get().PutObject(set.GetRound(0)));
             CPropertyWindow::GetCurrent()->Paste(true);
         }},
    };
    for (const auto& e : windowEdits)
    {
        SCOPED_TRACE(std::string("Rounds dialog, set window's ") + e.edit);
        focusRound(1);
        CRoundListEditor& dialog = OpenDialogByMenu();
        e.act();
        Frame();
        CloseBoxes("Round Being Edited");
        ExpectDialogShows(dialog, set);
        // Its Move Down acts on the row it shows.
        const std::string second = set.GetRound(1)->m_DisplayName.text.CStr();
        PressOn(dialog, 1, dialog.GetMoveDownButton());
        EXPECT_EQ(set.GetRound(2)->m_DisplayName.text.CStr(), second);
        ExpectDialogShows(dialog, set);
        CloseDialog();
        ClosePropertyWindow();
        Frame();
    }

    // The round's window while the palette changes its background: it shows
    // the round's bricks, and the last brick's button opens that brick.
    const NamedEdit editorEdits[] = {
        {"a background chosen", chooseOtherBackground},
    };
    for (const auto& e : editorEdits)
    {
        SCOPED_TRACE(std::string("round's window, ") + e.edit);
        CLevelEditor::Get()->SelectBrick(nullptr, false);
        Key('m');
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        CPropertyWindow::GetCurrent()->SetPosition(0, 520);
        e.act();
        Frame();
        ExpectRoundWindowShows();
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        ASSERT_NE(window, nullptr);
        CObjectPropertyEditor* last = nullptr;
        for (CPropertyEditor* row : window->GetRows())
            if (row->GetDescriptor() == BricksProperty().GetElementDescriptor())
                last = dynamic_cast<CObjectPropertyEditor*>(row);
        ASSERT_NE(last, nullptr);
        PressButton(last->GetEditButton());
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), Brick(Round().GetBrickCount() - 1));
        ClosePropertyWindow();
        Frame();
    }

    // The list browser on the set while the set's window edits it: its Edit
    // opens the set as it is.
    for (const auto& e : windowEdits)
    {
        SCOPED_TRACE(std::string("list browser, set window's ") + e.edit);
        CListBrowser* browser = OpenListBrowser();
        ASSERT_NE(browser, nullptr);
        Frame();
        const uint32_t index = GetRoundSetList().IndexOfObject(&set);
        ASSERT_NE(index, VirtualArrayBase::kNoIndex);
        browser->GetChooser()->SelectItem(CRegistryListDialog::RegistryIndexOf(&GetRoundSetList()), false);
        // The set's row, wherever the tree shows it.
        for (uint32_t row = 0; row < browser->GetItemList()->GetRowCount(); ++row)
            if (browser->GetItemList()->SelectItem(row, true); browser->GetSelectedIndex() == index)
                break;
        ASSERT_EQ(browser->GetSelectedIndex(), index);
        focusRound(1);
        e.act();
        Frame();
        CloseBoxes("Round Being Edited");
        ClosePropertyWindow();
        Frame();
        ASSERT_EQ(browser->GetSelectedIndex(), index);
        browser->OpenSelectedItem();
        Frame();
        ExpectSetWindowShows(set);
        ClosePropertyWindow();
        browser->Destroy();
        Frame();
    }

    // A brick's window while the editor moves the brick, the palette changes
    // the background and the Rounds dialog edits the set: it shows what a
    // window opened now on the brick shows, and its Name field names the brick.
    const auto shownTexts = [] {
        std::vector<std::string> texts;
        if (CPropertyWindow* window = CPropertyWindow::GetCurrent())
            for (CPropertyEditor* row : window->GetRows())
                for (CJWindow* control : row->GetControls())
                    texts.emplace_back(std::string(row->GetDescriptor()->GetName()) + ": " + control->GetTextCStr());
        return texts;
    };
    const NamedEdit brickEdits[] = {
        {"the arrows",
         [&] {
             Key(TypedKey::kRight);
             Key(TypedKey::kRight);
             Key(TypedKey::kDown);
         }},
        {"a background chosen", chooseOtherBackground},
        {"the dialog's Insert",
         [&] {
             CRoundListEditor& dialog = OpenDialogByMenu();
             PressOn(dialog, 0, dialog.GetInsertButton());
             CloseDialog();
         }},
        {"the dialog's Move Down",
         [&] {
             CRoundListEditor& dialog = OpenDialogByMenu();
             PressOn(dialog, 2, dialog.GetMoveDownButton());
             CloseDialog();
         }},
    };
    for (const auto& e : brickEdits)
    {
        SCOPED_TRACE(std::string("brick's window, ") + e.edit);
        CBrickBase* brick = Brick(Round().GetBrickCount() - 1);
        CLevelEditor::Get()->SetSelection({brick});
        Frame();
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        ASSERT_EQ(CPropertyWindow::GetCurrent()->GetObject(), brick);
        e.act();
        Frame();
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        ASSERT_EQ(CPropertyWindow::GetCurrent()->GetObject(), brick);
        const std::vector<std::string> shown = shownTexts();
        CPropertyWindow::GetCurrent()->Rebuild();
        Frame();
        EXPECT_EQ(shown, shownTexts());
        auto* name = dynamic_cast<CStringPropertyEditor*>(Row("Name"));
        ASSERT_NE(name, nullptr);
        auto* box = dynamic_cast<CJEditBox*>(name->GetControls().front());
        ASSERT_NE(box, nullptr);
        box->SetText(DString(e.edit));
        CPropertyWindow::GetCurrent()->HandlePropertyNotify(box, WindowNotify::kChanged);
        EXPECT_STREQ(brick->m_Name.CStr(), e.edit);
        ClosePropertyWindow();
        Frame();
    }

    // The polygon tool on a brick while the round's window edits the bricks:
    // the tool goes with its brick, or else goes on turning the sheet of the
    // brick it shows; it then takes the sole selection.
    CLevelEditor& editor = *CLevelEditor::Get();
    const auto tool = [&] { return dynamic_cast<CBrickPolygonEditor*>(editor.GetPolygonEditor()); };
    const auto bricksCount = [&] {
        return dynamic_cast<CArrayCountEditor*>(FindPropertyRow(&Round(), &BricksProperty(), 0));
    };
    const auto brickRow = [&](uint32_t index) {
        return dynamic_cast<CObjectPropertyEditor*>(
            FindPropertyRow(&Round().GetBricks()[index], BricksProperty().GetElementDescriptor(), 0));
    };
    const struct
    {
        const char* edit;
        bool brickGoes;
        std::function<void()> act;
    } roundEdits[] = {
        {"Ins Slot Before", false, [&] { PressButton(bricksCount()->GetInsertButton()); }},
        {"Delete Slot", true, [&] { PressButton(bricksCount()->GetDeleteButton()); }},
        {"the row's Delete", true, [&] { PressButton(brickRow(bricksCount()->GetSelection())->GetDeleteButton()); }},
        {"Cut", true, [&] { CPropertyWindow::GetCurrent()->Cut(true); }},
        {"Paste", true,
         [&] {
             ASSERT_TRUE(ObjectClipboard_Get().PutObject(Brick(0)));
             CPropertyWindow::GetCurrent()->Paste(true);
         }},
        {"a new slot", false,
         [&] {
             CArrayNewSlotEditor* add = nullptr;
             for (CPropertyEditor* row : CPropertyWindow::GetCurrent()->GetRows())
                 if (auto* each = dynamic_cast<CArrayNewSlotEditor*>(row);
                     each && row->GetDescriptor() == &BricksProperty())
                     add = each;
             ASSERT_NE(add, nullptr);
             PressButton(add->GetAddButton());
         }},
    };
    for (const auto& e : roundEdits)
    {
        SCOPED_TRACE(std::string("polygon tool, round's window's ") + e.edit);
        ClosePropertyWindow();
        while (RoundBricks().size() < 3)
        {
            editor.SelectBrick(nullptr, false);
            GetMouseState().OnSystemMove(int(80 + 45 * Round().GetBrickCount()), 360);
            Key(TypedKey::kInsert);
        }
        const uint32_t index = IndexOf(RoundBricks()[1]);
        CBrickBase* brick = Brick(index);
        editor.SetSelection({brick});
        ClosePropertyWindow();
        Frame();
        ASSERT_NE(tool(), nullptr);
        Key('p');
        ASSERT_EQ(editor.GetToolWindow(), tool());
        ASSERT_EQ(tool()->GetBrick(), brick);
        LevelEditor_OpenPropertyWindow(&Round(), editor.GetObjectHoldingRound());
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        FocusRow(*CPropertyWindow::GetCurrent(), brickRow(index));
        e.act();
        Frame();
        CloseBoxes("Round Being Edited");
        ClosePropertyWindow();
        Frame();
        const std::vector<CBrickBase*> bricks = RoundBricks();
        const bool kept = std::count(bricks.begin(), bricks.end(), brick) == 1;
        EXPECT_EQ(kept, !e.brickGoes);
        if (kept)
        {
            ASSERT_EQ(editor.GetToolWindow(), tool());
            EXPECT_EQ(tool()->GetBrick(), brick);
            const Polygon2D before = brick->GetStyleSheet()->m_CollisionPoly;
            Key('3');
            ASSERT_GT(before.GetCount(), 1u);
            EXPECT_NE(brick->GetStyleSheet()->m_CollisionPoly.GetPoint(0).x, before.GetPoint(0).x) << "turned";
            Key('p');
        }
        EXPECT_EQ(editor.GetToolWindow(), nullptr);
        EXPECT_EQ(tool()->GetBrick(), nullptr);
        // The tool on the sole selection now takes that brick.
        CBrickBase* other = RoundBricks().front();
        editor.SetSelection({other});
        ClosePropertyWindow();
        Frame();
        Key('p');
        EXPECT_EQ(tool()->GetBrick(), other);
        Key('p');
        EXPECT_EQ(editor.GetToolWindow(), nullptr);
    }

    // The target picker of a brick's path: its "Select Layer Part" dialog
    // goes with the path's window (Back to the brick's window). The brick's
    // window then edits the brick's plug-ins; a plug-in row's button opens
    // the plug-in it shows, whose picker names that plug-in's path alone.
    const auto picker = []() -> CTargetPickerEditor* {
        if (CPropertyWindow* window = CPropertyWindow::GetCurrent())
            for (CPropertyEditor* row : window->GetRows())
                if (auto* each = dynamic_cast<CTargetPickerEditor*>(row))
                    return each;
        return nullptr;
    };
    const auto plugInsCount = [] {
        for (CPropertyEditor* row : CPropertyWindow::GetCurrent()->GetRows())
            if (auto* count = dynamic_cast<CArrayCountEditor*>(row);
                count && std::string(row->GetDescriptor()->GetName()) == "Simultaneous PlugIns")
                return count;
        return static_cast<CArrayCountEditor*>(nullptr);
    };
    const auto plugInRow = [] {
        CObjectPropertyEditor* last = nullptr;
        for (CPropertyEditor* row : CPropertyWindow::GetCurrent()->GetRows())
            if (auto* each = dynamic_cast<CObjectPropertyEditor*>(row);
                each && std::string(row->GetDescriptor()->GetName()) == "Simultaneous PlugIn")
                last = each;
        return last;
    };
    const auto paths = [](CBrickBase* brick) {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < brick->m_PlugIns.GetChildCount(); ++i)
        {
            auto* each = dynamic_cast<CBrickPlugInMoveAlongPath*>(brick->m_PlugIns.GetChild(i));
            names.emplace_back(each ? each->m_Path.m_Name.CStr() : "-");
        }
        return names;
    };
    const struct
    {
        const char* edit;
        std::vector<std::string> paths; // the brick's paths after the edit, "-" for an empty slot
        std::function<void()> act;
    } plugInEdits[] = {
        {"Ins Slot Before", {"First", "-", "Second"}, [&] { PressButton(plugInsCount()->GetInsertButton()); }},
        {"Delete Slot", {"First"}, [&] { PressButton(plugInsCount()->GetDeleteButton()); }},
        {"the row's Delete", {"First", "-"}, [&] { PressButton(plugInRow()->GetDeleteButton()); }},
        {"Cut", {"First", "-"}, [&] { CPropertyWindow::GetCurrent()->Cut(true); }},
        {"Paste",
         {"First", "Copied"},
         [&] {
             auto* copy = new CBrickPlugInMoveAlongPath;
             copy->m_Path.m_Name = "Copied";
             ASSERT_TRUE(ObjectClipboard_Get().PutObject(copy));
             delete copy;
             CPropertyWindow::GetCurrent()->Paste(true);
         }},
    };
    for (const auto& e : plugInEdits)
    {
        SCOPED_TRACE(std::string("target picker, brick's window's ") + e.edit);
        ClosePropertyWindow();
        CBrickBase* mover = RoundBricks().front();
        auto* first = new CBrickPlugInMoveAlongPath;
        first->m_Path.m_Name = "First";
        mover->m_PlugIns.ReplacePlugIns(first);
        auto* second = new CBrickPlugInMoveAlongPath;
        second->m_Path.m_Name = "Second";
        mover->m_PlugIns.AddPlugIn(second);
        editor.SetSelection({mover});
        Frame();
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        ASSERT_NE(plugInRow(), nullptr);
        PressButton(plugInRow()->GetEditButton());
        ASSERT_NE(picker(), nullptr);
        PressButton(picker()->GetPickButton());
        ASSERT_NE(picker()->GetDialog(), nullptr);
        WindowHandle dialog(picker()->GetDialog());
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        window->HandlePropertyNotify(window->GetBackButton(), WindowNotify::kChosen);
        Frame();
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        ASSERT_EQ(CPropertyWindow::GetCurrent()->GetObject(), mover);
        EXPECT_FALSE(dialog) << "the dialog of a window that went";
        EXPECT_EQ(editor.GetPickListener(), nullptr);

        FocusRow(*CPropertyWindow::GetCurrent(), plugInRow());
        e.act();
        Frame();
        ASSERT_EQ(paths(mover), e.paths);
        // The last plug-in row's button, on whatever the row shows.
        CObjectPropertyEditor* row = plugInRow();
        ASSERT_NE(row, nullptr);
        if (!row->GetEditButton())
            continue; // an empty slot: no plug-in to open
        PressButton(row->GetEditButton());
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        auto* shown = dynamic_cast<CBrickPlugInMoveAlongPath*>(CPropertyWindow::GetCurrent()->GetObject());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, mover->m_PlugIns.GetChild(mover->m_PlugIns.GetChildCount() - 1));
        ASSERT_NE(picker(), nullptr);
        EXPECT_STREQ(picker()->GetEditBox()->GetText().CStr(), shown->m_Path.m_Name.CStr());
        PressButton(picker()->GetPickButton());
        ASSERT_NE(picker()->GetDialog(), nullptr);
        picker()->GetDialog()->GetEditBox()->SetText(DString("Aim"));
        picker()->GetDialog()->Accept();
        Frame();
        EXPECT_STREQ(shown->m_Path.m_Name.CStr(), "Aim");
        const std::vector<std::string> after = paths(mover);
        EXPECT_EQ(std::count(after.begin(), after.end(), "Aim"), 1);
        ClosePropertyWindow();
        Frame();
    }

    // The weights panel while the Rounds dialog edits the set and the round's
    // window edits its bricks: it shows what a panel opened now on the
    // editor's round shows, and typing into its entries changes nothing.
    const auto panel = [&]() -> CPowerUpWeightsWindow* {
        for (CJWindow* child = editor.GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* each = dynamic_cast<CPowerUpWeightsWindow*>(child))
                return each;
        return nullptr;
    };
    const auto panelTexts = [](CPowerUpWeightsWindow& shown) {
        std::vector<std::string> texts{shown.GetSummaryLabel()->GetTextCStr()};
        for (uint32_t i = 0; i < shown.GetRowCount(); ++i)
            texts.push_back(std::string(shown.GetNameLabel(i)->GetTextCStr()) + " " +
                            shown.GetWeightEntry(i)->GetTextCStr() + " " + shown.GetPercentLabel(i)->GetTextCStr());
        return texts;
    };
    std::vector<NamedEdit> panelEdits;
    for (const auto& e : dialogEdits)
        panelEdits.push_back({e.edit, [&, e] {
                                  ASSERT_TRUE(ObjectClipboard_Get().PutObject(set.GetRound(3)));
                                  CRoundListEditor& dialog = OpenDialogByMenu();
                                  PressOn(dialog, e.row, (dialog.*e.button)());
                                  CloseBoxes("Round Being Edited");
                                  CloseDialog();
                              }});
    for (const auto& e : roundEdits)
        panelEdits.push_back({e.edit, [&, e] {
                                  LevelEditor_OpenPropertyWindow(&Round(), editor.GetObjectHoldingRound());
                                  ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
                                  FocusRow(*CPropertyWindow::GetCurrent(), brickRow(IndexOf(RoundBricks()[1])));
                                  e.act();
                                  Frame();
                                  CloseBoxes("Round Being Edited");
                                  ClosePropertyWindow();
                              }});
    for (const auto& e : panelEdits)
    {
        SCOPED_TRACE(std::string("weights panel, ") + e.edit);
        while (RoundBricks().size() < 3)
        {
            editor.SelectBrick(nullptr, false);
            GetMouseState().OnSystemMove(int(80 + 45 * Round().GetBrickCount()), 360);
            Key(TypedKey::kInsert);
        }
        editor.SelectBrick(nullptr, false);
        Frame();
        Key('w');
        ASSERT_NE(panel(), nullptr);
        e.act();
        Frame();
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->GetRound(), editor.GetRound());
        const std::vector<std::string> shown = panelTexts(*panel());
        const std::vector<uint32_t> weights = editor.GetRound()->GetPowerUpWeights();
        for (uint32_t i = 0; i < panel()->GetRowCount(); ++i)
            panel()->GetWeightEntry(i)->PasteText(DString("7"));
        Frame();
        EXPECT_EQ(editor.GetRound()->GetPowerUpWeights(), weights) << "the entries only show";
        panel()->Destroy();
        Frame();
        ASSERT_EQ(panel(), nullptr);
        Key('w');
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(shown, panelTexts(*panel()));
        panel()->Destroy();
        Frame();
    }
    Key(TypedKey::kEscape);
}

// The editor's commands over each window that may show what they change: the
// round's window, the primary brick's and the set's.
class EveryCommandTest : public WindowsOverOneObjectTest
{
protected:
    enum class Shown
    {
        kRound,
        kBrick,
        kSet,
    };
    // One command: a palette menu's entry chosen with the mouse, or a key.
    struct Command
    {
        std::string name;
        size_t menu = 0;  // the title's place on the bar
        size_t entry = 0; // the entry's place in its menu, separators left out
        int key = 0;      // a key typed instead
    };
    // Windows in the order they are read: by line, then from the left (a
    // press brings a window in front of its siblings).
    template <class T>
    static std::vector<T*> InReadingOrder(std::vector<T*> windows)
    {
        std::sort(windows.begin(), windows.end(), [](T* a, T* b) {
            const FrameRect& ra = a->GetRect();
            const FrameRect& rb = b->GetRect();
            return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
        });
        return windows;
    }
    // The palette's menus.
    std::vector<CJMenuItem*> Titles()
    {
        std::vector<CJMenuItem*> titles;
        for (CJWindow* child = Status().GetMenuBar()->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* title = dynamic_cast<CJMenuItem*>(child); title && title->GetSubMenu())
                titles.push_back(title);
        return InReadingOrder(titles);
    }
    static std::vector<CJMenuEntry*> Entries(CJWindow* popup)
    {
        std::vector<CJMenuEntry*> entries;
        for (CJWindow* child = popup->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* entry = dynamic_cast<CJMenuEntry*>(child); entry && !entry->IsSeparator())
                entries.push_back(entry);
        return InReadingOrder(entries);
    }
    // Every entry of the palette's menus and every key of theirs, read from
    // the menus; the entries that leave the editor or the game aside.
    std::vector<Command> Commands()
    {
        // Test play and Exit leave the editor; the documentation opens
        // another program.
        const char* const left[] = {"Test Play", "Exit", "Game Documentation", "Editor Documentation"};
        std::vector<Command> commands;
        const std::vector<CJMenuItem*> titles = Titles();
        for (size_t m = 0; m < titles.size(); ++m)
        {
            const std::vector<CJMenuEntry*> entries = Entries(titles[m]->GetSubMenu());
            for (size_t e = 0; e < entries.size(); ++e)
            {
                const std::string text = entries[e]->GetTextCStr();
                if (std::any_of(std::begin(left), std::end(left),
                                [&](const char* name) { return text.rfind(name, 0) == 0; }))
                    continue;
                const std::string name = std::string(titles[m]->GetTextCStr()) + " > " + text;
                commands.push_back({name, m, e, 0});
                if (const int key = entries[e]->GetHotKey())
                    commands.push_back({name + " (its key)", m, e, key});
            }
        }
        return commands;
    }
    void Run(const Command& command)
    {
        if (command.key)
        {
            Key(command.key);
            return;
        }
        CJMenuItem* title = Titles().at(command.menu);
        Click(title);
        CJPopupMenu* popup = title->GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        Click(Entries(popup).at(command.entry));
    }
    // What the current window shows: each row's name and its controls'
    // texts, a box's check too.
    static std::vector<std::string> ShownTexts()
    {
        std::vector<std::string> texts;
        if (CPropertyWindow* window = CPropertyWindow::GetCurrent())
            for (CPropertyEditor* row : window->GetRows())
                for (CJWindow* control : row->GetControls())
                {
                    auto* box = dynamic_cast<CJButton*>(control);
                    texts.emplace_back(std::string(row->GetDescriptor()->GetName()) + ": " + control->GetTextCStr() +
                                       (box && box->GetChecked() ? " (checked)" : ""));
                }
        return texts;
    }
    // The windows a command opened beside the property window, and the boxes
    // and pages over the editor, closed.
    void CloseOthers(const std::vector<WindowHandle>& before)
    {
        ASSERT_NE(CLevelEditor::Get(), nullptr);
        while (Screen()->GetFirstChild() && Screen()->GetFirstChild() != CLevelEditor::Get())
            UiTestSeams::DeleteWindow(Screen()->GetFirstChild());
        std::vector<CJWindow*> opened;
        for (CJWindow* child = CLevelEditor::Get()->GetFirstChild(); child; child = child->GetNextSibling())
            if (child != CPropertyWindow::GetCurrent() &&
                std::none_of(before.begin(), before.end(), [&](const WindowHandle& h) { return h.Get() == child; }))
                opened.push_back(child);
        for (CJWindow* window : opened)
            window->Destroy();
        Frame();
    }
    // The round holds four bricks at least, each named its own, and the set's
    // rounds after the edited one are named by their places.
    void Prepare(CRoundSet& set)
    {
        CLevelEditor& editor = *CLevelEditor::Get();
        while (RoundBricks().size() < 4)
        {
            editor.SelectBrick(nullptr, false);
            GetMouseState().OnSystemMove(int(80 + 45 * Round().GetBrickCount()), 300);
            Key(TypedKey::kInsert);
        }
        // A pasted brick bears its original's name.
        std::set<std::string> names;
        for (CBrickBase* brick : RoundBricks())
            if (brick->m_Name.IsEmpty() || !names.insert(brick->m_Name.CStr()).second)
            {
                LevelEditor_GiveUniqueName(brick);
                names.insert(brick->m_Name.CStr());
            }
        for (uint32_t i = 1; i < set.GetRoundCount(); ++i)
            set.GetRound(i)->m_DisplayName.text.Format("R%u", unsigned(i));
    }
    void Open(Shown shown, CRoundSet& set)
    {
        CLevelEditor& editor = *CLevelEditor::Get();
        if (shown == Shown::kRound)
            LevelEditor_OpenPropertyWindow(&Round(), editor.GetObjectHoldingRound());
        else if (shown == Shown::kBrick)
            LevelEditor_OpenPropertyWindow(editor.GetPrimaryBrick(), editor.GetObjectHoldingRound());
        else
            LevelEditor_OpenPropertyWindow(&set, &set);
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        // Away from the bricks and the palette; the keys stay the editor's,
        // as a press on the playfield gives them back.
        CPropertyWindow::GetCurrent()->SetPosition(0, 520);
        CPropertyWindow::GetCurrent()->SetKeysWaitForPress(true);
        Frame();
    }
    // The round's window: Delete on the row that shows the brick deletes that
    // brick alone.
    void ExpectRowDeleteTakes(CBrickBase* brick)
    {
        CObjectPropertyEditor* row = nullptr;
        for (CPropertyEditor* each : CPropertyWindow::GetCurrent()->GetRows())
            if (auto* shown = dynamic_cast<CObjectPropertyEditor*>(each);
                shown && each->GetDescriptor() == BricksProperty().GetElementDescriptor() && shown->GetEditButton() &&
                shown->GetEditButton()->GetTextCStr() == Described(brick, CBrickBase::SGetClassInfo()))
                row = shown;
        ASSERT_NE(row, nullptr) << "no row shows " << brick->m_Name.CStr();
        std::vector<CBrickBase*> others = RoundBricks();
        others.erase(std::find(others.begin(), others.end(), brick));
        PressButton(row->GetDeleteButton());
        EXPECT_EQ(RoundBricks(), others);
    }
    // The set's window: Delete on the row of the last round deletes that
    // round, and the editor puts a new round in its place.
    void ExpectRowDeleteTakesLastRound(CRoundSet& set)
    {
        const std::vector<CObjectPropertyEditor*> rows = RoundRows();
        ASSERT_EQ(rows.size(), size_t(set.GetRoundCount()));
        const std::string last = set.GetRound(set.GetRoundCount() - 1)->m_DisplayName.text.CStr();
        ASSERT_NE(rows.back()->GetDeleteButton(), nullptr);
        PressButton(rows.back()->GetDeleteButton());
        EXPECT_EQ(Names(set).find(last), std::string::npos) << Names(set);
        EXPECT_EQ(set.GetRoundCount(), rows.size());
    }
};

// Every command of the palette's menus and each of their keys, and the
// editor's own keys, with the round's window, the primary brick's and the
// set's open: after each, the window shows what a window opened now on its
// object shows, and Delete on a row deletes the element the row shows.
TEST_F(EveryCommandTest, EachCommandLeavesTheOpenWindowShowingItsObjectAndItsRowsActingOnWhatTheyShow)
{
    OpenOnLaidBricks(4);
    CRoundSet& set = *GetCurrentRoundSet();
    CLevelEditor& editor = *CLevelEditor::Get();
    std::vector<Command> commands = Commands();
    const struct
    {
        const char* name;
        int key;
    } keys[] = {
        {"Up", TypedKey::kUp},         {"Down", TypedKey::kDown},   {"Left", TypedKey::kLeft},
        {"Right", TypedKey::kRight},   {"Enter", TypedKey::kEnter}, {"Insert", TypedKey::kInsert},
        {"Delete", TypedKey::kDelete},
    };
    for (const auto& k : keys)
        commands.push_back({std::string("the editor's ") + k.name, 0, 0, k.key});
    ASSERT_GT(commands.size(), 30u);

    for (const Command& command : commands)
        for (const Shown shown : {Shown::kRound, Shown::kBrick, Shown::kSet})
        {
            SCOPED_TRACE(command.name + (shown == Shown::kRound   ? ", the round's window"
                                         : shown == Shown::kBrick ? ", the brick's window"
                                                                  : ", the set's window"));
            ClosePropertyWindow();
            Frame();
            Prepare(set);
            // Two bricks apart: the first is primary; the order and the
            // alignment commands move it.
            CBrickBase* primary = RoundBricks()[0];
            editor.SetSelection({primary, RoundBricks()[2]});
            std::vector<WindowHandle> before;
            for (CJWindow* child = editor.GetFirstChild(); child; child = child->GetNextSibling())
                before.emplace_back(child);
            Open(shown, set);
            Run(command);
            Frame();
            CloseOthers(before);
            ASSERT_EQ(CLevelEditor::Get(), &editor);
            CPropertyWindow* window = CPropertyWindow::GetCurrent();
            // A window whose object the command deleted went with it.
            if (!window)
                continue;
            const std::vector<std::string> texts = ShownTexts();
            CObject* object = window->GetObject();
            window->Rebuild();
            Frame();
            ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
            EXPECT_EQ(texts, ShownTexts());
            if (object == &Round() && IndexOf(primary) < Round().GetBrickCount())
                ExpectRowDeleteTakes(primary);
            else if (object == &set)
                ExpectRowDeleteTakesLastRound(set);
        }
    ClosePropertyWindow();
    Frame();
    Key(TypedKey::kEscape);
}

// The set's window opened from the List Browser: its own Delete, "Ins Slot
// Before" and Cut leave it showing the new round the editor puts in the
// emptied slot (a set keeps no empty one), never an empty row; its focused
// row follows its round through the Rounds dialog's inserts; and once the
// dialog closes, the set's window is in front again.
TEST_F(WindowsOverOneObjectTest, TheSetsWindowShowsTheRoundsTheEditorPutsInItsSlotsAndStaysOnItsRowInFront)
{
    CRoundSet& set = OpenMineAt(0);
    auto& rounds = RoundsProperty(set);
    const auto countRow = [&] { return dynamic_cast<CArrayCountEditor*>(FindPropertyRow(&set, &rounds, 0)); };
    const auto focusRound = [&](uint32_t index) {
        CPropertyWindow* window = CPropertyWindow::GetCurrent();
        ASSERT_NE(window, nullptr);
        FocusRow(*window, FindPropertyRow(rounds.GetElement(&set, index), rounds.GetElementDescriptor(), 0));
    };
    CListBrowser* browser = OpenListBrowser();
    ASSERT_NE(browser, nullptr);
    Frame();
    const uint32_t index = GetRoundSetList().IndexOfObject(&set);
    browser->GetChooser()->SelectItem(CRegistryListDialog::RegistryIndexOf(&GetRoundSetList()), false);
    for (uint32_t row = 0; row < browser->GetItemList()->GetRowCount(); ++row)
        if (browser->GetItemList()->SelectItem(row, true); browser->GetSelectedIndex() == index)
            break;
    ASSERT_EQ(browser->GetSelectedIndex(), index);
    browser->OpenSelectedItem();
    Frame();
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    ASSERT_EQ(CPropertyWindow::GetCurrent()->GetObject(), &set);

    const struct
    {
        const char* edit;
        std::function<void()> act;
    } edits[] = {
        {"the row's Delete", [&] { PressButton(RoundRows()[3]->GetDeleteButton()); }},
        {"Ins Slot Before", [&] { PressButton(countRow()->GetInsertButton()); }},
        {"Cut", [&] { CPropertyWindow::GetCurrent()->Cut(true); }},
    };
    for (const auto& e : edits)
    {
        SCOPED_TRACE(e.edit);
        focusRound(3);
        const uint32_t count = set.GetRoundCount();
        e.act();
        Frame();
        ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
        ExpectSetWindowShows(set);
        EXPECT_EQ(set.GetRoundCount(), count + (std::string(e.edit) == "Ins Slot Before"));
        EXPECT_EQ(set.GetRound(3)->m_DisplayName.text.CStr(), std::string("New Round"));
    }

    // The round the focused row shows keeps the focus through inserts before it.
    focusRound(5);
    CBrickLayout* followed = set.GetRound(5);
    CRoundListEditor& dialog = OpenDialogByMenu();
    PressOn(dialog, 1, dialog.GetInsertButton());
    PressOn(dialog, 1, dialog.GetInsertButton());
    ASSERT_EQ(set.GetRound(7), followed);
    CloseDialog();
    Frame();
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    ExpectSetWindowShows(set);
    ASSERT_NE(window->FindRowOfFocus(), nullptr);
    EXPECT_EQ(window->FindRowOfFocus()->GetShownObject(), followed);
    // In front of the List Browser and every other window of the editor's.
    EXPECT_EQ(CLevelEditor::Get()->GetFirstChild(), window) << CLevelEditor::Get()->GetFirstChild()->GetTextCStr();
    ClosePropertyWindow();
    browser->Destroy();
    Frame();
    Key(TypedKey::kEscape);
}

} // namespace
