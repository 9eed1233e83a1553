/*
 * Moves one arm through a loop of idle, moving and placing. Start looks up the sequences and
 * chooses a first brick; each Update then steps height and frame towards the target, and after
 * arrival lays the brick and chooses the next. A tip's height on the playfield is its y in the
 * coordinate list plus m_Y, and both the choice of brick and the target rest on that sum. A null
 * m_Layout marks the retreat, whose arrival ends in idle instead of placing.
 */
#include "game/bricks/CBrickLayerArm.h"

#include <algorithm>
#include <cmath>

#include "blit/BlitTypeRegistration.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickLayer.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/CSequenceOfCoordinates.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"

namespace
{
// The upper half of the tips reaches points above this y, the lower half
// points below the other.
constexpr float kUpperReachLimit = 450.0f;
constexpr float kLowerReachLimit = 150.0f;
constexpr float kNoDistance = 9999.0f;
// In the cost of a brick one frame of sweep weighs as much as five pixels of sliding: two frames
// away costs 100, the same as ten pixels.
constexpr float kFrameWeight = 5.0f;
constexpr float kStepY = 2.5f;          // times the speed
// With 60 frames at speed 1 this gives 60 * 0.4 / 60 = 0.4 frames per update.
constexpr float kReachPerSecond = 0.4f; // share of the arm frames swept per second, times the speed
constexpr float kUpdateSeconds = 1.0f / 60.0f;
constexpr float kFinishedY = 999.0f;
constexpr float kNeverChosen = 1e10f; // the cost of a brick outside the bounds
} // namespace

IMPLEMENT_CLASS(CBrickLayerArm, CObject, 1.0f, &CBrickLayerArm::RegisterProperties);

void CBrickLayerArm::RegisterProperties(CClassInfo& info)
{
    using C = CBrickLayerArm;
    info.AddProperty(
        new CListItemProperty("Gear", Member(&C::m_Gear), &GetSequenceList(), kEditable, nullptr, {}, false));
    info.AddProperty(
        new CListItemProperty("Arm", Member(&C::m_Arm), &GetSequenceList(), kEditable, nullptr, {}, false));
    info.AddProperty(new CIntProperty("Left Bounds", Member(&C::m_LeftBounds), kEditable, 0, {}, 0, 0));
    info.AddProperty(new CIntProperty("Right Bounds", Member(&C::m_RightBounds), kEditable, 0, {}, 0, 0));
    info.AddProperty(
        new CIntProperty("Y Position When Off Screen", Member(&C::m_YPositionWhenOffScreen), kEditable, 720, {}, 0, 0));
    info.AddProperty(new CFloatProperty("Initial Position In Arm Sequence", "%",
                                        Member(&C::m_InitialPositionInArmSequence), kEditable, 0.0f, {}, 0.0f, 0.0f,
                                        1.0f));
    info.AddProperty(new CListItemProperty("Placed Particle", Member(&C::m_PlacedParticle), &GetParticleGeneratorList(),
                                           kEditable, "brick layer", {}, false));
}

CBrickLayerArm::CBrickLayerArm()
{
    ConstructOwnPropertyValues();
}

CBrickLayerArm::~CBrickLayerArm()
{
    DestructOwnPropertyValues();
}

uint32_t CBrickLayerArm::GetFrameCount() const
{
    return m_ArmSequence ? m_ArmSequence->GetFrameCount() : 0;
}

namespace
{
// The tips of the arm's frames and how many points each frame has.
struct Tips
{
    const IntPoint* points = nullptr;
    uint32_t count = 0;
    uint32_t perFrame = 1;
};

Tips GetTips(CSequence* arm)
{
    Tips tips;
    const CSequenceOfCoordinates* list = arm ? CSequenceOfCoordinates::GetForObject(arm) : nullptr;
    if (!list)
        return tips;
    tips.points = list->GetPoints();
    tips.count = list->GetCount();
    // 120 points over 60 frames make 2 per frame. With no frames, or fewer points than frames,
    // perFrame keeps its 1, so FindArmFrame can divide by it.
    const uint32_t frames = arm->GetFrameCount();
    if (frames && tips.count >= frames)
        tips.perFrame = tips.count / frames;
    return tips;
}
} // namespace

