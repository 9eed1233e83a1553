/*
 * Counts collected rings and pays out their rewards. HitReaction passes the brick's position to
 * the sheet's CollectRing, which raises both the bank in the game's stats and the round's own
 * count, then judges the two awards: bonus rings for a full round and a spare ball for a full
 * bank. Both are paid out step by step by timed callbacks that call back into the sheet, so the
 * bank keeps moving after the hit. The file-level g_redemption lets one trade of rings for a ball
 * run at a time, whichever sheet started it.
 */
#include "game/bricks/CBrickCoin.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CMegOVision.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CUILayout.h"
#include "game/play/Tutorial.h"
#include "game/play/PlayTexts.h"
#include "game/play/Playfield.h"
#include "game/play/CPrintPowerUpTextAI.h"
#include "game/stats/RoundSetHooks.h"
#include "game/stats/CStats.h"
#include "images/SequenceList.h"
#include "images/TextMacroList.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"
#include "sound/SoundList.h"

namespace
{
constexpr float kMessageSeconds = 4.0f;
constexpr float kWinScreenSeconds = 3.0f;
// Upper bound on the round's count for opening the completion screen in CollectRing.
constexpr uint32_t kFullRingCount = 5;
const LocalizedText s_brickCoinTypeName("Coin", "Brick type name in the level editor");

// The running redemption's serial; 0 while none runs.
uint32_t g_redemption = 0;
// Counts up with each redemption, so that a callback can tell its own redemption from a later one.
uint32_t g_redemptionSerial = 0;

// The spare-ball callback of a redemption: it ends its redemption when it
// fires, or when it goes unfired.
class RedemptionEndCallback : public CCoinSheetCallback
{
public:
    RedemptionEndCallback(CBrickStyleSheetCoin* sheet, uint32_t redemption)
        : CCoinSheetCallback(sheet, &CBrickStyleSheetCoin::ReceiveExtraLife), m_Redemption(redemption)
    {}
    ~RedemptionEndCallback() override
    {
        // A callback deleted before it fires must still free the marker, or CheckExtraLife would
        // go on refusing until ResetRingRedemption is called.
        if (!m_Fired)
            End();
    }
    void Fire() override
    {
        // Set before anything else, so the destructor does not end the redemption again. The
        // marker is then cleared before the base calls ReceiveExtraLife.
        m_Fired = true;
        End();
        CCoinSheetCallback::Fire();
    }

private:
    void End()
    {
        // If redemption 3 was reset and 4 has begun since, the callback of 3 finds 4 here and
        // leaves it running.
        if (g_redemption == m_Redemption)
            g_redemption = 0;
    }
    uint32_t m_Redemption;
    bool m_Fired = false;
};

bool RoundIsUnrecorded()
{
    // Without a playfield the answer is false, so the round counts as recorded.
    CPlayfield* field = GetPlayfield();
    return field && field->IsUnrecordedRound();
}

// The sheet's sounds other than the pickup stay out of demo recordings.
void PlayUnrecorded(uint32_t sound)
{
    if (sound != 0)
        GetSoundList().PlayById(sound);
}

DString TextWith(const LocalizedStringPair& text, const char* macro, uint32_t value)
{
    // The localized text wins when there is one. The macro is then replaced by the number:
    // "%d[Quantity] Rings" with 25 becomes "25 Rings".
    DString out = text.localized.IsEmpty() ? text.text : text.localized;
    out.ReplaceAllWithInt(macro, int(value));
    return out;
}

// Headline and line on the board, the line again as rising text.
void Announce(const LocalizedStringPair& headline, const LocalizedStringPair& line, const char* macro, uint32_t value,
              DString* risingText)
{
    // The line is also handed back through risingText, because the caller knows the position at
    // which to spawn it.
    CMegOVision* board = GetMegOVision();
    board->ShowMessage(TextWith(headline, macro, value).CStr(), 1, kMessageSeconds, false);
    *risingText = TextWith(line, macro, value);
    board->AddText(risingText->CStr(), 0);
}

void AddOneToBank()
{
    // Shared by picked-up and bonus rings. The round's count is left alone here, and CollectRing
    // raises it separately.
    ++GetStats().GetCurrentGame().m_CoinsCollected;
    GetScoreBoardFlash(ScoreBoardValue::Coins).Trigger();
}
} // namespace

bool IsRingRedemptionRunning()
{
    return g_redemption != 0;
}

void ResetRingRedemption()
{
    // The serial is not reset, so a leftover RedemptionEndCallback cannot match the next
    // redemption.
    g_redemption = 0;
}

