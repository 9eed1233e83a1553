#pragma once
// The few file operations the platform's own stores need: read a whole small
// file, save one safely, make folders. Paths are plain '/' paths.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum class FileReadResult
{
    Ok,
    Missing, // no such file
    Failed,  // exists but unreadable, not a regular file, or over the size limit
};

// Reads the file into `out`; a file over maxBytes is refused, never cut.
FileReadResult FileSystem_ReadWholeFile(const char* path, std::string& out, size_t maxBytes);

// Writes `data` to a temporary file in the same folder, flushes it to disk and
// renames it over `path`, so a reader sees the old or the new file, never a
// cut one; on failure the old file stays and the temporary file is removed.
// An existing file keeps its permissions, with write access for its owner
// added (a read-only file is updated rather than refused). A symbolic link
// is followed: its target is replaced.
bool FileSystem_WriteFileAtomic(const char* path, std::string_view data);

// Creates the folder and any missing parents (new folders are private to the
// user); true when the folder exists afterwards.
bool FileSystem_CreateFolders(const char* path);

// The same for the folder that holds the file `filePath`.
bool FileSystem_CreateFolderOf(const char* filePath);

bool FileSystem_IsFolder(const char* path);
bool FileSystem_IsFile(const char* path); // a regular file (links followed)
// The identity of the folder path names (links followed): two paths give
// the same one exactly when they reach the same folder. False when path is
// no folder.
struct FileSystemFolderId
{
    uint64_t device = 0;
    uint64_t node = 0;
    bool operator<(const FileSystemFolderId& other) const
    {
        return device != other.device ? device < other.device : node < other.node;
    }
};
bool FileSystem_GetFolderId(const char* path, FileSystemFolderId& out);
// Where a file or folder made at path would be: the real path of the deepest
// entry that exists (links followed), then the rest as written. Empty when
// the rest holds "." or ".." (below a folder not made yet they lead nowhere
// real) or a link leads nowhere.
std::string FileSystem_ResolveForCreate(const char* path);
// Whether the path (which need not exist, nor its folders) lies inside the
// folder or one below it, as FileSystem_ResolveForCreate places both: ".."
// and links do not escape; a path it cannot place is in no folder.
bool FileSystem_IsInFolder(const char* path, const char* folder);

// ---- Data names ------------------------------------------------------------

// Data names are case-insensitive and may use '\' as well as '/'. Returns the
// path of the entry on disk: '\' becomes '/', and a component that does not
// exist as written is matched without regard to ASCII case against its
// folder's entries. Folder listings are cached (checked against the folder's
// identity and change time), so resolving many names costs one listing per
// folder, not one per name. When several entries differ only in case, the
// one written exactly wins, else the smallest in byte order. Components that
// match nothing are kept as written, so the result also names a file to create.
std::string FileSystem_ResolvePath(std::string_view path);

// The functions below resolve their paths as above.

// fopen on the resolved path. A mode that writes ('w', 'a' or '+') refuses a
// read-only file (see FileSystem_IsReadOnly), as the data code expects.
// Only regular files open (links followed): a FIFO, a device or a socket is
// refused without waiting on it.
FILE* FileSystem_OpenFile(const char* path, const char* mode);
// Flushes and sets the length of the file behind the handle.
bool FileSystem_TruncateFile(FILE* file, uint64_t length);
bool FileSystem_DeleteFile(const char* path);

// Read-only means: no write permission for the owner.
bool FileSystem_IsReadOnly(const char* path);
bool FileSystem_SetReadOnly(const char* path, bool readOnly);

// A file being saved: the bytes go to a new temporary file in the target's
// folder, and Commit flushes it to disk and renames it over the target, so a
// reader sees the old file or the new one, never a cut one. The handle allows
// reading back and seeking. An existing target keeps its permissions, with
// write access for its owner added; a symbolic link is followed. Destroying
// an uncommitted save removes the temporary file and leaves the target.
class FileSystemSave
{
public:
    FileSystemSave() = default;
    ~FileSystemSave() { Abandon(); }
    FileSystemSave(const FileSystemSave&) = delete;
    FileSystemSave& operator=(const FileSystemSave&) = delete;

    bool Begin(const char* path);
    FILE* GetFile() const { return file_; }
    // False when anything written was lost (write error, full disk, failed
    // rename); the target is then unchanged.
    bool Commit();
    void Abandon();

private:
    FILE* file_ = nullptr;
    std::string temp_;
    std::string target_;
    bool replacing_ = false;
    uint32_t oldMode_ = 0;
};

