// The stinger missile's choice among many bricks: the brick in sight that
// needs the least turn, whatever hides the bricks ahead of it.
#include "tests/game/powerups/GunTestWorld.h"

#include <cmath>

#include "foundation/SweepMove.h"
#include "foundation/SweepResult.h"
#include "game/play/PlayAngles.h"
#include "game/play/PolygonCollision.h"
#include "ui/CJWindow.h"

namespace
{
// A brick in the way that the round does not need destroyed: never a target.
class CWallTestBrick : public CPlayTestBrick
{
public:
    bool MustBeDestroyedToCompleteRound() override { return false; }
};

// The search as the rule states it: every eligible brick in list order,
// each one needing less turn than the best so far swept through the whole
// brick list.
CSprite* ChooseInListOrder(CShotStingerMissile& missile, CPlayfield& field)
{
    CSpriteList* bricks = field.GetList(kListBricks);
    const Vector2D from = missile.m_Sprite->m_Position;
    float bestTurn = 9999999.0f;
    CSprite* best = nullptr;
    for (CSprite* sprite = bricks->GetHead(); sprite; sprite = sprite->m_Next)
    {
        Polygon2D* polygon = sprite->GetCollisionPolygon();
        FrameRect bounds;
        polygon->GetBoundsAt(sprite->m_Position, &bounds);
        if (!CJWindow::RectsOverlap(bounds, field.GetPlayRect()))
            continue;
        CBrickBase* brick = GetBrickOfSprite(sprite);
        if (!brick || !brick->MustBeDestroyedToCompleteRound() || !brick->CanBeHitFrom(from))
            continue;
        if (GetTargetedByCount(brick) >= 1 && sprite != missile.m_Target)
            continue;
        float turn =
            PlayDirectionAngle(sprite->m_Position.y - from.y, sprite->m_Position.x - from.x) - missile.m_Heading;
        while (turn > kPlayPi)
            turn -= kPlayTwoPi;
        while (turn <= -kPlayPi)
            turn += kPlayTwoPi;
        turn = std::fabs(turn);
        if (turn >= bestTurn)
            continue;
        sprite->m_Flags &= ~CSprite::SPRITE_COLLIDABLE;
        SweepMove motion{};
        motion.direction.SetFromPoints(from, sprite->m_Position);
        SweepResult result{};
        result.Reset();
        CSprite* hit = nullptr;
        const bool blocked = PolygonCheckCollide(bricks, nullptr, from, motion, &result, &hit, missile.m_Sprite);
        sprite->m_Flags |= CSprite::SPRITE_COLLIDABLE;
        if (blocked)
            continue;
        bestTurn = turn;
        best = sprite;
    }
    return best;
}
} // namespace

class StingerMissileSearchTest : public GunWorldTest
{
protected:
    CShotStingerMissile* AddMissile(float x, float y)
    {
        auto* missile = new CShotStingerMissile();
        auto* sprite = new CSprite();
        sprite->SetPosition({x, y});
        missile->AttachToSprite(sprite);
        return missile;
    }

    void AddWall(float x, float y)
    {
        auto* brick = new CWallTestBrick();
        brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
        auto* sprite = new CLayeredSprite();
        brick->AttachToSprite(sprite);
        sprite->ResetPreviousPosition();
        sprite->AddLayer(GetSequenceList().GetAt(GetSequenceList().Find("Ball", 0)));
        field_->GetList(kListBricks)->Append(sprite);
    }
};

TEST_F(StingerMissileSearchTest, TheBrickInSightWithTheLeastTurnWinsOverHiddenOnesAhead)
{
    CShotStingerMissile* missile = AddMissile(300.0f, 400.0f);
    AddBrick(300.0f, 100.0f); // straight ahead, behind the one below
    AddBrick(300.0f, 200.0f); // straight ahead, behind the wall
    AddWall(300.0f, 300.0f);
    AddBrick(420.0f, 300.0f);                         // in sight, a wide turn
    CPlayTestBrick* aside = AddBrick(380.0f, 300.0f); // in sight, less turn
    EXPECT_EQ(missile->ChooseTarget(), aside->m_Sprite);

    // Straight ahead and in sight: no turn at all, though last in the list.
    CPlayTestBrick* ahead = AddBrick(300.0f, 360.0f);
    EXPECT_EQ(missile->ChooseTarget(), ahead->m_Sprite);
    // Nothing in sight: no target.
    field_->GetList(kListBricks)->DeleteAll();
    AddBrick(300.0f, 100.0f);
    AddWall(300.0f, 300.0f);
    EXPECT_EQ(missile->ChooseTarget(), nullptr);
}

// A full field with narrow gaps, walls and bricks already aimed at: from
// many points and headings the choice is the one the rule makes going
// through the list in order.
TEST_F(StingerMissileSearchTest, AFullFieldGivesTheChoiceOfTheRuleInListOrder)
{
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 12; ++column)
        {
            const float x = 60.0f + 39.0f * float(column) + (row % 2 ? 9.0f : 0.0f);
            const float y = 60.0f + 19.5f * float(row);
            if ((row * 12 + column) % 7 == 3)
                AddWall(x, y);
            else if (CPlayTestBrick* brick = AddBrick(x, y); (row * 12 + column) % 11 == 5)
                SetTargetedByCount(brick, 1);
        }
    CShotStingerMissile* missile = AddMissile(0.0f, 0.0f);
    int compared = 0;
    int found = 0;
    for (float x = 20.0f; x < 600.0f; x += 23.0f)
        for (float y : {200.0f, 260.0f, 420.0f, 35.0f})
            for (float heading : {1.5f * kPlayPi, 1.25f * kPlayPi, 0.3f, kPlayPi})
            {
                missile->m_Sprite->SetPosition({x, y});
                missile->m_Heading = heading;
                CSprite* expected = ChooseInListOrder(*missile, *field_);
                EXPECT_EQ(missile->ChooseTarget(), expected) << x << "," << y << " heading " << heading;
                ++compared;
                found += expected ? 1 : 0;
            }
    EXPECT_GT(found, compared / 2) << "most points see some brick";
}
