#pragma once
// The state hash of a run's playfield and the trace file's lines.
#include <cstdint>
#include <iosfwd>

class CPlayfield;

namespace Playtest
{
struct Options;

// FNV-1a over every list's sprites (and the ambient creatures' own state)
// and the playfield's counts: equal runs give equal hashes.
uint64_t HashState(const CPlayfield& field);

// The trace file opened when one is asked for; false, the reason in err,
// when it cannot be written.
bool OpenTrace(const Options& o, std::ofstream& trace, std::ostream& err);

// The update's line: its number, the hash, the first ball's position,
// velocity and speed ("-" without a ball).
void WriteTraceLine(std::ostream& trace, uint32_t number, uint64_t hash, const CPlayfield& field);
} // namespace Playtest
