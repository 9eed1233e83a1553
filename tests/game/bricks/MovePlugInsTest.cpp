// The movement plug-ins driven update by update on test bricks.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickTestHelpers.h"
#include "game/bricks/CBrickPathPolygon.h"
#include "game/bricks/CBrickPlugInBlendPositions.h"
#include "game/bricks/CBrickPlugInMoveAlongPath.h"
#include "game/bricks/CBrickPlugInMoveBetweenPoints.h"
#include "game/bricks/CBrickPlugInMoveToPoint.h"
#include "game/bricks/CBrickPlugInOrbit.h"
#include "game/bricks/CScriptPositionAbsolutePoint.h"
#include "game/bricks/CScriptPositionNamedObject.h"
#include "game/bricks/CScriptPositionPointRelativeToBrickStartingPosition.h"
#include "game/bricks/MovePlugInGeometry.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ObjectRoundTrip.h"

// A test brick that answers whether plug-ins may move it as told.
class CHeldTestBrick : public CTestBrick
{
public:
    bool CanBeMovedByPlugIns() override { return m_Movable; }
    // Movable by default. A test clears it after the plug-ins have started, to hold the brick in
    // place.
    bool m_Movable = true;
};

class MovePlugInsTest : public BrickTest
{
protected:
    CHeldTestBrick* AddHeld(float x, float y)
    {
        auto* brick = new CHeldTestBrick();
        // A brick's stored position differs from its sprite's centre by a constant offset. Taking
        // the offset away here puts the centre exactly at (x, y).
        brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
        auto* sprite = new CLayeredSprite();
        brick->AttachToSprite(sprite);
        m_Field.GetList(kListBricks)->Append(sprite);
        return brick;
    }
    // The path brick "Track" centred at (x, y), placed by hand (the test
    // sheets are no path sheets); its sprite.
    CSprite* AddTrack(float x, float y, std::initializer_list<Vector2D> points)
    {
        auto* path = new CBrickPathPolygon();
        path->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
        const std::vector<Vector2D> list(points);
        path->m_Polygon.SetPoints(list.data(), uint32_t(list.size()));
        path->SetName("Track");
        auto* sprite = new CLayeredSprite();
        // AttachToSprite is not used here, so its work is done by hand: the position, the AI on
        // the sprite and the link back from the path to its sprite.
        sprite->SetPosition(path->GetStartingCentre());
        sprite->AddAI(path);
        path->m_Sprite = sprite;
        m_Field.GetList(kListBricks)->Append(sprite);
        return sprite;
    }
    // Starts the plug-in on the brick (which owns it from now on).
    template <class T>
    T* Attach(CBrickBase* brick, T* plugIn)
    {
        // The plug-in is added before it is started, because Start works from the brick's place,
        // as for the orbit's radius. Properties that Start reads must therefore be set before
        // Attach is called.
        brick->m_PlugIns.AddPlugIn(plugIn);
        plugIn->Start(nullptr);
        return plugIn;
    }
    // Runs updates until the plug-in reports done (its number) or the limit (0).
    static uint32_t UpdatesUntilDone(CBrickPlugIn* plugIn, uint32_t limit)
    {
        // Counting starts at 1, which keeps 0 free to mean that the limit was reached.
        for (uint32_t i = 1; i <= limit; ++i)
        {
            // A new info for each update, so that done is set only if this very update reported
            // it.
            PlugInUpdateInfo info;
            plugIn->Update(&info);
            if (info.done)
                return i;
        }
        return 0;
    }
    static bool UpdateOnce(CBrickPlugIn* plugIn)
    {
        PlugInUpdateInfo info;
        plugIn->Update(&info);
        return info.done;
    }
    static Vector2D At(CBrickBase* brick) { return brick->m_Sprite->m_Position; }
    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        // Only the first match is replaced. The ASSERT makes sure that there is one, as a test of
        // old names would otherwise quietly load the current text.
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << text;
        text.replace(at, from.size(), to);
    }
    // The old text loads as the object and saves under the current names.
    static void ExpectLoadsAs(CObject& current, const std::string& old)
    {
        // Loads into a new object of the same class, so nothing of the expected object can leak
        // into the result.
        std::unique_ptr<CObject> loaded(current.GetClassInfo()->CreateObject(0, 0xFFFFFFFFu));
        MemoryObjectFile input(old);
        ASSERT_TRUE(loaded->ReadAscii(&input, false)) << old;
        EXPECT_TRUE(loaded->IsEqual(&current)) << old;
        // Equality alone would not show which names are written. Comparing the saved texts proves
        // that the old spelling is gone after one load and save.
        EXPECT_EQ(SavedText(*loaded), SavedText(current));
        ExpectRoundTrips(*loaded);
    }
};

