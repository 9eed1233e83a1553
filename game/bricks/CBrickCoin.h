#pragma once
// The coin: a ring floating in the playfield that balls fly through and
// collect. Its sheet holds the ring rules: the best count per round, the
// round bonus counted into the bank ring by ring, and the extra ball the
// bank buys, counted down ring by ring. The count-up and count-down are
// timed callbacks that outlive the coin and call back into the sheet.
#include <cstdint>

#include "foundation/Vector2D.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CTimedCallbackList.h"
#include "objects/LocalizedStringPair.h"

class CBrickStyleSheetCoin : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetCoin)
public:
    CBrickStyleSheetCoin();
    ~CBrickStyleSheetCoin() override;
    CClassInfo* GetBrickClass() override;
    CSequence* GetPrimarySequence() override;
    // A ring's shapes are smaller than a brick's.
    void ResetToDefaults() override;

    // One ring picked up at the point: the counters, the best count, the
    // completed ring game, the round bonus and the extra-ball check.
    void CollectRing(const Vector2D& position);
    // One step of the round bonus's count-up.
    void CountBonusRing(const Vector2D& position);
    // Starts a redemption when the bank holds the price and none runs.
    void CheckExtraLife(const Vector2D& position);
    // One step of a redemption's count-down.
    void CountDownRedeemedRing();
    // The end of a redemption: the spare ball.
    void ReceiveExtraLife();

    uint32_t m_PrimarySequence = 0;
    uint32_t m_PickupSound = 0;
    uint32_t m_PickupSeq = 0;
    uint32_t m_PickupParticleGen = 0;
    uint32_t m_CoinsPerLevel = 5;
    uint32_t m_BonusCoins = 5;
    float m_BonusCountUpInterval = 1.0f;
    uint32_t m_BonusCountUpSound = 0;
    uint32_t m_BonusPoints = 5000;
    LocalizedStringPair m_GotAllMessage1;
    LocalizedStringPair m_GotAllMessage2;
    uint32_t m_GotAllSound = 0;
    uint32_t m_GotAllTutorial = 0;
    uint32_t m_CoinsForExtraLife = 25;
    LocalizedStringPair m_ExtraLifeMessage1;
    LocalizedStringPair m_ExtraLifeMessage2;
    uint32_t m_ExtraLifeSound = 0;
    uint32_t m_ExtraLifeTutorial = 0;
    float m_RedeemCountDownInterval = 1.0f;
    uint32_t m_RedeemCountDownSound = 0;
    uint32_t m_ReceivedExtraLifeSound = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickCoin : public CBrickBase
{
    DECLARE_CLASS(CBrickCoin)
public:
    CBrickCoin();
    ~CBrickCoin() override;

    void OnAcidContact(BrickAcidContact* contact) override;
    const char* GetTypeDisplayName() override;
    bool LetsHitterPass(CSpriteAI*) override { return true; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    void ApplyStyleSheetImage() override;
    void AnimateImage() override;
    // Collects the ring and destroys the coin; 2.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& direction) override;
    bool CollidesWithBricks() override { return false; }
    // Only a collected coin goes; every other destruction is refused.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    bool m_Collected = false; // not saved

private:
    static void RegisterProperties(CClassInfo& info);
    CBrickStyleSheetCoin* GetSheet();
};

// A timed callback calling an operation of a coin sheet.
class CCoinSheetCallback : public TimedCallback
{
public:
    using Operation = void (CBrickStyleSheetCoin::*)();
    CCoinSheetCallback(CBrickStyleSheetCoin* sheet, Operation operation) : m_Sheet(sheet), m_Operation(operation) {}
    void Fire() override { (m_Sheet->*m_Operation)(); }

private:
    CBrickStyleSheetCoin* m_Sheet;
    Operation m_Operation;
};

// The same with the position it was made for.
class CCoinSheetPositionCallback : public TimedCallback
{
public:
    using Operation = void (CBrickStyleSheetCoin::*)(const Vector2D&);
    CCoinSheetPositionCallback(CBrickStyleSheetCoin* sheet, Operation operation, const Vector2D& position)
        : m_Sheet(sheet), m_Operation(operation), m_Position(position)
    {}
    void Fire() override { (m_Sheet->*m_Operation)(m_Position); }

private:
    CBrickStyleSheetCoin* m_Sheet;
    Operation m_Operation;
    Vector2D m_Position;
};

// Whether a redemption of the game's bank runs: from its start until its
// spare-ball callback has fired or was deleted unfired. One at a time, so
// bonus rings counted during it never buy a second ball with the same rings.
bool IsRingRedemptionRunning();
// Forgets the running redemption (a new game, tests); its callback, should
// it still fire, no longer ends a later one.
void ResetRingRedemption();

// The completed ring game: the in-game menu, the sound and the win screen.
void ShowCompletedRingGame();
