#pragma once
#include "foundation/DString.h"

// The process-wide name of the object file being read ("Program.EXE" when
// none is). The object-file reader sets it and restores it around every read;
// every fatal data report quotes it as the referrer.
DString& CurrentObjectFileName();
