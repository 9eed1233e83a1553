#pragma once
// The entry points of ui/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.
#include <cstdint>

class CFrame;

// ---- ui/JWindowToolkit.h --------------------------------------------------------
// Back to the state before any window existed. The screen window,
// if one is alive, stays its owner's to delete.
void JWindow_ResetToolkit();

// ---- ui/CSkinBorder.h -----------------------------------------------------------
// SkinBorder_GetFrame answers from a test's own frames through the lookup,
// null restoring the frame list. Returns the previous lookup.
using SkinFrameLookup = CFrame* (*)(uint32_t index);
SkinFrameLookup SkinBorder_SetFrameLookup(SkinFrameLookup lookup);
