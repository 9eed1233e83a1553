#include "blit/BlitState.h"

#include "images/PixelFormat.h"

// Level 255 until a blitter chooses another, so a stray read blends fully.
const uint32_t* CurrentOpacityRow = ScaledProductTable[255];
uint32_t AddSaturationTable[512];
uint32_t CurrentTintColor = 0;
const uint8_t* CurrentBlendTable = nullptr;
