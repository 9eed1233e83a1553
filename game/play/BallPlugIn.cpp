/*
 * The common part of ball plug-ins: it sets up and tears down their property values and draws a
 * sequence's current frame at the position of the ball's sprite.
 */
#include "game/play/BallPlugIn.h"

#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "images/CFrame.h"
#include "images/CFrameInterface.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"

IMPLEMENT_ABSTRACT_CLASS(CBallPlugIn, CObject, 1.0f, nullptr);

CBallPlugIn::CBallPlugIn()
{
    ConstructOwnPropertyValues();
}

CBallPlugIn::~CBallPlugIn()
{
    DestructOwnPropertyValues();
}

CLayeredSprite* CBallPlugIn::GetBallSprite() const
{
    return m_Ball ? m_Ball->m_Sprite : nullptr;
}

void CBallPlugIn::DrawSequenceOnBall(CFrameInterface* target, uint32_t sequenceIndex) const
{
    CLayeredSprite* sprite = GetBallSprite();
    if (!target || !sprite)
        return;
    // Without a sequence or a frame nothing is drawn; a frame implies a sequence, so its blit type
    // can be read.
    CSequence* sequence = GetSequenceList().GetAt(sequenceIndex);
    CFrame* frame = sequence ? sequence->GetFrameAtTime() : nullptr;
    if (frame)
        target->DrawAt(frame, sprite->m_IntPosition.x, sprite->m_IntPosition.y, sequence->GetBlitType());
}
