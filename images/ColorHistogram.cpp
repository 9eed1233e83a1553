/*
 * Counts pixels into colour cells and reduces the occupied cells to a short list of mean colours.
 * MedianCutQuantize owns the two working arrays and drives the cut: Start makes one box around all
 * occupied cells and must succeed before Run, which calls Split repeatedly. The box array holds
 * the whole partition, while the heap holds only the indices of boxes that can still be divided,
 * largest key on top. Colours are read from the boxes' stored sums at the end, without another
 * pass over the cells.
 */
#include "images/ColorHistogram.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "images/CFrame.h"
#include "images/Palette.h"

// Sums, errors, keys and split totals are 64-bit: 32-bit sums wrap for
// images of a few million pixels and the split then chooses planes at
// random.
namespace
{
// Corners are inclusive cell coordinates, 0 to 63 on each axis. The count and sums describe the
// pixels inside, measured in cell units, and key is the box's priority in the heap.
struct ColorBox
{
    uint64_t key = 0;
    uint64_t count = 0;
    uint64_t sumSquares = 0;
    uint64_t sum[3] = {};
    int32_t min[3] = {};
    int32_t max[3] = {};

    // Zero only for a single cell, which cannot be divided; such boxes are kept out of the heap.
    int32_t Extent() const { return (max[0] - min[0]) + (max[1] - min[1]) + (max[2] - min[2]); }
};

struct Moments
{
    uint64_t count = 0;
    uint64_t sumSquares = 0;
    uint64_t sum[3] = {};
};

// The state of one quantisation, held by the call.
class MedianCut
{
public:
    // Both arrays stay the caller's. Boxes needs one entry per colour asked for, and heap one more
    // than that, because slot 0 is unused.
    MedianCut(const ColorHistogram& histogram, ColorBox* boxes, uint32_t* heap)
        : m_histogram(histogram), m_boxes(boxes), m_heap(heap)
    {}

    // False when the histogram holds no pixel.
    bool Start();
    void Run(uint32_t maxColors)
    {
        // Each Split adds exactly one box, so the count cannot pass maxColors. The heap empties
        // first when fewer cells are occupied: five occupied cells give five boxes even if 256
        // were asked for.
        while (m_boxCount < maxColors && m_heapSize > 0)
            Split();
    }
    uint32_t GetBoxCount() const { return m_boxCount; }

private:
    Moments Measure(const int32_t min[3], const int32_t max[3]) const;
    // The tightest corners holding every occupied cell; false for a box
    // without any.
    bool Shrink(ColorBox& box) const;
    static uint64_t SquaredError(const Moments& m);
    void Split();
    void SiftDown(uint32_t i);
    void SiftUp(uint32_t i);
    bool PlaneIsEmpty(const ColorBox& box, uint32_t axis, int32_t plane) const;