Vector2D CBrickLayerArm::GetTip(uint32_t frame) const
{
    const Tips tips = GetTips(m_ArmSequence);
    const uint32_t index = frame * tips.perFrame;
    if (index >= tips.count)
        return {0.0f, 0.0f};
    return {float(tips.points[index].x), float(tips.points[index].y)};
}

uint32_t CBrickLayerArm::FindArmFrame(const Vector2D& point) const
{
    // Each half of the points offers its tip nearest in x, and the smaller height difference wins,
    // the first half on a tie. A point at y 300 searches both halves, one at 100 only the first
    // and one at 500 only the second. Heights include the present m_Y, so the answer can change as
    // the arm slides.
    const Tips tips = GetTips(m_ArmSequence);
    const uint32_t half = tips.count / 2;
    // The tip of the range nearest in x, and how far it is from the point in y.
    auto nearest = [&](uint32_t begin, uint32_t end, bool searched, uint32_t* found) {
        float best = kNoDistance;
        *found = UINT32_MAX;
        if (!searched)
            return kNoDistance;
        for (uint32_t i = begin; i < end; ++i)
        {
            const float dx = std::fabs(point.x - float(tips.points[i].x));
            if (dx < best)
            {
                best = dx;
                *found = i;
            }
        }
        return *found == UINT32_MAX ? kNoDistance : std::fabs(point.y - (float(tips.points[*found].y) + m_Y));
    };
    uint32_t first = UINT32_MAX;
    uint32_t second = UINT32_MAX;
    const float firstDistance = nearest(0, half, point.y < kUpperReachLimit, &first);
    const float secondDistance = nearest(half, tips.count, point.y > kLowerReachLimit, &second);
    const uint32_t winner = secondDistance < firstDistance ? second : first;
    // The winner is a point index: point 45 with 2 per frame belongs to frame 22. No winner gives
    // frame 0.
    return winner == UINT32_MAX ? 0 : winner / tips.perFrame;
}

void CBrickLayerArm::Start(PlayRound* layout)
{
    SequenceList& sequences = GetSequenceList();
    // Both lookups come before GetFrameCount below, which reads m_ArmSequence.
    m_GearSequence = sequences.GetAt(m_Gear);
    m_ArmSequence = sequences.GetAt(m_Arm);
    m_Layout = layout;
    m_Y = float(m_YPositionWhenOffScreen);
    // The signed 64-bit subtraction keeps an arm without frames at 0 instead of wrapping round.
    const float lastFrame = float(std::max<int64_t>(int64_t(GetFrameCount()) - 1, 0));
    // 60 frames at 50 per cent start at 59 * 0.5 = 29.5. This and m_Y must be set before
    // ChooseNextBrick, which measures costs from them.
    m_FramePosition = lastFrame * std::clamp(m_InitialPositionInArmSequence, 0.0f, 100.0f) * 0.01f;
    m_FrameVelocity = 0.0f;
    m_YVelocity = 0.0f;
    m_Speed = 1.0f;
    m_Placed = 0;
    m_CurrentBrick.Reset();
    ChooseNextBrick();
}

void CBrickLayerArm::ChooseNextBrick()
{
    const uint32_t frames = GetFrameCount();
    const uint32_t lastFrame = frames ? frames - 1 : 0;
    CSprite* best = CBrickLayer::FindCheapestWaitingBrick([&](const CSprite& sprite) {
        const Vector2D& p = sprite.m_Position;
        // The right bound is exclusive, so of two arms meeting at x 200 only the one to its right
        // takes a brick at exactly 200.
        if (p.x < float(m_LeftBounds) || p.x >= float(m_RightBounds))
            return kNeverChosen;
        // Points left over by the whole-number division can map past the end: 130 points over 60
        // frames give 2 per frame, and point 129 gives frame 64, cut to 59.
        const uint32_t frame = std::min(FindArmFrame(p), lastFrame);
        const float dy = p.y - GetTip(frame).y - m_Y;
        const float df = kFrameWeight * (float(frame) - m_FramePosition);
        return dy * dy + df * df;
    });
    m_CurrentBrick.Choose(best);
    m_State = kLayerMoving;
    if (best)
    {
        const uint32_t frame = std::min(FindArmFrame(best->m_Position), lastFrame);
        m_TargetFrame = float(frame);
        // The height that puts the tip on the brick: a brick at y 300 and a tip at y 80 give 220.
        m_TargetY = best->m_Position.y - GetTip(frame).y;
        return;
    }
    // Nothing left between the bounds: retreat off screen, folded to the
    // nearer end of the reach.
    m_Speed = std::max(m_Speed * 0.25f, 1.0f);
    // From here on arrival means idle, and Update no longer looks for another brick.
    m_Layout = nullptr;
    m_TargetY = float(m_YPositionWhenOffScreen);
    // With 60 frames, position 40 folds to frame 59 and position 20 to frame 0.
    m_TargetFrame = m_FramePosition > float(frames) * 0.5f ? float(lastFrame) : 0.0f;
}

