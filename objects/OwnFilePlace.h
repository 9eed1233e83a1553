#pragma once
// Where a designer's new file may go: every "New", own sheet copy and new
// round set asks here before anything, a folder included, is made.
#include "foundation/DString.h"

// Why nothing may be made at the file name `name` (a list's item path: an own
// one "./Rounds/..." as it is, another below the data folder), as a sentence
// for a box ending "Nothing was made."; empty when it may. The place is where
// the file would really land (FileSystem_ResolveForCreate): inside the
// designer's folder (kDesignerFolder), or inside the data folder while that
// is not the game's (no data tools' mark), and never in the game's data; no
// folder or file below the designer's folder may begin with "." (the lists
// never show such a name back).
DString OwnFilePlace_WhyRefused(const char* name);

// Why a name typed for a new file or set may not be used; empty when it may.
// A name is one file name: no '/' or '\' (a folder goes in the location),
// no leading '.', no control character, not blank.
DString OwnFilePlace_WhyNameRefused(const char* name);
