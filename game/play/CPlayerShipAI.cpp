/*
 * Drives the paddle once per update and paints its lightning once per draw. Update turns joystick
 * or mouse input into an x position, shifts the shield and a held ball to match, and lets the
 * shoot button release the ball, detonate bombs or fire the accessory, in that order of
 * preference. It then runs UpdateLook, which eases the lean and shield back to rest and feeds the
 * thrust flames. AfterDraw uses a separate random generator, rewound when no update has passed, so
 * repeated draws match. The layers are addressed by fixed index, so the constructor's order of
 * adding them must follow the Layer enum.
 */
#include "game/play/CPlayerShipAI.h"

#include <algorithm>
#include <cmath>

#include "foundation/Math.h"
#include "game/play/PlayAngles.h"
#include "foundation/R250Random.h"
#include "platform/Clock.h"
#include "game/controls/CControlSet.h"
#include "game/controls/DefaultControls.h"
#include "game/play/BallBomb.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/play/CBallPlugInStarFish.h"
#include "game/play/CPowerUpBase.h"
#include "game/play/CShipAccessory.h"
#include "game/play/TestSeams.h"
#include "images/CFrame.h"
#include "images/CFrameInterface.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/MessageStream.h"
#include "objects/StreamHandlerRegistration.h"
#include "shell/UiTrace.h"
#include "shell/Joystick.h"
#include "shell/MouseState.h"
#include "sound/CSound.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundList.h"
#include "sound/SoundSystem.h"

namespace
{
// A moving ship gains kLeanStep and loses kLeanReturn in the same update, a net 0.05. From full
// lean the return to the middle takes about 60 updates, since 0.5 / 0.008333 = 60.
constexpr float kLeanStep = 0.058333334f;
constexpr float kLeanReturn = 0.008333334f;
// 90 pixels squared, compared directly with DistanceSquared so that no root is needed.
constexpr float kCatcherRangeSquared = 8100.0f;
// Range of recorded lightning coordinates on both axes. DrawElectricity writes with these bounds
// and the stream handler reads with them, so both sides must use the same pair.
constexpr int32_t kRecordMin = -110;
constexpr int32_t kRecordMax = 910;

struct ShieldSize
{
    const char* sequence;
    float halfWidth;
};
// Indexed by m_ShieldSize, so the order is the order of growing and shrinking. Index 2, "PS Normal
// Shield", is the size a Reset gives.
constexpr ShieldSize kShieldTable[CPlayerShipAI::kShieldSizes] = {
    {"PS Small Shield", 13.0f}, {"PS Small Shield 2", 20.0f}, {"PS Normal Shield", 16.0f},
    {"PS Long Shield", 21.0f},  {"PS Biggest Shield", 33.0f},
};

// The rocking phase of the display ships, and the x of the latest look
// update of a playing ship: both shared by the whole run.
float g_displayPhase = 0.0f;
// Meaningful only while g_haveLastLookX is set, which is why ResetShipLookMemory clears just the
// flag.
float g_lastLookX = -1.0f;
bool g_haveLastLookX = false;

const CColor& ElectricColour()
{
    static const CColor colour(140, 140, 255, 255);
    return colour;
}

CSequence* FindSequence(const char* name)
{
    SequenceList& list = GetSequenceList();
    return list.GetAt(list.FindOrReportMissing(name, 0));
}

// A looping private copy of a listed sound; null when the list lacks it.
CSound* MakeHum(const char* name, uint32_t* index)
{
    // The index goes back to the caller because the destructor must hand the same one to
    // ReleaseCopy.
    SoundList& list = GetSoundList();
    *index = list.FindOrReportMissing(name, 0);
    CSound* sound = list.CreateCopy(*index);
    if (sound)
        sound->SetLooping(true);
    return sound;
}

bool IsPlaying(CSound* sound)
{
    // A null sound or an absent sound system counts as not playing.
    SoundSystem* system = GetSoundSystem();
    return sound && system && system->IsStillPlaying(sound);
}

void StopIfPlaying(CSound* sound)
{
    if (IsPlaying(sound))
        sound->Stop();
}

// Leaves a running sound alone. The catcher's hums are requested on each draw and would otherwise
// restart from the beginning every time.
void PlayIfQuiet(CSound* sound)
{
    if (sound && !IsPlaying(sound))
        sound->Play(0);
}

// Keeps the exact offset in aux and the rounded one for the layer's pixel position. Small steps
// need the exact value: easing 3.0 by 1/6 on whole pixels would round back to 3 forever.
void SetLayerOffset(SpriteLayer* layer, float x, float y)
{
    layer->auxX = x;
    layer->auxY = y;
    layer->offsetX = int32_t(std::lrint(x));
    layer->offsetY = int32_t(std::lrint(y));
}

// Drops the low 3, 2 and 3 bits of red, green and blue. The electric colour 140, 140, 255 becomes
// 17, 35, 31, packed as 0x8C7F.
uint16_t Rgb565(const CColor& colour)
{
    return uint16_t(((colour.red >> 3) << 11) | ((colour.green >> 2) << 5) | (colour.blue >> 3));
}

void DrawElectricityFromStream(MessageStream& stream);
// DrawElectricity passes this handler's address to BeginMessage when it records. The function is
// declared above it because the initializer needs its address.
StreamHandlerFunction s_electricityHandler("!DrawElecticityFromStream", StreamHandlerRegistration::kDemoHandlerFlags,
                                           &DrawElectricityFromStream);

void DrawElectricityFromStream(MessageStream& stream)
{
    // The fields must be read in the order and widths in which DrawElectricity writes them. They
    // are all read before the frame is checked, so the message is consumed even when there is
    // nothing to draw on.
    CColor colour;
    colour.FromRGB565(uint16_t(stream.ReadBits(16)));
    // The count travels as 0 to 4 and stands for 1 to 5 bolts.
    const uint32_t count = stream.ReadRanged(4) + 1;
    const Vector2D from = stream.ReadRangedPair(kRecordMin, kRecordMax, kRecordMin, kRecordMax);
    const Vector2D to = stream.ReadRangedPair(kRecordMin, kRecordMax, kRecordMin, kRecordMax);
    if (CFrameInterface* target = GetDemoRecorder().GetTargetFrame())
        DrawElectricity(target, from, to, colour, count);
}
} // namespace

