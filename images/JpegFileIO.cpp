/*
 * Adapts the JPEG reading and writing functions to the frame file interface, with files written at
 * a fixed quality and input taken from a memory block.
 */
#include "images/JpegFileIO.h"

#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "images/CFrame.h"
#include "images/JpegIO.h"

namespace
{
constexpr int kFileQuality = 90;
}

CJpegFileIO::CJpegFileIO(const char* fileName)
{
    SetFileName(fileName);
}

bool CJpegFileIO::WriteFrame(CFrameInterface* frame, const char* fileName, uint32_t flags)
{
    return frame && SaveFrameAsJpegFile(*frame, fileName, kFileQuality, flags);
}

int32_t CJpegFileIO::ReadFrameFromData(CFrame* frame, const uint8_t* data, uint32_t size, const char* fileName, int32_t)
{
    if (!frame || !data)
        return 0;
    // The bytes are only read: the memory file borrows them.
    CFile file;
    file.AttachStream(new CFileBuf(const_cast<uint8_t*>(data), size, false), kFileRead);
    // The width doubles as the success value; 0 stands for failure, as with missing arguments
    // above.
    return JpegIO_ReadFrame(*frame, file, fileName) ? int32_t(frame->GetWidth()) : 0;
}
