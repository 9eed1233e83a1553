#include "images/CTGAFileIO.h"

#include <cstring>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"
#include "foundation/DataError.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/PictureLimits.h"
#include "objects/DataErrorPolicy.h"

IMPLEMENT_CLASS(CTGAFileIO, CFrameImageIO, 1.0f, nullptr);

namespace
{
constexpr uint8_t kTypeTrueColor = 2;
constexpr uint8_t kTypeColorMappedRle = 9;
constexpr uint8_t kTypeTrueColorRle = 10;
constexpr uint8_t kTopFirst = 0x20;
constexpr uint32_t kGreyMapBytes = 256 * 3;

// Decodes the packets of one row into row (width pixels). Answers the
// position after the row's last packet, or 0 when the data ends first. A
// packet reaching past the row end is the fatal corruption report; the row
// number names the frame row, 0 at the top of the picture.
uint32_t DecodeTgaRleRow(uint8_t* row, const uint8_t* data, uint32_t size, uint32_t at, uint32_t width,
                         uint32_t bytesPerPixel, const char* fileName, uint32_t frameRow)
{
    uint32_t count = 0;
    while (count < width)
    {
        if (at >= size)
            return 0;
        const uint8_t h = data[at++];
        const uint32_t n = (h & 0x7Fu) + 1;
        if (count + n > width)
        {
            DString text;
            text.Format("The TGA you loaded '%s' is corrupt (line %u).", fileName ? fileName : "", frameRow);
            FatalDataError("FATAL ERROR", text.CStr());
        }
        uint8_t* out = row + size_t(count) * bytesPerPixel;
        if (h & 0x80)
        {
            if (size - at < bytesPerPixel)
                return 0;
            for (uint32_t i = 0; i < n; ++i)
                std::memcpy(out + size_t(i) * bytesPerPixel, data + at, bytesPerPixel);
            at += bytesPerPixel;
        }
        else
        {
            const uint32_t bytes = n * bytesPerPixel;
            if (size - at < bytes)
                return 0;
            std::memcpy(out, data + at, bytes);
            at += bytes;
        }
        count += n;
    }
    return at;
}

// The fewest bytes the pixel data of a header can take: every row as whole
// pixels, or as the fewest packets that cover it.
uint64_t MinimumPixelBytes(const TgaHeader& header)
{
    const uint64_t bytesPerPixel = header.bitsPerPixel / 8;
    if (header.imageType != kTypeTrueColorRle)
        return uint64_t(header.width) * header.height * bytesPerPixel;
    const uint64_t packetsPerRow = (uint64_t(header.width) + 127) / 128;
    return packetsPerRow * header.height * (1 + bytesPerPixel);
}

bool SamePixel(const uint8_t* a, const uint8_t* b, uint32_t bytesPerPixel)
{
    return std::memcmp(a, b, bytesPerPixel) == 0;
}

// A plain copy of a frame at the given depth, its top-left pixel at (0, 0);
// false when the "Normal" blit type cannot draw it.
bool DrawIntoPlainFrame(CFrameInterface* frame, uint32_t depth, CFrame* out)
{
    CBlitType* normal = BlitType_GetNormal();
    out->Create(frame->GetWidth(), frame->GetHeight(), depth);
    if (!normal || !out->GetBits() || !normal->FindBlitter(frame, out))
        return false;
    return out->DrawAt(frame, -frame->GetXOffset(), -frame->GetYOffset(), normal);
}
} // namespace

bool ParseTgaHeader(const uint8_t* data, uint32_t size, TgaHeader* out)
{
    if (!data || size < kTgaHeaderSize)
        return false;
    TgaHeader h;
    h.idLength = data[0];
    h.colorMapType = data[1];
    h.imageType = data[2];
    h.colorMapFirst = LoadLe16(data + 3);
    h.colorMapLength = LoadLe16(data + 5);
    h.colorMapEntrySize = data[7];
    h.xOrigin = LoadLe16(data + 8);
    h.yOrigin = LoadLe16(data + 10);
    h.width = LoadLe16(data + 12);
    h.height = LoadLe16(data + 14);
    h.bitsPerPixel = data[16];
    h.descriptor = data[17];
    if (out)
        *out = h;
    return h.colorMapType == 0 &&
           (h.imageType == kTypeTrueColor || h.imageType == kTypeColorMappedRle || h.imageType == kTypeTrueColorRle) &&
           (h.bitsPerPixel == 24 || h.bitsPerPixel == 32);
}

