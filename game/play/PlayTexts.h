#pragma once
// The playfield's player-facing words and the macros of the end-of-game
// screens.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/LocalizedText.h"
#include "game/stats/CStats.h"

class TextMacroList;

struct PlayTexts
{
    const LocalizedText& round;
    const LocalizedText& roundComplete;
    const LocalizedText& noShipBonus;
    const LocalizedText& bonusPoints;
    const LocalizedText& gameOver;
    const LocalizedText& outOfBoundsPenalty;
    const LocalizedText& youAreCheating;
    const LocalizedText& points;
    const LocalizedText& scoreNotHighEnough; // "%s": the score
    const LocalizedText& scoreCheated;       // "%s": the score
    const LocalizedText& scoreRanks;         // "%s": the score, "%d": the rank
    const LocalizedText& personalBest;
    const LocalizedText& begin;
};
const PlayTexts& GetPlayTexts();

// What the end-of-game macros show: the current game's values and the
// player's career in the current round set, the game not merged yet.
struct PlayMacroValues
{
    DString roundSetName;
    DString playerName;
    uint32_t totalRings = 0; // the round set's (CRoundSet::GetTotalRingCount)
    uint32_t ringsFound = 0;
    uint32_t difficulty = kNormalDifficulty;
    int32_t gamePoints = 0;
    uint32_t gameBricksDestroyed = 0;
    uint32_t gameBallsLost = 0;
    float gameSecondsPlayed = 0.0f;
    int32_t careerPoints = 0;
    uint32_t careerBricksDestroyed = 0;
    uint32_t careerBallsLost = 0;
    uint32_t careerGamesFinished = 0;
    float careerSecondsPlayed = 0.0f;
    float careerBestSecondsPlayed = 0.0f;
    uint64_t now = 0; // file time, shown as the local date
};

// Today's date in the long form of the user's LC_TIME, at most 200
// characters ("Monday, December 14, 2026" in the C locale).
DString FormatLongDate(uint64_t fileTime);

// The values of the current game, player and round set, now (the
// completed-game screens).
PlayMacroValues CollectPlayMacroValues();

// A win screen through the game object's splash: a trophy set shows its
// own picture and overlay and saves the screen as a JPEG screenshot, any
// other set the "Splash" picture with the generic overlay; then the game
// redraws in full and waits out the splash.
void ShowWinScreen(TextMacroList& macros, const char* trophyPicture, const char* genericOverlay, float seconds);

// Adds the thirteen macros, "%s[roundPack]" to "%s[currentDate]", in order.
void ExpandPlayTextMacros(TextMacroList& macros, const PlayMacroValues& values);
