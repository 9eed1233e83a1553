/*
 * Checks switch lookup and integer switch values against the command line text of the process.
 * Each case stores a line with Process_SetCommandLineText and then queries it, so the tests share
 * that text and the fixture puts the old one back afterwards.
 */
#include "foundation/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Process.h"

namespace
{
class CommandLineTest : public testing::Test
{
protected:
    void SetUp() override { saved_ = Process_GetCommandLineText(); }
    void TearDown() override { Process_SetCommandLineText(saved_.c_str()); }
    std::string saved_;
};

TEST_F(CommandLineTest, SwitchNeedsTheEndOrWhiteSpaceAfterIt)
{
    struct Case
    {
        const char* line;
        bool expected;
    } cases[] = {
        {"/ScreenWidth 1024 /EXIT", true},
        {"/exit /NoJPEG", true},
        {"/exit\t/NoJPEG", true},
        {"/exitnow", false},
        {"/exitnow /Exit\r\n", true}, // a later occurrence counts
        {"", false},
        {"/exi", false},
    };
    for (const Case& c : cases)
    {
        Process_SetCommandLineText(c.line);
        EXPECT_EQ(HasCommandLineSwitch("/exit"), c.expected) << c.line;
    }
    // An empty name occurs in any text, so it needs an answer of its own: false.
    EXPECT_FALSE(HasCommandLineSwitch(""));
}

TEST_F(CommandLineTest, SwitchValues)
{
    // The default 800 comes back only when the switch is missing or nothing but white space
    // follows it. Text that is present but holds no number gives 0, even an empty pair of quotes,
    // and a value too large for int stops at 2147483647.
    struct Case
    {
        const char* line;
        int expected;
    } cases[] = {
        {"/ScreenWidth 1024", 1024},
        {"/screenwidth1024", 1024},
        {"/ScreenWidth \"640\"", 640},
        {"/ScreenWidth \"640 /exit", 640}, // no closing quote: up to white space
        {"/ScreenWidth", 800},             // nothing after the switch
        {"/exit /ScreenWidth   ", 800},
        {"/ScreenWidth -32 /exit", -32},
        {"/ScreenWidth wide", 0},
        {"/ScreenWidth \"\"", 0},
        {"/ScreenWidth 99999999999", 2147483647},
        {"/NoJPEG", 800},
        {"/ScreenWidthX 5 /ScreenWidth 7", 0}, // the first occurrence, whatever follows it
    };
    for (const Case& c : cases)
    {
        Process_SetCommandLineText(c.line);
        EXPECT_EQ(GetCommandLineSwitchInt("/ScreenWidth", 800), c.expected) << c.line;
    }
}
} // namespace
