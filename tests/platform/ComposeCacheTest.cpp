#include "platform/ComposeCache.h"
#include "platform/Process.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace
{
namespace fs = std::filesystem;

std::optional<std::string> ComposeCacheVariable()
{
    std::string value;
    if (!Process_GetEnvironmentVariable("XCOMPOSECACHE", value))
        return std::nullopt;
    return value;
}

// While the display opens, X's compiled compose table lives in a folder of
// the game's own that only the user may write (X ignores any other), and
// nothing of it outlasts the opening; a folder the user chose stands.
TEST(ComposeCacheTest, TheDisplayOpensWithAPrivateCacheFolderOfTheGameUnlessTheUserChoseOne)
{
    struct Case
    {
        const char* name;
        // The user's XCOMPOSECACHE (null: unset) and cache folder below
        // the test's root (null: unset; then the home's ".cache").
        const char* userSetting;
        const char* cacheHome;
        bool named;
    };
    const Case cases[] = {
        {"unset", nullptr, "cache", true},
        {"no XDG cache folder", nullptr, nullptr, true},
        {"the user's folder", "/somewhere/else", "cache", false},
        {"the user's empty setting", "", "cache", false},
        // The variable reads "folder[=name]": such a folder cannot be named.
        {"a folder with '='", nullptr, "a=b", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedUserFolders folders;
        ScopedEnvironment environment;
        environment.Set("XCOMPOSECACHE", c.userSetting);
        const std::string cacheHome = c.cacheHome ? folders.Root().File(c.cacheHome) : folders.Home() + "/.cache";
        environment.Set("XDG_CACHE_HOME", c.cacheHome ? cacheHome.c_str() : nullptr);
        const std::string expected = cacheHome + "/Pellorin Umbervaults/Compose/";
        {
            const ComposeCacheScope scope;
            if (c.named)
            {
                EXPECT_EQ(scope.Folder(), expected);
                EXPECT_EQ(ComposeCacheVariable(), expected);
                std::error_code error;
                const fs::file_status status = fs::status(expected, error);
                ASSERT_TRUE(fs::is_directory(status));
                const fs::perms others = fs::perms::group_all | fs::perms::others_all;
                EXPECT_EQ(status.permissions() & others, fs::perms::none);
            }
            else
            {
                EXPECT_EQ(scope.Folder(), "");
                EXPECT_EQ(ComposeCacheVariable(),
                          c.userSetting ? std::optional<std::string>(c.userSetting) : std::nullopt);
                EXPECT_FALSE(fs::exists(expected));
            }
        }
        // Programs started later inherit the user's setting alone.
        EXPECT_EQ(ComposeCacheVariable(), c.userSetting ? std::optional<std::string>(c.userSetting) : std::nullopt);
    }
}

} // namespace