namespace
{
// The point is created with new and passed to ReplaceOwnedPosition, whose plug-in then owns it.
CScriptPositionAbsolutePoint* Absolute(float x, float y)
{
    auto* point = new CScriptPositionAbsolutePoint();
    point->m_Point = {x, y};
    return point;
}

CScriptPositionNamedObject* Named(const char* name)
{
    auto* point = new CScriptPositionNamedObject();
    point->m_Reference.m_Name = name;
    return point;
}
} // namespace

TEST_F(MovePlugInsTest, BetweenPointsEndsExactlyAtItsLastLegsEnd)
{
    struct Case
    {
        float stop;
        uint32_t doneIn;
    };
    // Stops of 1 and of -1 must both end at the far point after one leg.
    for (const Case& c : {Case{1.0f, 121}, Case{-1.0f, 121}})
    {
        CHeldTestBrick* brick = AddHeld(100.0f, 100.0f);
        auto* move = Attach(brick, new CBrickPlugInMoveBetweenPoints());
        move->m_Stop = c.stop;
        for (uint32_t i = 1; i < 60; ++i)
            EXPECT_FALSE(UpdateOnce(move));
        // This is update 60: the loop above ran 59. It is half of the 120 updates that the
        // two-second leg takes, so the brick is at 150, midway from 100 to 200.
        EXPECT_FALSE(UpdateOnce(move));
        EXPECT_EQ(At(brick).x, 150.0f) << "eased, half way after half the time";
        // 60 updates are already used, so done is expected 61 updates later, on the 121st overall.
        EXPECT_EQ(UpdatesUntilDone(move, 100), c.doneIn - 60) << c.stop;
        // Compared exactly, not nearly: the brick must land on the end point itself, with no
        // rounding left over from the easing.
        EXPECT_EQ(At(brick).x, 200.0f);
        EXPECT_EQ(At(brick).y, 100.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(UpdateOnce(move)) << "stays done";
        EXPECT_EQ(At(brick).x, 200.0f);
    }
}

TEST_F(MovePlugInsTest, BetweenPointsNeverStoppingReflectsAnOvershootAndTurns)
{
    CHeldTestBrick* brick = AddHeld(100.0f, 100.0f);
    auto* move = Attach(brick, new CBrickPlugInMoveBetweenPoints());
    move->m_T = 1.0f;
    // Chosen so that one update of 1/60 second moves the time by 0.02. From 1.0 it would reach
    // 1.02, and the 0.02 beyond the end is turned back to give 0.98.
    move->m_LegTime = (1.0f / 60.0f) / 0.02f;
    EXPECT_FALSE(UpdateOnce(move));
    EXPECT_NEAR(move->m_T, 0.98f, 1e-5f);
    EXPECT_EQ(move->m_Direction, -1.0f);
    EXPECT_FALSE(UpdateOnce(move));
    // The second update shows that the new direction is really used: the time goes on falling and
    // does not swing back to 1.
    EXPECT_LT(move->m_T, 0.98f);
}

TEST_F(MovePlugInsTest, StartTypesJoinTheLineInSyncOrAtPointOne)
{
    CHeldTestBrick* first = AddHeld(100.0f, 120.0f);
    CHeldTestBrick* second = AddHeld(150.0f, 140.0f);
    for (CHeldTestBrick* brick : {first, second})
    {
        auto* move = new CBrickPlugInMoveBetweenPoints();
        ReplaceOwnedPosition(move, "Point 1", Absolute(100.0f, 100.0f));
        ReplaceOwnedPosition(move, "Point 2", Absolute(200.0f, 100.0f));
        // The points and the start type are set before Attach, since Start is what turns them into
        // a time and an offset.
        move->m_StartType = CBrickPlugInMoveBetweenPoints::kStayInSync;
        Attach(brick, move);
        // In sync means that each brick starts at time zero wherever it lies. Its distance from
        // point 1 is kept as an offset, so the bricks move as one group.
        EXPECT_EQ(move->m_T, 0.0f);
    }
    auto offset = [](CBrickBase* b) {
        return static_cast<CBrickPlugInMoveBetweenPoints*>(b->m_PlugIns.GetChild(0))->m_Offset;
    };
    // The offsets are the brick's place minus point 1: (100, 120) gives (0, 20) and (150, 140)
    // gives (50, 40).
    EXPECT_EQ(offset(first).x, 0.0f);
    EXPECT_EQ(offset(first).y, 20.0f);
    EXPECT_EQ(offset(second).x, 50.0f);
    EXPECT_EQ(offset(second).y, 40.0f);

    CHeldTestBrick* jumper = AddHeld(150.0f, 140.0f);
    auto* move = new CBrickPlugInMoveBetweenPoints();
    ReplaceOwnedPosition(move, "Point 1", Absolute(100.0f, 100.0f));
    move->m_StartType = CBrickPlugInMoveBetweenPoints::kStartFromPoint1;
    Attach(jumper, move);
    UpdateOnce(move);
    // Starting from point 1 drops the offset: the brick gives up its (50, 40) and sits on the
    // point itself after the first update.
    EXPECT_EQ(At(jumper).x, 100.0f);
    EXPECT_EQ(At(jumper).y, 100.0f);
}

TEST_F(MovePlugInsTest, ToPointArrivesInTimeAndAtOnceForTimeZero)
{
    struct Case
    {
        float time;
        uint32_t doneIn;
    };
    // Two seconds are 120 updates, with done on the 121st. A time of zero is a case of its own:
    // the brick arrives and reports done in the very first update.
    for (const Case& c : {Case{2.0f, 121}, Case{0.0f, 1}})
    {
        CHeldTestBrick* brick = AddHeld(100.0f, 100.0f);
        auto* move = new CBrickPlugInMoveToPoint();
        move->m_Time = c.time;
        Attach(brick, move);
        EXPECT_EQ(UpdatesUntilDone(move, 200), c.doneIn) << c.time;
        EXPECT_EQ(At(brick).x, 200.0f);
        EXPECT_EQ(At(brick).y, 100.0f);
        EXPECT_TRUE(UpdateOnce(move));
    }
}

TEST_F(MovePlugInsTest, OrbitTurnsOncePerFiveSecondsAndKeepsItsFirstRadius)
{
    CHeldTestBrick* brick = AddHeld(100.0f, 100.0f);
    auto* orbit = Attach(brick, new CBrickPlugInOrbit());
    // The default centre is 50 pixels to the right of the brick, at (150, 100), and Start takes
    // that distance as the radius.
    EXPECT_EQ(orbit->m_Radius, 50.0f);
    // 300 updates are five seconds, one full turn. The distance to the centre is checked at each
    // step, so the path must be a circle and not merely end in the right place.
    for (int i = 1; i <= 300; ++i)
    {
        EXPECT_FALSE(UpdateOnce(orbit));
        const float dx = At(brick).x - 150.0f;
        const float dy = At(brick).y - 100.0f;
        // The sine table's steps of 2 pi / 4000 allow 0.08 pixels at radius 50.
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 50.0f, 0.1f) << i;
        if (i == 150)
        {
            // After 150 updates the brick is on the far side of the centre: 150 + 50 = 200.
            EXPECT_NEAR(At(brick).x, 200.0f, 0.1f) << "half a turn";
        }
    }
    EXPECT_NEAR(At(brick).x, 100.0f, 0.1f);
    EXPECT_NEAR(At(brick).y, 100.0f, 0.1f);
    EXPECT_NEAR(orbit->m_Rotations, 1.0f, 1e-4f);

    bool moved = false;
    // Puts the brick 20 pixels from the centre before a second start. The radius must stay 50, and
    // the next update brings the brick back to the circle near x = 100.
    brick->MoveTo({130.0f, 100.0f}, false, false, &moved);
    orbit->Start(nullptr);
    EXPECT_EQ(orbit->m_Radius, 50.0f);
    UpdateOnce(orbit);
    EXPECT_NEAR(At(brick).x, 100.0f, 0.5f);
}

