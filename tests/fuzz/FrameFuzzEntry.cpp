/*
 * Feeds the same bytes to the frame reader twice, once through a copying stream and once from a
 * memory block, and puts each frame that reads through queries, drawing, copying and a write and
 * read back. Each pass has its own capture run, so a fatal report in the first still lets the
 * second start. The pixel tables and blit types must be ready before either pass.
 */
#include "tests/fuzz/FrameFuzzEntry.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/CFileStream.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"
#include "tests/fuzz/FuzzPrepare.h"
#include "tests/support/ReportCapture.h"

namespace
{
// Bytes read through the ordinary (copying) path: not a memory stream.
class ByteStream : public CFileStream
{
public:
    ByteStream(const uint8_t* data, size_t size) : m_data(data), m_size(uint32_t(size)) {}
    uint32_t Write(const void*, uint32_t) override { return 0; }
    uint32_t Read(void* buffer, uint32_t length) override
    {
        // The subtraction cannot wrap, because Seek and Read keep m_position at or below m_size.
        // With size 10 and position 8, a request for 5 bytes gives 2.
        const uint32_t n = length < m_size - m_position ? length : m_size - m_position;
        std::memcpy(buffer, m_data + m_position, n);
        m_position += n;
        return n;
    }
    // The sum is made in 64 bits. From position 2, a delta of -5 gives -3, which becomes
    // 4294967293 as a uint32_t, and Seek refuses it when it lies past the size.
    bool SeekRelative(int32_t delta) override { return Seek(uint32_t(int64_t(m_position) + delta)); }
    bool Seek(uint32_t position) override
    {
        if (position > m_size)
            return false;
        m_position = position;
        return true;
    }
    uint32_t Tell() override { return m_position; }
    uint32_t GetSize() override { return m_size; }
    void Truncate(uint32_t) override {}
    bool Close() override { return true; }

private:
    const uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_position = 0;
};

void Exercise(CFrame& frame)
{
    const int left = frame.GetXOffset();
    const int top = frame.GetYOffset();
    // Every pixel of small frames, a sparse grid of large ones.
    const int stepX = frame.GetWidth() > 64 ? frame.GetWidth() / 64 : 1;
    const int stepY = frame.GetHeight() > 64 ? frame.GetHeight() / 64 : 1;
    CColor color;
    // Starting one pixel outside the frame puts out-of-range coordinates to the queries as well. A
    // frame 640 wide is sampled every 10 pixels.
    for (int y = top - 1; y <= top + frame.GetHeight(); y += stepY)
        for (int x = left - 1; x <= left + frame.GetWidth(); x += stepX)
        {
            frame.GetPixel(x, y);
            frame.IsPixelOpaque(x, y);
            frame.GetPixelColor(x, y, &color);
        }
    for (uint32_t depth : {16u, 32u})
    {
        CFrame dest;
        dest.Create(48, 48, depth);
        dest.DrawAt(&frame, 24, 24, GetNormalBlitType());
    }
    if (!frame.IsCompressed())
    {
        CFrame copy;
        copy.CopyFrom(&frame);
    }
    CFile out;
    out.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
    if (frame.WriteFrameFile(&out))
    {
        // Writing leaves the position at the end, so the stream is rewound before the frame is
        // read back.
        out.Seek(0);
        CFrame again;
        again.ReadFrameFile(&out);
    }
}

void ReadAndExercise(CFile& file)
{
    CFrame frame;
    if (frame.ReadFrameFile(&file))
        Exercise(frame);
}
} // namespace

int FrameFuzz_Run(const uint8_t* data, size_t size)
{
    FuzzPrepareDrawing();
    // The streams take 32-bit sizes; a larger input would be cut by the casts below.
    if (size > 0xFFFFFFF0u)
        return 0;
    ReportCapture capture;
    capture.Run([&] {
        CFile file;
        file.AttachStream(new ByteStream(data, size), kFileRead);
        ReadAndExercise(file);
    });
    capture.Run([&] {
        // The memory stream's block must outlive the frame read from it.
        std::vector<uint8_t> block(data, data + size);
        CFile file;
        file.AttachStream(new CFileBuf(block.data(), uint32_t(block.size()), false), kFileRead);
        ReadAndExercise(file);
    });
    return 0;
}
