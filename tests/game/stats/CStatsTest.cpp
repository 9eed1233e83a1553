/*
 * Checks how the player statistics are kept in memory, saved to "Stats.dat" and read back from
 * whole, old, damaged, oversized or replaced files. The fixture makes a temporary folder the
 * working folder, so the fixed file name used by Load and Save lands there. A typical test fills a
 * CStats, or writes the file's bytes itself, then loads it and compares the players, the reports
 * shown and the copies kept beside the file. Because a load can mend and save the file at once,
 * many tests load a second time and expect silence. Saves that are killed or run into a file size
 * limit happen in child processes that share the folder.
 */
#include "game/stats/CStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "foundation/File.h"
#include "game/rounds/CRoundSet.h"
#include "blit/BlitTypeRegistration.h"
#include "images/SequenceList.h"
#include "objects/ClassRegistry.h"
#include "tests/support/ObjectSaveRecorder.h"
#include "tests/support/ChildAction.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// The lists the statistics name, over the round sets in "Sets" of the
// working folder.
void PrepareStatsLists()
{
    // The path is made absolute from the working folder, so the caller must have changed into the
    // test's folder first.
    GetRoundSetList().Setup("Round Sets", (std::filesystem::current_path().string() + "/Sets").c_str(), 0x20);
    RegisterBlitTypes();
    // The sequence list is global and lasts through the whole run. The ship is therefore added
    // only once, however many tests call this.
    if (GetSequenceList().Find("Default Player Ship", VirtualArrayBase::kNoIndex) == VirtualArrayBase::kNoIndex)
        GetSequenceList().AddItem(DString("Default Player Ship"));
}

// Runs each test in a fresh working folder holding the standard round set
// and with the default ship listed.
class StatsTest : public ::testing::Test
{
protected:
    // The order matters: the old working folder is remembered before it is left, and the set files
    // are there before the list is set up on them. The files are empty because the statistics need
    // only the names of the sets.
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        std::filesystem::create_directory("Sets");
        folder_.WriteText("Sets/Pellorin Umbervaults Standard.PellorinUV", "");
        folder_.WriteText("Sets/Mine.PellorinUV", "");
        PrepareStatsLists();
    }
    // The working folder is changed back before folder_, a member, is destroyed, so the process
    // does not stand in a folder that is being deleted.
    void TearDown() override { std::filesystem::current_path(previous_); }

    // The caller hands the new player to AddPlayer, and no test deletes it. The name is given
    // after the reset, so that the reset cannot take it away.
    static CPlayerStats* NewPlayer(const char* name)
    {
        auto* player = new CPlayerStats;
        player->ResetToDefaults();
        player->m_Name = DString(name);
        return player;
    }
    // Joins the names in list order with commas, so one comparison checks the count, the order and
    // the place of the guest together.
    static std::string Names(const CStats& stats)
    {
        std::string out;
        for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
            out += std::string(i ? "," : "") + stats.GetPlayer(i)->m_Name.CStr();
        return out;
    }
    std::string Bytes(const char* name) const { return TempFolder::ReadFile(folder_.File(name)); }
    void Write(const char* name, const std::string& bytes) const
    {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before a following Load opens it.
        std::ofstream(folder_.File(name), std::ios::binary) << bytes;
    }

    TempFolder folder_;
    std::filesystem::path previous_;
};

TEST_F(StatsTest, AMissingOrEmptyFileGivesOneGuest)
{
    for (bool empty : {false, true})
    {
        if (empty)
            Write("Stats.dat", "");
        ReportCapture reports;
        CStats stats;
        stats.Load();
        EXPECT_EQ(Names(stats), "Anonymous Guest");
        EXPECT_EQ(stats.GetCurrentPlayerIndex(), 0u);
        EXPECT_TRUE(reports.Reports().empty());
    }
}

TEST_F(StatsTest, PlayersAreAddedBeforeTheGuestAndDeletionMovesTheCurrentOne)
{
    CStats stats;
    stats.Load();
    stats.AddPlayer(NewPlayer("A"));
    // A player who is added becomes the current one. A stands at 0 and the guest moves to 1.
    EXPECT_EQ(stats.GetCurrentPlayerIndex(), 0u);
    stats.AddPlayer(NewPlayer("B"));
    EXPECT_EQ(Names(stats), "A,B,Anonymous Guest");
    EXPECT_EQ(stats.GetCurrentPlayerIndex(), 1u);

    stats.AddPlayer(NewPlayer("C"));
    // C stands at 2 and is current. Deleting the current player makes the first one current, and
    // not the one that moves into the free place.
    stats.SetCurrentPlayer(2);
    stats.DeletePlayer(2);
    EXPECT_EQ(Names(stats), "A,B,Anonymous Guest");
    EXPECT_EQ(stats.GetCurrentPlayerIndex(), 0u);

    stats.AddPlayer(NewPlayer("D"));
    // The list is A, B, D and the guest, with the guest current at 3. Deleting A moves the guest
    // to 2, and the index follows, so the same player stays current.
    stats.SetCurrentPlayer(3);
    stats.DeletePlayer(0);
    EXPECT_EQ(stats.GetCurrentPlayerIndex(), 2u);
    stats.DeletePlayer(9); // past the end: nothing
    EXPECT_EQ(stats.GetPlayerCount(), 3u);
}

TEST_F(StatsTest, ACurrentPlayerPastTheListReadsAsTheLast)
{
    {
        CStats stats;
        stats.Load();
        stats.AddPlayer(NewPlayer("A"));
        stats.AddPlayer(NewPlayer("B"));
        // 7 is past the three players. Loading brings it down to the last index, 2, instead of
        // leaving an index that reads outside the list.
        stats.SetCurrentPlayer(7);
        ASSERT_TRUE(stats.Save());
    }
    CStats stats;
    stats.Load();
    EXPECT_EQ(stats.GetPlayerCount(), 3u);
    EXPECT_EQ(stats.GetCurrentPlayerIndex(), 2u);
}

TEST_F(StatsTest, RingsRoundsAndCheckPoints)
{
    CPlayerStatsForRoundSet record;
    // Recording for round 4 makes the list five entries long. The rounds before it that were never
    // played read as 0.
    record.RecordRingsFound(4, 3);
    ASSERT_EQ(record.GetRingRoundCount(), 5u);
    for (uint32_t round : {0u, 1u, 2u, 3u})
        EXPECT_EQ(record.GetMostRingsFound(round), 0u);
    EXPECT_EQ(record.GetMostRingsFound(4), 3u);
    // A lower count later does not replace the best one.
    record.RecordRingsFound(4, 2);
    EXPECT_EQ(record.GetMostRingsFound(4), 3u);
    // 7 is more than a round holds and counts as 5. The total is then 5 for round 1 and 3 for
    // round 4, which makes 8.
    record.RecordRingsFound(1, 7);
    EXPECT_EQ(record.GetTotalRingsFound(), 8u);
    EXPECT_TRUE(record.HasAllRingsInRound(1));
    EXPECT_FALSE(record.HasAllRingsInRound(4));
    // A round past the end of the list reads as one without rings; it neither fails nor makes the
    // list longer.
    EXPECT_FALSE(record.HasAllRingsInRound(99));
    EXPECT_EQ(record.GetMostRingsFound(99), 0u);

    // The highest completed round starts at 0 and a round counts as completed up to that number. A
    // new record therefore already treats round 0 as completed.
    EXPECT_TRUE(record.HasCompletedRound(0));
    EXPECT_FALSE(record.HasCompletedRound(1));
    record.RaiseHighestRoundCompleted(3);
    // The highest round only goes up, so playing an early round again does not close later ones.
    record.RaiseHighestRoundCompleted(1);
    EXPECT_EQ(record.m_HighestRoundCompleted, 3u);

    // Open: the first round, each after a completed one, any once the set was opened whole.
    CPlayerStatsForRoundSet fresh;
    fresh.ResetToDefaults();
    CPlayerStatsForRoundSet opened;
    opened.ResetToDefaults();
    opened.m_AllRoundsOpen = true;
    const struct
    {
        const CPlayerStatsForRoundSet* progress;
        uint32_t round;
        bool open;
    } rounds[] = {{&fresh, 0, true},   {&fresh, 1, true},    {&fresh, 2, false}, {&record, 4, true},
                  {&record, 5, false}, {&opened, 999, true}, {&opened, 1, true}};
    for (const auto& c : rounds)
        EXPECT_EQ(c.progress->IsRoundOpen(c.round), c.open) << c.round;
    EXPECT_FALSE(opened.HasCompletedRound(1)) << "opened is not completed";

    record.m_ConsecutiveGameOvers = 4;
    // The check point was 0 already, so choosing it again keeps the count of game overs. Only a
    // different check point starts the count anew.
    record.SetLastSelectedCheckPoint(0);
    EXPECT_EQ(record.m_ConsecutiveGameOvers, 4u);
    record.SetLastSelectedCheckPoint(2);
    EXPECT_EQ(record.m_ConsecutiveGameOvers, 0u);
}

