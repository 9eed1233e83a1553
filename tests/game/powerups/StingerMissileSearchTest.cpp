// The stinger missile's choice among many bricks: the brick in sight that
// needs the least turn, whatever hides the bricks ahead of it.
#include "GunTestWorld.h"

namespace
{
// A brick in the way that the round does not need destroyed: never a target.
class CWallTestBrick : public CPlayTestBrick
{
public:
    bool MustBeDestroyedToCompleteRound() override { return false; }
};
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
    AddBrick(420.0f, 300.0f); // in sight, a wide turn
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
