/*
 * Lays out a round's bricks one at a time behind an animated carriage. Start resets the run and
 * picks the first brick; Update then switches between moving and placing, and a finished placement
 * leads back to ChooseNextBrick. Once the search finds nothing, m_Layout becomes null, which turns
 * the moving state into the trip to the parking spot, and arrival there calls Finish. Draw changes
 * no state: it derives the picture from the carriage position and m_PlacingProgress.
 */
#include "game/bricks/CBrickLayerVarnokPloter.h"

#include <algorithm>
#include <cmath>

#include "blit/BlitTypeRegistration.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/play/PlayRound.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"

namespace
{
constexpr Vector2D kStartPosition{34.0f, 620.0f};
constexpr Vector2D kParkPosition{34.0f, 500.0f};
// Where the search for the first brick starts from.
constexpr Vector2D kFirstSearchOrigin{318.0f, 400.0f};
constexpr float kParkSpeed = 2.0f;
constexpr float kStepX = 3.3333333f; // times the speed
// Not scaled by the speed: a change of row runs at most 2.5 pixels per update however fast the
// carriage has become.
constexpr float kStepY = 2.5f;
// Rows count for more than columns: the plotter keeps to its row.
constexpr float kRowWeight = 1.6666666f;
constexpr float kBarX = 320.0f;

constexpr const char* kSequenceNames[4] = {"Brick Layer/Left Gears", "Brick Layer/Right Gears", "Brick Layer/Bar",
                                           "Brick Layer/Carriage"};

void DrawSequenceAt(CFrameInterface* target, CSequence* sequence, float fraction, float x, float y)
{
    if (!sequence)
        return;
    CSprite::DrawRecorded(target, sequence, sequence->GetFrameAtFraction(fraction), int(std::lrintf(x)),
                          int(std::lrintf(y)));
}
} // namespace

IMPLEMENT_CLASS(CBrickLayerVarnokPloter, CBrickLayer, 1.0f, nullptr);

CBrickLayerVarnokPloter::CBrickLayerVarnokPloter()
{
    ConstructOwnPropertyValues();
    // Found now, so a data set without them is reported at once; loaded
    // when the first round starts.
    SequenceList& list = GetSequenceList();
    // The order of kSequenceNames must match the pointer table in LoadSequences, as both are
    // walked with the same index.
    for (uint32_t i = 0; i < 4; ++i)
        m_SequenceIndices[i] = list.FindOrReportMissing(kSequenceNames[i], VirtualArrayBase::kNoIndex);
}

void CBrickLayerVarnokPloter::LoadSequences()
{
    if (m_SequencesLoaded)
        return;
    m_SequencesLoaded = true;
    SequenceList& list = GetSequenceList();
    CSequence** sequences[4] = {&m_LeftGears, &m_RightGears, &m_Bar, &m_Carriage};
    // An index outside the list leaves its pointer null, and DrawSequenceAt skips that part.
    for (uint32_t i = 0; i < 4; ++i)
        *sequences[i] = m_SequenceIndices[i] < list.GetCount() ? list.GetAt(m_SequenceIndices[i]) : nullptr;
    // One pass of the carriage animation per brick. A carriage without
    // frames, or one that does not animate, places at once.
    const uint32_t frames = m_Carriage ? m_Carriage->GetFrameCount() : 0;
    const float rate = m_Carriage ? float(m_Carriage->GetFramesPerSecondEffective()) : 0.0f;
    // Share of the animation per update at 60 updates a second. With 30 frames at 30 per second
    // this is 30 / (30 * 60) = 1/60, so a placement takes about 60 updates at speed 1.
    const float step = frames ? rate / (float(frames) * 60.0f) : 0.0f;
    m_ProgressStep = step > 0.0f && std::isfinite(step) ? step : 1.0f;
}

CBrickLayerVarnokPloter::~CBrickLayerVarnokPloter()
{
    DestructOwnPropertyValues();
}

void CBrickLayerVarnokPloter::Start(PlayRound* layout)
{
    LoadSequences();
    m_Layout = layout;
    if (layout)
        layout->StartRound(true);
    m_CarriagePosition = kStartPosition;
    m_CarriageVelocity = {0.0f, 0.0f};
    m_Speed = 1.0f;
    m_Placed = 0;
    m_PlacingProgress = 0.0f;
    m_CurrentBrick.Reset();
    ChooseNextBrick();
}

