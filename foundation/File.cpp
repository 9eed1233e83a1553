/*
 * Turns the game's file names into disk paths and answers questions about them: times, existence,
 * writability, unique names and what saves left behind. Functions that take a name and flags build
 * a path with File_MakeDiskPath, which puts the data folder in front unless kFileNameAsIs is set,
 * and then ask the disk. With archives mounted, some also ask the archive list: before the disk
 * for writability and source path, after it for times and the newer test. The data folder is read
 * afresh for each path, so a change takes effect from the next call on. The reason for a refused
 * save is the other state kept here.
 */
#include "foundation/File.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/CFile.h"
#include "foundation/CZipArchive.h"
#include "foundation/DString.h"
#include "foundation/Path.h"
#include "foundation/ProfileSection.h"
#include "foundation/ZipArchiveList.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

namespace
{

ProfileSection s_isNewerSection("IsNewer", 0, 0.0f);

// Starts as the current folder. The string is made on first use and never deleted, so it can be
// used by code that runs during static construction or destruction.
std::string& DataFolder()
{
    static std::string* folder = new std::string(".");
    return *folder;
}

// text must not be null; File_IsNewerOnDisk checks its source before it asks.
bool HasWildcard(const char* text)
{
    return std::strpbrk(text, "*?") != nullptr;
}

// The latest write time of the files (not folders) a search finds; with
// firstOnly, that of the first one.
bool FindWriteTime(const char* pattern, bool firstOnly, uint64_t& time)
{
    std::vector<FileSystemEntry> entries;
    time = 0;
    if (!pattern || !*pattern || !FileSystem_FindEntries(pattern, entries))
        return false;
    bool found = false;
    for (const FileSystemEntry& entry : entries)
    {
        if (entry.isFolder)
            continue;
        // The test of found lets the first file count even when its write time is 0.
        if (!found || entry.writeTime > time)
            time = entry.writeTime;
        found = true;
        if (firstOnly)
            break;
    }
    return found;
}

// Takes off one separator at most, and keeps a lone "/" so that the root doesn't become an empty
// path.
std::string WithoutTrailingSeparator(const std::string& path)
{
    std::string copy = path;
    if (copy.size() > 1 && (copy.back() == '/' || copy.back() == '\\'))
        copy.pop_back();
    return copy;
}

} // namespace

// ---- Data folder ---------------------------------------------------------------

const char* File_GetDataFolder()
{
    // The pointer leads into the live string, so it holds only until the next File_SetDataFolder;
    // copy the text to keep it longer.
    return DataFolder().c_str();
}

void File_SetDataFolder(const char* folder)
{
    DataFolder() = folder ? folder : "";
}

// out is emptied before name is read, so name must not point into it; after a failure it stays
// empty. Names such as "/x" are not recognised here: callers that want them left alone test
// File_IsUnchangedName and set kFileNameAsIs first.
bool File_MakeDiskPath(const char* name, uint32_t flags, std::string& out)
{
    out.clear();
    if (!name)
        return false;
    std::string path;
    if (flags & kFileNameAsIs)
        path = name;
    else
        path = DataFolder() + "/" + name;
    // A path of exactly kFilePathLimit characters is refused too, which leaves room for the
    // closing null in a buffer of that size.
    if (path.size() >= kFilePathLimit)
        return false;
    out = std::move(path);
    return true;
}

// True for "/x", "\x", "C:x" and "./x", but not for "../x", which still goes below the data
// folder. Names shorter than two characters are never unchanged, and null gives false, so callers
// may ask before their own null check.
bool File_IsUnchangedName(const char* name)
{
    if (!name || !name[0] || !name[1])
        return false;
    return name[0] == '\\' || name[0] == '/' || name[1] == ':' || (name[0] == '.' && name[1] == '/');
}

// ---- Times ---------------------------------------------------------------------

uint64_t File_GetCurrentFileTime()
{
    return FileSystem_GetCurrentFileTime();
}

