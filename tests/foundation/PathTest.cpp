/*
 * Runs the path helpers over tables of C strings in which both slashes count as separators. The
 * helpers that build a path work in the caller's buffer, are told its size and return whether the
 * result fitted. The tests therefore check the return value as well as the text left in the
 * buffer.
 */
#include "foundation/Path.h"

#include <cstring>

#include <gtest/gtest.h>

TEST(PathTest, FileNameIsTheTextAfterTheLastSeparator)
{
    struct Case
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Fonts/Arial", "Arial"}, {"a\\b/c", "c"}, {"a/b\\c.txt", "c.txt"},         {"Arial", "Arial"},
        {"Folder/", ""},          {"", ""},        {nullptr, "In Path Name Null!"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Path_GetFileName(c.path), c.expected) << (c.path ? c.path : "null");
}

TEST(PathTest, ExtensionIsTakenFromTheFileNamePart)
{
    // Only a dot after the last separator counts: "a.b/File" has no extension, so replacing it
    // appends ".seq", while "d.e.f" loses just ".f".
    struct Case
    {
        const char* path;
        const char* extension;
        const char* replaced; // after Path_ReplaceExtension(".seq")
    } cases[] = {
        {"Seq/Walk.frm", ".frm", "Seq/Walk.seq"},
        {"a.b/File", "", "a.b/File.seq"},
        {"a\\b.c\\d.e.f", ".f", "a\\b.c\\d.e.seq"},
        {"", "", ".seq"},
        {"Name.", ".", "Name.seq"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(Path_GetExtension(c.path), c.extension) << c.path;
        char buffer[32];
        std::strcpy(buffer, c.path);
        ASSERT_TRUE(Path_ReplaceExtension(buffer, ".seq", sizeof buffer));
        EXPECT_STREQ(buffer, c.replaced);
    }
    EXPECT_STREQ(Path_GetExtension(nullptr), "");
    char tight[8] = "abc.x";
    // "abc.long" needs 9 bytes with its terminator, one more than the array has.
    EXPECT_FALSE(Path_ReplaceExtension(tight, ".long", sizeof tight)); // refused, not cut
    EXPECT_STREQ(tight, "abc.x");
}

TEST(PathTest, JoiningAddsOneSeparatorAndRefusesWhatDoesNotFit)
{
    struct Case
    {
        const char* folder;
        const char* name;
        const char* joined;
        const char* backslashed;
    } cases[] = {
        {"", "name", "name", "name"},          {"Data", "x.wav", "Data/x.wav", "Data\\x.wav"},
        {"Data\\", "x", "Data\\x", "Data\\x"}, {"Data/", "x", "Data/x", "Data/x"},
        {"Data", "", "Data/", "Data\\"},
    };
    for (const Case& c : cases)
    {
        char buffer[32];
        ASSERT_TRUE(Path_Combine(buffer, c.folder, c.name, sizeof buffer));
        EXPECT_STREQ(buffer, c.joined);
        std::strcpy(buffer, c.folder);
        ASSERT_TRUE(Path_Append(buffer, c.name, sizeof buffer));
        EXPECT_STREQ(buffer, c.joined);
        // The two append functions differ only when a separator has to be added; the slash already
        // ending "Data/" is kept by both.
        std::strcpy(buffer, c.folder);
        ASSERT_TRUE(Path_AppendWithBackslash(buffer, c.name, sizeof buffer));
        EXPECT_STREQ(buffer, c.backslashed);
    }
    char buffer[8] = "abc";
    EXPECT_FALSE(Path_Append(buffer, "defg", sizeof buffer)); // "abc/defg" needs 9 bytes
    EXPECT_STREQ(buffer, "abc");
    // "abc/def" with its terminator fills the 8 bytes exactly. It comes out right only because the
    // refused call left "abc" untouched.
    EXPECT_TRUE(Path_Append(buffer, "def", sizeof buffer));
    // An empty folder adds no separator, but eight characters still leave no room for the
    // terminator.
    EXPECT_FALSE(Path_Combine(buffer, "", "12345678", sizeof buffer));

    char path[32] = "a/b\\c.txt";
    Path_StripFileName(path);
    EXPECT_STREQ(path, "a/b\\");
    std::strcpy(path, "plain");
    Path_StripFileName(path);
    EXPECT_STREQ(path, "");
    Path_StripFileName(nullptr);
}
