// The life of a round on the playfield: set-up and start, the first ball once
// the bricks are laid out, the round clock, completion, the end-of-round
// tally, the next round or the end of the set, and the suggestion of a
// harder setting.
#include <cstdio>
#include <utility>

#include "foundation/File.h"
#include "game/play/PlayBrick.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/CMegOVision.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/BrickHooks.h"
#include "game/play/PlayBrickLayer.h"
#include "game/play/LevelEditorHooks.h"
#include "game/play/Tutorial.h"
#include "game/play/PlayTexts.h"
#include "game/play/Playfield.h"
#include "game/play/PlayBackground.h"
#include "game/play/PlayRound.h"
#include "game/stats/RoundSetHooks.h"
#include "game/stats/CStats.h"
#include "game/play/GeneralObjectList.h"
#include "images/LevelEditorState.h"
#include "images/FrameList.h"
#include "images/FrameOverlay.h"
#include "images/SequenceList.h"
#include "images/TextMacroList.h"
#include "images/TimedTextBox.h"
#include "sound/SoundList.h"

namespace
{
// Spare balls a game starts with: more on Easy.
constexpr uint32_t kSpareBallsEasy = 4;
constexpr uint32_t kSpareBalls = 2;
// This and the three delays below are counted in calls of UpdateRoundClock, not in seconds.
constexpr uint32_t kCompletionDelay = 45;
constexpr uint32_t kTallyStartDelay = 120;
constexpr uint32_t kTallyStep = 19;
constexpr uint32_t kTallyLastBallStep = 60;
constexpr int32_t kRoundCompleteBonus = 1000;
constexpr int32_t kNoShipBonus = 3000;
constexpr int32_t kOptionalBrickPoints = 500;
constexpr int32_t kBallPoints = 500;
constexpr int32_t kSpecialBallPoints = 1000;
constexpr float kMessageSeconds = 4.0f;
constexpr float kShipX = 320.0f;
constexpr float kShipY = 560.0f;
constexpr float kCompletedGameSeconds = 3000.0f;

// Returns a reference, so the empty name for a missing round has to be a static object that
// outlives the call.
const DString& DisplayNameOf(const PlayRound* round)
{
    static const DString none;
    if (!round)
        return none;
    return round->GetShownName();
}

DString RoundCaption(uint32_t roundIndex)
{
    DString number;
    FormatRoundNumber(number, roundIndex);
    DString caption = GetPlayTexts().round.GetText();
    caption += " ";
    caption += number;
    return caption;
}

// Round index of the current round set; null past its count.
PlayRound* CurrentRoundSet_GetRound(uint32_t index)
{
    return RoundSetHooks_CurrentSetRound(index);
}

DString CurrentRoundSet_GetDisplayName()
{
    DString name;
    RoundSetHooks_CurrentSetDisplayName(name);
    return name;
}

CSequence* SmallGore()
{
    SequenceList& list = GetSequenceList();
    return list.GetAt(list.FindOrReportMissing("Small Gore", 0));
}
} // namespace

// Indexes count from 0 and shown numbers from 1: index 0 becomes "1".
void FormatRoundNumber(DString& out, uint32_t index)
{
    out.Format("%d", int(index + 1));
}

uint32_t CurrentRoundSet_GetRoundCount()
{
    return RoundSetHooks_CurrentSetRoundCount();
}

// Exactly one of the two indexes is in use; the other holds UINT32_MAX. GetCurrentRound and
// IsUnrecordedRound tell the two kinds of round apart by that value.
void CPlayfield::SetRoundIndex(uint32_t index, bool fromRoundList)
{
    m_RoundIndex = fromRoundList ? UINT32_MAX : index;
    m_RoundListIndex = fromRoundList ? index : UINT32_MAX;
}

PlayRound* CPlayfield::GetCurrentRound() const
{
    if (m_RoundListIndex != UINT32_MAX)
        return RoundSetHooks_ListedRound(m_RoundListIndex);
    return CurrentRoundSet_GetRound(m_RoundIndex);
}