TEST_F(StatsTest, FinishedGamesMergeIntoTotalsAndBests)
{
    CStats stats;
    stats.Load();
    // The higher score comes first, so the second game would show it if a later, lower score
    // replaced the best.
    for (uint32_t points : {5000u, 3000u})
    {
        stats.ResetCurrentGame();
        stats.GetCurrentGame().m_PointsScored = points;
        stats.GetCurrentGame().m_LevelOfDifficulty = 1;
        stats.GetCurrentGame().m_StartingRoundNumber = 4;
        // This merges the game into the totals and bests and also saves the file; the result tells
        // whether the save worked. Archiving comes after it and adds the game to the record's list
        // of games.
        EXPECT_TRUE(AddGameToStats(stats));
        stats.ArchiveCurrentGame();
    }
    CPlayerStatsForRoundSet* record = stats.GetCurrentRoundSetStats();
    EXPECT_STREQ(record->m_RoundSetName.CStr(), "Pellorin Umbervaults Standard");
    // The same sums are kept for the record and for all players together. Points and games are
    // added, 5000 + 3000 giving 8000, while a starting round and a difficulty have no meaningful
    // sum and stay 0.
    for (CGameStats* totals : {&record->m_CareerTotals, &stats.GetAllPlayersTotals()})
    {
        EXPECT_EQ(totals->m_PointsScored, 8000u);
        EXPECT_EQ(totals->m_GamesFinished, 2u);
        EXPECT_EQ(totals->m_StartingRoundNumber, 0u);
        EXPECT_EQ(totals->m_LevelOfDifficulty, 0u);
    }
    // A best keeps the larger value of a field, here 5000 points and difficulty 1. Its count of
    // games is 2 all the same, and the starting round is not taken over.
    for (CGameStats* best : {&record->m_CareerBest, &stats.GetAllPlayersBest()})
    {
        EXPECT_EQ(best->m_PointsScored, 5000u);
        EXPECT_EQ(best->m_GamesFinished, 2u);
        EXPECT_EQ(best->m_StartingRoundNumber, 0u);
        EXPECT_EQ(best->m_LevelOfDifficulty, 1u);
    }
    EXPECT_EQ(record->GetGameCount(), 2u);
    EXPECT_EQ(record->CountBetterGames(4000, 1), 1u);
    EXPECT_EQ(stats.CountBetterGamesAllPlayers(4000, 1), 1u);

    CPlayerStatsForRoundSet games;
    for (auto [points, difficulty] : {std::pair{5000u, 1u}, std::pair{6000u, 2u}})
    {
        CGameStats game;
        game.m_PointsScored = points;
        game.m_LevelOfDifficulty = difficulty;
        games.AppendGame(game);
    }
    // The game with 5000 points only equals the score, and the one with 6000 was played at another
    // difficulty. Neither counts as better.
    EXPECT_EQ(games.CountBetterGames(5000, 1), 0u);
}

TEST_F(StatsTest, RoundSetRecordsAreKeyedWithoutRegardToCase)
{
    CStats stats;
    stats.Load();
    CPlayerStats* player = stats.GetCurrentPlayer();
    CPlayerStatsForRoundSet* mine = player->GetStatsForRoundSetNamed("Mine");
    // The pointers are equal, so the second spelling found the first record and did not make
    // another one.
    EXPECT_EQ(player->GetStatsForRoundSetNamed("MINE"), mine);
    const uint32_t index = GetRoundSetList().Find("Mine", VirtualArrayBase::kNoIndex);
    ASSERT_STREQ(GetRoundSetList().GetItemName(index), "Mine");
    stats.SetSelectedRoundSet(index);
    EXPECT_EQ(stats.GetCurrentRoundSetStats(), player->GetStatsForRoundSetNamed("mine"));
    EXPECT_EQ(player->GetRoundSetRecordCount(), 1u);
}

// Looking records up makes none: the high-score count over every player
// and the find lookups leave a player who never played the set without a
// record, while the current player's game is counted.
TEST_F(StatsTest, LookingAtASetMakesNoRecordForAPlayerWhoNeverPlayedIt)
{
    CStats stats;
    stats.Load();
    auto* other = new CPlayerStats;
    other->ResetToDefaults();
    other->m_Name = "Other";
    stats.AddPlayer(other);
    auto* ann = new CPlayerStats;
    ann->ResetToDefaults();
    ann->m_Name = "Ann";
    stats.AddPlayer(ann);
    // Ann was added last and is therefore the current player. The game below goes to her alone.
    CPlayerStats* current = stats.GetCurrentPlayer();
    CGameStats game;
    game.m_PointsScored = 900;
    game.m_LevelOfDifficulty = 1;
    // GetStatsForRoundSet makes the record if there is none, while the Find functions used below
    // only look. The difference is what this test is about.
    current->GetStatsForRoundSet(CPlayerStats::kSelectedRoundSet)->AppendGame(game);
    EXPECT_EQ(stats.CountBetterGamesAllPlayers(100, 1), 1u);
    std::vector<uint32_t> records;
    for (uint32_t p = 0; p < stats.GetPlayerCount(); ++p)
    {
        CPlayerStats* player = stats.GetPlayer(p);
        SCOPED_TRACE(player->m_Name.CStr());
        const uint32_t expected = player == current ? 1u : 0u;
        EXPECT_EQ(player->FindStatsForRoundSetNamed("Never Played"), nullptr);
        EXPECT_EQ(player->FindStatsForRoundSet(CPlayerStats::kSelectedRoundSet) != nullptr, player == current);
        // The vector gets one entry for each round set, with kNoRecord where the player has none.
        // All of Other's and the guest's entries are kNoRecord, and Ann has one fewer.
        player->FindRecordsOfAllRoundSets(records);
        EXPECT_EQ(uint32_t(std::count(records.begin(), records.end(), CPlayerStats::kNoRecord)),
                  uint32_t(records.size()) - expected);
        EXPECT_EQ(player->GetRoundSetRecordCount(), expected);
    }
}

TEST_F(StatsTest, DifficultyNames)
{
    // Names are compared with regard to case. "insane" is therefore unknown and gives 1, which is
    // Normal, and not the 3 of "Insane".
    EXPECT_EQ(GetDifficultyFromName("insane"), 1u);
    EXPECT_EQ(GetDifficultyFromName("Insane"), 3u);
    EXPECT_EQ(GetDifficultyFromName("Easy"), 0u);
    EXPECT_EQ(GetDifficultyFromName("Hard"), 2u);
    // A number outside 0 to 3 is also shown as Normal, so a bad value still has a name.
    EXPECT_STREQ(GetDifficultyName(7).CStr(), "Normal");
    EXPECT_STREQ(GetDifficultyName(-1).CStr(), "Normal");
    EXPECT_STREQ(GetDifficultyName(0).CStr(), "Easy");
    EXPECT_STREQ(GetDifficultyName(1).CStr(), "Normal");
    EXPECT_STREQ(GetDifficultyName(2).CStr(), "Hard");
    EXPECT_STREQ(GetDifficultyName(3).CStr(), "Insane");
}

// A file with two players, a suspended game, rings and a recorded game.
void FillStats(CStats& stats)
{
    // Loading first puts the guest in the list. Ann is then added before the guest and becomes
    // current, so that the calls for the current record and game below all reach her.
    stats.Load();
    auto* player = new CPlayerStats;
    player->ResetToDefaults();
    player->m_Name = DString("Ann");
    player->m_LastSelectedDifficulty = 3;
    stats.AddPlayer(player);
    CPlayerStatsForRoundSet* record = stats.GetCurrentRoundSetStats();
    record->RecordRingsFound(2, 5);
    record->RaiseHighestRoundCompleted(12);
    record->m_AllRoundsOpen = true;
    // The record takes the suspended game over, so it is not deleted here.
    auto* suspended = new CSuspendedGameStats;
    suspended->m_BallsLeft = 2;
    suspended->m_StartTime = 133000000000000000;
    record->SetSuspendedGame(suspended);
    stats.GetCurrentGame().m_PointsScored = 1200;
    // These times are larger than 2^53, so a double could not hold their last digits. A comparison
    // after loading notices if they pass through one.
    stats.GetCurrentGame().m_StartTime = 133100000000000123;
    stats.GetCurrentGame().m_EndTime = 133100000000900456;
    stats.GetCurrentGame().m_SecondsPlayed = 90.25f;
    // The game goes into Ann's list of games. It is not merged into totals or bests, since
    // AddGameToStats is not called.
    stats.ArchiveCurrentGame();
}

TEST_F(StatsTest, CompressedAndPlainFilesLoadBackEqual)
{
    CStats saved;
    FillStats(saved);
    ASSERT_TRUE(saved.Save());
    const std::string compressed = Bytes("Stats.dat");
    EXPECT_EQ(compressed.find("Ann"), std::string::npos); // one compressed block

    CStats loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.IsEqual(&saved));

    // The same statistics as plain text, with a property this build lacks:
    // what it drops is said, and the file as read is kept.
    ASSERT_TRUE(saved.SaveToFile("Plain.txt", 0x20));
    std::string text = Bytes("Plain.txt");
    const size_t brace = text.find('{');
    ASSERT_NE(brace, std::string::npos);
    // The unknown property goes in just after the opening brace of the outermost object. The rest
    // of the text stays as it was saved.
    text.insert(brace + 2, "Favourite Colour=Teal\n");
    Write("Stats.dat", text);
    ReportCapture reports;
    CStats plain;
    plain.Load();
    // Load takes the text form from the same file name without being told. Only the unknown
    // property is lost, so the rest must equal what was saved.
    EXPECT_TRUE(plain.IsEqual(&saved));
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].text.find("Favourite Colour"), std::string::npos) << reports.Reports()[0].text;
    EXPECT_EQ(Bytes("Stats.dat.damaged"), text);
}

TEST_F(StatsTest, ADamagedFileIsKeptAsideAndTheRunStartsWithAGuest)
{
    CStats saved;
    FillStats(saved);
    ASSERT_TRUE(saved.Save());
    const std::string whole = Bytes("Stats.dat");
    // Makes the fixed cuts at 1, 5 and 9 bytes real cuts, shorter than the whole file.
    ASSERT_GT(whole.size(), 12u);
    // The cuts fall within the first few bytes, in the middle of the data and one byte before the
    // end. The last entry holds a zero byte, so its length of 13 is given; without it the string
    // would end there.
    const std::string cuts[] = {whole.substr(0, 1),
                                whole.substr(0, 5),
                                whole.substr(0, 9),
                                whole.substr(0, whole.size() / 2),
                                whole.substr(0, whole.size() - 1),
                                std::string("\x13\x99\xfe\x01garbage\x00\xff", 13)};
    for (const std::string& bytes : cuts)
    {
        SCOPED_TRACE(bytes.size());
        // A copy left by the previous case would make the next one take a numbered name, and the
        // checks below read the plain one.
        std::filesystem::remove("Stats.dat.damaged");
        Write("Stats.dat", bytes);
        ReportCapture reports;
        CStats stats;
        stats.Load();
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_NE(reports.Reports()[0].text.find("Stats.dat.damaged"), std::string::npos);
        EXPECT_EQ(Bytes("Stats.dat.damaged"), bytes);
        EXPECT_EQ(Names(stats), "Anonymous Guest");
        EXPECT_TRUE(stats.Save());
        // Saving the new guest writes "Stats.dat" only. The kept copy must come through unchanged,
        // as it is all that is left of the old data.
        EXPECT_EQ(Bytes("Stats.dat.damaged"), bytes);
        CStats again;
        again.Load();
        EXPECT_EQ(Names(again), "Anonymous Guest");
    }

    // The kept name is taken: the next free one.
    Write("Stats.dat", cuts[2]);
    // The last pass of the loop left "Stats.dat.damaged" in place, so the second damaged file gets
    // the name with 01 and does not overwrite the first.
    ReportCapture reports;
    CStats stats;
    stats.Load();
    EXPECT_EQ(Bytes("Stats.dat.damaged 01"), cuts[2]);
}
} // namespace

