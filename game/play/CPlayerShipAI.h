#pragma once
// The player's paddle: turns the controls into a horizontal position,
// animates the body's tilt, the lagging shield and the thrust flames,
// holds, launches and catches balls, fires the mounted accessory and draws
// the catcher's and the shield's lightning. Built without a control set it
// is the idle display ship of the player dialogs. Never saved: it answers
// with CSpriteAI's class information.
#include <cstdint>

#include "foundation/Color.h"
#include "foundation/R250Random.h"
#include "foundation/Vector2D.h"
#include "game/play/CSpriteAI.h"
#include "objects/ObjectWatchers.h"

class CBallAI;
class CControlSet;
class CLayeredSprite;
class CShipAccessory;
class CSound;
class CSprite;

class CPlayerShipAI : public CSpriteAI
{
public:
    enum Layer : uint32_t
    {
        kBodyLayer = 0,
        kShieldLayer = 1,
        kLeftFlameLayer = 2,
        kRightFlameLayer = 3,
        kLeftGunLayer = 4,
        kRightGunLayer = 5,
        kTopGunLayer = 6,
    };
    static constexpr uint32_t kShieldSizes = 5;
    static constexpr int32_t kLeftmostX = 35;
    static constexpr float kTravel = 567.0f;

    CPlayerShipAI(CLayeredSprite* sprite, CControlSet* controls, uint32_t shipSequence);
    ~CPlayerShipAI() override;

    void Update(CSprite* sprite, uint32_t argument) override;
    void AfterDraw(CSprite* sprite, CFrameInterface* target) override;
    // The shield's arcs flicker while the ship is in play; outside play it is
    // not drawn.
    bool MixStillState(uint64_t& hash) override;
    void SyncWithDemoStream() override {}

    void SetShipSequence(uint32_t sequenceIndex);
    float GetShieldCentreX(CSprite* sprite) const;
    Vector2D GetShieldCentre() const;
    void PushShield(CSprite* sprite, CBallAI* ball);
    void Reset(CSprite* sprite, bool keep);
    uint32_t GrowShield(CSprite* sprite);
    uint32_t ShrinkShield(CSprite* sprite);
    bool EnableBallCatcher(CSprite* sprite);
    void SetChargerPowerUp(uint32_t index) { m_ChargerPowerUp = index; }
    // Takes ownership; deletes the one mounted before.
    void SetAccessory(CShipAccessory* accessory);
    CShipAccessory* GetAccessory() const { return m_Accessory; }
    bool TryCatchBall(CSprite* shipSprite, CSprite* ballSprite);
    // Fixed: the serve's hold, just above the ship; else where it was caught.
    void HoldBall(CSprite* shipSprite, CSprite* ballSprite, bool fixed);
    // The held ball leaves the ship; the trace's "Play: Ball Served" when
    // it is the one the serve put there.
    void ReleaseBall(CSprite* shipSprite);
    // The same, but no serve: the round's tally takes the ball.
    void LetGoOfBall(CSprite* shipSprite);
    CSprite* GetHeldBall() const { return m_HeldBall.Sprite(); }
    void AddStarfish() { ++m_StarfishCount; }
    void ResetStarfishCount() { m_StarfishCount = 0; }
    void UpdateLook(CSprite* sprite);

    CLayeredSprite* m_Sprite;
    CControlSet* m_Controls;
    float m_PrevX = -1.0f;
    uint32_t m_ShieldSize = 2;
    float m_Lean = 0.5f;
    bool m_ControlsReversed = false;
    bool m_BallCatcher = false;
    uint32_t m_ChargerPowerUp = UINT32_MAX;
    // The ball the ship holds, named by its behaviour: a ball that goes, by
    // whatever path, is let go of as it goes. While the behaviour lives its
    // sprite does: a sprite deletes its behaviours as it goes.
    class HeldBall final : public ObjectWatcher
    {
    public:
        // None for a sprite that is no ball.
        void Hold(CSprite* sprite);
        void Reset()
        {
            m_sprite = nullptr;
            m_ball = nullptr;
        }
        CSprite* Sprite() const { return m_ball ? m_sprite : nullptr; }
        void ObjectGoing(CObject* object) override
        {
            if (object == m_ball)
                Reset();
        }

    private:
        CSprite* m_sprite = nullptr;
        const CObject* m_ball = nullptr;
    };
    HeldBall m_HeldBall;
    // The held ball is the serve's, not a caught one.
    bool m_HeldBallServed = false;
    Vector2D m_HeldBallOffset{0.0f, 0.0f};
    CShipAccessory* m_Accessory = nullptr;
    uint32_t m_StarfishCount = 0;
    CSound* m_CanCatchSound = nullptr;
    CSound* m_HoldSound = nullptr;

private:
    // Asks every bomb of list 0 to detonate; true when one did.
    bool DetonateBombs();
    void DrawCatcherField(CFrameInterface* target);
    // The charger of the bomb-ball power-up and its bolts to the uncharged
    // bombs in reach.
    void DrawChargerLinks(CFrameInterface* target);
    void DrawShieldArcs(CFrameInterface* target);
    Vector2D GetShieldEnd(float side) const;
    void PlaceHeldBall(CSprite* ball);
    void EmitThrust(uint32_t layer, float movement);

    uint32_t m_CanCatchIndex = 0;
    uint32_t m_HoldIndex = 0;
    // The lightning generator as the first draw since the playfield's
    // latest update found it, and that update's number.
    R250Random m_LightningAtUpdate;
    uint64_t m_LightningUpdate = UINT64_MAX; // none yet
};

// The behaviour of the first sprite of list 3, or null.
CPlayerShipAI* GetPlayerShipAI();

// Lightning of count bolts from one point to another, recorded while a
// demo is recorded. Draws with its own generator, never the play one.
void DrawElectricity(CFrameInterface* target, const Vector2D& from, const Vector2D& to, const CColor& colour,
                     uint32_t count);
void DrawLightningSegment(CFrameInterface* target, const Vector2D& a, const Vector2D& b, const Vector2D& p, float limit,
                          const CColor& colour);
// The generator of the lightning (drawing only); the driver seeds it.
R250Random& LightningRandom();