R250Random& LightningRandom()
{
    static R250Random generator;
    return generator;
}

void ResetShipLookMemory()
{
    g_displayPhase = 0.0f;
    g_haveLastLookX = false;
}

// Looks only at the behaviour in m_AI, not further down its chain. Gives null without a playfield,
// without a ship, or when that behaviour is of another class.
CPlayerShipAI* GetPlayerShipAI()
{
    CPlayfield* field = GetPlayfield();
    CSprite* ship = field ? field->GetList(kListShip)->GetHead() : nullptr;
    return ship ? dynamic_cast<CPlayerShipAI*>(ship->m_AI) : nullptr;
}

CPlayerShipAI::CPlayerShipAI(CLayeredSprite* sprite, CControlSet* controls, uint32_t shipSequence)
    : m_Sprite(sprite), m_Controls(controls)
{
    sprite->m_Flags &= ~CSprite::SPRITE_NO_MOTION;
    sprite->AddLayerEx(GetSequenceList().GetAtOrFirst(shipSequence), 0);
    sprite->AddLayerEx(FindSequence("PS Normal Shield"), 0);
    SpriteLayer* left = sprite->AddLayerEx(FindSequence("Player Parts/Thrust Left"), 0);
    SpriteLayer* right = sprite->AddLayerEx(FindSequence("Player Parts/Thrust Right"), 0);
    sprite->AddLayerEx(FindSequence("PS Small Guns Recoil Left"), 0);
    sprite->AddLayerEx(FindSequence("PS Small Guns Recoil Left"), 0);
    sprite->AddLayerEx(FindSequence("PS Small Guns"), 0);
    // Flames and guns start hidden and take no part in collisions; body and shield keep their
    // flags. EmitThrust hides a flame again, and SetAccessory hides the guns.
    for (uint32_t i = kLeftFlameLayer; i < sprite->GetLayerCount(); ++i)
        sprite->GetLayer(i)->flags &= ~(SpriteLayer::kVisible | SpriteLayer::kCollidable);
    if (left)
        SetLayerOffset(left, 3.0f, 12.0f);
    if (right)
        SetLayerOffset(right, -3.0f, 12.0f);
    m_CanCatchSound = MakeHum("Electric/Can Catch.wav", &m_CanCatchIndex);
    m_HoldSound = MakeHum("Electric/Hold.wav", &m_HoldIndex);
}

