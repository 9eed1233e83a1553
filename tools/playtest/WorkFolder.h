#pragma once
// The folder a run plays and writes in, and its own copy of the data.
#include <iosfwd>

namespace Playtest
{
struct Options;

// The work folder made (or a new temporary one) and a fresh copy of the
// data folder in it as "Data", which the run plays from: what one run
// saves into its data never reaches the next.
// The copy's path replaces o->data; false, the reason in err, when the
// folder or the copy cannot be made (a temporary folder is removed then).
bool PrepareWorkFolder(Options* o, std::ostream& err);
} // namespace Playtest
