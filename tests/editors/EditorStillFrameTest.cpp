// The level editor's frame as a still state: an unchanged editor draws
// nothing, and whatever the designer does draws the next frame and leaves
// on the screen what a whole draw of the same state makes (no stale
// selection, hover, band, palette or field).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "editors/CLevelEditor.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/CPropertyWindow.h"
#include "game/app/CBrickGame.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CTutorialPageWindow.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/ObjectWatchers.h"
#include "images/CDirtyRectFrame.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/ScreenFrame.h"
#include "shell/TypedKeys.h"
#include "tests/editors/EditorOnDataTest.h"
#include "tests/support/FrameHash.h"
#include "tests/support/StillStateRows.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/CJMessageDialog.h"
#include "ui/CScreenWindow.h"
#include "ui/TestSeams.h"

namespace
{
constexpr float kEditorFrameSeconds = 1.0f / 60.0f;

class EditorStillFrameTest : public EditorOnDataTest
{
protected:
    void TearDown() override
    {
        GetKeyboardState().ClearAll(true);
        GetMouseState().OnButtonUp(7);
        EditorOnDataTest::TearDown();
        ForgetTheDataLists();
    }

    // The game's editor on the first round, put on a background with
    // nothing that moves by itself (or left on its own, whose creatures
    // move), once the screen has faded in.
    CLevelEditor& OpenEditor(bool stillBackground = true)
    {
        StartGame();
        game_->SetForeground(true);
        game_->HandleGameKey(TypedKey::kF6);
        CLevelEditor* editor = CLevelEditor::Get();
        EXPECT_NE(editor, nullptr);
        while (auto* page = dynamic_cast<CTutorialPageWindow*>(Screen()->GetFirstChild()))
            UiTestSeams::DeleteWindow(page);
        while (auto* box = dynamic_cast<CJMessageDialog*>(Screen()->GetFirstChild()))
            UiTestSeams::DeleteWindow(box);
        BackgroundDefinitionList& backgrounds = GetBackgroundList();
        uint32_t still = 0;
        while (still < backgrounds.GetCount() &&
               (!backgrounds.GetAt(still) || backgrounds.GetAt(still)->m_SpriteGeneratorCount != 0))
            ++still;
        EXPECT_LT(still, backgrounds.GetCount()) << "a background without creatures";
        if (stillBackground)
        {
            CLevelEditorStatusWindow::SetRoundBackground(editor->GetRound(), still);
            editor->GetStatusWindow()->FollowRoundBackground();
            editor->ReplaceBricks();
        }
        for (int frame = 0; frame < 600 && WholeDrawsDuring(1) != 0; ++frame)
            continue;
        EXPECT_EQ(WholeDrawsDuring(10), 0u) << "the editor never stood still; not still: " << NotStill();
        return *editor;
    }

    void Frame()
    {
        game_->UpdateFrame(kEditorFrameSeconds);
        game_->DrawFrame();
    }
    // The round's name scrolls on the score board under the editor: its
    // area alone is drawn each frame. These are the draws of the whole
    // picture.
    uint64_t WholeDraws() const { return game_->GetFramesDrawn() - game_->GetAreaDraws(); }
    uint64_t WholeDrawsDuring(int frames)
    {
        const uint64_t before = WholeDraws();
        for (int frame = 0; frame < frames; ++frame)
            Frame();
        return WholeDraws() - before;
    }
    std::vector<uint8_t> Picture() const
    {
        CDirtyRectFrame* frame = game_->GetDrawFrame();
        // The pitch counts pixels.
        const size_t size = size_t(frame->GetPitch()) * frame->GetBytesPerPixel() * frame->GetHeight();
        return std::vector<uint8_t>(frame->GetBits(), frame->GetBits() + size);
    }
    // The whole picture drawn again from the same state, with no update in
    // between (an update scrolls the round's name, for one); false when the
    // frame was not drawn whole.
    bool DrawWholeAgain()
    {
        const uint64_t whole = WholeDraws();
        BrickGame_InvalidateScreen();
        game_->DrawFrame();
        return WholeDraws() == whole + 1;
    }
    // Whether the picture composed now is what a whole draw of the same
    // state makes.
    ::testing::AssertionResult IsWhatAWholeDrawShows()
    {
        const std::vector<uint8_t> kept = Picture();
        if (!DrawWholeAgain())
            return ::testing::AssertionFailure() << "no whole draw";
        const std::vector<uint8_t> now = Picture();
        CDirtyRectFrame* frame = game_->GetDrawFrame();
        const size_t row = size_t(frame->GetPitch()) * frame->GetBytesPerPixel();
        FrameRect differs{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != now[i])
            {
                const int32_t x = int32_t((i % row) / frame->GetBytesPerPixel());
                const int32_t y = int32_t(i / row);
                differs = {std::min(differs.left, x), std::min(differs.top, y), std::max(differs.right, x + 1),
                           std::max(differs.bottom, y + 1)};
            }
        if (differs.left == INT32_MAX)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the pictures differ in x " << differs.left << "-" << differs.right
                                             << ", y " << differs.top << "-" << differs.bottom;
    }
    // The shown windows whose own part is not known to stand still.
    std::string NotStill() const
    {
        std::string found;
        const std::function<void(CJWindow*)> walk = [&](CJWindow* window) {
            uint64_t hash = 0;
            if (!window->IsVisible())
                return;
            if (!window->MixOwnStillState(hash))
                found += std::string(typeid(*window).name()) + " ";
            for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
                walk(child);
        };
        walk(Screen());
        return found.empty() ? "no window" : found;
    }

