#pragma once
// Path text: pure functions on C strings, '/' written and '\' accepted as a
// separator wherever one is searched for; the last separator of either kind
// counts. The functions that write take the capacity of the buffer (text and
// terminator) and refuse a result that would not fit: nothing is cut.
#include <cstdint>

// Paths kept in fixed buffers and names built for the disk stay below this
// many characters.
inline constexpr uint32_t kFilePathLimit = 256;

// The text after the last '\' or '/', or the whole path; a null path gives
// "In Path Name Null!".
const char* Path_GetFileName(const char* path);

// Within the file-name part, the last '.' and what follows it, or the
// terminating zero when there is none; a null path gives "".
const char* Path_GetExtension(const char* path);

// Writes extension (with its dot) over the path's extension, or appends it.
bool Path_ReplaceExtension(char* path, const char* extension, uint32_t capacity = kFilePathLimit);

// Cuts the path after its last separator (which stays); without one the
// path becomes empty. A null path is ignored.
void Path_StripFileName(char* path);

// destination = folder; when that is empty, name alone; otherwise '/' unless
// the folder ends with a separator, then name.
bool Path_Combine(char* destination, const char* folder, const char* name, uint32_t capacity = kFilePathLimit);
// The same joining in place.
bool Path_Append(char* path, const char* name, uint32_t capacity = kFilePathLimit);
// The same with '\' as the separator added (paths handed to other programs).
bool Path_AppendWithBackslash(char* path, const char* name, uint32_t capacity = kFilePathLimit);
