/*
 * Draws, moves and hit-tests a sprite and runs the chain of behaviours attached to it. An update
 * ages the sprite, lets the behaviours act and then adds the velocity to the float position, whose
 * rounded copy is used for drawing. While a demo is recorded, drawing also writes compact records,
 * which DrawFromStream reads back in the same field order. The sprite being updated is kept in a
 * file-wide pointer, so that its destructor can tell Update that the object is gone. Death is only
 * a flag here.
 */
#include "game/play/CSprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "blit/BlitTypeRegistration.h"
#include "foundation/Math.h"
#include "foundation/SweepMove.h"
#include "foundation/SweepResult.h"
#include "game/play/CSpriteAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/DemoSync.h"
#include "game/play/TestSeams.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/MessageStream.h"
#include "objects/StreamHandlerRegistration.h"
#include "sound/CDemoRecorder.h"
#include "foundation/StillHash.h"

// Half the side of the square that stands for the calling sprite in QuickOverlap.
float g_BallRadius = 8.0f;

namespace
{
CSprite* g_beingUpdated = nullptr;
SpritePoint g_shadowOffset{0, 0};

// Positions of draw records: clamped to the area around the screen and
// sent as a ranged value over 0 .. 1020.
constexpr int32_t kRecordMin = -190;
constexpr int32_t kRecordMax = 830;
constexpr uint32_t kRecordRange = uint32_t(kRecordMax - kRecordMin);

void DrawFromStream(MessageStream& stream);
StreamHandlerFunction s_drawHandler("!CSprite::DrawFromStream", StreamHandlerRegistration::kDemoHandlerFlags,
                                    &DrawFromStream);

uint32_t FrameIndexBits(const CSequence* sequence)
{
    // Bits needed for the highest frame index: 5 frames have indices up to 4 and take 3 bits, a
    // single frame takes none. Writer and reader both ask here, so the sequence must have the same
    // number of frames when a demo is played as when it was recorded.
    const uint32_t count = sequence ? sequence->GetFrameCount() : 0;
    return count > 1 ? Math_BitLength(count - 1) : 0;
}

void DrawFromStream(MessageStream& stream)
{
    SequenceList& list = GetSequenceList();
    const uint32_t index = stream.ReadItemRef(&list);
    CSequence* sequence = index < list.GetCount() ? list.GetAt(index) : nullptr;
    // The reads mirror WriteDrawRecordPayload field by field, and they are done before it is known
    // whether anything can be drawn. A change to one side needs the same change on the other.
    const int32_t x = int32_t(stream.ReadRanged(kRecordRange)) + kRecordMin;
    const int32_t y = int32_t(stream.ReadRanged(kRecordRange)) + kRecordMin;
    const uint32_t bits = FrameIndexBits(sequence);
    const uint32_t frameIndex = bits ? stream.ReadBits(bits) : 0;
    CFrameInterface* target = GetDemoRecorder().GetTargetFrame();
    CFrameInterface* frame = sequence ? sequence->GetFrame(frameIndex) : nullptr;
    // The record carries no blit type, so playback uses the normal one whatever the sprite was
    // drawn with.
    if (frame && target)
        target->DrawAt(frame, x, y, GetNormalBlitType());
}

SpritePoint Round(const Vector2D& position)
{
    // In the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    return {int32_t(std::lrint(position.x)), int32_t(std::lrint(position.y))};
}
} // namespace

CSprite::CSprite() : m_BlitType(GetTransparentMaskBlitType()) {}

CSprite::~CSprite()
{
    // Update compares this pointer after the behaviours have run and stops touching the object
    // when it has been cleared.
    if (g_beingUpdated == this)
        g_beingUpdated = nullptr;
    // Unhooked first: a brick going with it finds no sprite holding it.
    delete std::exchange(m_AI, nullptr);
    // A list never holds a deleted sprite, nor does what was learnt of it.
    if (m_List)
        m_List->Unlink(this);
}

