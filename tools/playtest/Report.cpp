/*
 * Turns the end state of a play run into numbers and text. FillSummary reads the playfield, the
 * statistics and the recorder's call counts into a summary, and ReportRun then writes that summary
 * as one line of JSON, lists the sprites and copies the summary out, each only if wanted.
 * FillSummary has to come first, while the playfield still holds the state to be reported. It sets
 * only part of the summary; the fields it leaves alone, such as updates and finalHash, keep the
 * values the caller gave them.
 */
#include "tools/playtest/Report.h"

#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPlugAcid.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/app/CBrickGame.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/stats/CStats.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "tools/playtest/Options.h"
#include "tools/playtest/PlayDriver.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
// The bricks of the brick list, not destroyed, for which the test holds.
template <class Test>
uint32_t CountLiveBricks(const CPlayfield& field, Test test)
{
    uint32_t n = 0;
    // Sprites in the list that yield no brick are passed over, so test gets only real bricks, and
    // only those not yet destroyed.
    for (CSprite* s = field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
        if (CBrickBase* brick = GetBrickOfSprite(s))
            n += (!brick->IsDestroyed() && test(*brick)) ? 1 : 0;
    return n;
}

// The starfish ball plug-in's class, found by name: none before that class
// is built, and then no ball counts.
constexpr const char* kStarfishPlugInClass = "CBallPlugInStarFish";

uint32_t CountBallsWithStarfish(const CPlayfield& field)
{
    // Looked up on each call rather than cached, so a class registered later is still found.
    const CClassInfo* starfish = ClassRegistry_Get().FindByName(kStarfishPlugInClass);
    if (!starfish)
        return 0;
    uint32_t n = 0;
    for (CSprite* s = field.GetList(kListBalls)->GetHead(); s; s = s->m_Next)
        if (const CBallAI* ball = GetBallOfSprite(s))
            n += ball->FindPlugInOfClass(starfish) ? 1 : 0;
    return n;
}

// The text as a JSON string: quotes, backslashes and control characters
// escaped; other bytes as they are (the game's texts are UTF-8 or ASCII).
std::string JsonString(const std::string& text)
{
    std::string quoted = "\"";
    // Read as unsigned char so that UTF-8 bytes from 0x80 up do not turn negative where char is
    // signed; they would then pass the test against 0x20 and be escaped as control characters.
    for (unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            quoted += {'\\', char(c)};
        else if (c < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        }
        else
            quoted += char(c);
    }
    return quoted + "\"";
}

// Writes the object piece by piece in a fixed order. Texts of unknown content go through
// JsonString; keys and numbers are written directly.
void WriteJson(std::ostream& out, const PlayDriverSummary& result)
{
    // This buffer takes only numbers and true or false, whose length is bounded. snprintf cuts off
    // at its end, so fields added here must still fit, or the JSON would break in the middle;
    // texts and lists of open length go straight to the stream instead.
    char text[1024];
    std::snprintf(text, sizeof text,
                  "{\"seed\": %u, \"updates\": %u, \"score\": %u, \"bricks_destroyed\": %u, \"bricks_left\": %u, "
                  "\"dissolving\": %u, \"balls_in_play\": %u, \"balls_out\": %u, \"final_hash\": \"%016" PRIx64 "\", "
                  "\"rounds_completed\": %u, \"round_index\": %d, \"spare_balls\": %u, \"balls_lost\": %u, "
                  "\"game_over\": %s, \"end_of_game_runs\": %u, \"stats_saves\": %u, "
                  "\"completed_game_screen\": %s, \"rings_this_round\": %u, \"rings_banked\": %u, "
                  "\"ship_starfish\": %u, \"balls_with_starfish\": %u, \"powerups_dropped\": %u, "
                  "\"powerups_collected\": %u, \"shots_fired\": %u, \"special_balls\": %u",
                  result.seed, result.updates, result.score, result.bricksDestroyed, result.bricksLeft,
                  result.dissolving, result.ballsInPlay, result.ballsOut, result.finalHash, result.roundsCompleted,
                  result.roundIndex, result.spareBalls, result.ballsLost, result.gameOver ? "true" : "false",
                  result.endOfGameRuns, result.statsSaves, result.completedGameScreen ? "true" : "false",
                  result.ringsThisRound, result.ringsBanked, result.shipStarfish, result.ballsWithStarfish,
                  result.powerUpsDropped, result.powerUpsCollected, result.shotsFired, result.specialBalls);
    // The list loops here put the comma before each element but the first, so an empty list gives
    // [] and no comma trails. Pairs become nested arrays: (0, 900) and (1, 750) are written as
    // [[0, 900], [1, 750]].
    out << text << ", \"round_updates\": [";
    for (size_t i = 0; i < result.roundUpdates.size(); ++i)
        out << (i ? ", " : "") << "[" << result.roundUpdates[i].first << ", " << result.roundUpdates[i].second << "]";
    out << "], \"demo_frames\": " << result.demoFrames << ", \"demo_listener_calls\": " << result.demoListenerCalls
        << ", \"game_state\": \"" << result.gameState << "\", \"text_boxes\": [";
    for (size_t i = 0; i < result.textBoxes.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.textBoxes[i]);
    out << "], \"tutorial_pages\": [";
    for (size_t i = 0; i < result.tutorialPages.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.tutorialPages[i]);
    out << "], \"windows\": [";
    for (size_t i = 0; i < result.windows.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.windows[i]);
    out << "], \"front_window\": " << JsonString(result.frontWindow) << ", \"new_games\": [";
    for (size_t i = 0; i < result.newGames.size(); ++i)
        out << (i ? ", " : "") << "[" << result.newGames[i].first << ", " << result.newGames[i].second << "]";
    out << "], \"continued_games\": " << result.continuedGames << ", \"players\": [";
    for (size_t i = 0; i < result.players.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.players[i]);
    out << "], \"current_player\": " << JsonString(result.currentPlayer) << ", \"saved\": [";
    for (size_t i = 0; i < result.saved.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.saved[i]);
    out << "]";
    // These keys are left out entirely when the run was not of this kind, so a reader must not
    // expect them in every report. The same goes for the random input and demo sound keys below.
    if (result.attract)
        out << ", \"commercials_started\": " << result.commercialsStarted
            << ", \"resident_kb_first\": " << result.residentKbFirst
            << ", \"resident_kb_last\": " << result.residentKbLast;
    if (result.randomInput)
    {
        out << ", \"random_events\": " << result.randomEvents << ", \"game_starts\": " << result.gameStarts;
        const Playtest::ReachCounts& reach = result.randomReach;
        // Pairs each JSON key with its counter so that one loop writes all of them; the pointers
        // refer into result, which outlives the loop.
        const std::pair<const char*, const Playtest::Reached*> reached[] = {{"set_window", &reach.setWindow},
                                                                            {"rounds_dialog", &reach.roundsDialog},
                                                                            {"weights_panel", &reach.weightsPanel},
                                                                            {"together", &reach.together}};
        out << ", \"random_reach\": {";
        for (size_t i = 0; i < std::size(reached); ++i)
            out << (i ? ", " : "") << "\"" << reached[i].first << "\": {\"updates\": " << reached[i].second->updates
                << ", \"openings\": " << reached[i].second->openings << "}";
        out << "}";
    }
    if (result.demoFrames != 0)
    {
        out << ", \"demo_sounds\": [";
        for (size_t i = 0; i < result.demoSounds.size(); ++i)
            out << (i ? ", " : "") << JsonString(result.demoSounds[i]);
        out << "]";
    }
    // The last key is always written, and it closes the object. The blocks above can each start
    // with a comma because fixed keys stand on both sides of them.
    out << ", \"active_smoke\": " << result.activeSmoke << "}\n";
}

// Each list's sprites after the run, one line each: behaviour class, brick
// name ("-" for other sprites), integer position, active flag; a brick's
// line ends with "sheet" and its style sheet's item name.
void WriteLists(std::ostream& out, const CPlayfield& field)
{
    for (uint32_t i = 0; i < kPlayfieldListCount; ++i)
    {
        const CSpriteList* list = field.GetList(i);
        out << "list " << i << ": " << list->Count() << "\n";
        for (CSprite* s = list->GetHead(); s; s = s->m_Next)
        {
            // Null for a sprite that is no brick, which selects the "-" and leaves out the sheet.
            // A sprite with no behaviour also shows "-" as its class. A brick named Gold at 40,60
            // would read, after its class, "Gold" 40,60 active.
            const CBrickBase* brick = GetBrickOfSprite(s);
            out << "  " << (s->m_AI ? s->m_AI->GetClassInfo()->GetName() : "-") << ' '
                << (brick ? "\"" + std::string(brick->m_Name.CStr()) + "\"" : std::string("-")) << ' '
                << s->m_IntPosition.x << ',' << s->m_IntPosition.y << ' '
                << ((s->m_Flags & CSprite::SPRITE_ACTIVE) ? "active" : "inactive");
            DString sheet;
            // An index at or beyond the sheet count means there is no sheet to name, so the line
            // ends after the flag. The check has to come before GetNameAt, which is given the
            // index as it is.
            if (brick && brick->m_StyleSheetIndex < GetStyleSheetList().GetCount())
                out << " sheet " << GetStyleSheetList().GetNameAt(&sheet, brick->m_StyleSheetIndex)->CStr();
            out << "\n";
        }
    }
}
} // namespace