// True for a round from the round list and for a background that hides the scoreboard. Such rounds
// get no serve, no ball loss and no completion. A playfield without a background counts as
// recorded.
bool CPlayfield::IsUnrecordedRound() const
{
    return m_RoundListIndex != UINT32_MAX || (m_Background && !m_Background->GetShowScoreboard());
}

// Prepares a whole game: spare balls, statistics, ship, then the first round through StartRound.
// With keepGameStats the current game's numbers stay, which ResumeSavedGame relies on for the
// restored score.
void CPlayfield::SetUpRound(uint32_t roundIndex, uint32_t difficulty, bool keepGameStats, bool startedFromEditor,
                            bool showEditorOnlyBricks, bool fromRoundList)
{
    m_StartedFromEditor = startedFromEditor;
    m_ShowEditorOnlyBricks = showEditorOnlyBricks;
    // Set even when the statistics are kept; a resumed game overwrites it afterwards.
    m_SpareBalls = difficulty == kEasyDifficulty ? kSpareBallsEasy : kSpareBalls;
    m_GameOver = false;
    if (!keepGameStats)
    {
        CStats& stats = GetStats();
        stats.ResetCurrentGame();
        BrickHooks_ResetRingRedemption();
        CGameStats& game = stats.GetCurrentGame();
        game.m_PointsScored = 0;
        game.m_LevelOfDifficulty = difficulty;
        game.m_StartingRoundNumber = fromRoundList ? 0 : roundIndex;
        // The game in progress is saved with the statistics: it has reached
        // the round it begins on, never ends before it starts.
        game.m_EndingRoundNumber = roundIndex;
        game.m_StartTime = int64_t(File_GetCurrentFileTime());
        game.m_SecondsPlayed = 0.0f;
        game.m_UsedCheat = false;
    }
    // The ship is made anew only here. StartRound leaves its list alone, so the same ship goes
    // from round to round.
    m_SpriteLists[kListShip]->DeleteAll();
    if (!m_BrickLayer)
    {
        // Looked up until found, then kept. If it stays null, StartRound lays the round out
        // without it.
        GeneralObjectList& objects = GetGeneralObjectList();
        const uint32_t index = objects.Find("Brick Layer", VirtualArrayBase::kNoIndex);
        if (index != VirtualArrayBase::kNoIndex)
            m_BrickLayer = dynamic_cast<PlayBrickLayer*>(objects.GetAt(index));
    }

    auto* shipSprite = new CLayeredSprite();
    shipSprite->SetPosition({kShipX, kShipY});
    auto* ship = new CPlayerShipAI(shipSprite, BrickGame_GetControlSet(0), GetStats().GetCurrentShipArt());
    shipSprite->AddAI(ship);
    m_SpriteLists[kListShip]->Append(shipSprite);

    // Comes last because StartRound resets the ship in the list and copies the game's statistics.
    StartRound(roundIndex, fromRoundList);
}

// Resets everything that belongs to a single round, empties all lists but the ship's, and hands
// the round to the brick layer. Score, spare balls and the ship itself carry over. The first ball
// comes later, from BeginBallInPlay.
void CPlayfield::StartRound(uint32_t roundIndex, bool fromRoundList)
{
    m_ResumeDelay = 0.0f;
    m_ServeWaiting = false;
    m_LastBallSpeed = 0.0f;
    m_RoundLaidOut = false;
    m_ThumbnailRequested = false;
    m_CompletionCountDown = 0;
    m_TallyCountDown = 0;
    m_RoundComplete = false;
    m_FirstCompletion = false;
    m_RoundTime = 0.0f;
    m_RingsThisRound = 0;
    // Must come before GetCurrentRound and IsUnrecordedRound below, which read the indexes.
    SetRoundIndex(roundIndex, fromRoundList);
    for (uint32_t index : {kListBalls, kListExtraBalls, kListPowerUps, kListShots, kListBricks, kListBackLayer,
                           kListMiddleLayer, kListFrontLayer})
        m_SpriteLists[index]->DeleteAll();

    PlayRound* round = GetCurrentRound();
    if (m_BrickLayer)
        m_BrickLayer->Start(round);
    else if (round)
        round->StartRound(true);

    const bool recorded = !IsUnrecordedRound();
    if (recorded && !LevelEditor_IsOpen())
        GetSoundList().PlayByName("Start Round.wav");
    if (CSprite* ship = m_SpriteLists[kListShip]->GetHead())
    {
        auto* shipAI = dynamic_cast<CPlayerShipAI*>(ship->m_AI);
        // Unrecorded rounds run without a ship; the sprite stays in the list, switched off, until
        // a serve wakes it.
        if (!recorded)
            ship->SetActive(false);
        else if (shipAI)
            shipAI->Reset(ship, false);
        if (shipAI)
            shipAI->ResetStarfishCount();
    }

    ShowRoundName();

    // What saving the game for later keeps: the game as the round began.
    CStats& stats = GetStats();
    // SaveGameForLater stores this copy, so a saved game returns to the start of its round.
    CSuspendedGameStats& scratch = stats.GetSuspendScratch();
    scratch.CopyFrom(&stats.GetCurrentGame());
    scratch.m_BallsLeft = m_SpareBalls;

    // Without a machine in the data the round is laid out at once.
    if (!m_BrickLayer)
        BrickHooks_ShowAllAndBeginPlay();
}

