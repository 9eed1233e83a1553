// The bricks that act on an area when destroyed: the change area, the
// concussion wave and the exploder, their editor overlays and their data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "foundation/Math.h"
#include "game/bricks/BrickArea.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBallDeflector.h"
#include "game/bricks/CBrickChangeArea.h"
#include "game/bricks/CBrickConcussion.h"
#include "game/bricks/CBrickExploder.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickPlugInChangeSelfAfterDelay.h"
#include "game/bricks/CBrickSpeedChange.h"
#include "game/bricks/CBrickSplitN.h"
#include "game/bricks/CBrickSwitch.h"
#include "game/bricks/CBrickTeleporter.h"
#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayTestState.h"
#include "images/CBlitType.h"
#include "objects/CFloatProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "tests/objects/MemoryObjectFile.h"
#include "platform/TestSeams.h"
#include "tests/support/FrameHash.h"
#include "tests/support/ObjectRoundTrip.h"

namespace
{
// A destructible brick that explosions and fuses cannot touch.
class AreaTestHardBrick : public CBrickNormal
{
public:
    // With this a brick refuses a fuse but still accepts a change of style, which the fuse test
    // checks side by side.
    bool IsIndestructible() override { return true; }
};

// An exploder that keeps who set it off.
class AreaTestExploder : public CBrickExploder
{
public:
    // Notes the hitter and then passes the record on unchanged, so the blast is the ordinary one.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override
    {
        m_Hitter = info.hitter;
        return CBrickExploder::OnDestroyed(info);
    }
    // Stays null while the brick has not been destroyed, which is how the shove test tells that
    // nothing set it off.
    CSpriteAI* m_Hitter = nullptr;
};

// A target that keeps the opacity and place of the last picture drawn on it.
class AreaTestBlitProbe : public CFrame
{
public:
    // Notes the call and then draws as usual. The destination is read without a null check, so
    // callers must pass a rectangle.
    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override
    {
        m_Opacity = type ? type->GetOpacity() : -1.0f;
        m_Place = *destRect;
        ++m_Blits;
        return CFrame::Blit(source, sourceRect, destRect, type);
    }
    // -1 lies outside the 0 to 1 range of an opacity, so it marks both "nothing drawn yet" and
    // "drawn without a blit type".
    float m_Opacity = -1.0f;
    FrameRect m_Place{0, 0, 0, 0};
    int m_Blits = 0;
};

// The change the change area gave the brick, or null.
CBrickPlugInChangeSelfAfterDelay* PendingChange(CBrickBase* brick)
{
    // The class check makes the cast valid. The first match is returned, and the brick itself must
    // not be null.
    for (uint32_t i = 0; i < brick->m_PlugIns.m_PlugInCount; ++i)
        if (brick->m_PlugIns.m_PlugIns[i]->IsKindOf(CBrickPlugInChangeSelfAfterDelay::SGetClassInfo()))
            return static_cast<CBrickPlugInChangeSelfAfterDelay*>(brick->m_PlugIns.m_PlugIns[i]);
    return nullptr;
}

// Whole updates of a delay, as a change rounds them: the table square root
// of the scaled distance makes the edge's delay a little short of the sheet's.
uint32_t ChangeUpdatesAt(float distance, float radius, float delay)
{
    // The distance is squared and rooted again on purpose, to pick up the same table error as the
    // code under test. For 60 of 60 at 0.25 seconds the result is 15.
    return SecondsToUpdates(Math_FastSqrt(distance * distance) / radius * delay);
}
} // namespace

// The tests set off one area brick among neighbours and read what it left on them: a pending
// change, a fuse or a nudge. Most of these can be read at once, before any update lets them act.
class AreaBrickTest : public BrickTypeTest
{
protected:
    // The sheets name few fields, so radii, delays and forces are the class defaults unless given.
    // The "Flat" sheets set a Y radius of 0 for the cases where the area is empty.
    AreaBrickTest()
    {
        WriteSheet("Change Area", "CBrickStyleSheetChangeArea", "\tPrimary Sequence=Brick\r\n\tDestroyed Seq=Boom\r\n");
        WriteSheet("Change Area Fancy", "CBrickStyleSheetChangeArea",
                   "\tPrimary Sequence=Brick\r\n\tOverlay Sequence=StageB\r\n\tIdle Particle Generator=Break\r\n");
        WriteSheet("Change Area Flat", "CBrickStyleSheetChangeArea", "\tChange Y Radius=0\r\n");
        WriteSheet("Target", "CBrickStyleSheetNormal",
                   "\tPrimary Sequence=StageA\r\n\tCollision Poly=-5, -3, 5, -3, 5, 3, -5, 3, -5, -3\r\n"
                   "\tGrid Polygon=-6, -4, 6, -4, 6, 4, -6, 4, -6, -4\r\n");
        WriteSheet("Concussion", "CBrickStyleSheetConcussion", "\tPrimary Sequence=Brick\r\n");
        WriteSheet("Concussion Flat", "CBrickStyleSheetConcussion", "\tConcussion Y Radius=0\r\n");
        WriteSheet("Exploder", "CBrickStyleSheetExploder", "\tPrimary Sequence=Brick\r\n\tDestroyed Seq=Boom\r\n");
        WriteSheet("Exploder 0", "CBrickStyleSheetExploder", "\tExplosion Delay=0\r\n");
        WriteSheet("Switch", "CBrickStyleSheetSwitch", "");
        WriteSheet("Deflector", "CBrickStyleSheetBallDeflector", "");
        WriteSheet("Teleporter", "CBrickStyleSheetTeleporter", "");
        WriteSheet("Splitter", "CBrickStyleSheetSplitN", "\tPrimary Sequence=Brick\r\n");
        WriteSheet("Speed Changer", "CBrickStyleSheetSpeedChange", "\tPrimary Sequence=Brick\r\n");
        // The list is emptied and read again after the files are written; without this Sheet()
        // would not find the new names.
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }
    // The placing flag belongs to the editor and not to this fixture, so it is cleared here lest
    // it carry over into the next test.
    ~AreaBrickTest() override { LevelEditor_SetPlacing(false); }