bool File_FileTimeToDosTime(uint64_t fileTime, uint16_t* date, uint16_t* time)
{
    LocalTimeParts parts;
    uint16_t dosDate = 0;
    uint16_t dosTime = 0;
    // The year has seven bits counted from 1980, hence 2107 as the last one. Outside that range,
    // or when the conversion fails, both outputs become 0.
    const bool ok = FileSystem_FileTimeToLocal(fileTime, parts) && parts.year >= 1980 && parts.year <= 2107;
    if (ok)
    {
        // For 15 March 2024, 14:30:45, the date is 44 << 9 | 3 << 5 | 15 = 22639 and the time 14
        // << 11 | 30 << 5 | 22 = 29654. Seconds are stored in pairs, so 45 reads back as 44.
        dosDate = uint16_t(((parts.year - 1980) << 9) | (parts.month << 5) | parts.day);
        dosTime = uint16_t((parts.hour << 11) | (parts.minute << 5) | (parts.second / 2));
    }
    if (date)
        *date = dosDate;
    if (time)
        *time = dosTime;
    return ok;
}

void File_GetCurrentDosTime(uint16_t* date, uint16_t* time)
{
    File_FileTimeToDosTime(File_GetCurrentFileTime(), date, time);
}

uint64_t File_DosTimeToFileTime(uint16_t date, uint16_t time)
{
    LocalTimeParts parts;
    parts.year = 1980 + (date >> 9);
    parts.month = (date >> 5) & 15;
    parts.day = date & 31;
    parts.hour = time >> 11;
    parts.minute = (time >> 5) & 63;
    parts.second = (time & 31) * 2;
    return FileSystem_LocalToFileTime(parts);
}

// 0 stands for "no such file" as well, which File_GetTime takes as its cue to ask the archives.
// Here which is compared as a single value, and whatever is neither creation nor access gives the
// write time.
uint64_t File_GetDiskTime(const char* path, uint32_t which)
{
    FileSystemTimes times;
    if (!path || !FileSystem_GetTimes(path, times))
        return 0;
    if (which == kFileTimeCreation)
        return times.creation;
    if (which == kFileTimeAccess)
        return times.access;
    return times.write;
}

bool File_GetDiskStamp(const char* path, uint64_t* size, uint64_t* writeTime)
{
    uint64_t bytes = 0;
    uint64_t time = 0;
    const bool found = path && FileSystem_GetFileStamp(path, bytes, time);
    if (size)
        *size = bytes;
    if (writeTime)
        *writeTime = time;
    return found;
}

bool File_ReadDiskFileStart(const char* path, uint32_t wholeLimit, uint32_t headBytes, std::string& bytes,
                            uint64_t* size, uint64_t* writeTime)
{
    uint64_t length = 0;
    uint64_t time = 0;
    const bool read = path && FileSystem_ReadFileStart(path, wholeLimit, headBytes, bytes, length, time);
    if (size)
        *size = length;
    if (writeTime)
        *writeTime = time;
    return read;
}

bool File_SetDiskTime(const char* path, uint64_t time, uint32_t which)
{
    if (!path || !FileSystem_IsFile(FileSystem_ResolvePath(path).c_str()) || FileSystem_IsReadOnly(path))
        return false;
    // Here which is a set of bits, so access and write time can be set in one call; a time not
    // asked for is passed as null.
    return FileSystem_SetTimes(path, (which & kFileTimeAccess) ? &time : nullptr,
                               (which & kFileTimeWrite) ? &time : nullptr);
}

// ---- Disk tests ------------------------------------------------------------------

bool File_ExistsOnDisk(const char* pattern)
{
    // Folders count as well, unlike in FindWriteTime, so a unique name also steers clear of a
    // folder with that name.
    std::vector<FileSystemEntry> entries;
    return pattern && *pattern && FileSystem_FindEntries(pattern, entries) && !entries.empty();
}

bool File_IsReadOnly(const char* path)
{
    return FileSystem_IsReadOnly(path);
}

bool File_SetReadOnly(const char* path, bool readOnly)
{
    return FileSystem_SetReadOnly(path, readOnly);
}

namespace
{
// A save refused before it reached the disk: its reason, until cleared.
std::string g_refusedSave;
} // namespace

