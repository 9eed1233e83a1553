/*
 * Checks the texts play shows: the fixed strings, the macros filled in from game and career
 * values, and the place of the ball countdown. The macro test fills one value record, expands it
 * into a macro list and applies that list to short templates, so both the order of the keys and
 * the replaced text are checked. The countdown test reads positions from a default options object,
 * then the property names from its class info.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/CBallCountDownDisplayOptions.h"
#include "game/play/PlayTexts.h"
#include "images/TextMacroList.h"
#include "platform/FileSystem.h"

namespace
{
std::string Apply(const TextMacroList& macros, const char* text)
{
    DString out;
    macros.Apply(&out, DString(text));
    return out.CStr();
}

// Noon is far from midnight on both sides, so a shift of an hour could not change the date that is
// printed.
uint64_t LocalNoon(int year, int month, int day)
{
    LocalTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = 12;
    return FileSystem_LocalToFileTime(parts);
}

TEST(PlayTextsTest, Texts)
{
    EXPECT_STREQ(GetPlayTexts().begin.CStr(), "Begin");
    EXPECT_STREQ(GetPlayTexts().outOfBoundsPenalty.CStr(), "Out of bounds penalty");
}

TEST(PlayTextsTest, MacrosAddGameToCareerInOrder)
{
    PlayMacroValues v;
    v.roundSetName = "Fixture Set";
    v.playerName = "Ada";
    v.totalRings = 10;
    v.ringsFound = 4;
    v.difficulty = 1;
    v.gamePoints = 12345;
    v.gameBricksDestroyed = 10;
    v.gameBallsLost = 2;
    v.gameSecondsPlayed = 3725.0f; // longer than the career best
    v.careerPoints = 1000000;
    v.careerBricksDestroyed = 990;
    v.careerBallsLost = 8;
    v.careerGamesFinished = 4;
    v.careerSecondsPlayed = 100.0f;
    v.careerBestSecondsPlayed = 600.0f;
    v.now = LocalNoon(2026, 12, 14);

    TextMacroList macros;
    ExpandPlayTextMacros(macros, v);
    // The loop below reads 13 entries by index, so a wrong count has to stop the test here.
    ASSERT_EQ(macros.GetCount(), 13u);
    const char* keys[] = {"%s[roundPack]",  "%s[difficulty]",  "%s[score]",       "%s[playerName]",
                          "%s[Rings]",      "%s[TotalRings]",  "%s[careerScore]", "%s[bricksDestroyed]",
                          "%s[ballsLost]",  "%s[longestGame]", "%s[totalGames]",  "%s[totalTimePlayed]",
                          "%s[currentDate]"};
    for (uint32_t i = 0; i < 13; ++i)
        EXPECT_STREQ(macros.GetAt(i).key.CStr(), keys[i]);

    EXPECT_EQ(Apply(macros, "%s[roundPack]|%s[difficulty]|%s[score]|%s[playerName]|%s[Rings]/%s[TotalRings]"),
              "Fixture Set|Normal|12,345|Ada|4/10");
    // Career values have this game added: 1,000,000 + 12,345 points, 990 + 10 bricks, 8 + 2 balls
    // and 4 + 1 games.
    EXPECT_EQ(Apply(macros, "%s[careerScore]|%s[bricksDestroyed]|%s[ballsLost]|%s[totalGames]"),
              "1,012,345|1,000|10|5");
    DString longest, total;
    longest.FormatDuration(3725.0f);
    // The total is the career's 100 seconds plus this game's 3725, while the longest game is the
    // larger of 600 and 3725.
    total.FormatDuration(3825.0f);
    EXPECT_EQ(Apply(macros, "%s[longestGame]"), longest.CStr());
    EXPECT_EQ(Apply(macros, "%s[totalTimePlayed]"), total.CStr());
    EXPECT_EQ(Apply(macros, "%s[currentDate]"), "Monday, December 14, 2026"); // C locale

    // Only the game's time changes: 5 is below 600, so the career best is shown. A fresh list
    // takes the new expansion.
    v.gameSecondsPlayed = 5.0f; // the career best is longer now
    TextMacroList shorter;
    ExpandPlayTextMacros(shorter, v);
    longest.FormatDuration(600.0f);
    EXPECT_EQ(Apply(shorter, "%s[longestGame]"), longest.CStr());
}

TEST(PlayTextsTest, CountDownOptionsDefaultThirtyPixelsAboveTheBall)
{
    CBallCountDownDisplayOptions options;
    int32_t x = 0, y = 0;
    options.GetNumberPosition(200, 300, &x, &y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 270);
    options.GetFramePosition(200, 300, &x, &y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 270);

    CClassInfo* info = CBallCountDownDisplayOptions::SGetClassInfo();
    const std::vector<std::string> expected{"Font To Use", "Font X", "Font Y", "Frame To Use", "Frame X", "Frame Y"};
    std::vector<std::string> names;
    // Starting at the inherited count leaves out the base class's properties, so the list holds
    // just the options' own, in index order.
    for (uint32_t i = info->GetInheritedPropertyCount(); i < info->GetPropertyCount(); ++i)
        names.push_back(info->GetPropertyName(i));
    EXPECT_EQ(names, expected);
}
} // namespace
