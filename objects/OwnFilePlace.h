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

// Why the list whose items lie in `folder` (its own folder: "./Rounds/Brick
// Style Sheets", a folder below the data folder) would not read a new item
// at the file name `name` back under the name it was made with, as a
// sentence like OwnFilePlace_WhyRefused's; empty when it would. The list
// reads the files below its folder (links followed only where they stay in
// the designer's folder) and names each by its path there, so `name` must
// begin with the folder and go on through folders the list descends into:
// no ".." or "." and no empty folder name, none beginning with "-" (the
// list skips such folders and reads such a file under another name).
// OwnFilePlace_WhyRefused still decides whether the place may be written.
DString OwnFilePlace_WhyNotInList(const char* name, const char* folder);

// Why a name typed for a new file or set may not be used; empty when it may.
// A name is one file name: no '/' or '\' (a folder goes in the location),
// no leading '.', no control character, not blank.
DString OwnFilePlace_WhyNameRefused(const char* name);
