#include "tools/playtest/Scenes.h"

#include <cstdint>
#include <ostream>
#include <sstream>

#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "tools/playtest/Options.h"
#include "tools/playtest/PlayDriver.h"

namespace
{
// The normal brick type, made by name so the driver works before it is
// built (the "bricks" scene is refused then).
constexpr const char* kNormalBrickClass = "CBrickNormal";

CClassInfo* NormalBrickClass()
{
    return ClassRegistry_Get().FindByName(kNormalBrickClass);
}

// The scene's bricks: the data set's "Play/Blue", named so that sheets added
// to the list later leave the pinned scene alone; in another data folder the
// first sheet of the normal brick type; 0 when none.
uint32_t BricksSceneSheet()
{
    BrickStyleSheetList& sheets = GetStyleSheetList();
    CClassInfo* normal = NormalBrickClass();
    const uint32_t blue = sheets.Find("Play/Blue", VirtualArrayBase::kNoIndex);
    if (blue != VirtualArrayBase::kNoIndex)
        if (CBrickStyleSheet* sheet = sheets.GetAt(blue); sheet && sheet->GetBrickClass() == normal)
            return blue;
    for (uint32_t i = 0; i < sheets.GetCount(); ++i)
        if (CBrickStyleSheet* sheet = sheets.GetAt(i))
            if (sheet->GetBrickClass() == normal)
                return i;
    return 0;
}

// 15 x 10 bricks on the 39.5 x 22 grid, centred in the play area's width.
void LayOutBricks(CPlayfield& field)
{
    PlayDriver_LayBrickRows(field, 0, 10);
}
} // namespace

namespace Playtest
{
bool BricksSceneAvailable()
{
    return NormalBrickClass() != nullptr;
}

bool SelectRound(const Options& o, std::ostream& err)
{
    CStats& stats = GetStats();
    if (!o.roundSet.empty())
    {
        const uint32_t index = GetRoundSetList().Find(o.roundSet.c_str(), VirtualArrayBase::kNoIndex);
        if (index == VirtualArrayBase::kNoIndex)
        {
            err << "playtest: no round set \"" << o.roundSet << "\" in \"Round Sets\"\n";
            return false;
        }
        stats.SetSelectedRoundSet(index);
    }
    CRoundSet* set = GetCurrentRoundSet();
    const uint32_t count = set ? set->GetRoundCount() : 0;
    if (o.round >= count)
    {
        err << "playtest: the round set has " << count << " rounds, no round " << o.round << "\n";
        return false;
    }
    return true;
}

bool LayOutScene(const Options& o, CPlayfield& field, CControlSet& controls, std::ostream& err)
{
    CBrickLayout* round = nullptr;
    if (!o.roundName.empty())
    {
        RoundList& rounds = GetRoundList();
        const uint32_t index = rounds.Find(o.roundName.c_str(), VirtualArrayBase::kNoIndex);
        round = index == VirtualArrayBase::kNoIndex ? nullptr : rounds.GetAt(index);
        if (!round)
        {
            err << "playtest: no round \"" << o.roundName << "\" in \"Rounds\"\n";
            return false;
        }
        field.m_RoundListIndex = index;
    }

    auto* shipSprite = new CLayeredSprite();
    shipSprite->SetPosition({320.0f, 560.0f});
    auto* ship = new CPlayerShipAI(shipSprite, &controls, GetStats().GetCurrentShipArt());
    shipSprite->AddAI(ship);
    field.GetList(kListShip)->Append(shipSprite);

    CBallAI* ball = field.CreateBall();
    ship->Reset(shipSprite, false);
    ship->HoldBall(shipSprite, ball->GetSprite(), true);

    // The round's clones as a round start lays them out; no brick layer
    // runs, so the bricks one would bring in stay inactive.
    if (round)
        round->StartRound(true);
    else if (o.scene == "bricks")
        LayOutBricks(field);
    else
        field.m_RoundListIndex = 0; // a box of balls: no round to complete, no game to lose

    // Extra balls in flight, spread over the upper half.
    for (uint32_t i = 0; i < o.balls; ++i)
    {
        CBallAI* extra = field.CreateBall();
        CSprite* s = extra->GetSprite();
        s->SetPosition({60.0f + float(i % 12) * 45.0f, 300.0f + float(i / 12) * 12.0f});
        static_cast<CLayeredSprite*>(s)->ResetPreviousPosition();
        Vector2D v{0.0f, -extra->m_Speed};
        RotateVector2D(&v, -1.0f + 0.37f * float(i % 7));
        s->m_Velocity = v;
    }
    return true;
}
} // namespace Playtest

void PlayDriver_LayBrickRows(CPlayfield& field, uint32_t firstRow, uint32_t rowCount)
{
    CClassInfo* normal = NormalBrickClass();
    if (!normal)
        return;
    const uint32_t sheet = BricksSceneSheet();
    constexpr float kCellWidth = 39.5f;
    constexpr float kCellHeight = 22.0f;
    const float left = 11.0f + (615.0f - 15.0f * kCellWidth) / 2.0f;
    for (uint32_t row = firstRow; row < firstRow + rowCount; ++row)
        for (uint32_t column = 0; column < 15; ++column)
        {
            auto* brick = static_cast<CBrickBase*>(normal->CreateObject(0, 0));
            const float x = left + (float(column) + 0.5f) * kCellWidth;
            const float y = 54.0f + (float(row) + 0.5f) * kCellHeight;
            brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
            brick->m_StyleSheetIndex = sheet;
            auto* sprite = new CLayeredSprite();
            brick->AttachToSprite(sprite);
            sprite->ResetPreviousPosition();
            field.GetList(kListBricks)->Append(sprite);
        }
}

void PlayDriver_LayOutBricksScene(CPlayfield& field, CControlSet& controls, uint32_t extraBalls)
{
    Playtest::Options o;
    o.scene = Playtest::BricksSceneAvailable() ? "bricks" : "ballbox";
    o.balls = extraBalls;
    std::ostringstream ignored; // both scenes are built in
    Playtest::LayOutScene(o, field, controls, ignored);
}