namespace
{
// Tests that edit the statistics as text. Saved as plain text they can be changed line by line and
// written to "Stats.dat", which Load reads in either form.
class StatsTextTest : public StatsTest
{
protected:
    // The filled statistics as plain text.
    std::string SavedText(CStats& saved)
    {
        // The object is filled by the caller's reference, so a test has both the text and the
        // statistics it came from. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        FillStats(saved);
        EXPECT_TRUE(saved.SaveToFile("Plain.txt", 0x20));
        return Bytes("Plain.txt");
    }
    // Fails if the text to replace is not there. An edit that changed nothing would otherwise let
    // a test pass on an undamaged file.
    static void ReplaceFirst(std::string& text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
};

TEST_F(StatsTextTest, DataErrorsInTheTextAreDamageNotTheEndOfTheProgram)
{
    CStats saved;
    const std::string text = SavedText(saved);
    // Takes off the last closing brace, so the outermost object never ends. The second text gets
    // an opening brace that belongs to nothing, in the middle of Ann's block.
    std::string cutShort = text.substr(0, text.rfind('}'));
    std::string strayBrace = text;
    ReplaceFirst(strayBrace, "Name=Ann", "Name=Ann\n{");
    // Each costs only what it holds: the players stay, the damage is named
    // and the file as read is kept.
    for (const std::string& bytes : {cutShort, strayBrace})
    {
        std::filesystem::remove("Stats.dat.damaged");
        Write("Stats.dat", bytes);
        ReportCapture reports;
        // Run catches an attempt of the loading code to end the program and returns its exit code.
        // An empty result means that Load came back by itself.
        std::optional<int> exit = reports.Run([&] {
            CStats stats;
            stats.Load();
            EXPECT_EQ(Names(stats), "Ann,Anonymous Guest");
            EXPECT_EQ(stats.GetPlayer(0)->GetRoundSetRecordCount(), 1u);
        });
        EXPECT_FALSE(exit.has_value());
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_EQ(reports.Reports()[0].title, "Player Statistics Repaired");
        EXPECT_EQ(Bytes("Stats.dat.damaged"), bytes);
    }
}

TEST_F(StatsTextTest, AMissingShipOrRoundSetFallsBackAndKeepsEveryPlayer)
{
    CStats saved;
    std::string text = SavedText(saved);
    ReplaceFirst(text, "Name=Ann", "Name=Ann\nShip Art=Sequences/No Such Ship\nSelected Round Set=Gone Set");
    Write("Stats.dat", text);
    ReportCapture reports;
    CStats stats;
    stats.Load();
    // A ship or a set that is no longer installed is no damage, so nothing is reported. Each falls
    // back to its default, and the record of the standard set stays.
    EXPECT_TRUE(reports.Reports().empty());
    EXPECT_EQ(Names(stats), "Ann,Anonymous Guest");
    CPlayerStats* ann = stats.GetPlayer(0);
    EXPECT_EQ(ann->m_ShipArt, GetSequenceList().Find("Default Player Ship", VirtualArrayBase::kNoIndex));
    EXPECT_STREQ(GetRoundSetList().GetItemName(ann->m_SelectedRoundSet), "Pellorin Umbervaults Standard");
    EXPECT_EQ(ann->GetRoundSetRecordCount(), 1u);
}

// The text with carriage returns and indentation taken out.
std::string Unindented(const std::string& text)
{
    // Skipping a tab leaves lineStart as it is, so several tabs in a row at the start of a line
    // all go. A tab later in a line is kept.
    std::string out;
    bool lineStart = true;
    for (char c : text)
    {
        if (c == '\r' || (lineStart && c == '\t'))
            continue;
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

TEST_F(StatsTextTest, PlayersRecordsAndGamesAreWrittenUnderTheirElementNamesAndSaveAgainByteEqual)
{
    CStats saved;
    SavedText(saved);
    // FillStats archived one game. A second one makes the array long enough to be written with a
    // count line, which the texts below look for.
    saved.GetCurrentRoundSetStats()->AppendGame(saved.GetCurrentGame());
    ASSERT_TRUE(saved.SaveToFile("Plain.txt", 0x20));
    const std::string text = Unindented(Bytes("Plain.txt"));
    // The two players and the two games have an "Item Count" line, and the single round set record
    // has none. The guest has played nothing, and the array is written empty.
    for (const char* lines : {"Players=Array\n{\nItem Count=2\nPlayer=CPlayerStats\n{\nName=Ann\n",
                              "Stats For Round Sets=Array\n{\nRound Set=CPlayerStatsForRoundSet\n{\n",
                              "All Games Played=Array\n{\nItem Count=2\nGame Stats=CGameStats\n{\n",
                              "Name=Anonymous Guest\n", "Stats For Round Sets=Array\n{\n}\n"})
        EXPECT_NE(text.find(lines), std::string::npos) << lines;
    // The general element names must not appear any more; they are only still read, as a later
    // test shows.
    EXPECT_EQ(text.find("Array Item="), std::string::npos);
    EXPECT_EQ(text.find("Array Count="), std::string::npos);

    ASSERT_TRUE(saved.Save());
    const std::string written = Bytes("Stats.dat");
    CStats loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.IsEqual(&saved));
    ASSERT_EQ(loaded.GetCurrentRoundSetStats()->GetGameCount(), 2u);
    ASSERT_TRUE(loaded.Save());
    // Loading and saving without a change must give the same bytes. This also shows that reading
    // loses no field that the comparison might overlook.
    EXPECT_EQ(Bytes("Stats.dat"), written);
    ASSERT_TRUE(loaded.SaveToFile("Again.txt", 0x20));
    EXPECT_EQ(Bytes("Again.txt"), Bytes("Plain.txt"));
}

TEST_F(StatsTest, AFileOfArrayItemLinesLoadsEveryPlayerRecordAndGame)
{
    const std::string old = TempFolder::ReadFile(std::string(PELLORIN_TEST_DATA_DIR) + "/rounds/Stats-array-items.txt");
    // Makes sure that the test file still holds the older element name. If it had been saved anew,
    // the test would no longer check anything.
    ASSERT_NE(old.find("Array Item=CPlayerStats"), std::string::npos);
    Write("Stats.dat", old);
    ReportCapture reports;
    CStats stats;
    stats.Load();
    EXPECT_TRUE(reports.Reports().empty());
    EXPECT_EQ(Names(stats), "Ann,Bob,Anonymous Guest");
    EXPECT_EQ(stats.GetCurrentPlayerIndex(), 1u);
    CPlayerStats* ann = stats.GetPlayer(0);
    EXPECT_EQ(ann->m_LastSelectedDifficulty, 3u);
    EXPECT_STREQ(GetRoundSetList().GetItemName(ann->m_SelectedRoundSet), "Mine");
    ASSERT_EQ(ann->GetRoundSetRecordCount(), 1u);
    const CPlayerStatsForRoundSet* record = ann->GetRoundSetRecord(0);
    EXPECT_STREQ(record->m_RoundSetName.CStr(), "Pellorin Umbervaults Standard");
    ASSERT_EQ(record->GetGameCount(), 2u);
    EXPECT_EQ(record->GetGame(0)->m_PointsScored, 3000u);
    EXPECT_EQ(record->GetGame(1)->m_PointsScored, 2000u);
    ASSERT_NE(record->GetSuspendedGame(), nullptr);
    EXPECT_EQ(record->GetSuspendedGame()->m_BallsLeft, 2u);
    EXPECT_EQ(record->m_CareerTotals.m_PointsScored, 5000u);
    EXPECT_EQ(record->m_HighestRoundCompleted, 12u);
    EXPECT_EQ(record->GetMostRingsFound(2), 5u);
    EXPECT_EQ(stats.GetPlayer(1)->GetRoundSetRecordCount(), 0u);

    // Saved again, it takes today's form and keeps everything.
    ASSERT_TRUE(stats.Save());
    CStats again;
    again.Load();
    // The first load filled the object from the old form and the second from the new one, so
    // equality means that nothing was lost in between.
    EXPECT_TRUE(again.IsEqual(&stats));
    ASSERT_TRUE(again.SaveToFile("Plain.txt", 0x20));
    EXPECT_EQ(Bytes("Plain.txt").find("Array Item="), std::string::npos);
}

// Totals and bests an older version let in (a resumed game's score read from
// "-500") are reported once and are no records: the impossible values become
// 0, the others stay, and the file saved then holds none. A file without
// them is neither reported nor rewritten.
TEST_F(StatsTest, ImpossibleTotalsAndBestsOfAnOlderVersionAreReportedAndNotRecords)
{
    // 4294966796 is 2^32 - 500, which is what -500 becomes in an unsigned field of 32 bits. In the
    // same way 4294967291 comes from -5 and 4294967294 from -2. They all read as numbers, so only
    // a check of what play can reach finds them.
    const std::string bad = "CStats\r\n{\r\nPlayers=Array\r\n{\r\nArray Count=1\r\nArray Item=CPlayerStats\r\n{\r\n"
                            "Name=Ann\r\nStats For Round Sets=Array\r\n{\r\nArray Count=1\r\n"
                            "Array Item=CPlayerStatsForRoundSet\r\n{\r\n"
                            "Round Set Name=Pellorin Umbervaults Standard\r\n"
                            "Career Totals=CGameStats\r\n{\r\nPoints Scored=4294966796\r\nBricks Destroyed=12\r\n"
                            "Games Finished=3\r\n}\r\n"
                            "Career Best=CGameStats\r\n{\r\nPoints Scored=4294966796\r\nSeconds Played=1e30\r\n}\r\n"
                            "All Games Played=Array\r\n{\r\nArray Count=1\r\nArray Item=CGameStats\r\n{\r\n"
                            "Points Scored=700\r\nCoins Collected=4294967291\r\nGames Finished=1\r\n}\r\n}\r\n"
                            "}\r\n}\r\n}\r\n}\r\n"
                            "All Players Totals=CGameStats\r\n{\r\nPoints Scored=4294966796\r\n}\r\n"
                            "All Players Best=CGameStats\r\n{\r\nBalls Lost=4294967294\r\n}\r\n}\r\n";
    Write("Stats.dat", bad);
    ReportCapture reports;
    CStats stats;
    stats.Load();
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_EQ(reports.Reports()[0].title, "Player Statistics Mended");
    EXPECT_NE(reports.Reports()[0].text.find("\"Stats.dat\""), std::string::npos) << reports.Reports()[0].text;
    const CPlayerStatsForRoundSet* record = stats.GetPlayer(0)->GetRoundSetRecord(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_CareerTotals.m_PointsScored, 0u);
    // The good fields beside a bad one in the same block keep their values.
    EXPECT_EQ(record->m_CareerTotals.m_BricksDestroyed, 12u);
    EXPECT_EQ(record->m_CareerTotals.m_GamesFinished, 3u);
    EXPECT_EQ(record->m_CareerBest.m_PointsScored, 0u);
    EXPECT_EQ(record->m_CareerBest.m_SecondsPlayed, 0.0f);
    ASSERT_EQ(record->GetGameCount(), 1u);
    EXPECT_EQ(record->GetGame(0)->m_PointsScored, 700u);
    EXPECT_EQ(record->GetGame(0)->m_CoinsCollected, 0u);
    EXPECT_EQ(stats.GetAllPlayersTotals().m_PointsScored, 0u);
    EXPECT_EQ(stats.GetAllPlayersBest().m_BallsLost, 0u);

    // Mended on the disk at once: read again, nothing to report.
    const std::string mended = Bytes("Stats.dat");
    EXPECT_NE(mended, bad);
    ReportCapture again;
    CStats back;
    back.Load();
    EXPECT_TRUE(again.Reports().empty());
    EXPECT_TRUE(back.IsEqual(&stats));
    EXPECT_EQ(Bytes("Stats.dat"), mended);
}

// A stored game of the High Scores is checked field by field: a round past
// what a set holds or a start after the end, an unknown difficulty, a date
// before 1601 or past year 9999 or an end before the start are no record
// and become 0; the fields play can make stay.
TEST_F(StatsTest, EveryFieldOfAStoredGameIsChecked)
{
    const struct
    {
        const char* lines;
        // What the first game must hold after loading. The difficulty is 1 before the case's own
        // lines are read, so only the case that sets 99 expects a 0 there.
        uint32_t start, end, difficulty;
        int64_t startTime, endTime;
    } cases[] = {
        {"Starting Round Number=2\r\nEnding Round Number=4000000000\r\n", 0, 0, 1, 0, 0},
        {"Starting Round Number=9\r\nEnding Round Number=3\r\n", 0, 0, 1, 0, 0},
        {"Level Of Difficulty=99\r\n", 0, 0, 0, 0, 0},
        {"Start Time=-5\r\nEnd Time=9223372036854775807\r\n", 0, 0, 1, 0, 0},
        {"Start Time=133000000000000000\r\nEnd Time=132000000000000000\r\n", 0, 0, 1, 133000000000000000, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lines);
        // The case's lines come last in the block. A difficulty given there is read after the 1
        // above it and takes its place.
        const std::string game = std::string("Array Item=CGameStats\r\n{\r\nPoints Scored=700\r\n"
                                             "Level Of Difficulty=1\r\n") +
                                 c.lines + "}\r\n";
        // A second game with values that play can make, among them round 29 and difficulty 3. It
        // must come through untouched beside the damaged one.
        const std::string good = "Array Item=CGameStats\r\n{\r\nPoints Scored=900\r\nStarting Round Number=2\r\n"
                                 "Ending Round Number=29\r\nLevel Of Difficulty=3\r\n"
                                 "Start Time=133000000000000000\r\nEnd Time=133000000100000000\r\n}\r\n";
        Write("Stats.dat", "CStats\r\n{\r\nPlayers=Array\r\n{\r\nArray Count=1\r\nArray Item=CPlayerStats\r\n{\r\n"
                           "Name=Ann\r\nStats For Round Sets=Array\r\n{\r\nArray Count=1\r\n"
                           "Array Item=CPlayerStatsForRoundSet\r\n{\r\n"
                           "Round Set Name=Pellorin Umbervaults Standard\r\n"
                           "All Games Played=Array\r\n{\r\nArray Count=2\r\n" +
                               game + good + "}\r\n}\r\n}\r\n}\r\n}\r\n}\r\n");
        ReportCapture reports;
        CStats stats;
        stats.Load();
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_EQ(reports.Reports()[0].title, "Player Statistics Mended");
        const CPlayerStatsForRoundSet* record = stats.GetPlayer(0)->GetRoundSetRecord(0);
        ASSERT_EQ(record->GetGameCount(), 2u);
        const CGameStats& mended = *record->GetGame(0);
        EXPECT_EQ(mended.m_PointsScored, 700u);
        EXPECT_EQ(mended.m_StartingRoundNumber, c.start);
        // A pair of rounds that cannot be right is cleared on both sides, even if one of them
        // looks possible. Of two times in the wrong order only the end is cleared.
        EXPECT_EQ(mended.m_EndingRoundNumber, c.end);
        EXPECT_EQ(mended.m_LevelOfDifficulty, c.difficulty);
        EXPECT_EQ(mended.m_StartTime, c.startTime);
        EXPECT_EQ(mended.m_EndTime, c.endTime);
        const CGameStats& kept = *record->GetGame(1);
        EXPECT_EQ(kept.m_EndingRoundNumber, 29u);
        EXPECT_EQ(kept.m_LevelOfDifficulty, 3u);
        EXPECT_EQ(kept.m_EndTime, 133000000100000000);
        // Rounds are stored from 0 and shown from 1, so 29 reads as 30.
        EXPECT_STREQ(kept.FormatEndingRound().CStr(), "30");
    }
}

// A counter of a suspended game that does not read ("7a"), or a class the
// game does not know, costs the player that game alone: reported once naming the player and the file, dropped and
// saved away; the player, the records and the other games stay, and nothing
// is set aside as damaged.
TEST_F(StatsTest, ASuspendedGameThatDoesNotReadIsDroppedAndTheRestKept)
{
    // Each text stops within the suspended game, at the bad value. The bytes put together below
    // add one more line and the closing brace, so the file's structure is whole and only the value
    // is wrong.
    const char* const cases[] = {"CSuspendedGameStats\r\n{\r\nBricks Destroyed=7a",
                                 "CSuspendedGameStats\r\n{\r\nBalls Left=7a",
                                 "CSuspendedGameStats\r\n{\r\nLevel Of Difficulty=x"};
    for (const char* bad : cases)
    {
        SCOPED_TRACE(bad);
        std::filesystem::remove("Stats.dat.damaged");
        const std::string bytes =
            std::string("CStats\r\n{\r\nPlayers=Array\r\n{\r\nArray Count=2\r\nArray Item=CPlayerStats\r\n{\r\n"
                        "Name=Ann\r\nStats For Round Sets=Array\r\n{\r\nArray Count=1\r\n"
                        "Array Item=CPlayerStatsForRoundSet\r\n{\r\n"
                        "Round Set Name=Pellorin Umbervaults Standard\r\n"
                        "Suspended Game=") +
            bad +
            "\r\nEnding Round Number=3\r\n}\r\n"
            "Highest Round Completed=7\r\n"
            "All Games Played=Array\r\n{\r\nArray Count=1\r\nArray Item=CGameStats\r\n{\r\n"
            "Points Scored=4200\r\n}\r\n}\r\n}\r\n}\r\n}\r\n"
            "Array Item=CPlayerStats\r\n{\r\nName=Bob\r\n}\r\n}\r\n"
            "All Players Best=CGameStats\r\n{\r\nPoints Scored=4200\r\n}\r\n}\r\n";
        Write("Stats.dat", bytes);
        ReportCapture reports;
        CStats stats;
        stats.Load();
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_EQ(reports.Reports()[0].title, "Suspended Game Damaged");
        EXPECT_NE(reports.Reports()[0].text.find("\"Ann\""), std::string::npos) << reports.Reports()[0].text;
        EXPECT_NE(reports.Reports()[0].text.find("\"Stats.dat\""), std::string::npos) << reports.Reports()[0].text;
        EXPECT_NE(reports.Reports()[0].text.find("\"Stats.dat.damaged\""), std::string::npos);
        // The file as it was read is kept beside, so the suspended game that was dropped is still
        // there byte for byte.
        EXPECT_EQ(Bytes("Stats.dat.damaged"), bytes);
        EXPECT_EQ(Names(stats), "Ann,Bob");
        const CPlayerStatsForRoundSet* record = stats.GetPlayer(0)->GetRoundSetRecord(0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetSuspendedGame(), nullptr);
        // This line and the list of games stand after the suspended game in the file. They show
        // that reading went on at the right place after the bad block.
        EXPECT_EQ(record->m_HighestRoundCompleted, 7u);
        ASSERT_EQ(record->GetGameCount(), 1u);
        EXPECT_EQ(record->GetGame(0)->m_PointsScored, 4200u);
        EXPECT_EQ(stats.GetAllPlayersBest().m_PointsScored, 4200u);

        // Saved without it: read again, nothing to report.
        ReportCapture again;
        CStats back;
        back.Load();
        EXPECT_TRUE(again.Reports().empty());
        EXPECT_TRUE(back.IsEqual(&stats));
    }
}

// Two players; Ann has a suspended game and two games in the standard set
// and a record of "Mine"; a case's line goes where its marker stands: in
// Ann's first game, her record, her career totals, her player block, or the
// file's own values.
std::string StatsWithLine(const std::string& marker, const std::string& line)
{
    // Each marker stands on its own at the start of a line or before a closing brace, so that
    // putting in a line with its line break, or nothing, leaves valid text. The marker in the
    // first game comes after its other values, so a case may give one of them a second time.
    std::string text = "CStats\r\n{\r\n@FILE@Players=Array\r\n{\r\nArray Count=2\r\nArray Item=CPlayerStats\r\n{\r\n"
                       "Name=Ann\r\n@PLAYER@Stats For Round Sets=Array\r\n{\r\nArray Count=2\r\n"
                       "Array Item=CPlayerStatsForRoundSet\r\n{\r\n"
                       "Round Set Name=Pellorin Umbervaults Standard\r\n@RECORD@"
                       "Suspended Game=CSuspendedGameStats\r\n{\r\nBalls Left=2\r\nEnding Round Number=3\r\n}\r\n"
                       "Career Totals=CGameStats\r\n{\r\nPoints Scored=5100\r\n@TOTALS@}\r\n"
                       "Highest Round Completed=7\r\n"
                       "All Games Played=Array\r\n{\r\nArray Count=2\r\nArray Item=CGameStats\r\n{\r\n"
                       "Points Scored=4200\r\nStarting Round Number=1\r\nEnding Round Number=6\r\n@GAME@}\r\n"
                       "Array Item=CGameStats\r\n{\r\nPoints Scored=900\r\n}\r\n}\r\n}\r\n"
                       "Array Item=CPlayerStatsForRoundSet\r\n{\r\nRound Set Name=Mine\r\n"
                       "Highest Round Completed=2\r\n}\r\n}\r\n}\r\n"
                       "Array Item=CPlayerStats\r\n{\r\nName=Bob\r\n}\r\n}\r\n"
                       "All Players Best=CGameStats\r\n{\r\nPoints Scored=4200\r\n}\r\n}\r\n";
    // All five markers are taken out on each call and only the chosen one is replaced by the line.
    // A marker left in the text would be read as damage of its own.
    for (const char* m : {"@FILE@", "@PLAYER@", "@RECORD@", "@TOTALS@", "@GAME@"})
    {
        const size_t at = text.find(m);
        text.replace(at, std::strlen(m), m == marker ? line + "\r\n" : "");
    }
    return text;
}

// A value of a stored game, a record or a player that does not read (a
// letter, a negative number, one past 32 bits) or that no game can make
// costs that value alone: it becomes 0 (or the field's default), one report
// names the player, the record, the field and the value, and every other
// player, record, game and the suspended game stay; the mended file is
// saved and reads again without a word.
TEST_F(StatsTest, AValueThatDoesNotReadOrNoGameCanMakeCostsThatValueAlone)
{
    const struct
    {
        const char* marker;
        const char* line;
        // The expected text quotes the value as it stood in the file, "-1" and not the number it
        // would become. Some cases leave the value out, so they check only that the field is
        // named.
        const char* named; // in the report, after the place
    } cases[] = {
        {"@GAME@", "Starting Round Number=-1", "game 1: \"Starting Round Number\" was \"-1\""},
        {"@GAME@", "Ending Round Number=-3", "game 1: \"Ending Round Number\" was \"-3\""},
        {"@GAME@", "Ending Round Number=4000", "game 1: \"Ending Round Number\" was \"4000\""},
        {"@GAME@", "Bricks Destroyed=-5", "game 1: \"Bricks Destroyed\" was \"-5\""},
        {"@GAME@", "Bricks Destroyed=99999999999", "\"Bricks Destroyed\" was \"99999999999\""},
        {"@GAME@", "Bricks Destroyed=4294967295", "\"Bricks Destroyed\" was \"4294967295\""},
        {"@GAME@", "Coins Collected=4294967296", "\"Coins Collected\" was \"4294967296\""},
        {"@GAME@", "Balls Lost=-1", "\"Balls Lost\" was \"-1\""},
        {"@GAME@", "Points Scored=-99", "\"Points Scored\" was \"-99\""},
        {"@GAME@", "Points Scored=18446744073709551615", "\"Points Scored\" was \"18446744073709551615\""},
        {"@GAME@", "Points Scored=1e30", "\"Points Scored\" was \"1e30\""},
        {"@GAME@", "Points Scored=4294966796", "\"Points Scored\" was \"4294966796\""},
        {"@GAME@", "Seconds Played=abc", "\"Seconds Played\" was \"abc\""},
        {"@GAME@", "Seconds Played=-4", "\"Seconds Played\" was"},
        {"@GAME@", "Start Time=x", "\"Start Time\" was \"x\""},
        {"@GAME@", "Level Of Difficulty=-1", "\"Level Of Difficulty\" was \"-1\""},
        {"@GAME@", "Level Of Difficulty=9", "\"Level Of Difficulty\" was \"9\""},
        {"@GAME@", "Used Cheat=maybe", "\"Used Cheat\" was \"maybe\""},
        {"@GAME@", "Games Finished=-2", "\"Games Finished\" was \"-2\""},
        {"@TOTALS@", "Coins Collected=-8", "career totals: \"Coins Collected\" was \"-8\""},
        {"@RECORD@", "Last Selected Check Point=-1", "\"Last Selected Check Point\" was \"-1\""},
        {"@RECORD@", "Last Selected Check Point=5000", "\"Last Selected Check Point\" was \"5000\""},
        {"@RECORD@", "Consecutive Game Overs On Same Check Point=x",
         "\"Consecutive Game Overs On Same Check Point\" was \"x\""},
        {"@RECORD@", "Last Selected Starting Round=99999999999", "\"Last Selected Starting Round\" was"},
        {"@RECORD@", "All Rounds Open=sometimes", "\"All Rounds Open\" was \"sometimes\""},
        {"@RECORD@",
         "Most Rings Found Each Round=Array\r\n{\r\nArray Count=2\r\nMost Rings Found=3\r\n"
         "Most Rings Found=-2\r\n}",
         "\"Most Rings Found Each Round\" was \"-2\""},
        {"@PLAYER@", "Last Selected Difficulty=-1", "Player \"Ann\": \"Last Selected Difficulty\" was \"-1\""},
        {"@PLAYER@", "Last Selected Difficulty=7", "Player \"Ann\": \"Last Selected Difficulty\" was \"7\""},
        {"@PLAYER@", "A RoundSet Has Been Selected=often", "\"A RoundSet Has Been Selected\" was \"often\""},
        {"@FILE@", "Current Player=-1", "The file: \"Current Player\" was \"-1\""},
        {"@FILE@", "Program Launches Since Version Check=1e30", "\"Program Launches Since Version Check\" was"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        std::filesystem::remove("Stats.dat.damaged");
        Write("Stats.dat", StatsWithLine(c.marker, c.line));
        ReportCapture reports;
        CStats stats;
        stats.Load();
        ASSERT_EQ(reports.Reports().size(), 1u);
        const std::string& said = reports.Reports()[0].text;
        EXPECT_EQ(reports.Reports()[0].title, "Player Statistics Mended");
        EXPECT_NE(said.find("\"Stats.dat\""), std::string::npos) << said;
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        // The file's own values belong to no player, so only the other cases must name Ann.
        if (std::strcmp(c.marker, "@FILE@") != 0)
        {
            EXPECT_NE(said.find("Player \"Ann\""), std::string::npos) << said;
        }
        // The file as read is kept, and the box says where.
        EXPECT_NE(said.find("\"Stats.dat.damaged\""), std::string::npos) << said;
        // StatsWithLine gives the same text for the same case, so calling it again yields the
        // bytes that were written before the load.
        EXPECT_EQ(Bytes("Stats.dat.damaged"), StatsWithLine(c.marker, c.line));

        EXPECT_EQ(Names(stats), "Ann,Bob");
        const CPlayerStats& ann = *stats.GetPlayer(0);
        // Ann's other record, the suspended game, the totals and the second game are all checked
        // in each case, since they stand around the places where the line goes in.
        ASSERT_EQ(ann.GetRoundSetRecordCount(), 2u);
        const CPlayerStatsForRoundSet& standard = *ann.GetRoundSetRecord(0);
        ASSERT_NE(standard.GetSuspendedGame(), nullptr);
        EXPECT_EQ(standard.GetSuspendedGame()->m_BallsLeft, 2u);
        EXPECT_EQ(standard.m_HighestRoundCompleted, 7u);
        EXPECT_EQ(standard.m_CareerTotals.m_PointsScored, 5100u);
        ASSERT_EQ(standard.GetGameCount(), 2u);
        EXPECT_EQ(standard.GetGame(1)->m_PointsScored, 900u);
        // The cases that damage the score itself leave 0 there, so the old value is expected only
        // in the others.
        if (std::strstr(c.line, "Points Scored") == nullptr)
        {
            EXPECT_EQ(standard.GetGame(0)->m_PointsScored, 4200u);
        }
        EXPECT_FALSE(standard.GetGame(0)->HasImpossibleRounds());
        EXPECT_EQ(ann.GetRoundSetRecord(1)->m_HighestRoundCompleted, 2u);
        // These limits hold in all cases, whether or not the field was the damaged one. A value
        // that is used as an index later must lie within its range after loading.
        EXPECT_LT(ann.m_LastSelectedDifficulty, kDifficultyLevels);
        EXPECT_LT(standard.m_LastSelectedCheckPoint, 1000u);
        EXPECT_LE(standard.GetMostRingsFound(1), CPlayerStatsForRoundSet::kRingsPerRound);
        EXPECT_EQ(stats.GetAllPlayersBest().m_PointsScored, 4200u);

        // Saved mended: read again, nothing to report and nothing changes.
        const std::string mended = Bytes("Stats.dat");
        ReportCapture again;
        CStats back;
        back.Load();
        // The text after << is built only if the check fails, so the first report is not asked for
        // when there is none.
        EXPECT_TRUE(again.Reports().empty()) << again.Reports()[0].text;
        EXPECT_TRUE(back.IsEqual(&stats));
        EXPECT_EQ(Bytes("Stats.dat"), mended);
    }
}

// A value that does not read in the first of many records or games is
// still named once the arrays have grown past it while the file was read.
TEST_F(StatsTest, ADamagedValueIsNamedWhereverItsArrayGrew)
{
    std::string records;
    // Nine records without a count line make the array grow while it is being read. Only the first
    // is damaged, so where it stands is noted early and used after the array has moved.
    for (int i = 0; i < 9; ++i)
        records += "Array Item=CPlayerStatsForRoundSet\r\n{\r\nRound Set Name=Set " + std::to_string(i) + "\r\n" +
                   (i == 0 ? "Highest Round Completed=x\r\nSuspended Game=CSuspendedGameStats\r\n{\r\n"
                             "Balls Left=y\r\n}\r\n"
                           : "") +
                   "}\r\n";
    Write("Stats.dat", "CStats\r\n{\r\nPlayers=Array\r\n{\r\nArray Item=CPlayerStats\r\n{\r\nName=Ann\r\n"
                       "Stats For Round Sets=Array\r\n{\r\n" +
                           records + "}\r\n}\r\n}\r\n}\r\n");
    ReportCapture reports;
    CStats stats;
    stats.Load();
    // The suspended game and the damaged value are told in two reports, the suspended game first.
    // One save then takes care of both.
    ASSERT_EQ(reports.Reports().size(), 2u);
    EXPECT_EQ(reports.Reports()[0].title, "Suspended Game Damaged");
    EXPECT_NE(reports.Reports()[0].text.find("(\"Balls Left\" was \"y\")"), std::string::npos)
        << reports.Reports()[0].text;
    EXPECT_NE(reports.Reports()[1].text.find("round set \"Set 0\": \"Highest Round Completed\" was \"x\""),
              std::string::npos)
        << reports.Reports()[1].text;
    EXPECT_EQ(stats.GetPlayer(0)->GetRoundSetRecordCount(), 9u);
    EXPECT_EQ(stats.GetPlayer(0)->GetRoundSetRecord(0)->GetSuspendedGame(), nullptr);
}

TEST_F(StatsTest, PlayerLinesReadWithOrWithoutACount)
{
    const std::string ann = "Player=CPlayerStats\n{\nName=Ann\n}\n";
    const std::string bob = "Player=CPlayerStats\n{\nName=Bob\n}\n";
    const std::string cy = "Player=CPlayerStats\n{\nName=Cy\n}\n";
    const struct
    {
        // What stands inside the array, what follows after its closing brace, and the players
        // expected.
        std::string block, after, names;
    } cases[] = {
        {"Item Count=2\n" + ann + bob, "", "Ann,Bob"},
        {ann + bob, "", "Ann,Bob"},
        {ann, "", "Ann"},
        {"Item Count=2\n" + ann + bob + cy, "", "Ann,Bob,Cy"},
        {"Array Count=2\nArray Item=CPlayerStats\n{\nName=Ann\n}\nArray Item=CPlayerStats\n{\nName=Bob\n}\n", "",
         "Ann,Bob"},
        {ann, cy, "Ann,Cy"}, // an element line after the block appends
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block + c.after);
        Write("Stats.dat", "CStats\n{\nPlayers=Array\n{\n" + c.block + "}\n" + c.after + "Current Player=0\n}\n");
        ReportCapture reports;
        CStats stats;
        stats.Load();
        EXPECT_TRUE(reports.Reports().empty());
        // No guest is expected here. It is added to an empty list of players, and these files have
        // at least one.
        EXPECT_EQ(Names(stats), c.names);
    }
}
} // namespace

namespace
{
TEST_F(StatsTest, EveryFailedSaveIsShown)
{
    CStats stats;
    stats.Load();
    // A folder with something in it cannot be replaced, not even by root.
    std::filesystem::create_directories("Stats.dat/inside");
    ReportCapture reports;
    EXPECT_FALSE(stats.Save());
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].text.find("Stats.dat"), std::string::npos);
    // AddGameToStats saves as well, and its failure is shown as a second report and not swallowed
    // because the first was already seen.
    EXPECT_FALSE(AddGameToStats(stats));
    ASSERT_EQ(reports.Reports().size(), 2u);
    EXPECT_EQ(reports.Reports()[1].title, "Player Statistics Not Saved");
    EXPECT_TRUE(std::filesystem::is_directory("Stats.dat/inside"));
}

// A save of what was saved already (the exit's after a close's) writes
// nothing; a change, a file replaced or removed meanwhile, or a failure in
// between is written (or said) as ever.
TEST_F(StatsTest, OnlyASaveOfSomethingNewWritesTheFile)
{
    // Records the saves that really write, so a save that returns true without writing can be told
    // from one that did.
    ObjectSaveRecorder saves;
    CStats stats;
    FillStats(stats);
    // The steps build on each other, since each starts from the file and the statistics the one
    // before left. The third raises the highest round from the 12 of FillStats to 13, because an
    // equal or lower number would change nothing.
    const SaveStep steps[] = {
        {"first save", [] {}, true},
        {"nothing changed", [] {}, false},
        {"a record changed", [&] { stats.GetCurrentRoundSetStats()->RaiseHighestRoundCompleted(13); }, true},
        {"nothing changed again", [] {}, false},
        {"the file removed", [] { std::filesystem::remove("Stats.dat"); }, true},
        {"the file written by another", [&] { Write("Stats.dat", Bytes("Stats.dat") + "x"); }, true},
        {"written by another again", [&] { Write("Stats.dat", "another's"); }, true},
        {"the player renamed", [&] { stats.GetPlayer(0)->m_Name = DString("Anna"); }, true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        step.between();
        saves.Written().clear();
        // Read after the step's change and before the save, so it holds exactly the bytes that the
        // save is about to replace.
        const std::string before = std::filesystem::exists("Stats.dat") ? Bytes("Stats.dat") : "";
        // The steps whose name contains "another" are the ones that expect a kept copy. Renaming a
        // step can therefore change what is checked for it.
        const bool another = std::strstr(step.step, "another") != nullptr;
        ReportCapture reports;
        EXPECT_TRUE(stats.Save());
        // Another program's version is kept beside, each under its own name, and said.
        ASSERT_EQ(reports.Reports().size(), another ? 1u : 0u);
        if (another)
        {
            // The first foreign version takes the plain name. When the second comes, that name is
            // in use and it gets the one with 01.
            const char* kept = before == "another's" ? "Stats.dat.other 01" : "Stats.dat.other";
            EXPECT_NE(reports.Reports()[0].text.find(kept), std::string::npos) << reports.Reports()[0].text;
            EXPECT_EQ(Bytes(kept), before);
        }
        EXPECT_EQ(saves.Written().size(), step.writes ? 1u : 0u);
        EXPECT_TRUE(std::filesystem::is_regular_file("Stats.dat"));
    }

    // A read-only file stays so while nothing new is saved; a save of
    // something new replaces it.
    ASSERT_TRUE(File_SetReadOnly("Stats.dat", true));
    saves.Written().clear();
    EXPECT_TRUE(stats.Save());
    EXPECT_EQ(saves.Written().size(), 0u);
    EXPECT_TRUE(File_IsReadOnly("Stats.dat")) << "a save that writes nothing leaves the mark";
    // A new name makes the statistics differ from what was saved last, so this save really has to
    // write. The read-only mark goes with the old file.
    stats.GetPlayer(0)->m_Name = DString("Bo");
    EXPECT_TRUE(stats.Save());
    EXPECT_EQ(saves.Written().size(), 1u);
    EXPECT_FALSE(File_IsReadOnly("Stats.dat"));

    // A failed save leaves the file as it was: the next one writes again,
    // and a failure is said each time.
    stats.GetPlayer(0)->m_Name = DString("Ann");
    std::filesystem::remove("Stats.dat");
    std::filesystem::create_directories("Stats.dat/inside");
    // The second attempt has the same content as the first. It must still try and report, because
    // a failed save does not count as saved.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        ReportCapture reports;
        EXPECT_FALSE(stats.Save());
        EXPECT_EQ(reports.Reports().size(), 1u) << "attempt " << attempt;
    }
    std::filesystem::remove_all("Stats.dat");
    saves.Written().clear();
    EXPECT_TRUE(stats.Save());
    EXPECT_EQ(saves.Written().size(), 1u);
}

// A file the next start would refuse (past what a compressed file may
// unpack to) is never written: the save fails by name and the old file stays.
TEST_F(StatsTest, ASavePastWhatTheReaderTakesIsRefusedAndTheOldFileStays)
{
    CStats stats;
    FillStats(stats);
    ASSERT_TRUE(stats.Save());
    const std::string before = Bytes("Stats.dat");
    // The name alone is as long as the whole file may be, so the rest of the statistics takes it
    // past the limit. It would pack very small, which shows that the unpacked size is what counts.
    stats.GetPlayer(0)->m_Name = DString(std::string(kMaxStatsFileSize, 'n').c_str());
    ReportCapture reports;
    EXPECT_FALSE(stats.Save());
    ASSERT_EQ(reports.Reports().size(), 1u);
    const std::string& said = reports.Reports()[0].text;
    EXPECT_NE(said.find("\"Stats.dat\""), std::string::npos) << said;
    EXPECT_NE(said.find("more than the 12 MB"), std::string::npos) << said;
    EXPECT_EQ(Bytes("Stats.dat"), before);
}
} // namespace