void ShowCompletedRingGame()
{
    BrickGame_OpenInGameMenu();
    GetSoundList().PlayByName("Completed Ring Game.wav");
    TextMacroList macros;
    // The macros must be filled in before the list goes to ShowWinScreen.
    ExpandPlayTextMacros(macros, CollectPlayMacroValues());
    ShowWinScreen(macros, "Completed Ring Game", "Completed Ring Generic", kWinScreenSeconds);
}

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetCoin, CBrickStyleSheet, 0.0f, &CBrickStyleSheetCoin::RegisterProperties);

void CBrickStyleSheetCoin::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetCoin;
    const auto item = [&info](const char* name, uint32_t Sheet::*member, VirtualArrayBase* list,
                              const char* defaultItem) {
        info.AddProperty(new CListItemProperty(name, Member(member), list, kEditable, defaultItem, {}, true));
    };
    const auto count = [&info](const char* name, const char* unit, uint32_t Sheet::*member, uint32_t value) {
        info.AddProperty(new CUIntProperty(name, unit, Member(member), kEditable, value, {}, 0, 0));
    };
    const auto seconds = [&info](const char* name, float Sheet::*member) {
        info.AddProperty(new CFloatProperty(name, "Seconds", Member(member), kEditable, 1.0f, {}, 0.0f, 0.0f, 0.1f));
    };
    const auto text = [&info](const char* name, LocalizedStringPair Sheet::*member, const char* value) {
        info.AddProperty(new CStringProperty(name, Member(member), kEditable, value, {}));
    };
    item("Primary Sequence", &Sheet::m_PrimarySequence, &GetSequenceList(), nullptr);
    item("Pickup Sound", &Sheet::m_PickupSound, &GetSoundList(), nullptr);
    item("Pickup Seq", &Sheet::m_PickupSeq, &GetSequenceList(), "!None");
    item("Pickup Particle Gen", &Sheet::m_PickupParticleGen, &GetParticleGeneratorList(), nullptr);
    count("Got All On Level/Coins Per Level", "Coins", &Sheet::m_CoinsPerLevel, 5);
    count("Got All On Level/Got All Coins Bonus Coins", "Coins", &Sheet::m_BonusCoins, 5);
    seconds("Got All On Level/Time Between Bonus Coin Count Up", &Sheet::m_BonusCountUpInterval);
    item("Got All On Level/Bonus Count Up Sound", &Sheet::m_BonusCountUpSound, &GetSoundList(), nullptr);
    count("Got All On Level/Got All Coins Bonus Points", "Points", &Sheet::m_BonusPoints, 5000);
    text("Got All On Level/Got All Coins On Level Message 1", &Sheet::m_GotAllMessage1, "All Rings Collected");
    text("Got All On Level/Got All Coins On Level Message 2", &Sheet::m_GotAllMessage2,
         "%d[BonusAmount] bonus rings awarded");
    item("Got All On Level/Got All Coins On Level Sound", &Sheet::m_GotAllSound, &GetSoundList(), nullptr);
    item("Got All On Level/Got All Coins On Level Tutorial", &Sheet::m_GotAllTutorial, &GetTutorialList(), nullptr);
    count("Extra Life/Coins Needed For Extra Life", "Coins", &Sheet::m_CoinsForExtraLife, 25);
    text("Extra Life/Extra Life Message 1", &Sheet::m_ExtraLifeMessage1, "Ion Sphere");
    text("Extra Life/Extra Life Message 2", &Sheet::m_ExtraLifeMessage2,
         "%d[Quantity] Rings Redeemed for Additional Ion Sphere");
    item("Extra Life/Extra Life Sound", &Sheet::m_ExtraLifeSound, &GetSoundList(), nullptr);
    item("Extra Life/Earned Extra Life Tutorial", &Sheet::m_ExtraLifeTutorial, &GetTutorialList(), nullptr);
    seconds("Extra Life/Time Between Redeem Coins Count Down", &Sheet::m_RedeemCountDownInterval);
    item("Extra Life/Redeem Coins Count Down Sound", &Sheet::m_RedeemCountDownSound, &GetSoundList(), nullptr);
    item("Extra Life/Received Extra Life Sound", &Sheet::m_ReceivedExtraLifeSound, &GetSoundList(), nullptr);
}

