#include "game/rounds/CRoundSet.h"

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include <sys/stat.h>

#include <cstdio>
#include <gtest/gtest.h>

#include "tests/game/rounds/RoundSetFixture.h"
#include "foundation/Compress.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/rounds/RoundSetMending.h"
#include "game/rounds/TestSeams.h"
#include "game/stats/TestSeams.h"
#include "objects/EditorHooks.h"
#include "objects/ObjectFileReads.h"
#include "objects/TestSeams.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/PlayTestReset.h"

namespace
{
// A user-made set of count clones of "Template", the first one's "Note 1" given.
CRoundSetUserMade* UserSet(uint32_t count, const char* note1)
{
    auto* set = new CRoundSetUserMade;
    set->ResetToDefaults();
    for (uint32_t i = 0; i < count; ++i)
        set->InsertRound(i, nullptr);
    if (count)
        set->GetRound(0)->m_Note1 = note1;
    return set;
}
} // namespace

TEST_F(RoundSetTest, CheckPointsAndRingsFollowFromTheRoundCount)
{
    const auto blocks = GetCheckPointBlocks(23);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].first, 0u);
    EXPECT_EQ(blocks[1].first, 10u);
    EXPECT_EQ(blocks[2].first, 20u);
    EXPECT_EQ(blocks[2].count, 3u);
    EXPECT_TRUE(IsCheckPoint(20));
    EXPECT_FALSE(IsCheckPoint(21));

    CPlayerStatsForRoundSet progress;
    progress.ResetToDefaults();
    EXPECT_TRUE(IsCheckPointOpen(0, progress));
    EXPECT_FALSE(IsCheckPointOpen(1, progress));
    progress.RaiseHighestRoundCompleted(9);
    EXPECT_TRUE(IsCheckPointOpen(1, progress));

    const struct
    {
        const char* note1;
        uint32_t rings;
    } cases[] = {{"NO RINGS here", 5 * 23 - 5}, {"No Ring", 5 * 23}, {"", 5 * 23}};
    for (const auto& c : cases)
    {
        std::unique_ptr<CRoundSetUserMade> set(UserSet(23, c.note1));
        EXPECT_EQ(set->GetTotalRingCount(), c.rings) << c.note1;
    }
    EXPECT_EQ(std::unique_ptr<CRoundSetUserMade>(UserSet(0, ""))->GetTotalRingCount(), 0u);
}

TEST_F(RoundSetTest, AllRingsNeedsFiveInEveryRoundButAFirstRoundWithoutRings)
{
    // The standard set: rounds "Template" and "One", the guest's progress.
    stats_.SetSelectedRoundSet(GetRoundSetList().GetStandardSetIndex());
    CRoundSet* set = GetCurrentRoundSet();
    ASSERT_NE(set, nullptr);
    CPlayerStatsForRoundSet* progress = stats_.GetCurrentRoundSetStats();
    ASSERT_NE(progress, nullptr);
    progress->RecordRingsFound(1, 5);
    EXPECT_FALSE(HasAllRingsInCurrentRoundSet());
    set->GetRound(0)->m_Note1 = "no RINGS";
    EXPECT_TRUE(set->FirstRoundHasNoRings());
    EXPECT_TRUE(HasAllRingsInCurrentRoundSet());
    set->GetRound(0)->m_Note1 = "No Ring";
    EXPECT_FALSE(HasAllRingsInCurrentRoundSet());
    progress->RecordRingsFound(0, 5);
    EXPECT_TRUE(HasAllRingsInCurrentRoundSet());

    OverrideStats(nullptr); // the play test state's statistics: no player
    ResetPlayTestStateAndLog();
    EXPECT_FALSE(HasAllRingsInCurrentRoundSet());
    OverrideStats(&stats_);
}

TEST_F(RoundSetTest, InsertDeleteSwapAndGetStayInsideTheCount)
{
    std::unique_ptr<CRoundSetUserMade> user(UserSet(2, ""));
    auto* mine = new CBrickLayout;
    user->InsertRound(99, mine);
    EXPECT_EQ(user->GetRoundCount(), 3u);
    EXPECT_EQ(user->GetRound(2), mine);
    EXPECT_EQ(user->GetObjectHoldingRound(2), user.get());
    user->DeleteRound(3);
    user->SwapRounds(0, 3);
    EXPECT_EQ(user->GetRoundCount(), 3u);
    EXPECT_EQ(user->GetRound(2), mine);
    EXPECT_EQ(user->GetRound(3), nullptr);
    EXPECT_EQ(user->GetObjectHoldingRound(3), nullptr);
    user->SwapRounds(0, 2);
    EXPECT_EQ(user->GetRound(0), mine);

    CRoundSetSeparateFiles separate;
    separate.ResetToDefaults();
    CBrickLayout kept;
    separate.InsertRound(5, &kept); // an empty set names "Template"; the round stays ours
    const uint32_t one = GetRoundList().Find("One", VirtualArrayBase::kNoIndex);
    EXPECT_EQ(separate.GetRoundListIndex(0), GetRoundList().Find("Template", VirtualArrayBase::kNoIndex));
    separate.InsertRound(0, nullptr);
    separate.DeleteRound(7);
    EXPECT_EQ(separate.GetRoundCount(), 2u);
    EXPECT_EQ(separate.GetRound(0), separate.GetRound(1));
    EXPECT_EQ(separate.GetObjectHoldingRound(0), separate.GetRound(0));
    EXPECT_EQ(separate.GetRound(2), nullptr);
    EXPECT_NE(one, VirtualArrayBase::kNoIndex);
}

