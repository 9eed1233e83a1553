/*
 * Tests the data that is worked out from a frame once and then kept with it: largest alpha, mip
 * levels, a rendering buffer and the opaque runs of each row. Each getter is called with a frame,
 * creates its property on first use and answers with the same object later. What differs is how
 * they react to change: the largest alpha stays as first computed, while the buffer and the runs
 * follow new pixels when the getter is called again. Small frames with hand-set alpha make the
 * expected numbers easy to work out.
 */
#include "images/FrameCaches.h"

#include <agg_rendering_buffer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/images/FrameTestHelpers.h"

namespace
{
class FrameCachesTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
};

TEST_F(FrameCachesTest, MaxAlphaIsTheLargestAlphaOfPlain32BitFramesOnly)
{
    // A frame without plain 32-bit pixels counts as fully opaque, hence 255, although its fresh
    // pixels hold no alpha to read.
    CFrame deep;
    deep.Create(3, 2, 16);
    EXPECT_EQ(GetMaxAlpha(&deep)->GetMaxAlpha(), 255u);

    CFrame clear;
    clear.Create(3, 2, 32);
    EXPECT_EQ(GetMaxAlpha(&clear)->GetMaxAlpha(), 0u);

    CFrame one;
    one.Create(3, 2, 32);
    // The last pixel of the last row, so a scan that stops early would answer 0.
    PixelAt(one, 2, 1)[3] = 7;
    CMaxAlphaFrameProperty* first = GetMaxAlpha(&one);
    EXPECT_EQ(first->GetMaxAlpha(), 7u);
    // Worked out once: a later change is not seen, the same object answers.
    PixelAt(one, 0, 0)[3] = 200;
    EXPECT_EQ(GetMaxAlpha(&one), first);
    EXPECT_EQ(first->GetMaxAlpha(), 7u);

    // Run-length planes are not pixels.
    CFrame rle;
    rle.Create(2, 2, 32);
    // Only the flag changes; the pixels are still the plain ones with alpha 0. An answer of 255
    // therefore shows that they were not scanned.
    rle.SetFlags(rle.GetFlags() | CFrame::kStorageRleAlpha);
    EXPECT_EQ(GetMaxAlpha(&rle)->GetMaxAlpha(), 255u);
    // The flag is taken back before the frame is destroyed, so its storage is again described as
    // what it is.
    rle.SetFlags(rle.GetFlags() & ~CFrame::kStorageMask);
}

