/*
 * Decodes the input as JPEG straight from memory, without and with a size limit, then reads it as
 * a frame, writes that out as JPEG and converts it to 16 bits. The two parts run in separate
 * captures, so a fatal report in the first does not stop the second.
 */
#include "tests/fuzz/JpegFuzzEntry.h"

#include <cstdlib>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "images/CFrame.h"
#include "images/DepthConverter.h"
#include "images/JpegIO.h"
#include "images/PixelFormat.h"
#include "tests/fuzz/FuzzPrepare.h"
#include "tests/support/ReportCapture.h"

int JpegFuzz_Run(const uint8_t* data, size_t size)
{
    FuzzPrepareDrawing();
    if (size > 0xFFFFFFF0u)
        return 0;
    ReportCapture capture;
    capture.Run([&] {
        uint32_t width = 0, height = 0;
        // The caller owns the returned pixels and releases them with free, which also accepts the
        // null of a failed decode.
        std::free(DecodeJpegBytes(data, uint32_t(size), width, height));
        // As a round's thumbnail: no larger than the ones the game makes.
        std::free(DecodeJpegBytes(data, uint32_t(size), width, height, "Thumbnail", PictureLimit{105, 80}));
    });
    capture.Run([&] {
        std::vector<uint8_t> block(data, data + size);
        CFile file;
        file.AttachStream(new CFileBuf(block.data(), uint32_t(block.size()), false), kFileRead);
        CFrame frame;
        // Leaves just this lambda; an input that is no picture still ends with result 0.
        if (!JpegIO_ReadFrame(frame, file))
            return;
        CFile out;
        out.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
        WriteFrameAsJpeg(frame, out, 75);
        FrameConverter chain;
        chain.AddStepObject(new DepthConverterStep(true, 16));
        chain.Apply(frame);
    });
    return 0;
}