// A refusal noted by File_NoteSaveTooLarge hides the file system's own reason until
// File_ClearSaveFailure drops both.
std::string File_LastSaveFailure()
{
    return g_refusedSave.empty() ? FileSystem_LastSaveFailure() : g_refusedSave;
}

void File_ClearSaveFailure()
{
    g_refusedSave.clear();
    FileSystem_ClearSaveFailure();
}

void File_NoteSaveTooLarge(uint64_t size, uint64_t limit)
{
    // In bytes: a size just past the limit rounds to a number of MB that
    // says nothing of how far past it is.
    const auto grouped = [](uint64_t bytes) {
        std::string digits = std::to_string(bytes);
        // Works from the right, so the positions still to come don't shift: "1234567" becomes
        // "1234,567" and then "1,234,567".
        for (size_t at = digits.size(); at > 3; at -= 3)
            digits.insert(at - 3, ",");
        return digits;
    };
    // The shift rounds down to whole MB: a limit of 67108864 reads as 64 MB (67,108,864 bytes).
    g_refusedSave = "it would hold " + grouped(size) + " bytes once unpacked, more than the " +
                    std::to_string(limit >> 20) + " MB (" + grouped(limit) + " bytes) the game reads back";
}

uint32_t File_RemoveSaveLeftovers(const char* path)
{
    return FileSystem_RemoveSaveLeftovers(path);
}

uint32_t File_RemoveDataSaveLeftoversUnder(const char* folder)
{
    std::string path;
    return File_MakeDiskPath(folder, 0, path) ? FileSystem_RemoveSaveLeftoversUnder(path.c_str()) : 0;
}

uint32_t File_RemoveGameSaveLeftovers()
{
    // What the game saves in the program's folder, by the exact names it
    // saves (settings, statistics, the sets' summaries, the channel
    // settings, the start-up probe, the demo, screenshots, the recorded
    // frames), and the designer's own files below "Rounds" by the kinds the
    // editor saves there (sets, rounds, style sheets, backgrounds,
    // tutorials, bricks, power-ups, particle generators). A player's own
    // file there ("mine.dat", "notes.txt") is never the game's.
    std::vector<std::string> saved = {"Pellorin Umbervaults.CFG",
                                      "Pellorin UmbervaultsCD.INI",
                                      "Stats.dat",
                                      "Roundsets.dat",
                                      "Date2.dat",
                                      "TestDestinationReadibility.txt",
                                      "Demo.Demo",
                                      "Pellorin Screen Shot *",
                                      "Pellorin Win Screen *",
                                      "AVIs/*.tga",
                                      "Data/*"};
    for (const char* kind : {".PellorinUV", ".Pellorin", ".BrickStyleSheet", ".Background", ".Tutorial.txt", ".Brick",
                             ".PowerUp", ".PGen"})
        saved.push_back(std::string("Rounds/*") + kind);
    // The data folder and its caches are the game's own whole.
    std::string data = File_GetDataFolder();
    for (char& c : data)
        if (c == '\\')
            c = '/';
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    if (data.compare(0, 2, "./") == 0)
        data.erase(0, 2);
    const bool dataBelowCurrent = !data.empty() && data[0] != '/' && data.compare(0, 2, "..") != 0;
    if (dataBelowCurrent && data != ".")
        saved.push_back(data + "/*");
    uint32_t removed = FileSystem_RemoveSaveLeftoversUnder(".", saved);
    if (!dataBelowCurrent)
        removed += File_RemoveDataSaveLeftoversUnder("");
    // The user's configuration folder: the registry's store, and settings
    // named without a folder.
    std::string config;
    if (Process_GetUserConfigFolder(config))
        removed += FileSystem_RemoveSaveLeftoversUnder(config.c_str(), {"*.ini", "*.CFG"});
    return removed;
}

// For an existing file the read-only mark decides. For a new one it is enough that the folder to
// hold it exists; a bare name has no folder part and is tested against ".".
bool File_IsWritableOnDisk(const char* path)
{
    if (!path || !*path)
        return false;
    const std::string resolved = FileSystem_ResolvePath(path);
    if (FileSystem_IsFile(resolved.c_str()))
        return !FileSystem_IsReadOnly(resolved.c_str());
    std::string folder(resolved.c_str(), size_t(Path_GetFileName(resolved.c_str()) - resolved.c_str()));
    return FileSystem_IsFolder(folder.empty() ? "." : folder.c_str());
}

