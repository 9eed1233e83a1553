#pragma once
// JPEG images through libjpeg: decoding into 24-bit frames (bytes blue,
// green, red; grey images give equal bytes) and encoding frames of any
// depth. Errors in the data fail cleanly; the first warning of an image
// (a file cut short, for example) is shown in a "JPEG Error" box.
#include <cstdint>

#include "images/PictureLimits.h"

class CFile;
class DString;
class CFrame;
class CFrameInterface;

// Decodes everything from the file's position to its end. A new block of
// width x height x 3 bytes (std::malloc), or null. A picture larger than
// the limit is refused from its header. `name` is the file the data came
// from, named in the warning box (null: none).
uint8_t* DecodeJpegFromMemory(CFile& source, uint32_t& width, uint32_t& height, const char* name = nullptr);
// The same over bytes in memory.
uint8_t* DecodeJpegBytes(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height,
                         const char* name = nullptr, const PictureLimit& limit = {});

// Decode and give the frame the pixels (24-bit, offsets 0); why it did not
// read goes to `why`. The file is opened with the flags plus read, and a
// picture that does not read is reported naming it.
bool JpegIO_ReadFrame(CFrame& frame, CFile& source, const char* name = nullptr, const PictureLimit& limit = {},
                      DString* why = nullptr);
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
