/*
 * Draws an extra image over a brick and gives a starfish away when the brick is destroyed. Draw
 * runs until OnMessage sees the destruction message and sets m_Released, which ends the drawing
 * and makes later messages do nothing. The frame comes either from the phase of the brick's first
 * layer or, for a layer that counts as still, from the clock plus a random offset kept for this
 * plug-in.
 */
#include "game/bricks/CBrickPlugInStarFish.h"

#include <cmath>

#include "foundation/R250Random.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/Tutorial.h"
#include "game/play/Playfield.h"
#include "game/play/CBallPlugInStarFish.h"
#include "images/CFrame.h"
#include "images/CFrameInterface.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "objects/EditorHooks.h"
#include "objects/StaticNamedValueList.h"

IMPLEMENT_CLASS(CBrickPlugInStarFish, CBrickPlugIn, 1.0f, &CBrickPlugInStarFish::RegisterProperties);

namespace
{
// A first layer whose sequence uses every 99th frame or more is still.
constexpr uint32_t kClockDrivenUseEvery = 99;

StaticNamedValueList& TypeNames()
{
    static const NamedValueRow rows[] = {
        {CBrickPlugInStarFish::kActualStarfish, "Actual Starfish", nullptr},
        {CBrickPlugInStarFish::kJustPlayAnEffect, "No Starfish - Just Play An Effect", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}
} // namespace

void CBrickPlugInStarFish::RegisterProperties(CClassInfo& info)
{
    using T = CBrickPlugInStarFish;
    info.SetCategory("Underwater");
    info.AddProperty(
        new CListItemProperty("Image", Member(&T::m_Image), &GetSequenceList(), kEditable, "Starfish1", {}, true));
    info.AddProperty(
        new CListItemProperty("Type", Member(&T::m_Type), &TypeNames(), kEditable, "Actual Starfish", {}, false));
}

CBrickPlugInStarFish::CBrickPlugInStarFish()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInStarFish::~CBrickPlugInStarFish()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInStarFish::OnMessage(CMessage* message)
{
    if (m_Released || !message || message->GetTypeId() != MessageType_BrickDestroyed())
        return;
    // Set before the type test, so that the effect-only type stops drawing too, and before the
    // gift, so that a second message cannot give another starfish.
    m_Released = true;
    if (m_Type != kActualStarfish)
        return;
    CPlayfield* field = GetPlayfield();
    // The tutorial page is held back only when there is a playfield and its round is unrecorded;
    // without a playfield it is still asked for.
    if (!(field && field->IsUnrecordedRound()))
        ShowTutorialPageNamed("Starfish", false);
    if (m_Brick && m_Brick->m_Sprite)
        GiveStarfishToNearestBallOrShip(m_Brick->m_Sprite->m_Position);
}

void CBrickPlugInStarFish::Draw(const PlugInDrawInfo& info)
{
    if (m_Released || !m_Brick || !m_Brick->m_Sprite || !info.target)
        return;
    CLayeredSprite* sprite = m_Brick->m_Sprite;
    if (!m_HaveClockOffset)
    {
        // Drawn once and kept, because a new offset at each draw would make the frames jump. It
        // does not come from GameRandom, which CBrickPowerup uses to choose its drops.
        m_ClockOffset = LightningRandom().NextInt(32768);
        m_HaveClockOffset = true;
    }
    CSequence* sequence = GetSequenceList().GetAt(m_Image);
    const uint32_t count = sequence ? sequence->GetFrameCount() : 0;
    if (count == 0)
        return;
    const FrameCursor* brickCursor = sprite->GetLayerCount() > 0 ? &sprite->GetLayer(0)->cursor : nullptr;
    uint32_t index = 0;
    if (brickCursor && brickCursor->sequence && brickCursor->sequence->GetUseEvery() >= kClockDrivenUseEvery)
        index = FrameIndexFromClock(float(sequence->GetFramesPerSecondEffective()), count, m_ClockOffset);
    else if (brickCursor)
    {
        // A phase below 0 (the "start at 0" mark) shows the first frame.
        const float frames = float(count) * brickCursor->phase;
        // With 20 frames, a phase of 0.5 gives frame 10. The cap comes before the conversion
        // because a float too large for uint32_t has no defined result.
        index = frames > 0.0f ? uint32_t(std::fmin(frames, float(count))) : 0;
    }
    // A phase of 1 gives 20 of 20 frames and ends up here as 19. The return on a count of 0 above
    // keeps the subtraction from wrapping.
    if (index >= count)
        index = count - 1;
    if (CFrame* frame = sequence->GetFrame(index))
        info.target->DrawAt(frame, sprite->m_IntPosition.x, sprite->m_IntPosition.y, sequence->GetBlitType());
}