uint32_t PackTgaRow(const uint8_t* row, uint32_t width, uint32_t bytesPerPixel, uint8_t* out)
{
    // 8-bit rows run only from three equal pixels and take whole stretches
    // as raw packets otherwise.
    const bool indexed = bytesPerPixel == 1;
    const uint32_t minimumRun = indexed ? 2 : 1;
    uint8_t* start = out;
    const auto pixel = [&](uint32_t x) { return row + size_t(x) * bytesPerPixel; };
    uint32_t x = 0;
    while (x < width)
    {
        const uint32_t rest = width - x - 1;
        const uint32_t limit = rest < 127 ? rest : 127;
        uint32_t k = 0;
        while (k < limit && SamePixel(pixel(x + k + 1), pixel(x), bytesPerPixel))
            ++k;
        if (k >= minimumRun)
        {
            *out++ = uint8_t(0x80 | k);
            std::memcpy(out, pixel(x), bytesPerPixel);
            out += bytesPerPixel;
            x += k + 1;
            continue;
        }
        uint32_t n = limit;
        if (!indexed)
        {
            // Stop just before a pixel that starts a run.
            for (uint32_t j = 1; j < limit; ++j)
                if (x + j + 1 < width && SamePixel(pixel(x + j), pixel(x + j + 1), bytesPerPixel))
                {
                    n = j;
                    break;
                }
        }
        if (n == 0)
            n = 1;
        *out++ = uint8_t(n - 1);
        std::memcpy(out, pixel(x), size_t(n) * bytesPerPixel);
        out += size_t(n) * bytesPerPixel;
        x += n;
    }
    return uint32_t(out - start);
}

CTGAFileIO::CTGAFileIO()
{
    ConstructOwnPropertyValues();
}

CTGAFileIO::~CTGAFileIO()
{
    DestructOwnPropertyValues();
}

int32_t CTGAFileIO::GetDataBitDepth(const uint8_t* data, uint32_t size)
{
    TgaHeader header;
    return ParseTgaHeader(data, size, &header) ? header.bitsPerPixel : 0;
}

bool CTGAFileIO::IsUncompressedFile(const char* fileName, uint32_t flags)
{
    CFile file;
    if (!file.Open(fileName, flags | kFileRead))
        return true;
    uint8_t bytes[20];
    const uint32_t got = file.Read(bytes, sizeof(bytes));
    file.Close();
    TgaHeader header;
    return !(ParseTgaHeader(bytes, got, &header) && header.imageType == kTypeTrueColorRle);
}