CPlayerShipAI::~CPlayerShipAI()
{
    // The sprite deletes its behaviours after its own layers are gone, so
    // the accessory goes without hiding the gun layers.
    delete m_Accessory;
    m_Accessory = nullptr;
    SoundList& list = GetSoundList();
    // The copy is unloaded before its list entry is released. The stored index counts only when a
    // sound was made, hence the test.
    if (m_CanCatchSound)
    {
        Sound_UnloadAndDelete(m_CanCatchSound);
        list.ReleaseCopy(m_CanCatchIndex);
    }
    if (m_HoldSound)
    {
        Sound_UnloadAndDelete(m_HoldSound);
        list.ReleaseCopy(m_HoldIndex);
    }
}

void CPlayerShipAI::SetShipSequence(uint32_t sequenceIndex)
{
    if (m_Sprite->GetLayerCount() > kBodyLayer)
        m_Sprite->GetLayer(kBodyLayer)->cursor.SetSequence(GetSequenceList().GetAtOrFirst(sequenceIndex));
}

// Takes the position from the sprite passed in but the offset from the ship's own shield layer;
// without that layer the offset is 0.
float CPlayerShipAI::GetShieldCentreX(CSprite* sprite) const
{
    const float ox = m_Sprite->GetLayerCount() > kShieldLayer ? m_Sprite->GetLayer(kShieldLayer)->auxX : 0.0f;
    return sprite->m_Position.x + ox;
}

Vector2D CPlayerShipAI::GetShieldCentre() const
{
    const SpriteLayer* shield = m_Sprite->GetLayer(kShieldLayer);
    return {m_Sprite->m_Position.x + shield->auxX, m_Sprite->m_Position.y + shield->auxY};
}

// Side is -1 for the left end and 1 for the right. At size 2, with the shield centred on x 300,
// the ends are at 284 and 316, 16 pixels above the centre.
Vector2D CPlayerShipAI::GetShieldEnd(float side) const
{
    const Vector2D centre = GetShieldCentre();
    return {centre.x + side * kShieldTable[m_ShieldSize].halfWidth, centre.y - 16.0f};
}

void CPlayerShipAI::PushShield(CSprite*, CBallAI* ball)
{
    SpriteLayer* shield = m_Sprite->GetLayer(kShieldLayer);
    const float y = std::min(shield->auxY + ((ball && ball->m_IsSmall) ? 1.5f : 3.5f), 10.0f);
    SetLayerOffset(shield, shield->auxX, y);
}

// With keep, the held ball, the shield's push, the lean and the charger survive; the catcher,
// shield size and accessory are lost either way. Without keep, a held ball is merely forgotten,
// not launched.
void CPlayerShipAI::Reset(CSprite*, bool keep)
{
    if (!keep)
    {
        m_HeldBall.Reset();
        m_HeldBallServed = false;
        // Makes the next Update take its own x as the previous one, so the jump to a new position
        // neither drags the shield nor lights a flame.
        m_PrevX = -1.0f;
        SpriteLayer* shield = m_Sprite->GetLayer(kShieldLayer);
        SetLayerOffset(shield, shield->auxX, 0.0f);
        m_Lean = 0.5f;
        m_ChargerPowerUp = UINT32_MAX;
    }
    m_BallCatcher = false;
    m_ShieldSize = 2;
    SetAccessory(nullptr);
}

// Stops at the last table entry and returns the size now in force, changed or not.
uint32_t CPlayerShipAI::GrowShield(CSprite*)
{
    if (m_ShieldSize < kShieldSizes - 1)
        ++m_ShieldSize;
    return m_ShieldSize;
}

uint32_t CPlayerShipAI::ShrinkShield(CSprite*)
{
    if (m_ShieldSize > 0)
        --m_ShieldSize;
    return m_ShieldSize;
}

bool CPlayerShipAI::EnableBallCatcher(CSprite*)
{
    const bool previous = m_BallCatcher;
    m_BallCatcher = true;
    return previous;
}