void CBrickLayerArm::Update()
{
    if (m_State == kLayerIdle)
        return;
    // The brick on its way may have left the playfield since the last update.
    if (m_CurrentBrick.Lost())
    {
        // Lost stays true until this reset. The vanished brick does not add to m_Placed.
        m_CurrentBrick.Reset();
        if (m_Layout)
            ChooseNextBrick();
    }
    // After the fifth brick the arm gains 0.04 per update until about 7. From the twentieth on the
    // next test adds 0.01 as well, and alone carries the speed on to about 11.
    if (m_Placed > 4 && m_Speed < 7.0f)
        m_Speed += 0.04f;
    if (m_Placed >= 20 && m_Speed < 11.0f)
        m_Speed += 0.01f;

    if (m_State == kLayerMoving)
    {
        const float dy = m_TargetY - m_Y;
        const float df = m_TargetFrame - m_FramePosition;
        const float frameLimit = float(GetFrameCount()) * kReachPerSecond * kUpdateSeconds * m_Speed;
        const float yLimit = m_Speed * kStepY;
        m_FrameVelocity = std::clamp(df, -frameLimit, frameLimit);
        m_YVelocity = std::clamp(dy, -yLimit, yLimit);
        m_FramePosition += m_FrameVelocity;
        m_Y += m_YVelocity;
        // dy and df were taken before this step, so arrival shows one update late: with 2 pixels
        // left the arm covers them now, but only the next update finds nothing left and changes
        // state.
        if (dy * dy + df * df < 0.01f)
            m_State = m_Layout ? kLayerPlacing : kLayerIdle;
        return;
    }

    if (CSprite* brick = m_CurrentBrick.Sprite())
    {
        if (m_PlacedParticle != 0)
            if (CPlayfield* field = GetPlayfield())
                field->SpawnSparksOverBrick(brick, GetParticleGeneratorAt(m_PlacedParticle), nullptr);
        CBrickLayer::ShowLaidBrick(brick);
    }
    ++m_Placed;
    // The brick must be shown before this call; still hidden, it would count as waiting and could
    // be chosen again.
    ChooseNextBrick();
}

void CBrickLayerArm::Draw(CFrameInterface* target)
{
    if (m_State == kLayerIdle || !target)
        return;
    const int y = int(std::lrintf(m_Y));
    if (m_GearSequence)
    {
        const float rate = m_GearSequence->GetFramesPerSecond();
        // The gear turns with height, not time, one cycle per rate pixels. At rate 30 and m_Y 720,
        // 1720 leaves 10, so the phase is 1 - 10/30, about 0.67. The added 1000 keeps the
        // remainder from going negative a little above the playfield's top.
        const float phase = rate > 0.0f ? 1.0f - std::fmod(m_Y + 1000.0f, rate) / rate : 0.0f;
        CSprite::DrawRecorded(target, m_GearSequence, m_GearSequence->GetFrameAtFraction(phase), 0, y);
    }
    // The cast drops the fraction, so position 29.5 shows frame 29; the test before it keeps a
    // negative value from being cast to unsigned.
    if (m_ArmSequence && m_FramePosition >= 0.0f)
        CSprite::DrawRecorded(target, m_ArmSequence, m_ArmSequence->GetFrame(uint32_t(m_FramePosition)), 0, y);
}

// Shows no bricks itself: CBrickLayerArms stops its arms this way and then shows the rest in Done.
void CBrickLayerArm::Finish()
{
    m_Y = kFinishedY;
    m_FramePosition = 0.0f;
    m_Layout = nullptr;
    m_CurrentBrick.Reset();
    m_State = kLayerIdle;
}
