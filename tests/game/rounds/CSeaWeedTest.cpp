/*
 * Exercises CSeaWeed, a chain of spring nodes drawn as sprite pieces, and CSeaWeedAI, which runs
 * one plant for a sprite. The tests set a plant's properties as text, then read the chain through
 * GetSprings, the tide through GetCurrent, or the drawn pieces and lines from DrawLog and LineLog.
 * Positions are in screen coordinates with y growing downward, so a node above the anchor has a
 * smaller y. The tide test also needs process-wide state (a game object, a window, the current
 * folder and the settings file name), which it sets up and takes down in a fixed order.
 */
#include <cmath>
#include <filesystem>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/game/rounds/AmbientFixture.h"
#include "foundation/SettingsFile.h"
#include "game/play/CLayeredSprite.h"
#include "game/rounds/CSeaWeed.h"
#include "objects/CFloatProperty.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/GameBase.h"
#include "shell/ScreenFrame.h"
#include "tests/support/TempFolder.h"

namespace
{
// Angle fields such as m_StartingAngle hold radians while the cases below are written in degrees;
// multiplying by this converts them.
constexpr float kDegree = 3.14159265f / 180.0f;

// A game object of the test's own, for the tide's game time.
class TideGame : public CGameBase
{
public:
    TideGame() : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, nullptr, "Intro.wav", nullptr) {}
};

class SeaWeedTest : public AmbientTest
{
protected:
    SeaWeedTest() { m_Eight = AddSequence("Weed", 8); }

    // Goes through the text properties rather than the fields because setting them also lays out
    // the chain: the tests read the right node count and positions straight afterwards, without an
    // Update.
    static CSeaWeed& Plant(CSeaWeed& weed, const char* buoyancy, const char* pieces, const char* length,
                           const char* position)
    {
        SetText(weed, "Buoyancy", buoyancy);
        SetText(weed, "Num Pieces", pieces);
        SetText(weed, "Length", length);
        SetText(weed, "Position", position);
        return weed;
    }

    uint32_t m_Eight = 0;
};

TEST_F(SeaWeedTest, ANewPlantHoldsTheValuesItWasBuiltWith)
{
    CSeaWeed weed;
    EXPECT_EQ(weed.m_Buoyancy, 0.0f);
    EXPECT_EQ(weed.m_NumPieces, 1u);
    EXPECT_EQ(weed.m_Length, 20.0f);
    // A plant of one piece is its anchor node alone.
    EXPECT_EQ(weed.GetSprings().GetNodeCount(), 1u);
}

TEST_F(SeaWeedTest, TheChainStandsUpOnlyWithAPositiveBuoyancy)
{
    // The y expected of node 1, then the change in y from one node to the next. With length 10 and
    // the anchor at 400, buoyancy 0.2 puts nodes 1 to 3 at 390, 380 and 370, while 0 or less hangs
    // them at 410, 420 and 430.
    struct Case
    {
        const char* buoyancy;
        float first;
        float step;
    };
    for (const Case& c : {Case{"0.2", 390.0f, -10.0f}, Case{"0", 410.0f, 10.0f}, Case{"-1", 410.0f, 10.0f}})
    {
        CSeaWeed weed;
        Plant(weed, c.buoyancy, "4", "10", "100,400");
        const CSpringSystem& springs = weed.GetSprings();
        ASSERT_EQ(springs.GetNodeCount(), 4u);
        // An inverse mass of 0 pins the node: no force can accelerate it, so the anchor stays at
        // the plant's Position.
        EXPECT_EQ(springs.GetNode(0).inverseMass, 0.0f);
        EXPECT_EQ(springs.GetNode(0).position.y, 400.0f);
        for (uint32_t i = 1; i < 4; ++i)
        {
            EXPECT_EQ(springs.GetNode(i).position.x, 100.0f);
            EXPECT_EQ(springs.GetNode(i).position.y, c.first + float(i - 1) * c.step) << c.buoyancy << " node " << i;
            EXPECT_EQ(springs.GetNode(i).inverseMass, 1.0f);
        }
    }
}

TEST_F(SeaWeedTest, EachCloneHasASpringSystemOfItsOwn)
{
    CSeaWeedAI prototype;
    Plant(prototype.m_SeaWeed, "0.2", "5", "12", "50,300");
    std::unique_ptr<CSeaWeedAI> clone(static_cast<CSeaWeedAI*>(prototype.Clone(0, ~0u)));
    CSpringSystem& springs = clone->m_SeaWeed.GetSprings();
    ASSERT_EQ(springs.GetNodeCount(), 5u);
    // Node 4 stands four lengths above the anchor, 4 * 12 = 48, so the clone has the prototype's
    // layout.
    EXPECT_EQ(springs.GetNode(4).position.y, 300.0f - 48.0f);
    // Equal positions would not reveal shared nodes; different addresses do.
    EXPECT_NE(&springs.GetNode(0), &prototype.m_SeaWeed.GetSprings().GetNode(0));
    // Cloning alone does not activate a plant. The flag is decided by the time OnAttach returns,
    // as the last test here checks.
    EXPECT_FALSE(clone->m_Active);
}

