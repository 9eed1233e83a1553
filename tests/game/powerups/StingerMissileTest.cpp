// The stinger missile: target search, turning, thrust, its life, and the
// bricks' "Targeted By Count".
#include "tests/game/powerups/GunTestWorld.h"

#include <cmath>

#include "game/play/PlayAngles.h"
#include "objects/CClassInfo.h"
#include "objects/CIntProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/OwnedObjectList.h"
#include "objects/PointerToBeNulled.h"

namespace
{
// The tests fire missiles at bricks one update at a time and check the link between the two: a
// missile points at its target's sprite, while the brick keeps a count of the missiles aiming at
// it and a list of pointers to clear when it goes. A search skips bricks that are already counted,
// so the order in which missiles update decides who gets which brick. Either end may be deleted
// first, and the other must be left consistent. The remaining tests cover heading, thrust,
// lifetime and impact, with speeds given per second and applied as sixtieths per update.
uint32_t PointersHeldBy(CObject* brick)
{
    // The array is a dynamic property and may not exist on a brick that no missile has aimed at;
    // that counts as zero pointers.
    auto* array = static_cast<CPointerToBeNulledArray*>(CPointerToBeNulledArray::GetProperty().GetDynamicValue(brick));
    return array ? array->GetCount() : 0;
}
} // namespace

class StingerMissileTest : public GunWorldTest
{
protected:
    CShotStingerMissile* AddMissile(float x, float y)
    {
        auto* missile = new CShotStingerMissile();
        // The sequence is chosen before the attach, which also sets the heading and speed and puts
        // the sprite in the shots list. That is why nothing is appended here.
        missile->m_ShotSequence = SequenceIndex("Missile");
        auto* sprite = new CSprite();
        sprite->SetPosition({x, y});
        missile->AttachToSprite(sprite);
        return missile;
    }

    void DeleteSprite(CSprite* sprite)
    {
        // The sprite leaves its list before it is freed, so the list keeps no dangling entry. This
        // deletes at once, unlike the dead flag, so the clearing of pointers can be checked
        // straight away.
        sprite->m_List->Unlink(sprite);
        delete sprite;
    }
};

TEST_F(StingerMissileTest, TargetedByCountIsADynamicPropertyOfEveryBrick)
{
    for (CClassInfo* info : {CBrickBase::SGetClassInfo(), CPlayTestBrick::SGetClassInfo()})
        EXPECT_EQ(info->GetDynamicPropertyList().FindByName("Targeted By Count"), &TargetedByCountProperty())
            << info->GetName();
    CPlayTestBrick* brick = AddBrick(100.0f, 100.0f);
    EXPECT_EQ(GetTargetedByCount(brick), 0);
    SetTargetedByCount(brick, 3);
    EXPECT_EQ(GetTargetedByCount(brick), 3);
}

TEST_F(StingerMissileTest, AttachAimsUpWithTheFrictionAsDamping)
{
    CShotStingerMissile* missile = AddMissile(320.0f, 500.0f);
    CSprite* sprite = missile->m_Sprite;
    // Angles run so that 1.5 pi points up the screen, where y gets smaller; hence the negative
    // start speed, 500 / 60 or about 8.3 pixels an update.
    EXPECT_EQ(missile->m_Heading, 1.5f * kPlayPi);
    EXPECT_EQ(sprite->m_Damping, 0.8f);
    EXPECT_EQ(sprite->m_Velocity.y, -500.0f / 60.0f);
    EXPECT_EQ(missile->m_LifeLeft, 300);
    EXPECT_EQ(sprite->m_Lifetime, CShotAI::kLifetime);
    EXPECT_TRUE(field_->GetList(kListShots)->Contains(sprite));
    Polygon2D* square = sprite->GetCollisionPolygon();
    ASSERT_NE(square, nullptr);
    // Missiles share one collision square, 2 by 2 around the sprite's position, so changing it for
    // one would change it for the others.
    EXPECT_EQ(square, AddMissile(0.0f, 0.0f)->m_Sprite->GetCollisionPolygon()) << "shared";
    const FrameRect bounds = square->GetLocalBounds();
    EXPECT_EQ(bounds.left, -1);
    EXPECT_EQ(bounds.top, -1);
    EXPECT_EQ(bounds.right, 1);
    EXPECT_EQ(bounds.bottom, 1);
}

