#pragma once
// The clipboard by format name (names compare without regard to case):
// - "Text" is the system clipboard as ISO 8859-1 text; characters it cannot
//   hold read as '?'. A block is the text and a terminating 0.
// - "UnicodeText" is the system clipboard as UTF-16 text (little-endian
//   units and a terminating 0 unit), so wide text reaches other programs.
// - Every other format stays inside this process.
// A put replaces every format, so putting text drops the in-process formats;
// so does another program taking the clipboard. Headless runs use SDL's
// internal clipboard.
#include <cstddef>
#include <cstdint>
#include <vector>

// Text blocks are read up to their first terminator and never past `size`.
bool SystemClipboard_Put(const char* format, const void* bytes, size_t size);

// A copy of the block under `format`; false (and `out` empty) when the
// clipboard holds none. The system clipboard holds text only when it is not empty.
bool SystemClipboard_Get(const char* format, std::vector<uint8_t>& out);

// The event queue calls this when SDL reports a clipboard change: when the
// system text is no longer what we put there, the in-process formats go.
void SystemClipboard_OnSystemUpdate();
