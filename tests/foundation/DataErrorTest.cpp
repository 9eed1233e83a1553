#include "foundation/DataError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Cursor.h"
#include "platform/Process.h"
#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "tests/support/ReportCapture.h"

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

// The game hides the system pointer and draws its own, which stands still
// while a box is up: the box is shown with the arrow, and afterwards the
// pointer is as it was.
TEST(DataError, TheBoxShowsThePointerAndPutsItBackAfterwards)
{
    ASSERT_TRUE(Window_Create("Data Error Pointer", 64, 48));
    const bool initial = Cursor_IsShown();
    for (const bool shownBefore : {false, true})
    {
        if (shownBefore)
            Cursor_ShowArrow();
        else
            Cursor_Hide();
        bool shownDuringBox = false;
        const MessageBoxHook previous =
            MessageBox_SetHooks([&](const char*, const char*) { shownDuringBox = Cursor_IsShown(); });
        ShowDataError("Bad data", "text");
        MessageBox_SetHooks(previous);
        EXPECT_TRUE(shownDuringBox) << shownBefore;
        EXPECT_EQ(Cursor_IsShown(), shownBefore);
    }
    if (initial)
        Cursor_ShowArrow();
    else
        Cursor_Hide();
    Window_Destroy();
}

// A fatal report's text is in the run's log (standard error) once, whether
// the box went to a window (the hook stands in for it here) or, headless,
// was written there itself.
TEST(DataError, AFatalReportWritesItsTextToStandardErrorOnce)
{
    const auto once = testing::Truly([](const std::string& err) {
        const std::string line = "Fatal Title|the reason\n";
        const size_t first = err.find(line);
        return first != std::string::npos && err.find(line, first + 1) == std::string::npos;
    });
    for (const bool boxInWindow : {true, false})
    {
        EXPECT_EXIT(
            {
                if (boxInWindow)
                    MessageBox_SetHooks([](const char*, const char*) {});
                FatalDataError("Fatal Title", "the reason");
            },
            testing::ExitedWithCode(255), once)
            << boxInWindow;
        EXPECT_EXIT(
            {
                if (boxInWindow)
                    MessageBox_SetHooks([](const char*, const char*) {});
                ShowFatalError("Fatal Title", "the reason");
                Process_Exit(1);
            },
            testing::ExitedWithCode(1), once)
            << boxInWindow;
    }
}
