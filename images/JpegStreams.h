#pragma once
// The libjpeg data source over a JPEG held whole in memory, the data
// destination into a CFile, and the error manager both coders use. Only the
// JPEG code includes this header (it brings in libjpeg's).
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

class CFile;

inline constexpr uint32_t kJpegChunkBytes = 4096;

// Errors jump back to `jump` (set it with setjmp before the first libjpeg
// call, and keep that frame free of objects with destructors); the message
// is kept in `message`. Warnings are shown in a message box titled
// "JPEG Error", the first of each image only, naming `source` (the file the
// data came from; null: none is named). A decoder's warning about damaged
// data is an error instead while the memory source below still has data:
// libjpeg would go on decoding whatever follows (a scan repeated thousands
// of times costs a minute); only the end of the data met early (a picture
// cut short) leaves a warning and the part that was there.
struct JpegErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    const char* source;
    void (*libraryEmit)(j_common_ptr cinfo, int level);
};
jpeg_error_mgr* InitJpegErrorManager(JpegErrorManager* manager);

// Hands libjpeg the data in chunks of 4096 bytes. Data that ends early gets
// one "Premature end of JPEG file" warning per further request and an
// end-of-image marker; empty data is the "Empty input file" error. The
// record lives in the decompressor's permanent pool and is reused by later
// installations on the same decompressor; the data must outlive decoding.
struct JpegMemorySource
{
    jpeg_source_mgr pub;
    const uint8_t* data;
    uint32_t size;
    uint32_t position;
    JOCTET* buffer;
    boolean startOfFile;
    boolean dataEnded; // a request met the end: the rest is the end marker put in
};
void InstallJpegMemorySource(j_decompress_ptr cinfo, const uint8_t* data, uint32_t size);

// Collects output in a 4096-byte buffer and writes it through the file; a
// file that takes fewer bytes than offered is the "Output file write error"
// error. The file is neither flushed nor closed here.
struct JpegFileDestination
{
    jpeg_destination_mgr pub;
    CFile* file;
    JOCTET* buffer;
};
void InstallJpegFileDestination(j_compress_ptr cinfo, CFile* file);
