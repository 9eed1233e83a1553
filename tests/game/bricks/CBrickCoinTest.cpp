// Coins and the ring rules: pick-up, the round bonus, the bank's count-up
// and redemption, the best counts and the completed ring game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sound/TestSeams.h"
#include "tests/game/bricks/BrickTypeFixture.h"
#include "game/bricks/CBrickCoin.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CMegOVision.h"
#include "game/play/CTimedCallbackList.h"
#include "game/play/CUILayout.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/TestSeams.h"
#include "game/play/Tutorial.h"
#include "game/play/CPrintPowerUpTextAI.h"
#include "game/powerups/ShotAI.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "game/stats/TestSeams.h"
#include "game/play/GeneralObjectList.h"
#include "images/FrameList.h"
#include "images/FrameOverlay.h"
#include "tests/images/KnownWidthFont.h"
#include "objects/CArrayProperty.h"
#include "platform/TestSeams.h"
#include "sound/CDemoRecorder.h"
#include "tests/support/BoardText.h"
#include "tests/support/ObjectRoundTrip.h"
#include "tests/support/PlayTestReset.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{

// Takes coins from pick-up through the round bonus, the bank and its redemption to the completed
// ring game. The fixture builds sheets, sounds and two round sets in a temporary directory and
// points the global statistics and message board at its own members, which the destructor undoes.
// Collect sends a ball through a coin; bonus steps and redemptions then wait as timed callbacks,
// which a test advances with Tick or runs off at once. Bank is a reference into the current game,
// so tests can set starting amounts directly.
class RingsTest : public BrickTypeTest
{
protected:
    RingsTest()
    {
        // The lists below are set up with relative paths, so the working directory must point into
        // the temporary directory. It is process-wide, which is why the destructor puts it back.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(m_Dir.Path());
        for (const char* name : {"Pickup.wav", "Bonus.wav", "Count Up.wav", "Extra.wav", "Count Down.wav",
                                 "Received.wav", "Completed Ring Game.wav"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        // Rising texts read their look from these options.
        m_Dir.WriteText("Resources/Power Up Text Display Options.Object.txt",
                        "CPowerUpTextDisplayOptions\r\n{\r\n}\r\n");
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
        for (const char* page : {"Got All", "Extra Life"})
            m_Dir.WriteText(std::string("Resources/") + page + ".Tutorial.txt", "");
        // Score=0 keeps the pick-up itself from adding points, so a change in score during the
        // bonus test is the bonus alone.
        WriteSheet("Coin", "CBrickStyleSheetCoin",
                   "\tScore=0\r\n\tPrimary Sequence=Brick\r\n\tPickup Sound=Pickup.wav\r\n"
                   "\tBonus Count Up Sound=Count Up.wav\r\n\tGot All Coins On Level Sound=Bonus.wav\r\n"
                   "\tGot All Coins On Level Tutorial=Got All\r\n\tExtra Life Sound=Extra.wav\r\n"
                   "\tEarned Extra Life Tutorial=Extra Life\r\n\tRedeem Coins Count Down Sound=Count Down.wav\r\n"
                   "\tReceived Extra Life Sound=Received.wav\r\n");
        for (const char* name : {"Default Player Ship", "Ball"}) // the guest's ship, the balls
            WriteSequence(name);
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetTutorialList().RemoveAll();
        GetTutorialList().Setup("Tutorial", "Resources", 0);
        // The sheets are set up last, after the lists holding the sounds, sequences and tutorial
        // pages that the coin sheet refers to by name.
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);

        // Both the special and the generic pictures are registered, so the completion test can
        // tell which pair was chosen.
        for (const char* name : {"Splash", "Completed Ring Game"})
            GetFrameList().GetAt(GetFrameList().AddItem(DString(name)))->Create(8, 8, 16);
        for (const char* name : {"Completed Ring Game", "Completed Ring Generic"})
            FrameOverlayOptionsList().AddItem(DString(name));

        board_.ShowMessage("", 1, 0.0f, false);
        SetMegOVision(&board_);
        ResetScoreBoardFlashes();

        GetRoundSetList().RemoveAll();
        GetRoundSetList().Setup("Round Sets", "Resources", 0);
        rings_ = AddSet(kDefaultRoundSetName, "Just a round"); // the player's default set
        noRings_ = AddSet("No Rings", "no rings in this one");
        stats_.Load(); // no file: one guest
        // From here the global statistics are this fixture's member. It must be detached again
        // before the member is destroyed.
        OverrideStats(&stats_);
        Select(rings_);
    }
    ~RingsTest() override
    {
        // Nothing pending may outlive the sheets it calls.
        GetTimedCallbackList().FireAllNow();
        // This comes after the pending callbacks have run, as they may still write to the
        // statistics, and before stats_ goes away.
        OverrideStats(nullptr);
        // The sets added by this fixture are dropped and the list is set up afresh, so the next
        // test does not start with them.
        GetRoundSetList().RemoveAll();
        GetRoundSetList().Setup("Round Sets", "Resources", 0);
        FrameOverlayOptionsList().RemoveAll();
        GetFrameList().RemoveAll();
        GetGeneralObjectList().RemoveAll();
        SetMegOVision(nullptr);
        ResetScoreBoardFlashes();
        GetTutorialList().RemoveAll();
        std::filesystem::current_path(previous_);
    }

    // A set of two rounds; round 0 holds five coins and the note.
    static CRoundSetUserMade* AddSet(const char* name, const char* note)
    {
        auto* set = new CRoundSetUserMade;
        set->ResetToDefaults();
        set->m_DisplayName = name;
        // Only round 0 gets coins and the note. Round 1 stays empty but still counts as a round
        // where rings can be found.
        for (uint32_t i = 0; i < 2; ++i)
        {
            auto* round = new CBrickLayout;
            round->ResetToDefaults();
            round->m_DisplayName.text = i ? "Two" : "One";
            if (i == 0)
            {
                round->m_Note1 = note;
                auto* bricks =
                    static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks", nullptr));
                CObject* base = round;
                // The array needs its size first, because the loop writes each coin into an
                // existing slot that holds a base class pointer.
                bricks->SetCount(base, 5);
                for (uint32_t k = 0; k < 5; ++k)
                {
                    auto* coin = new CBrickCoin;
                    coin->m_StyleSheetIndex = Sheet("Coin");
                    coin->m_BrickPosition = {40.0f * float(k), 100.0f};
                    *static_cast<CBrickBase**>(bricks->GetElement(base, k)) = coin;
                }
            }
            set->InsertRound(i, round);
        }
        GetRoundSetList().AddSavedSet(name, set);
        return set;
    }
    void Select(CRoundSet* set)
    {
        stats_.SetSelectedRoundSet(GetRoundSetList().IndexOfObject(set));
        // A failing ASSERT leaves only this helper; the test or constructor that called it carries
        // on.
        ASSERT_EQ(GetCurrentRoundSet(), set);
    }

    CPlayerStatsForRoundSet* Progress() { return stats_.GetCurrentRoundSetStats(); }
    uint32_t& Bank() { return stats_.GetCurrentGame().m_CoinsCollected; }
    CBrickCoin* AddCoin(float x = 100.0f) { return Add<CBrickCoin>("Coin", x, 100.0f); }
    // A coin collected by a ball flying through it, as the playfield's pass
    // hands it over.
    void Collect(float x = 100.0f)
    {
        CBrickCoin* coin = AddCoin(x);
        CBallAI* ball = m_Field.CreateBall();
        ball->HitBrick(ball->GetSprite(), coin->m_Sprite, coin->LetsHitterPass(ball), {0.0f, -1.0f});
        ASSERT_TRUE(coin->IsDestroyed());
    }
    static void Tick(float seconds) { GetTimedCallbackList().Tick(seconds); }
    // Walks the front layer and keeps the sprites whose AI is a rising text, in list order; other
    // sprites fail the cast and are skipped.
    std::vector<std::string> RisingTexts() const
    {
        std::vector<std::string> texts;
        for (CSprite* s = m_Field.GetList(kListFrontLayer)->GetHead(); s; s = s->m_Next)
            if (auto* text = dynamic_cast<CPrintPowerUpTextAI*>(s->m_AI))
                texts.push_back(text->m_Text.CStr());
        return texts;
    }
    // The points as "x,y" texts.
    static std::vector<std::string> Points(const Polygon2D& polygon)
    {
        std::vector<std::string> points;
        for (uint32_t i = 0; i < polygon.GetCount(); ++i)
            points.push_back(std::to_string(polygon.GetPoint(i).x) + "," + std::to_string(polygon.GetPoint(i).y));
        return points;
    }
    static uint32_t Page(const char* name) { return GetTutorialList().Find(name, VirtualArrayBase::kNoIndex); }
    // Forced requests do not count: the page must have been asked for in the ordinary way.
    static bool PageAsked(const char* name)
    {
        for (const TutorialRequest& request : GetTutorialRequests())
            if (request.page == Page(name) && !request.force)
                return true;
        return false;
    }

    std::filesystem::path previous_;
    // The clock is declared before the source that holds its address. Members are destroyed in
    // reverse order, so the source goes first; the fonts precede the board for the same reason.
    FakeClock clock_{5000};
    ScopedClockSource clockSource_{&clock_};
    KnownWidthFont fonts_[3];
    CMegOVision board_{&fonts_[0], &fonts_[1], &fonts_[2], 648, 418, 143, 166};
    CStats stats_;
    CRoundSetUserMade* rings_ = nullptr;
    CRoundSetUserMade* noRings_ = nullptr;
};

TEST_F(RingsTest, TheSheetsDefaultsAndBothClassesSaveBackEqual)
{
    CBrickStyleSheetCoin sheet;
    sheet.ResetToDefaults();
    // The polygons are compared as lists of text, so a mismatch prints the differing points.
    EXPECT_EQ(Points(sheet.m_CollisionPoly), Points(MakeClosedRectangle(12.0f, 11.0f)));
    EXPECT_EQ(Points(sheet.m_GridPolygon), Points(MakeClosedRectangle(21.0f, 20.0f)));
    EXPECT_EQ(sheet.m_CoinsPerLevel, 5u);
    EXPECT_EQ(sheet.m_BonusPoints, 5000u);
    EXPECT_EQ(sheet.m_CoinsForExtraLife, 25u);
    EXPECT_EQ(sheet.m_RedeemCountDownInterval, 1.0f);
    // The text keeps its placeholder in the sheet and is filled in when shown; the redemption test
    // expects "25" in its place.
    EXPECT_STREQ(sheet.m_ExtraLifeMessage2.text.CStr(), "%d[Quantity] Rings Redeemed for Additional Ion Sphere");
    EXPECT_EQ(sheet.GetBrickClass(), CBrickCoin::SGetClassInfo());
    ExpectRoundTrips(sheet);
    // The loaded sheet carries sounds and tutorial pages the default one lacks, so those
    // properties are covered by the round trip too.
    ExpectRoundTrips(*GetStyleSheetList().GetAt(Sheet("Coin")));

    CBrickCoin coin;
    coin.ResetToDefaults();
    EXPECT_STREQ(coin.GetTypeDisplayName(), "Coin");
    EXPECT_EQ(coin.GetStyleSheetClass(), CBrickStyleSheetCoin::SGetClassInfo());
    ExpectRoundTrips(coin);
}

TEST_F(RingsTest, ARingCountsIntoTheBankTheRoundAndTheBestCount)
{
    Collect();
    EXPECT_EQ(Bank(), 1u);
    EXPECT_EQ(m_Field.GetRingsThisRound(), 1u);
    EXPECT_EQ(Progress()->GetMostRingsFound(0), 1u);
    EXPECT_EQ(Plays("Pickup.wav"), 1u);
    EXPECT_TRUE(GetScoreBoardFlash(ScoreBoardValue::Coins).IsFlashing());
    EXPECT_TRUE(GetScoreBoardFlash(ScoreBoardValue::CoinsOnLevel).IsFlashing());
    // A single ring starts neither a bonus count-up nor a redemption, so nothing is left waiting.
    EXPECT_FALSE(GetTimedCallbackList().HasEntries());
}

TEST_F(RingsTest, TheFifthRingOfARoundAwardsTheBonusCountedUpOnePerSecond)
{
    // Seeding the round with 4 makes the next ring the fifth without collecting the others, so the
    // bank holds only that one ring.
    m_Field.m_RingsThisRound = 4;
    const int32_t points = PointsScored();
    Collect();
    // rfind with position 0 matches only at the start, so this checks the beginning of the board's
    // text and leaves the rest open.
    EXPECT_EQ(BoardText(board_).rfind("All Rings Collected 5 bonus rings awarded", 0), 0u) << BoardText(board_);
    EXPECT_EQ(board_.GetLineFont(0), &fonts_[1]);
    for (uint32_t i = 0; i < board_.GetLineCount(); ++i)
    {
        if (std::string(board_.GetLine(i).CStr()).find("bonus") != std::string::npos)
        {
            EXPECT_EQ(board_.GetLineFont(i), &fonts_[0]) << i;
        }
    }
    EXPECT_EQ(board_.GetDisplayTime(), 4.0f);
    EXPECT_EQ(PointsScored() - points, 5000);
    EXPECT_EQ(RisingTexts(), std::vector<std::string>{"5 bonus rings awarded"});
    EXPECT_EQ(Plays("Bonus.wav"), 1u);
    EXPECT_TRUE(PageAsked("Got All"));
    // The ring itself is banked at once and each second adds one bonus ring. Before tick 1 the
    // bank is 1, before tick 5 it is 5, and after the last tick it is 1 + 5 = 6.
    for (uint32_t second = 1; second <= 5; ++second)
    {
        EXPECT_EQ(Bank(), second) << second;
        Tick(1.0f);
        EXPECT_EQ(Plays("Count Up.wav"), second);
    }
    EXPECT_EQ(Bank(), 6u);
    EXPECT_FALSE(GetTimedCallbackList().HasEntries());
}

TEST_F(RingsTest, ARingDuringTheCountUpCompletesItFirstAndASixthRingGivesNoSecondBonus)
{
    m_Field.m_RingsThisRound = 4;
    Collect(100.0f);
    // One step has run, so the bank is 2 with four steps waiting. The next ring first completes
    // those, giving 6, and then adds itself, giving 7. The bonus belongs to the fifth ring alone,
    // so the sixth starts no new one.
    Tick(1.0f);
    Collect(200.0f); // the sixth
    EXPECT_EQ(Bank(), 1u + 5u + 1u);
    EXPECT_EQ(Plays("Count Up.wav"), 5u);
    EXPECT_EQ(Plays("Bonus.wav"), 1u);
    EXPECT_FALSE(GetTimedCallbackList().HasEntries());
}

TEST_F(RingsTest, TheBankAtThePriceIsCountedDownAndBuysASpareBall)
{
    struct Case
    {
        uint32_t bankBefore;
        uint32_t ringsBefore; // of this round
        uint32_t bankAfter;
    };
    // The round's fifth ring with 24 banked: the count-up's steps that find
    // the bank at the price start no second redemption.
    for (const Case& c : {Case{24, 0, 0}, Case{24, 4, 5}})
    {
        ResetPlayTestStateAndLog();
        // The override is set again after the reset, so the game keeps using the fixture's
        // statistics.
        OverrideStats(&stats_);
        stats_.ResetCurrentGame();
        Bank() = c.bankBefore;
        m_Field.m_RingsThisRound = c.ringsBefore;
        m_Field.m_SpareBalls = 0;
        Collect(100.0f + 10.0f * float(c.ringsBefore));
        EXPECT_TRUE(IsRingRedemptionRunning());
        EXPECT_EQ(Plays("Extra.wav") > 0, true);
        EXPECT_TRUE(PageAsked("Extra Life"));
        // The count-down takes one ring per second for 25 seconds, and the ball follows two
        // seconds later. After 26 ticks there must still be no spare ball; the 27th brings it.
        for (uint32_t second = 1; second <= 26; ++second)
            Tick(1.0f);
        EXPECT_EQ(m_Field.GetSpareBalls(), 0u) << c.ringsBefore;
        Tick(1.0f);
        EXPECT_EQ(m_Field.GetSpareBalls(), 1u) << c.ringsBefore;
        EXPECT_EQ(Bank(), c.bankAfter) << c.ringsBefore;
        EXPECT_FALSE(IsRingRedemptionRunning());
        EXPECT_FALSE(GetTimedCallbackList().HasEntries()) << c.ringsBefore;
    }
    EXPECT_EQ(RisingTexts().back(), "25 Rings Redeemed for Additional Ion Sphere");
}

TEST_F(RingsTest, ARingDuringARedemptionCompletesItAndThenStartsTheNext)
{
    // The ring makes the bank 56, and two ticks take it to 54 with 23 steps waiting.
    Bank() = 55;
    Collect(100.0f);
    Tick(1.0f);
    Tick(1.0f);
    EXPECT_EQ(Bank(), 54u);
    Collect(200.0f);
    EXPECT_EQ(m_Field.GetSpareBalls(), 1u);
    // The second ring first finishes the running redemption, 56 - 25 = 31, and then adds itself
    // for 32. That is again at least 25, so the next redemption starts.
    EXPECT_EQ(Bank(), 55u - 25u + 2u);
    EXPECT_TRUE(IsRingRedemptionRunning());
    // Both entries belong to the new redemption; a higher count would mean that the completed one
    // left something behind.
    EXPECT_EQ(GetTimedCallbackList().GetCount(), 2u);
    EXPECT_EQ(Plays("Received.wav"), 1u);
    // The steps that were hurried through still play their sounds, so all 25 of the first
    // redemption are counted.
    EXPECT_EQ(Plays("Count Down.wav"), 25u);
}

TEST_F(RingsTest, AResetOrANewGameForgetsTheRedemptionAndItsLateCallbackEndsNoOther)
{
    Bank() = 25;
    Collect();
    ASSERT_TRUE(IsRingRedemptionRunning());
    Tick(2.0f);
    // The reset forgets that a redemption is running but leaves its callbacks in the list, where
    // they still fall due.
    ResetRingRedemption();
    // A new redemption beside the old callbacks, as a count-up step after a
    // new game starts one (a ring would complete the old one first).
    Bank() = 30;
    static_cast<CBrickStyleSheetCoin*>(GetStyleSheetList().GetAt(Sheet("Coin")))->CheckExtraLife({0.0f, 0.0f});
    ASSERT_TRUE(IsRingRedemptionRunning());
    // The old redemption is now 27 seconds old and delivers its ball, while the new one is 25
    // seconds old. The late callback must not mark the new one as finished; two more seconds bring
    // the second ball.
    Tick(25.0f);
    EXPECT_EQ(m_Field.GetSpareBalls(), 1u);
    EXPECT_TRUE(IsRingRedemptionRunning());
    Tick(2.0f);
    EXPECT_EQ(m_Field.GetSpareBalls(), 2u);
    EXPECT_FALSE(IsRingRedemptionRunning());
}

TEST_F(RingsTest, UnrecordedRoundsAndCheatedGamesKeepTheirCounters)
{
    // Round 1 is complete and round 0 lacks one ring, so a recorded fifth ring would complete the
    // ring game. The absent menus and splashes below therefore mean something.
    Progress()->RecordRingsFound(1, 5);
    Progress()->RecordRingsFound(0, 4);
    m_Field.m_RingsThisRound = 4;

    m_Field.m_RoundListIndex = 0; // a round of the round list
    Collect(100.0f);
    // In a round of the round list the coin is destroyed, but neither the bank nor the round's
    // count moves, and no tutorial is requested.
    EXPECT_EQ(Bank(), 0u);
    EXPECT_EQ(m_Field.GetRingsThisRound(), 4u);
    EXPECT_TRUE(GetTutorialRequests().empty());
    EXPECT_EQ(GetGameObjectCalls().splashes.size(), 0u);

    // The largest value stands for no round of the round list, which turns counting on again for
    // the cheated game.
    m_Field.m_RoundListIndex = UINT32_MAX;
    stats_.GetCurrentGame().m_UsedCheat = true;
    Collect(200.0f);
    GetTimedCallbackList().FireAllNow();
    EXPECT_EQ(Bank(), 1u + 5u); // the bonus still counts up
    // The round reached five rings, yet the best count stays at 4, because a game with a cheat
    // does not write to the records.
    EXPECT_EQ(Progress()->GetMostRingsFound(0), 4u);
    EXPECT_EQ(GetGameObjectCalls().inGameMenus, 0u);
    EXPECT_EQ(GetGameObjectCalls().splashes.size(), 0u);
}

TEST_F(RingsTest, TheBestCountOnlyRises)
{
    Progress()->RecordRingsFound(0, 4);
    // Three rings stay below the recorded 4, so the record must not be overwritten by the smaller
    // count.
    for (float x : {100.0f, 200.0f, 300.0f})
        Collect(x);
    EXPECT_EQ(Progress()->GetMostRingsFound(0), 4u);
}

TEST_F(RingsTest, TheLastMissingRingCompletesTheRingGame)
{
    struct Case
    {
        const char* set;
        bool trophy;
        uint32_t round; // the round of the last missing ring
        const char* frame;
        const char* overlay;
    };
    // The special picture pair needs the award flag; without it the set falls back to the generic
    // pair. The third case has its last missing ring in round 1.
    for (const Case& c : {Case{"Rings", true, 0, "Completed Ring Game", "Completed Ring Game"},
                          Case{"Rings", false, 0, "Splash", "Completed Ring Generic"},
                          Case{"No Rings", false, 1, "Splash", "Completed Ring Generic"}})
    {
        ResetPlayTestStateAndLog();
        OverrideStats(&stats_);
        CRoundSetUserMade* set = std::string(c.set) == "No Rings" ? noRings_ : rings_;
        Select(set);
        set->m_AwardTrophy = c.trophy;
        Progress()->ResetToDefaults();
        // For the first two cases round 1 must already be complete, even though it holds no coins.
        // In the third, the note exempts round 0, so round 1 alone decides and nothing is recorded
        // for the other round.
        if (c.round == 0)
            Progress()->RecordRingsFound(1, 5);
        // One short of five, so the ring collected below is the one that completes the set.
        Progress()->RecordRingsFound(c.round, 4);
        m_Field.m_RoundIndex = c.round;
        m_Field.m_RingsThisRound = 4;
        EXPECT_FALSE(HasAllRingsInCurrentRoundSet()) << c.set;
        // Only the difference is checked, so sounds counted before this point do not matter.
        const uint32_t sounds = Plays("Completed Ring Game.wav");
        Collect();
        EXPECT_TRUE(HasAllRingsInCurrentRoundSet()) << c.set;
        const RecordedGameCalls& calls = GetGameObjectCalls();
        EXPECT_EQ(calls.inGameMenus, 1u) << c.set;
        EXPECT_EQ(Plays("Completed Ring Game.wav"), sounds + 1) << c.set;
        ASSERT_EQ(calls.splashes.size(), 1u) << c.set;
        EXPECT_EQ(calls.splashes[0].first, GetFrameList().GetAt(GetFrameList().Find(c.frame, 0))) << c.set;
        EXPECT_EQ(calls.splashes[0].second,
                  FrameOverlayOptionsList().GetAt(FrameOverlayOptionsList().Find(c.overlay, 0)))
            << c.set;
        // Only the set that awards the trophy asks for a screenshot; the other cases expect an
        // empty list.
        EXPECT_EQ(calls.screenShots,
                  c.trophy ? std::vector<std::string>{"Pellorin Win Screen %02d.jpg"} : std::vector<std::string>{})
            << c.set;
        EXPECT_EQ(calls.drawFrameResets, 1u);
        EXPECT_EQ(calls.splashWaits, 1u);
        // The fifth ring also started a bonus count-up. Running it off here keeps its steps from
        // reaching into the next case.
        GetTimedCallbackList().FireAllNow();
    }
}

TEST_F(RingsTest, ACoinRefusesExplosionsFusesAndTheShipAndLetsShotsThrough)
{
    CBrickCoin* coin = AddCoin();
    BrickAcidContact acid;
    coin->OnAcidContact(&acid);
    EXPECT_TRUE(acid.refuse);
    EXPECT_FALSE(coin->MustBeDestroyedToCompleteRound());
    EXPECT_FALSE(coin->CollidesWithBricks());
    coin->Explode(1.1f, 0.0f);
    // At 60 updates per second a fuse of 0.05 would burn for 3 updates, so the ten below leave
    // ample time for a wrongly lit one to go off.
    coin->LightFuse(0.05f);
    for (int update = 0; update < 10; ++update)
        coin->Update(coin->m_Sprite, 0);
    coin->OnShipContact(nullptr);
    // Ship contact takes effect in the next Update, so the coin needs one more before its survival
    // proves anything.
    coin->Update(coin->m_Sprite, 0);
    CShotGunLaser shot;
    shot.HitBrick(coin);
    EXPECT_FALSE(coin->IsDestroyed());
    EXPECT_EQ(Bank(), 0u);
    EXPECT_EQ(Plays("Pickup.wav"), 0u);
}

TEST_F(RingsTest, ADemoRecordsOnlyThePickupSound)
{
    CDemoRecorder& recorder = GetDemoRecorder();
    recorder.Reset();
    // Making this the fifth ring sets off the bonus sound and the count-up as well, which must all
    // stay out of the recording.
    m_Field.m_RingsThisRound = 4;
    CBrickCoin* coin = AddCoin();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
    EXPECT_TRUE(coin->OnHit(&m_Large, {0.0f, -1.0f}));
    // The count-up has to run while the recorder is still recording; after the switch to idle its
    // silence in the stream would prove nothing.
    GetTimedCallbackList().FireAllNow();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);
    // The length is passed explicitly because the stream is binary and may contain zero bytes,
    // which would cut the text short.
    const std::string recorded(reinterpret_cast<const char*>(recorder.GetStream().GetData()),
                               recorder.GetStream().GetLength());

    // The same stream with the pickup sound alone.
    recorder.Reset();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
    PlaySoundById(GetSoundList().Find("Pickup.wav", VirtualArrayBase::kNoIndex));
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);
    const std::string pickup(reinterpret_cast<const char*>(recorder.GetStream().GetData()),
                             recorder.GetStream().GetLength());
    // Two empty streams would also be equal, so the reference must hold something for the
    // comparison to count.
    EXPECT_FALSE(pickup.empty());
    EXPECT_EQ(recorded, pickup);
    // The five count-up sounds were played, so their absence from the stream comes from not being
    // recorded and not from being skipped.
    EXPECT_EQ(Plays("Count Up.wav"), 5u);
}

} // namespace