void CPlayfield::ShowRoundName()
{
    CMegOVision* board = GetMegOVision();
    // Takes whichever index is in use, since the other holds UINT32_MAX and would give a senseless
    // number.
    const uint32_t index = m_RoundListIndex != UINT32_MAX ? m_RoundListIndex : m_RoundIndex;
    board->ShowMessage(RoundCaption(index).CStr(), CMegOVision::kMainText, 0.0f, false);
    board->AddText(DisplayNameOf(GetCurrentRound()).CStr(), CMegOVision::kSmallText);
    BrickGame_BuildRoundNameTicker();
}

// Always continues in the round set. From a listed round, where m_RoundIndex is UINT32_MAX, the
// sum wraps to 0 and the set's first round begins.
void CPlayfield::NextRound()
{
    StartRound(m_RoundIndex + 1, false);
}

// Begins play once the bricks stand. The ball is served before the bricks are told, so they find
// it on the ship. Unrecorded rounds only tell the bricks and skip the serve, the messages and the
// banner.
void CPlayfield::BeginBallInPlay()
{
    const bool recorded = !IsUnrecordedRound();
    if (recorded)
    {
        ServeBall(false);
        GetSoundList().PlayByName("Ball In Play.wav");
        m_ThumbnailRequested = true;
    }
    for (CSprite* sprite = m_SpriteLists[kListBricks]->GetHead(); sprite; sprite = sprite->m_Next)
        if (PlayBrick* brick = PlayBrick_OfSprite(sprite))
            brick->OnBallInPlay();
    if (!recorded)
        return;

    PlayRound* round = GetCurrentRound();
    const DString& name = DisplayNameOf(round);
    CMegOVision* board = GetMegOVision();
    board->ShowMessage(RoundCaption(m_RoundIndex).CStr(), CMegOVision::kMainText, kMessageSeconds, false);
    board->AddText(name.CStr(), CMegOVision::kSmallText);
    board->AddText(GetPlayTexts().begin.GetText().CStr(), CMegOVision::kMainText);
    DString shown;
    // A round from another set shows the set's name on a line above its own.
    if (!RoundSetHooks_IsStandardSetSelected())
    {
        shown = CurrentRoundSet_GetDisplayName();
        shown += "\n";
    }
    shown += name;
    TimedTextBox* box = GetDefaultTextStyle();
    box->Show(shown, -1.0f, -1);
    // Identifies this showing of the shared text box, so that HideRoundBanner can tell it from
    // later texts.
    m_RoundBannerShow = box->GetShowCount();
}

void CPlayfield::HideRoundBanner()
{
    // The box is asked only when a banner was shown: it looks its font up.
    const uint32_t shown = std::exchange(m_RoundBannerShow, 0u);
    if (shown == 0)
        return;
    TimedTextBox* box = GetDefaultTextStyle();
    // Clears the box only while the banner itself is still up. If the banner was showing 7 and the
    // box now counts 8, another text has replaced it and is left alone.
    if (box->GetShowCount() == shown && box->GetRemaining() > 0.0f)
        box->Show(DString(), 0.0f, -1);
}