CBrickStyleSheetCoin::CBrickStyleSheetCoin()
{
    ConstructOwnPropertyValues();
    // The coin registers no property for these inherited polygons, so it sets their sizes by hand.
    // ResetToDefaults repeats the same numbers and has to be kept in step.
    m_CollisionPoly = MakeClosedRectangle(12.0f, 11.0f);
    m_GridPolygon = MakeClosedRectangle(21.0f, 20.0f);
}

CBrickStyleSheetCoin::~CBrickStyleSheetCoin()
{
    DestructOwnPropertyValues();
}

void CBrickStyleSheetCoin::ResetToDefaults()
{
    // The base reset runs first, so that the coin's own shapes are what remains.
    CBrickStyleSheet::ResetToDefaults();
    m_CollisionPoly = MakeClosedRectangle(12.0f, 11.0f);
    m_GridPolygon = MakeClosedRectangle(21.0f, 20.0f);
}

CClassInfo* CBrickStyleSheetCoin::GetBrickClass()
{
    return CBrickCoin::SGetClassInfo();
}

CSequence* CBrickStyleSheetCoin::GetPrimarySequence()
{
    return GetSequenceList().GetAt(m_PrimarySequence);
}

void CBrickStyleSheetCoin::CollectRing(const Vector2D& position)
{
    CPlayfield* field = GetPlayfield();
    // In an unrecorded round a ring changes neither bank, record nor score, although HitReaction
    // still removes the brick and plays its pickup effects.
    if (!field || field->IsUnrecordedRound())
        return;
    CStats& stats = GetStats();
    AddOneToBank();
    ++field->m_RingsThisRound;
    const uint32_t rings = field->m_RingsThisRound;
    const uint32_t round = field->GetRoundIndex();
    CPlayerStatsForRoundSet* progress = stats.GetCurrentRoundSetStats();
    // A record needs a game without cheats and a count above the best so far: with a best of 3,
    // the third ring changes nothing and the fourth is stored.
    if (!stats.GetCurrentGame().m_UsedCheat && progress && rings > progress->GetMostRingsFound(round))
    {
        progress->RecordRingsFound(round, rings);
        // A sixth ring may still set a record, but it no longer brings up the completion screen.
        if (rings <= kFullRingCount && RoundSetHooks_HasAllRingsInCurrentSet())
            ShowCompletedRingGame();
    }
    GetScoreBoardFlash(ScoreBoardValue::CoinsOnLevel).Trigger();
    // A running count-up or count-down completes before this ring is judged.
    GetTimedCallbackList().FireAllNow();
    // The test for equality pays the award once as the count climbs: with 5 coins per level the
    // fifth ring earns it and the sixth does not.
    if (rings == m_CoinsPerLevel)
    {
        DString line;
        Announce(m_GotAllMessage1, m_GotAllMessage2, "%d[BonusAmount]", m_BonusCoins, &line);
        PlayUnrecorded(m_GotAllSound);
        if (!RoundIsUnrecorded())
            ShowTutorialPage(m_GotAllTutorial, false);
        // Bonus rings arrive one at a time, m_BonusCoins calls in all, while the points below are
        // added at once.
        GetTimedCallbackList().Add(
            new CCoinSheetPositionCallback(this, &CBrickStyleSheetCoin::CountBonusRing, position),
            m_BonusCountUpInterval, m_BonusCoins);
        field->AddScore(int32_t(m_BonusPoints));
        CPrintPowerUpTextAI::Spawn(position, line);
    }
    // Runs for each counted ring, whether or not the round's award was just given. Bonus rings
    // make the same check from CountBonusRing.
    CheckExtraLife(position);
}

void CBrickStyleSheetCoin::CountBonusRing(const Vector2D& position)
{
    // Goes into the bank but not into m_RingsThisRound, so a bonus ring cannot help to complete
    // the round. It can fill the bank and start a redemption.
    AddOneToBank();
    PlayUnrecorded(m_BonusCountUpSound);
    CheckExtraLife(position);
}