void CPlayerShipAI::SetAccessory(CShipAccessory* accessory)
{
    // The old accessory's gun layers are hidden before it is deleted. Nothing is shown here for
    // the new one, and null simply dismounts.
    if (m_Accessory)
    {
        for (uint32_t i = kLeftGunLayer; i <= kTopGunLayer && i < m_Sprite->GetLayerCount(); ++i)
            m_Sprite->GetLayer(i)->flags &= ~SpriteLayer::kVisible;
        delete m_Accessory;
    }
    m_Accessory = accessory;
}

// The offset is relative to the shield, not the ship, so a held ball follows the shield's lag and
// its push.
void CPlayerShipAI::PlaceHeldBall(CSprite* ball)
{
    const Vector2D centre = GetShieldCentre();
    ball->SetPosition({centre.x + m_HeldBallOffset.x, centre.y + m_HeldBallOffset.y});
}

void CPlayerShipAI::HeldBall::Hold(CSprite* sprite)
{
    CBallAI* ball = GetBallOfSprite(sprite);
    // Both pointers are set or cleared together. The behaviour is what ObjectGoing compares, so a
    // sprite without a ball behaviour could never be let go of that way and is not kept.
    m_sprite = ball ? sprite : nullptr;
    m_ball = ball;
}

void CPlayerShipAI::HoldBall(CSprite* shipSprite, CSprite* ballSprite, bool fixed)
{
    m_HeldBall.Hold(ballSprite);
    m_HeldBallServed = fixed;
    ballSprite->m_Velocity = {0.0f, 0.0f};
    if (CBallAI* ball = GetBallOfSprite(ballSprite))
        ball->ResetSpin();
    if (fixed)
        m_HeldBallOffset = {20.0f, -23.0f};
    else
    {
        // Keeps the ball where it touched, as an offset from the shield's centre, so that catching
        // it causes no sideways jump.
        const Vector2D centre = GetShieldCentre();
        m_HeldBallOffset = {ballSprite->m_Position.x - centre.x, ballSprite->m_Position.y - centre.y};
    }
    // The ball must be in place before the collision test below. Each pixel of lift goes into the
    // offset, so later updates keep the raised position.
    PlaceHeldBall(ballSprite);
    // Up until it sits just above the ship; the bound only guards against
    // a ship image taller than the screen.
    for (int guard = 0; guard < 1000 && ballSprite->CollidesWith(shipSprite); ++guard)
    {
        m_HeldBallOffset.y -= 1.0f;
        PlaceHeldBall(ballSprite);
    }
}

void CPlayerShipAI::ReleaseBall(CSprite* shipSprite)
{
    // Read before LetGoOfBall, which clears both the ball and the flag.
    const bool served = GetHeldBall() && m_HeldBallServed;
    LetGoOfBall(shipSprite);
    if (served)
        UiTrace_Write("Play: Ball Served");
}

void CPlayerShipAI::LetGoOfBall(CSprite* shipSprite)
{
    CSprite* held = GetHeldBall();
    if (!held)
        return;
    if (CBallAI* ball = GetBallOfSprite(held))
    {
        // TryCatchBall refuses a ball without this mark, so the catcher does not take the ball
        // straight back as it leaves.
        ball->m_HasBounced = false;
        ball->ServeFromShip(shipSprite);
    }
    m_HeldBall.Reset();
    m_HeldBallServed = false;
}

bool CPlayerShipAI::DetonateBombs()
{
    CPlayfield* field = GetPlayfield();
    if (!field)
        return false;
    bool detonated = false;
    // Detonate is called on the left of the or, so a bomb that has already gone off does not stop
    // the others from being asked.
    for (CSprite* ball = field->GetList(kListBalls)->GetHead(); ball; ball = ball->m_Next)
        if (BallBomb* bomb = BallBomb_OfBall(GetBallOfSprite(ball)))
            detonated = bomb->Detonate() || detonated;
    return detonated;
}

