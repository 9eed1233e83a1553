#include "game/rounds/CRoundSetInfoCache.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "shell/GameBase.h"
#include "tests/game/rounds/RoundSetFixture.h"
#include "tests/support/ReportCapture.h"

namespace
{
class RoundSetInfoCacheTest : public RoundSetTest
{
protected:
    void SetUp() override
    {
        RoundSetTest::SetUp();
        ASSERT_EQ(CreateUserRoundSet("Mine", nullptr), NewRoundSetResult::kCreated);
        ASSERT_EQ(CreateUserRoundSet("Other", nullptr), NewRoundSetResult::kCreated);
        SetUpSetList();
    }
    // Reads of every set since the list was set up.
    static uint32_t Loads()
    {
        uint32_t loads = 0;
        for (uint32_t i = 0; i < GetRoundSetList().GetCount(); ++i)
            loads += GetRoundSetList().GetUsageStamp(i)->loadCount;
        return loads;
    }
    static std::string Summaries(CRoundSetInfoCache& cache)
    {
        std::string out;
        for (uint32_t i = 0; i < GetRoundSetList().GetCount(); ++i)
        {
            CRoundSetInfoCacheItem* item = cache.GetInfoForRoundSet(i);
            out += std::string(item->m_DisplayName.CStr()) + ":" + std::to_string(item->m_SortRank) + ":" +
                   std::to_string(item->m_TotalRoundsInSet) + ";";
        }
        return out;
    }
};

// In list order: the game's set first, then the player's own.
constexpr const char* kSummaries = "Pellorin Umbervaults Standard:1:2;Mine:100:10;Other:100:10;";

TEST_F(RoundSetInfoCacheTest, AnEmptyCacheReadsEverySetOnceAndAFullOneReadsNone)
{
    {
        CRoundSetInfoCache cache;
        cache.Load();
        EXPECT_EQ(Summaries(cache), kSummaries);
        EXPECT_EQ(Loads(), 3u);
        EXPECT_EQ(Summaries(cache), kSummaries);
        EXPECT_EQ(Loads(), 3u);
        EXPECT_EQ(cache.GetItemCount(), 3u);
        ASSERT_TRUE(cache.Save());
    }
    SetUpSetList();
    CRoundSetInfoCache cache;
    cache.Load();
    EXPECT_EQ(cache.GetItemCount(), 3u);
    EXPECT_EQ(Summaries(cache), kSummaries);
    EXPECT_EQ(Loads(), 0u);
}

TEST_F(RoundSetInfoCacheTest, FileNamesShareAnItemWhateverTheirCaseAndALoadedSetRefreshesIt)
{
    CRoundSetInfoCache cache;
    cache.Load();
    CRoundSetInfoCacheItem* mine = cache.FindOrAddItem("Mine");
    EXPECT_EQ(cache.FindOrAddItem("MINE"), mine);
    EXPECT_EQ(cache.GetItemCount(), 1u);

    const uint32_t index = GetRoundSetList().Find("./Rounds/Mine", VirtualArrayBase::kNoIndex);
    GetRoundSetList().GetAt(index)->InsertRound(0, nullptr);
    EXPECT_EQ(cache.GetInfoForRoundSet(index)->m_TotalRoundsInSet, 11u);
}

TEST_F(RoundSetInfoCacheTest, ADamagedCacheIsRebuiltSilentlyAndADamagedSetShowsItsFileName)
{
    m_Dir.WriteText("Rounds/Other.PellorinUV", "CRoundSetUserMade\r\n{\r\n{\r\n");
    ReportCapture reports;
    for (const char* damage :
         {"\x01\x02garbage", "CRoundSetInfoCache\r\n{\r\n\tRound Sets=Array\r\n\t{\r\n", "CNoSuchClass\r\n{\r\n}\r\n"})
    {
        SetUpSetList();
        m_Dir.WriteText(kRoundSetInfoCacheFileName, damage);
        CRoundSetInfoCache cache;
        cache.Load();
        EXPECT_EQ(cache.GetItemCount(), 0u);
        EXPECT_EQ(Summaries(cache), "Pellorin Umbervaults Standard:1:2;Mine:100:10;Other:0:0;");
    }
    // The set, once a run however often the list is set up again.
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].text.find("Other.PellorinUV"), std::string::npos);
}

