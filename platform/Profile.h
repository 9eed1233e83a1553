#pragma once
// INI profile functions with the behaviour the game relies on from the
// Windows profile functions:
// - sections and keys compare without regard to case, white space around
//   names and values is ignored;
// - a missing file, section or key yields the default;
// - a value in matching single or double quotes is read without them;
// - integers are read from their leading digits with an optional sign;
// - a write creates the file, the section or the key as needed and keeps
//   every other line and comment; a null value deletes the key, a null key
//   the whole section;
// - '\' is taken as '/', and a profile name without a folder names a file in
//   the user's configuration folder (which a write creates).
// Every write goes through a temporary file and a rename. Texts are 8-bit.
#include <cstdint>
#include <string>

// Files larger than this are not profiles: reads give defaults, writes fail
// (Profile_Tidy cuts one). Every read parses the whole file, and the game's
// own settings take a few KB: 256 KB is far more than it ever writes and
// keeps the hundreds of reads of a start quick.
inline constexpr size_t kProfileMaxBytes = 256u << 10;

// What Profile_Tidy did to a file.
struct ProfileTidied
{
    bool cut = false;        // it was past kProfileMaxBytes: its lines past that are gone
    uint32_t duplicates = 0; // later lines of a key already in its section, dropped
    bool notWritten = false; // it needed tidying but could not be written
};
// Makes the file one the profile functions read quickly: a file past
// kProfileMaxBytes keeps its lines within that size, and a key's later lines
// in the same section (never read: the first is the one used) go. Written
// back, through a temporary file, only when something changed.
ProfileTidied Profile_Tidy(const char* file);

// The file a profile name stands for ("Config.INI" -> user config folder;
// "./Config.INI" and ".\Config.INI" -> the current folder). Empty when the
// name is empty or the configuration folder is unknown.
std::string Profile_ResolvePath(const char* file);

// The value, or the default (null: empty) without its trailing blanks.
std::string Profile_GetString(const char* file, const char* section, const char* key, const char* defaultValue);

// Writes key=value. A null value deletes the key, a null key the section.
// False when the file cannot be written or read back (it is then left
// alone), and for a name or value holding a line break, a section name
// holding ']' or a key holding '=', which would not read back as written.
bool Profile_WriteString(const char* file, const char* section, const char* key, const char* value);