    CSpriteList& Bricks() const { return *m_Field.GetList(kListBricks); }
    // The live brick whose sprite stands at (x, y), or null.
    CBrickBase* BrickAt(float x, float y) const
    {
        // Exact comparison suits bricks that have not moved. A change puts a new brick in the old
        // one's place, so tests look it up here again instead of keeping a pointer across updates.
        for (CSprite* s = Bricks().GetHead(); s; s = s->m_Next)
        {
            CBrickBase* brick = GetBrickOfSprite(s);
            if (brick && !brick->IsDestroyed() && s->m_Position.x == x && s->m_Position.y == y)
                return brick;
        }
        return nullptr;
    }
    // Style 0 means no target, and then the area lights fuses instead of changing its neighbours.
    CBrickChangeArea* AddChangeArea(const char* sheet, bool withTarget)
    {
        auto* area = Add<CBrickChangeArea>(sheet, 200, 150);
        area->m_ChangeToStyle = withTarget ? Sheet("Target") : 0;
        return area;
    }
    static CSequence* Sequence(const char* name) { return GetSequenceList().GetAt(SequenceIndex(name)); }
};

TEST_F(AreaBrickTest, AChangeAreaWithATargetChangesItsNeighboursOutwardsAsAWave)
{
    ASSERT_NE(Sheet("Target"), 0u); // item 0 stands for none
    // The neighbours stand 0, 60, 60 and 61 from the centre of a circle of radius 60, so the edge
    // counts as inside and one pixel more does not. The first shares the area's place; BrickAt
    // finds it there once the area is destroyed.
    CBrickChangeArea* area = AddChangeArea("Change Area", true);
    Add<CBrickNormal>("Normal", 200, 150);
    Add<CBrickNormal>("Normal", 260, 150);
    Add<CBrickNormal>("Normal", 200, 210); // the edge below, as the radii are equal
    CBrickNormal* outside = Add<CBrickNormal>("Normal", 261, 150);
    EXPECT_TRUE(area->OnHit(&m_Large, {0, 1}));
    EXPECT_TRUE(area->IsDestroyed());

    const uint32_t edge = ChangeUpdatesAt(60.0f, 60.0f, 0.25f);
    EXPECT_EQ(edge, 15u);
    ASSERT_NE(PendingChange(BrickAt(200, 150)), nullptr);
    // The delay grows with distance: 0 updates at the centre, which changes in the first update,
    // and the full 15 at the edge.
    EXPECT_EQ(PendingChange(BrickAt(200, 150))->m_UpdatesUntilChange, 0u);
    EXPECT_EQ(PendingChange(BrickAt(260, 150))->m_UpdatesUntilChange, edge);
    EXPECT_EQ(PendingChange(BrickAt(200, 210))->m_UpdatesUntilChange, edge);
    EXPECT_EQ(PendingChange(outside), nullptr);
    EXPECT_EQ(outside->m_Fuse, 0u);

    const uint32_t target = Sheet("Target");
    // 0 means not changed yet, so the first update that shows the target style is kept and later
    // ones do not overwrite it.
    uint32_t centreChanged = 0;
    uint32_t edgeChanged = 0;
    for (uint32_t update = 1; update <= 20; ++update)
    {
        Bricks().UpdateAll();
        if (!centreChanged && BrickAt(200, 150)->m_StyleSheetIndex == target)
            centreChanged = update;
        if (!edgeChanged && BrickAt(260, 150)->m_StyleSheetIndex == target)
            edgeChanged = update;
    }
    EXPECT_EQ(centreChanged, 1u);
    EXPECT_EQ(edgeChanged, edge);
    EXPECT_EQ(BrickAt(200, 210)->m_StyleSheetIndex, target);
    EXPECT_EQ(BrickAt(261, 150)->m_StyleSheetIndex, Sheet("Normal"));
    // Five bricks were added and the area is gone. Each change replaced a brick without adding
    // one, or more than four would be left.
    EXPECT_EQ(Bricks().Count(), 4u);
}

