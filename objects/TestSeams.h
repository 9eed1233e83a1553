#pragma once
// The entry points of objects/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.

#include "objects/CObject.h"

// ---- objects/DataErrorPolicy.h --------------------------------------------------
// Shows every warning again (for a test that looks for one).
void DataErrors_ForgetWarningsShown();

// ---- objects/CObject.h ------------------------------------------------------------
// Told of every file CObject::SaveToFile wrote (not of a save that found
// the text unchanged), with the path and flags it was given. Null: nobody.
// Returns the previous one.
CObject::SaveObserver ObjectSave_SetObserver(CObject::SaveObserver observer);
