/*
 * Finds an unused name beside a file and copies the file there, reporting a failed copy as an
 * empty string.
 */
#include "foundation/KeptCopy.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string File_FreeNameBeside(const char* path, const char* kind)
{
    std::error_code error;
    for (int n = 0; n < 100; ++n)
    {
        char suffix[16] = "";
        if (n > 0)
            std::snprintf(suffix, sizeof suffix, " %02d", n);
        std::string candidate = std::string(path) + kind + suffix;
        // The status is that of a link itself, so a link whose target is gone still takes its
        // name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
            return candidate;
    }
    return std::string();
}

std::string File_KeepCopyBeside(const char* path, const char* kind)
{
    std::error_code error;
    std::string kept = File_FreeNameBeside(path, kind);
    // With copy_options::none a file that took the name since the search is an error and is not
    // overwritten.
    if (kept.empty() || !std::filesystem::copy_file(path, kept, std::filesystem::copy_options::none, error) || error)
        return std::string();
    return kept;
}
