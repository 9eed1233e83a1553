/*
 * Connects libjpeg to JPEG bytes held in memory, to a CFile for output and to error handling by
 * longjmp. The install functions store callbacks in libjpeg's structures, and libjpeg calls them
 * while it decodes or encodes. Each record begins with libjpeg's own struct, so a callback can
 * cast the pointer it gets back to the whole record. The error manager must be set up before the
 * coder is created, and the source or destination installed after that, because their records come
 * from the coder's memory manager.
 */
#include "images/JpegStreams.h"

#include <cstring>

#include <jerror.h>

#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "foundation/DataError.h"

namespace
{
// libjpeg does not expect this handler to return, so it formats the text into the manager and
// jumps. The function that called setjmp must still be running.
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void JpegOutputMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    const char* source = reinterpret_cast<JpegErrorManager*>(cinfo->err)->source;
    if (!source || !*source)
    {
        ShowMessageBox("JPEG Error", text);
        return;
    }
    DString named;
    named.Format("The picture \"%s\": %s", source, text);
    ShowMessageBox("JPEG Error", named.CStr());
}

// Declared early because SourceDataUsedUp recognises the memory source by this function's address.
boolean JpegMemorySource_Fill(j_decompress_ptr cinfo);

// Whether the decoder reads through the memory source and asked it for more
// than the data held (what follows is the end marker the source put in).
bool SourceDataUsedUp(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return false;
    const jpeg_source_mgr* source = reinterpret_cast<j_decompress_ptr>(cinfo)->src;
    // Only a source using this fill function is a JpegMemorySource; the cast below would be wrong
    // for another kind.
    if (!source || source->fill_input_buffer != &JpegMemorySource_Fill)
        return false;
    const auto* memory = reinterpret_cast<const JpegMemorySource*>(source);
    return memory->dataEnded;
}

// Negative levels are warnings and the rest trace messages. A decoder's warning becomes an error
// unless the data has run out; what remains goes to libjpeg's own handler, which counts warnings.
void JpegEmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->is_decompressor && !SourceDataUsedUp(cinfo))
        JpegErrorExit(cinfo);
    reinterpret_cast<JpegErrorManager*>(cinfo->err)->libraryEmit(cinfo, level);
}

void JpegMemorySource_Init(j_decompress_ptr cinfo)
{
    reinterpret_cast<JpegMemorySource*>(cinfo->src)->startOfFile = TRUE;
}

boolean JpegMemorySource_Fill(j_decompress_ptr cinfo)
{
    auto* source = reinterpret_cast<JpegMemorySource*>(cinfo->src);
    size_t n;
    // A file of 10000 bytes arrives as chunks of 4096, 4096 and 1808.
    if (source->position < source->size)
    {
        n = source->size - source->position;
        if (n > kJpegChunkBytes)
            n = kJpegChunkBytes;
        std::memcpy(source->buffer, source->data + source->position, n);
        source->position += uint32_t(n);
    }
    else
    {
        // Still set here only if no chunk was ever delivered, which means the data is empty.
        if (source->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // Must be set before the warning is raised, or JpegEmitMessage would turn it into an error
        // and jump out.
        source->dataEnded = TRUE;
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // An end-of-image marker, so a cut-off image ends cleanly.
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        n = 2;
    }
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = n;
    source->startOfFile = FALSE;
    return TRUE;
}

void JpegMemorySource_Skip(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = cinfo->src;
    // With 1000 bytes buffered, a skip of 5000 drops those, refills with 4096 and steps over 4000,
    // leaving 96. Past the end each refill still gives 2 bytes, so the loop ends.
    while (size_t(count) > source->bytes_in_buffer)
    {
        count -= long(source->bytes_in_buffer);
        JpegMemorySource_Fill(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

void JpegMemorySource_Term(j_decompress_ptr) {}

void JpegFileDestination_Init(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<JpegFileDestination*>(cinfo->dest);
    // The image pool is released when the image is finished or destroyed, so each image gets its
    // buffer here.
    dest->buffer = static_cast<JOCTET*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, kJpegChunkBytes));
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kJpegChunkBytes;
}

boolean JpegFileDestination_Empty(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<JpegFileDestination*>(cinfo->dest);
    // Writes the whole buffer without consulting free_in_buffer, which libjpeg need not have
    // brought up to date at this call.
    if (dest->file->Write(dest->buffer, kJpegChunkBytes) != kJpegChunkBytes)
        ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kJpegChunkBytes;
    return TRUE;
}

// Writes the last partial buffer: with 4000 bytes free, 96 are written.
void JpegFileDestination_Term(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<JpegFileDestination*>(cinfo->dest);
    const uint32_t n = uint32_t(kJpegChunkBytes - dest->pub.free_in_buffer);
    if (n > 0 && dest->file->Write(dest->buffer, n) != n)
        ERREXIT(cinfo, JERR_FILE_WRITE);
}
} // namespace

jpeg_error_mgr* InitJpegErrorManager(JpegErrorManager* manager)
{
    // jpeg_std_error fills in every handler, so the replacements must follow it, and libjpeg's
    // emit_message is saved before it is overwritten.
    jpeg_error_mgr* err = jpeg_std_error(&manager->pub);
    err->error_exit = &JpegErrorExit;
    err->output_message = &JpegOutputMessage;
    manager->libraryEmit = err->emit_message;
    err->emit_message = &JpegEmitMessage;
    manager->message[0] = 0;
    manager->source = nullptr;
    return err;
}

void InstallJpegMemorySource(j_decompress_ptr cinfo, const uint8_t* data, uint32_t size)
{
    if (!cinfo->src)
    {
        const j_common_ptr common = reinterpret_cast<j_common_ptr>(cinfo);
        auto* source = static_cast<JpegMemorySource*>(
            (*cinfo->mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(JpegMemorySource)));
        source->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(common, JPOOL_PERMANENT, kJpegChunkBytes));
        cinfo->src = &source->pub;
    }
    auto* source = reinterpret_cast<JpegMemorySource*>(cinfo->src);
    source->pub.init_source = &JpegMemorySource_Init;
    source->pub.fill_input_buffer = &JpegMemorySource_Fill;
    source->pub.skip_input_data = &JpegMemorySource_Skip;
    source->pub.resync_to_restart = &jpeg_resync_to_restart;
    source->pub.term_source = &JpegMemorySource_Term;
    source->data = data;
    source->size = size;
    source->position = 0;
    source->startOfFile = TRUE;
    source->dataEnded = FALSE;
    // An empty buffer makes libjpeg's first read call the fill function.
    source->pub.bytes_in_buffer = 0;
    source->pub.next_input_byte = nullptr;
}

void InstallJpegFileDestination(j_compress_ptr cinfo, CFile* file)
{
    // The record is allocated once per compressor and reused; its buffer is set later, by the init
    // callback.
    if (!cinfo->dest)
    {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JpegFileDestination)));
    }
    auto* dest = reinterpret_cast<JpegFileDestination*>(cinfo->dest);
    dest->pub.init_destination = &JpegFileDestination_Init;
    dest->pub.empty_output_buffer = &JpegFileDestination_Empty;
    dest->pub.term_destination = &JpegFileDestination_Term;
    dest->file = file;
}