bool File_IsNewerOnDisk(const char* source, const char* target)
{
    if (!source || !*source)
        return false;
    uint64_t targetTime = 0;
    // The result is ignored on purpose: a missing target leaves the time at 0, so a source with
    // any later time counts as newer.
    FindWriteTime(target, true, targetTime);
    uint64_t sourceTime = 0;
    // A source with wildcards is judged by its latest file, while the target is judged by the
    // first file found. Equal times are not newer.
    if (!FindWriteTime(source, !HasWildcard(source), sourceTime))
        return false;
    return sourceTime > targetTime;
}

// ---- Folders ---------------------------------------------------------------------

bool File_CreateFolders(const char* path)
{
    if (!path || !*path)
        return false;
    const std::string folder = FileSystem_ResolvePath(WithoutTrailingSeparator(path));
    // An existing folder gives false here, since nothing was created; File_EnsureFolderExists is
    // the one that returns true for it.
    if (folder.empty() || FileSystem_IsFolder(folder.c_str()) || FileSystem_IsFile(folder.c_str()))
        return false;
    return FileSystem_CreateFolders(folder.c_str());
}

bool File_FolderExists(const char* path, uint32_t flags)
{
    if (File_IsUnchangedName(path))
        flags |= kFileNameAsIs;
    std::string full;
    if (!path || !File_MakeDiskPath(path, flags, full))
        return false;
    return FileSystem_IsFolder(FileSystem_ResolvePath(WithoutTrailingSeparator(full)).c_str());
}

bool File_EnsureFolderExists(const char* path, uint32_t flags)
{
    if (File_IsUnchangedName(path))
        flags |= kFileNameAsIs;
    std::string full;
    if (!path || !File_MakeDiskPath(path, flags, full))
        return false;
    if (FileSystem_IsFolder(FileSystem_ResolvePath(WithoutTrailingSeparator(full)).c_str()))
        return true;
    return File_CreateFolders(full.c_str());
}

// ---- Unique names ----------------------------------------------------------------

bool File_MakeUniqueName(char* out, const char* pattern)
{
    if (!out || !pattern)
        return false;
    for (int number = 0; number >= 0; ++number)
    {
        const int length = std::snprintf(out, kFilePathLimit, pattern, number);
        // snprintf returns the length the whole name needs, so a name cut short is refused instead
        // of being tested as if it were complete.
        if (length < 0 || length >= int(kFilePathLimit))
        {
            out[0] = 0;
            return false;
        }
        if (!File_ExistsOnDisk(out))
            return true;
    }
    out[0] = 0;
    return false;
}

bool File_GetUniqueName(char* out, const char* pattern, uint32_t flags)
{
    std::string full;
    if (!out || !pattern || !File_MakeDiskPath(pattern, flags, full))
        return false;
    char path[kFilePathLimit];
    if (!File_MakeUniqueName(path, full.c_str()))
        return false;
    // Cuts off the data folder and its slash again, so that the caller can pass the result back
    // with the same flags: "Data/Shot000.tga" loses 5 characters.
    const size_t prefix = (flags & kFileNameAsIs) ? 0 : std::strlen(File_GetDataFolder()) + 1;
    std::strcpy(out, path + prefix);
    return true;
}

// ---- Name-level operations --------------------------------------------------------

bool File_Delete(const char* name, uint32_t flags)
{
    std::string full;
    return name && File_MakeDiskPath(name, flags, full) && FileSystem_DeleteFile(full.c_str());
}

bool File_IsLoadable(const char* name, uint32_t flags)
{
    // Tries a real open for reading, so the answer is that of CFile::Open. Of the caller's flags
    // only kFileNameAsIs is passed on.
    CFile file;
    return file.Open(name, kFileRead | kFileNoNotify | (flags & kFileNameAsIs));
}

bool File_IsInArchive(const char* name, uint32_t flags)
{
    return File_AreArchivesMounted() && GetZipArchiveList().Contains(name, flags);
}