int32_t CTGAFileIO::ReadFrameFromData(CFrame* frame, const uint8_t* data, uint32_t size, const char* fileName,
                                      int32_t depth)
{
    TgaHeader header;
    if (!frame || !ParseTgaHeader(data, size, &header))
        return 0;
    // The pixels are copied byte for byte, so the frame takes the file's depth.
    if (depth != header.bitsPerPixel)
        return 0;
    frame->FreePixels();
    // A run-length packet of a few bytes stands for 128 pixels: the size the
    // header declares is held to the limit before anything is decoded.
    if (!PictureLimit{}.Allows(header.width, header.height))
    {
        DString text;
        text.Format("The picture \"%s\" of %u x %u pixels is larger than the game reads (at most %u pixels). It "
                    "is not used.",
                    fileName ? fileName : "", unsigned(header.width), unsigned(header.height),
                    unsigned(kMaxPicturePixels));
        DataErrors_Warn("Damaged Picture", text.CStr());
        return 0;
    }
    const uint32_t start = kTgaHeaderSize + header.idLength;
    // Everything the header promises must be there before the frame allocates.
    if (start > size || MinimumPixelBytes(header) > size - start)
        return 0;
    const uint32_t width = header.width;
    const uint32_t height = header.height;
    if (width == 0)
        return 0;
    frame->AllocatePixels(width, height, uint32_t(depth));
    if (height && !frame->GetBits())
        return 0;

    const uint32_t bytesPerPixel = header.bitsPerPixel / 8;
    const uint32_t rowBytes = width * bytesPerPixel;
    uint8_t* bits = frame->GetBits();
    uint32_t at = start;
    for (uint32_t y = 0; y < height; ++y)
    {
        const uint32_t frameRow = (header.descriptor & kTopFirst) ? y : height - 1 - y;
        uint8_t* row = bits + size_t(frameRow) * rowBytes;
        if (header.imageType == kTypeTrueColorRle)
        {
            at = DecodeTgaRleRow(row, data, size, at, width, bytesPerPixel, fileName, frameRow);
            if (!at)
            {
                frame->FreePixels();
                return 0;
            }
        }
        else
        {
            std::memcpy(row, data + at, rowBytes);
            at += rowBytes;
        }
    }
    frame->SetupRows(width, 1);
    return int32_t(width);
}

bool CTGAFileIO::WriteFrame(CFrameInterface* frame, const char* fileName, uint32_t flags)
{
    if (!frame || !fileName)
        return false;
    if (frame->GetBitDepth() == 16)
    {
        CFrame wide;
        if (!DrawIntoPlainFrame(frame, 24, &wide))
            return false;
        return WriteFrame(&wide, fileName, flags);
    }
    CFrame expanded;
    if (frame->GetFlags() & CFrame::kStorageMask)
    {
        if (!DrawIntoPlainFrame(frame, frame->GetBitDepth(), &expanded))
            return false;
        frame = &expanded;
    }
    const uint32_t width = frame->GetWidth();
    const uint32_t height = frame->GetHeight();
    const uint32_t depth = frame->GetBitDepth();
    uint8_t* bits = frame->GetBits();
    const uint32_t* rows = frame->GetPlane0RowOffsets();
    // Everything is checked before the file is touched.
    if (!bits || !rows || width == 0 || height == 0)
        return false;
    if (depth != 8 && depth != 24 && depth != 32)
        return false;

    const bool indexed = depth == 8;
    uint8_t header[kTgaHeaderSize] = {};
    header[1] = indexed ? 1 : 0;
    header[2] = indexed ? kTypeColorMappedRle : kTypeTrueColorRle;
    StoreLe16(header + 5, indexed ? 256 : 0);
    header[7] = indexed ? 24 : 0;
    StoreLe16(header + 12, width);
    StoreLe16(header + 14, height);
    header[16] = uint8_t(depth);

    // The file layer writes a temporary file beside the target and renames it
    // over the target on a clean close, so a failed write keeps the old file.
    CFile file;
    if (!file.Open(fileName, flags | kFileCreate | kFileWrite))
        return false;
    bool ok = file.Write(header, kTgaHeaderSize) == kTgaHeaderSize;
    if (ok && indexed)
    {
        uint8_t map[kGreyMapBytes];
        for (uint32_t i = 0; i < 256; ++i)
            map[i * 3] = map[i * 3 + 1] = map[i * 3 + 2] = uint8_t(i);
        ok = file.Write(map, kGreyMapBytes) == kGreyMapBytes;
    }
    const uint32_t bytesPerPixel = depth / 8;
    std::vector<uint8_t> packed(size_t(width) * bytesPerPixel * 2);
    for (uint32_t y = height; ok && y-- > 0;)
    {
        const uint8_t* row = bits + size_t(rows[y]) * bytesPerPixel;
        const uint32_t length = PackTgaRow(row, width, bytesPerPixel, packed.data());
        ok = file.Write(packed.data(), length) == length;
    }
    if (!ok)
    {
        file.Abandon();
        return false;
    }
    return file.Close();
}
