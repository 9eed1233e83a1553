#include "images/JpegIO.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "foundation/NoCoverage.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/JpegStreams.h"
#include "images/PictureLimits.h"
#include "objects/DataErrorPolicy.h"

#include <jerror.h>

namespace
{
// libjpeg's own memory: a progressive (or other multi-scan) image keeps the
// coefficients of the whole image, 2 bytes a pixel and component; within
// the pixel limit that stays under this.
constexpr uint64_t kMaxDecoderBytes = 64u * 1024 * 1024;
// A progressive picture refines the whole image once per scan, so the scans
// bound the work, not the pixels. Encoders write about ten; a file with more
// than this is refused.
constexpr int kMaxJpegScans = 256;

// Every block of every component is coded with at least one bit of
// Huffman code (its DC difference), so a file of n bytes holds at most 8n
// blocks; an arithmetic-coded one can code a flat block in less, and is
// given far more room. A header that declares more than the bytes hold is a
// file cut short or made to cost: decoding it would be work out of all
// proportion to the file (libjpeg makes up whatever is missing), so it is
// refused before anything is decoded.
constexpr uint64_t kMaxBlocksPerByte = 8;
constexpr uint64_t kMaxBlocksPerByteArithmetic = 512;

uint64_t DeclaredBlocks(const jpeg_decompress_struct& cinfo)
{
    uint64_t blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        blocks += uint64_t(cinfo.comp_info[i].width_in_blocks) * cinfo.comp_info[i].height_in_blocks;
    return blocks;
}

// libjpeg calls it as it reads, at least once per row of each scan.
void StopAfterTooManyScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const int scans = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scans <= kMaxJpegScans)
        return;
    auto* errors = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans, more than a picture needs",
                  kMaxJpegScans);
    std::longjmp(errors->jump, 1);
}