    const ColorHistogram& m_histogram;
    ColorBox* m_boxes;
    uint32_t* m_heap; // 1-based box indices
    uint32_t m_heapSize = 0;
    uint32_t m_boxCount = 0;
};

uint32_t CellAt(const ColorHistogram& h, const int32_t c[3])
{
    return h.GetCell(uint32_t(c[0]), uint32_t(c[1]), uint32_t(c[2]));
}

Moments MedianCut::Measure(const int32_t min[3], const int32_t max[3]) const
{
    Moments m;
    int32_t c[3];
    for (c[0] = min[0]; c[0] <= max[0]; ++c[0])
        for (c[1] = min[1]; c[1] <= max[1]; ++c[1])
            for (c[2] = min[2]; c[2] <= max[2]; ++c[2])
            {
                const uint64_t n = CellAt(m_histogram, c);
                if (!n)
                    continue;
                m.count += n;
                m.sumSquares += n * uint64_t(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
                for (uint32_t a = 0; a < 3; ++a)
                    m.sum[a] += n * uint64_t(c[a]);
            }
    return m;
}

bool MedianCut::PlaneIsEmpty(const ColorBox& box, uint32_t axis, int32_t plane) const
{
    // The other two axes follow in cyclic order: for axis 1, u is 2 and v is 0.
    const uint32_t u = (axis + 1) % 3;
    const uint32_t v = (axis + 2) % 3;
    int32_t c[3];
    c[axis] = plane;
    for (c[u] = box.min[u]; c[u] <= box.max[u]; ++c[u])
        for (c[v] = box.min[v]; c[v] <= box.max[v]; ++c[v])
            if (CellAt(m_histogram, c))
                return false;
    return true;
}

bool MedianCut::Shrink(ColorBox& box) const
{
    for (uint32_t a = 0; a < 3; ++a)
    {
        // Later axes scan only the bounds already tightened on earlier ones. In a box without
        // pixels, min runs past max on the first axis and the result is false.
        while (box.min[a] <= box.max[a] && PlaneIsEmpty(box, a, box.min[a]))
            ++box.min[a];
        if (box.min[a] > box.max[a])
            return false;
        // Needs no bound check, because the loop above stopped on an occupied plane that this one
        // reaches at the latest.
        while (PlaneIsEmpty(box, a, box.max[a]))
            --box.max[a];
    }
    return true;
}

uint64_t MedianCut::SquaredError(const Moments& m)
{
    if (!m.count)
        return 0;
    // Squared distance from the mean, summed over all pixels: sum of squares minus squared sum
    // over count. Two pixels at 2 and 4 on one axis give 20 - 36 / 2 = 2. Doubles are used because
    // the squared sums can exceed 64 bits; rounding may leave a tiny negative value, which becomes
    // 0.
    const double s0 = double(m.sum[0]), s1 = double(m.sum[1]), s2 = double(m.sum[2]);
    const double e = double(m.sumSquares) - (s0 * s0 + s1 * s1 + s2 * s2) / double(m.count);
    return e > 0.0 ? uint64_t(e) : 0;
}

bool MedianCut::Start()
{
    ColorBox& box = m_boxes[0];
    box = ColorBox{};
    for (uint32_t a = 0; a < 3; ++a)
    {
        box.min[a] = 0;
        box.max[a] = 63;
    }
    if (!Shrink(box))
        return false;
    const Moments m = Measure(box.min, box.max);
    box.count = m.count;
    box.sumSquares = m.sumSquares;
    std::memcpy(box.sum, m.sum, sizeof box.sum);
    // Any value would do: this box is alone in the heap, and the first Split replaces its key.
    box.key = 1;
    m_boxCount = 1;
    m_heapSize = 0;
    if (box.Extent() != 0)
    {
        m_heap[1] = 0;
        m_heapSize = 1;
    }
    return true;
}

void MedianCut::Split()
{
    const uint32_t top = m_heap[1];
    // A copy, because the lower half later overwrites this slot while the upper half goes to the
    // new one.
    const ColorBox b = m_boxes[top];
    const uint32_t added = m_boxCount++;

    uint64_t bestTotal[3];
    int32_t bestPlane[3];
    for (uint32_t a = 0; a < 3; ++a)
    {
        // An axis only one cell wide never enters the plane loop and keeps this maximum, so it
        // loses to an axis that can be cut. A box from the heap has at least one such axis.
        bestTotal[a] = UINT64_MAX;
        bestPlane[a] = 0;
        Moments lower;
        int32_t slabMin[3], slabMax[3];
        std::memcpy(slabMin, b.min, sizeof slabMin);
        std::memcpy(slabMax, b.max, sizeof slabMax);
        // p is the last plane of the lower half. Stopping before max leaves the upper half at
        // least one plane.
        for (int32_t p = b.min[a]; p < b.max[a]; ++p)
        {
            slabMin[a] = slabMax[a] = p;
            const Moments slab = Measure(slabMin, slabMax);
            // The lower half grows by one slab per step and the upper half is the remainder, so
            // each axis costs one pass over the box instead of one per candidate plane.
            lower.count += slab.count;
            lower.sumSquares += slab.sumSquares;
            Moments upper;
            upper.count = b.count - lower.count;
            upper.sumSquares = b.sumSquares - lower.sumSquares;
            for (uint32_t k = 0; k < 3; ++k)
            {
                lower.sum[k] += slab.sum[k];
                upper.sum[k] = b.sum[k] - lower.sum[k];
            }
            const uint64_t total = SquaredError(upper) + SquaredError(lower);
            // The strict comparison keeps the lowest plane among equals; the axis choice below
            // likewise prefers the lower axis number.
            if (total < bestTotal[a])
            {
                bestTotal[a] = total;
                bestPlane[a] = p;
            }
        }
    }
    uint32_t axis = 0;
    if (bestTotal[1] < bestTotal[0])
        axis = 1;
    if (bestTotal[2] < bestTotal[axis])
        axis = 2;

    ColorBox lowerBox = b;
    ColorBox upperBox = b;
    lowerBox.max[axis] = bestPlane[axis];
    upperBox.min[axis] = bestPlane[axis] + 1;
    // The parent was tight, so its two end planes are occupied and each half holds pixels; the
    // results need no test.
    Shrink(lowerBox);
    Shrink(upperBox);
    const Moments lm = Measure(lowerBox.min, lowerBox.max);
    lowerBox.count = lm.count;
    lowerBox.sumSquares = lm.sumSquares;
    std::memcpy(lowerBox.sum, lm.sum, sizeof lm.sum);
    // Shrinking drops only empty cells, so the parent's totals minus the lower half's are exact
    // for the upper half.
    upperBox.count = b.count - lm.count;
    upperBox.sumSquares = b.sumSquares - lm.sumSquares;
    for (uint32_t k = 0; k < 3; ++k)
        upperBox.sum[k] = b.sum[k] - lm.sum[k];
    lowerBox.key = SquaredError(lm);
    Moments um;
    um.count = upperBox.count;
    um.sumSquares = upperBox.sumSquares;
    std::memcpy(um.sum, upperBox.sum, sizeof um.sum);
    upperBox.key = SquaredError(um);
    m_boxes[top] = lowerBox;
    m_boxes[added] = upperBox;

    const bool lowerSplits = lowerBox.Extent() != 0;
    const bool upperSplits = upperBox.Extent() != 0;
    if (!lowerSplits && !upperSplits)
    {
        // Neither half can be divided, so the last heap entry fills the root. With one entry left,
        // this copies it onto itself and the heap ends empty.
        m_heap[1] = m_heap[m_heapSize];
        --m_heapSize;
        if (m_heapSize)
            SiftDown(1);
    }
    else if (!lowerSplits)
    {
        m_heap[1] = added;
        SiftDown(1);
    }
    else if (!upperSplits)
    {
        // The root still names the lower half's slot; only its key has changed, so it just has to
        // sink.
        SiftDown(1);
    }
    else
    {
        // The root is settled first, since SiftUp expects the entries above the new one to be in
        // heap order.
        SiftDown(1);
        m_heap[++m_heapSize] = added;
        SiftUp(m_heapSize);
    }
}

void MedianCut::SiftDown(uint32_t i)
{
    const uint32_t element = m_heap[i];
    const uint64_t key = m_boxes[element].key;
    for (;;)
    {
        uint32_t child = 2 * i;
        if (child > m_heapSize)
            break;
        if (child + 1 <= m_heapSize && m_boxes[m_heap[child + 1]].key > m_boxes[m_heap[child]].key)
            ++child;
        if (key >= m_boxes[m_heap[child]].key)
            break;
        // Larger children move up one by one, and the held element is written once, at its final
        // place.
        m_heap[i] = m_heap[child];
        i = child;
    }
    m_heap[i] = element;
}

void MedianCut::SiftUp(uint32_t i)
{
    const uint32_t element = m_heap[i];
    const uint64_t key = m_boxes[element].key;
    while (i > 1 && m_boxes[m_heap[i / 2]].key < key)
    {
        m_heap[i] = m_heap[i / 2];
        i /= 2;
    }
    m_heap[i] = element;
}
} // namespace

// calloc provides zeroed counters, or null on failure, which the other methods test for.
ColorHistogram::ColorHistogram() : m_cells(static_cast<uint32_t*>(std::calloc(kCellCount, sizeof(uint32_t)))) {}

ColorHistogram::~ColorHistogram()
{
    std::free(m_cells);
}

void ColorHistogram::Clear()
{
    if (m_cells)
        std::memset(m_cells, 0, kCellCount * sizeof(uint32_t));
}

void ColorHistogram::AddColor(uint8_t blue, uint8_t green, uint8_t red)
{
    if (m_cells)
        ++m_cells[CellIndex(blue >> 2, green >> 2, red >> 2)];
}

uint32_t ColorHistogram::GetCell(uint32_t x, uint32_t y, uint32_t z) const
{
    // The masks keep any argument inside the table; 64 reads as 0.
    return m_cells ? m_cells[CellIndex(x & 63, y & 63, z & 63)] : 0;
}

bool ColorHistogram::AddFrame(CFrame& frame)
{
    const uint32_t bpp = frame.GetBytesPerPixel();
    if (!m_cells || frame.IsCompressed() || !frame.GetBits() || !frame.GetPlane0RowOffsets() || (bpp != 3 && bpp != 4))
        return false;
    const uint32_t* rows = frame.GetPlane0RowOffsets();
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
    {
        // Row offsets count pixels, hence the scaling by bpp.
        const uint8_t* p = frame.GetBits() + size_t(rows[y]) * bpp;
        for (uint32_t x = 0; x < frame.GetWidth(); ++x, p += bpp)
            AddColor(p[0], p[1], p[2]);
    }
    return true;
}

int MedianCutQuantize(const ColorHistogram& histogram, uint32_t maxColors, uint8_t* output, uint32_t* colorCount)
{
    ColorBox* boxes = new (std::nothrow) ColorBox[maxColors ? maxColors : 1];
    uint32_t* heap = new (std::nothrow) uint32_t[size_t(maxColors) + 1];
    if (!boxes || !heap)
    {
        delete[] boxes;
        delete[] heap;
        return 1;
    }
    MedianCut cut(histogram, boxes, heap);
    uint32_t count = 0;
    if (maxColors && cut.Start())
    {
        cut.Run(maxColors);
        count = cut.GetBoxCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            const ColorBox& box = boxes[i];
            // Every box holds pixels, so count is not zero. With count 3 and sum 5, (1 + 20) / 3
            // gives 7, the rounded value of 6.67.
            for (uint32_t a = 0; a < 3; ++a)
                output[i * 3 + a] = uint8_t(((box.count >> 1) + 4 * box.sum[a]) / box.count);
        }
    }
    *colorCount = count;
    delete[] boxes;
    delete[] heap;
    return 0;
}

int GeneratePaletteFromHistogram(CPalette& palette, const ColorHistogram& histogram, uint32_t first, uint32_t count)
{
    palette.SetKind(CPalette::kRgb);
    uint8_t* table = palette.GetTable();
    if (!table)
        return 1;
    std::memset(table, 0, 768);
    // Set before the colours are generated, so a generated colour that reaches entry 255 replaces
    // the white.
    palette.SetEntry(255, 255, 255, 255);
    if (first >= 256)
        return 0;
    // Keeps the output inside the table: first 10 and count 256 leave 246. Subtracting avoids the
    // overflow that first + count could have.
    if (count > 256 - first)
        count = 256 - first;
    uint32_t generated = 0;
    return MedianCutQuantize(histogram, count, table + first * 3, &generated);
}