TEST_F(RoundSetTest, ReadingASetNamesItsRoundsAndMarksTheStandardSet)
{
    std::unique_ptr<CRoundSetUserMade> set(UserSet(3, ""));
    set->GetRound(0)->m_Author = "Ann";
    set->GetRound(2)->m_Source = "Kept";
    set->m_DisplayName = "pellorin umbervaults standard";
    std::filesystem::create_directory("Rounds");
    ASSERT_TRUE(set->SaveToFile("./Rounds/Upper.PellorinUV", 0));
    set->m_DisplayName = "";
    ASSERT_TRUE(set->SaveToFile("./Rounds/Mine.PellorinUV", 0));
    SetUpSetList();

    auto* upper = static_cast<CRoundSetUserMade*>(GetRoundSetList().GetAt(IndexOf("./Rounds/Upper")));
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->m_SortRank, 1);
    EXPECT_TRUE(upper->m_AwardTrophy);
    EXPECT_STREQ(upper->GetRound(0)->m_Source.CStr(), "Ann/pellorin umbervaults standard/1");

    auto* mine = static_cast<CRoundSetUserMade*>(GetRoundSetList().GetAt(IndexOf("./Rounds/Mine")));
    ASSERT_NE(mine, nullptr);
    DString name;
    mine->GetDisplayName(&name);
    EXPECT_STREQ(name.CStr(), "Mine");
    EXPECT_EQ(mine->m_SortRank, 100);
    EXPECT_STREQ(mine->GetRound(1)->m_Source.CStr(), "Ann/Mine/2");
    EXPECT_STREQ(mine->GetRound(2)->m_Source.CStr(), "Kept");

    EXPECT_TRUE(IsStandardRoundSetSelected());
    CRoundSet* current = GetCurrentRoundSet();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetRoundCount(), 2u);
    EXPECT_TRUE(CurrentRoundSetAwardsTrophy());
    stats_.SetSelectedRoundSet(IndexOf("./Rounds/Mine"));
    EXPECT_EQ(GetCurrentRoundSet(), mine);
    EXPECT_FALSE(IsStandardRoundSetSelected());
    EXPECT_FALSE(CurrentRoundSetAwardsTrophy());
}

TEST_F(RoundSetTest, CreatingASetSavesTenTemplateRoundsAndOpensThemAll)
{
    uint32_t index = 0;
    ASSERT_EQ(CreateUserRoundSet("Mine", &index), NewRoundSetResult::kCreated);
    EXPECT_EQ(index, IndexOf("./Rounds/Mine"));
    const std::string bytes = Bytes("Rounds/Mine.PellorinUV");
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.substr(0, 17), "CRoundSetUserMade"); // compressed
    const CPlayerStatsForRoundSet* progress = stats_.GetCurrentPlayer()->GetStatsForRoundSet(index);
    EXPECT_TRUE(progress->IsRoundOpen(9));
    EXPECT_EQ(progress->m_HighestRoundCompleted, 0u) << "no round counts as won before it is played";
    EXPECT_FALSE(Bytes("Stats.dat").empty());

    SetUpSetList();
    auto* read = GetRoundSetList().GetAt(IndexOf("./Rounds/Mine"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetRoundCount(), 10u);
    EXPECT_STREQ(read->GetRound(9)->m_Author.CStr(), "Ann");
    EXPECT_STREQ(read->m_DisplayName.CStr(), "Mine") << "the name typed is the set's name in its file";
}

TEST_F(RoundSetTest, NamesThatCannotBeAFileOrTakeAnotherSetsRecordAreRefused)
{
    ASSERT_EQ(CreateUserRoundSet("Mine", nullptr), NewRoundSetResult::kCreated);
    const uint32_t count = GetRoundSetList().GetCount();
    const std::string stats = Bytes("Stats.dat");
    const struct
    {
        const char* name;
        NewRoundSetResult result;
    } cases[] = {
        {"", NewRoundSetResult::kBadName},
        {"  ", NewRoundSetResult::kBadName},
        {"a/b", NewRoundSetResult::kBadName},
        {"../x", NewRoundSetResult::kBadName},
        {".Evil", NewRoundSetResult::kBadName}, // never listed again
        {"x\x01", NewRoundSetResult::kBadName},
        {"a:b", NewRoundSetResult::kBadName},
        {"a|b", NewRoundSetResult::kBadName},
        {"mine", NewRoundSetResult::kNameTaken},
        {"PELLORIN UMBERVAULTS STANDARD", NewRoundSetResult::kNameTaken},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreateUserRoundSet(c.name, nullptr), c.result) << c.name;
    EXPECT_EQ(GetRoundSetList().GetCount(), count);
    EXPECT_EQ(Bytes("Stats.dat"), stats);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("Rounds"))
        ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(RoundSetTest, ASetThatCannotBeSavedIsNeitherListedNorOpened)
{
    m_Dir.WriteText("Rounds", "a plain file");
    const uint32_t count = GetRoundSetList().GetCount();
    const uint32_t records = stats_.GetCurrentPlayer()->GetRoundSetRecordCount();
    EXPECT_EQ(CreateUserRoundSet("Mine", nullptr), NewRoundSetResult::kNotSaved);
    EXPECT_EQ(GetRoundSetList().GetCount(), count);
    EXPECT_EQ(stats_.GetCurrentPlayer()->GetRoundSetRecordCount(), records);
    EXPECT_FALSE(std::filesystem::exists(m_Dir.File("Stats.dat")));
}

TEST_F(RoundSetTest, ADamagedPlayersSetIsReportedOnceAndTheStandardSetPlays)
{
    ASSERT_EQ(CreateUserRoundSet("Mine", nullptr), NewRoundSetResult::kCreated);
    m_Dir.WriteText("Rounds/Foreign.PellorinUV", "CStats\r\n{\r\n}\r\n");
    std::string bytes = Bytes("Rounds/Mine.PellorinUV");
    bytes.resize(bytes.size() / 2);
    m_Dir.WriteText("Rounds/Mine.PellorinUV", bytes);
    SetUpSetList();

    ReportCapture reports;
    for (const char* name : {"./Rounds/Mine", "./Rounds/Foreign"})
    {
        stats_.SetSelectedRoundSet(IndexOf(name));
        for (int i = 0; i < 2; ++i)
        {
            CRoundSet* set = GetCurrentRoundSet();
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set, GetRoundSetList().GetAt(GetRoundSetList().GetStandardSetIndex()));
        }
        EXPECT_TRUE(GetRoundSetList().IsItemDamaged(IndexOf(name)));
    }
    ASSERT_EQ(reports.Reports().size(), 2u);
    EXPECT_NE(reports.Reports()[0].text.find("./Rounds/Mine.PellorinUV"), std::string::npos);
    EXPECT_EQ(Bytes("Rounds/Mine.PellorinUV"), bytes);
}

