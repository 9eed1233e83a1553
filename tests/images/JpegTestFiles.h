#pragma once
// JPEG files for the picture tests, made by libjpeg.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// A whole picture from libjpeg (progressive or baseline, colour or grey).
// A script of scans (not empty) replaces libjpeg's simple progression. flat:
// one grey level all over, the fewest bytes a picture of that size takes.
inline std::vector<uint8_t> JpegPicture(uint16_t width, uint16_t height, bool progressive = true, bool grey = false,
                                        const std::vector<jpeg_scan_info>* scans = nullptr, bool flat = false)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    if (scans && !scans->empty())
    {
        cinfo.scan_info = scans->data();
        cinfo.num_scans = int(scans->size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = flat ? 128 : uint8_t((x * 7 + cinfo.next_scanline * 13) ^ (x >> 2));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

// A small picture from libjpeg (progressive or baseline, colour or grey)
// whose frame header is then made to declare width x height: its data ends
// long before such a picture would.
inline std::vector<uint8_t> JpegDeclaring(uint16_t width, uint16_t height, bool progressive = true, bool grey = false)
{
    std::vector<uint8_t> bytes = JpegPicture(24, 16, progressive, grey);
    for (size_t i = 0; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC2 || bytes[i + 1] == 0xC0)) // the frame header
        {
            bytes[i + 5] = uint8_t(height >> 8), bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8), bytes[i + 8] = uint8_t(width);
            break;
        }
    return bytes;
}

// A grey progressive picture of width x height whose scans are `scans`
// (the scan script libjpeg writes; empty: its simple progression).
inline std::vector<uint8_t> JpegWithScans(uint16_t width, uint16_t height, const std::vector<jpeg_scan_info>& scans)
{
    return JpegPicture(width, height, true, true, &scans);
}

// A valid progression of one grey component in `scans` scans or more: the
// DC and each AC coefficient alone, each in successive-approximation steps.
inline std::vector<jpeg_scan_info> ManyScans(int bitSteps)
{
    std::vector<jpeg_scan_info> scans;
    for (int k = 0; k < 64; ++k)
    {
        jpeg_scan_info first{1, {0, 0, 0, 0}, k, k, 0, bitSteps};
        scans.push_back(first);
        for (int al = bitSteps; al > 0; --al)
            scans.push_back(jpeg_scan_info{1, {0, 0, 0, 0}, k, k, al, al - 1});
    }
    return scans;
}

// The picture with its scan number `scan` (0 the first: its SOS segment and
// coded data) there `times` times in a row, as a damaged or hostile file
// repeats it.
inline std::vector<uint8_t> JpegRepeatingScan(const std::vector<uint8_t>& jpeg, uint32_t scan, uint32_t times)
{
    const auto segmentEnd = [&](size_t at) { return at + 2 + ((size_t(jpeg[at + 2]) << 8) | jpeg[at + 3]); };
    // The coded data after a scan's header runs to the next marker that is
    // neither a stuffed 0xFF nor a restart marker.
    const auto dataEnd = [&](size_t end) {
        while (end + 1 < jpeg.size() &&
               !(jpeg[end] == 0xFF && jpeg[end + 1] != 0x00 && (jpeg[end + 1] < 0xD0 || jpeg[end + 1] > 0xD7)))
            ++end;
        return end;
    };
    size_t at = 2;
    for (;;)
    {
        while (at + 4 <= jpeg.size() && !(jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA))
            at = segmentEnd(at);
        if (scan-- == 0 || at + 4 > jpeg.size())
            break;
        at = dataEnd(segmentEnd(at));
    }
    const size_t end = dataEnd(segmentEnd(at));
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + long(end));
    for (uint32_t i = 1; i < times; ++i)
        out.insert(out.end(), jpeg.begin() + long(at), jpeg.begin() + long(end));
    out.insert(out.end(), jpeg.begin() + long(end), jpeg.end());
    return out;
}