    // What the display shows (not the picture the game keeps).
    static uint64_t Shown()
    {
        CFrame shown;
        EXPECT_TRUE(GetScreenFrame().CopyPicture(shown));
        return FrameHash(shown);
    }
    // Whether the display shows what a whole draw of the same state shows.
    bool ShownAsAWholeDraw()
    {
        const uint64_t shown = Shown();
        EXPECT_TRUE(DrawWholeAgain()) << "no whole draw";
        return Shown() == shown;
    }

    static CBrickBase* Brick(uint32_t i) { return CLevelEditor::Get()->GetRound()->GetBricks()[i]; }
    static MousePoint Centre(CBrickBase* brick)
    {
        return {int32_t(brick->m_BrickPosition.x + CBrickBase::kSpriteOffsetX),
                int32_t(brick->m_BrickPosition.y + CBrickBase::kSpriteOffsetY)};
    }
    static MousePoint Centre(CJWindow* window)
    {
        const FrameRect& at = window->GetScreenRect();
        return {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
    }
    void MoveTo(const MousePoint& point)
    {
        GetMouseState().OnSystemMove(point.x, point.y);
        Frame();
    }
    void Click(const MousePoint& point)
    {
        MoveTo(point);
        GetMouseState().OnButtonDown(1, false);
        Frame();
        GetMouseState().OnButtonUp(1);
        Frame();
    }
    void Key(int key)
    {
        GetKeyboardState().DeliverTypedKey(key);
        Frame();
    }
};

// Each row is done after the rows before it, as a designer would go on.
TEST_F(EditorStillFrameTest, EveryEditDrawsAndThenStandsAsAWholeDrawWouldShowIt)
{
    CLevelEditor& editor = OpenEditor();
    CLevelEditorStatusWindow& palette = *editor.GetStatusWindow();
    ASSERT_GE(palette.GetPaletteButtons().size(), 3u);
    const MousePoint empty{Centre(Brick(0)).x, 560};
    struct Row
    {
        const char* action;
        std::function<void()> act;
    };
    const std::vector<Row> rows = {
        {"the pointer over a palette button", [&] { MoveTo(Centre(palette.GetPaletteButtons()[2])); }},
        {"a palette style chosen", [&] { Click(Centre(palette.GetPaletteButtons()[2])); }},
        {"the pointer over a brick", [&] { MoveTo(Centre(Brick(3))); }},
        {"a brick selected by a click", [&] { Click(Centre(Brick(3))); }},
        {"the selection moved by an arrow key", [&] { Key(TypedKey::kRight); }},
        {"a band pulled over bricks and let go",
         [&] {
             MoveTo(empty);
             GetMouseState().OnButtonDown(1, false);
             Frame();
             MoveTo(Centre(Brick(1)));
             MoveTo(Centre(Brick(0)));
             GetMouseState().OnButtonUp(1);
             Frame();
         }},
        {"another selection of as many bricks",
         [&] {
             editor.SetSelection({Brick(1), Brick(2)});
         }},
        {"a brick's value changed in its window",
         [&] {
             editor.SetSelection({Brick(4)});
             Frame();
             Brick(4)->m_BrickPosition.x += 20.0f;
             editor.AfterPropertyEdit(Brick(4));
         }},
        {"the snap box clicked", [&] { Click(Centre(palette.GetSnapBox())); }},
        {"the selection deleted", [&] { Key(TypedKey::kDelete); }},
        {"the wheel over a brick",
         [&] {
             MoveTo(Centre(Brick(5)));
             GetMouseState().AddWheel(1.0f);
             Frame();
         }},
        {"the weights panel opened", [&] { Key('w'); }},
        {"the weights panel closed", [&] { Key(TypedKey::kEscape); }},
        {"the selection emptied by a click beside the bricks", [&] { Click(empty); }},
        {"a brick's change told by another window, with no input",
         [&] {
             Brick(5)->m_BrickPosition.x += 4.0f;
             ObjectWatchers_TellChanged(Brick(5));
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.action);
        const uint64_t drawn = WholeDraws();
        row.act();
        Frame();
        EXPECT_GT(WholeDraws(), drawn) << "the change was drawn";
        // A frame drawn from a state that was not still is followed by one
        // more that takes the still state's measure.
        WholeDrawsDuring(3);
        EXPECT_EQ(WholeDrawsDuring(10), 0u) << "the unchanged editor stands; not still: " << NotStill();
        EXPECT_TRUE(IsWhatAWholeDrawShows()) << "the picture on the screen is what a whole draw shows";
        WholeDrawsDuring(3);
    }
}

// Each window class of the editor that answers for its still state moves
// its hash with what it draws.
TEST_F(EditorStillFrameTest, EachWindowClassOfTheEditorMovesItsHashWithWhatItDraws)
{
    CLevelEditor& editor = OpenEditor();
    const auto find = [this](const char* name) {
        return [this, name] { return FindWindowOfStillStateClass(Screen(), name); };
    };
    // The tools open as the rows come to them; the keys stay the editor's,
    // as when a selection opens a brick's window.
    const auto openThenFind = [&, find](std::function<void()> open, const char* name) {
        return [open, found = find(name)] {
            open();
            return found();
        };
    };
    const auto openWeights = [&] {
        if (!FindWindowOfStillStateClass(Screen(), "CPowerUpWeightsWindow"))
            Key('w');
    };
    const auto openBrickWindow = [&] {
        if (!CPropertyWindow::GetCurrent())
            if (CPropertyWindow* window = PropertyWindow_Open(Brick(0), editor.GetObjectHoldingRound(), false))
                window->SetKeysWaitForPress(true);
        Frame();
    };
    const auto moveRight = [](CJWindow& w) { w.SetPosition(w.GetRect().left + 8, w.GetRect().top); };
    const std::vector<StillStateRow> rows = {
        {"CLevelEditor", "another brick selected", find("CLevelEditor"),
         [&](CJWindow&) { editor.SetSelection({Brick(1)}); }},
        {"CLevelEditorStatusWindow", "another count of selected bricks", find("CLevelEditorStatusWindow"),
         [](CJWindow& w) { static_cast<CLevelEditorStatusWindow&>(w).SetSelectionCount(7); }},
        {"CLevelEditorMenuWindow", "an item added", find("CLevelEditorMenuWindow"),
         [](CJWindow& w) { static_cast<CJMenu&>(w).AddItem(new CJMenuItem(&w, "More", nullptr, 0)); }},
        {"CPolygonToolToggle", "checked", find("CPolygonToolToggle"),
         [](CJWindow& w) { static_cast<CJButton&>(w).SetChecked(1); }},
        {"CPowerUpWeightsWindow", "moved", openThenFind(openWeights, "CPowerUpWeightsWindow"), moveRight},
        {"CPropertyWindow", "retitled", openThenFind(openBrickWindow, "CPropertyWindow"),
         [](CJWindow& w) { w.SetText(DString("Other")); }},
        {"CPropertyPage", "moved", openThenFind(openBrickWindow, "CPropertyPage"), moveRight},
    };
    ExpectEachClassMovesItsStillState(rows, "editors");
}

// A part of the background drawn again (over the bricks, or on the score
// board beside the play area) is an area draw that leaves what a whole draw
// shows: the bricks under it are drawn again, and none beside it.
TEST_F(EditorStillFrameTest, ABackgroundPartDrawnAgainLeavesWhatAWholeDrawShows)
{
    OpenEditor();
    const MousePoint brick = Centre(Brick(0));
    struct Row
    {
        const char* where;
        FrameRect rect;
    };
    const std::vector<Row> rows = {
        {"over a brick", {brick.x - 24, brick.y - 12, brick.x + 24, brick.y + 12}},
        {"beside the play area", {700, 300, 780, 340}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.where);
        BrickGame_InvalidateScreen();
        WholeDrawsDuring(4);
        const uint64_t areas = game_->GetAreaDraws();
        game_->InvalidateRect(row.rect);
        EXPECT_EQ(WholeDrawsDuring(1), 0u);
        EXPECT_GT(game_->GetAreaDraws(), areas) << "only the area was drawn";
        EXPECT_TRUE(IsWhatAWholeDrawShows()) << "the picture on the screen is what a whole draw shows";
    }
}

// A band pulled over the bricks holds the button down and moves the pointer
// every frame: only where its edges and the pointer were and are is drawn
// again, and each such frame leaves what a whole draw of it shows, as the
// band grows, shrinks and turns over its first corner.
TEST_F(EditorStillFrameTest, ABandPulledOverBricksDrawsOnlyWhereItsEdgesMoved)
{
    CLevelEditor& editor = OpenEditor();
    const MousePoint from{Centre(Brick(0)).x - 30, 560};
    const MousePoint to = Centre(Brick(0));
    const std::vector<MousePoint> moves = {
        {from.x + 4, from.y - 40}, {to.x + 40, to.y + 30},     {to.x + 20, to.y},          {to.x, to.y - 10},
        {to.x + 60, to.y + 20},    {from.x - 50, from.y - 20}, {from.x + 80, from.y - 90}, {to.x, to.y}};
    MoveTo(from);
    GetMouseState().OnButtonDown(1, false);
    Frame();
    WholeDrawsDuring(2);
    ASSERT_TRUE(editor.PullsBand());
    for (size_t i = 0; i < moves.size(); ++i)
    {
        SCOPED_TRACE(i);
        const uint64_t areas = game_->GetAreaDraws();
        const uint64_t whole = WholeDraws();
        MoveTo(moves[i]);
        EXPECT_EQ(WholeDraws(), whole) << "a move of the band is no whole draw";
        EXPECT_GT(game_->GetAreaDraws(), areas) << "the band's edges were drawn again";
        EXPECT_EQ(editor.GetBand().right, moves[i].x);
        // Every other move is checked, so that area draws also follow area
        // draws.
        if (i % 2 == 0)
            continue;
        EXPECT_TRUE(IsWhatAWholeDrawShows()) << "the picture on the screen is what a whole draw shows";
    }
    GetMouseState().OnButtonUp(1);
    Frame();
    EXPECT_FALSE(editor.PullsBand());
    EXPECT_TRUE(editor.GetSelection().Contains(Brick(0))) << "the band took the brick under its last corner";
    WholeDrawsDuring(3);
    EXPECT_TRUE(IsWhatAWholeDrawShows()) << "no edge of the band is left";
}

// The background's creatures move on with every update of the editor: a
// frame draws again only where they were and are, and the display shows
// what a whole draw of the same state shows, as they fly on (area draws
// after area draws), while a band is pulled over the bricks and stands, and
// once it is let go (no edge of it is left beside the selection).
TEST_F(EditorStillFrameTest, MovingCreaturesDrawOnlyWhereTheyWereAndAreAsAWholeDrawShows)
{
    CLevelEditor& editor = OpenEditor(false);
    CBackgroundDefinition* background = GetBackgroundList().GetAt(editor.GetRound()->m_BackgroundType);
    ASSERT_NE(background, nullptr);
    ASSERT_GT(background->m_SpriteGeneratorCount, 0u) << "the first round's background has creatures";
    const auto flyOn = [&](int frames) {
        const uint64_t areas = game_->GetAreaDraws();
        const uint64_t before = Shown();
        EXPECT_EQ(WholeDrawsDuring(frames), 0u) << "creatures moving are no whole draw";
        EXPECT_EQ(game_->GetAreaDraws(), areas + uint64_t(frames)) << "every frame drew their areas";
        EXPECT_NE(Shown(), before) << "the creatures moved on the screen";
    };
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        flyOn(2);
        EXPECT_TRUE(ShownAsAWholeDraw());
    }

    const MousePoint from{Centre(Brick(0)).x - 30, 560};
    MoveTo(from);
    GetMouseState().OnButtonDown(1, false);
    Frame();
    ASSERT_TRUE(editor.PullsBand());
    for (const MousePoint& to : {MousePoint{from.x + 40, from.y - 60}, Centre(Brick(1)), Centre(Brick(0))})
    {
        SCOPED_TRACE(to.x);
        const uint64_t whole = WholeDraws();
        MoveTo(to);
        MoveTo({to.x + 3, to.y + 2});
        EXPECT_EQ(WholeDraws(), whole) << "the band's moves among the creatures draw areas";
        EXPECT_TRUE(ShownAsAWholeDraw());
    }
    // The band stands while the creatures fly on; then it is let go.
    flyOn(4);
    GetMouseState().OnButtonUp(1);
    Frame();
    EXPECT_FALSE(editor.PullsBand());
    EXPECT_TRUE(editor.GetSelection().Contains(Brick(0)));
    EXPECT_TRUE(ShownAsAWholeDraw()) << "no edge of the band is left";
    flyOn(3);
    EXPECT_TRUE(ShownAsAWholeDraw());
}

} // namespace
