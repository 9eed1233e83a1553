// Score, effect sprites and particle bursts of the playfield, with their
// recorded forms; the ball services of the playfield; finding bricks.
#include <cmath>

#include "foundation/LocalizedText.h"
#include "foundation/R250Random.h"
#include "game/play/BrickNameMap.h"
#include "game/play/PlayBrick.h"
#include "game/play/CAnimatedEffectAI.h"
#include "game/play/PlayTexts.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CMegOVision.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/MessageStream.h"
#include "objects/StreamHandlerRegistration.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundList.h"
#include "game/stats/CStats.h"

namespace
{
// Raised and lowered only by the constructor and destructor of CCountedEffectAI, so it follows the
// lifetime of the behaviour rather than that of the sprite's list.
uint32_t g_liveEffects = 0;

// An effect that counts itself among the live effects while it exists.
class CCountedEffectAI : public CAnimatedEffectAI
{
public:
    explicit CCountedEffectAI(float rate) : CAnimatedEffectAI(rate) { ++g_liveEffects; }
    ~CCountedEffectAI() override { --g_liveEffects; }
};

// The writer and the reader of an effect message both code the position with these limits. They
// must use the same pair, or recorded positions are read back wrongly.
constexpr int32_t kPositionMin = -110;
constexpr int32_t kPositionMax = 910;

// Declared ahead because the handler object below takes its address.
void SpawnEffectFromStream(MessageStream& stream);
StreamHandlerFunction s_effectHandler("!CPlayfield::SpawnAnimatedEffectSpriteFromStream",
                                      StreamHandlerRegistration::kDemoHandlerFlags, &SpawnEffectFromStream);

// Plays back one recorded effect. The fields are read in exactly the order
// SpawnAnimatedEffectSprite writes them: sequence, list code, three flags, position, then just the
// optional values whose flags are set. A change to one side needs the same change to the other.
void SpawnEffectFromStream(MessageStream& stream)
{
    SequenceList& sequences = GetSequenceList();
    const uint32_t index = stream.ReadItemRef(&sequences);
    const uint32_t code = stream.ReadRanged(2);
    const bool hasVelocity = stream.ReadBool();
    const bool hasAcceleration = stream.ReadBool();
    const bool hasRate = stream.ReadBool();
    const Vector2D position = stream.ReadRangedPair(kPositionMin, kPositionMax, 0, 0);
    Vector2D velocity{0.0f, 0.0f};
    Vector2D acceleration{0.0f, 0.0f};
    float rate = 1.0f;
    uint64_t bits = 0;
    // The two floats travel as raw bits, so playback gets exactly the recorded values.
    if (hasVelocity && stream.Read64(&bits))
        std::memcpy(&velocity, &bits, sizeof velocity);
    if (hasAcceleration && stream.Read64(&bits))
        std::memcpy(&acceleration, &bits, sizeof acceleration);
    uint32_t word = 0;
    if (hasRate && stream.ReadInt32(&word))
        std::memcpy(&rate, &word, sizeof rate);
    // Looked up only after the whole message has been read, so the stream stands behind it even
    // when there is no playfield.
    CPlayfield* field = GetPlayfield();
    if (!field)
        return;
    // An index outside the list gives an effect without a sequence instead of a read past the end.
    CSequence* sequence = index < sequences.GetCount() ? sequences.GetAt(index) : nullptr;
    // The first argument keeps a played-back effect from being written as a new message.
    field->SpawnAnimatedEffectSprite(true, sequence, &position, field->GetListFromCode(code),
                                     hasVelocity ? &velocity : nullptr, hasAcceleration ? &acceleration : nullptr,
                                     rate);
}

// Copies the eight bytes of the two floats unchanged; a cast to a number would lose the fractions.
uint64_t PairBits(const Vector2D& v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
} // namespace

uint32_t Playfield_GetLiveEffectCount()
{
    return g_liveEffects;
}

// --- score and the ball's services ------------------------------------------------------------

void CPlayfield::AddScore(int32_t points)
{
    GetStats().GetCurrentGame().m_PointsScored += uint32_t(points); // wraps as the counter does
    // Scores from 0 to 99 are added silently; 100 and more are announced, and so are deductions.
    if (points < 100 && points >= 0)
        return;
    DString number;
    // The factor changes only the number on display. The stored score stays unscaled.
    number.FormatWithCommas(points * GetScoreDisplayFactor());
    DString text;
    text.Format("%s %s", number.CStr(), GetPlayTexts().points.CStr());
    CMegOVision* board = GetMegOVision();
    board->AddText(text.CStr(), CMegOVision::kSmallText);
    board->ExtendDisplayTime(4.0f);
}

uint32_t CPlayfield::GetScore() const
{
    return uint32_t(GetStats().GetCurrentGame().m_PointsScored);
}

uint32_t CPlayfield::GetDifficulty() const
{
    return GetStats().GetCurrentGame().m_LevelOfDifficulty;
}

// Remembers the last speed worth showing. A resting ball does not overwrite it, and neither do the
// balls stopped after the round is complete.
void CPlayfield::ReportBallSpeed(float pixelsPerSecond)
{
    if (pixelsPerSecond > 1.0f && !m_RoundComplete)
        m_LastBallSpeed = pixelsPerSecond;
}

// Makes a resting ball and appends it to the ball list. It is not placed anywhere; ServeBall puts
// it on the ship.
CBallAI* CPlayfield::CreateBall()
{
    auto* sprite = new CLayeredSprite();
    sprite->m_Velocity = {0.0f, 0.0f};
    auto* ball = new CBallAI();
    ball->AttachToSprite(sprite, nullptr, false);
    // The ball must have its sprite before it is made small.
    if (GetDifficulty() == kInsaneDifficulty)
        ball->MakeSmall();
    m_SpriteLists[kListBalls]->Append(sprite);
    return ball;
}

// --- effect sprites ---------------------------------------------------------------------------

CSprite* CPlayfield::SpawnAnimatedEffectSprite(bool fromStream, CSequence* sequence, const Vector2D* position,
                                               CSpriteList* list, const Vector2D* velocity,
                                               const Vector2D* acceleration, float rate)
{
    // Settled before recording, because the list's code goes into the message.
    if (!list)
        list = m_SpriteLists[kListFrontLayer];
    auto* sprite = new CSprite();
    if (MessageStream* stream = GetDemoRecorder().GetRecordingStream())
    {
        // The message below already recreates the effect on playback, so recording the sprite as
        // well would show it twice.
        sprite->m_Flags |= CSprite::SPRITE_NOT_RECORDED;
        if (!fromStream && stream->BeginMessage(&s_effectHandler, 2))
        {
            SequenceList& sequences = GetSequenceList();
            stream->WriteItemRef(sequences.IndexOfObject(sequence), &sequences);
            const uint32_t code = GetListCode(list);
            // The ranged field holds 0 to 2, so larger codes are stored as 2.
            stream->WriteRanged(code > 2 ? 2 : code, 2);
            stream->WriteBool(velocity != nullptr);
            stream->WriteBool(acceleration != nullptr);
            // The usual rate of 1 is left out of the message; the reader starts from the same
            // value.
            stream->WriteBool(rate != 1.0f);
            stream->WriteRangedPair(*position, kPositionMin, kPositionMax, 0, 0);
            if (velocity)
                stream->Write64(PairBits(*velocity));
            if (acceleration)
                stream->Write64(PairBits(*acceleration));
            if (rate != 1.0f)
            {
                uint32_t word = 0;
                std::memcpy(&word, &rate, sizeof word);
                stream->WriteInt32(word);
            }
        }
    }
    sprite->SetPosition(*position);
    if (velocity)
        sprite->m_Velocity = *velocity;
    if (acceleration)
    {
        sprite->m_Acceleration = *acceleration;
        sprite->m_Damping = 0.95f;
    }
    sprite->SetSequence(sequence);
    if (sequence)
        sprite->m_BlitType = sequence->GetBlitType();
    // A rate of 0 adds no behaviour, so the sprite is not animated by one and is missing from the
    // live effect count.
    if (rate != 0.0f)
    {
        // Turns frames per second into frames per update at 60 updates a second: 30 fps at rate 1
        // gives 0.5, at rate 2 it gives 1.0. Without a sequence the result is 0.
        const double fps = sequence ? sequence->GetFramesPerSecondEffective() : 0.0;
        sprite->AddAI(new CCountedEffectAI(float(fps * (1.0 / 60.0) * rate)));
    }
    list->Append(sprite);
    return sprite;
}

void CPlayfield::SpawnEffectAtSprite(CSprite* sprite, CSequence* sequence)
{
    SpawnAnimatedEffectSprite(false, sequence, &sprite->m_Position, m_SpriteLists[kListFrontLayer], nullptr, nullptr,
                              1.0f);
}

// --- finding bricks ---------------------------------------------------------------------------

void CPlayfield::FindBricksByName(const char* name, std::vector<PlayBrick*>* out) const
{
    // An empty name matches nothing, not even unnamed bricks. Matches are appended; what the
    // caller's vector already holds stays.
    if (!name || !*name)
        return;
    for (CSprite* s = m_SpriteLists[kListBricks]->GetHead(); s; s = s->m_Next)
        if (PlayBrick* brick = PlayBrick_OfSprite(s))
            if (brick->GetName().CompareNoCase(DString(name)) == 0)
                out->push_back(brick);
}

// Returns the first matching brick in list order and remembers it under the reference's target
// name. Later references with the same name get that answer without a search.
PlayBrick* CPlayfield::FindBrickByReference(const PlayBrickReference* reference) const
{
    if (!reference || reference->GetTargetName().IsEmpty())
        return nullptr;
    const DString& name = reference->GetTargetName();
    BrickNameMap& cache = GetBrickNameMap();
    PlayBrick* found = nullptr;
    // The stored answer may be null, because a search that found nothing is remembered too.
    if (cache.Find(name.CStr(), &found))
        return found;
    for (CSprite* s = m_SpriteLists[kListBricks]->GetHead(); s && !found; s = s->m_Next)
    {
        PlayBrick* brick = PlayBrick_OfSprite(s);
        if (reference->Matches(brick))
            found = brick;
    }
    // The map keeps a plain pointer, so the entry is good only as long as the brick exists.
    cache.Add(name.CStr(), found);
    return found;
}

// Collects every match by walking the list each time; the name map holds one brick per name and
// cannot answer this.
void CPlayfield::FindBricksByReference(const PlayBrickReference* reference, std::vector<PlayBrick*>* out) const
{
    if (!reference || reference->GetTargetName().IsEmpty())
        return;
    for (CSprite* s = m_SpriteLists[kListBricks]->GetHead(); s; s = s->m_Next)
        if (PlayBrick* brick = PlayBrick_OfSprite(s); reference->Matches(brick))
            out->push_back(brick);
}