// --- drawing ---------------------------------------------------------------------------------

void CSprite::Draw(CFrameInterface* target)
{
    if (!(m_Flags & SPRITE_ACTIVE))
        return;
    CFrameInterface* frame = m_Sequence ? m_Sequence->GetFrame(m_FrameIndex) : nullptr;
    if (frame)
    {
        CDemoRecorder& recorder = GetDemoRecorder();
        if (recorder.IsRecording() && !(m_Flags & SPRITE_NOT_RECORDED))
            WriteDrawRecord(recorder.GetStream(), m_Sequence, m_FrameIndex, m_IntPosition.x, m_IntPosition.y);
        target->DrawAt(frame, m_IntPosition.x, m_IntPosition.y, m_BlitType);
    }
    // Called even when there was no frame to draw, so a behaviour can draw something of its own
    // for an active sprite.
    if (m_AI)
        m_AI->AfterDraw(this, target);
}

void CSprite::ForEachOwnBlit(SpriteBlitVisitor& visitor)
{
    // The conditions are those of Draw, but what the behaviours add in AfterDraw is not visited.
    if (!(m_Flags & SPRITE_ACTIVE) || !m_Sequence)
        return;
    if (CFrameInterface* frame = m_Sequence->GetFrame(m_FrameIndex))
        visitor.Blit(frame, m_IntPosition.x, m_IntPosition.y, m_BlitType);
}

bool CSprite::MixStillState(uint64_t& hash)
{
    // The sprite's own state goes into two running values, one continuing the caller's hash and
    // one from a fixed start; the second is then folded into the first.
    uint64_t first = hash;
    uint64_t second = kStillHashStart;
    const bool active = MixOwnStillState(first, second);
    StillHash_MixWord(first, second);
    hash = first;
    // If the own part reports inactive, the answer is true without asking the behaviours.
    // Otherwise a behaviour that answers false, as the rising text does, decides the result.
    return !active || MixBehaviourStillState(hash);
}

bool CSprite::MixBehaviourStillState(uint64_t& hash)
{
    return !m_AI || m_AI->MixStillState(hash);
}

void CSprite::DrawShadow(CFrameInterface* target)
{
    if (!(m_Flags & SPRITE_ACTIVE) || (m_Flags & SPRITE_NO_SHADOW))
        return;
    if (CFrameInterface* frame = GetCurrentFrame())
        target->DrawAt(frame, m_IntPosition.x + g_shadowOffset.x, m_IntPosition.y + g_shadowOffset.y,
                       BlitType_Get(kShadowBlitTypeIndex));
    if (m_AI)
        m_AI->AfterShadow(this, target);
}

void CSprite::DrawByAI(CFrameInterface* target)
{
    if (m_AI)
        m_AI->Draw(this, target);
}

CFrameInterface* CSprite::GetFrame(uint32_t)
{
    if (!(m_Flags & SPRITE_ACTIVE) || !m_Sequence)
        return nullptr;
    return m_Sequence->GetFrame(m_FrameIndex);
}

// --- update and motion ---------------------------------------------------------------------

void CSprite::Update()
{
    g_beingUpdated = this;
    if (m_Lifetime != 0)
    {
        ++m_Age;
        // A lifetime of 3 allows three full updates; the fourth marks the sprite dead and skips
        // behaviours and motion. Zero means no limit, and then the age is not counted either.
        if (m_Age > m_Lifetime)
        {
            m_Flags |= SPRITE_DEAD;
            g_beingUpdated = nullptr;
            return;
        }
    }
    // Only the head is called; passing the update down the chain is up to the behaviours, as
    // CShotAI::Update does.
    if (m_AI)
        m_AI->Update(this, 0);
    // A behaviour may have deleted the sprite (the destructor forgets it).
    if (g_beingUpdated != this)
        return;
    // With this flag the rounded position is not refreshed either, so whoever moves such a sprite
    // should go through SetPosition.
    if (!(m_Flags & SPRITE_NO_MOTION))
    {
        // The velocity changes before it is applied, and the damping also acts on the new
        // acceleration: velocity 2, acceleration 0.5 and damping 0.9 give 2.25, and the sprite
        // moves 2.25 in this same update.
        m_Velocity.x = (m_Velocity.x + m_Acceleration.x) * m_Damping;
        m_Velocity.y = (m_Velocity.y + m_Acceleration.y) * m_Damping;
        m_Position.x += m_Velocity.x;
        m_Position.y += m_Velocity.y;
        m_IntPosition = Round(m_Position);
    }
    g_beingUpdated = nullptr;
}

