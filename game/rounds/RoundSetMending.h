#pragma once
// A damaged set of the designer's opened for mending: read again as far as
// it reads, each missing or damaged piece named as it is met (a brick whose
// style sheet is gone keeps its place and the sheet's name, and stands in a
// plain marked sheet of its kind until another is chosen), so that the
// designer can mend it in the editor and save it.
#include <cstdint>

class CRoundSet;

// The designer's set at index of the round-set list, damaged at its first
// read, read again for mending; it is the list's item from then on (saved
// to its file like any other, a missing sheet's name kept), still marked
// damaged until the list is read anew, yet the set played and edited when
// chosen (IsOpenedForMending). Null when it is no damaged set of the
// designer's or does not read even so (a file that is no set, too large,
// or named as the game's).
CRoundSet* RoundSet_OpenForMending(uint32_t index);