TEST_F(MovePlugInsTest, BlendingOnOneNamedBrickMovesExactlyAsThatBrick)
{
    CTestBrick* leader = AddBrick(300.0f, 100.0f);
    leader->SetName("Leader");
    CHeldTestBrick* brick = AddHeld(100.0f, 120.0f);
    auto* blend = new CBrickPlugInBlendPositions();
    // The brick is called "Leader", so this also checks that names are found without regard to
    // case.
    ReplaceOwnedPosition(blend, "Point 1", Named("leader"));
    // With the same brick at both ends the line has no length. The blend must cope with that and
    // keep the brick's offset to the leader, here 100 - 300 = -200 and 120 - 100 = 20.
    ReplaceOwnedPosition(blend, "Point 2", Named("leader"));
    Attach(brick, blend);
    bool moved = false;
    for (const Vector2D& to : {Vector2D{310.0f, 105.0f}, Vector2D{290.25f, 90.5f}})
    {
        leader->MoveTo(to, false, false, &moved);
        EXPECT_FALSE(UpdateOnce(blend));
        // For the second place, (290.25, 90.5), this gives (90.25, 110.5). The numbers can be
        // represented exactly, so the comparison is exact too.
        EXPECT_EQ(At(brick).x, to.x - 200.0f);
        EXPECT_EQ(At(brick).y, to.y + 20.0f);
    }
}