namespace
{
// Shared by the child, which adds this many players, and by the test, which expects them and the
// guest after the kill.
constexpr int kKilledSavePlayers = 40;

// In a working folder prepared as by StatsTest: the players (unless the
// file has them), then "Stats.dat" saved again and again, a little longer
// each time, until the process is killed. "Saving" appears once the first
// save is done.
const ChildAction saveStatsUntilKilled("stats-save-until-killed", [](const std::vector<std::string>&) {
    PrepareStatsLists();
    CStats stats;
    stats.Load();
    // The test starts the child again and again in the same folder. Only the first finds the guest
    // alone and adds the players; the later ones load them, and so the count stays the same.
    const bool guestOnly = stats.GetPlayerCount() == 1;
    for (int i = 0; guestOnly && i < kKilledSavePlayers; ++i)
    {
        auto* player = new CPlayerStats;
        player->ResetToDefaults();
        player->m_Name = DString(("Player " + std::to_string(i)).c_str());
        stats.AddPlayer(player);
    }
    for (uint32_t round = 1;; ++round)
    {
        // Each pass records a round that was not in the list before, so there is always something
        // new and no save is skipped. The remainder by 6 keeps the rings between 0 and 5.
        stats.GetCurrentRoundSetStats()->RecordRingsFound(round, round % 6);
        if (!stats.Save())
            return 1;
        // The mark is written after a whole file exists. A kill that comes before the first save
        // is done would leave no players, and the test could not tell that from a loss.
        if (round == 1)
            std::ofstream("Saving") << "1";
    }
});

TEST_F(StatsTest, ASaveKilledAtAnyMomentLeavesAFileWithEveryPlayer)
{
    // The waiting time grows by 700 microseconds from 0 to 13.3 milliseconds, so that the kills
    // fall into different stages of a save.
    for (int moment = 0; moment < 20; ++moment)
    {
        // The mark of the previous child has to go, or the wait below would end at once, before
        // the new child has saved.
        std::filesystem::remove("Saving");
        SpawnedProcess child;
        ASSERT_TRUE(ChildAction::Start("stats-save-until-killed", {}, &child, folder_.Path().c_str()));
        ASSERT_TRUE(WaitForFile(folder_.File("Saving")));
        std::this_thread::sleep_for(std::chrono::microseconds(moment * 700));
        ASSERT_TRUE(child.Kill());
        int32_t status = 0;
        ASSERT_TRUE(child.Wait(&status));
        // 128 and the number of the signal, 9 for a kill. Any other value means that the child
        // ended by itself, for example because a save failed.
        EXPECT_EQ(status, 128 + 9) << "the loop ended before the kill";

        ReportCapture reports;
        CStats stats;
        stats.Load();
        // 40 players and the guest. A file that is half written would lose some of them or be
        // reported as damaged, and both are checked.
        EXPECT_EQ(stats.GetPlayerCount(), uint32_t(kKilledSavePlayers + 1)) << "moment " << moment;
        EXPECT_STREQ(stats.GetPlayer(kKilledSavePlayers - 1)->m_Name.CStr(), "Player 39");
        EXPECT_TRUE(reports.Reports().empty()) << "moment " << moment;
        EXPECT_FALSE(std::filesystem::exists("Stats.dat.damaged")) << "moment " << moment;
    }
}
} // namespace