bool CPlayerShipAI::TryCatchBall(CSprite* shipSprite, CSprite* ballSprite)
{
    // The charger charges on every contact, caught or not.
    if (m_ChargerPowerUp != UINT32_MAX)
        if (BallBomb* bomb = BallBomb_OfBall(GetBallOfSprite(ballSprite)))
            bomb->SetCharged();
    if (!m_BallCatcher || GetHeldBall())
        return false;
    // With the button down, Update would release the ball again at once.
    if (m_Controls && m_Controls->IsPressed(kActionShoot))
        return false;
    CBallAI* ball = GetBallOfSprite(ballSprite);
    if (!ball || !ball->m_HasBounced || ball->m_IsExtraBall)
        return false;
    HoldBall(shipSprite, ballSprite, false);
    StopIfPlaying(m_CanCatchSound);
    GetSoundList().PlayByName("Electric/Catch.wav");
    return true;
}

void CPlayerShipAI::Update(CSprite* sprite, uint32_t argument)
{
    // An inactive ship skips everything, including the accessory and the rest of the behaviour
    // chain.
    if (!(sprite->m_Flags & CSprite::SPRITE_ACTIVE))
        return;
    // The controls set the position outright, so no velocity may be left to move the ship as well.
    sprite->m_Velocity = {0.0f, 0.0f};
    if (m_Controls)
    {
        float v = 0.0f;
        if (Joystick* joystick = m_Controls->GetJoystick())
        {
            joystick->Poll();
            // Maps the stick's -1 to 1 onto 0 to 1, the same scale as the mouse's share of the
            // screen width.
            v = (joystick->GetX() + 1.0f) * 0.5f;
        }
        else
        {
            MousePoint mouse{0, 0};
            GetMouseState().GetPosition(&mouse);
            CFrameInterface* screen = BrickGame_GetScreenFrame();
            const float width = screen ? float(screen->GetWidth()) : 800.0f;
            v = float(mouse.x) / width;
        }
        // A held button lets the pointer report beyond the window.
        v = std::clamp(v, 0.0f, 1.0f);
        if (m_ControlsReversed)
            v = 1.0f - v;
        // Whole pixels from 35 to 602. The middle, 0.5, gives 283.5, rounded to 284, so x is 319.
        const float x = float(std::lrint(v * kTravel) + kLeftmostX);
        sprite->m_Position.x = x;
        sprite->m_IntPosition.x = int32_t(x);

        if (m_PrevX == -1.0f)
            m_PrevX = x;
        // Moves the shield against the ship's motion so that it first stays behind; UpdateLook
        // then keeps 0.6 of the gap. A move of 10 to the right gives -10, then -6, and -3.6 after
        // a further update at rest.
        SpriteLayer* shield = m_Sprite->GetLayer(kShieldLayer);
        SetLayerOffset(shield, shield->auxX - (x - m_PrevX), shield->auxY);

        // A flame already burning is left to finish, so steady movement neither restarts its
        // animation nor repeats the sound on each update.
        auto startFlame = [&](uint32_t index) {
            SpriteLayer* flame = m_Sprite->GetLayer(index);
            if (flame->flags & SpriteLayer::kVisible)
                return;
            flame->flags |= SpriteLayer::kVisible;
            flame->cursor.SetPhase(0.0f);
            PlaySoundByName("Thrust.wav");
        };
        // Moving left lights the right flame and lowers the lean towards 0; moving right does the
        // reverse. An unchanged x does neither.
        if (x < m_PrevX)
        {
            startFlame(kRightFlameLayer);
            m_Lean = std::max(m_Lean - kLeanStep, 0.0f);
        }
        if (x > m_PrevX)
        {
            startFlame(kLeftFlameLayer);
            m_Lean = std::min(m_Lean + kLeanStep, 1.0f);
        }
        m_PrevX = x;

        if (CSprite* held = GetHeldBall())
        {
            // Runs after the shield has been shifted, since the ball hangs from it. The previous
            // position gets a random sideways offset from GameRandom; the negative bound is passed
            // as unsigned and cast back. This uses up a play random number in each update with a
            // held ball, so adding or removing a draw shifts the later ones.
            PlaceHeldBall(held);
            Vector2D start = held->m_Position;
            start.x += float(int32_t(GameRandom.NextRange(uint32_t(-5), 5)));
            held->SetPreviousPosition(start);
        }

        CPlayfield* field = GetPlayfield();
        // The button does nothing while the playfield's resume delay runs. Otherwise one press
        // does one thing: a held ball goes first, and the accessory fires only when no bomb
        // detonated.
        if (m_Controls->IsPressed(kActionShoot) && !(field && field->GetResumeDelay() > 0.0f))
        {
            if (GetHeldBall())
                ReleaseBall(sprite);
            else if (!DetonateBombs() && m_Accessory)
                m_Accessory->Fire();
        }
    }
    UpdateLook(sprite);
    // At most one carried starfish goes back to a ball each update.
    if (m_StarfishCount > 0 && GiveStarfishToNearestBall(nullptr))
        --m_StarfishCount;
    // Comes after UpdateLook, so the accessory gets the same phase as the body's tilt in this
    // update.
    if (m_Accessory)
        m_Accessory->Update(1.0f - m_Lean);
    if (m_NextAI)
        m_NextAI->Update(sprite, argument);
}

