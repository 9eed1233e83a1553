#pragma once
// Optimised palettes for true-colour images: a histogram of the pixels in a
// 64 x 64 x 64 grid (6 bits per channel) and a median cut that splits the
// occupied part of that cube into boxes, always the box with the largest
// squared error at the plane that leaves the least total error, until it
// has as many boxes as colours were asked for. Each box's mean is a colour.
#include <cstdint>
#include <memory>

class CFrame;
class CPalette;

class ColorHistogram
{
public:
    static constexpr uint32_t kCellCount = 64 * 64 * 64;

    ColorHistogram();
    ~ColorHistogram();
    ColorHistogram(const ColorHistogram&) = delete;
    ColorHistogram& operator=(const ColorHistogram&) = delete;

    // False when the counters could not be allocated; every operation then
    // does nothing and the histogram reads as empty.
    bool IsValid() const { return m_cells != nullptr; }
    void Clear();
    // Counts every pixel of a plain 24- or 32-bit frame (blue, green, red
    // bytes; alpha is not looked at). False, counting nothing, for other
    // frames.
    bool AddFrame(CFrame& frame);
    void AddColor(uint8_t blue, uint8_t green, uint8_t red);
    // Cell x = blue >> 2, y = green >> 2, z = red >> 2.
    uint32_t GetCell(uint32_t x, uint32_t y, uint32_t z) const;
    static uint32_t CellIndex(uint32_t x, uint32_t y, uint32_t z) { return (x << 12) | (y << 6) | z; }

private:
    uint32_t* m_cells = nullptr;
};

// Writes up to maxColors colours (three bytes blue, green, red each, every
// channel the box mean times 4 rounded half up, 0 .. 252) and their number.
// 0 on success; 1 when the working arrays could not be allocated (nothing
// written). An empty histogram gives no colours.
int MedianCutQuantize(const ColorHistogram& histogram, uint32_t maxColors, uint8_t* output, uint32_t* colorCount);

// Makes the palette a 256-entry colour palette: all black, entry 255 white,
// and the generated colours (at most count of them) from entry first on.
// The result is MedianCutQuantize's.
int GeneratePaletteFromHistogram(CPalette& palette, const ColorHistogram& histogram, uint32_t first, uint32_t count);