void CBrickLayerVarnokPloter::ChooseNextBrick()
{
    // Squared distance with rows weighted: a brick 50 pixels along the row costs 2500, one 40
    // pixels above costs about 4444, so the farther one in the same row wins.
    const Vector2D from = m_Placed == 0 ? kFirstSearchOrigin : m_CarriagePosition;
    CSprite* best = FindCheapestWaitingBrick([&](const CSprite& sprite) {
        const float dx = sprite.m_Position.x - from.x;
        const float dy = (sprite.m_Position.y - from.y) * kRowWeight;
        return dx * dx + dy * dy;
    });
    m_CurrentBrick.Choose(best);
    m_State = kLayerMoving;
    if (best)
    {
        m_Target = best->m_Position;
        return;
    }
    // Nothing left: park at the lower left, then finish.
    m_Layout = nullptr;
    // Only a starting value: after two placed bricks the ramp in Update raises it again on the
    // way.
    m_Speed = kParkSpeed;
    m_Target = kParkPosition;
}

void CBrickLayerVarnokPloter::Update()
{
    if (m_State == kLayerIdle)
        return;
    // The brick on its way may have left the playfield since the last update.
    if (m_CurrentBrick.Lost())
    {
        // A placement under way is dropped uncounted, since ChooseNextBrick returns to the moving
        // state. On the parking trip m_Layout is null and no new search starts.
        m_CurrentBrick.Reset();
        if (m_Layout)
            ChooseNextBrick();
    }
    if (m_Placed >= 2 && m_Speed < 7.0f)
        m_Speed += 0.05f;
    if (m_Placed >= 20 && m_Speed < 11.0f)
        m_Speed += 0.01f;

    if (m_State == kLayerMoving)
    {
        // Plays the placing animation backwards while the carriage travels.
        if (m_PlacingProgress > 0.0f)
            m_PlacingProgress = std::max(0.0f, m_PlacingProgress - m_Speed * m_ProgressStep);
        // Measured before the step, so arrival shows one update after the target is reached. For 5
        // pixels sideways at speed 1 the steps are 3.33 and 1.67, and the third update finds a
        // distance of 0.
        const Vector2D d{m_Target.x - m_CarriagePosition.x, m_Target.y - m_CarriagePosition.y};
        const float limitX = m_Speed * kStepX;
        const Vector2D step{std::clamp(d.x, -limitX, limitX), std::clamp(d.y, -kStepY, kStepY)};
        m_CarriagePosition.x += step.x;
        m_CarriagePosition.y += step.y;
        m_CarriageVelocity = step;
        if (d.x * d.x + d.y * d.y < 0.01f)
        {
            if (!m_Layout)
            {
                Finish();
                return;
            }
            m_State = kLayerPlacing;
            m_PlacingProgress = 0.0f;
        }
        return;
    }

    m_PlacingProgress += m_Speed * m_ProgressStep;
    if (m_PlacingProgress < 1.0f)
        return;
    // Caps the overshoot, so the rewind during the next move starts exactly at the animation's
    // end.
    m_PlacingProgress = 1.0f;
    if (CSprite* brick = m_CurrentBrick.Sprite())
        ShowLaidBrick(brick);
    // Must precede ChooseNextBrick, which searches from kFirstSearchOrigin while the count is
    // still 0.
    ++m_Placed;
    ChooseNextBrick();
}

void CBrickLayerVarnokPloter::Draw(CFrameInterface* target)
{
    if (m_State == kLayerIdle || !target)
        return;
    const float y = m_CarriagePosition.y;
    const float rate = m_LeftGears ? m_LeftGears->GetFramesPerSecond() : 0.0f;
    // Ties the gears to the height instead of to time: they turn once per `rate` pixels and stand
    // still with the bar. At rate 30 and y 500 the remainder is 20, giving a phase of about 0.33.
    const float phase = rate > 0.0f ? 1.0f - std::fmod(y, rate) / rate : 0.0f;
    DrawSequenceAt(target, m_LeftGears, phase, kBarX, y);
    DrawSequenceAt(target, m_RightGears, phase, kBarX, y);
    DrawSequenceAt(target, m_Bar, 0.0f, kBarX, y);
    DrawSequenceAt(target, m_Carriage, m_PlacingProgress, m_CarriagePosition.x, y);
}

void CBrickLayerVarnokPloter::Finish()
{
    if (m_State == kLayerIdle)
        return;
    m_Layout = nullptr;
    m_CurrentBrick.Reset();
    // Idle before play begins, so IsBusy already answers false inside ShowAllAndBeginPlay, and a
    // second Finish returns at the top.
    m_State = kLayerIdle;
    ShowAllAndBeginPlay();
}