void CBrickStyleSheetCoin::CheckExtraLife(const Vector2D& position)
{
    const uint32_t price = m_CoinsForExtraLife;
    // At a price of 25, a bank of 24 returns here and 25 goes on. The end of a redemption does not
    // trigger this check, so a bank that is still full waits for the next ring.
    if (IsRingRedemptionRunning() || GetStats().GetCurrentGame().m_CoinsCollected < price)
        return;
    DString line;
    Announce(m_ExtraLifeMessage1, m_ExtraLifeMessage2, "%d[Quantity]", price, &line);
    PlayUnrecorded(m_ExtraLifeSound);
    if (!RoundIsUnrecorded())
        ShowTutorialPage(m_ExtraLifeTutorial, false);
    // The marker has to be set before the RedemptionEndCallback below is built, since that copies
    // the serial. After 4294967295 the counter wraps to 0, which is skipped in favour of 1.
    g_redemption = ++g_redemptionSerial;
    if (g_redemption == 0)
        g_redemption = ++g_redemptionSerial; // 0 means none
    const float interval = m_RedeemCountDownInterval;
    CTimedCallbackList& callbacks = GetTimedCallbackList();
    // The price is not taken at once: each tick removes one ring through CountDownRedeemedRing.
    callbacks.Add(new CCoinSheetCallback(this, &CBrickStyleSheetCoin::CountDownRedeemedRing), interval, price);
    // The ball comes two intervals later than price times interval, which leaves time for the
    // countdown to finish: a price of 25 at 1 second gives 27 seconds.
    callbacks.Add(new RedemptionEndCallback(this, g_redemption), float(price + 2) * interval, 1);
    CPrintPowerUpTextAI::Spawn(position, line);
}

void CBrickStyleSheetCoin::CountDownRedeemedRing()
{
    uint32_t& bank = GetStats().GetCurrentGame().m_CoinsCollected;
    // The bank is unsigned, so taking one from 0 would wrap to a huge count. The sound below plays
    // on each tick regardless.
    if (bank > 0)
    {
        --bank;
        GetScoreBoardFlash(ScoreBoardValue::Coins).Trigger();
    }
    PlayUnrecorded(m_RedeemCountDownSound);
}

void CBrickStyleSheetCoin::ReceiveExtraLife()
{
    PlayUnrecorded(m_ReceivedExtraLifeSound);
    // With no playfield by the time the callback fires, the sound plays but no ball is added.
    if (CPlayfield* field = GetPlayfield())
        field->AddSpareBall();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickCoin, CBrickBase, 0.0f, &CBrickCoin::RegisterProperties);

void CBrickCoin::RegisterProperties(CClassInfo&) {}

CBrickCoin::CBrickCoin()
{
    ConstructOwnPropertyValues();
}

CBrickCoin::~CBrickCoin()
{
    DestructOwnPropertyValues();
}

void CBrickCoin::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

const char* CBrickCoin::GetTypeDisplayName()
{
    return s_brickCoinTypeName.CStr();
}

CClassInfo* CBrickCoin::GetStyleSheetClass()
{
    return CBrickStyleSheetCoin::SGetClassInfo();
}

CBrickStyleSheetCoin* CBrickCoin::GetSheet()
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    return sheet ? static_cast<CBrickStyleSheetCoin*>(sheet) : nullptr;
}

void CBrickCoin::ApplyStyleSheetImage()
{
    CBrickStyleSheetCoin* sheet = GetSheet();
    AddLayerAtRandomPhase(m_Sprite, sheet ? sheet->GetPrimarySequence() : nullptr);
}

void CBrickCoin::AnimateImage()
{
    LoopFirstLayer(m_Sprite);
}

uint32_t CBrickCoin::HitReaction(CSpriteAI*, const Vector2D&)
{
    // A coin that is already collected ignores further hits, so one brick cannot be counted twice.
    if (m_Collected || !m_Sprite)
        return kHitNoEffect;
    // Taken by value, so the award callbacks keep a position that does not depend on the sprite.
    const Vector2D position = m_Sprite->m_Position;
    if (CBrickStyleSheetCoin* sheet = GetSheet())
    {
        sheet->CollectRing(position);
        // Unlike the sheet's other sounds, this one does not go through PlayUnrecorded.
        PlaySoundById(sheet->m_PickupSound);
        if (CPlayfield* field = GetPlayfield())
        {
            if (sheet->m_PickupSeq != 0)
                field->SpawnEffectAtSprite(m_Sprite, GetSequenceList().GetAt(sheet->m_PickupSeq));
            if (sheet->m_PickupParticleGen != 0)
                field->SpawnSparksOverBrick(m_Sprite, GetParticleGeneratorList().GetAt(sheet->m_PickupParticleGen),
                                            sheet);
        }
    }
    // Must be set before Destroy, because OnDestroyed refuses a coin that has not been collected.
    m_Collected = true;
    Destroy({});
    return kHitDestroys;
}

uint32_t CBrickCoin::OnDestroyed(const BrickDestroyInfo&)
{
    // Destruction from any other cause finds m_Collected false and is refused, so the coin stays
    // until HitReaction takes it.
    return m_Collected ? kDestroyGoesOn : kDestroyRefused;
}