void CPlayerShipAI::EmitThrust(uint32_t layer, float movement)
{
    SpriteLayer* flame = m_Sprite->GetLayer(layer);
    if (!(flame->flags & SpriteLayer::kVisible))
        return;
    // When the cursor reports the end, the flame is hidden, yet this update still throws its
    // burst.
    if (flame->cursor.Advance())
        flame->flags &= ~SpriteLayer::kVisible;
    CPlayfield* field = GetPlayfield();
    CParticleGeneratorInfo* generator = FindParticleGenerator("Ship Thruster");
    if (!field || !generator)
        return;
    const bool left = layer == kLeftFlameLayer;
    // The burst starts nearer the middle the faster the ship moves: at a movement of 10 the left
    // one is at -12 instead of -17.
    const Vector2D centre{m_Sprite->m_Position.x + (left ? -17.0f + 0.5f * movement : 17.0f - 0.5f * movement),
                          m_Sprite->m_Position.y + 23.0f};
    // A faster ship throws more particles, for this burst only.
    const uint32_t particles = generator->m_Particles;
    // At a movement of 10 the factor is 2.8, so 4 particles become 11. The generator is the shared
    // list item, so its own count must be put back after the spawn or it would grow with every
    // burst.
    generator->m_Particles = uint32_t(std::lrint(float(particles) * (1.0f + movement * 0.06f * 3.0f)));
    field->SpawnSparksInList(&centre, movement, 3.0f, left ? kPlayPi : 0.0f, generator,
                             field->GetList(kListMiddleLayer));
    generator->m_Particles = particles;
}

void CPlayerShipAI::UpdateLook(CSprite* sprite)
{
    SpriteLayer* body = m_Sprite->GetLayer(kBodyLayer);
    // A ship without controls only rocks. Each call adds 1/240 to the phase, so 240 calls make one
    // full swing, and the sine is mapped from -1..1 to the cursor's 0..1.
    if (!m_Controls)
    {
        g_displayPhase += 1.0f / 240.0f;
        body->cursor.SetPhase((std::sin(kPlayTwoPi * g_displayPhase) + 1.0f) * 0.5f);
        return;
    }
    SpriteLayer* shield = m_Sprite->GetLayer(kShieldLayer);
    float y = shield->auxY;
    // The last step lands exactly on 0 instead of passing it. The lean below is clamped at 0.5 for
    // the same reason; overshooting would make it tremble around the middle.
    if (y > 0.0f)
        y = y < 1.0f / 6.0f ? 0.0f : y - 1.0f / 6.0f;
    SetLayerOffset(shield, shield->auxX * 0.6f, y);

    if (m_Lean > 0.5f)
        m_Lean = std::max(m_Lean - kLeanReturn, 0.5f);
    else if (m_Lean < 0.5f)
        m_Lean = std::min(m_Lean + kLeanReturn, 0.5f);

    const float x = sprite->m_Position.x;
    // The first look after a reset counts as no movement, so an old x cannot cause a burst.
    if (!g_haveLastLookX)
    {
        g_lastLookX = x;
        g_haveLastLookX = true;
    }
    const float moved = x - g_lastLookX;
    // At most one of the two movements is above zero, but both flames are served, so that one lit
    // earlier runs to its end after the ship stops or turns.
    EmitThrust(kLeftFlameLayer, std::max(moved, 0.0f));
    EmitThrust(kRightFlameLayer, -std::min(moved, 0.0f));

    body->cursor.SetPhase(1.0f - m_Lean);
    // Set afresh on each update, so growing, shrinking or resetting the shield only has to change
    // m_ShieldSize.
    shield->cursor.SetSequence(FindSequence(kShieldTable[m_ShieldSize].sequence));
    shield->cursor.AdvanceLooping();
    g_lastLookX = x;
}

