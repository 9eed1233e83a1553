#pragma once
// The consistency record of sprites and behaviours: in write mode each value
// goes into the sync file as a little-endian 32-bit word; in read mode each
// is read back and compared, and a difference sets the desync flag. Play
// sets no file, so the calls then do nothing; a test sets one
// (game/play/TestSeams.h).
#include <cstdint>

void DemoSync_Word(uint32_t value);
void DemoSync_Int(int32_t value);
void DemoSync_Float(float value);