// A downloaded set whose round holds a brick's plug-ins nested 100,000 deep:
// refused as damaged (the report names the file and the depth's line), the
// file left alone, the standard set played instead.
TEST_F(RoundSetTest, APlayersSetNestedTooDeepIsRefusedAndTheStandardSetPlays)
{
    constexpr uint32_t kLevels = 100000;
    std::string text = "CRoundSetUserMade\r\n{\r\nRound List=Array\r\n{\r\nRound=CBrickLayout\r\n{\r\n"
                       "Bricks=Array\r\n{\r\nBrick=CBrickNormal\r\n{\r\nPlugIns=CBrickPlugInSimultaneous\r\n{\r\n";
    const std::string level =
        "Simultaneous PlugIns=Array\r\n{\r\nSimultaneous PlugIn=CBrickPlugInSimultaneous\r\n{\r\n";
    text.reserve(text.size() + kLevels * (level.size() + 6) + 24);
    for (uint32_t i = 0; i < kLevels; ++i)
        text += level;
    for (uint32_t i = 0; i < kLevels; ++i)
        text += "}\r\n}\r\n";
    for (int i = 0; i < 6; ++i)
        text += "}\r\n";
    m_Dir.WriteText("Rounds/Deep.PellorinUV", text);
    SetUpSetList();

    ReportCapture reports;
    stats_.SetSelectedRoundSet(IndexOf("./Rounds/Deep"));
    for (int i = 0; i < 2; ++i)
    {
        CRoundSet* set = nullptr;
        EXPECT_FALSE(reports.Run([&] { set = GetCurrentRoundSet(); })) << "the process ended";
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set, GetRoundSetList().GetAt(GetRoundSetList().GetStandardSetIndex()));
    }
    EXPECT_TRUE(GetRoundSetList().IsItemDamaged(IndexOf("./Rounds/Deep")));
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_EQ(reports.Reports()[0].title, "Round Set Damaged");
    // The brick's plug-ins are the fourth object (line 11), each one after
    // them four lines further on: the first one too many opens there.
    const uint32_t line = 11 + (kObjectFileMaxNesting + 1 - 4) * 4;
    const std::string& report = reports.Reports()[0].text;
    EXPECT_NE(report.find("\"./Rounds/Deep.PellorinUV\" could not be read"), std::string::npos) << report;
    EXPECT_NE(report.find("nest more than " + std::to_string(kObjectFileMaxNesting) + " deep at line " +
                          std::to_string(line) + "."),
              std::string::npos)
        << report;
    EXPECT_EQ(Bytes("Rounds/Deep.PellorinUV"), text);
}

// A set that would be played with something left out is damaged: an empty
// round slot ("Round=" and nothing after it), a brick with no style sheet
// ("!None", which a round drops as it loads). The report names the file and
// what is missing, the standard set plays instead, the file is left alone.
TEST_F(RoundSetTest, ASetWithAnEmptyRoundOrABrickWithoutASheetIsReportedAsDamage)
{
    const std::string head = "CRoundSetUserMade\r\n{\r\nRound List=Array\r\n{\r\nRound=CBrickLayout\r\n{\r\n";
    const struct
    {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"Gap", head + "}\r\nRound=\r\n}\r\n}\r\n", "round 2 of the set holds no round"},
        {"Sheetless",
         head + "Display Name=Lone\r\nBricks=Array\r\n{\r\nBrick=CBrickNormal\r\n{\r\nName=Odd\r\n"
                "Style Sheet=!None\r\n}\r\n}\r\n}\r\n}\r\n}\r\n",
         "1 brick(s) of the round \"Lone\" have no style sheet"},
    };
    for (const auto& c : cases)
        m_Dir.WriteText((std::string("Rounds/") + c.name + ".PellorinUV").c_str(), c.text);
    SetUpSetList();

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string item = std::string("./Rounds/") + c.name;
        ReportCapture reports;
        stats_.SetSelectedRoundSet(IndexOf(item.c_str()));
        CRoundSet* set = nullptr;
        EXPECT_FALSE(reports.Run([&] { set = GetCurrentRoundSet(); })) << "the process ended";
        EXPECT_EQ(set, GetRoundSetList().GetAt(GetRoundSetList().GetStandardSetIndex()));
        EXPECT_TRUE(GetRoundSetList().IsItemDamaged(IndexOf(item.c_str())));
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_EQ(reports.Reports()[0].title, "Round Set Damaged");
        const std::string& report = reports.Reports()[0].text;
        EXPECT_NE(report.find(std::string(c.name) + ".PellorinUV"), std::string::npos) << report;
        EXPECT_NE(report.find(c.said), std::string::npos) << report;
        EXPECT_EQ(Bytes((std::string("Rounds/") + c.name + ".PellorinUV").c_str()), c.text);
    }
}

// A set's damage is its own: the designer's power-ups that do not read
// (plain text, an unknown kind) are each named, left out of the pool, and
// the chosen set, which names none of them, plays.
TEST_F(RoundSetTest, AnOwnPowerUpThatDoesNotReadLeavesTheChosenSetWhole)
{
    DataErrors_ForgetWarningsShown();
    ASSERT_EQ(CreateUserRoundSet("Mine", nullptr), NewRoundSetResult::kCreated);
    m_Dir.WriteText("Rounds/Power Ups/Plain.PowerUp", "Page text Page text\r\n");
    m_Dir.WriteText("Rounds/Power Ups/Unknown.PowerUp", "CNoSuchPowerUp\r\n{\r\n}\r\n");
    GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
    SetUpSetList();
    ASSERT_NE(GetPowerUpList().Find("./Rounds/Power Ups/Plain", VirtualArrayBase::kNoIndex),
              VirtualArrayBase::kNoIndex);

    ReportCapture reports;
    stats_.SetSelectedRoundSet(IndexOf("./Rounds/Mine"));
    CRoundSet* set = nullptr;
    EXPECT_FALSE(reports.Run([&] { set = GetCurrentRoundSet(); })) << "the process ended";
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set, GetRoundSetList().GetAt(IndexOf("./Rounds/Mine"))) << "the chosen set, not the standard one";
    EXPECT_FALSE(GetRoundSetList().IsItemDamaged(IndexOf("./Rounds/Mine")));
    std::string said;
    for (const CapturedReport& report : reports.Reports())
    {
        EXPECT_NE(report.title, "Round Set Damaged") << report.text;
        said += report.title + "|" + report.text + "\n";
    }
    for (const char* name : {"./Rounds/Power Ups/Plain.PowerUp", "./Rounds/Power Ups/Unknown.PowerUp"})
        EXPECT_NE(said.find(std::string("Own Item Not Read|\"") + name), std::string::npos) << said;
}

