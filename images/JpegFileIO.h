#pragma once
// JPEG pictures as image files. The type is kept out of the list of image
// types, so source images are never looked up as JPEG; callers that know
// they hold a JPEG (screen shots, pictures shown at start-up) make the
// object themselves.
#include "images/CFrameImageIO.h"

class CJpegFileIO : public CFrameImageIO
{
public:
    // The object for one file (data-folder rules apply to the name).
    explicit CJpegFileIO(const char* fileName);

    // Quality 90 through the built-in encoder.
    bool WriteFrame(CFrameInterface* frame, const char* fileName, uint32_t flags) override;
    bool ForcesRebuild() override { return false; }
    const char* GetExtension() override { return ".JPG"; }
    bool IsUncompressedFile(const char*, uint32_t) override { return false; }
    // The frame's width (24-bit pixels), 0 when the bytes do not decode.
    int32_t ReadFrameFromData(CFrame* frame, const uint8_t* data, uint32_t size, const char* fileName,
                              int32_t depth) override;
    int32_t GetDataBitDepth(const uint8_t*, uint32_t) override { return 24; }
};
