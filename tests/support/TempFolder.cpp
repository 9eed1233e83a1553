/*
 * Gives tests folders of their own and helpers to fill, read and watch them. A TempFolder lives
 * from its constructor to its destructor, and its helpers build their paths from that root.
 * ScopedUserFolders places its five folders inside one TempFolder and points the environment at
 * them.
 */
#include "tests/support/TempFolder.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Process.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;)
    {
        const fs::path candidate = fs::temp_directory_path() / ("pellorin-test-" + std::to_string(random()));
        // create_directory returns false when the name is already taken, and the loop then draws
        // another number. Other failures throw, so the loop does not spin on them.
        if (fs::create_directory(candidate))
        {
            path_ = candidate.string();
            return;
        }
    }
}

TempFolder::~TempFolder()
{
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    // Tests may leave read-only files behind; removal only needs the folder.
    fs::remove_all(path_, ignored);
}

void TempFolder::WriteText(std::string_view name, std::string_view text) const
{
    const fs::path file = File(name);
    // A name may hold folders, as in "a/b.txt"; they are made here.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string TempFolder::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A missing file leaves nothing to insert, so the result is an empty string.
    text << in.rdbuf();
    return text.str();
}

bool TempFolder::Exists(std::string_view name) const
{
    std::error_code ignored;
    return fs::exists(File(name), ignored);
}

void LinkEntries(const std::string& from, const std::string& to, std::string_view except)
{
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
    {
        const fs::path name = entry.path().filename();
        // The link stores the entry's path as it was given. FROM should therefore be absolute,
        // since a relative link target is looked up from TO.
        if (name != "Cache" && (except.empty() || name != except))
            fs::create_symlink(entry.path(), fs::path(to) / name);
    }
}

bool WaitForFile(const std::string& path)
{
    std::error_code ignored;
    for (int i = 0; i < 3000; ++i)
    {
        if (fs::exists(path, ignored))
            return true;
        Clock_Sleep(10);
    }
    return false;
}

// root_ is declared before environment_, so it is destroyed after it: the folders outlast the
// object that holds the variables.
ScopedUserFolders::ScopedUserFolders()
{
    const std::pair<const char*, std::string> folders[] = {{"HOME", Home()},
                                                           {"XDG_CONFIG_HOME", ConfigHome()},
                                                           {"XDG_CONFIG_DIRS", MachineConfig()},
                                                           {"XDG_CACHE_HOME", CacheHome()},
                                                           {"XDG_RUNTIME_DIR", Runtime()}};
    for (const auto& [name, folder] : folders)
    {
        fs::create_directories(folder);
        environment_.Set(name, folder.c_str());
    }
}

std::string ScopedUserFolders::UserProductFolder() const
{
    return ConfigHome() + "/" + kPlatformProductFolder + "/";
}

std::string ScopedUserFolders::MachineProductFolder() const
{
    return MachineConfig() + "/" + kPlatformProductFolder + "/";
}