// A side of 1 stays 1 and then only pairs are averaged; other sides must be even. Half the divisor
// is added before the shift, so halves round up.
TEST_F(FrameCachesTest, HalvingAveragesBlocksWithRounding)
{
    const struct
    {
        uint32_t width, height;
        uint8_t alphas[4];
        uint8_t expected;
    } cases[] = {
        {2, 2, {0, 0, 0, 1}, 0},                                    // (1 + 2) >> 2
        {2, 2, {255, 255, 255, 254}, 255}, {2, 2, {1, 2, 3, 4}, 3}, // (10 + 2) >> 2
        {2, 1, {3, 4, 0, 0}, 4},                                    // (7 + 1) >> 1
        {1, 2, {3, 4, 0, 0}, 4},
    };
    for (const auto& c : cases)
    {
        CFrame source;
        source.Create(c.width, c.height, 32);
        // Offsets are halved with the picture. The odd negative value tells division from a shift:
        // -5 / 2 is -2, while -5 >> 1 would be -3.
        source.SetOffset(-5, 7);
        for (uint32_t i = 0; i < c.width * c.height; ++i)
            PixelAt(source, i % c.width, i / c.width)[3] = c.alphas[i];
        CFrame half;
        ASSERT_TRUE(HalveFrame(&half, &source));
        EXPECT_EQ(half.GetWidth(), 1);
        EXPECT_EQ(half.GetHeight(), 1);
        EXPECT_EQ(PixelAt(half, 0, 0)[3], c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(half.GetXOffset(), -2); // toward zero
        EXPECT_EQ(half.GetYOffset(), 3);
    }

    CFrame half;
    // Refused in turn: nothing left to halve, an odd width, an odd height, and a depth other than
    // 32. A refused frame leaves the target without pixels.
    for (auto [w, h, depth] : {std::tuple{1u, 1u, 32u}, {3u, 2u, 32u}, {2u, 5u, 32u}, {2u, 2u, 16u}})
    {
        CFrame source;
        source.Create(w, h, depth);
        EXPECT_FALSE(HalveFrame(&half, &source)) << w << "x" << h << "x" << depth;
        EXPECT_EQ(half.GetBits(), nullptr);
    }
}

// Opaque pixels everywhere, so cropping keeps every level whole.
std::vector<std::pair<int, int>> LevelSizes(CMipMapFrameProperty* mips)
{
    std::vector<std::pair<int, int>> sizes;
    for (uint32_t i = 0; i < CMipMapFrameProperty::kLevelCount; ++i)
        sizes.emplace_back(mips->GetLevel(i)->GetWidth(), mips->GetLevel(i)->GetHeight());
    return sizes;
}

// Each level halves the one before it until that is no longer possible; the remaining entries then
// repeat the last frame made, so every index up to kLevelCount is valid.
TEST_F(FrameCachesTest, MipChainsFollowTheHalvableSides)
{
    CFrame wide;
    MakePattern32(wide, 64, 16);
    CMipMapFrameProperty* mips = GetMipMaps(&wide);
    EXPECT_EQ(mips->GetSource(), &wide);
    // 64 needs six halvings to reach 1, so level 5 is the first of size 1 x 1. The height gets
    // there at level 3 and stays.
    const std::vector<std::pair<int, int>> expected = {{32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1},
                                                       {1, 1},  {1, 1},  {1, 1}, {1, 1}, {1, 1}, {1, 1}};
    EXPECT_EQ(LevelSizes(mips), expected);
    // The same pointer, not an equal copy: the entries share one frame.
    for (uint32_t i = 6; i < CMipMapFrameProperty::kLevelCount; ++i)
        EXPECT_EQ(mips->GetLevel(i), mips->GetLevel(5));
    EXPECT_EQ(GetMipMaps(&wide), mips);

    CFrame even;
    // 30 x 20 halves once to 15 x 10, and the odd 15 ends the chain.
    MakePattern32(even, 30, 20);
    mips = GetMipMaps(&even);
    EXPECT_EQ(mips->GetLevel(0)->GetWidth(), 15);
    EXPECT_EQ(mips->GetLevel(0)->GetHeight(), 10);
    for (uint32_t i = 1; i < CMipMapFrameProperty::kLevelCount; ++i)
        EXPECT_EQ(mips->GetLevel(i), mips->GetLevel(0));

    CFrame odd;
    MakePattern32(odd, 31, 32);
    mips = GetMipMaps(&odd);
    // With an odd side at the start nothing can be halved, so the source itself stands in for each
    // level and the scales below come back unchanged.
    for (uint32_t i = 0; i < CMipMapFrameProperty::kLevelCount; ++i)
        EXPECT_EQ(mips->GetLevel(i), &odd);
    float sx = 0.1f, sy = 0.2f;
    EXPECT_EQ(mips->SelectLevel(&sx, &sy), &odd);
    EXPECT_EQ(sx, 0.1f);
    EXPECT_EQ(sy, 0.2f);
}

// As long as the scale is at most 0.5 and a smaller level exists, the choice moves one level down
// and doubles both scales, so the drawn size stays the same.
TEST_F(FrameCachesTest, SelectLevelDoublesTheScalesPerLevel)
{
    CFrame frame;
    MakePattern32(frame, 64, 64);
    CMipMapFrameProperty* mips = GetMipMaps(&frame);
    const struct
    {
        float in;
        uint32_t level; // 99: the source itself
        float out;
    } cases[] = {{0.6f, 99, 0.6f}, {0.5f, 0, 1.0f}, {0.3f, 0, 0.6f}, {0.1f, 2, 0.8f}, {0.001f, 5, 0.064f}};
    for (const auto& c : cases)
    {
        float sx = c.in, sy = c.in;
        CFrameInterface* chosen = mips->SelectLevel(&sx, &sy);
        EXPECT_EQ(chosen, c.level == 99 ? static_cast<CFrameInterface*>(&frame) : mips->GetLevel(c.level)) << c.in;
        EXPECT_FLOAT_EQ(sx, c.out) << c.in;
        EXPECT_FLOAT_EQ(sy, c.out) << c.in;
    }
}

TEST_F(FrameCachesTest, MipBuildCropsTheSourceAndKeepsItInPlace)
{
    CFrame frame;
    frame.Create(8, 8, 32);
    frame.SetOffset(-4, -4);
    // These two pixels are opposite corners of the visible area; the rest has alpha 0 and may be
    // cut away.
    PixelAt(frame, 2, 4)[3] = 255;
    PixelAt(frame, 5, 5)[3] = 255;
    // Asking for the mip maps changes the frame itself: size and offsets are different afterwards,
    // so values read earlier no longer hold. The offsets become -4 + 2 = -2 and -4 + 4 = 0, which
    // keeps the picture in place.
    CMipMapFrameProperty* mips = GetMipMaps(&frame);
    // Visible area (2, 4)-(6, 6), moved by the old offsets.
    EXPECT_EQ(frame.GetWidth(), 4);
    EXPECT_EQ(frame.GetHeight(), 2);
    EXPECT_EQ(frame.GetXOffset(), -2);
    EXPECT_EQ(frame.GetYOffset(), 0);
    // Level 0 is 4 x 4 at offset (-2, -2) before cropping; its visible block
    // (1, 2)-(3, 3) holds alpha (255 + 2) >> 2 = 64.
    CFrameInterface* level0 = mips->GetLevel(0);
    // The crop again moves the offsets by what it removes: -2 + 1 = -1 and -2 + 2 = 0.
    EXPECT_EQ(level0->GetWidth(), 2);
    EXPECT_EQ(level0->GetHeight(), 1);
    EXPECT_EQ(level0->GetXOffset(), -1);
    EXPECT_EQ(level0->GetYOffset(), 0);
}

TEST_F(FrameCachesTest, MipRecordReadFromAFileIsRebuilt)
{
    CFrame frame;
    MakePattern32(frame, 8, 8);
    // Puts a property on the frame before GetMipMaps has ever run, with null as its last argument.
    // Finding a property is thus not enough; GetMipMaps must also give it a source and levels.
    frame.ReadCustomProperties("GL Mip Map Frame Texture", "CMipMapFrameProperty", nullptr);
    CMipMapFrameProperty* mips = GetMipMaps(&frame);
    EXPECT_EQ(mips->GetSource(), &frame);
    float sx = 0.3f, sy = 0.3f;
    EXPECT_EQ(mips->SelectLevel(&sx, &sy), mips->GetLevel(0));
    EXPECT_EQ(mips->GetLevel(0)->GetWidth(), 4);
}

TEST_F(FrameCachesTest, RenderingBufferFollowsThePixels)
{
    CFrame frame;
    frame.Create(4, 3, 32);
    CAggRenderingBufferFrameProperty* property = GetAggRenderingBuffer(&frame);
    EXPECT_EQ(property->GetBuffer().row_ptr(2), PixelAt(frame, 0, 2));
    // Creating the frame anew replaces size and pixels, so the buffer has to be attached again.
    // That happens in the getter, which must be called before the buffer is used; the property
    // object stays the same.
    frame.Create(6, 5, 32);
    EXPECT_EQ(GetAggRenderingBuffer(&frame), property);
    EXPECT_EQ(property->GetBuffer().width(), 6u);
    EXPECT_EQ(property->GetBuffer().height(), 5u);
    EXPECT_EQ(property->GetBuffer().row_ptr(4), PixelAt(frame, 0, 4));
}
// Each row's runs as (begin, end) pairs.
std::vector<std::vector<std::pair<int, int>>> OpaqueRunsOf(CFrame& frame)
{
    std::vector<std::vector<std::pair<int, int>>> rows;
    COpaqueRunsFrameProperty* runs = GetOpaqueRuns(&frame);
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
    {
        rows.emplace_back();
        for (const COpaqueRunsFrameProperty::Run& run : runs->GetRow(y))
            rows.back().emplace_back(run.begin, run.end);
    }
    // One row past the end answers with no runs instead of reading outside the table.
    EXPECT_TRUE(runs->GetRow(frame.GetHeight()).empty());
    return rows;
}

// A 16-bit frame with alpha whose opaque plane holds the rows' opcodes.
void MakeRleAlpha16(CFrame& frame, uint16_t width, const std::vector<std::vector<uint8_t>>& rows)
{
    // The block starts with its own total size in four bytes, so the first row lies at offset 4.
    // Row offsets count from the start of the block, not from the end of that header.
    size_t size = 4;
    for (const auto& row : rows)
        size += row.size();
    auto* data = static_cast<uint8_t*>(std::malloc(size));
    auto* offsets = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * (rows.size() + 2)));
    const uint32_t total = uint32_t(size);
    std::memcpy(data, &total, 4);
    uint32_t at = 4;
    for (size_t y = 0; y < rows.size(); ++y)
    {
        offsets[y] = at;
        std::memcpy(data + at, rows[y].data(), rows[y].size());
        at += uint32_t(rows[y].size());
    }
    // Size, depth and storage are set by hand, then both malloc blocks are handed to the frame and
    // not freed here. A frame that already has pixels needs FreePixels first, as the callers below
    // do.
    frame.SetSize(width, uint16_t(rows.size()));
    frame.SetFlags(CFrame::DepthFlagFor(16) | CFrame::kStorageRleAlpha);
    frame.SetPlane(0, data, offsets);
}