// A set cut short (a copy stopped, a full disk), written as text or packed
// as the editor saves it, is damaged, and opens for mending with the rounds
// before the cut, at each round's boundary and inside a round (which reads
// as far as it goes): nothing before the cut is out of reach. The file as it
// was is kept beside it, each cut under a name of its own, and the box
// opening it names what could not be read.
TEST_F(RoundSetTest, ASetCutShortOpensForMendingWithTheRoundsBeforeTheCut)
{
    std::string whole = "CRoundSetUserMade\r\n{\r\nDisplay Name=Cut\r\nRound List=Array\r\n{\r\n";
    std::vector<size_t> starts;
    for (int n = 0; n < 3; ++n)
    {
        starts.push_back(whole.size());
        whole +=
            "Round=CBrickLayout\r\n{\r\nDisplay Name=Cut " + std::to_string(n + 1) +
            "\r\nBricks=Array\r\n{\r\nBrick=CBrickNormal\r\n{\r\nName=B\r\nBrick Position=" + std::to_string(40 * n) +
            ",64\r\nStyle Sheet=Play/Red\r\n}\r\n}\r\n}\r\n";
    }
    // Packed unpacked (level 0, one stored block): its text's byte at is the
    // block's byte kPackedHead + at, so a cut falls where the text's does.
    std::vector<uint8_t> block;
    ASSERT_TRUE(Compress_PackBlock(whole.data(), uint32_t(whole.size()), 0, block));
    constexpr size_t kPackedHead = 9 + 2 + 5; // the file's block head, zlib's, the stored block's
    const struct
    {
        size_t cut;
        uint32_t rounds;  // whole before the cut
        uint32_t read;    // and the one cut, as far as it goes
        const char* said; // what the box names as not read
    } cases[] = {{starts[0], 0, 0, "round 1 and after: the file ends before round 1."},
                 {starts[1], 1, 1, "round 2 and after: the file ends before round 2."},
                 {starts[2], 2, 2, "round 3 and after: the file ends before round 3."},
                 {starts[2] + 30, 2, 3, "round 3 and after: the file ends inside round 3"},
                 {whole.size() - 5, 3, 3, "round 3 and after: the file ends inside round 3"}};
    int copies = 0;
    for (const bool packed : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.cut) + (packed ? " packed" : " text"));
            DataErrors_ForgetWarningsShown();
            const std::string bytes =
                packed ? std::string(block.begin(), block.begin() + long(kPackedHead + c.cut)) : whole.substr(0, c.cut);
            m_Dir.WriteText("Rounds/Cut.PellorinUV", bytes);
            SetUpSetList();
            const uint32_t index = IndexOf("./Rounds/Cut");
            ASSERT_NE(index, VirtualArrayBase::kNoIndex);
            ReportCapture reports;
            EXPECT_FALSE(reports.Run([&] { GetRoundSetList().GetAt(index); })) << "the process ended";
            ASSERT_TRUE(GetRoundSetList().IsItemDamaged(index));
            CRoundSet* set = nullptr;
            EXPECT_FALSE(reports.Run([&] { set = RoundSet_OpenForMending(index); })) << "the process ended";
            ASSERT_NE(set, nullptr) << "the cut set opens to be mended";
            ASSERT_EQ(set->GetRoundCount(), c.read);
            for (uint32_t n = 0; n < c.rounds; ++n)
                EXPECT_EQ(std::string(set->GetRound(n)->m_DisplayName.text.CStr()), "Cut " + std::to_string(n + 1));
            // Every earlier copy stays; this one is the next free name.
            char suffix[16] = "";
            if (copies > 0)
                std::snprintf(suffix, sizeof suffix, " %02d", copies);
            const std::string kept = std::string("Rounds/Cut.PellorinUV.damaged") + suffix;
            ++copies;
            EXPECT_EQ(m_Dir.ReadText(kept), bytes) << kept;
            const std::string note = GetRoundSetList().MendingNote(index);
            EXPECT_NE(note.find(c.said), std::string::npos) << note;
            EXPECT_NE(note.find("\"./" + kept + "\""), std::string::npos) << note;
        }
}