TEST_F(AreaBrickTest, AChangeAreaWithoutATargetLightsTheFusesOfWhatItMayChange)
{
    struct Row
    {
        const char* what;
        bool withTarget;
        bool silent;
    };
    // Silent and loud runs expect the same results, so the silent flag of the record must alter
    // neither the effects nor what happens to the neighbours.
    for (const Row& row : {Row{"fuses", false, false}, Row{"fuses, silent", false, true}, Row{"changes", true, false},
                           Row{"changes, silent", true, true}})
    {
        m_Field.ClearAllLists();
        // Effects and sounds add up across the rows, so the totals are noted again for each.
        const size_t effects = EffectsSpawned();
        const uint32_t pops = Plays("Pop Brick.wav");
        CBrickChangeArea* area = AddChangeArea("Change Area", row.withTarget);
        CBrickNormal* centre = Add<CBrickNormal>("Normal", 200, 150);
        CBrickNormal* edge = Add<CBrickNormal>("Normal", 260, 150);
        // This brick and those below stand at most 20 from the centre, well inside the radius, so
        // what happens to them depends on their type and not on their distance.
        CBrickBase* hard = Add<AreaTestHardBrick>("Normal", 210, 150);
        CBrickBase* deflector = Add<CBrickBallDeflector>("Deflector", 220, 150);
        CBrickBase* teleporter = Add<CBrickTeleporter>("Teleporter", 200, 160);
        CBrickBase* other = Add<CBrickSwitch>("Switch", 190, 150);
        CBrickBase* splitter = Add<CBrickSplitN>("Splitter", 200, 140);
        CBrickBase* changer = Add<CBrickSpeedChange>("Speed Changer", 205, 150);
        // The area is destroyed directly and not by a ball, because this way the record can be
        // made silent.
        BrickDestroyInfo info;
        info.silent = row.silent;
        EXPECT_TRUE(area->Destroy(info));

        // The destruction effects play even when the record is silent.
        EXPECT_EQ(EffectsSpawned(), effects + 1) << row.what;
        EXPECT_EQ(Plays("Pop Brick.wav"), pops + 1) << row.what;
        if (row.withTarget)
        {
            EXPECT_NE(PendingChange(centre), nullptr) << row.what;
            EXPECT_NE(PendingChange(edge), nullptr) << row.what;
            EXPECT_NE(PendingChange(hard), nullptr) << row.what; // changing is no destruction
            EXPECT_EQ(centre->m_Fuse + edge->m_Fuse, 0u) << row.what;
        }
        else
        {
            // At distance 0 the delay works out as 0, yet the fuse is 1: a fuse of 0 means none is
            // lit, so the centre would otherwise be left out.
            EXPECT_EQ(centre->m_Fuse, 1u) << row.what;
            // Worked through, 60 / 60 x 0.25 x 60 gives 15. The result is cut and not rounded, so
            // a root just below 60 would give 14; the next check pins the number itself.
            EXPECT_EQ(edge->m_Fuse, uint32_t(std::trunc(Math_FastSqrt(3600.0f) / 60.0f * 0.25f * 60.0f)));
            EXPECT_EQ(edge->m_Fuse, 15u) << row.what;
            EXPECT_EQ(hard->m_Fuse, 0u) << row.what;
            EXPECT_EQ(PendingChange(centre), nullptr) << row.what;
        }
        // Types that are no destructible bricks stay as they are.
        for (CBrickBase* brick : {deflector, teleporter, other, splitter, changer})
        {
            // Each of these is in reach but gets neither a fuse nor a change, with or without a
            // target.
            EXPECT_EQ(brick->m_Fuse, 0u) << row.what << " " << brick->GetClassInfo()->GetName();
            EXPECT_EQ(PendingChange(brick), nullptr) << row.what << " " << brick->GetClassInfo()->GetName();
        }
        // Nor do the updates after, while the others change or go off.
        for (int update = 0; update < 20; ++update)
            Bricks().UpdateAll();
        // Comparing pointers shows it is the same brick and not a new one in its place. These two
        // checks stop the test on failure, because the lines after them read through the old
        // pointers.
        ASSERT_EQ(BrickAt(200, 140), splitter) << row.what;
        ASSERT_EQ(BrickAt(205, 150), changer) << row.what;
        EXPECT_EQ(splitter->m_StyleSheetIndex, Sheet("Splitter")) << row.what;
        EXPECT_EQ(changer->m_StyleSheetIndex, Sheet("Speed Changer")) << row.what;
    }

    // A Y radius of 0 catches nothing.
    m_Field.ClearAllLists();
    // The neighbour is 10 to the side, well within the X radius, so the Y radius of 0 alone keeps
    // it out.
    CBrickChangeArea* flat = Add<CBrickChangeArea>("Change Area Flat", 200, 150);
    CBrickNormal* near = Add<CBrickNormal>("Normal", 210, 150);
    flat->DestroyNow();
    EXPECT_EQ(near->m_Fuse, 0u);
}

