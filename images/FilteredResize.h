#pragma once
// Scaled drawing with a cubic filter: the source rectangle is converted to
// 5-6-5, resampled separably (rows, then columns; Mitchell-Netravali,
// B = C = 1/3) to the destination rectangle's size and drawn there with
// "Normal". Used where a large image is shown small (thumbnails).
#include <cstdint>
#include <vector>

#include "images/CBlitType.h"

class CFrame;

class FilteredResize
{
public:
    struct Contribution
    {
        int32_t index; // source pixel, always inside the source
        float weight;
    };
    using Table = std::vector<std::vector<Contribution>>; // one entry per destination pixel

    // Resamples the whole 16-bit source into the whole 16-bit destination.
    void Resample(CFrame& dest, CFrame& source);
    void BuildWeightsX(uint32_t sourceSize, uint32_t destSize, float scale);
    void BuildWeightsY(uint32_t sourceSize, uint32_t destSize, float scale);
    const Table& GetWeightsX() const { return m_x.table; }
    const Table& GetWeightsY() const { return m_y.table; }

    // The process-wide resampler of the blitters; its tables stay for the
    // next resize of the same sizes.
    static FilteredResize& Get();

private:
    struct Axis
    {
        Table table;
        float scale = 0.0f;
        uint32_t destSize = 0;
        uint32_t sourceSize = 0;
    };
    static void BuildWeights(Axis& axis, uint32_t sourceSize, uint32_t destSize, float scale);
    static void EnsureWeights(Axis& axis, uint32_t sourceSize, uint32_t destSize);

    Axis m_x;
    Axis m_y;
    std::vector<uint16_t> m_intermediate; // dest width x source height
};

// The filter's weight at distance x.
float FilteredResize_Filter(float x);

// Blitters of the type: rectangles in pixel space, the destination clipped;
// the two may differ in size.
void FilteredResize_Blit8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                          const FrameRect* destRect, CBlitType* type);
void FilteredResize_Blit16Or24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect, CBlitType* type);
void FilteredResize_Blit32To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect, CBlitType* type);

// The blit type (no entry in the list of named types): 8 to 8, 16 to 16,
// 24 to 24 and 32 to 24, plain frames only.
CBlitType* GetFilteredResizeBlitType();
