#pragma once
// Truevision TGA files. Reads true-colour images of 24 and 32 bits,
// uncompressed or run-length encoded, in either row order, into a frame of
// the file's depth; writes run-length encoded images, bottom row first:
// 24- and 32-bit frames as true colour, 8-bit frames colour-mapped with a
// grey map, 16-bit frames after conversion to 24 bits.
#include <cstdint>

#include "images/CFrameImageIO.h"

// The 18-byte header of a TGA file, field by field.
struct TgaHeader
{
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t colorMapFirst = 0;
    uint16_t colorMapLength = 0;
    uint8_t colorMapEntrySize = 0;
    uint16_t xOrigin = 0;
    uint16_t yOrigin = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t descriptor = 0; // bit 0x20: the first row in the file is the top row
};

constexpr uint32_t kTgaHeaderSize = 18;

// Parses the header at data (size bytes); true when it is one the reader
// takes: no colour map, image type 2, 9 or 10, 24 or 32 bits per pixel.
bool ParseTgaHeader(const uint8_t* data, uint32_t size, TgaHeader* out);

class CTGAFileIO : public CFrameImageIO
{
    DECLARE_CLASS(CTGAFileIO)
public:
    CTGAFileIO();
    ~CTGAFileIO() override;

    bool WriteFrame(CFrameInterface* frame, const char* fileName, uint32_t flags) override;
    bool ForcesRebuild() override { return false; }
    const char* GetExtension() override { return ".TGA"; }
    // False only for a readable header of image type 10; true for anything
    // else, a file that does not open included.
    bool IsUncompressedFile(const char* fileName, uint32_t flags) override;
    // The image width, or 0. A file whose header or size does not hold the
    // image fails; a run that overruns its row is a fatal data error.
    int32_t ReadFrameFromData(CFrame* frame, const uint8_t* data, uint32_t size, const char* fileName,
                              int32_t depth) override;
    int32_t GetDataBitDepth(const uint8_t* data, uint32_t size) override;
};

// Packs one row of width pixels of bytesPerPixel (1, 3 or 4) bytes into out
// (room for twice the row's bytes); answers the packed length.
uint32_t PackTgaRow(const uint8_t* row, uint32_t width, uint32_t bytesPerPixel, uint8_t* out);