TEST_F(AreaBrickTest, AChangeAreaLooksLikeItsTargetOutsideTheEditorsLayoutAndTakesItsShapes)
{
    struct Row
    {
        const char* what;
        bool withTarget;
        bool placing;
        const char* shown;
    };
    for (const Row& row : {Row{"target", true, false, "StageA"}, Row{"placing", true, true, "Brick"},
                           Row{"no target", false, false, "Brick"}})
    {
        m_Field.ClearAllLists();
        // The look is chosen while the brick is attached to its sprite, so the flag has to be set
        // before that. It is cleared again before the look is checked.
        LevelEditor_SetPlacing(row.placing);
        // Built by hand and not with Add, because target and sheet must be in place before
        // AttachToSprite.
        auto* area = new CBrickChangeArea;
        area->m_BrickPosition = {100, 100};
        area->m_StyleSheetIndex = Sheet("Change Area Fancy");
        area->m_ChangeToStyle = row.withTarget ? Sheet("Target") : 0;
        auto* sprite = new CLayeredSprite();
        area->AttachToSprite(sprite);
        Bricks().Append(sprite);
        LevelEditor_SetPlacing(false);
        EXPECT_EQ(Shown(area), Sequence(row.shown)) << row.what;
        // Layer 0 holds the look and layer 1 the overlay sequence. The count is asserted because
        // the next line reads layer 1.
        ASSERT_EQ(sprite->GetLayerCount(), 2u) << row.what;
        EXPECT_EQ(sprite->GetLayer(1)->cursor.sequence, Sequence("StageB")) << row.what;

        CBrickStyleSheet* target = GetStyleSheetList().GetAt(Sheet("Target"));
        CBrickStyleSheet* own = GetStyleSheetList().GetAt(Sheet("Change Area Fancy"));
        // Addresses are compared, so the area must hand out the sheet's own polygon and not a
        // copy. The shapes follow the target even while placing, when the picture does not.
        EXPECT_EQ(area->GetCollisionPolygon(sprite), row.withTarget ? &target->m_CollisionPoly : &own->m_CollisionPoly);
        EXPECT_EQ(area->GetGridPolygon(), row.withTarget ? &target->m_GridPolygon : &own->m_GridPolygon);
    }

    // Every update throws idle sparks while the sprite is active.
    const size_t sparks = SparksSpawned();
    CBrickChangeArea* area = Add<CBrickChangeArea>("Change Area Fancy", 300, 300);
    // Each update adds one burst, so two updates give two. Once the sprite is inactive the third
    // adds none.
    area->Update(area->m_Sprite, 0);
    area->Update(area->m_Sprite, 0);
    EXPECT_EQ(SparksSpawned(), sparks + 2);
    area->m_Sprite->SetActive(false);
    area->Update(area->m_Sprite, 0);
    EXPECT_EQ(SparksSpawned(), sparks + 2);
}