// Drives the end of a round with two count-downs that are idle at 0: the first leads to the
// completion message and bonuses, the second to the steps of RoundDone. The playing time runs only
// before completion and while the brick layer is at rest.
void CPlayfield::UpdateRoundClock(float step)
{
    // The test for 0 comes first so that an idle counter is not decremented and wrapped. A count
    // of 45 fires on the 45th call, once.
    if (m_CompletionCountDown != 0 && --m_CompletionCountDown == 0)
    {
        for (CSprite* sprite = m_SpriteLists[kListBalls]->GetHead(); sprite; sprite = sprite->m_Next)
        {
            sprite->m_Velocity = {0.0f, 0.0f};
            if (CBallAI* ball = GetBallOfSprite(sprite))
                ball->m_RoundOver = true;
        }
        const PlayTexts& texts = GetPlayTexts();
        CMegOVision* board = GetMegOVision();
        board->ShowMessage(texts.roundComplete.GetText().CStr(), CMegOVision::kMainText, kMessageSeconds, false);
        AddScore(kRoundCompleteBonus);
        GetSoundList().PlayByName("Level Ending Tune.WAV");
        CSprite* ship = m_SpriteLists[kListShip]->GetHead();
        // A round finished without an active ship earns 1000 + 3000 points.
        if (!ship || !(ship->m_Flags & CSprite::SPRITE_ACTIVE))
        {
            board->AddText(texts.noShipBonus.GetText().CStr(), CMegOVision::kMainText);
            AddScore(kNoShipBonus);
        }
        // The check below already takes one off in this same call, so RoundDone follows 119 calls
        // later.
        m_TallyCountDown = kTallyStartDelay;
        m_BonusMessagePending = true;
    }
    // RoundDone sets the counter again for as long as it has something left to tally.
    if (m_TallyCountDown != 0 && --m_TallyCountDown == 0)
        RoundDone();
    if (!m_RoundComplete && !IsBrickLayerBusy())
    {
        GetStats().GetCurrentGame().m_SecondsPlayed += step;
        m_RoundTime += step;
    }
}

// Looks for a brick that still has to go and, if none is left, starts the completion. Nothing is
// tested while the brick layer is busy, since a half-laid round could look finished.
void CPlayfield::CheckRoundComplete()
{
    if (m_RoundComplete || IsBrickLayerBusy())
        return;
    for (CSprite* sprite = m_SpriteLists[kListBricks]->GetHead(); sprite; sprite = sprite->m_Next)
    {
        // Destroyed bricks can still be in the list and must not hold the round open.
        if (sprite->m_Flags & CSprite::SPRITE_DEAD)
            continue;
        if (PlayBrick* brick = PlayBrick_OfSprite(sprite))
            if (brick->MustBeDestroyedToCompleteRound())
                return;
    }
    // A round without a score is never won; the next pattern is chosen instead.
    if (IsUnrecordedRound())
    {
        BrickGame_SelectMainMenuBrickPattern();
        return;
    }
    // A round whose file did not read (its reader reported it) has no
    // bricks, but it is not won: the set goes on without it.
    if (m_RoundIndex < CurrentRoundSet_GetRoundCount() && !GetCurrentRound())
    {
        SkipUnreadableRound();
        return;
    }
    if (!GetStats().GetCurrentGame().m_UsedCheat)
    {
        // With a cheat the flag keeps the false that StartRound gave it, so the last round does
        // not lead to the completed game screen.
        m_FirstCompletion = false;
        if (CPlayerStatsForRoundSet* progress = GetStats().GetCurrentRoundSetStats())
            if (!progress->HasCompletedRound(m_RoundIndex))
            {
                // The test has to come before the record is raised, or no completion would ever
                // count as the first.
                m_FirstCompletion = true;
                progress->RaiseHighestRoundCompleted(m_RoundIndex);
            }
    }
    SuggestHarderSetting();
    // From here on a lost ball costs nothing, the clock stands still, and this method returns at
    // once.
    m_RoundComplete = true;
    m_CompletionCountDown = kCompletionDelay;
    if (m_StartedFromEditor)
        LevelEditor_RequestReopen();
}