using Runs = std::vector<std::vector<std::pair<int, int>>>;

TEST_F(FrameCachesTest, OpaqueRunsAreThePixelsABlitOnto32BitsWritesOver)
{
    // Plain 32 bits: alpha 255 only.
    CFrame deep;
    deep.Create(6, 2, 32);
    for (uint32_t x : {0u, 1u, 3u, 5u})
        PixelAt(deep, x, 0)[3] = 255;
    // Almost opaque is not enough: 254 splits the row between x = 1 and x = 3. Ends are exclusive,
    // so a single pixel at 3 is the run (3, 4).
    PixelAt(deep, 2, 0)[3] = 254;
    EXPECT_EQ(OpaqueRunsOf(deep), (Runs{{{0, 2}, {3, 4}, {5, 6}}, {}}));

    // Plain 16 and 24 bits draw every pixel onto 32 bits.
    for (uint32_t depth : {16u, 24u})
    {
        CFrame plain;
        plain.Create(5, 2, depth);
        EXPECT_EQ(OpaqueRunsOf(plain), (Runs{{{0, 5}}, {{0, 5}}})) << depth;
    }

    // The opaque plane of a run-length frame: a literal and a fill that
    // touch are one run; skips are not covered.
    CFrame rle;
    // The first row adds up to the width of 9: skip 2, literal 2, fill 2, skip 1, fill 1, skip 1.
    // Pixels 2 to 5 join into (2, 6), and pixel 7 stands alone. The second row is one skip and has
    // no runs.
    MakeRleAlpha16(rle, 9, {{0x82, 0x42, 1, 1, 2, 2, 0x02, 3, 3, 0x81, 0x01, 4, 4, 0x81}, {0x89}, {0x03, 5, 5, 0x86}});
    EXPECT_EQ(OpaqueRunsOf(rle), (Runs{{{2, 6}, {7, 8}}, {}, {{0, 3}}}));

    // What is not known to write over (an 8-bit colour key) has none.
    CFrame keyed;
    keyed.Create(4, 1, 8);
    // The row is still there, only empty. Claiming no cover is the careful answer, since a run
    // promises that whatever lies below is written over.
    EXPECT_EQ(OpaqueRunsOf(keyed), (Runs{{}}));
}

TEST_F(FrameCachesTest, OpaqueRunsFollowTheFramesStorage)
{
    CFrame frame;
    MakeRleAlpha16(frame, 4, {{0x04, 1, 1}});
    COpaqueRunsFrameProperty* first = GetOpaqueRuns(&frame);
    EXPECT_EQ(GetOpaqueRuns(&frame), first);
    EXPECT_EQ(OpaqueRunsOf(frame), (Runs{{{0, 4}}}));
    // New planes, even at the old block's address, are read again.
    frame.FreePixels();
    // Width, height and depth are the same as before, so only the new planes can tell the property
    // that its runs are out of date. Skip 1, fill 2, skip 1 leaves (1, 3).
    MakeRleAlpha16(frame, 4, {{0x81, 0x02, 1, 1, 0x81}});
    EXPECT_EQ(OpaqueRunsOf(frame), (Runs{{{1, 3}}}));
    frame.FreePixels();
    // Going from run-length to plain storage must be noticed too; plain 16-bit rows are covered
    // from end to end.
    frame.Create(3, 1, 16);
    EXPECT_EQ(OpaqueRunsOf(frame), (Runs{{{0, 3}}}));
}
} // namespace