void CSprite::GetMotion(SweepMove* out)
{
    out->direction.SetFromPoints(*GetPreviousPosition(), m_Position);
    out->SetOrigin(m_Velocity, 1.0f, 0.1f, 0.0f, 0.1f);
}

void CSprite::SetVelocityFromSweep(const SweepResult& result)
{
    m_Velocity = result.velocity;
}

bool CSprite::OnCollision(CSprite* other, const SweepMove* contact)
{
    if (!(m_Flags & SPRITE_COLLIDABLE))
        return true;
    return m_AI ? m_AI->OnCollision(this, other, contact) : false;
}

void CSprite::GetBoundingRect(FrameRect* out)
{
    // The rectangle is the frame's own and is not moved to the sprite's position; without a frame
    // it is empty.
    if (CFrameInterface* frame = GetCurrentFrame())
        frame->GetRect(out);
    else
        out->Set(0, 0, 0, 0);
}

Vector2D* CSprite::GetPreviousPosition()
{
    // No earlier position is stored here: the current one is answered and SetPreviousPosition
    // drops its argument. Used with this answer, GetMotion builds its direction from two equal
    // points.
    return &m_Position;
}

void CSprite::SetPreviousPosition(const Vector2D&) {}

void CSprite::SyncWithDemoStream()
{
    // The order of these calls is the order of the values in the demo stream, with the behaviours
    // last; reordering them would break the match with existing demos.
    DemoSync_Float(m_FramePosition);
    DemoSync_Float(m_SyncFloat1);
    DemoSync_Float(m_SyncFloat2);
    DemoSync_Word(m_SyncWord);
    DemoSync_Float(m_Velocity.x);
    DemoSync_Float(m_Velocity.y);
    DemoSync_Float(m_Acceleration.x);
    DemoSync_Float(m_Acceleration.y);
    DemoSync_Float(m_Position.x);
    DemoSync_Float(m_Position.y);
    DemoSync_Int(m_IntPosition.x);
    DemoSync_Int(m_IntPosition.y);
    DemoSync_Float(m_Damping);
    DemoSync_Float(m_AnglePerFrame);
    DemoSync_Word(m_Flags);
    DemoSync_Word(m_Lifetime);
    DemoSync_Word(m_Age);
    if (m_AI)
        m_AI->SyncWithDemoStream();
}

// --- collision --------------------------------------------------------------------------------

bool CSprite::QuickOverlap(CSprite* other)
{
    if (!IsLiveForCollision() || !other->IsLiveForCollision())
        return false;
    const float r = g_BallRadius;
    const Vector2D& a = m_Position;
    const Vector2D& b = other->m_Position;
    // A box test that treats this sprite as the ball and the other as a box of 32 by 18 around its
    // centre. With a radius of 8 they overlap up to 24 apart in x and 17 in y, limits included.
    // Swapping the two sprites can change the answer.
    return a.x - r <= b.x + 16.0f && a.x + r >= b.x - 16.0f && a.y - r <= b.y + 9.0f && a.y + r >= b.y - 9.0f;
}

Polygon2D* CSprite::GetCollisionPolygon()
{
    return m_AI ? m_AI->GetCollisionPolygon(this) : nullptr;
}