TEST_F(AreaBrickTest, AConcussionPushesItsNeighboursAwayHarderNearerItsCentre)
{
    struct Row
    {
        const char* what;
        float x;
        float y;
        float multiplier;
        Vector2D nudge;
    };
    // (1 - s / 100) x 33.3 along the offset, s the table root: 49.75 for 50.
    const float atHalf = (1.0f - Math_FastSqrt(2500.0f) / 100.0f) * 33.3f;
    EXPECT_NEAR(atHalf, 16.65f, 0.1f);
    // At the edge the table root gives 99.5 and not 100, so (1 - 0.995) x 33.3 leaves a push of
    // 0.1665 where exact arithmetic would leave none.
    const float atEdge = (1.0f - Math_FastSqrt(10000.0f) / 100.0f) * 33.3f;
    // Up is negative Y, and a multiplier of 2 turns 33.3 into 66.6. At the centre there is no
    // direction to push in, so the nudge is zero, and 101 to the right is past the radius of 100.
    const Row rows[] = {
        {"50 px right", 250, 200, 1.0f, {atHalf, 0.0f}},
        {"50 px up, doubled", 200, 150, 2.0f, {0.0f, -(1.0f - Math_FastSqrt(2500.0f) / 100.0f) * 66.6f}},
        {"centre", 200, 200, 1.0f, {0.0f, 0.0f}},
        {"edge", 100, 200, 1.0f, {-atEdge, 0.0f}},
        {"outside", 301, 200, 1.0f, {0.0f, 0.0f}},
    };
    for (const Row& row : rows)
    {
        m_Field.ClearAllLists();
        auto* concussion = Add<CBrickConcussion>("Concussion", 200, 200);
        // Set before the hit, since the nudge is worked out at the moment of destruction.
        concussion->m_ForceMultiplier = row.multiplier;
        CBrickNormal* brick = Add<CBrickNormal>("Normal", row.x, row.y);
        EXPECT_TRUE(concussion->OnHit(&m_Large, {0, 1})) << row.what;
        // The expected values use the same table root as the brick does, so they can be compared
        // this closely.
        EXPECT_FLOAT_EQ(brick->m_Nudge.x, row.nudge.x) << row.what;
        EXPECT_FLOAT_EQ(brick->m_Nudge.y, row.nudge.y) << row.what;
    }
    // The table root puts the edge at 99.5: a brick there gets a last small push.
    EXPECT_NEAR(atEdge, 0.1665f, 1e-4f);

    // The pushed brick drifts away over the next updates.
    m_Field.ClearAllLists();
    auto* concussion = Add<CBrickConcussion>("Concussion", 200, 200);
    CBrickNormal* brick = Add<CBrickNormal>("Normal", 250, 200);
    concussion->DestroyNow();
    // Only the pushed brick is updated. It starts at 250 and must pass 270, while Y stays exact
    // because the push had no vertical part.
    for (int i = 0; i < 30; ++i)
        brick->Update(brick->m_Sprite, 0);
    EXPECT_GT(brick->m_Sprite->m_Position.x, 270.0f);
    EXPECT_EQ(brick->m_Sprite->m_Position.y, 200.0f);

    // A Y radius of 0 pushes nothing; nor do forces a damaged file made endless.
    for (const char* sheet : {"Concussion Flat", "Concussion"})
    {
        m_Field.ClearAllLists();
        auto* flat = Add<CBrickConcussion>(sheet, 200, 200);
        // Each sheet tests one thing: the flat one keeps a normal multiplier, and the normal one
        // gets an infinite multiplier.
        flat->m_ForceMultiplier = std::strcmp(sheet, "Concussion") == 0 ? std::numeric_limits<float>::infinity() : 1.0f;
        CBrickNormal* near = Add<CBrickNormal>("Normal", 210, 200);
        flat->DestroyNow();
        // Compared with exactly 0, which would also fail on an infinite or NaN nudge.
        EXPECT_EQ(near->m_Nudge.x, 0.0f) << sheet;
        EXPECT_EQ(near->m_Nudge.y, 0.0f) << sheet;
    }
}

TEST_F(AreaBrickTest, AnExploderBlastsItsEllipseWithAShortFuseAndGoesOffWhenShovedInto)
{
    // A delay of 0 still lights fuses of one update; the blast replaces the default one.
    CBrickExploder* exploder = Add<CBrickExploder>("Exploder 0", 200, 200);
    CBrickNormal* inside = Add<CBrickNormal>("Normal", 250, 200);
    CBrickNormal* below = Add<CBrickNormal>("Normal", 200, 236);
    CBrickNormal* outside = Add<CBrickNormal>("Normal", 200, 237);
    // Called directly with an empty record. A delay of 0 would mean an unlit fuse, so the
    // neighbours get 1 instead.
    EXPECT_EQ(exploder->OnDestroyed({}), 1u);
    EXPECT_EQ(inside->m_Fuse, 1u);
    EXPECT_EQ(below->m_Fuse, 1u);
    EXPECT_EQ(outside->m_Fuse, 0u);

    m_Field.ClearAllLists();
    exploder = Add<CBrickExploder>("Exploder", 200, 200);
    inside = Add<CBrickNormal>("Normal", 220, 210);
    EXPECT_TRUE(exploder->Explode(1.0f, 0.0f));
    EXPECT_TRUE(exploder->IsDestroyed());
    EXPECT_FALSE(inside->IsDestroyed());
    // The blast does not destroy the neighbour at once: it lights a fuse of 6 updates, the default
    // delay.
    EXPECT_EQ(inside->m_Fuse, 6u);
    // This is the total so far. The first exploder added nothing to it, as its sheet names no
    // destroyed sequence.
    EXPECT_EQ(EffectsSpawned(), 1u);

    // Either radius 0 blasts nothing, not even in the exploder's column or row.
    for (float CBrickStyleSheetExploder::*radius :
         {&CBrickStyleSheetExploder::m_RadiusX, &CBrickStyleSheetExploder::m_RadiusY})
    {
        m_Field.ClearAllLists();
        exploder = Add<CBrickExploder>("Exploder", 200, 200);
        CBrickStyleSheetExploder* sheet = exploder->GetSheet();
        // The sheet is shared through the style sheet list, so the radius is put back before the
        // check, and later tests with this sheet see the usual value.
        const float kept = sheet->*radius;
        sheet->*radius = 0.0f;
        // These two have an offset of 0 along one axis, the places where dividing by a zero radius
        // would otherwise need care.
        CBrickNormal* column = Add<CBrickNormal>("Normal", 200, 230);
        CBrickNormal* row = Add<CBrickNormal>("Normal", 230, 200);
        exploder->DestroyNow();
        sheet->*radius = kept;
        EXPECT_EQ(column->m_Fuse + row->m_Fuse, 0u);
    }

    // This refusal is what makes an acid ball hit an exploder like any other ball.
    BrickAcidContact acid;
    exploder->OnAcidContact(&acid);
    EXPECT_TRUE(acid.refuse);
    for (const bool destroying : {true, false})
    {
        m_Field.ClearAllLists();
        auto* shovedInto = Add<AreaTestExploder>("Exploder", 200, 100);
        CBrickNormal* neighbour = Add<CBrickNormal>("Normal", 200, 120);
        CBrickNormal* mover = Add<CBrickNormal>("Normal", 150, 100);
        // The mover starts 50 to the left and is shoved 20 towards the exploder. The second
        // argument decides whether what it runs into is destroyed.
        mover->MoveWithCollision({20.0f, 0.0f}, destroying, true, nullptr);
        EXPECT_EQ(shovedInto->IsDestroyed(), destroying);
        // The mover itself is recorded as the one who set the exploder off.
        EXPECT_EQ(shovedInto->m_Hitter, destroying ? static_cast<CSpriteAI*>(mover) : nullptr);
        EXPECT_EQ(neighbour->m_Fuse, destroying ? 6u : 0u);
        // The mover is caught in the blast it caused: anywhere from 150 to 170 it is within 60 of
        // the exploder. It gets a fuse like the neighbour and is still alive after the call.
        EXPECT_EQ(mover->m_Fuse, destroying ? 6u : 0u);
        EXPECT_FALSE(mover->IsDestroyed());
    }
}