TEST_F(MovePlugInsTest, BlendingWithRotateTurnsTheOffsetWithTheLine)
{
    CTestBrick* leader = AddBrick(200.0f, 100.0f);
    leader->SetName("Leader");
    CHeldTestBrick* brick = AddHeld(150.0f, 120.0f);
    auto* blend = new CBrickPlugInBlendPositions();
    ReplaceOwnedPosition(blend, "Point 1", Absolute(100.0f, 100.0f));
    ReplaceOwnedPosition(blend, "Point 2", Named("Leader"));
    blend->m_Rotate = true;
    Attach(brick, blend);
    // The brick lies over the middle of the line from (100, 100) to (200, 100), 20 pixels to its
    // side.
    EXPECT_FLOAT_EQ(blend->m_T, 0.5f);
    bool moved = false;
    leader->MoveTo({100.0f, 200.0f}, false, false, &moved);
    UpdateOnce(blend);
    // The line now runs from (100, 100) to (100, 200), a quarter turn. Its middle is (100, 150),
    // and the offset (0, 20) turns with it into (-20, 0), which gives (80, 150).
    EXPECT_NEAR(At(brick).x, 80.0f, 0.05f);
    EXPECT_NEAR(At(brick).y, 150.0f, 0.05f);
}

TEST_F(MovePlugInsTest, AlongAPathStartsWhereTheBrickLiesAndStopsWithoutItsPath)
{
    CSprite* pathSprite = AddTrack(300.0f, 300.0f, {{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 100.0f}});

    CHeldTestBrick* brick = AddHeld(350.0f, 300.0f);
    auto* move = new CBrickPlugInMoveAlongPath();
    move->m_Path.m_Name = "track";
    move->m_LoopTime = 3.0f;
    Attach(brick, move);
    // The three edges between the listed points are 300 pixels long, and the brick lies 50 along
    // the first of them.
    EXPECT_FLOAT_EQ(move->m_T, 50.0f / 300.0f);
    EXPECT_FALSE(UpdateOnce(move));
    // 300 pixels in 3 seconds are 100 per second, or 1.6667 in one update.
    EXPECT_NEAR(At(brick).x, 351.6667f, 0.01f);
    EXPECT_EQ(At(brick).y, 300.0f);

    // The sprite is taken off the list before it is deleted, so that the list keeps no pointer to
    // it.
    m_Field.GetList(kListBricks)->Unlink(pathSprite);
    delete pathSprite;
    const Vector2D before = At(brick);
    // A missing path is not an end: the plug-in goes on without reporting done, and the brick
    // stays where it was.
    EXPECT_EQ(UpdatesUntilDone(move, 400), 0u);
    EXPECT_EQ(At(brick).x, before.x);
}

