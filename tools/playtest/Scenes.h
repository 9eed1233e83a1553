#pragma once
// What a run plays: a scene ("ballbox", "bricks") or a round of "Rounds" laid
// out on the game's bare playfield, or the round a whole game starts from.
#include <iosfwd>

class CControlSet;
class CPlayfield;

namespace Playtest
{
struct Options;

// The "bricks" scene needs the normal brick type.
bool BricksSceneAvailable();

// The round set (as the player's selected one) and the round a new game
// starts from: false, the reason in err, when either is not there.
bool SelectRound(const Options& o, std::ostream& err);

// The ship holding a served ball, the scene's or the round's bricks and
// --balls balls in flight; false, the reason in err, when --round-name
// names no round.
bool LayOutScene(const Options& o, CPlayfield& field, CControlSet& controls, std::ostream& err);
} // namespace Playtest