TEST_F(AreaBrickTest, TheOverlaysGrowTheirWavesWithTheEditorsCounter)
{
    // The clock is held at 500 because the change area's picture fades with time; at that tick it
    // is half opaque, so the hashes stay the same from run to run.
    FakeClock clock(500);
    ScopedClockSource clockSource(&clock);
    CBrickConcussion* concussion = Add<CBrickConcussion>("Concussion", 120, 110);
    CBrickExploder* exploder = Add<CBrickExploder>("Exploder", 120, 110);
    CBrickChangeArea* area = AddChangeArea("Change Area", true);
    // AddChangeArea puts the brick at (200, 150). It is moved to the point the other two share,
    // the middle of the 240 x 220 frame.
    area->m_Sprite->SetPosition({120, 110});
    // Each call draws on a new frame, so no picture carries over from the call before. The counter
    // is passed in by hand, which picks the exact moment of the wave.
    const auto draw = [](CBrickBase* brick, uint32_t counter, bool selected) {
        auto frame = std::make_unique<CFrame>();
        frame->Create(240, 220, 16);
        BrickOverlayContext context;
        context.target = frame.get();
        context.sprite = brick->m_Sprite;
        context.SetUpdateCounter(counter);
        context.selected = selected;
        context.highlight = selected ? 255 : 0;
        brick->DrawDebugOverlay(context);
        return frame;
    };
    struct Row
    {
        const char* name;
        CBrickBase* brick;
        uint32_t counter;
        // Covers the whole frame, so one changed pixel anywhere fails the row.
        uint64_t hash;
    };
    // T is 15 updates for the concussion (0.0025 s/pixel over 100 pixels), 6
    // for the exploder; the change area's circle grows for 6. Counters 0,
    // T / 2 and T + 30; the change area's target image at half opacity.
    const Row rows[] = {
        {"concussion-0", concussion, 0, 15583800805562605481u},
        {"concussion-7", concussion, 7, 5257202958051570422u},
        {"concussion-45", concussion, 45, 2020223926314519246u},
        {"exploder-0", exploder, 0, 12507450321372491146u},
        {"exploder-3", exploder, 3, 18347989907576908267u},
        {"exploder-36", exploder, 36, 17654690822152448914u},
        {"change-0", area, 0, 10367501646960167343u},
        {"change-3", area, 3, 17119986997126203586u},
        {"change-36", area, 36, 3186201535211827508u},
    };
    for (const Row& row : rows)
    {
        std::unique_ptr<CFrame> frame = draw(row.brick, row.counter, true);
        // Dumped before the comparison, so the picture can be looked at even when the hash does
        // not match.
        DumpSceneIfAsked(*frame, (std::string("area-") + row.name).c_str());
        EXPECT_EQ(FrameHash(*frame), row.hash) << row.name;
    }

    // Full size: the octagons meet the axes at the radii, the circle at the X radius.
    std::unique_ptr<CFrame> full = draw(concussion, 45, true);
    // The centre is (120, 110) and both radii are 100, so the wave's tips are at x 220 and y 210.
    // 0x001F is pure blue in 5-6-5.
    EXPECT_EQ(Pixel16(*full, 220, 110), 0x001F);
    EXPECT_EQ(Pixel16(*full, 120, 210), 0x001F);
    full = draw(exploder, 36, true);
    // With radii 60 and 36 the tips are at x 180 and y 146. 0xF800 is pure red.
    EXPECT_EQ(Pixel16(*full, 180, 110), 0xF800);
    EXPECT_EQ(Pixel16(*full, 120, 146), 0xF800);
    // Radii a damaged binary sheet may hold draw within the frame or not at all.
    for (const float radius : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(), 3e38f})
    {
        auto* concussionSheet = concussion->GetSheet();
        auto* exploderSheet = exploder->GetSheet();
        auto* areaSheet = area->GetSheet();
        // One radius per sheet is spoiled and then put back, since the sheets are shared and the
        // exploder is drawn once more below.
        const float kept[3] = {concussionSheet->m_RadiusX, exploderSheet->m_RadiusY, areaSheet->m_RadiusX};
        concussionSheet->m_RadiusX = exploderSheet->m_RadiusY = areaSheet->m_RadiusX = radius;
        // Nothing is compared here; the case passes if each draw returns.
        for (CBrickBase* brick :
             {static_cast<CBrickBase*>(concussion), static_cast<CBrickBase*>(exploder), static_cast<CBrickBase*>(area)})
            draw(brick, 40, true);
        concussionSheet->m_RadiusX = kept[0];
        exploderSheet->m_RadiusY = kept[1];
        areaSheet->m_RadiusX = kept[2];
    }

    // Unselected: only the base outline.
    std::unique_ptr<CFrame> plain = draw(exploder, 36, false);
    // The tip that was red when selected is untouched now, so the wave is not drawn.
    EXPECT_EQ(Pixel16(*plain, 180, 110), 0);
}

