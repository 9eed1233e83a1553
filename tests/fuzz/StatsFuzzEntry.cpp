#include "StatsFuzzEntry.h"

#include <fstream>
#include <string>

#include "FuzzPrepare.h"
#include "game/rounds/CStats.h"
#include "game/rounds/CRoundSet.h"
#include "images/SequenceList.h"
#include "support/ReportCapture.h"
#include "support/TempFolder.h"

namespace
{
const TempFolder& Folder()
{
    static const TempFolder* folder = [] {
        FuzzPrepareDrawing();
        if (GetSequenceList().Find("Default Player Ship", VirtualArrayBase::kNoIndex) == VirtualArrayBase::kNoIndex)
            GetSequenceList().AddItem(DString("Default Player Ship"));
        GetRoundSetList().ListName(kDefaultRoundSetName);
        GetRoundSetList().ListName("Mine");
        return new TempFolder;
    }();
    return *folder;
}

void RunOnce(const uint8_t* data, size_t size)
{
    const std::string path = Folder().File("Stats.dat");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                     std::streamsize(size));
    CStats stats;
    if (ReadStatsFile(stats, path.c_str()) != StatsFile::kRead)
        return;
    // What read must survive its own save and read.
    stats.GetCurrentRoundSetStats();
    const std::string again = Folder().File("Again.dat");
    if (!stats.SaveToFile(again.c_str(), 0x820))
        return;
    CStats reread;
    ReadStatsFile(reread, again.c_str());
}
} // namespace

int StatsFuzz_Run(const uint8_t* data, size_t size)
{
    if (size > 0x100000)
        return 0;
    ReportCapture capture;
    capture.Run([&] { RunOnce(data, size); });
    return 0;
}
