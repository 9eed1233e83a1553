#include "foundation/DataError.h"

#include <gtest/gtest.h>

#include "support/ReportCapture.h"

TEST(DataError, ShowReturnsAndFatalEndsWithDataErrorStatus)
{
    ReportCapture capture;
    ShowDataError("Bad data", "text");
    auto status = capture.Run([] { FatalDataError("Fatal", "missing item"); });
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 255);
    ASSERT_EQ(capture.Reports().size(), 2u);
    EXPECT_EQ(capture.Reports()[0].title, "Bad data");
    EXPECT_EQ(capture.Reports()[1].text, "missing item");
}
