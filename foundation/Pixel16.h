#pragma once
// 8-bit components to 5-5-5 and 5-6-5 pixels and back. The component tables
// are filled by the image layer's start-up (BuildPixelTables); until then
// the conversions round by formula.
#include <cstdint>

// Index: an 8-bit component. Blue5Table gives c x 31 / 255 rounded; the
// others the same value (green of 5-6-5: c x 63 / 255 rounded) in place.
extern uint32_t Blue5Table[256];
extern uint32_t Green555Table[256];
extern uint32_t Red555Table[256];
extern uint32_t Red565Table[256];
extern uint32_t Green565Table[256];

// 5-bit and 6-bit components back to 8 bits (largest value gives 255).
extern const uint8_t Expand5To8[32];
extern const uint8_t Expand6To8[64];

// The 5-6-5 pixel and the 5-5-5 value (also the index of the 5-5-5 inverse
// table). Through the component tables once they are built, through a
// rounding formula before; the two differ by a step for a few components.
uint16_t RgbToPixel16(uint32_t red, uint32_t green, uint32_t blue);
uint16_t RgbToPixel15(uint32_t red, uint32_t green, uint32_t blue);