TEST_F(MovePlugInsTest, BackAndForthAtEndStopsAtTheOpenPathsEndAndLoopingWraps)
{
    AddTrack(100.0f, 100.0f, {{0.0f, 0.0f}, {60.0f, 0.0f}, {60.0f, 60.0f}, {0.0f, 0.0f}});

    // Open: the closing edge back to the start is not travelled.
    CHeldTestBrick* brick = AddHeld(100.0f, 100.0f);
    auto* leg = new CBrickPlugInMoveAlongPath();
    leg->m_Path.m_Name = "Track";
    leg->m_LoopTime = 1.0f;
    leg->m_LoopType = CBrickPlugInMoveAlongPath::kBackAndForth;
    leg->m_Stop = -1.0f;
    Attach(brick, leg);
    EXPECT_EQ(leg->m_T, 0.0f);
    const uint32_t done = UpdatesUntilDone(leg, 100);
    // Adding up 1/60 sixty times may fall just short of 1, so one more update is allowed.
    EXPECT_GE(done, 60u);
    EXPECT_LE(done, 61u);
    // The end is the corner (60, 60) of the path placed at (100, 100), which is (160, 160).
    EXPECT_FLOAT_EQ(At(brick).x, 160.0f);
    EXPECT_FLOAT_EQ(At(brick).y, 160.0f);
    EXPECT_TRUE(UpdateOnce(leg));
    EXPECT_FLOAT_EQ(At(brick).x, 160.0f);

    // Looping wraps past the end to the start and never reports done.
    CHeldTestBrick* looper = AddHeld(100.0f, 100.0f);
    auto* loop = new CBrickPlugInMoveAlongPath();
    loop->m_Path.m_Name = "Track";
    loop->m_LoopTime = 1.0f;
    Attach(looper, loop);
    EXPECT_EQ(UpdatesUntilDone(loop, 90), 0u);
    // 90 updates are one and a half loops of one second, so after one wrap the time stands at 0.5.
    EXPECT_NEAR(loop->m_T, 0.5f, 1e-4f);
}

TEST_F(MovePlugInsTest, ABrickThatMayNotBeMovedStaysAndItsTimeStands)
{
    CHeldTestBrick* brick = AddHeld(100.0f, 100.0f);
    auto* between = Attach(brick, new CBrickPlugInMoveBetweenPoints());
    auto* to = Attach(brick, new CBrickPlugInMoveToPoint());
    auto* orbit = Attach(brick, new CBrickPlugInOrbit());
    // Set after the three plug-ins have started, so that only their updates meet a brick that is
    // held.
    brick->m_Movable = false;
    for (CBrickPlugIn* plugIn :
         {static_cast<CBrickPlugIn*>(between), static_cast<CBrickPlugIn*>(to), static_cast<CBrickPlugIn*>(orbit)})
        EXPECT_EQ(UpdatesUntilDone(plugIn, 300), 0u);
    EXPECT_EQ(At(brick).x, 100.0f);
    // The counters must stand still as well. If time ran on, the brick would jump when it became
    // movable again.
    EXPECT_EQ(between->m_Legs, 0.0f);
    EXPECT_EQ(to->m_T, 0.0f);
    EXPECT_EQ(orbit->m_Rotations, 0.0f);

    // The finished state is set by hand, as a held brick can never reach it by updates. Being
    // finished must be reported even if the brick cannot be moved.
    to->m_T = 1.0f;
    between->m_Stop = 1.0f;
    between->m_Legs = 1.0f;
    EXPECT_TRUE(UpdateOnce(to)) << "a finished plug-in still reports done";
    EXPECT_TRUE(UpdateOnce(between));
}

