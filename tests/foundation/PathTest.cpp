#include "foundation/Path.h"

#include <gtest/gtest.h>

TEST(PathTest, FileNameIsTheTextAfterTheLastSeparator)
{
    struct Case
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Fonts/Arial", "Arial"},   {"a\\b/c", "c"},     {"a/b\\c.txt", "c.txt"},
        {"Arial", "Arial"},         {"Folder/", ""},     {"", ""},
        {nullptr, "In Path Name Null!"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Path_GetFileName(c.path), c.expected) << (c.path ? c.path : "null");
}