TEST_F(AreaBrickTest, TheAreaBricksAndSheetsRoundTripAndTakeTheirLegacyKinds)
{
    for (const char* name : {"Change Area", "Change Area Fancy", "Change Area Flat", "Concussion", "Concussion Flat",
                             "Exploder", "Exploder 0"})
    {
        CBrickStyleSheet* sheet = GetStyleSheetList().GetAt(Sheet(name));
        ASSERT_NE(sheet, nullptr) << name;
        ExpectRoundTrips(*sheet, SavedText(*sheet));
    }
    CBrickStyleSheetChangeArea changeSheet;
    changeSheet.ResetToDefaults();
    EXPECT_EQ(changeSheet.m_Delay, 0.25f);
    EXPECT_EQ(changeSheet.m_RadiusX, 60.0f);
    CBrickStyleSheetConcussion concussionSheet;
    concussionSheet.ResetToDefaults();
    EXPECT_EQ(concussionSheet.m_ForceAtCentre, 33.3f);
    EXPECT_EQ(concussionSheet.m_Delay, 0.0025f);
    CBrickStyleSheetExploder exploderSheet;
    exploderSheet.ResetToDefaults();
    EXPECT_EQ(exploderSheet.m_RadiusY, 36.0f);

    CBrickChangeArea area;
    // The area and the concussion carry values other than the defaults, so a field lost in saving
    // would show.
    area.m_ChangeToStyle = Sheet("Target");
    CBrickConcussion concussion;
    concussion.m_ForceMultiplier = 2.5f;
    CBrickExploder exploder;
    struct Named
    {
        CBrickBase* brick;
        const char* name;
    };
    for (const Named& n :
         {Named{&area, "Change Area"}, Named{&concussion, "Concussion Wave Brick"}, Named{&exploder, "Exploder"}})
    {
        EXPECT_STREQ(n.brick->GetTypeDisplayName(), n.name);
        EXPECT_TRUE(n.brick->MustBeDestroyedToCompleteRound());
        EXPECT_TRUE(n.brick->CanBeChangedByChangeArea());
        ExpectRoundTrips(*n.brick);
        // The new sheet is owned here. Brick class and sheet class must name each other, which is
        // checked from both sides.
        std::unique_ptr<CBrickStyleSheet> sheet(
            static_cast<CBrickStyleSheet*>(n.brick->GetStyleSheetClass()->CreateObject(0, 0)));
        EXPECT_EQ(sheet->GetBrickClass(), n.brick->GetClassInfo()) << n.name;
    }
    // The style is saved by group and name and not by its index, which depends on what else is in
    // the list.
    EXPECT_NE(SavedText(area).find("Change To Brick Style=Play/Target"), std::string::npos) << SavedText(area);
    // A multiplier past its range in text is damage: reported, the default kept.
    std::string text = SavedText(concussion);
    // Turns 2.5 into 25 in the saved text. If the text did not hold "2.5", replace would throw and
    // the test would fail here.
    text.replace(text.find("2.5"), 3, "25");
    CBrickConcussion loaded;
    MemoryObjectFile input(text);
    // Reading still succeeds as a whole: the bad value is dropped and the multiplier stays at 1.
    ASSERT_TRUE(loaded.ReadAscii(&input, false));
    EXPECT_EQ(loaded.m_ForceMultiplier, 1.0f);

    // The legacy kinds: each sheet takes the destructible fields and keeps its own defaults.
    CBrickInfo info;
    info.m_PrimarySequence = SequenceIndex("Brick");
    info.m_DestroyedSeq = SequenceIndex("Boom");
    auto* types =
        static_cast<CObjectArrayProperty*>(CBrickInfo::SGetClassInfo()->FindProperty("Break Particle Types", nullptr));
    // Resized through the property, so the array and its count change together; the converted
    // sheet must then report one particle type.
    types->Resize(&info, 1);
    struct Claim
    {
        CClassInfo* sheetClass;
        uint32_t kind;
    };
    // The exploding kind is accepted by both the change area's sheet and the exploder's, so the
    // kind alone does not decide which sheet an old brick gets.
    for (const Claim& claim : {Claim{CBrickStyleSheetChangeArea::SGetClassInfo(), kBrickKindExploding},
                               Claim{CBrickStyleSheetConcussion::SGetClassInfo(), kBrickKindPushAway},
                               Claim{CBrickStyleSheetExploder::SGetClassInfo(), kBrickKindExploding}})
        for (uint32_t kind = 0; kind < kClassicBrickKindCount; ++kind)
        {
            info.m_BrickType = kind;
            // Two sheets of the same class are reset alike. One takes the old brick's data and the
            // other stays as the yardstick for what must not change.
            std::unique_ptr<CBrickStyleSheet> made(
                static_cast<CBrickStyleSheet*>(claim.sheetClass->CreateObject(0, 0)));
            made->ResetToDefaults();
            std::unique_ptr<CBrickStyleSheet> fresh(
                static_cast<CBrickStyleSheet*>(claim.sheetClass->CreateObject(0, 0)));
            fresh->ResetToDefaults();
            // Each sheet is offered each classic kind and must accept its own and turn down the
            // others.
            EXPECT_EQ(made->InitFromBrickInfo(&info), kind == claim.kind) << claim.sheetClass->GetName() << kind;
            if (kind != claim.kind)
                continue;
            auto* converted = static_cast<CBrickStyleSheetBasicDestructible*>(made.get());
            EXPECT_EQ(converted->m_PrimarySequence, info.m_PrimarySequence);
            EXPECT_EQ(converted->m_DestroyedSeq, info.m_DestroyedSeq);
            EXPECT_EQ(converted->m_BreakParticleTypeCount, 1u);
            // Everything past the destructible sheet stays at its defaults.
            for (uint32_t i = CBrickStyleSheetBasicDestructible::SGetClassInfo()->GetPropertyCount();
                 i < claim.sheetClass->GetPropertyCount(); ++i)
            {
                CPropertyDescriptor* p = claim.sheetClass->GetProperty(i);
                EXPECT_TRUE(p->ValuesEqual(made.get(), fresh.get(), p)) << p->GetName();
            }
        }
}