// A set of the designer's whose own style sheet was removed is damaged, and
// opens for mending all the same: the sheet is named, the brick keeps its
// place and stands in a plain sheet of its kind; saved as it is, the file
// still names the missing sheet; saved after a new sheet is chosen, the set
// reads whole and plays.
TEST_F(RoundSetTest, ASetWhoseOwnSheetIsGoneOpensForMendingAndPlaysOnceMended)
{
    DataErrors_ForgetWarningsShown();
    const std::string text =
        "CRoundSetUserMade\r\n{\r\nRound List=Array\r\n{\r\nRound=CBrickLayout\r\n{\r\n"
        "Display Name=Lone\r\nBricks=Array\r\n{\r\nBrick=CBrickNormal\r\n{\r\nName=Odd\r\n"
        "Brick Position=120, 200\r\nStyle Sheet=./Rounds/Brick Style Sheets/Gone\r\n}\r\n}\r\n}\r\n}"
        "\r\n}\r\n";
    m_Dir.WriteText("Rounds/Mended.PellorinUV", text);
    SetUpSetList();
    const uint32_t index = IndexOf("./Rounds/Mended");
    ASSERT_NE(index, VirtualArrayBase::kNoIndex);
    stats_.SetSelectedRoundSet(index);
    {
        ReportCapture reports;
        EXPECT_NE(GetCurrentRoundSet(), GetRoundSetList().GetAt(index));
        EXPECT_TRUE(GetRoundSetList().IsItemDamaged(index));
    }

    ReportCapture reports;
    CRoundSet* set = nullptr;
    EXPECT_FALSE(reports.Run([&] { set = RoundSet_OpenForMending(index); })) << "the process ended";
    ASSERT_NE(set, nullptr);
    std::string said;
    for (const CapturedReport& report : reports.Reports())
        said += report.title + "|" + report.text + "\n";
    EXPECT_NE(said.find("./Rounds/Brick Style Sheets/Gone"), std::string::npos) << said;
    EXPECT_EQ(GetRoundSetList().GetAt(index), set) << "the list's item from now on";
    EXPECT_TRUE(GetRoundSetList().IsItemDamaged(index)) << "until the list is read anew";
    EXPECT_EQ(GetCurrentRoundSet(), set) << "chosen, it is edited and tried as it reads";
    ASSERT_EQ(set->GetRoundCount(), 1u);
    CBrickLayout* round = set->GetRound(0);
    ASSERT_EQ(round->GetBrickCount(), 1u);
    CBrickBase* brick = round->GetBricks()[0];
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->m_BrickPosition.x, 120.0f) << "the brick keeps its place";
    EXPECT_STREQ(brick->GetMissingStyleSheetName().CStr(), "./Rounds/Brick Style Sheets/Gone");
    CBrickStyleSheet* standIn = brick->GetAcceptedStyleSheet();
    ASSERT_NE(standIn, nullptr) << "drawn and shaped by a sheet of its own kind";
    EXPECT_EQ(GetStyleSheetList().IndexOfObject(standIn), VirtualArrayBase::kNoIndex) << "no item to choose";
    EXPECT_NE(standIn->m_GridPolygon.GetCount(), 0u) << "a shape to see and click";

    // Saved as it is, the set keeps the missing sheet's name and its form;
    // a copy of the brick names it too.
    ASSERT_TRUE(SaveObject(set));
    const std::string saved = Bytes("Rounds/Mended.PellorinUV");
    EXPECT_NE(saved.find("Style Sheet=./Rounds/Brick Style Sheets/Gone\r\n"), std::string::npos) << saved;
    std::unique_ptr<CObject> copy(brick->Clone(0, 0xFFFFFFFFu));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(static_cast<CBrickBase*>(copy.get())->GetMissingStyleSheetName().CStr(),
                 "./Rounds/Brick Style Sheets/Gone");
    SetUpSetList();
    stats_.SetSelectedRoundSet(IndexOf("./Rounds/Mended"));
    {
        ReportCapture still;
        EXPECT_NE(GetCurrentRoundSet(), GetRoundSetList().GetAt(IndexOf("./Rounds/Mended")));
        EXPECT_TRUE(GetRoundSetList().IsItemDamaged(IndexOf("./Rounds/Mended"))) << "the sheet is still gone";
    }
    set = RoundSet_OpenForMending(IndexOf("./Rounds/Mended"));
    ASSERT_NE(set, nullptr);
    brick = set->GetRound(0)->GetBricks()[0];
    ASSERT_NE(brick, nullptr);

    // A new sheet chosen, the set saved: it reads whole and plays.
    ASSERT_TRUE(brick->SetStyleSheet(SheetIndex("Red")));
    EXPECT_FALSE(brick->IsStyleSheetMissing());
    ASSERT_TRUE(SaveObject(set));
    SetUpSetList();
    stats_.SetSelectedRoundSet(IndexOf("./Rounds/Mended"));
    ReportCapture again;
    CRoundSet* played = GetCurrentRoundSet();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played, GetRoundSetList().GetAt(IndexOf("./Rounds/Mended")));
    EXPECT_FALSE(GetRoundSetList().IsItemDamaged(IndexOf("./Rounds/Mended")));
    EXPECT_TRUE(again.Reports().empty());
}

// A damaged set's box names the file and what its reader met first (for a
// file cut short, the line), once a run however often the list is set up
// again (each start of the list, the asset browsers' look-ups).
TEST_F(RoundSetTest, ADamagedPlayersSetIsReportedOnceARunWithItsFirstError)
{
    m_Dir.WriteText(kPlainTextRoundSetsFile, "");
    ASSERT_EQ(CreateUserRoundSet("Cut", nullptr), NewRoundSetResult::kCreated);
    ASSERT_EQ(CreateUserRoundSet("Foreign Brick", nullptr), NewRoundSetResult::kCreated);
    std::string cut = Bytes("Rounds/Cut.PellorinUV");
    cut.resize(cut.size() / 2);
    m_Dir.WriteText("Rounds/Cut.PellorinUV", cut);
    std::string foreign = Bytes("Rounds/Foreign Brick.PellorinUV");
    const size_t round = foreign.find("CBrickLayout");
    ASSERT_NE(round, std::string::npos);
    foreign.replace(round, 12, "CBrickNoSuchLayout");
    m_Dir.WriteText("Rounds/Foreign Brick.PellorinUV", foreign);
    // A brick whose style sheet is missing: the set is not opened, so no
    // editor can write the brick back with its reference emptied.
    const std::string missing = "CRoundSetUserMade\r\n{\r\n\tDisplay Name=Missing Sheet\r\n"
                                "\tRound List=Array\r\n\t{\r\n\t\tItem Count=1\r\n\t\tRound=CBrickLayout\r\n"
                                "\t\t{\r\n\t\t\tBricks=Array\r\n\t\t\t{\r\n\t\t\t\tItem Count=1\r\n"
                                "\t\t\t\tBrick=CBrickNormal\r\n\t\t\t\t{\r\n\t\t\t\t\tName=Only\r\n"
                                "\t\t\t\t\tStyle Sheet=Play/NoSuchSheet\r\n\t\t\t\t}\r\n\t\t\t}\r\n"
                                "\t\t}\r\n\t}\r\n}\r\n";
    m_Dir.WriteText("Rounds/Missing Sheet.PellorinUV", missing);

    ReportCapture reports;
    const struct
    {
        const char* name;
        const char* said;
    } cases[] = {
        {"./Rounds/Cut", "line "},
        {"./Rounds/Foreign Brick", "CBrickNoSuchLayout"},
        {"./Rounds/Missing Sheet", "Play/NoSuchSheet"},
    };
    for (int setUp = 0; setUp < 2; ++setUp)
    {
        SetUpSetList();
        for (const auto& c : cases)
        {
            EXPECT_EQ(GetRoundSetList().GetAt(IndexOf(c.name)), nullptr) << c.name;
            EXPECT_TRUE(GetRoundSetList().IsItemDamaged(IndexOf(c.name))) << c.name;
            EXPECT_NE(GetRoundSetList().DamageReport(IndexOf(c.name)).find(c.said), std::string::npos) << c.name;
        }
    }
    ASSERT_EQ(reports.Reports().size(), 3u) << "once a run for each file";
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NE(reports.Reports()[i].text.find(std::string(cases[i].name) + ".PellorinUV"), std::string::npos);
        EXPECT_NE(reports.Reports()[i].text.find(cases[i].said), std::string::npos) << reports.Reports()[i].text;
    }
    EXPECT_EQ(Bytes("Rounds/Cut.PellorinUV"), cut);
    EXPECT_EQ(Bytes("Rounds/Foreign Brick.PellorinUV"), foreign);
    EXPECT_EQ(Bytes("Rounds/Missing Sheet.PellorinUV"), missing);
}