// The system's reason (strerror) for the call that failed in the last save
// through FileSystemSave that failed; empty when the last save did not fail.
std::string FileSystem_LastSaveFailure();
// Forgets that reason (before a save that may fail before it begins).
void FileSystem_ClearSaveFailure();
// Takes errno as that reason: a write into a save's file failed.
void FileSystem_NoteSaveWriteFailure();
// Removes the temporary files "<name>.tmp-<pid>-<n>" that saves of path
// left beside it when their process ended part way (that process no longer
// runs); the number removed.
uint32_t FileSystem_RemoveSaveLeftovers(const char* path);
// The same for the saves below folder: a "<name>.tmp-<pid>-<n>" in it or its
// subfolders whose process no longer runs, and whose "<name>" (its path from
// folder, with '/') matches one of savedNames, the names the game saves
// there (FileSystem_MatchesPattern; a pattern without '/' names a file of
// folder itself). No pattern: any name. The number removed.
uint32_t FileSystem_RemoveSaveLeftoversUnder(const char* folder, const std::vector<std::string>& savedNames = {});

// ---- Folder searches -------------------------------------------------------

struct FileSystemEntry
{
    std::string name;
    bool isFolder = false;
    bool isLink = false;    // the name is a symbolic link (size, time and kind are its target's)
    uint64_t size = 0;      // 0 for folders
    uint64_t writeTime = 0; // FILETIME units, see below
};

// Whether a name matches a search pattern the way the data code writes them:
// '*' and '?' wildcards without regard to ASCII case; "*.*" matches every
// name, "*." only names without a dot.
bool FileSystem_MatchesPattern(std::string_view name, std::string_view pattern);

// The entries of the pattern's folder (the part before its last '/' or '\';
// the current folder when there is none) whose names match the pattern's last
// component, sorted by name without regard to case. Names beginning with '.'
// are left out, and so is what is neither a folder nor a regular file (links
// followed): FIFOs, devices, sockets, dangling links. False when the folder
// cannot be read.
bool FileSystem_FindEntries(const char* pattern, std::vector<FileSystemEntry>& out);
// FileSystem_FindEntries of several name patterns (last components, wildcards
// as above) in one folder, which is read once: out[i] gets the matches of
// patterns[i].
// Without stamps, a regular file or folder the listing names as such (no
// link) gets size and time 0 and costs no look of its own.
bool FileSystem_FindEntriesOfPatterns(const char* folder, const std::vector<std::string>& patterns,
                                      std::vector<std::vector<FileSystemEntry>>& out, bool stamps = true);

// One reading of a folder for every search of it while a scope lives (they
// nest; a refresh of many lists holds one over all of their searches): a
// search takes the names of a folder read earlier in the scope when the
// folder is the same one, unchanged since, and was not changed within the
// file system's clock step before it was read (so a name made after the
// reading moves its change time on); else it reads the folder again. The
// names alone are taken over, never a file's size or time. Once the
// outermost scope ends no search takes what was read in it (a path look-up
// may, while the folder holds it).
class FileSystemSearchScope
{
public:
    FileSystemSearchScope();
    ~FileSystemSearchScope();
    FileSystemSearchScope(const FileSystemSearchScope&) = delete;
    FileSystemSearchScope& operator=(const FileSystemSearchScope&) = delete;
};

// ---- File times --------------------------------------------------------------

// File times are counts of 100-ns units since 1601-01-01 UTC (0: none).
inline constexpr uint64_t kFileTimeUnixEpoch = 116444736000000000ull;

struct FileSystemTimes
{
    uint64_t creation = 0; // the birth time where the file system keeps one, else the write time
    uint64_t access = 0;
    uint64_t write = 0;
};

bool FileSystem_GetTimes(const char* path, FileSystemTimes& out);
// A regular file's size and write time in one look at the disk (links
// followed); false for anything else or a path that does not resolve.
bool FileSystem_GetFileStamp(const char* path, uint64_t& size, uint64_t& writeTime);
// The start of a regular file (links followed; a FIFO, a device or a socket
// is refused without waiting on it) with its size and write time from the
// same look at the disk: the whole file when it holds at most wholeLimit
// bytes, else its first headBytes. False when it does not open or read.
bool FileSystem_ReadFileStart(const char* path, size_t wholeLimit, size_t headBytes, std::string& out, uint64_t& size,
                              uint64_t& writeTime);
// Sets the given times (null: unchanged), keeping the full 100-ns precision.
// The creation time of a file cannot be set on this platform.
bool FileSystem_SetTimes(const char* path, const uint64_t* access, const uint64_t* write);
uint64_t FileSystem_GetCurrentFileTime();

// Civil time in the user's time zone.
struct LocalTimeParts
{
    int year = 0;
    int month = 0; // 1-12
    int day = 0;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
};
bool FileSystem_FileTimeToLocal(uint64_t fileTime, LocalTimeParts& out);
// 0 when the parts do not name a valid time.
uint64_t FileSystem_LocalToFileTime(const LocalTimeParts& parts);