bool File_IsWritable(const char* name, uint32_t flags)
{
    if (!name)
        return false;
    if (File_IsUnchangedName(name))
        flags |= kFileNameAsIs;
    if (File_AreArchivesMounted() && !(flags & kFileNameAsIs))
    {
        bool writable = false;
        // The return value tells whether the list has an answer for this name, and writable holds
        // that answer. Without one, the disk decides.
        if (GetZipArchiveList().IsWritable(name, &writable))
            return writable;
    }
    std::string full;
    if (!File_MakeDiskPath(name, flags, full))
        return false;
    // A write that clears the read-only mark first may replace a read-only file.
    if ((flags & kFileClearReadOnly) && FileSystem_IsFile(FileSystem_ResolvePath(full).c_str()))
        return true;
    return File_IsWritableOnDisk(full.c_str());
}

bool File_IsGameData(const char* name, uint32_t flags)
{
    if (!name)
        return false;
    if (File_IsUnchangedName(name))
        flags |= kFileNameAsIs;
    if (File_IsInArchive(name, flags))
        return true;
    // Outside the archives, a file counts as game data only while the mark file lies in the data
    // folder.
    const std::string mark = DataFolder() + "/" + kGameDataMarkFile;
    if (!FileSystem_IsFile(FileSystem_ResolvePath(mark).c_str()))
        return false;
    // A name relative to the data folder counts at once; only one given as it is needs its place
    // worked out.
    std::string full;
    // A name given as it is may still lead into the data folder; one whose
    // place cannot be told (".." below a folder not made yet) is kept out too.
    return !(flags & kFileNameAsIs) || !File_MakeDiskPath(name, flags, full) ||
           FileSystem_ResolveForCreate(full.c_str()).empty() ||
           FileSystem_IsInFolder(full.c_str(), DataFolder().c_str());
}

void File_GetSourcePath(DString& out, const char* name, uint32_t flags)
{
    out.Clear();
    if (!name)
        return;
    if (File_AreArchivesMounted() && !(flags & kFileNameAsIs))
    {
        // The archive's own path goes through the same search, so an archive that lies in another
        // one leads on to the outer one, until a path on disk is reached.
        if (const CZipArchive* archive = GetZipArchiveList().GetArchiveFor(name))
        {
            File_GetSourcePath(out, archive->GetPath(), archive->GetFlags());
            return;
        }
    }
    std::string full;
    if (File_MakeDiskPath(name, flags, full))
        out = full.c_str();
}

uint64_t File_GetTime(const char* name, uint32_t flags, uint32_t which)
{
    std::string full;
    uint64_t time = 0;
    if (name && File_MakeDiskPath(name, flags, full))
        time = File_GetDiskTime(full.c_str(), which);
    // Asked only when the disk gave no time, so a loose file's time wins over the archive's. which
    // plays no part for archives.
    if (time == 0 && name && File_AreArchivesMounted() && !(flags & kFileNameAsIs))
        time = GetZipArchiveList().GetTime(name, flags);
    return time;
}

bool File_SetTime(const char* name, uint64_t time, uint32_t flags, uint32_t which)
{
    std::string full;
    return name && File_MakeDiskPath(name, flags, full) && File_SetDiskTime(full.c_str(), time, which);
}

bool File_IsNewer(const char* source, uint32_t sourceFlags, const char* target, uint32_t targetFlags)
{
    ProfileScope timing(s_isNewerSection);
    std::string sourcePath;
    std::string targetPath;
    if (!source || !target || !File_MakeDiskPath(source, sourceFlags, sourcePath) ||
        !File_MakeDiskPath(target, targetFlags, targetPath))
        return false;
    // A yes from the disk settles it; a no, which includes a source missing on disk, still lets
    // the mounted archives compare the two names.
    if (File_IsNewerOnDisk(sourcePath.c_str(), targetPath.c_str()))
        return true;
    return File_AreArchivesMounted() && GetZipArchiveList().IsNewer(source, target);
}

bool File_IsNewerRelative(const char* source, const char* target)
{
    return File_IsNewer(source, 0, target, 0);
}

const char* File_GetCacheFolderName()
{
    return "Cache";
}
