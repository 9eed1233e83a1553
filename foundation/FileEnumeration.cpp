#include "foundation/FileEnumeration.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/Path.h"
#include "foundation/ProfileSection.h"
#include "foundation/Str.h"
#include "foundation/TestSeams.h"
#include "foundation/ZipArchiveList.h"
#include "platform/FileSystem.h"

namespace
{

ProfileSection s_enumerateSection("EnumerateFiles", 0, 0.0f);
ProfileSection s_enumerateZipSection("EnumerateFilesZip", 0, 0.0f);
ProfileSection s_enumerateDiskSection("EnumerateFilesNormal", 0, 0.0f);

const char* SkipLeadingDot(const char* extension)
{
    return extension && extension[0] == '.' ? extension + 1 : (extension ? extension : "");
}

// Folders named "cache" hold built files: a search for zip files alone
// never looks inside them.
bool SkipsCacheFolders(const FileSearchSpec& spec)
{
    return !spec.listFolders && spec.extensionCount == 1 && spec.extensions[0].CompareTextNoCase("zip") == 0;
}

// A folder search reaches each real folder once, however many links lead
// to it (a link to "." or to a parent would otherwise repeat the tree
// without end), and stops after kMaxWalkFolders folders: a game's data holds
// a few hundred, and a link to a system folder must not hold the start up.
constexpr uint32_t kMaxWalkFolders = 1024;
uint32_t g_folderBudget = 0; // a test's budget; 0: kMaxWalkFolders

uint32_t FolderBudget()
{
    return g_folderBudget ? g_folderBudget : kMaxWalkFolders;
}
// How much of a name a report quotes.
constexpr size_t kQuotedNameLength = 60;

struct DiskWalk
{
    std::set<FileSystemFolderId> visited;
    uint32_t folders = 0;
    bool stopped = false;
    uint32_t longNames = 0;
    std::string firstLongName; // its folder too
};

std::string QuotedName(const std::string& name)
{
    return name.size() <= kQuotedNameLength ? name : name.substr(0, kQuotedNameLength) + "...";
}

// What the search left out, said once per run for the same words.
void ReportWalk(const DiskWalk& walk, const char* folder)
{
    DString text;
    if (walk.longNames)
    {
        text.Format("%u name(s) under \"%s\" are too long for the game (a path holds at most %u characters) "
                    "and are not listed; the first: \"%s\".",
                    unsigned(walk.longNames), folder, unsigned(kFilePathLimit - 1),
                    QuotedName(walk.firstLongName).c_str());
        ShowMessageBoxOnce("File Name Too Long", text.CStr());
    }
    if (walk.stopped)
    {
        text.Format("The search of \"%s\" stopped after %u folders (linked folders count too); the files of the "
                    "rest are not listed.",
                    folder, unsigned(FolderBudget()));
        ShowMessageBoxOnce("Too Many Folders", text.CStr());
    }
}

// Whether the entry (a path below the search's disk folder) may be listed or
// entered: its real place is inside the spec's confining folder (its real
// place, "/"-ended; empty: no confining folder).
bool StaysWithin(const std::string& within, const std::string& entry)
{
    if (within.empty())
        return true;
    std::string where = FileSystem_ResolveForCreate(entry.c_str());
    if (where.empty())
        return false;
    if (where.back() != '/')
        where += '/';
    return where.compare(0, within.size(), within) == 0;
}

// StaysWithin for an entry of a folder the walk entered (so one inside the
// confining folder): only a link can lead out of it, and only a link costs
// a look at where it leads.
bool EntryStaysWithin(const std::string& within, const std::string& parent, const FileSystemEntry& entry)
{
    return !entry.isLink || StaysWithin(within, parent + entry.name);
}

void WalkDisk(FileListReceiver& receiver, const FileSearchSpec& spec, const std::string& folder, size_t baseLength,
              DiskWalk& walk, const std::string& within)
{
    char parentBuffer[kFilePathLimit];
    std::memcpy(parentBuffer, folder.c_str(), folder.size() + 1);
    Path_StripFileName(parentBuffer);
    const std::string parent = parentBuffer;
    FileSystemFolderId id;
    if (FileSystem_GetFolderId(parent.empty() ? "." : parent.c_str(), id))
    {
        if (!walk.visited.insert(id).second)
            return;
        if (++walk.folders > FolderBudget())
        {
            walk.stopped = true;
            return;
        }
    }
    const std::string reportedParent = parent.size() > baseLength ? parent.substr(baseLength) : std::string();
    // The folder is read once for every extension and its subfolders: a
    // player's folder of thousands of sets is searched by many lists.
    const bool descends =
        spec.descent == FileSearchSpec::kDescendAll || spec.descent == FileSearchSpec::kDescendExceptDerived;
    const size_t nameStart = folder.size() - std::strlen(Path_GetFileName(folder.c_str()));
    std::vector<std::string> patterns;
    for (uint32_t x = 0; x < spec.extensionCount && x < FileSearchSpec::kMaxExtensions; ++x)
    {
        const char* extension = spec.extensions[x].IsEmpty() ? "*" : spec.extensions[x].CStr();
        const std::string pattern = folder + spec.GetNamePrefix() + "*." + extension;
        if (pattern.size() >= kFilePathLimit)
            continue;
        patterns.push_back(pattern.substr(nameStart));
    }
    const size_t folderPattern = patterns.size();
    if (descends)
        patterns.emplace_back("*.");
    std::vector<std::vector<FileSystemEntry>> found;
    if (patterns.empty() || !FileSystem_FindEntriesOfPatterns(parent.empty() ? "." : parent.c_str(), patterns, found,
                                                              receiver.WantsFileInfo()))
        return;
    for (size_t p = 0; p < folderPattern; ++p)
    {
        for (const FileSystemEntry& entry : found[p])
        {
            if (entry.isFolder != (spec.listFolders != 0) || entry.name[0] == '.' ||
                !EntryStaysWithin(within, parent, entry))
                continue;
            // Names that would not fit the engine's path buffers are left
            // out, and said to be.
            if (parent.size() + entry.name.size() >= kFilePathLimit)
            {
                if (walk.longNames++ == 0)
                    walk.firstLongName = entry.name;
                continue;
            }
            const std::string name = spec.bareNames ? entry.name : reportedParent + entry.name;
            // Folders are reported with size and time 0, as from archives.
            if (entry.isFolder)
                receiver.Add(name.c_str(), 0, 0);
            else
                receiver.Add(name.c_str(), entry.size > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(entry.size),
                             entry.writeTime);
        }
    }
    if (!descends)
        return;
    for (const FileSystemEntry& entry : found[folderPattern])
    {
        if (walk.stopped)
            return;
        if (!entry.isFolder || entry.name[0] == '.')
            continue;
        if (spec.descent == FileSearchSpec::kDescendExceptDerived && entry.name[0] == '-')
            continue;
        if (SkipsCacheFolders(spec) && Str_CompareNoCase(entry.name.c_str(), "cache") == 0)
            continue;
        if (!EntryStaysWithin(within, parent, entry))
            continue;
        const std::string sub = parent + entry.name + "/";
        if (sub.size() < kFilePathLimit)
            WalkDisk(receiver, spec, sub, baseLength, walk, within);
        else if (walk.longNames++ == 0)
            walk.firstLongName = entry.name;
    }
}

// The fixed-width name table of File_EnumerateFilesMatching.
class NameTableReceiver : public FileListReceiver
{
public:
    NameTableReceiver(char* names, uint32_t slotWidth, uint32_t capacity)
        : m_names(names), m_slotWidth(slotWidth), m_capacity(capacity)
    {}