// The cache holds a summary for the file it was made from, and none for a
// set that did not read: at the next start such a set is read again and
// listed as damaged (not as a set of no rounds), and a set whose file
// changed since is read again.
TEST_F(RoundSetInfoCacheTest, ADamagedOrChangedSetIsReadAgainAtTheNextStart)
{
    m_Dir.WriteText("Rounds/Other.PellorinUV", "CRoundSetUserMade\r\n{\r\n{\r\n");
    const char* damagedOther = "Pellorin Umbervaults Standard:1:2;Mine:100:10;Other:0:0;";
    ReportCapture reports;
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start);
        SetUpSetList();
        CRoundSetInfoCache cache;
        cache.Load();
        EXPECT_EQ(Summaries(cache), damagedOther);
        EXPECT_TRUE(GetRoundSetList().IsItemDamaged(IndexOf("./Rounds/Other")));
        EXPECT_FALSE(GetRoundSetList().IsItemDamaged(IndexOf("./Rounds/Mine")));
        ASSERT_TRUE(cache.Save());
    }
    // Mine damaged since (another size): read again, not its old summary.
    m_Dir.WriteText("Rounds/Mine.PellorinUV", "CRoundSetUserMade\r\n{\r\n");
    SetUpSetList();
    CRoundSetInfoCache cache;
    cache.Load();
    EXPECT_EQ(Summaries(cache), "Pellorin Umbervaults Standard:1:2;Mine:100:0;Other:0:0;");
    EXPECT_TRUE(GetRoundSetList().IsItemDamaged(IndexOf("./Rounds/Mine")));
}

// The exit save writes the summaries only when one was made or changed: a
// start that finds every summary holding for its file writes nothing, and a
// set changed on disk shows its new summary.
TEST_F(RoundSetInfoCacheTest, OnlyAStartThatMadeOrChangedASummarySavesThem)
{
    {
        CRoundSetInfoCache cache;
        cache.Load();
        EXPECT_TRUE(cache.HasChanges()) << "no cache yet";
        EXPECT_EQ(Summaries(cache), kSummaries);
        ASSERT_TRUE(cache.Save());
    }
    {
        SetUpSetList();
        CRoundSetInfoCache cache;
        cache.Load();
        EXPECT_EQ(Summaries(cache), kSummaries);
        EXPECT_EQ(Loads(), 0u);
        EXPECT_FALSE(cache.HasChanges());
    }
    m_Dir.WriteText("Rounds/Mine.PellorinUV", "CRoundSetUserMade\r\n{\r\nDisplay Name=Renamed\r\nRound List=Array\r\n"
                                              "{\r\nRound=CBrickLayout\r\n{\r\n}\r\n}\r\n}\r\n");
    SetUpSetList();
    CRoundSetInfoCache cache;
    cache.Load();
    EXPECT_EQ(Summaries(cache), "Pellorin Umbervaults Standard:1:2;Renamed:100:1;Other:100:10;");
    EXPECT_TRUE(cache.HasChanges());
}

// A quit that must not wait (a signal's) leaves thousands of summaries to be
// made again by the next look at the list; any other exit saves what changed.
TEST_F(RoundSetInfoCacheTest, TheExitSaveOfTheSummariesIsLeftOutOnAQuitThatMustNotWait)
{
    for (bool atOnce : {true, false})
    {
        SCOPED_TRACE(atOnce ? "quit at once" : "quit");
        std::filesystem::remove(m_Dir.File(kRoundSetInfoCacheFileName));
        SetUpSetList();
        ASSERT_NE(GetRoundSetInfoCache().GetInfoForRoundSet(1), nullptr);
        ASSERT_TRUE(GetRoundSetInfoCache().HasChanges());
        SetQuittingAtOnce(atOnce);
        SaveRoundSetInfoCache();
        SetQuittingAtOnce(false);
        EXPECT_EQ(std::filesystem::exists(m_Dir.File(kRoundSetInfoCacheFileName)), !atOnce);
    }
}

// A set of round names reads the names the rounds list holds without a
// word, and a name it lacks is reported with its place in the set.
TEST_F(RoundSetInfoCacheTest, ARoundNameTheListLacksIsReportedWithItsPlace)
{
    m_Dir.WriteText("Rounds/Other.PellorinUV", "CRoundSetSeparateFiles\r\n{\r\nRound List=Array\r\n{\r\n"
                                               "Round=One\r\nRound=No Such Round\r\nRound=One\r\n}\r\n}\r\n");
    m_Dir.WriteText("Rounds/Mine.PellorinUV", "CRoundSetSeparateFiles\r\n{\r\nRound List=Array\r\n{\r\n"
                                              "Round=One\r\nRound=template\r\n}\r\n}\r\n");
    SetUpSetList();
    ReportCapture reports;
    CRoundSetInfoCache cache;
    cache.Load();
    EXPECT_EQ(Summaries(cache), "Pellorin Umbervaults Standard:1:2;Mine:100:2;Other:0:0;");
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].text.find("Other.PellorinUV\" (at \"Round 2\")"), std::string::npos)
        << reports.Reports()[0].text;
    EXPECT_NE(reports.Reports()[0].text.find("No Such Round"), std::string::npos) << reports.Reports()[0].text;
}

TEST_F(RoundSetInfoCacheTest, AReadOnlyCacheFileIsWrittenAnyway)
{
    m_Dir.WriteText(kRoundSetInfoCacheFileName, "");
    std::filesystem::permissions(m_Dir.File(kRoundSetInfoCacheFileName), std::filesystem::perms::owner_read);
    CRoundSetInfoCache cache;
    cache.Load();
    Summaries(cache);
    ASSERT_TRUE(cache.Save());
    CRoundSetInfoCache again;
    again.Load();
    EXPECT_EQ(again.GetItemCount(), 3u);
}

} // namespace
