/*
 * Keeps one entry per path whose read failed; noting an empty report removes it, so a missing
 * entry means no failure is known.
 */
#include "objects/OwnItemReads.h"

#include <map>

#include "foundation/Str.h"

namespace
{

// Makes paths that differ only in case share one entry.
struct NoCase
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return Str_CompareNoCase(a.c_str(), b.c_str()) < 0;
    }
};

struct FailedRead
{
    uint64_t writeTime = 0;
    std::string report;
};

// Never destroyed, so it can still be used while other statics go at exit.
std::map<std::string, FailedRead, NoCase>& FailedReads()
{
    static auto* reads = new std::map<std::string, FailedRead, NoCase>;
    return *reads;
}

} // namespace

void OwnItemReads_Note(const char* path, uint64_t writeTime, const std::string& report)
{
    const std::string key(path ? path : "");
    if (report.empty())
        FailedReads().erase(key);
    else
        FailedReads()[key] = FailedRead{writeTime, report};
}

std::string OwnItemReads_Report(const char* path)
{
    const auto found = FailedReads().find(path ? path : "");
    return found != FailedReads().end() ? found->second.report : std::string();
}

bool OwnItemReads_FailedAsIs(const char* path, uint64_t writeTime)
{
    const auto found = FailedReads().find(path ? path : "");
    // Any other write time counts as a change, an earlier one too.
    return found != FailedReads().end() && found->second.writeTime == writeTime;
}

void OwnItemReads_ForgetAll()
{
    FailedReads().clear();
}