// --- parts ----------------------------------------------------------------------------------

CFrameInterface* CSprite::GetPartFrame(uint32_t)
{
    return GetCurrentFrame();
}

CFrameInterface* CSprite::GetCurrentFrame()
{
    return m_Sequence ? m_Sequence->GetFrame(m_FrameIndex) : nullptr;
}

uint32_t CSprite::GetPartCount()
{
    return 1;
}

SpritePoint CSprite::GetPartOffset(uint32_t)
{
    return {0, 0};
}

bool CSprite::PartHasFlags(uint32_t, uint32_t mask)
{
    // All bits of the mask must be set, not just one of them.
    return (m_Flags & mask) == mask;
}

void CSprite::SetActive(bool active)
{
    m_Flags = active ? (m_Flags | SPRITE_ACTIVE) : (m_Flags & ~uint32_t(SPRITE_ACTIVE));
}

void CSprite::SetNoShadow(bool noShadow)
{
    m_Flags = noShadow ? (m_Flags | SPRITE_NO_SHADOW) : (m_Flags & ~uint32_t(SPRITE_NO_SHADOW));
}

// --- the rest ---------------------------------------------------------------------------------

void CSprite::SetSequence(CSequence* sequence)
{
    m_Sequence = sequence;
    const uint32_t count = sequence ? sequence->GetFrameCount() : 0;
    // A full turn in radians shared among the frames: 8 frames give about 0.785. Without frames it
    // is 0, which avoids the division.
    m_AnglePerFrame = count ? 6.28318530718f / float(count) : 0.0f;
}

void CSprite::SetLifetimeAndAppend(CSpriteList* list, uint32_t lifetime)
{
    // The age is not reset, so a sprite that has already aged has less of the new lifetime left.
    m_Lifetime = lifetime;
    if (list)
        list->Append(this);
}

void CSprite::SetAccelerationPolar(float angle, float magnitude)
{
    float sine;
    float cosine;
    Math_FastSinCos(angle, &sine, &cosine);
    m_Acceleration = {cosine * magnitude, sine * magnitude};
}

float CSprite::DistanceSquared(const CSprite* other) const
{
    const float dx = other->m_Position.x - m_Position.x;
    const float dy = other->m_Position.y - m_Position.y;
    // Left squared to save the root, so compare it with a squared limit: offsets of 3 and 4 give
    // 25.
    return dx * dx + dy * dy;
}

void CSprite::SetPosition(const Vector2D& position)
{
    m_Position = position;
    // Refreshed together with the float position, so the sprite is drawn at the new place even
    // before its next update.
    m_IntPosition = Round(position);
}

bool CSprite::IntersectsRect(const FrameRect& rect)
{
    if (!(m_Flags & SPRITE_ACTIVE))
        return false;
    return AnyCollidablePart([&](CFrameInterface* frame, int32_t x, int32_t y) {
        FrameRect r;
        frame->GetRect(&r);
        r.Offset(x, y);
        // Strict comparisons: rectangles that merely share an edge, such as a right side of 10 and
        // a left side of 10, do not intersect.
        return std::min(r.right, rect.right) > std::max(r.left, rect.left) &&
               std::min(r.bottom, rect.bottom) > std::max(r.top, rect.top);
    });
}

bool CSprite::HitTestPoint(int32_t x, int32_t y)
{
    if (!(m_Flags & SPRITE_ACTIVE))
        return false;
    return AnyCollidablePart([&](CFrameInterface* frame, int32_t partX, int32_t partY) {
        // The point is turned into frame coordinates: x 105 on a part at 100 tests column 5.
        return frame->IsPixelOpaque(x - partX, y - partY);
    });
}

// --- the behaviour chain ------------------------------------------------------------------