// One decoded row (grey, or red, green, blue) as the frame's blue, green, red.
PELLORIN_NO_COVERAGE void CopyRowAsBgr(const JSAMPLE* in, uint32_t components, uint32_t width, uint8_t* out)
{
    for (uint32_t x = 0; x < width; ++x, out += 3, in += components)
    {
        if (components == 1)
            out[0] = out[1] = out[2] = in[0];
        else
        {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
}

// The functions that call setjmp hold only plain data, so the jump back
// skips no destructor. Why an image did not decode goes to reason.
uint8_t* DecodeWithLibjpeg(const uint8_t* data, uint32_t size, uint32_t* width, uint32_t* height, const char* name,
                           const PictureLimit* limit, char (&reason)[JMSG_LENGTH_MAX])
{
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegErrorManager errors;
    uint8_t* volatile pixels = nullptr;
    reason[0] = 0;
    cinfo.err = InitJpegErrorManager(&errors);
    errors.source = name;
    if (setjmp(errors.jump))
    {
        std::memcpy(reason, errors.message, sizeof reason);
        jpeg_destroy_decompress(&cinfo);
        std::free(pixels);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = long(kMaxDecoderBytes);
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof progress);
    progress.progress_monitor = &StopAfterTooManyScans;
    cinfo.progress = &progress;
    InstallJpegMemorySource(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The size comes from the header: checked before anything is decoded.
    if (!limit->Allows(cinfo.image_width, cinfo.image_height))
    {
        const int at = std::snprintf(errors.message, sizeof errors.message,
                                     "a picture of %u x %u pixels is larger than the game reads here (at most ",
                                     unsigned(cinfo.image_width), unsigned(cinfo.image_height));
        if (limit->maxWidth < 0xFFFF || limit->maxHeight < 0xFFFF)
            std::snprintf(errors.message + at, sizeof errors.message - size_t(at), "%u x %u)",
                          unsigned(limit->maxWidth), unsigned(limit->maxHeight));
        else
            std::snprintf(errors.message + at, sizeof errors.message - size_t(at), "%u pixels)",
                          unsigned(kMaxPicturePixels));
        std::longjmp(errors.jump, 1);
    }
    const uint64_t perByte = cinfo.arith_code ? kMaxBlocksPerByteArithmetic : kMaxBlocksPerByte;
    if (DeclaredBlocks(cinfo) > uint64_t(size) * perByte)
    {
        std::snprintf(errors.message, sizeof errors.message,
                      "it declares a picture of %u x %u pixels, which its %u bytes can not hold (cut short?)",
                      unsigned(cinfo.image_width), unsigned(cinfo.image_height), unsigned(size));
        std::longjmp(errors.jump, 1);
    }
    jpeg_start_decompress(&cinfo);
    const uint32_t w = cinfo.output_width;
    const uint32_t h = cinfo.output_height;
    const uint32_t components = uint32_t(cinfo.output_components);
    pixels = static_cast<uint8_t*>(std::malloc(size_t(w) * h * 3 + 1));
    if (!pixels)
        ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 0);
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, w * components, 1);
    while (cinfo.output_scanline < h)
    {
        const uint32_t y = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1)
            break;
        CopyRowAsBgr(row[0], components, w, pixels + size_t(y) * w * 3);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    *width = w;
    *height = h;
    return pixels;
}

bool EncodeWithLibjpeg(CFile* output, const uint8_t* pixels, uint32_t width, uint32_t height, bool colour, int quality)
{
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegErrorManager errors;
    cinfo.err = InitJpegErrorManager(&errors);
    if (setjmp(errors.jump))
    {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    InstallJpegFileDestination(&cinfo, output);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = colour ? 3 : 1;
    cinfo.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t rowBytes = size_t(width) * (colour ? 3 : 1);
    while (cinfo.next_scanline < height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + cinfo.next_scanline * rowBytes);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}
} // namespace

uint8_t* DecodeJpegBytes(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height, const char* name,
                         const PictureLimit& limit)
{
    char reason[JMSG_LENGTH_MAX];
    return DecodeWithLibjpeg(data, size, &width, &height, name, &limit, reason);
}

namespace
{
uint8_t* DecodeRestOfFile(CFile& source, uint32_t& width, uint32_t& height, const char* name, const PictureLimit& limit,
                          char (&reason)[JMSG_LENGTH_MAX])
{
    reason[0] = 0;
    const uint32_t position = source.Tell();
    const uint32_t total = source.GetSize();
    if (position == 0xFFFFFFFFu || position > total)
        return nullptr;
    const uint32_t size = total - position;
    uint8_t* buffer = static_cast<uint8_t*>(std::malloc(size_t(size) + 1));
    if (!buffer)
        return nullptr;
    // Whatever could not be read counts as missing at the end.
    const uint32_t got = source.Read(buffer, size);
    uint8_t* pixels = DecodeWithLibjpeg(buffer, got, &width, &height, name, &limit, reason);
    std::free(buffer);
    return pixels;
}

bool ReadFrame(CFrame& frame, CFile& source, const char* name, const PictureLimit& limit,
               char (&reason)[JMSG_LENGTH_MAX])
{
    uint32_t width = 0, height = 0;
    uint8_t* pixels = DecodeRestOfFile(source, width, height, name, limit, reason);
    if (!pixels)
        return false;
    frame.FreePixels();
    frame.SetSize(uint16_t(width), uint16_t(height));
    frame.SetPlane(0, pixels, nullptr);
    frame.SetupRows(width, 1);
    frame.SetBitDepth(24);
    return true;
}
} // namespace

uint8_t* DecodeJpegFromMemory(CFile& source, uint32_t& width, uint32_t& height, const char* name)
{
    char reason[JMSG_LENGTH_MAX];
    return DecodeRestOfFile(source, width, height, name, PictureLimit{}, reason);
}

bool JpegIO_ReadFrame(CFrame& frame, CFile& source, const char* name, const PictureLimit& limit, DString* why)
{
    char reason[JMSG_LENGTH_MAX];
    const bool read = ReadFrame(frame, source, name, limit, reason);
    if (!read && why)
        *why = reason[0] ? reason : "no picture in it";
    return read;
}

bool JpegIO_ReadFrameFile(CFrame& frame, const char* name, uint32_t flags)
{
    CFile file;
    if (!file.Open(name, flags | kFileRead))
        return false;
    char reason[JMSG_LENGTH_MAX];
    if (ReadFrame(frame, file, name, PictureLimit{}, reason))
        return true;
    DString report;
    report.Format("The picture \"%s\" can not be read (%s). It is not used.", name,
                  reason[0] ? reason : "no picture in it");
    DataErrors_Warn("Damaged Picture", report.CStr());
    return false;
}

bool JpegEncode(CFile& output, const uint8_t* pixels, uint32_t width, uint32_t height, bool colour, int quality)
{
    if (!pixels || !width || !height)
        return false;
    return EncodeWithLibjpeg(&output, pixels, width, height, colour, quality);
}

bool WriteFrameAsJpeg(CFrameInterface& frame, CFile& output, int quality)
{
    CBlitType* normal = BlitType_GetNormal();
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    if (!normal || !width || !height)
        return false;
    CFrame rgb;
    rgb.Create(width, height, 24);
    // A frame that "Normal" cannot draw would be written as a black image.
    if (!rgb.GetBits() || !normal->FindBlitter(&frame, &rgb))
        return false;
    const FrameRect whole{0, 0, int32_t(width), int32_t(height)};
    rgb.BlitPreclipped(&frame, &whole, &whole, normal);
    // The frame's blue, green, red become the encoder's red, green, blue.
    uint8_t* p = rgb.GetBits();
    for (size_t i = 0; i < size_t(width) * height; ++i, p += 3)
    {
        const uint8_t blue = p[0];
        p[0] = p[2];
        p[2] = blue;
    }
    return JpegEncode(output, rgb.GetBits(), width, height, true, quality);
}

bool SaveFrameAsJpegFile(CFrameInterface& frame, const char* name, int quality, uint32_t flags)
{
    CFile file;
    if (!file.Open(name, flags | kFileCreate | kFileWrite))
        return false;
    if (!WriteFrameAsJpeg(frame, file, quality))
    {
        file.Abandon();
        return false;
    }
    return file.Close();
}