TEST_F(StingerMissileTest, ThrustParticlesGoBehindAndTheFrameFollowsTheHeading)
{
    CShotStingerMissile* plain = AddMissile(320.0f, 500.0f);
    plain->m_Sprite->Update();
    EXPECT_EQ(field_->GetList(kListMiddleLayer)->Count(), 0u) << "item 0: no particles";
    // Three quarters of a turn over 8 frames is 0.75 * 8 = 6.
    EXPECT_EQ(plain->m_Sprite->m_FrameIndex, 6u) << "8 frames, heading 3/4 of a turn";

    CShotStingerMissile* smoking = AddMissile(320.0f, 500.0f);
    smoking->m_ThrustParticles = GetParticleGeneratorList().Find("Exhaust", 0);
    smoking->m_Sprite->Update();
    EXPECT_EQ(field_->GetList(kListMiddleLayer)->Count(), 4u);
    EXPECT_EQ(field_->GetList(kListFrontLayer)->Count(), 0u);
}

TEST_F(StingerMissileTest, TwoMissilesPickTwoBricksAndTurnInOneUpdate)
{
    CPlayTestBrick* left = AddBrick(200.0f, 100.0f);
    CPlayTestBrick* middle = AddBrick(320.0f, 100.0f);
    CPlayTestBrick* right = AddBrick(440.0f, 100.0f);
    CShotStingerMissile* first = AddMissile(320.0f, 500.0f);
    CShotStingerMissile* second = AddMissile(320.0f, 500.0f);
    // The order matters: the first missile takes the middle brick and raises its count, which
    // removes that brick from the second one's search.
    first->m_Sprite->Update();
    second->m_Sprite->Update();
    EXPECT_EQ(first->GetTarget(), middle->m_Sprite) << "no turn at all";
    // The left and right bricks are each 120 across and 400 up, so both need a turn of about 0.29
    // radians, and the one earlier in the list wins.
    EXPECT_EQ(second->GetTarget(), left->m_Sprite) << "the first of two equal turns";
    EXPECT_EQ(GetTargetedByCount(middle), 1);
    EXPECT_EQ(GetTargetedByCount(left), 1);
    EXPECT_EQ(GetTargetedByCount(right), 0);
    // The default turn speed covers the whole turn in one update, so the heading is exactly the
    // direction to the brick.
    EXPECT_EQ(second->m_Heading, PlayDirectionAngle(100.0f - 500.0f, 200.0f - 320.0f));
    // Full thrust along the heading once there is a target.
    EXPECT_NEAR(std::hypot(second->m_Sprite->m_Acceleration.x, second->m_Sprite->m_Acceleration.y), 10.0f / 60.0f,
                1e-4f);
}

TEST_F(StingerMissileTest, SmallerTurnSpeedsCurveAndBlockedBricksAreNotChosen)
{
    CPlayTestBrick* hidden = AddBrick(320.0f, 100.0f);
    CPlayTestBrick* wall = AddBrick(320.0f, 300.0f);
    // A count of 1 rules the wall out as a target, but it still blocks the line to the brick
    // behind it.
    SetTargetedByCount(wall, 1);
    CShotStingerMissile* missile = AddMissile(320.0f, 500.0f);
    missile->m_Sprite->Update();
    EXPECT_EQ(missile->GetTarget(), nullptr) << "the hidden brick is behind the targeted one";
    EXPECT_EQ(GetTargetedByCount(hidden), 0);

    CPlayTestBrick* aside = AddBrick(500.0f, 450.0f);
    CShotStingerMissile* slow = AddMissile(320.0f, 500.0f);
    // 60 a second is 1 radian an update. The brick lies 180 across and 50 up, about 1.3 radians
    // from straight up, so one update cannot finish the turn.
    slow->m_TurnSpeed = 60.0f;
    slow->m_Sprite->Update();
    EXPECT_EQ(slow->GetTarget(), aside->m_Sprite);
    EXPECT_NEAR(slow->m_Heading, 1.5f * kPlayPi + 1.0f, 1e-5f) << "one radian an update towards it";
}