// Downloaded sets of about a megabyte that once stalled the game for minutes
// are refused at once as damaged, each report saying why, and left as they
// were: a million bricks or rounds announced over lines that hold none, more
// rounds than a set holds or bricks than a round holds, a compressed set
// stating 2 GB unpacked or unpacking past what a set takes, a display name
// of 100 KB. A FIFO
// among the sets is not listed (opening it would wait for a writer).
TEST_F(RoundSetTest, DownloadedSetsThatWouldStallAreRefusedAtOnceAndLeftAlone)
{
    std::string lines;
    for (int i = 0; i < 110000; ++i)
        lines += "no value\r\n";
    const std::string head = "CRoundSetUserMade\r\n{\r\nRound List=Array\r\n{\r\n";
    const std::string bricks = head + "Round=CBrickLayout\r\n{\r\nBricks=Array\r\n{\r\nItem Count=1000000\r\n" + lines +
                               "}\r\n}\r\n}\r\n}\r\n";
    const std::string rounds = head + "Item Count=1000000\r\n" + lines + "}\r\n}\r\n";
    std::string many = head;
    for (uint32_t i = 0; i <= kMaxRoundsPerSet; ++i)
        many += "Round=CBrickLayout\r\n{\r\n}\r\n";
    many += "}\r\n}\r\n";
    // Tag 1, packed and unpacked sizes, then packed bytes: 1,032 times over.
    const uint32_t packed = 2100000;
    const uint32_t unpacked = packed * 1000;
    std::string bomb(9, '\0');
    bomb[0] = 1;
    for (int i = 0; i < 4; ++i)
    {
        bomb[1 + i] = char((packed >> (8 * i)) & 0xFF);
        bomb[5 + i] = char((unpacked >> (8 * i)) & 0xFF);
    }
    bomb += std::string(packed, 'x');
    // A small file of a real block unpacking past what a set takes.
    const std::string nothing = "CRoundSetUserMade\r\n{\r\nDisplay Name=" + std::string(17u << 20, 'y') + "\r\n}\r\n";
    std::vector<uint8_t> block;
    ASSERT_TRUE(Compress_PackBlock(nothing.data(), uint32_t(nothing.size()), 9, block));
    ASSERT_LT(block.size(), 100000u);
    const std::string packedNothing(block.begin(), block.end());
    // A display name no designer writes, and a round of more bricks than
    // the playfield holds.
    const std::string longName = "CRoundSetUserMade\r\n{\r\nDisplay Name=" + std::string(100000, 'y') + "\r\n}\r\n";
    std::string manyBricks = head + "Round=CBrickLayout\r\n{\r\nBricks=Array\r\n{\r\n";
    for (uint32_t i = 0; i <= kMaxBricksPerRound; ++i)
        manyBricks += "Brick=CBrickNormal\r\n{\r\n}\r\n";
    manyBricks += "}\r\n}\r\n}\r\n}\r\n";
    const struct
    {
        const char* name;
        const std::string& bytes;
        std::string said;
    } cases[] = {
        {"Million Bricks", bricks, "\"Bricks\" holds more than " + std::to_string(kMaxBricksPerRound) + " items"},
        {"Million Rounds", rounds, "holds more than " + std::to_string(kMaxRoundsPerSet) + " items"},
        {"Many Rounds", many, "holds more than " + std::to_string(kMaxRoundsPerSet) + " items"},
        {"Bomb", bomb, "holds 2002 MB once unpacked; a round set takes at most 16 MB"},
        {"Packed Nothing", packedNothing, "holds 17 MB once unpacked; a round set takes at most 16 MB"},
        {"Long Name", longName, "property \"Display Name\", value \"yyy"},
        {"Many Bricks", manyBricks, "holds more than " + std::to_string(kMaxBricksPerRound) + " items"},
    };
    for (const auto& c : cases)
        m_Dir.WriteText((std::string("Rounds/") + c.name + ".PellorinUV").c_str(), c.bytes);
    const std::string fifo = m_Dir.File("Rounds/Fifo.PellorinUV");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    SetUpSetList();

    ReportCapture reports;
    EXPECT_EQ(IndexOf("./Rounds/Fifo"), VirtualArrayBase::kNoIndex);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const uint32_t index = IndexOf((std::string("./Rounds/") + c.name).c_str());
        ASSERT_NE(index, VirtualArrayBase::kNoIndex);
        EXPECT_EQ(GetRoundSetList().GetAt(index), nullptr);
        EXPECT_TRUE(GetRoundSetList().IsItemDamaged(index));
        EXPECT_NE(GetRoundSetList().DamageReport(index).find(c.said), std::string::npos)
            << GetRoundSetList().DamageReport(index);
        EXPECT_EQ(Bytes(std::string("Rounds/") + c.name + ".PellorinUV"), c.bytes);
    }
    EXPECT_EQ(reports.Reports().size(), std::size(cases));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A full set takes no more rounds, so the editor never saves one that would
