/*
 * Writes a small red frame to a JPEG file, loads it back through the same object and checks depth,
 * width and colour, then checks that data which is not JPEG is refused and that the lookup by name
 * passes over the file just written.
 */
#include <gtest/gtest.h>

#include "tests/images/FrameTestHelpers.h"
#include "foundation/FileFlags.h"
#include "images/CFrameImageIO.h"
#include "images/FrameConverter.h"
#include "images/JpegFileIO.h"
#include "tests/support/TempFolder.h"

TEST(JpegFileIOTest, WrittenPicturesLoadBackAsTwentyFourBitsAndStayOutOfTheTypeList)
{
    PrepareFrameTests();
    TempFolder folder;
    const std::string path = folder.File("Red.JPG");
    CFrame red;
    red.Create(20, 10, 24);
    // 200 is 20 x 10 pixels of three bytes, blue first, filled as one run without row offsets.
    for (uint32_t i = 0; i < 200; ++i)
    {
        red.GetBits()[i * 3 + 0] = 10;
        red.GetBits()[i * 3 + 1] = 10;
        red.GetBits()[i * 3 + 2] = 240;
    }
    CJpegFileIO file(path.c_str());
    EXPECT_STREQ(file.GetExtension(), ".JPG");
    ASSERT_TRUE(file.WriteToOwnFile(&red, kFileNameAsIs));
    CFrame back;
    FrameConverter noSteps;
    ASSERT_TRUE(file.LoadFrame(&back, &noSteps, kFileNameAsIs));
    EXPECT_EQ(back.GetBitDepth(), 24u);
    EXPECT_EQ(back.GetWidth(), 20);
    // The limits are loose because JPEG is lossy: 240 and 10 do not come back exactly.
    EXPECT_GT(PixelAt(back, 5, 5)[2], 200);
    EXPECT_LT(PixelAt(back, 5, 5)[0], 50);

    const uint8_t notJpeg[] = {1, 2, 3, 4};
    EXPECT_EQ(file.ReadFrameFromData(&back, notJpeg, sizeof notJpeg, "x", 24), 0);
    // Source images are never looked up as JPEG.
    EXPECT_EQ(CFrameImageIO::FindForFile(folder.Path().c_str(), "Red", kFileNameAsIs), nullptr);
}
