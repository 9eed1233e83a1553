#include "tools/playtest/WorkFolder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "foundation/File.h"
#include "foundation/Str.h"
#include "tools/playtest/Options.h"

namespace
{
namespace fs = std::filesystem;

// A new temporary folder; false when none can be made.
bool MakeTemporaryFolder(fs::path* out)
{
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error)
        return false;
    for (uint32_t attempt = 0; attempt < 1000; ++attempt)
    {
        char name[64];
        std::snprintf(name, sizeof name, "playtest-%08x-%u", uint32_t(reinterpret_cast<uintptr_t>(&attempt)), attempt);
        if (fs::create_directory(base / name, error))
        {
            *out = base / name;
            return true;
        }
    }
    return false;
}

// The data folder copied but for the game's cache of built pictures, which
// a game playing on the folder meanwhile may be writing (the run builds its
// own). Links are copied as links: one to "." or to a big folder (as a
// player may keep in "Rounds") is the game's to meet, and following it
// would copy without end.
bool CopyDataFolder(const fs::path& data, const fs::path& copy)
{
    std::error_code error;
    fs::create_directories(copy, error);
    for (fs::directory_iterator entry(data, error), end; !error && entry != end; entry.increment(error))
        if (Str_CompareNoCase(entry->path().filename().string().c_str(), File_GetCacheFolderName()) != 0)
        {
            std::error_code copyError;
            fs::copy(entry->path(), copy / entry->path().filename(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks, copyError);
            if (copyError)
                return false;
        }
    return !error;
}

// The overlay's files copied over the copy of the data. Names match as the
// file layer matches them, whatever their case: an overlay's "resources"
// replaces the files of "Resources" rather than making a second folder
// beside it.
bool CopyOverlay(const fs::path& overlay, const fs::path& copy)
{
    std::error_code error;
    for (fs::directory_iterator entry(overlay, error), end; !error && entry != end; entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        fs::path target = copy / name;
        std::error_code listError;
        for (fs::directory_iterator existing(copy, listError), last; !listError && existing != last;
             existing.increment(listError))
            if (Str_CompareNoCase(existing->path().filename().string().c_str(), name.c_str()) == 0)
            {
                target = existing->path();
                break;
            }
        std::error_code copyError;
        if (entry->is_directory(copyError))
        {
            if (!fs::is_directory(target, copyError))
            {
                fs::remove_all(target, copyError);
                fs::create_directories(target, copyError);
            }
            if (copyError || !CopyOverlay(entry->path(), target))
                return false;
        }
        else
        {
            if (fs::is_directory(target, copyError))
                fs::remove_all(target, copyError);
            fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing, copyError);
            if (copyError)
                return false;
        }
    }
    return !error;
}
} // namespace

namespace Playtest
{
bool PrepareWorkFolder(Options* o, std::ostream& err)
{
    std::error_code error;
    if (o->work.empty())
    {
        if (!MakeTemporaryFolder(&o->workPath))
        {
            err << "playtest: cannot make a temporary work folder\n";
            return false;
        }
        o->ownsWork = true;
    }
    else
    {
        fs::create_directories(o->work, error);
        o->workPath = fs::absolute(o->work, error);
        if (error || !fs::is_directory(o->workPath, error))
        {
            err << "playtest: cannot use the work folder \"" << o->work << "\"\n";
            return false;
        }
    }
    const fs::path copy = o->workPath / "Data";
    fs::remove_all(copy, error);
    if (!CopyDataFolder(o->data, copy))
    {
        err << "playtest: cannot copy the data folder \"" << o->data << "\" to \"" << copy.string() << "\"\n";
        if (o->ownsWork)
            fs::remove_all(o->workPath, error);
        return false;
    }
    if (!o->overlay.empty() && !CopyOverlay(o->overlay, copy))
    {
        err << "playtest: cannot copy the overlay \"" << o->overlay << "\" to \"" << copy.string() << "\"\n";
        if (o->ownsWork)
            fs::remove_all(o->workPath, error);
        return false;
    }
    if (!o->playDemo.empty())
    {
        // Where the "@" key finds its demo: the player's folder.
        fs::copy_file(o->playDemo, o->workPath / "Demo.Demo", fs::copy_options::overwrite_existing, error);
        if (error)
        {
            err << "playtest: cannot copy the demo \"" << o->playDemo << "\"\n";
            if (o->ownsWork)
                fs::remove_all(o->workPath, error);
            return false;
        }
    }
    o->data = copy.string();
    return true;
}
} // namespace Playtest