// not read back.
TEST_F(RoundSetTest, AFullSetTakesNoMoreRounds)
{
    CRoundSetUserMade* set = UserSet(kMaxRoundsPerSet, "");
    ASSERT_EQ(set->GetRoundCount(), kMaxRoundsPerSet);
    set->InsertRound(0, nullptr);
    set->InsertRound(kMaxRoundsPerSet, nullptr);
    EXPECT_EQ(set->GetRoundCount(), kMaxRoundsPerSet);
    delete set;
}

namespace
{
// A player's set of two rounds of one brick each; the second brick's
// position is the text given.
std::string TwoRoundSet(const std::string& position)
{
    std::string set = "CRoundSetUserMade\r\n{\r\n\tDisplay Name=Table\r\n\tRound List=Array\r\n\t{\r\n"
                      "\t\tItem Count=2\r\n";
    for (const std::string& at : {std::string("100.000000,60.000000"), position})
        set += "\t\tRound=CBrickLayout\r\n\t\t{\r\n\t\t\tBricks=Array\r\n\t\t\t{\r\n\t\t\t\tItem Count=1\r\n"
               "\t\t\t\tBrick=CBrickNormal\r\n\t\t\t\t{\r\n\t\t\t\t\tName=Only\r\n\t\t\t\t\tBrick Position=" +
               at + "\r\n\t\t\t\t\tStyle Sheet=Play/Red\r\n\t\t\t\t}\r\n\t\t\t}\r\n\t\t}\r\n";
    return set + "\t}\r\n}\r\n";
}

std::string Compressed(const std::string& text)
{
    std::vector<uint8_t> block;
    EXPECT_TRUE(Compress_PackBlock(text.data(), uint32_t(text.size()), 6, block));
    return std::string(block.begin(), block.end());
}
} // namespace

// A value that does not read whole, in a player's set, stored as text or
// compressed: the set is damaged (listed so, never opened, so never
// written back), and the report names the file, the round and brick by
// number, the property and the value; the line only where the file is text.
TEST_F(RoundSetTest, APlayersSetWithAValueThatDoesNotReadWholeIsDamaged)
{
    const std::string good = TwoRoundSet("184.000000,144.000000");
    for (const bool compressed : {false, true})
        for (const char* value : {"1x184.000000,144.000000", "12abc,144", "1,", "", "--3,144", "184"})
        {
            SCOPED_TRACE(std::string(value) + (compressed ? " compressed" : " text"));
            const std::string text = TwoRoundSet(value);
            const std::string bytes = compressed ? Compressed(text) : text;
            m_Dir.WriteText("Rounds/Table.PellorinUV", bytes);
            SetUpSetList();
            ReportCapture reports;
            EXPECT_EQ(GetRoundSetList().GetAt(IndexOf("./Rounds/Table")), nullptr);
            EXPECT_TRUE(GetRoundSetList().IsItemDamaged(IndexOf("./Rounds/Table")));
            ASSERT_EQ(reports.Reports().size(), 1u);
            const std::string& report = reports.Reports()[0].text;
            EXPECT_NE(report.find("Rounds/Table.PellorinUV\" (at \"Round 2:Brick 1\") has a value that can not be "
                                  "read"),
                      std::string::npos)
                << report;
            EXPECT_NE(report.find("property \"Brick Position\", value \"" + std::string(value) + "\""),
                      std::string::npos)
                << report;
            EXPECT_EQ(report.find("at line 28:") != std::string::npos, !compressed) << report;
            EXPECT_EQ(Bytes("Rounds/Table.PellorinUV"), bytes);
        }
    // The whole value reads.
    m_Dir.WriteText("Rounds/Table.PellorinUV", Compressed(good));
    SetUpSetList();
    ReportCapture reports;
    CRoundSet* set = GetRoundSetList().GetAt(IndexOf("./Rounds/Table"));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetRound(1)->GetBrickCount(), 1u);
    ASSERT_NE(set->GetRound(1)->GetBricks()[0], nullptr);
    EXPECT_EQ(set->GetRound(1)->GetBricks()[0]->m_BrickPosition.x, 184.0f);
    EXPECT_TRUE(reports.Reports().empty());
}

namespace
{
// A player's set of one good round and a second one: its lines before the
// bricks (its name), its one brick's lines and its lines after the bricks.
std::string SetWithSecondRound(const std::string& head, const std::string& brick, const std::string& tail)
{
    const std::string good = "\t\t\t\t\tName=Only\r\n\t\t\t\t\tStyle Sheet=Play/Red\r\n";
    std::string set = "CRoundSetUserMade\r\n{\r\n\tDisplay Name=Named\r\n\tRound List=Array\r\n\t{\r\n"
                      "\t\tItem Count=2\r\n";
    for (int round = 0; round < 2; ++round)
        set += "\t\tRound=CBrickLayout\r\n\t\t{\r\n" + std::string(round ? head : "\t\t\tDisplay Name=First\r\n") +
               "\t\t\tBricks=Array\r\n\t\t\t{\r\n\t\t\t\tItem Count=1\r\n\t\t\t\tBrick=" +
               (round ? brick : "CBrickNormal\r\n\t\t\t\t{\r\n" + good) + "\t\t\t\t}\r\n\t\t\t}\r\n" +
               (round ? tail : "") + "\t\t}\r\n";
    return set + "\t}\r\n}\r\n";
}
} // namespace

