#pragma once
// Name-level file utilities: the data folder, file times (FILETIME and the
// DOS form of zip archives), disk tests, folders, unique names, and the
// operations that follow the rules of CFile::Open: a name is relative to the
// data folder unless kFileNameAsIs is given or it is absolute, and where a
// loose file is missing the mounted archives answer.
#include <cstdint>
#include <string>

#include "foundation/FileFlags.h"

class DString;

// ---- Data folder -------------------------------------------------------------

// "." until the archive scan sets it ("Data").
const char* File_GetDataFolder();
void File_SetDataFolder(const char* folder);

// The disk path of a name: the data folder, '/' and the name, or the name
// itself with kFileNameAsIs. False (nothing built) when it would not stay
// below kFilePathLimit characters.
bool File_MakeDiskPath(const char* name, uint32_t flags, std::string& out);

// Absolute names and "./" names are used unchanged, as by CFile::Open.
bool File_IsUnchangedName(const char* name);

// ---- Times ---------------------------------------------------------------------
// FILETIME: 100-ns units since 1601 (UTC). DOS date and time: the u16 pair of
// zip headers, in local time.

uint64_t File_GetCurrentFileTime();
void File_GetCurrentDosTime(uint16_t* date, uint16_t* time);
// 0 for a date or time that names no valid moment.
uint64_t File_DosTimeToFileTime(uint16_t date, uint16_t time);
// False (and 0, 0) outside the DOS range 1980-2107.
bool File_FileTimeToDosTime(uint64_t fileTime, uint16_t* date, uint16_t* time);

enum : uint32_t
{
    kFileTimeCreation = 1, // File_GetDiskTime: which = 1; File_SetDiskTime: bit 1
    kFileTimeAccess = 2,   // which = 2; bit 2
    kFileTimeWrite = 4,    // any other which; bit 4
};
// 0 when the file cannot be read.
uint64_t File_GetDiskTime(const char* path, uint32_t which);
// A regular file's size and write time on disk; false for anything else.
bool File_GetDiskStamp(const char* path, uint64_t* size, uint64_t* writeTime);
// One read of a regular file on disk for a reader that checks its size
// first: the whole file when it holds at most wholeLimit bytes, else its
// first headBytes, with its size and write time as File_GetDiskStamp gives
// them (from the same look). False when it does not open or read.
bool File_ReadDiskFileStart(const char* path, uint32_t wholeLimit, uint32_t headBytes, std::string& bytes,
                            uint64_t* size, uint64_t* writeTime);
// Sets the chosen times to one value; false when the file is missing or
// read-only. Creation times cannot be set on this platform and are skipped.
bool File_SetDiskTime(const char* path, uint64_t time, uint32_t which);

// ---- Disk tests (paths used unchanged) ------------------------------------------

// A search for the pattern (wildcards allowed) finds an entry.
bool File_ExistsOnDisk(const char* pattern);
bool File_IsReadOnly(const char* path);
bool File_SetReadOnly(const char* path, bool readOnly);
// The system's reason for the failing call of the last save to disk that
// failed ("No space left on device"); empty when none failed since the
// last File_ClearSaveFailure or since a save went well.
std::string File_LastSaveFailure();
void File_ClearSaveFailure();
// A save refused before it was written because its reader would refuse the
// file (size bytes, over limit): File_LastSaveFailure says so.
void File_NoteSaveTooLarge(uint64_t size, uint64_t limit);
// Removes what saves of path left behind when their process ended part way
// (its temporary files); the number removed.
uint32_t File_RemoveSaveLeftovers(const char* path);
// The same for every save below a folder of the data folder (the picture
// caches); the number removed.
uint32_t File_RemoveDataSaveLeftoversUnder(const char* folder);
// The same for every folder the game saves into, for the names it saves
// there: the current (program's) folder and the folders below it (settings,
// statistics, sets, screenshots, the data folder), the data folder with its
// caches where it lies elsewhere, and the user's configuration folder (the
// registry's store). A player's own file that only looks like a leftover
// ("notes.txt.tmp-<pid>-<n>") stays.
uint32_t File_RemoveGameSaveLeftovers();
// An existing file: not read-only; a missing one: its folder exists.
bool File_IsWritableOnDisk(const char* path);
// Whether the source (or, with wildcards, any matching file) was written
// later than the target; a missing target counts as time 0.
bool File_IsNewerOnDisk(const char* source, const char* target);

// ---- Folders ---------------------------------------------------------------------

// Creates the folder with every missing parent. False for a folder that
// already exists (callers test first) and when creation fails.
bool File_CreateFolders(const char* path);
bool File_FolderExists(const char* path, uint32_t flags);
bool File_EnsureFolderExists(const char* path, uint32_t flags);

// ---- Unique names ----------------------------------------------------------------

// Formats pattern (a printf format with one integer field) with 0, 1, 2 ...
// into out (kFilePathLimit characters) until no file of that name exists;
// false when the name does not fit.
bool File_MakeUniqueName(char* out, const char* pattern);
// The same under the data folder (unless kFileNameAsIs); out receives the
// name without the data-folder prefix.
bool File_GetUniqueName(char* out, const char* pattern, uint32_t flags);

// ---- Name-level operations (data folder and archives) ------------------------------

// Removes a loose file; archive members are never deleted.
bool File_Delete(const char* name, uint32_t flags);
bool File_IsLoadable(const char* name, uint32_t flags);
bool File_IsInArchive(const char* name, uint32_t flags);
// With kFileClearReadOnly, an existing read-only file counts as writable.
bool File_IsWritable(const char* name, uint32_t flags);
// The file the data tools write last into the game's data folder: with it
// there, every file in that folder is the game's own, whoever may write it.
inline constexpr const char* kGameDataMarkFile = "Game Data.txt";
// Whether the name's file is the game's own: it lies in a data folder that
// holds the mark, or in a mounted archive. The level editor never writes one.
bool File_IsGameData(const char* name, uint32_t flags);
// The disk path of the file that supplies the name: the archive's file when
// the newest archive tree holds it, else the name's disk path.
void File_GetSourcePath(DString& out, const char* name, uint32_t flags);
// The disk file's time, else the archive member's; 0 when neither answers.
uint64_t File_GetTime(const char* name, uint32_t flags, uint32_t which);
bool File_SetTime(const char* name, uint64_t time, uint32_t flags, uint32_t which);
bool File_IsNewer(const char* source, uint32_t sourceFlags, const char* target, uint32_t targetFlags);
bool File_IsNewerRelative(const char* source, const char* target);
// The folder that holds built files.
const char* File_GetCacheFolderName();
