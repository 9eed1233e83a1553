#pragma once
// The entry points of objects/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.

// ---- objects/DataErrorPolicy.h --------------------------------------------------
// Shows every warning again (for a test that looks for one).
void DataErrors_ForgetWarningsShown();