namespace
{
// With files limited to a few bytes (and the signal that would end the
// process ignored), a save fails on a write: its box gives the system's
// reason, written to "reason.txt".
const ChildAction saveStatsIntoTooSmallALimit("stats-save-too-small-a-limit", [](const std::vector<std::string>&) {
    PrepareStatsLists();
    CStats stats;
    stats.Load();
    for (int i = 0; i < 20; ++i)
    {
        auto* player = new CPlayerStats;
        player->ResetToDefaults();
        player->m_Name = DString(("Player " + std::to_string(i)).c_str());
        stats.AddPlayer(player);
    }
    // Going past the limit normally ends the process by this signal. When it is ignored, the write
    // fails with EFBIG instead, and the save can report that.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    if (getrlimit(RLIMIT_FSIZE, &previous) != 0)
        return 2;
    rlimit limit = previous;
    // Only the soft limit is lowered. It can be raised again up to the hard limit without special
    // rights, which the call below relies on.
    limit.rlim_cur = 64;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    ReportCapture reports;
    const bool saved = stats.Save();
    // The limit is lifted before "reason.txt" is written, as the reason is longer than 64 bytes
    // and would be cut off too.
    if (setrlimit(RLIMIT_FSIZE, &previous) != 0)
        return 2;
    std::ofstream out("reason.txt");
    for (const CapturedReport& report : reports.Reports())
        out << report.title << "|" << report.text << "\n";
    // 0 stands for the result the test wants, a save that failed. 1 means that it worked in spite
    // of the limit, and 2 that the limit could not be read or set.
    return saved ? 1 : 0;
});

TEST_F(StatsTest, AFailedSaveGivesTheSystemsReason)
{
    SpawnedProcess child;
    ASSERT_TRUE(ChildAction::Start("stats-save-too-small-a-limit", {}, &child, folder_.Path().c_str()));
    int32_t status = -1;
    ASSERT_TRUE(child.Wait(&status));
    ASSERT_EQ(status, 0) << "the save did not fail";
    const std::string reason = folder_.ReadText("reason.txt");
    // The whole text is compared. The system's own words for EFBIG are asked for here too, so the
    // test does not depend on how the platform phrases them.
    EXPECT_EQ(reason, std::string("Player Statistics Not Saved|The player statistics could not be saved to "
                                  "\"Stats.dat\": ") +
                          std::strerror(EFBIG) + "\n");
    EXPECT_FALSE(std::filesystem::exists("Stats.dat")); // nothing half written
}

TEST_F(StatsTest, LoadingRemovesTheTemporaryFilesOfSavesThatDidNotEnd)
{
    // pid 999999999 runs nowhere (pids stay below 2^22); pid 1 always runs.
    const char* leftovers[] = {"Stats.dat.tmp-999999999-0", "Stats.dat.tmp-999999999-17"};
    // A temporary file is removed only if its name has the statistics file's name, a process
    // number and a counter, and that process no longer runs. Each name here misses one of these:
    // the process runs, the number is no number, the counter is absent, or the file belongs to
    // something else.
    const char* kept[] = {"Stats.dat.tmp-1-3", "Stats.dat.tmp-x-1", "Stats.dat.tmp-999999999",
                          "Other.dat.tmp-999999999-0", "Stats.dat.damaged"};
    // Written with the same content in each group, so only the names can decide what is removed.
    for (const char* name : leftovers)
        folder_.WriteText(name, "half a save");
    for (const char* name : kept)
        folder_.WriteText(name, "not ours");
    ReportCapture reports;
    CStats stats;
    stats.Load();
    for (const char* name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    EXPECT_TRUE(reports.Reports().empty());
}
} // namespace

namespace
{
// A played file: Ann with a suspended game, rings and two games in the
// standard set and a game in "Mine"; Bob with two games; the guest. Every
// array of the file holds two items or more, so each has its count line.
std::string PlayedText(CStats& stats)
{
    FillStats(stats);
    // Plays one game for whoever is current: the current game is cleared, filled, merged into the
    // totals and bests, and then put in the list of games. The merging also saves "Stats.dat", so
    // a test that wants its own bytes there writes them after this function.
    auto game = [&](uint32_t points, float seconds) {
        stats.GetCurrentGame().ResetToDefaults();
        stats.GetCurrentGame().m_PointsScored = points;
        stats.GetCurrentGame().m_SecondsPlayed = seconds;
        stats.GetCurrentGame().m_EndingRoundNumber = 3;
        AddGameToStats(stats);
        stats.ArchiveCurrentGame();
    };
    // This is Ann's second game in the standard set, after the one from FillStats. The selected
    // set is changed before the next game, so that one lands in "Mine".
    game(2500, 61.5f);
    stats.GetCurrentRoundSetStats()->RecordRingsFound(4, 2);
    stats.SetSelectedRoundSet(GetRoundSetList().Find("Mine", VirtualArrayBase::kNoIndex));
    game(700, 20.0f);
    auto* bob = new CPlayerStats;
    bob->ResetToDefaults();
    bob->m_Name = DString("Bob");
    // Adding Bob makes him the current player, so the last two games are his.
    stats.AddPlayer(bob);
    game(4200, 300.0f);
    game(10, 5.0f);
    EXPECT_TRUE(stats.SaveToFile("Played.txt", 0x20));
    return TempFolder::ReadFile(std::filesystem::path("Played.txt"));
}

// The structural lines of an object file's text: type words, headers of
// arrays, counts and braces, by line number.
bool IsStructural(const std::string& line)
{
    const size_t start = line.find_first_not_of(" \t");
    const std::string text = start == std::string::npos ? "" : line.substr(start);
    const size_t equals = text.find('=');
    // A line without an equals sign is a brace or a type word standing alone, and both carry
    // structure. Only an empty line does not.
    if (equals == std::string::npos)
        return !text.empty();
    const std::string name = text.substr(0, equals), value = text.substr(equals + 1);
    // A value that starts with C counts only if a class of that name is registered.
    // "Player=CPlayerStats" is structural, while a name such as "Name=Cy" is not.
    return value == "Array" || name == "Item Count" || name == "Array Count" ||
           (value.size() > 1 && value[0] == 'C' && ClassRegistry_Get().FindByName(value.c_str()));
}

// Each line's player and record (indices from 0 in the file; -1 outside any).
struct LineOwner
{
    int player = -1;
    int record = -1;
};
std::vector<LineOwner> OwnersOfLines(const std::vector<std::string>& lines)
{
    std::vector<LineOwner> owners;
    // The depth is the number of open braces. playerAt and recordAt hold the depth at which the
    // current player's or record's line stood, and -1 while none is open. A player's line at depth
    // 2 opens a block at depth 3, and the player ends when a brace brings the depth back to 2.
    int depth = 0, player = -1, record = -1, playerAt = -1, recordAt = -1;
    for (const std::string& line : lines)
    {
        const size_t start = line.find_first_not_of(" \t");
        const std::string text = start == std::string::npos ? "" : line.substr(start);
        // Record numbers start again with each player, so the record is reset here. "Round Set="
        // with the equals sign does not match the line "Round Set Name=".
        if (text.rfind("Player=", 0) == 0)
            ++player, record = -1, playerAt = depth;
        if (text.rfind("Round Set=", 0) == 0)
            ++record, recordAt = depth;
        // The owner is noted before the braces are counted, so the closing brace of a block still
        // belongs to the player or record that it ends.
        owners.push_back({playerAt >= 0 ? player : -1, recordAt >= 0 ? record : -1});
        if (text == "{")
            ++depth;
        // The depth goes down here, once for each closing brace, because the right side runs only
        // if the line is one. The check for the player below uses the depth already lowered, so
        // the two must stay in this order.
        if (text == "}" && --depth == recordAt)
            recordAt = -1;
        if (text == "}" && depth == playerAt)
            playerAt = -1;
    }
    return owners;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    // Text after the last line break is left out. The saved files end in a line break, so nothing
    // of them is lost.
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// Every structural line of a played file, at every level, one per run, with
// a letter, a huge number, a negative number and an empty value (a line
// without "=" is replaced whole): every player and record the line is not
// in stays as it was, anything dropped or changed is named in a report, and
// the file as read is kept beside it byte for byte; a row that reports
// nothing lost nothing. What the load saved reads again without a report.
TEST_F(StatsTest, EveryStructuralLineDamagedCostsOnlyWhatItHoldsAndIsNamed)
{
    CStats played;
    const std::string text = PlayedText(played);
    const std::vector<std::string> lines = SplitLines(text);
    const std::vector<LineOwner> owners = OwnersOfLines(lines);
    // Ann, Bob and the guest. The loops below compare by position and need all three.
    ASSERT_EQ(played.GetPlayerCount(), 3u);
    size_t rows = 0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (!IsStructural(lines[i]))
            continue;
        // None of the four is valid as a count, a class name or the word Array. The long number
        // does not fit in 64 bits either.
        for (const char* value : {"x", "99999999999999999999", "-7", ""})
        {
            std::string line = lines[i];
            const size_t equals = line.find('=');
            const size_t indent = line.find_first_not_of(" \t");
            // The name and the equals sign stay and the value is replaced, so "Item Count=2"
            // becomes "Item Count=x". A brace has no name and is replaced whole, with its
            // indentation kept.
            line = equals == std::string::npos ? line.substr(0, indent) + value : line.substr(0, equals + 1) + value;
            std::string bytes;
            for (size_t k = 0; k < lines.size(); ++k)
                bytes += (k == i ? line : lines[k]) + "\n";
            SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + lines[i] + "\" -> \"" + line + "\"");
            ++rows;
            // Removes the statistics file and the copies kept beside it. A leftover copy would
            // push the next one to a numbered name, and the check below reads the plain one.
            for (const auto& entry : std::filesystem::directory_iterator("."))
                if (entry.path().filename().string().rfind("Stats.dat", 0) == 0)
                    std::filesystem::remove(entry.path());
            Write("Stats.dat", bytes);
            ReportCapture reports;
            CStats stats;
            // A damaged line must not end the program. Run gives back an exit code if loading
            // tries to.
            ASSERT_FALSE(reports.Run([&] { stats.Load(); }).has_value());

            const LineOwner hit = owners[i];
            for (uint32_t p = 0; p < played.GetPlayerCount(); ++p)
            {
                // Even the player who was hit keeps the place in the list and the name. The other
                // players have to be equal in full.
                const CPlayerStats& was = *played.GetPlayer(p);
                const CPlayerStats* now = stats.GetPlayer(p);
                ASSERT_NE(now, nullptr) << "player " << p;
                EXPECT_STREQ(now->m_Name.CStr(), was.m_Name.CStr());
                if (int(p) != hit.player)
                {
                    EXPECT_TRUE(now->IsEqual(&was)) << "player " << p;
                    continue;
                }
                // Within the player who was hit, only the record that holds the damaged line may
                // differ. The others are looked up by the name of their round set, because a
                // record that was dropped would shift their numbers.
                for (uint32_t r = 0; r < was.GetRoundSetRecordCount(); ++r)
                    if (int(r) != hit.record)
                    {
                        const CPlayerStatsForRoundSet* record =
                            now->FindStatsForRoundSetNamed(was.GetRoundSetRecord(r)->m_RoundSetName.CStr());
                        ASSERT_NE(record, nullptr) << "record " << r;
                        EXPECT_TRUE(record->IsEqual(was.GetRoundSetRecord(r))) << "record " << r;
                    }
            }
            if (reports.Reports().empty())
            {
                // Silence is allowed only if nothing was lost, for example when a wrong count does
                // not matter to the reader. Then no copy is kept either.
                EXPECT_TRUE(stats.IsEqual(&played)) << "lost without a word";
                EXPECT_FALSE(std::filesystem::exists("Stats.dat.damaged"));
            }
            else
            {
                for (const CapturedReport& report : reports.Reports())
                {
                    // This title would mean that the whole file was given up. A single bad line
                    // must lead to a repair and not to that.
                    EXPECT_NE(report.title, "Player Statistics Damaged") << report.text;
                    EXPECT_NE(report.text.find("\"Stats.dat.damaged\""), std::string::npos) << report.text;
                }
                EXPECT_EQ(Bytes("Stats.dat.damaged"), bytes);
            }
            ReportCapture again;
            CStats back;
            back.Load();
            EXPECT_TRUE(again.Reports().empty()) << again.Reports()[0].text;
            EXPECT_TRUE(back.IsEqual(&stats));
        }
    }
    // With four values to a line this needs more than 25 structural lines. If the form of the file
    // changed and IsStructural no longer knew its lines, the test would fail here and not pass
    // without checking anything.
    EXPECT_GT(rows, 100u); // the table reached every level
}

// A file past what a player's statistics hold, as text or as a packed block
// that says so in its header, is kept aside unread, and its size is named.
TEST_F(StatsTest, AFilePastWhatAPlayersStatisticsHoldIsKeptAsideUnread)
{
    std::string text = "CStats\n{\n";
    // Fills the object with empty lines until the text, with its closing brace and line break, is
    // exactly as long as the limit. One more line break makes it one byte too long.
    text += std::string(kMaxStatsFileSize - text.size() - 2, '\n') + "}\n";
    // The length is given because the header holds zero bytes, which would otherwise end the
    // string. The data after it is no valid block, which does not matter as the file is refused by
    // its header.
    std::string packed("\x01\x10\x00\x00\x00\x01\x00\xC0\x00", 9);
    packed += std::string(16, 'z');
    const struct
    {
        std::string bytes;
        const char* size;
    } cases[] = {{text + "\n", "12582913 bytes"}, {packed, "12582913 bytes"}};
    for (const auto& c : cases)
    {
        std::filesystem::remove("Stats.dat.damaged");
        Write("Stats.dat", c.bytes);
        ReportCapture reports;
        CStats stats;
        stats.Load();
        ASSERT_EQ(reports.Reports().size(), 1u);
        // The packed file is only 25 bytes long, yet the report names the size from its header. It
        // is therefore refused before anything is unpacked.
        EXPECT_NE(reports.Reports()[0].text.find(c.size), std::string::npos) << reports.Reports()[0].text;
        EXPECT_NE(reports.Reports()[0].text.find("12 MB"), std::string::npos) << reports.Reports()[0].text;
        EXPECT_EQ(Bytes("Stats.dat.damaged"), c.bytes);
        EXPECT_EQ(Names(stats), "Anonymous Guest");
    }
    // Just within, it reads.
    Write("Stats.dat", text);
    ReportCapture reports;
    CStats stats;
    stats.Load();
    // A file of exactly the limit is accepted, so the limit itself still belongs to the allowed
    // sizes.
    EXPECT_TRUE(reports.Reports().empty()) << reports.Reports()[0].text;
}

// A byte-order mark, as some text editors save one, is no part of the text.
TEST_F(StatsTest, AByteOrderMarkIsReadPast)
{
    CStats played;
    const std::string text = PlayedText(played);
    Write("Stats.dat", "\xEF\xBB\xBF" + text);
    ReportCapture reports;
    CStats stats;
    stats.Load();
    EXPECT_TRUE(reports.Reports().empty());
    // If the three bytes were taken as part of the first line, the class name would not be
    // recognised and the players would be lost.
    EXPECT_TRUE(stats.IsEqual(&played));
}

// A file replaced while the game runs (a restored copy) is kept beside
// before the next save writes over it, and that is said.
TEST_F(StatsTest, AFileReplacedWhileTheGameRunsIsKeptBesideAtTheNextSave)
{
    CStats played;
    const std::string text = PlayedText(played);
    Write("Stats.dat", text);
    CStats stats;
    stats.Load();
    std::string restored = text;
    // Both names have three letters, so the other version has the same length as the file that was
    // loaded. A comparison of sizes alone would not notice the change.
    restored.replace(restored.find("Name=Bob"), 8, "Name=Cyd");
    Write("Stats.dat", restored);
    // Without a change of its own the save might have nothing to write. The new name makes sure
    // that it has to replace the other version.
    stats.GetPlayer(0)->m_Name = DString("Anna");
    ReportCapture reports;
    ASSERT_TRUE(stats.Save());
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_EQ(reports.Reports()[0].title, "Player Statistics Changed");
    EXPECT_NE(reports.Reports()[0].text.find("\"Stats.dat.other\""), std::string::npos) << reports.Reports()[0].text;
    EXPECT_EQ(Bytes("Stats.dat.other"), restored);
    // This run's own saves after it are no other writer's.
    stats.GetPlayer(0)->m_Name = DString("Ann");
    ReportCapture later;
    ASSERT_TRUE(stats.Save());
    EXPECT_TRUE(later.Reports().empty());
}
} // namespace