TEST_F(MovePlugInsTest, ProjectionOntoALine)
{
    struct Case
    {
        Vector2D a, b, p;
        float t;
    };
    // The point (25, 40) gives 0.25, as its distance from the line plays no part. Points beyond
    // the ends are held at 0 and 1. A line only half a pixel long counts as a point and gives 0,
    // not the 0.5 that the division would yield.
    for (const Case& c : {Case{{0, 0}, {100, 0}, {25, 40}, 0.25f}, Case{{0, 0}, {100, 0}, {-5, 0}, 0.0f},
                          Case{{0, 0}, {100, 0}, {150, 0}, 1.0f}, Case{{0, 0}, {0.5f, 0}, {0.25f, 0}, 0.0f}})
        EXPECT_NEAR(ProjectOntoLine(c.a, c.b, c.p, nullptr), c.t, 1e-4f) << c.p.x;
}

TEST_F(MovePlugInsTest, EveryClassRoundTripsAndOldNamesLoadUnderCurrentOnes)
{
    CBrickPlugInMoveBetweenPoints between;
    between.m_Stop = 1.0f;
    between.m_LegTime = 3.0f;
    ExpectRoundTrips(between);
    std::string old = SavedText(between);
    // Older files spell this property differently. The text is taken from the current object and
    // changed in one place, so that only the name is being tested.
    Replace(old, "Time To Complete One Leg", "Time To Compleat One Leg");
    Replace(old, "CScriptPositionPointRelativeToBrickStartingPosition", "CScriptedPosition");
    ExpectLoadsAs(between, old);

    CBrickPlugInMoveAlongPath along;
    along.m_Path.m_Name = "Track";
    along.m_LoopTime = 4.0f;
    along.m_LoopType = CBrickPlugInMoveAlongPath::kForthAndBack;
    ExpectRoundTrips(along);
    // Same settings but no path name, so that its saved block has the empty name which the
    // replacement below looks for. The loaded object must then equal the one that has the name.
    CBrickPlugInMoveAlongPath unnamed;
    unnamed.m_LoopTime = 4.0f;
    unnamed.m_LoopType = CBrickPlugInMoveAlongPath::kForthAndBack;
    old = SavedText(unnamed);
    Replace(old, "Time To Complete One Loop", "Time To Compleat One Loop");
    // Old files name the path by a line of its own, without the block.
    Replace(old, "\tPath=CScriptReferenceToTarget\r\n\t{\r\n\t\tName=\r\n\t}\r\n", "\tPath Name=Track\r\n");
    ExpectLoadsAs(along, old);

    CBrickPlugInOrbit orbit;
    ReplaceOwnedPosition(&orbit, "Center", new CScriptPositionPointRelativeToBrickStartingPosition(10.0f, -20.0f));
    ExpectRoundTrips(orbit);
    CBrickPlugInOrbit plain;
    old = SavedText(plain);
    // The last brace closes the plug-in itself, so the old line ends up among its own properties,
    // after the Center block. It must win over the default centre already read from there.
    old.insert(old.rfind("}"), "\tCenter Point=10.000000,-20.000000\r\n");
    ExpectLoadsAs(orbit, old);

    CBrickPlugInBlendPositions blend;
    ReplaceOwnedPosition(&blend, "Point 1", Named("Leader"));
    blend.m_Rotate = true;
    ExpectRoundTrips(blend);
    old = SavedText(blend);
    Replace(old, "CScriptPositionNamedObject", "CScriptPositionNammedObject");
    ExpectLoadsAs(blend, old);

    CBrickPlugInMoveToPoint to;
    to.m_Time = 0.5f;
    ExpectRoundTrips(to);
}
