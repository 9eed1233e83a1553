#pragma once
// JPEG images through libjpeg: decoding into 24-bit frames (bytes blue,
// green, red; grey images give equal bytes) and encoding frames of any
// depth. Errors in the data fail cleanly; the first warning of an image
// (a file cut short, for example) is shown in a "JPEG Error" box.
#include <cstdint>

class CFile;
class CFrame;
class CFrameInterface;

// Decodes everything from the file's position to its end. A new block of
// width x height x 3 bytes (std::malloc), or null.
uint8_t* DecodeJpegFromMemory(CFile& source, uint32_t& width, uint32_t& height);
// The same over bytes in memory.
uint8_t* DecodeJpegBytes(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height);

// Decode and give the frame the pixels (24-bit, offsets 0). The file is
// opened with the flags plus read.
bool JpegIO_ReadFrame(CFrame& frame, CFile& source);
bool JpegIO_ReadFrameFile(CFrame& frame, const char* name, uint32_t flags);

// The encoder: rows of red, green, blue bytes (colour) or grey bytes,
// baseline, all tables written. False for missing pixels or size, or a
// libjpeg error (a short write among them).
bool JpegEncode(CFile& output, const uint8_t* pixels, uint32_t width, uint32_t height, bool colour, int quality);

// Writes a JPEG of the frame (drawn to 24 bits through "Normal") into an
// open file.
bool WriteFrameAsJpeg(CFrameInterface& frame, CFile& output, int quality);
// Saves the frame as a JPEG file (temporary file, then renamed); false when
// the file cannot be opened or written.
bool SaveFrameAsJpegFile(CFrameInterface& frame, const char* name, int quality, uint32_t flags);
