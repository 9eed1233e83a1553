/*
 * Puts a script ahead of the real opener on PATH and gathers what it was started with. Each start
 * leaves one file named by its process id, and WaitForStarts polls for them.
 */
#include "tests/support/RecordingOpener.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

RecordingOpener::RecordingOpener()
{
    fs::create_directory(bin_.File("starts"));
    // Written whole, then renamed: a record is never read half written.
    bin_.WriteText("xdg-open", "#!/bin/sh\n"
                               "record=\"$(dirname \"$0\")/starts/$$\"\n"
                               "for a in \"$@\"; do printf '%s|' \"$a\"; done > \"$record.tmp\"\n"
                               "mv \"$record.tmp\" \"$record\"\n");
    fs::permissions(bin_.File("xdg-open"), fs::perms::owner_all);
    std::string path;
    Process_GetEnvironmentVariable("PATH", path);
    // The old PATH stays behind the new folder because the script itself needs dirname and mv.
    environment_.Set("PATH", (bin_.Path() + ":" + path).c_str());
}

std::vector<std::string> RecordingOpener::WaitForStarts(size_t count) const
{
    std::vector<std::string> starts;
    for (int i = 0; i < 3000; ++i)
    {
        // Each pass reads the whole folder again, so earlier finds must go or they would count
        // twice.
        starts.clear();
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(bin_.File("starts"), ignored))
            if (entry.path().extension() != ".tmp")
                starts.push_back(TempFolder::ReadFile(entry.path().string()));
        if (starts.size() >= count)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Directory order is unspecified; sorting makes the result comparable, but it is not the order
    // of the starts.
    std::sort(starts.begin(), starts.end());
    return starts;
}