bool CPlayerShipAI::MixStillState(uint64_t& hash)
{
    // During play this answers false without asking the rest of the chain.
    return !BrickGame_IsPlaying() && MixNextStillState(hash);
}

void CPlayerShipAI::AfterDraw(CSprite*, CFrameInterface* target)
{
    // The lightning changes with the playfield's updates, not with each
    // draw: a draw with no update since the last one (a pause, the level
    // editor, a part of the picture drawn again) draws the same arcs.
    R250Random& lightning = LightningRandom();
    // Seeded now, as its first draw would, so that each draw starts alike.
    if (!lightning.IsSeeded())
        lightning.SeedFromTick(Clock_GetTickCount());
    const uint64_t update = Playfield_GetUpdateCount();
    // Rewinds the shared generator to its state at the first draw since this update. On a new
    // update the state is saved instead, before any of the three drawing steps uses it. Those
    // steps share one sequence, so a change in how many numbers one takes alters the arcs of those
    // after it.
    if (m_LightningUpdate == update)
        lightning = m_LightningAtUpdate;
    else
    {
        m_LightningAtUpdate = lightning;
        m_LightningUpdate = update;
    }
    DrawCatcherField(target);
    DrawChargerLinks(target);
    DrawShieldArcs(target);
}

void CPlayerShipAI::DrawCatcherField(CFrameInterface* target)
{
    if (!m_BallCatcher)
    {
        // The hums are steered from drawing, so switching the catcher off silences them at the
        // next draw.
        StopIfPlaying(m_CanCatchSound);
        StopIfPlaying(m_HoldSound);
        return;
    }
    bool anyNear = false;
    const CColor& colour = ElectricColour();
    if (CPlayfield* field = GetPlayfield())
        for (CSprite* ball = field->GetList(kListBalls)->GetHead(); ball; ball = ball->m_Next)
        {
            // Measured from the ship's sprite, not from the shield ends where the bolts start.
            if (ball->DistanceSquared(m_Sprite) >= kCatcherRangeSquared)
                continue;
            anyNear = true;
            DrawElectricity(target, GetShieldEnd(-1.0f), ball->m_Position, colour, 2);
            DrawElectricity(target, GetShieldEnd(1.0f), ball->m_Position, colour, 2);
        }
    // Only one hum is wanted at a time: the hold sound with a ball in range, else the waiting
    // sound with four bolts across the shield.
    if (anyNear)
    {
        StopIfPlaying(m_CanCatchSound);
        PlayIfQuiet(m_HoldSound);
    }
    else
    {
        PlayIfQuiet(m_CanCatchSound);
        StopIfPlaying(m_HoldSound);
        DrawElectricity(target, GetShieldEnd(1.0f), GetShieldEnd(-1.0f), colour, 4);
    }
}

void CPlayerShipAI::DrawChargerLinks(CFrameInterface* target)
{
    PowerUpList& list = GetPowerUpList();
    // UINT32_MAX means no charger; the second test covers an index the list no longer reaches.
    if (m_ChargerPowerUp == UINT32_MAX || m_ChargerPowerUp >= list.GetCount())
        return;
    // The list may have changed since the index was taken (the editor
    // reloads it): an item of another kind is no charger.
    auto* charger = dynamic_cast<ShipCharger*>(list.VirtualArrayOfBase::GetAt(m_ChargerPowerUp));
    if (!charger)
        return;
    // The overlay and the bolts start from the shield, so they share its lag, while reach is
    // measured from the ship.
    const Vector2D shield = GetShieldCentre();
    const IntPoint offset = charger->GetShipOverlayPosition();
    const Vector2D point{shield.x + float(offset.x), shield.y + float(offset.y)};
    CSequence* sequence = GetSequenceList().GetAt(charger->GetChargerOverlayForShip());
    if (CFrame* frame = sequence ? sequence->GetFrameAtTime() : nullptr)
        target->DrawAt(frame, int32_t(std::lrint(point.x)), int32_t(std::lrint(point.y)), sequence->GetBlitType());
    CPlayfield* field = GetPlayfield();
    if (!field)
        return;
    const float reach = charger->GetChargingEffectLength() * charger->GetChargingEffectLength();
    for (CSprite* ball = field->GetList(kListBalls)->GetHead(); ball; ball = ball->m_Next)
    {
        BallBomb* bomb = BallBomb_OfBall(GetBallOfSprite(ball));
        if (bomb && !bomb->IsCharged() && ball->DistanceSquared(m_Sprite) < reach)
            DrawElectricity(target, point, ball->m_Position, charger->GetChargingEffectColor(),
                            charger->GetChargingEffectLines());
    }
}

