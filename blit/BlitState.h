#pragma once
// Process-wide values that a blit sets right before drawing and its run
// functions read. Drawing runs on one thread and blits do not interleave.
#include <cstdint>

// The ScaledProductTable row of the opacity level of the blit in progress:
// [x] = x x level / 255 rounded down, so [255] is the level. Set by the
// blitter before it draws through an opacity run table.
extern const uint32_t* CurrentOpacityRow;

// [i] = min(i, 255): saturates the sum of two bytes. Filled by
// InstallSpanTables.
extern uint32_t AddSaturationTable[512];

// The colour word of the tinted blit types' draw in progress.
extern uint32_t CurrentTintColor;

// The 256 x 256 blend table of the 8-bit blend draw in progress, [source x
// 256 + destination]; null when there is none.
extern const uint8_t* CurrentBlendTable;
