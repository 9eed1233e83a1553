/*
 * Holds the playfield's words as localizable texts and turns game and career values into the
 * macros of the end-of-game screens. GetPlayTexts hands the words out by reference, while
 * ExpandPlayTextMacros formats durations and the date through the helpers here and adds each
 * result to the caller's macro list.
 */
#include "game/play/PlayTexts.h"

#include <algorithm>
#include <ctime>

#include "game/stats/CStats.h"
#include "images/TextMacroList.h"
#include "platform/FileSystem.h"

namespace
{
// Registered at start-up so the localisation file can replace them.
const LocalizedText s_round("Round", "Means level or stage as in Round 5");
const LocalizedText s_roundComplete("Round Complete");
const LocalizedText s_noShipBonus("No Ship Bonus");
const LocalizedText s_bonusPoints("Bonus Points");
const LocalizedText s_gameOver("Game Over");
const LocalizedText s_outOfBounds("Out of bounds penalty");
const LocalizedText s_cheating("You are cheating");
const LocalizedText s_points("Points", "means score");
const LocalizedText s_notHighEnough("Your score of %s is not high enough to qualify you for the high scores list.");
const LocalizedText s_cheated("Your score of %s does not qualify you for the high scores list because you cheated.");
// A replacement text must keep %s before %d, since the arguments are given in that order.
const LocalizedText s_ranks("Your score of %s ranks number %d in the high scores list");
// The leading space lets this follow another text directly.
const LocalizedText s_personalBest(" and is your personal best");
const LocalizedText s_begin("Begin");

constexpr size_t kDateSize = 200;

DString Duration(float seconds)
{
    DString text;
    text.FormatDuration(seconds);
    return text;
}
} // namespace

const PlayTexts& GetPlayTexts()
{
    // Filled by position: the order must match the members of PlayTexts. All have the same type,
    // so two swapped entries would still compile and show the wrong words.
    static const PlayTexts s_texts{s_round,       s_roundComplete, s_noShipBonus, s_bonusPoints,   s_gameOver,
                                   s_outOfBounds, s_cheating,      s_points,      s_notHighEnough, s_cheated,
                                   s_ranks,       s_personalBest,  s_begin};
    return s_texts;
}

// Returns an empty string when the file time cannot be converted.
DString FormatLongDate(uint64_t fileTime)
{
    LocalTimeParts parts;
    if (!FileSystem_FileTimeToLocal(fileTime, parts))
        return DString();
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: December 2026 becomes tm_year 126 and
    // tm_mon 11.
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = 12; // midday: no daylight-saving change moves the day
    local.tm_isdst = -1;
    std::mktime(&local); // fills in the weekday
    // One more than the 200 characters allowed, for the terminating null that strftime counts in
    // the size.
    char buffer[kDateSize + 1] = {};
    if (std::strftime(buffer, sizeof(buffer), "%A, %B %-d, %Y", &local) == 0)
        buffer[0] = 0; // too long for the locale's names: nothing rather than a cut date
    return DString(buffer);
}

// The career values do not include the current game yet, so totals add it here: 5000 career points
// and 1200 in this game show as 6200. Merging the game first would count it twice.
void ExpandPlayTextMacros(TextMacroList& macros, const PlayMacroValues& v)
{
    macros.AddText("%s[roundPack]", v.roundSetName);
    macros.AddText("%s[difficulty]", GetDifficultyName(int32_t(v.difficulty)));
    macros.AddNumber("%s[score]", v.gamePoints);
    macros.AddText("%s[playerName]", v.playerName);
    macros.AddNumber("%s[Rings]", int(v.ringsFound));
    macros.AddNumber("%s[TotalRings]", int(v.totalRings));
    macros.AddNumber("%s[careerScore]", v.careerPoints + v.gamePoints);
    macros.AddNumber("%s[bricksDestroyed]", int(v.careerBricksDestroyed + v.gameBricksDestroyed));
    macros.AddNumber("%s[ballsLost]", int(v.careerBallsLost + v.gameBallsLost));
    // A longest time is not a sum: the longer of this game and the career's best is shown.
    macros.AddText("%s[longestGame]", Duration(std::max(v.gameSecondsPlayed, v.careerBestSecondsPlayed)));
    // The 1 is the current game: 9 finished games show as 10.
    macros.AddNumber("%s[totalGames]", int(v.careerGamesFinished + 1));
    macros.AddText("%s[totalTimePlayed]", Duration(v.careerSecondsPlayed + v.gameSecondsPlayed));
    macros.AddText("%s[currentDate]", FormatLongDate(v.now));
}
