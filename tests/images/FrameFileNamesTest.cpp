/*
 * Checks how folder, name and bit depth become a frame file's path, and which type name is
 * reported. Both results depend on global settings, the generic switch and the screen depth, so
 * the test saves these and puts them back at the end.
 */
#include "images/FrameFileNames.h"

#include <gtest/gtest.h>

#include "foundation/DString.h"
#include "images/PixelFormat.h"

namespace
{
TEST(FrameFileNamesTest, PathsAndTypeNamesByDepth)
{
    const bool generic = UseGenericImageFiles();
    SetGenericImageFiles(false);
    const struct
    {
        uint32_t depth;
        bool cache;
        const char* path;
    } cases[] = {
        {8, false, "Art/Ball.frm"},
        {16, false, "Art/Ball.frm16"},
        {24, false, "Art/Ball/-Ball.frm24"},
        {32, true, "Cache/Art/Ball/-Ball.frm32"},
    };
    for (const auto& c : cases)
    {
        DString out;
        GetFrameFileName(&out, "Art", c.depth == 8 || c.depth == 16 ? "Ball" : "Ball/Ball", c.depth, c.cache);
        EXPECT_STREQ(out.CStr(), c.path) << c.depth;
    }
    // A depth without a file form, such as 12, leaves the output string as it was instead of
    // clearing it.
    DString unchanged("kept");
    GetFrameFileName(&unchanged, "Art", "Ball", 12, false);
    EXPECT_STREQ(unchanged.CStr(), "kept");

    // In generic mode the 16-bit name also gets the dash.
    SetGenericImageFiles(true);
    DString generic16;
    GetFrameFileName(&generic16, "Art", "Ball", 16, false);
    EXPECT_STREQ(generic16.CStr(), "Art/-Ball.frm16");
    EXPECT_STREQ(GetImageFileTypeForDepth(), "FRAME");
    SetGenericImageFiles(false);
    const uint32_t depth = GetScreenBitDepth();
    SetScreenBitDepth(24);
    EXPECT_STREQ(GetImageFileTypeForDepth(), "frm24");
    SetScreenBitDepth(depth);
    SetGenericImageFiles(generic);
}
} // namespace
