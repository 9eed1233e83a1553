/*
 * Checks the TGA code against itself in two ways. A picture read from memory is written out and
 * read again, and a small input is also loaded from disk and compared with a direct read of the
 * same bytes. Any disagreement aborts the process, while input that neither path can read is
 * accepted. Both checks share one scratch folder but use different file names.
 */
#include "tests/fuzz/TgaFuzzEntry.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/FileFlags.h"
#include "images/CFrame.h"
#include "images/CFrameImageIO.h"
#include "images/CTGAFileIO.h"
#include "images/FrameConverter.h"
#include "images/PixelFormat.h"
#include "tests/support/FileTestData.h"
#include "tests/fuzz/FuzzPrepare.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
constexpr size_t kLoadLimit = 1 << 16;

// Compares row by row through each frame's own row offsets, so frames whose rows are laid out
// differently in memory can still match. The offsets count pixels, hence the scaling to bytes: a
// row 3 pixels wide at 4 bytes each compares 12 bytes.
bool SamePixels(CFrame& a, CFrame& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitDepth() != b.GetBitDepth())
        return false;
    const size_t rowBytes = size_t(a.GetWidth()) * a.GetBytesPerPixel();
    for (uint32_t y = 0; y < a.GetHeight(); ++y)
    {
        const uint8_t* rowA = a.GetBits() + size_t(a.GetPlane0RowOffsets()[y]) * a.GetBytesPerPixel();
        const uint8_t* rowB = b.GetBits() + size_t(b.GetPlane0RowOffsets()[y]) * b.GetBytesPerPixel();
        if (std::memcmp(rowA, rowB, rowBytes) != 0)
            return false;
    }
    return true;
}

// Removed as the program ends.
const TempFolder& Scratch()
{
    static const TempFolder folder;
    return folder;
}

void ReadAndRoundTrip(const uint8_t* data, size_t size)
{
    CTGAFileIO tga;
    // The depth found in the input is used for both reads, so the two frames can be compared
    // without a conversion.
    const int32_t depth = tga.GetDataBitDepth(data, uint32_t(size));
    CFrame frame;
    if (!tga.ReadFrameFromData(&frame, data, uint32_t(size), "Fuzz.TGA", depth) || !frame.GetBits())
        return;
    const std::string path = Scratch().File("RoundTrip.TGA");
    if (!tga.WriteFrame(&frame, path.c_str(), kFileNameAsIs))
        std::abort();
    const std::string written = ReadBytes(path);
    CFrame back;
    if (!tga.ReadFrameFromData(&back, reinterpret_cast<const uint8_t*>(written.data()), uint32_t(written.size()),
                               "RoundTrip.TGA", depth) ||
        !SamePixels(frame, back))
        std::abort();
}

void LoadThroughTheTypeList(const uint8_t* data, size_t size)
{
    // Written anew for every input, since the load may rewrite the file.
    WriteBytes(Scratch().File("Load.TGA"), std::string(reinterpret_cast<const char*>(data), size));
    CFrameImageIO* file = CFrameImageIO::FindForFile(Scratch().Path().c_str(), "Load", 0);
    if (!file)
        return;
    CFrame frame;
    FrameConverter noSteps; // the file's own pixels, to compare with a direct read
    const bool loaded = file->LoadFrame(&frame, &noSteps, 0);
    delete file;
    // The load answers the picture of the bytes it read, rewritten or not.
    CTGAFileIO tga;
    CFrame direct;
    const bool read =
        tga.ReadFrameFromData(&direct, data, uint32_t(size), "Fuzz.TGA", tga.GetDataBitDepth(data, uint32_t(size))) &&
        direct.GetBits();
    // Both paths must agree on whether the bytes are a picture at all, and then on its pixels.
    if (loaded != read || (loaded && !SamePixels(frame, direct)))
        std::abort();
}
} // namespace

int TgaFuzz_Run(const uint8_t* data, size_t size)
{
    FuzzPrepareDrawing();
    // Sizes are passed on as 32-bit values, so larger input is turned away before the casts could
    // cut it short.
    if (size > 0xFFFFFFF0u)
        return 0;
    ReportCapture capture;
    capture.Run([&] { ReadAndRoundTrip(data, size); });
    if (size <= kLoadLimit)
        capture.Run([&] { LoadThroughTheTypeList(data, size); });
    return 0;
}
