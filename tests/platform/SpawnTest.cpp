/*
 * Starts real child programs to check how arguments, failures, waiting and killing behave, and how
 * a ready argument string is split. What a child received is judged from a file it writes into a
 * temporary folder, read back once the child has ended or the file has appeared. The document test
 * puts its own folder first in this process's PATH, and sets the old value again after its cases.
 */
#include "platform/Process.h"
#include "platform/Spawn.h"
#include "tests/support/ChildAction.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

// args: output file, then anything. Writes the working folder and every
// argument after the file, each ending with a 0 byte; ends with status 7.
const ChildAction reportArguments("report-arguments", [](const std::vector<std::string>& args) {
    if (args.empty())
        return 1;
    std::ofstream out(args[0], std::ios::binary);
    out << std::filesystem::current_path().string() << '\0';
    for (size_t i = 1; i < args.size(); ++i)
        out << args[i] << '\0';
    return 7;
});

// Each 0 byte ends a part, so empty arguments survive: a, 0, 0, b, 0 gives "a", "" and "b". Bytes
// after the last 0 are dropped.
std::vector<std::string> SplitAtZero(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t zero; (zero = text.find('\0', start)) != std::string::npos; start = zero + 1)
        parts.push_back(text.substr(start, zero - start));
    return parts;
}

TEST(SpawnTest, ArgumentsArriveVerbatimWithoutAShell)
{
    TempFolder dir;
    const std::vector<std::string> tricky = {
        "a;b", "$(touch pwned)", "`touch pwned`", "\"quoted\"", "it's",  "  spaced  ", "",
        "*",   "x|touch pwned",  "> pwned",       "%PATH%",     "$HOME",
    };
    std::vector<std::string> args = {dir.File("out")};
    args.insert(args.end(), tricky.begin(), tricky.end());

    SpawnedProcess child;
    ASSERT_TRUE(ChildAction::Start("report-arguments", args, &child, dir.Path().c_str()));
    int32_t status = -1;
    ASSERT_TRUE(child.Wait(&status));
    EXPECT_EQ(status, 7);
    EXPECT_FALSE(child.IsRunning());

    // The child reports its working folder with links resolved, so this path is resolved too;
    // otherwise a temporary folder reached through a link would not match.
    std::vector<std::string> expected = {std::filesystem::canonical(dir.Path()).string()};
    expected.insert(expected.end(), tricky.begin(), tricky.end());
    EXPECT_EQ(SplitAtZero(dir.ReadText("out")), expected);
    // The child ran in this folder, so a shell acting on the touch or redirect strings would have
    // left the file here.
    EXPECT_FALSE(dir.Exists("pwned"));
}

TEST(SpawnTest, FailuresAreReported)
{
    SpawnedProcess none;
    EXPECT_FALSE(Spawn_Start("/nonexistent/program", {}, nullptr, &none));
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(Spawn_Start("pellorin-no-such-program", {}, nullptr, nullptr));
    EXPECT_FALSE(Spawn_Start(nullptr, {}, nullptr, nullptr));
    EXPECT_FALSE(none.Wait());
    EXPECT_FALSE(none.Kill());
}

TEST(SpawnTest, WaitForGivesTheStatusOfAnEndedProgramAndGivesUpOnARunningOne)
{
    SpawnedProcess ended;
    ASSERT_TRUE(Spawn_Start("sh", {"-c", "exit 3"}, nullptr, &ended));
    int32_t status = -1;
    EXPECT_TRUE(ended.WaitFor(60000, &status));
    EXPECT_EQ(status, 3);

    SpawnedProcess running;
    ASSERT_TRUE(Spawn_Start("sleep", {"30"}, nullptr, &running));
    EXPECT_FALSE(running.WaitFor(20, &status));
    EXPECT_TRUE(running.IsRunning());
    running.Kill();
    EXPECT_TRUE(running.WaitFor(60000, &status));
    // An end by signal is reported as 128 plus the signal's number; SIGKILL is 9, giving 137.
    EXPECT_EQ(status, 128 + 9);
    EXPECT_FALSE(SpawnedProcess().WaitFor(0)) << "an empty handle";
}

// Quotes group characters without starting or ending a word: in pre"fix mid"post the space lies
// inside them, so one word comes out, without the quotes. An empty pair still makes a word, and an
// unclosed quote runs to the end.
TEST(SpawnTest, SplitsReadyArgumentsAtWhiteSpaceWithQuotesGrouping)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> words;
    } const cases[] = {
        {"-quality 90 TempFrameToJPEG.TGA TempJPEGedFrame.jpg",
         {"-quality", "90", "TempFrameToJPEG.TGA", "TempJPEGedFrame.jpg"}},
        {"  JOY.CPL  ", {"JOY.CPL"}},
        {"\"My Documents/a b.txt\" next", {"My Documents/a b.txt", "next"}},
        {"pre\"fix mid\"post", {"prefix midpost"}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"a;b $(x)\tc\r\nd", {"a;b", "$(x)", "c", "d"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spawn_SplitArguments(c.text), c.words) << c.text;
}

TEST(SpawnTest, OpenDocumentHandsTheTargetToTheOpenerAsOneArgument)
{
    // A fake opener first in PATH records what it was given.
    TempFolder dir;
    // A bar follows each argument, so a target split into a and b would read a|b| instead of
    // ending in its only bar. The record is renamed into place when finished, so the file waited
    // for below is complete once it appears.
    dir.WriteText("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > \"$0.args.tmp\"\n"
                              "mv \"$0.args.tmp\" \"$0.args\"\n");
    std::filesystem::permissions(dir.File("xdg-open"), std::filesystem::perms::owner_all);
    std::string path;
    Process_GetEnvironmentVariable("PATH", path);
    // The old PATH stays behind the new folder because the script itself needs mv.
    Process_SetEnvironmentVariable("PATH", (dir.Path() + ":" + path).c_str());

    struct Case
    {
        const char* target;
        const char* received;
    } const cases[] = {
        {"https://example.org/rounds?a=1&b=2", "https://example.org/rounds?a=1&b=2|"},
        {"readme.htm; rm -rf x", "readme.htm; rm -rf x|"},
        {"--help", "./--help|"}, // never an option of the opener
    };
    for (const Case& c : cases)
    {
        // Otherwise the wait below would find the previous case's record and return before this
        // opener has written its own.
        std::filesystem::remove(dir.File("xdg-open.args"));
        ASSERT_TRUE(Spawn_OpenDocument(c.target));
        ASSERT_TRUE(WaitForFile(dir.File("xdg-open.args")));
        EXPECT_EQ(dir.ReadText("xdg-open.args"), c.received);
    }
    Process_SetEnvironmentVariable("PATH", path.c_str());
    EXPECT_FALSE(Spawn_OpenDocument(""));
}

} // namespace
