#pragma once
// One hash of a plain frame's visible pixels, for scenes pinned in tests.
// Rows are read through the row table and only width x bytes-per-pixel bytes
// of each row count, so padding and pitch never change the hash.
#include <cstdint>

class CFrameInterface;

// FNV-1a over width, height, depth and the visible pixel bytes; 0 for a frame
// without plain pixels (run-length or empty).
uint64_t FrameHash(CFrameInterface& frame);

// With PELLORIN_DUMP_SCENES set to a folder, writes the frame there as
// <name>.ppm, to look at a scene before pinning its hash.
void DumpSceneIfAsked(CFrameInterface& frame, const char* name);