// Moves on without bonus or credit to the next round that can be read. With none left the game
// ends without a delay, and without the completed game screen that RoundDone would show.
void CPlayfield::SkipUnreadableRound()
{
    const uint32_t count = CurrentRoundSet_GetRoundCount();
    uint32_t next = m_RoundIndex + 1;
    // In a set of 8 with indexes 4 and 5 unreadable, a start at 4 passes over 5 and goes on with
    // 6.
    while (next < count && !CurrentRoundSet_GetRound(next))
        ++next;
    if (next < count)
    {
        StartRound(next, false);
        return;
    }
    m_GameOver = true;
    m_GameOverDelay = 0.0f;
    if (m_StartedFromEditor)
        LevelEditor_RequestReopen();
}

void CPlayfield::SuggestHarderSetting()
{
    CPlayerStats* player = GetStats().GetCurrentPlayer();
    if (!player || player->m_LastSelectedDifficulty > kNormalDifficulty)
        return;
    const uint32_t start = GetStats().GetCurrentGame().m_StartingRoundNumber;
    // Keeps the unsigned difference below from wrapping to a huge value, which would pass the
    // test.
    if (m_RoundIndex < start)
        return;
    const uint32_t d = m_RoundIndex - start;
    // Started at index 0, completing index 22 brings the page up if 3 spare balls are left; from
    // index 31 on, the spare balls no longer matter.
    if (d >= 31 || (d >= 22 && m_SpareBalls >= 3))
        ShowTutorialPageNamed("Suggest Harder Setting", false);
}

// Does one step of the tally per call, then sets the count-down for the next and returns. Optional
// bricks are paid first, then the balls, then falling power-ups are waited for; only after that
// does the next round start or the game end.
void CPlayfield::RoundDone()
{
    if (m_BonusMessagePending)
    {
        GetMegOVision()->ShowMessage(GetPlayTexts().bonusPoints.GetText().CStr(), CMegOVision::kMainText,
                                     kMessageSeconds, false);
        m_BonusMessagePending = false;
    }
    for (CSprite* sprite = m_SpriteLists[kListBricks]->GetHead(); sprite; sprite = sprite->m_Next)
    {
        // The search starts from the head each time and does not look at the dead flag, so a paid
        // brick must have left the list before the next step or it would be paid twice.
        if (!BrickHooks_IsOptionalBrick(sprite->m_AI))
            continue;
        AddScore(kOptionalBrickPoints);
        SpawnEffectAtSprite(sprite, SmallGore());
        PlaySoundByName("Score.WAV");
        sprite->m_Flags |= CSprite::SPRITE_DEAD;
        m_TallyCountDown = kTallyStep;
        return;
    }
    if (CSprite* sprite = m_SpriteLists[kListBalls]->GetHead())
    {
        CSprite* ship = m_SpriteLists[kListShip]->GetHead();
        CPlayerShipAI* shipAI = ship ? dynamic_cast<CPlayerShipAI*>(ship->m_AI) : nullptr;
        // The ship has to let go before the ball dies, or it would go on holding a sprite that is
        // about to vanish.
        if (shipAI && shipAI->GetHeldBall() == sprite)
            shipAI->LetGoOfBall(ship);
        CBallAI* ball = GetBallOfSprite(sprite);
        AddScore(ball && ball->HasPlugInsOrIsSmall() ? kSpecialBallPoints : kBallPoints);
        SpawnEffectAtSprite(sprite, SmallGore());
        // More balls follow after 19 updates; the last one is given 60 before the round moves on.
        m_TallyCountDown = sprite->m_Next ? kTallyStep : kTallyLastBallStep;
        PlaySoundByName("Score.WAV");
        sprite->m_Flags |= CSprite::SPRITE_DEAD;
        return;
    }
    // Looks again at the next update, so a power-up still falling can be collected before its list
    // is emptied by StartRound.
    if (m_SpriteLists[kListPowerUps]->GetHead())
    {
        m_TallyCountDown = 1;
        return;
    }
    if (m_RoundIndex + 1 < CurrentRoundSet_GetRoundCount())
    {
        StartRound(m_RoundIndex + 1, false);
        return;
    }
    // The last round completed again, or with a cheat, ends the game without the screen.
    if (m_FirstCompletion)
        ShowCompletedGame();
    m_GameOver = true;
    m_GameOverDelay = 0.0f;
    if (m_StartedFromEditor)
        LevelEditor_RequestReopen();
}

