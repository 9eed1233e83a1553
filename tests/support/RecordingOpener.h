#pragma once
// A fake "xdg-open", first on PATH while the object lives: each start
// records its arguments, each followed by '|', in a file of its own.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

class RecordingOpener
{
public:
    RecordingOpener();

    // The starts' records, sorted, once there are count of them or after
    // about half a minute (a bound for broken runs, not a timing). Waits in
    // real time, whatever clock the test puts in place.
    std::vector<std::string> WaitForStarts(size_t count) const;

private:
    TempFolder bin_;
    ScopedEnvironment environment_;
};
