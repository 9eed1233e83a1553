#pragma once
// The consistency record of sprites and behaviours: in write mode each value
// goes into the sync file as a little-endian 32-bit word; in read mode each
// is read back and compared, and a difference sets the desync flag. Play
// sets no file, so the calls then do nothing.
#include <cstdint>

class CFile;

// Null: no sync file. The caller keeps the file open while it is set.
void DemoSync_SetFile(CFile* file, bool writing);
void DemoSync_Word(uint32_t value);
void DemoSync_Int(int32_t value);
void DemoSync_Float(float value);
bool DemoSync_IsDesynced();
void DemoSync_ClearDesync();