void CSprite::AddAI(CSpriteAI* ai)
{
    if (!m_AI)
    {
        m_AI = ai;
    }
    else
    {
        // New behaviours go to the end, so the first one added stays in m_AI, where lookups such
        // as GetShotOfSprite expect it.
        CSpriteAI* last = m_AI;
        while (last->m_NextAI)
            last = last->m_NextAI;
        last->m_NextAI = ai;
    }
    // Called after linking, so the behaviour already finds itself in the sprite's chain.
    ai->OnAttach(this);
}

CSpriteAI* CSprite::RemoveAIOfClass(const CClassInfo* classInfo)
{
    // Walks the links and not the objects, so taking out the head needs no special case: the link
    // is then m_AI itself.
    for (CSpriteAI** link = &m_AI; *link; link = &(*link)->m_NextAI)
    {
        CSpriteAI* ai = *link;
        if (!ai->IsKindOf(classInfo))
            continue;
        *link = ai->m_NextAI;
        // The remover owns it now: deleting it must not take the rest of
        // the chain along.
        ai->m_NextAI = nullptr;
        return ai;
    }
    return nullptr;
}

CSpriteAI* CSprite::FindAIOfClass(const CClassInfo* classInfo) const
{
    // The first match in chain order wins, and a class derived from the one asked for counts as a
    // match.
    for (CSpriteAI* ai = m_AI; ai; ai = ai->m_NextAI)
        if (ai->IsKindOf(classInfo))
            return ai;
    return nullptr;
}

// --- process-wide ---------------------------------------------------------------------------

void CSprite::SetShadowOffset(const SpritePoint& offset)
{
    g_shadowOffset = offset;
}

SpritePoint CSprite::GetShadowOffset()
{
    return g_shadowOffset;
}

CSprite* Sprite_GetBeingUpdated()
{
    return g_beingUpdated;
}

void CSprite::WriteDrawRecord(MessageStream& stream, CSequence* sequence, uint32_t frameIndex, int32_t x, int32_t y)
{
    if (!sequence)
        return;
    const uint32_t index = GetSequenceList().IndexOfObject(sequence);
    // A record names its sequence by list index, so one outside the list cannot be recorded and is
    // skipped.
    if (index == VirtualArrayBase::kNoIndex)
        return;
    if (!stream.BeginMessage(&s_drawHandler, 2))
        return;
    WriteDrawRecordPayload(stream, index, sequence, frameIndex, x, y);
}

void CSprite::DrawRecorded(CFrameInterface* target, CSequence* sequence, CFrame* frame, int32_t x, int32_t y)
{
    if (!target || !sequence || !frame)
        return;
    CDemoRecorder& recorder = GetDemoRecorder();
    // Records hold a frame index, so the frame is searched for in the sequence. If it is not there
    // it is still drawn, only without a record; the break keeps a frame that occurs twice from
    // being recorded twice.
    if (recorder.IsRecording())
        for (uint32_t i = 0; i < sequence->GetFrameCount(); ++i)
            if (sequence->GetFrame(i) == frame)
            {
                WriteDrawRecord(recorder.GetStream(), sequence, i, x, y);
                break;
            }
    target->DrawAt(frame, x, y, GetNormalBlitType());
}

void CSprite::WriteDrawRecordPayload(MessageStream& stream, uint32_t sequenceIndex, CSequence* sequence,
                                     uint32_t frameIndex, int32_t x, int32_t y)
{
    stream.WriteItemRef(sequenceIndex, &GetSequenceList());
    // Shifted to start at zero: x 100 is sent as 290, while x -300 is first clamped to -190 and
    // sent as 0.
    stream.WriteRanged(uint32_t(std::clamp(x, kRecordMin, kRecordMax) - kRecordMin), kRecordRange);
    stream.WriteRanged(uint32_t(std::clamp(y, kRecordMin, kRecordMax) - kRecordMin), kRecordRange);
    // For a sequence of one frame nothing is written, and the reader then takes index 0.
    if (const uint32_t bits = FrameIndexBits(sequence))
        stream.WriteBits(frameIndex, bits);
}
