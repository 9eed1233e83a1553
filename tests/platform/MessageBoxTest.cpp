#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "support/ReportCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, HeadlessWritesTitleBarTextToStandardError)
{
    ASSERT_TRUE(Platform_IsHeadless()) << "tests run with PELLORIN_HEADLESS=1";
    testing::internal::CaptureStderr();
    MessageBox_Show("Program Already Running", "Caf\xE9 is open.");
    MessageBox_Show(nullptr, nullptr);
    // ISO 8859-1 in, UTF-8 out.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Program Already Running|Caf\xC3\xA9 is open.\n|\n");
}

TEST(MessageBoxTest, CaptureTakesTheBoxInsteadOfShowingIt)
{
    testing::internal::CaptureStderr();
    {
        ReportCapture capture;
        MessageBox_Show("Title", "Text");
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Title");
        EXPECT_EQ(capture.Reports()[0].text, "Text");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
