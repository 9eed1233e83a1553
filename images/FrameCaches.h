#pragma once
// Data worked out from a frame's pixels when first needed and then kept with
// the frame as dynamic properties, so any frame class can carry them without
// a member of its own and they go with the frame: the rendering buffer of
// the anti-aliased renderers, the reduced copies for small scales, the
// largest alpha value and the opaque runs. None of them is written to
// object files.
//
// The mip levels and the largest alpha are worked out once; later changes to
// the pixels are not reflected. The rendering buffer follows the pixels.
#include <cstdint>
#include <span>
#include <vector>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CFrame;
class CFrameInterface;

// AGG's table of row addresses over a frame's pixels; its header is included
// only by the files that draw through it.
namespace agg
{
template <class T>
class row_ptr_cache;
}
using AggRenderingBuffer = agg::row_ptr_cache<unsigned char>;

class CAggRenderingBufferFrameProperty : public CObject
{
    DECLARE_CLASS(CAggRenderingBufferFrameProperty)
public:
    CAggRenderingBufferFrameProperty();
    ~CAggRenderingBufferFrameProperty() override;

    // Attaches the buffer to the frame's current pixels when they moved or
    // changed shape.
    void AttachTo(CFrameInterface* frame);
    AggRenderingBuffer& GetBuffer() { return *m_buffer; }

private:
    AggRenderingBuffer* m_buffer;
};

class CMipMapFrameProperty : public CObject
{
    DECLARE_CLASS(CMipMapFrameProperty)
public:
    static constexpr uint32_t kLevelCount = 12;

    CMipMapFrameProperty();
    ~CMipMapFrameProperty() override;

    // Level i is the source halved i + 1 times; a level that cannot be
    // halved further repeats the one before. Crops the source and every
    // level to its visible pixels.
    void BuildLevels(CFrameInterface* source);
    // The frame to draw for the two scales, which are replaced by the scales
    // to draw it at.
    CFrameInterface* SelectLevel(float* scaleX, float* scaleY);

    CFrameInterface* GetSource() const { return m_source; }
    CFrameInterface* GetLevel(uint32_t i) const { return m_levels[i]; }

private:
    CFrameInterface* m_source = nullptr; // not owned
    CFrameInterface* m_levels[kLevelCount] = {};
};

class CMaxAlphaFrameProperty : public CObject
{
    DECLARE_CLASS(CMaxAlphaFrameProperty)
public:
    CMaxAlphaFrameProperty();
    ~CMaxAlphaFrameProperty() override;

    // 255 for frames other than plain 32-bit ones.
    void Compute(CFrameInterface* frame);
    uint32_t GetMaxAlpha() const { return m_maxAlpha; }

private:
    uint32_t m_maxAlpha = 255;
};

// The runs of a frame's pixels that a "Normal" or "Transparent Mask" blit at
// full opacity onto a 32-bit frame writes over whatever was there: the
// opaque plane of a 16-bit run-length frame with alpha, the pixels of alpha
// 255 of a plain 32-bit frame, every pixel of a plain 16- or 24-bit one.
// Onto 16 bits only the run-length frame's runs hold (a plain frame's colour
// key may leave any pixel out there). Other frames have none (what they draw
// is not known to hide anything).
// Made again when the frame's storage changed (flags, size, plane blocks);
// bytes changed in place without a new block are not seen.
class COpaqueRunsFrameProperty : public CObject
{
    DECLARE_CLASS(COpaqueRunsFrameProperty)
public:
    // Pixels begin .. end - 1 of a row, in pixel space.
    struct Run
    {
        uint16_t begin;
        uint16_t end;
    };

    COpaqueRunsFrameProperty();
    ~COpaqueRunsFrameProperty() override;

    void Compute(CFrameInterface* frame);
    // Whether the runs were worked out from the frame's storage as it is now.
    bool IsOf(CFrameInterface* frame) const;
    // Row y's runs, left to right and apart; none past the last row.
    std::span<const Run> GetRow(uint32_t y) const
    {
        if (y + 1 >= m_rowStarts.size())
            return {};
        return {m_runs.data() + m_rowStarts[y], m_runs.data() + m_rowStarts[y + 1]};
    }

private:
    std::vector<uint32_t> m_rowStarts; // one a row, and the end
    std::vector<Run> m_runs;
    // The storage the runs were worked out from.
    uint32_t m_flags = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    const void* m_bits = nullptr;
    const void* m_rows = nullptr;
};

// Each made and stored on the frame's first request; later requests answer
// the same object.
CAggRenderingBufferFrameProperty* GetAggRenderingBuffer(CFrameInterface* frame);
CMipMapFrameProperty* GetMipMaps(CFrameInterface* frame);
CMaxAlphaFrameProperty* GetMaxAlpha(CFrameInterface* frame);
// Made again when the frame's storage changed since.
COpaqueRunsFrameProperty* GetOpaqueRuns(CFrameInterface* frame);
void DropOpaqueRuns(CFrameInterface* frame);

// Halves a plain 24- or 32-bit source into destination, 2 x 2 blocks (or
// pairs along a side of one pixel) averaged byte by byte with rounding.
// False, destination untouched, for a 1 x 1 source, an odd side above 1, a
// run-length source or another depth.
bool HalveFrame(CFrame* destination, CFrameInterface* source);
