#pragma once
// Run-length frames built in the layout frame files carry, for the blitter
// tests and benchmarks: skips of up to 127 pixels, fills for stretches of
// kRleFillThreshold or more equal pixels, literals otherwise (runs of up to
// 63). Shorter equal stretches stay in literals: a run costs more to start
// than a few pixels cost to copy.
#include <cstdint>
#include <vector>

class CFrame;

inline constexpr uint32_t kRleFillThreshold = 8;

// A 16-bit (values 5-6-5) or 24-bit (values 0xRRGGBB) frame with alpha
// planes: alpha 255 goes to plane 0, alpha 1 to 254 to plane 4 with the
// alpha bytes in plane 3, alpha 0 is left out. A plane without pixels stays
// empty.
void MakeRleAlphaFrame(CFrame& frame, const uint32_t* values, const uint8_t* alpha, uint32_t width, uint32_t height,
                       uint32_t depth);

// An 8-bit frame with translucency planes: planes[p] holds width x height
// indices (0: not in that plane) or is empty.
void MakeRle8Frame(CFrame& frame, const std::vector<uint8_t> (&planes)[5], uint32_t width, uint32_t height);