    void AddFile(const char* name, const FileListInfo*) override
    {
        if (m_count >= m_capacity || m_slotWidth == 0)
            return;
        const size_t length = std::strlen(name);
        if (length > m_slotWidth - 1)
        {
            DString text;
            text.Format("\"%s\" is an illegal file name because it is more than %d characters long", name,
                        int(m_slotWidth - 1));
            FatalDataError("Illegal file name", text.CStr());
        }
        std::memcpy(Slot(m_count), name, length + 1);
        ++m_count;
    }

    bool IsExcluded(const char* name) override
    {
        for (uint32_t i = 0; i < m_count; ++i)
            if (Str_CompareNoCase(Slot(i), name) == 0)
                return true;
        return false;
    }

private:
    char* Slot(uint32_t index) const { return m_names + size_t(index) * m_slotWidth; }

    char* m_names;
    uint32_t m_slotWidth;
    uint32_t m_capacity;
};

} // namespace

uint32_t FileEnumeration_SetFolderBudget(uint32_t folders)
{
    return std::exchange(g_folderBudget, folders);
}

void FileListReceiver::AddFile(const char*, const FileListInfo*)
{
    ++m_count;
}

bool FileListReceiver::IsExcluded(const char*)
{
    return false;
}

bool FileListReceiver::Add(const char* name, uint32_t size, uint64_t time)
{
    if (IsExcluded(name))
        return false;
    FileListInfo info;
    info.size = size;
    info.time = time;
    AddFile(name, &info);
    return true;
}

