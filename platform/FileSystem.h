#pragma once
// The few file operations the platform's own stores need: read a whole small
// file, save one safely, make folders. Paths are plain '/' paths.
#include <cstddef>
#include <string>
#include <string_view>

enum class FileReadResult {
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