TEST_F(StingerMissileTest, WithoutTargetItClimbsSlowerSearchesEveryFourthUpdateAndDies)
{
    CShotStingerMissile* missile = AddMissile(320.0f, 500.0f);
    CSprite* sprite = missile->m_Sprite;
    sprite->Update();
    EXPECT_EQ(missile->GetTarget(), nullptr);
    // Without a target the thrust drops to 0.6 of its full value, 0.1 an update, still straight
    // up.
    EXPECT_NEAR(sprite->m_Acceleration.y, -0.6f * 10.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(sprite->m_Acceleration.x, 0.0f, 1e-4f);

    CPlayTestBrick* brick = AddBrick(320.0f, 100.0f);
    // The first update searched and found nothing. Updates 2 to 4 do not search, so a brick added
    // in between is noticed at update 5.
    for (int update = 2; update <= 4; ++update)
    {
        sprite->Update();
        EXPECT_EQ(missile->GetTarget(), nullptr) << update;
    }
    sprite->Update();
    EXPECT_EQ(missile->GetTarget(), brick->m_Sprite) << "the search of update 5";

    // With its target gone the missile flies on until its life of 300 updates runs out. The height
    // check shows that it has not left through the top, so it is its age that ends it.
    DeleteSprite(brick->m_Sprite);
    for (int update = 6; update < 300; ++update)
        sprite->Update();
    EXPECT_FALSE(IsDead(sprite));
    EXPECT_GT(sprite->m_Position.y, 0.0f);
    sprite->Update();
    EXPECT_TRUE(IsDead(sprite)) << "300 updates";

    // A missile above the top edge dies in its next update. One that starts exactly at 0 lives
    // through that update, so the limit itself still counts as inside.
    CShotStingerMissile* high = AddMissile(320.0f, -0.5f);
    high->m_Sprite->Update();
    EXPECT_TRUE(IsDead(high->m_Sprite));
    CShotStingerMissile* level = AddMissile(320.0f, 0.0f);
    level->m_Sprite->Update();
    EXPECT_FALSE(IsDead(level->m_Sprite));
}

TEST_F(StingerMissileTest, DeletedTargetLeavesANullPointerAndTheMissilesDeathTheCount)
{
    CPlayTestBrick* first = AddBrick(320.0f, 100.0f);
    CShotStingerMissile* missile = AddMissile(320.0f, 500.0f);
    missile->m_Sprite->Update();
    ASSERT_EQ(missile->GetTarget(), first->m_Sprite);
    EXPECT_EQ(PointersHeldBy(first), 1u);
    DeleteSprite(first->m_Sprite);
    EXPECT_EQ(missile->GetTarget(), nullptr);

    CPlayTestBrick* second = AddBrick(300.0f, 100.0f);
    // One update has run, so four more reach update 5, the next one that searches.
    for (int i = 0; i < 4; ++i)
        missile->m_Sprite->Update();
    ASSERT_EQ(missile->GetTarget(), second->m_Sprite) << "searched again";
    EXPECT_EQ(GetTargetedByCount(second), 1);

    // The missile's end must undo both halves of the link. A count left at 1 would keep later
    // missiles off this brick, and a leftover pointer would refer to freed memory.
    DeleteSprite(missile->m_Sprite);
    EXPECT_EQ(GetTargetedByCount(second), 0);
    EXPECT_EQ(PointersHeldBy(second), 0u);
}

// A clone of a targeted brick copies a count that no missile holds; its
// count is set, and deleting it leaves the missile's pointer alone.
TEST_F(StingerMissileTest, ABrickClonedFromATargetedOneGetsItsCountSet)
{
    CPlayTestBrick* brick = AddBrick(320.0f, 100.0f);
    CShotStingerMissile* missile = AddMissile(320.0f, 500.0f);
    // Sets the link directly, without a search, and raises the count to 1.
    missile->SetTarget(brick->m_Sprite);
    std::unique_ptr<CObject> clone(brick->Clone(0, 0xFFFFFFFFu));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(GetTargetedByCount(clone.get()), 1);
    SetTargetedByCount(clone.get(), 0);
    EXPECT_EQ(GetTargetedByCount(clone.get()), 0);
    // The count and the pointer array are separate: the clone took over the number but has no
    // missile registered with it.
    EXPECT_EQ(PointersHeldBy(clone.get()), 0u);
    clone.reset();
    EXPECT_EQ(missile->GetTarget(), brick->m_Sprite);
    EXPECT_EQ(GetTargetedByCount(brick), 1);
}

TEST_F(StingerMissileTest, HittingABrickDamagesItAlongTheWayBackAndDies)
{
    CPlayTestBrick* brick = AddBrick(320.0f, 100.0f);
    CShotStingerMissile* missile = AddMissile(320.0f, 108.0f);
    // The missile starts 8 pixels below the brick's position and is never updated, so the hit
    // comes from this collision pass and not from flight.
    field_->RunCollisionPasses();
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_TRUE(IsDead(missile->m_Sprite));
}