void FileSearchSpec::AddExtension(const char* extension)
{
    if (extensionCount >= kMaxExtensions)
        return;
    extensions[extensionCount++] = SkipLeadingDot(extension);
}

void FileSearchSpec::SetFolderAndExtension(const char* newFolder, const char* extension)
{
    folder = newFolder;
    listFolders = 0;
    namePrefix = "";
    for (DString& x : extensions)
        x.Clear();
    extensionCount = 0;
    AddExtension(extension);
}

void FileSearchSpec::SetFolderAllFiles(const char* newFolder, bool derivedOnly)
{
    folder = newFolder;
    listFolders = 1;
    namePrefix = derivedOnly ? "-" : "";
    for (DString& x : extensions)
        x.Clear();
    extensionCount = 1;
}

uint32_t File_EnumerateFiles(FileListReceiver& receiver, const FileSearchSpec& spec, uint32_t flags)
{
    ProfileScope timing(s_enumerateSection);
    char folder[kFilePathLimit] = "";
    size_t baseLength = 0;
    bool fits;
    if (flags & kFileNameAsIs)
    {
        fits = Path_Combine(folder, "", spec.GetFolder());
    }
    else
    {
        fits = Path_Combine(folder, File_GetDataFolder(), spec.GetFolder());
        baseLength = std::strlen(File_GetDataFolder()) + 1;
    }
    if (fits)
    {
        ProfileScope disk(s_enumerateDiskSection);
        DiskWalk walk;
        char withinPath[kFilePathLimit] = "";
        std::string within;
        if (spec.within)
        {
            // A confining folder that cannot be placed lets nothing through.
            const bool placed = (flags & kFileNameAsIs) ? Path_Combine(withinPath, "", spec.within)
                                                        : Path_Combine(withinPath, File_GetDataFolder(), spec.within);
            within = placed ? FileSystem_ResolveForCreate(withinPath) : std::string();
            if (within.empty())
                return receiver.GetCount();
            if (within.back() != '/')
                within += '/';
        }
        if (StaysWithin(within, folder))
            WalkDisk(receiver, spec, folder, baseLength, walk, within);
        ReportWalk(walk, folder);
    }
    if (File_AreArchivesMounted())
    {
        ProfileScope zip(s_enumerateZipSection);
        GetZipArchiveList().EnumerateFiles(receiver, spec);
    }
    return receiver.GetCount();
}

uint32_t File_EnumerateFilesMatching(const FileSearchSpec& spec, char* names, uint32_t slotWidth, uint32_t capacity,
                                     uint32_t flags)
{
    NameTableReceiver receiver(names, slotWidth, capacity);
    return File_EnumerateFiles(receiver, spec, flags);
}
