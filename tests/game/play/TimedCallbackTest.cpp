/*
 * Exercises two separate things: the list that fires timed callbacks, and the channel settings
 * read from a text file. The callback tests hand probes to the list, which deletes them; a probe
 * logs the current update when it fires and counts its own destruction, so both timing and
 * ownership can be checked. The settings test reads the same object before and after its file
 * exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/play/ChannelSettings.h"
#include "game/play/CTimedCallbackList.h"
#include "game/play/TestSeams.h"
#include "tests/support/TempFolder.h"

namespace
{
constexpr float kTimerStep = 1.0f / 60.0f;

// Records the update of each firing and may run an action when it fires.
struct Probe : TimedCallback
{
    // The pointers refer to the fixture's members, which must outlive the probe; even the
    // destructor writes through one.
    Probe(std::vector<int>* log, const int* now, int* deleted) : log(log), now(now), deleted(deleted) {}
    ~Probe() override { ++*deleted; }
    void Fire() override
    {
        log->push_back(*now);
        if (onFire)
            onFire();
    }
    std::vector<int>* log;
    const int* now;
    int* deleted;
    std::function<void()> onFire;
};

struct TimedCallbackTest : ::testing::Test
{
    Probe* Make() { return new Probe(&fired, &update, &deleted); }
    std::vector<int> fired;
    int update = 0;
    int deleted = 0;
    // Declared last so that it is destroyed first: probes still in it then count into deleted
    // while that member is alive.
    CTimedCallbackList list;
};

TEST_F(TimedCallbackTest, IntervalRepeatsFireOnTheStepAndTheLastTickRemoves)
{
    // Half a second is 30 steps of 1/60, so three repeats fall on updates 30, 60 and 90.
    list.Add(Make(), 0.5f, 3);
    for (update = 1; update <= 100; ++update)
    {
        list.Tick(kTimerStep);
        if (update == 89)
        {
            EXPECT_TRUE(list.HasEntries());
        }
        if (update == 90)
        {
            EXPECT_FALSE(list.HasEntries());
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(deleted, 1);
}

TEST_F(TimedCallbackTest, LongStepFiresEveryRepeatAndZeroRepeatsNeverFire)
{
    list.Add(Make(), 0.5f, 3);
    list.Add(Make(), 0.5f, 0);
    update = 1;
    // Two seconds hold four intervals of 0.5, but the three repeats cap the firings at three. The
    // entry with zero repeats is deleted without firing.
    list.Tick(2.0f);
    EXPECT_EQ(fired, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(list.HasEntries());
    EXPECT_EQ(deleted, 2);
}

TEST_F(TimedCallbackTest, EntryAddedWhileTickingCountsFromTheNextTick)
{
    Probe* first = Make();
    // The new entry's interval is one step, so it would fire in this same tick if the step in
    // progress were counted for it.
    first->onFire = [this] { list.Add(Make(), kTimerStep, 1); };
    list.Add(first, kTimerStep, 1);
    update = 1;
    list.Tick(kTimerStep); // first fires, adds the second
    EXPECT_EQ(fired, (std::vector<int>{1}));
    EXPECT_EQ(list.GetCount(), 1u);
    update = 2;
    list.Tick(kTimerStep);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_FALSE(list.HasEntries());
    EXPECT_EQ(deleted, 2);
}

TEST_F(TimedCallbackTest, FireAllNowFiresEntriesAddedMeanwhileThenDeletesAll)
{
    Probe* first = Make();
    // Shared by both firings of the first entry: the first adds eight entries, the second finds
    // the limit reached and adds none.
    int adds = 0;
    // Enough additions to move the storage while the first entry fires.
    first->onFire = [this, &adds] {
        for (int i = 0; i < 8 && adds < 8; ++i, ++adds)
            list.Add(Make(), 10.0f, 2);
    };
    list.Add(first, 10.0f, 2);
    list.FireAllNow();
    // The first entry fires twice and the eight added ones twice each, 18 in all.
    EXPECT_EQ(fired.size(), 2u + 8u * 2u);
    EXPECT_FALSE(list.HasEntries());
    EXPECT_EQ(deleted, 9);
}

TEST_F(TimedCallbackTest, ListDeletesWhatIsLeftWhenDestroyed)
{
    {
        CTimedCallbackList local;
        local.Add(Make(), 1.0f, 5);
        // A null callback is not stored, so the count stays 1.
        local.Add(nullptr, 1.0f, 5);
        EXPECT_EQ(local.GetCount(), 1u);
    }
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(&GetTimedCallbackList(), &GetTimedCallbackList());
}

TEST(ChannelSettingsTest, MissingFileGivesDefaultsAndKeysOverride)
{
    TempFolder folder;
    ChannelSettings settings;
    EXPECT_STREQ(settings.GetFileName(), ".\\Date2.dat");
    EXPECT_STREQ(GetChannelSettings().GetFileName(), ".\\Date2.dat");
    const std::string file = folder.File("Date2.dat");
    ChannelSettingsSeams::SetFileName(settings, file.c_str());

    EXPECT_STREQ(settings.GetVersionNumberSuffix().CStr(), "");
    EXPECT_STREQ(settings.GetLevelEditorDocumentationUrl().CStr(), "");
    EXPECT_STREQ(settings.GetAdditionalLevelsUrl().CStr(), "");
    EXPECT_STREQ(settings.GetAdditionalLevelsButtonName().CStr(), "Download");
    EXPECT_STREQ(settings.GetAdditionalLevelsButtonToolTip().CStr(), "Find more round sets on the web");
    for (uint32_t i = 1; i <= 4; ++i)
        EXPECT_STREQ(settings.GetNameOfAdvertisementToSkip(i).CStr(), "");
    EXPECT_STREQ(settings.GetAdditionalAdvertisement(1).CStr(), "");

    folder.WriteText("Date2.dat", "[Channel]\nVersion Number Suffix=b\nAdditional Levels Button Name=More\n"
                                  "Name Of Advertisement To Skip 3=Ad Three\nAdditional Advertisement 2=Banner\n"
                                  "[Other]\nAdditional Levels URL=http://example.invalid/\n");
    // No reload is called between writing the file and reading, so the defaults returned earlier
    // must not be kept.
    EXPECT_STREQ(settings.GetVersionNumberSuffix().CStr(), "b");
    EXPECT_STREQ(settings.GetAdditionalLevelsButtonName().CStr(), "More");
    EXPECT_STREQ(settings.GetNameOfAdvertisementToSkip(3).CStr(), "Ad Three");
    EXPECT_STREQ(settings.GetAdditionalAdvertisement(2).CStr(), "Banner");
    EXPECT_STREQ(settings.GetAdditionalAdvertisement(1).CStr(), "");
    EXPECT_STREQ(settings.GetAdditionalLevelsUrl().CStr(), ""); // other section
}
} // namespace