TEST_F(SeaWeedTest, APieceShowsTheFrameOfItsAngle)
{
    CSeaWeed weed;
    EXPECT_EQ(weed.FrameForAngle(0.0f, 8), 0u) << "full circle, pointing right";
    weed.m_StartingAngle = 90.0f * kDegree;
    weed.m_EndingAngle = 180.0f * kDegree;
    // The range of 90 degrees over eight frames gives 11.25 degrees a frame. 150 lies 60 past the
    // start, and 60 / 11.25 = 5.3 gives frame 5. 200 lies 20 past the end, which fits counting
    // again from the first frame: 20 / 11.25 = 1.8, frame 1. 300 lies 120 past the end, beyond the
    // eight frames, and ends at the last one, 7. 60 lies before the start and stays at frame 0.
    const struct
    {
        float degrees;
        uint32_t frame;
    } cases[] = {{60.0f, 0}, {150.0f, 5}, {200.0f, 1}, {300.0f, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(weed.FrameForAngle(c.degrees * kDegree, 8), c.frame) << c.degrees;
    // An empty range leaves no span to divide by, so the answer must be frame 0 whatever the
    // angle.
    weed.m_EndingAngle = weed.m_StartingAngle;
    EXPECT_EQ(weed.FrameForAngle(150.0f * kDegree, 8), 0u);
}

TEST_F(SeaWeedTest, PiecesStandOneLengthApartAboveTheAnchor)
{
    CSeaWeed weed;
    weed.m_Sequence = m_Eight;
    Plant(weed, "0.2", "4", "10", "100,400");
    // The fractions tell rounding from truncation: 103.4 draws at 103, but 96.6 must draw at 97,
    // not 96.
    weed.GetSprings().GetNode(1).position.x = 103.4f;
    weed.GetSprings().GetNode(2).position.x = 96.6f;
    DrawLog log;
    weed.Draw(&log, false);
    // Four nodes make three pieces. Piece i is drawn at node i, and the last node only ends the
    // piece before it.
    ASSERT_EQ(log.calls.size(), 3u);
    const int xs[] = {100, 103, 97};
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(log.calls[i].left, xs[i]);
        EXPECT_EQ(log.calls[i].top, 400 - 10 * int(i));
    }
    // Straight up (270 degrees) in a full circle of eight: frame 6, 7 px wide.
    EXPECT_EQ(log.calls[2].width, 7);
}

TEST_F(SeaWeedTest, APlantWithoutPiecesOrFramesDrawsNothingButItsGuides)
{
    // Neither count leaves two nodes to draw a piece between. The narrowed angle range below still
    // brings out the two guide lines, so the preview is not blank.
    for (const char* pieces : {"0", "1"})
    {
        CSeaWeedAI ai;
        ai.m_SeaWeed.m_Sequence = m_Eight;
        Plant(ai.m_SeaWeed, "0.2", pieces, "10", "100,400");
        ai.m_SeaWeed.m_StartingAngle = 90.0f * kDegree;
        ai.m_SeaWeed.m_EndingAngle = 180.0f * kDegree;
        LineLog log;
        ai.DrawPreview(nullptr, &log);
        EXPECT_TRUE(log.calls.empty()) << pieces;
        EXPECT_EQ(log.lines.size(), 2u) << pieces;
    }
    // An empty sequences list: the plant still steps, and shows nothing.
    CSeaWeed weed;
    Plant(weed, "0.2", "3", "10", "100,400");
    GetSequenceList().RemoveAll();
    DrawLog log;
    weed.Update(0.05f);
    weed.Draw(&log, false);
    EXPECT_TRUE(log.calls.empty());
    // Node 2 was laid out at 400 - 2 * 10 = 380, so any other y shows that the springs moved
    // without a sequence to draw.
    EXPECT_NE(weed.GetSprings().GetNode(2).position.y, 380.0f);
}

TEST_F(SeaWeedTest, ThePreviewShowsTheAngleGuidesOfANarrowRangeOnly)
{
    CSeaWeedAI ai;
    Plant(ai.m_SeaWeed, "0.2", "3", "10", "50,50");
    LineLog full;
    ai.DrawPreview(nullptr, &full);
    // The default range is the full circle, for which no guides are drawn.
    EXPECT_TRUE(full.lines.empty());

    // Typed into the property window's rows, in degrees.
    const auto type = [&ai](const char* name, const char* degrees) {
        static_cast<CFloatProperty*>(CSeaWeed::SGetClassInfo()->FindProperty(name, nullptr))
            ->FromDisplayText(&ai.m_SeaWeed, DString(degrees));
    };
    type("Sequence Starting Angle", "90");
    type("Sequence Ending Angle", "180");
    EXPECT_EQ(ai.m_SeaWeed.m_StartingAngle, 1.5707964f);
    LineLog log;
    ai.DrawPreview(nullptr, &log);
    ASSERT_EQ(log.lines.size(), 2u);
    const LineLog::Line& start = log.lines[0];
    const LineLog::Line& end = log.lines[1];
    EXPECT_EQ(start.x1, 50.0f);
    EXPECT_EQ(start.y1, 50.0f);
    // Each guide is 30 px long and starts at the anchor (50, 50). With y downward, 90 degrees
    // points down to (50, 80) and 180 points left to (20, 50).
    EXPECT_NEAR(start.x2, 50.0f, 0.05f);
    EXPECT_NEAR(start.y2, 80.0f, 0.05f);
    EXPECT_NEAR(end.x2, 20.0f, 0.05f);
    EXPECT_NEAR(end.y2, 50.0f, 0.05f);
    EXPECT_EQ(std::make_tuple(start.color.red, start.color.green, start.color.blue), std::make_tuple(200, 200, 255));
    EXPECT_EQ(std::make_tuple(end.color.red, end.color.green, end.color.blue), std::make_tuple(200, 255, 200));

    // The same into a 16-bit frame: the guides reach it.
    CFrame frame;
    frame.Create(100, 100, 16);
    frame.Clear();
    ai.DrawPreview(nullptr, &frame);
    // Both pixels lie 20 px along a guide: the first below the anchor, the second to its left.
    EXPECT_NE(Pixel16(frame, 50, 70), 0);
    EXPECT_NE(Pixel16(frame, 30, 50), 0);
}

TEST_F(SeaWeedTest, TheCurrentFollowsTheTideInGameTime)
{
    CSeaWeed weed;
    Plant(weed, "0.2", "3", "10", "100,400");
    // Without the random part, the push comes from the tide alone and can be compared exactly.
    SetText(weed, "Random Current Strength", "0");
    SetText(weed, "Tide Strength", "0.5");

    // No game object, or frequency 0: the full strength every update.
    SetText(weed, "Tide Frequency", "0");
    weed.Update(0.0f);
    EXPECT_EQ(weed.GetCurrent()->m_Push.x, 0.5f);
    EXPECT_EQ(weed.GetCurrent()->m_Push.y, 0.0f);

    // The game object starts in a folder of its own, on a window.
    ScopedUserFolders users;
    ASSERT_TRUE(Window_Create("Tide", 800, 600));
    // The folder and the settings file name belong to the whole process, so both are remembered
    // before the game object exists and put back at the end.
    const std::filesystem::path previous = std::filesystem::current_path();
    ASSERT_TRUE(Process_SetCurrentFolder(m_Dir.Path().c_str()));
    const DString settings(SettingsFile::GetFileName());
    {
        // The plant is never handed this object; it finds the current game by itself.
        // DeleteGameObject ends its life, not a delete here.
        auto* game = new TideGame;
        SetText(weed, "Tide Frequency", "10");
        weed.Update(0.0f);
        EXPECT_EQ(weed.GetCurrent()->m_Push.x, 0.5f);
        // 150 steps of 1/60 s make 2.5 s. The expected values fit a wave that takes 10 s to
        // repeat: full strength at 0 and nothing a quarter of the way through. The sum of many
        // float steps is inexact, hence the tolerance.
        for (int i = 0; i < 150; ++i)
            game->AddToTotalTime(1.0f / 60.0f);
        weed.Update(0.0f);
        EXPECT_NEAR(weed.GetCurrent()->m_Push.x, 0.0f, 0.01f);
        DeleteGameObject();
    }
    GetScreenFrame().ReleaseDisplay();
    Process_SetCurrentFolder(previous.c_str());
    SettingsFile::SetFileName(settings.CStr());
    Window_Destroy();
}

TEST_F(SeaWeedTest, OnlyAnActivePlantStepsAndDrawsInPlay)
{
    // Probabilities 0 and 1 make the random choice certain, so both outcomes can be tested.
    for (const char* probability : {"0", "1"})
    {
        CSeaWeedAI prototype;
        prototype.m_SeaWeed.m_Sequence = m_Eight;
        Plant(prototype.m_SeaWeed, "0.2", "3", "10", "100,400");
        SetText(prototype, "Is Active Probability", probability);
        std::unique_ptr<CSeaWeedAI> ai(static_cast<CSeaWeedAI*>(prototype.Clone(0, ~0u)));
        CLayeredSprite sprite;
        // Calling OnAttach directly, not through AddAI, leaves the plant owned by the unique_ptr.
        ai->OnAttach(&sprite);
        const bool active = probability[0] == '1';
        EXPECT_EQ(ai->m_Active, active);
        EXPECT_EQ(sprite.m_Damping, 1.0f);
        for (int i = 0; i < 3; ++i)
            ai->Update(&sprite, 0);
        // An inactive plant must keep node 2 exactly at its laid-out 380.
        EXPECT_EQ(ai->m_SeaWeed.GetSprings().GetNode(2).position.y != 380.0f, active) << probability;
        DrawLog log;
        ai->AfterDraw(&sprite, &log);
        EXPECT_EQ(log.calls.size(), active ? 2u : 0u);
        DrawLog preview;
        ai->DrawPreview(nullptr, &preview);
        // The preview ignores the active flag: three nodes give two pieces either way.
        EXPECT_EQ(preview.calls.size(), 2u);
    }
}
} // namespace