// Reports from a player's set name the round by its number and, once its
// name has been read, its name too: a damaged value of a brick or of the
// round itself, a missing sheet, an unknown brick kind. A round without a
// name, or one whose name comes after the damage, is named by its number.
TEST_F(RoundSetTest, ReportsNameTheRoundByNumberAndName)
{
    const std::string named = "\t\t\tDisplay Name=Tall Walls\r\n";
    const std::string brick = "CBrickNormal\r\n\t\t\t\t{\r\n\t\t\t\t\tName=Only\r\n";
    const std::string sheet = "\t\t\t\t\tStyle Sheet=Play/Red\r\n";
    const std::string badPosition = "\t\t\t\t\tBrick Position=12abc,144\r\n";
    const std::string longName(200, 'W');
    const struct
    {
        const char* what;
        std::string head, brick, tail;
        std::string said;
    } cases[] = {
        {"a brick's damaged value", named, brick + badPosition + sheet, "",
         "Table.PellorinUV\", Round 2 \"Tall Walls\" (at \"Brick 1\") has a value that can not be read at line "},
        {"the round's own damaged value", named, brick + sheet, "\t\t\tCapture Width=4A\r\n",
         "Table.PellorinUV\", Round 2 \"Tall Walls\" has a value that can not be read at line "},
        {"a missing sheet", named, brick + "\t\t\t\t\tStyle Sheet=Play/NoSuchSheet\r\n", "",
         "Table.PellorinUV\", Round 2 \"Tall Walls\" (at \"Brick 1:Style Sheet\") names \"Play/NoSuchSheet\", "
         "which does not exist"},
        {"an unknown brick kind", named, "CBrickNoSuchKind\r\n\t\t\t\t{\r\n", "",
         "unknown class \"CBrickNoSuchKind\" for a \"Brick\" (CBrickBase) in the file \"./Rounds/Table.PellorinUV\", "
         "Round 2 \"Tall Walls\"."},
        {"a long missing sheet's name, its end kept", named,
         brick + "\t\t\t\t\tStyle Sheet=./Rounds/Brick Style Sheets/" + longName + "/My Own Sheet\r\n", "",
         "WWW/My Own Sheet\", which does not exist"},
        {"a long name, cut", "\t\t\tDisplay Name=" + longName + "\r\n", brick + badPosition + sheet, "",
         ", Round 2 \"" + longName.substr(0, kReportQuoteLength) + "...\" (at \"Brick 1\")"},
        {"a round without a name", "", brick + badPosition + sheet, "",
         "Table.PellorinUV\" (at \"Round 2:Brick 1\") has a value"},
        {"a name after the damage", "", brick + badPosition + sheet, named,
         "Table.PellorinUV\" (at \"Round 2:Brick 1\") has a value"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Dir.WriteText("Rounds/Table.PellorinUV", SetWithSecondRound(c.head, c.brick, c.tail));
        SetUpSetList();
        ReportCapture reports;
        EXPECT_EQ(GetRoundSetList().GetAt(IndexOf("./Rounds/Table")), nullptr);
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_NE(reports.Reports()[0].text.find(c.said), std::string::npos) << reports.Reports()[0].text;
        // The first round's name is never given to the second's report.
        EXPECT_EQ(reports.Reports()[0].text.find("First"), std::string::npos) << reports.Reports()[0].text;
    }
}

// A file without a line break after its class name (a megabyte of it): the
// report quotes a short piece, and the set is damaged.
TEST_F(RoundSetTest, ASetWithoutALineBreakIsReportedShortly)
{
    for (const bool compressed : {false, true})
    {
        const std::string text = "CRoundSetUserMade" + std::string(1 << 20, 'x');
        m_Dir.WriteText("Rounds/Long.PellorinUV", compressed ? Compressed(text) : text);
        SetUpSetList();
        ReportCapture reports;
        EXPECT_EQ(GetRoundSetList().GetAt(IndexOf("./Rounds/Long")), nullptr);
        EXPECT_TRUE(GetRoundSetList().IsItemDamaged(IndexOf("./Rounds/Long")));
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_LT(reports.Reports()[0].text.size(), 600u) << reports.Reports()[0].text.substr(0, 600);
        EXPECT_NE(reports.Reports()[0].text.find("Rounds/Long.PellorinUV"), std::string::npos);
    }
}

// A player's set named as the game's set: reported, never opened in the
// game's set's place, and the game's set still reads and is chosen by its name.
TEST_F(RoundSetTest, APlayersSetWithTheNameOfTheGamesSetIsReportedAndNotUsed)
{
    m_Dir.WriteText("Rounds/" + std::string(kDefaultRoundSetName) + ".PellorinUV", TwoRoundSet("1,2"));
    SetUpSetList();
    const uint32_t mine = IndexOf((std::string("./Rounds/") + kDefaultRoundSetName).c_str());
    ASSERT_NE(mine, VirtualArrayBase::kNoIndex);
    ASSERT_NE(mine, GetRoundSetList().GetStandardSetIndex());
    ReportCapture reports;
    EXPECT_EQ(GetRoundSetList().GetAt(mine), nullptr);
    EXPECT_TRUE(GetRoundSetList().IsItemDamaged(mine));
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].text.find("has the name of the game's round set"), std::string::npos)
        << reports.Reports()[0].text;
    CRoundSet* standard = GetRoundSetList().GetAt(GetRoundSetList().GetStandardSetIndex());
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->GetRoundCount(), 2u);
}

TEST_F(RoundSetTest, PlainTextRoundSetsFileMakesTheRunsSetsText)
{
    m_Dir.WriteText(kPlainTextRoundSetsFile, "");
    ASSERT_EQ(CreateUserRoundSet("Text", nullptr), NewRoundSetResult::kCreated);
    std::filesystem::remove(m_Dir.File(kPlainTextRoundSetsFile));
    ASSERT_EQ(CreateUserRoundSet("Also Text", nullptr), NewRoundSetResult::kCreated);
    for (const char* file : {"Rounds/Text.PellorinUV", "Rounds/Also Text.PellorinUV"})
        EXPECT_EQ(Bytes(file).substr(0, 17), "CRoundSetUserMade") << file;

    RoundSet_ForgetPlainTextAnswer();
    ASSERT_EQ(CreateUserRoundSet("Packed", nullptr), NewRoundSetResult::kCreated);
    EXPECT_NE(Bytes("Rounds/Packed.PellorinUV").substr(0, 17), "CRoundSetUserMade");
    SetUpSetList();
    for (const char* name : {"./Rounds/Text", "./Rounds/Packed"})
    {
        CRoundSet* set = GetRoundSetList().GetAt(IndexOf(name));
        ASSERT_NE(set, nullptr) << name;
        EXPECT_EQ(set->GetRoundCount(), 10u);
    }
}