TEST_F(AreaBrickTest, AChangeAreasOverlayFadesItsTargetsImageInEveryTwoSeconds)
{
    FakeClock clock(0);
    ScopedClockSource clockSource(&clock);
    CBrickChangeArea* area = AddChangeArea("Change Area", true);
    // The type belongs to the target's sequence and is shared with other users of it, so a faded
    // draw has to leave its opacity at 1.
    CBlitType* type = Sequence("StageA")->GetBlitType();
    ASSERT_NE(type, nullptr);
    struct Row
    {
        uint32_t tick;
        float ramp;
    };
    // The opacity rises from 0 to 1 over the first second and holds through the next. Tick 2100 is
    // 100 into the second round and gives 0.1; tick 4000 starts the third at 0.
    for (const Row& row : {Row{500, 0.5f}, Row{1999, 1.0f}, Row{2100, 0.1f}, Row{4000, 0.0f}})
    {
        // The clock is moved by the difference, which is unsigned, so the rows must be in rising
        // order of tick.
        clock.AdvanceMilliseconds(row.tick - Clock_GetTickCount());
        for (const bool selected : {true, false})
        {
            // A new probe for each draw, so that its count of 1 belongs to this draw alone.
            AreaTestBlitProbe frame;
            frame.Create(240, 220, 16);
            BrickOverlayContext context;
            context.target = &frame;
            context.sprite = area->m_Sprite;
            context.selected = selected;
            context.highlight = selected ? 255 : 0;
            area->DrawDebugOverlay(context);
            // Asserted, because opacity and place mean nothing if no picture was drawn.
            ASSERT_EQ(frame.m_Blits, 1) << row.tick;
            EXPECT_FLOAT_EQ(frame.m_Opacity, row.ramp) << row.tick;
            EXPECT_EQ(type->GetOpacity(), 1.0f);
            // The 8 x 4 frame centred on the brick.
            EXPECT_EQ(frame.m_Place.left, 196);
            EXPECT_EQ(frame.m_Place.top, 148);
        }
    }
    // Without a target nothing is drawn over the outline.
    area->m_ChangeToStyle = 0;
    AreaTestBlitProbe frame;
    frame.Create(240, 220, 16);
    BrickOverlayContext context;
    context.target = &frame;
    context.sprite = area->m_Sprite;
    area->DrawDebugOverlay(context);
    EXPECT_EQ(frame.m_Blits, 0);
}
