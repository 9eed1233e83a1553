#pragma once
// Path text: pure functions on C strings, '/' written and '\' accepted as a
// separator wherever one is searched for.

// The text after the last '\' or '/', or the whole path; a null path gives
// "In Path Name Null!".
const char* Path_GetFileName(const char* path);
