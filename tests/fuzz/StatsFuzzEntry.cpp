/*
 * Tries each input as three kinds of file in turn, inside one scratch folder that every run
 * shares. The folder becomes the current directory for the run, because the files are written and
 * read by relative names. The round set list is global, so it is rebuilt at the start of a run and
 * emptied at its end. A file that does not read only ends its own step, and the next step still
 * runs.
 */
#include "tests/fuzz/StatsFuzzEntry.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fuzz/FuzzPrepare.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/rounds/CRoundSetInfoCache.h"
#include "game/stats/CStats.h"
#include "images/SequenceList.h"
#include "objects/VirtualArrayBase.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// Made on the first run, removed as the program ends.
const TempFolder& Folder()
{
    static const TempFolder folder;
    // The static's initializer runs the setup once, on the first call; later inputs reuse the
    // folder and the prepared classes.
    static const bool prepared = [] {
        FuzzPrepareDrawing();
        FuzzPrepareClasses();
        if (GetSequenceList().Find("Default Player Ship", VirtualArrayBase::kNoIndex) == VirtualArrayBase::kNoIndex)
            GetSequenceList().AddItem(DString("Default Player Ship"));
        std::filesystem::create_directories(folder.File("Sets"));
        std::filesystem::create_directories(folder.File("Rounds"));
        return true;
    }();
    (void)prepared;
    return folder;
}

void Write(const std::string& path, const uint8_t* data, size_t size)
{
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // reader opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// The game's sets by name, and the player's set of the input in "./Rounds".
void ListSets()
{
    RoundSetList& list = GetRoundSetList();
    // Emptied first because this runs for each input and again after a save; the sets are then
    // listed afresh from the folder.
    list.RemoveAll();
    list.Setup("Round Sets", Folder().File("Sets").c_str(), 0x20);
    list.ListName(kDefaultRoundSetName);
    list.ListName("Mine");
}

void ReadStats(const uint8_t* data, size_t size)
{
    Write(kStatsFileName, data, size);
    CStats stats;
    if (ReadStatsFile(stats, kStatsFileName) != StatsFile::kRead)
        return;
    // What read must survive its own save and read.
    stats.GetCurrentRoundSetStats();
    if (!stats.SaveToFile("Again.dat", 0x820))
        return;
    CStats reread;
    ReadStatsFile(reread, "Again.dat");
}

// Looks up each cached item by its own file name, then saves the cache and loads the result into a
// second one.
void ReadCache(const uint8_t* data, size_t size)
{
    Write(kRoundSetInfoCacheFileName, data, size);
    CRoundSetInfoCache cache;
    cache.Load();
    for (uint32_t i = 0; i < cache.GetItemCount(); ++i)
        if (CRoundSetInfoCacheItem* item = cache.GetItem(i))
            cache.FindOrAddItem(item->m_FileName.CStr());
    cache.GetInfoForRoundSet(0);
    if (!cache.Save())
        return;
    CRoundSetInfoCache reread;
    reread.Load();
}

void ReadUserSet(const uint8_t* data, size_t size)
{
    Write("Rounds/Fuzz.PellorinUV", data, size);
    ListSets();
    RoundSetList& list = GetRoundSetList();
    CRoundSet* set = list.GetAt(list.Find("./Rounds/Fuzz", VirtualArrayBase::kNoIndex));
    if (!set)
        return;
    DString name;
    set->GetDisplayName(&name);
    set->GetTotalRingCount();
    for (uint32_t i = 0; i < set->GetRoundCount(); ++i)
        if (CBrickLayout* round = set->GetRound(i))
            round->GetLayoutCrc();
    // Listing again takes in the set just saved. It also empties the list, so the set and its
    // rounds must not be used after this.
    if (set->SaveToFile("./Rounds/Again.PellorinUV", 0))
        ListSets();
}

void RunStatsOnce(const uint8_t* data, size_t size)
{
    std::filesystem::current_path(Folder().Path());
    ListSets();
    ReadStats(data, size);
    ReadCache(data, size);
    ReadUserSet(data, size);
}
} // namespace

int StatsFuzz_Run(const uint8_t* data, size_t size)
{
    if (size > 0x100000)
        return 0;
    const std::filesystem::path previous = std::filesystem::current_path();
    ReportCapture capture;
    capture.Run([&] { RunStatsOnce(data, size); });
    // Also after a fatal report, which leaves the run half way.
    GetRoundSetList().RemoveAll();
    // Restored outside the capture, so that a run cut short does not leave the process in the
    // scratch folder.
    std::filesystem::current_path(previous);
    return 0;
}
