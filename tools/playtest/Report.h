#pragma once
// What a run tells at its end: the summary's fields, --json and --lists.
#include <cstdint>
#include <iosfwd>

class CPlayfield;
enum class BrickGameState : uint32_t;
struct PlayDriverSummary;

namespace Playtest
{
struct Options;

// The summary's fields read from the playfield, the statistics and the
// game object's calls after the run.
void FillSummary(const Options& o, const CPlayfield& field, uint32_t destroyedAtStart, PlayDriverSummary* result);

// "Playing", "MainMenu" or "Interlude".
const char* BrickGameStateName(BrickGameState state);

// What the options ask to be told after the run, and the caller's summary.
void ReportRun(const Options& o, const CPlayfield& field, const PlayDriverSummary& result, std::ostream& out,
               PlayDriverSummary* summary);
} // namespace Playtest