// Gathers the numbers that win screen texts can refer to. The current game is always there;
// without a player or round set statistics, the name or the career values keep their defaults.
PlayMacroValues CollectPlayMacroValues()
{
    CStats& stats = GetStats();
    const CGameStats& game = stats.GetCurrentGame();
    PlayMacroValues values;
    values.roundSetName = CurrentRoundSet_GetDisplayName();
    if (CPlayerStats* player = stats.GetCurrentPlayer())
        values.playerName = player->m_Name;
    values.totalRings = RoundSetHooks_CurrentSetTotalRings();
    values.difficulty = game.m_LevelOfDifficulty;
    values.gamePoints = int32_t(game.m_PointsScored);
    values.gameBricksDestroyed = game.m_BricksDestroyed;
    values.gameBallsLost = game.m_BallsLost;
    values.gameSecondsPlayed = game.m_SecondsPlayed;
    if (CPlayerStatsForRoundSet* progress = stats.GetCurrentRoundSetStats())
    {
        values.ringsFound = progress->GetTotalRingsFound();
        values.careerPoints = int32_t(progress->m_CareerTotals.m_PointsScored);
        values.careerBricksDestroyed = progress->m_CareerTotals.m_BricksDestroyed;
        values.careerBallsLost = progress->m_CareerTotals.m_BallsLost;
        values.careerGamesFinished = progress->m_CareerTotals.m_GamesFinished;
        values.careerSecondsPlayed = progress->m_CareerTotals.m_SecondsPlayed;
        values.careerBestSecondsPlayed = progress->m_CareerBest.m_SecondsPlayed;
    }
    values.now = File_GetCurrentFileTime();
    return values;
}

// Fills the text macros with the game's numbers and shows the win screen. The texts about missed
// rings are replaced by nothing when the set has no ring left to find.
void CPlayfield::ShowCompletedGame()
{
    GetSoundList().PlayByName("Completed Game.wav");

    TextMacroList macros;
    ExpandPlayTextMacros(macros, CollectPlayMacroValues());
    if (RoundSetHooks_HasAllRingsInCurrentSet())
    {
        // The reproaches for missed rings vanish from the screen text.
        macros.AddText(DString("However, a true master of the Umbervaults leaves no ring uncollected. Only when you "
                               "have collected them all will you claim the title of RINGMASTER!"),
                       DString());
        macros.AddText(DString("However, you did not collect all of the Power Rings in that Round Pack. Try again "
                               "and see if you can!"),
                       DString());
    }

    ShowWinScreen(macros, "Completed Game", "Completed Generic", kCompletedGameSeconds);
}

// Shows a win screen and returns only when it is over, so the caller's macros outlive their use. A
// set that awards a trophy uses the trophy's name for both picture and overlay; other sets get the
// plain splash picture with the generic overlay.
void ShowWinScreen(TextMacroList& macros, const char* trophyPicture, const char* genericOverlay, float seconds)
{
    const bool trophy = RoundSetHooks_CurrentSetAwardsTrophy();
    CFrame* frame = FrameList_FindOrReport(trophy ? trophyPicture : "Splash");
    CFrameOverlayOptionsList& overlays = FrameOverlayOptionsList();
    CFrameOverlayOptions* overlay =
        overlays.GetAt(overlays.FindOrReportMissing(trophy ? trophyPicture : genericOverlay, 0));
    BrickGame_ShowSplash(frame, overlay, &macros, seconds);
    // Taken after the splash is up and before the wait, while the win screen is still showing.
    if (trophy)
        BrickGame_SaveScreenShot("Pellorin Win Screen %02d.jpg");
    BrickGame_ResetDrawFrame();
    BrickGame_WaitForSplash();
}
