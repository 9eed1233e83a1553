#pragma once
// A file that did not read, kept as it was beside itself before anything is
// saved over it or it is set aside, so that nothing the player had is lost.
#include <string>

// The first free name "<path><kind>", "<path><kind> 01", … "<path><kind> 99"
// beside the file: a copy kept there never writes over an earlier one.
// Empty when all are taken.
std::string File_FreeNameBeside(const char* path, const char* kind);

// A copy of the file as it is on disk, byte for byte, under the first free
// name beside it: the copy's name, or empty when it could not be made.
std::string File_KeepCopyBeside(const char* path, const char* kind);