void CPlayerShipAI::DrawShieldArcs(CFrameInterface* target)
{
    for (float side : {-1.0f, 1.0f})
    {
        // One bolt on each side, from a point on the body 12 pixels out and 10 up to that end of
        // the shield, whether or not the catcher is on.
        const Vector2D from{m_Sprite->m_Position.x + 12.0f * side, m_Sprite->m_Position.y - 10.0f};
        DrawElectricity(target, from, GetShieldEnd(side), ElectricColour(), 1);
    }
}

void DrawElectricity(CFrameInterface* target, const Vector2D& from, const Vector2D& to, const CColor& colour,
                     uint32_t count)
{
    CDemoRecorder& recorder = GetDemoRecorder();
    if (recorder.IsRecording())
    {
        MessageStream& stream = recorder.GetStream();
        // Only colour, count and end points are recorded, not the jags, so playback draws bolts of
        // its own shape. If the message cannot be begun, the lightning is still drawn.
        if (stream.BeginMessage(&s_electricityHandler, 4))
        {
            stream.WriteBits(Rgb565(colour), 16);
            stream.WriteRanged(std::clamp(count, 1u, 5u) - 1, 4);
            stream.WriteRangedPair(from, kRecordMin, kRecordMax, kRecordMin, kRecordMax);
            stream.WriteRangedPair(to, kRecordMin, kRecordMax, kRecordMin, kRecordMax);
        }
    }
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float a = PlayDirectionAngle(dy, dx);
    // A unit vector at right angles to the line between the points. All the kinks of the bolts are
    // pushed along it.
    const Vector2D p{Math_FastCos(a + kPlayPi / 2.0f), Math_FastSin(a + kPlayPi / 2.0f)};
    const float length = std::sqrt(dx * dx + dy * dy);
    for (uint32_t i = 0; i < count; ++i)
        DrawLightningSegment(target, from, to, p, length, colour);
}

// Splits the line at a displaced midpoint and recurses into both halves. The limit is half as
// large at each level, whatever the bent halves really measure, and a piece is drawn once it falls
// below a random threshold of at least 5. From the largest limit accepted, 100000, fifteen
// halvings give about 3, so the recursion always ends.
void DrawLightningSegment(CFrameInterface* target, const Vector2D& a, const Vector2D& b, const Vector2D& p, float limit,
                          const CColor& colour)
{
    R250Random& random = LightningRandom();
    const float r = 5.0f + float(random.NextInt(5));
    // Limits that are not numbers or absurdly long draw straight.
    if (r > limit || !(limit == limit) || limit > 100000.0f)
    {
        target->DrawLineSubPixel(a.x, a.y, b.x, b.y, colour);
        return;
    }
    // The limit is at least 5 here, so the span is never zero. For a limit of 100 the shift is 50
    // less a random number below 100, which bends the line to either side.
    const uint32_t span = uint32_t(std::lrint(limit));
    const float shift = limit / 2.0f - float(random.NextInt(span));
    const Vector2D m{(a.x + b.x) / 2.0f + p.x * shift, (a.y + b.y) / 2.0f + p.y * shift};
    // Both halves meet at the same midpoint, so the bolt has no gaps. They draw from one
    // generator, so their order is part of what makes a repeated draw look the same.
    DrawLightningSegment(target, a, m, p, limit / 2.0f, colour);
    DrawLightningSegment(target, m, b, p, limit / 2.0f, colour);
}
