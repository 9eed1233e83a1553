// Whatever rectangle a caller clips to, a blit stops at the edges of the
// frame it draws into: every registered blit type, plain and run-length
// sources, 16 and 32 bits, into a frame smaller than its visible-rectangle
// override (a play area laid out for a larger screen). A write past the
// frame fails under the sanitizers (where the unit tests run); the test
// itself checks the clip and that the frame is drawn up to its edge.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "images/CBlitType.h"
#include "images/CDirtyRectFrame.h"
#include "images/FrameConverter.h"
#include "tests/images/FrameTestHelpers.h"

namespace
{
void FillSource(CFrame& frame, uint32_t depth)
{
    frame.Create(100, 80, depth);
    for (uint32_t y = 0; y < 80; ++y)
        for (uint32_t x = 0; x < 100; ++x)
        {
            uint8_t* p = PixelAt(frame, x, y);
            for (uint32_t b = 0; b < depth / 8; ++b)
                p[b] = uint8_t(0x40 + x + y + b);
            if (depth == 32)
                p[3] = uint8_t(x >= 40 ? 255 : x % 3 == 0 ? 0 : x % 3 == 1 ? 128 : 255);
        }
}
} // namespace

TEST(BlitClipTest, NoBlitTypeWritesOutsideItsFrameWhateverTheClipRectangle)
{
    PrepareFrameTests();
    // Larger than the frame on every side, as the play area of an 800 x 600
    // screen is over a smaller one.
    FrameRect visible{-30, -20, 800, 600};
    for (uint32_t depth : {16u, 32u})
        for (bool runLength : {false, true})
        {
            CFrame source;
            FillSource(source, depth);
            if (runLength)
            {
                FrameConverter chain;
                chain.AddStep(ConverterStep::kRunLength);
                chain.Apply(source);
            }
            for (uint32_t type = 0; type < BlitType_GetCount(); ++type)
            {
                SCOPED_TRACE(testing::Message() << depth << " bits, run-length " << runLength << ", type " << type);
                CDirtyRectFrame target;
                target.Create(40, 30, depth);
                target.FillWithByte(0);
                target.SetVisibleRectOverride(&visible);
                FrameRect rect;
                target.GetRect(&rect);
                EXPECT_EQ(Corners(rect), std::make_tuple(0, 0, 40, 30));
                for (const auto& at : {std::pair{-7, -5}, std::pair{0, 0}, std::pair{25, 20}})
                    target.DrawAt(&source, at.first, at.second, BlitType_Get(type));
                FrameRect sourceRect{0, 0, 100, 80};
                FrameRect destRect{-50, -40, 50, 40};
                target.Blit(&source, &sourceRect, &destRect, BlitType_Get(type));
                target.SetVisibleRectOverride(nullptr);
                // "Normal", where it draws this pair, reaches the frame's last pixel.
                if (type == 0 && BlitType_Get(0)->FindBlitter(&source, &target))
                {
                    EXPECT_NE(std::memcmp(PixelAt(target, 39, 29), std::vector<uint8_t>(4, 0).data(), depth / 8), 0);
                }
            }
        }
}
