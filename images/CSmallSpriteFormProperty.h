#pragma once
// A second form of a small 16-bit run-length frame with alpha planes, made
// from its planes on its first full-opacity draw and kept with the frame as a
// dynamic property (never saved, dropped when the frame's planes change): per
// pixel the 5-6-5 value, a weight, and the bounds of the translucent run the
// pixel came from. A blit over it blends eight pixels at a time instead of
// walking runs, and draws exactly the pixels the run-length renderers draw:
//   weight 0      nothing (no pixel, or alpha below 4);
//   weight 1..63  alpha >> 2 of a translucent pixel;
//   weight 64     an opaque pixel, copied.
// The vector renderers blend the first (n & ~3) pixels of each run of n with
// another rounding; the run bounds let a blit find those pixels in a run cut
// by clipping. A frame whose planes overlap or run past its width has no form
// (the run-length renderers draw it).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CFrame;
class CFrameInterface;
class CPropertyDescriptor;

class CSmallSpriteFormProperty : public CObject
{
    DECLARE_CLASS(CSmallSpriteFormProperty)
public:
    // Frames up to this many pixels, and this wide (run bounds are bytes),
    // get a form: up to 128 x 128 the benchmark measured 1.2 to 2.5 times
    // the speed of the runs, for about 5 bytes a pixel.
    static constexpr uint32_t kMaxPixels = 128 * 128;
    static constexpr uint32_t kMaxWidth = 128;
    static constexpr uint32_t kOpaqueWeight = 64;
    // Every row starts and ends with this many empty pixels, so eight lanes
    // read from any column -8 .. width - 1 stay inside it.
    static constexpr uint32_t kPadding = 8;

    struct Row
    {
        uint8_t first = 0; // drawn columns first .. end - 1
        uint8_t end = 0;
        bool grouped = false; // a translucent run of four or more pixels
        // The row's longest stretch of opaque pixels when it is
        // kMinSolidSpan or longer (copied, not blended), else empty.
        uint8_t solidFirst = 0;
        uint8_t solidEnd = 0;
    };
    static constexpr uint32_t kMinSolidSpan = 16;

    CSmallSpriteFormProperty();
    ~CSmallSpriteFormProperty() override;

    // Works the form out from the frame's planes; false (no form) when they
    // overlap or a run passes the frame's width.
    bool Build(CFrame* frame);
    // True while the frame still has the planes the form was made from.
    bool IsFormOf(const CFrame* frame) const;
    bool IsUsable() const { return m_usable; }

    uint32_t GetStride() const { return m_stride; }
    const Row& GetRow(uint32_t y) const { return m_rows[y]; }
    // Column 0 of row y.
    const uint16_t* GetValues(uint32_t y) const { return m_values.data() + At(y, 0); }
    const uint8_t* GetWeights(uint32_t y) const { return m_weights.data() + At(y, 0); }
    const uint8_t* GetRunStarts(uint32_t y) const { return m_runStarts.data() + At(y, 0); }
    const uint8_t* GetRunEnds(uint32_t y) const { return m_runEnds.data() + At(y, 0); }
    // Heap bytes the form adds to its frame.
    size_t GetExtraBytes() const;

private:
    size_t At(uint32_t y, uint32_t x) const { return size_t(y) * m_stride + kPadding + x; }

    const void* m_key[7] = {};
    bool m_usable = false;
    uint32_t m_stride = 0;
    std::vector<Row> m_rows;
    std::vector<uint16_t> m_values;
    std::vector<uint8_t> m_weights, m_runStarts, m_runEnds;
};

// The form of a frame that can have one (a CFrame, 16-bit run-length with
// alpha planes, within the size limits), made on first request and remade
// when the planes changed; null for any other frame.
const CSmallSpriteFormProperty* GetSmallSpriteForm(CFrameInterface* frame);
// The property that holds the form; CFrame drops it when its planes change.
CPropertyDescriptor& SmallSpriteFormProperty();