namespace Playtest
{
// The summary's fields read from the playfield, the statistics and the
// game object's calls after the run.
void FillSummary(const Options& o, const CPlayfield& field, uint32_t destroyedAtStart, PlayDriverSummary* result)
{
    result->seed = o.seed;
    result->score = field.GetScore();
    // The statistics counter may already be above zero when the run starts, so the caller passes
    // its starting value: 130 now and 100 then gives 30 for this run.
    result->bricksDestroyed = GetStats().GetCurrentGame().m_BricksDestroyed - destroyedAtStart;
    // This count and the next walk the brick list separately with different tests, so they are not
    // shares of one total.
    result->bricksLeft = CountLiveBricks(field, [](CBrickBase& b) { return b.MustBeDestroyedToCompleteRound(); });
    result->dissolving = CountLiveBricks(field, [](CBrickBase& b) { return CBrickPlugAcid::IsDissolving(b); });
    result->ballsInPlay = field.GetList(kListBalls)->Count();
    result->roundIndex = int32_t(field.GetRoundIndex());
    result->spareBalls = field.GetSpareBalls();
    result->ballsLost = GetStats().GetCurrentGame().m_BallsLost;
    result->gameOver = field.IsGameOver();
    // Adds interludes and unforced main menu requests: one of each gives 2. Reading the calls
    // installs the recorder if no hooks are installed yet.
    result->endOfGameRuns = GetGameObjectCalls().interludes + GetGameObjectCalls().mainMenus;
    // True once a single splash has been recorded, whichever frame it showed; clearing the records
    // before this point would lose it.
    result->completedGameScreen = !GetGameObjectCalls().splashes.empty();
    result->ringsThisRound = field.GetRingsThisRound();
    result->ringsBanked = GetStats().GetCurrentGame().m_CoinsCollected;
    const CPlayerShipAI* ship = GetPlayerShipAI();
    // There may be no ship when the run ends; the count is then 0.
    result->shipStarfish = ship ? ship->m_StarfishCount : 0;
    result->ballsWithStarfish = CountBallsWithStarfish(field);
}

const char* BrickGameStateName(BrickGameState state)
{
    switch (state)
    {
    case BrickGameState::Playing: return "Playing";
    case BrickGameState::MainMenu: return "MainMenu";
    case BrickGameState::Interlude: return "Interlude";
    }
    // Reached only by a value outside the named states. With no default case above, compilers can
    // warn when a new state is not handled.
    return "Unknown";
}

// What the options ask to be told after the run, and the caller's summary.
void ReportRun(const Options& o, const CPlayfield& field, const PlayDriverSummary& result, std::ostream& out,
               PlayDriverSummary* summary)
{
    // The JSON line comes before the sprite lists when both are asked for, so a reader can take
    // the first line as the object and the rest as plain text.
    if (o.json)
        WriteJson(out, result);
    if (o.lists)
        WriteLists(out, field);
    // The summary is optional: null means the caller wants only the written output. Otherwise it
    // gets a full copy, even when nothing was printed.
    if (summary)
        *summary = result;
}
} // namespace Playtest
