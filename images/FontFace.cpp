/*
 * Opens font files through FreeType and renders single characters into 32-bit frames. Each face
 * owns a heap record with its file and the stream FreeType reads it by, while g_freeType holds the
 * library shared by them and counts the open faces. The first face starts the library and the last
 * one to go shuts it down, so construction and destruction keep that count exact. The end of the
 * code keeps the list of font files, filled once until it is told to forget.
 */
#include "images/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <algorithm>
#include <new>

#include "foundation/CFile.h"
#include "foundation/Color.h"
#include "foundation/DString.h"
#include "foundation/DataError.h"
#include "foundation/FileEnumeration.h"
#include "images/CFrame.h"
#include "images/TestSeams.h"
#include "objects/FileNameList.h"
#include "platform/Process.h"

// FreeType keeps a pointer to stream, and stream points to file, so the record must stay at one
// address and outlive the face.
struct FreeTypeFaceRecord
{
    FT_Face face = nullptr;
    float pointSize = 0.0f;
    // 0 means not captured yet; RenderGlyph fills it in.
    uint32_t lineHeight = 0;
    CFile file;
    FT_StreamRec stream{};
    FT_Open_Args openArgs{};
};

namespace
{
struct FreeTypeLibrary
{
    FT_Library library = nullptr;
    // Counts faces that opened successfully; ReleaseLibraryIfUnused shuts the library down when
    // this is 0.
    uint32_t faceCount = 0;
};

FreeTypeLibrary g_freeType;

// Font failures end the process with status 1 after a "FATAL ERROR" report.
[[noreturn]] void FatalFontError(const char* text, int error)
{
    DString message;
    message.Format("%s\n  error = 0x%04x\n", text, unsigned(error));
    ShowFatalError("FATAL ERROR", message.CStr());
    Process_Exit(1);
}

// FreeType takes a result of 0 as success for a seek, but as failure for a read with a count above
// 0. A failed Seek therefore reports a read error.
unsigned long FontStream_Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    // A count of 0 is FreeType's seek request: nothing to read.
    if (count == 0)
        return 0;
    CFile* file = static_cast<CFile*>(stream->descriptor.pointer);
    if (!file->Seek(uint32_t(offset)))
        return 0;
    return file->Read(buffer, uint32_t(count));
}

void FontStream_Close(FT_Stream stream)
{
    // The file object stays in the record until the face is released.
    static_cast<CFile*>(stream->descriptor.pointer)->Close();
}

// Releases what an opened or half-opened record holds.
void DestroyRecord(FreeTypeFaceRecord* record)
{
    // FT_Done_Face closes the stream through FontStream_Close, so it has to run before the record
    // holding the file is deleted.
    if (record->face)
        FT_Done_Face(record->face);
    delete record;
}

// Also called after a failed open, when a library started just for that face would otherwise stay
// up with no users.
void ReleaseLibraryIfUnused()
{
    if (g_freeType.faceCount == 0 && g_freeType.library)
    {
        FT_Done_FreeType(g_freeType.library);
        g_freeType.library = nullptr;
    }
}
} // namespace

FreeTypeFace::FreeTypeFace(const char* fileName, float pointSize) : m_record(new FreeTypeFaceRecord)
{
    if (!g_freeType.library)
    {
        const FT_Error error = FT_Init_FreeType(&g_freeType.library);
        if (error)
        {
            g_freeType.library = nullptr;
            delete m_record;
            m_record = nullptr;
            FatalFontError("Could not initialize FreeType library", error);
        }
    }

    FreeTypeFaceRecord* record = m_record;
    bool opened = record->file.Open(fileName, kFileOwnHandle | kFileRead);
    if (opened)
    {
        // FreeType does its own bounds checks against this size, so it must be set before the face
        // is opened.
        record->stream.size = record->file.GetSize();
        record->stream.descriptor.pointer = &record->file;
        record->stream.read = &FontStream_Read;
        record->stream.close = &FontStream_Close;
        record->openArgs.flags = FT_OPEN_STREAM;
        record->openArgs.stream = &record->stream;
        // Index 0 picks the first face in the file.
        opened = FT_Open_Face(g_freeType.library, &record->openArgs, 0, &record->face) == 0;
    }
    if (!opened)
    {
        // Nothing of the failed face may outlive the report (tests go on).
        record->face = nullptr;
        DestroyRecord(record);
        m_record = nullptr;
        ReleaseLibraryIfUnused();
        DString text(fileName);
        text += " is not a font file or could not be opened";
        FatalFontError(text.CStr(), 0);
    }

    // FreeType sizes are in 1/64 units: 12.5 points become 800, which at 72 dots per inch is 12.5
    // pixels.
    const FT_F26Dot6 size = FT_F26Dot6(pointSize * 64.0f);
    FT_Set_Char_Size(record->face, size, size, 72, 72);
    record->pointSize = pointSize;
    record->lineHeight = 0;
    // Counted last, so a face that failed to open is never part of the count.
    ++g_freeType.faceCount;
}

FreeTypeFace::~FreeTypeFace()
{
    if (!m_record)
        return;
    // The face must go before the library, since FT_Done_FreeType releases remaining faces itself.
    // Clearing the pointer afterwards keeps DestroyRecord from releasing it a second time.
    FT_Done_Face(m_record->face);
    m_record->face = nullptr;
    --g_freeType.faceCount;
    ReleaseLibraryIfUnused();
    DestroyRecord(m_record);
    m_record = nullptr;
}

uint32_t FreeTypeFace::GetLineHeight() const
{
    return m_record->lineHeight;
}

// A font without a Unicode charmap gives false here, whereas RenderGlyph treats that as fatal.
bool FreeTypeFace::HasCharacter(uint32_t code) const
{
    FT_Face face = m_record->face;
    return FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 && FT_Get_Char_Index(face, code) != 0;
}

bool FreeTypeFace::RenderGlyph(CFrame* frame, uint32_t code, const CColor* colour)
{
    FT_Face face = m_record->face;
    const FT_Error mapError = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (mapError)
        FatalFontError("Invalid charmap.\n", mapError);

    // A character the font lacks gets index 0, its missing-glyph shape.
    const FT_UInt index = FT_Get_Char_Index(face, code & 0xFFFFu);
    // Embedded bitmaps are ignored, so the glyph is rendered from its outline at the chosen size.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP))
        return false;
    FT_Glyph glyph = nullptr;
    // This makes a copy independent of the face's glyph slot, which each path from here on must
    // free with FT_Done_Glyph.
    if (FT_Get_Glyph(face->glyph, &glyph) || !glyph)
        return false;
    // The last argument lets FreeType destroy the outline glyph once the bitmap has replaced it.
    // On failure glyph is still the outline and is freed here.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1))
    {
        FT_Done_Glyph(glyph);
        return false;
    }
    const FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;

    // Font metrics are in 1/64 pixel: an advance of 640 is 10 pixels.
    const int32_t advance = int32_t(face->glyph->advance.x >> 6);
    const int32_t ascent = int32_t(face->size->metrics.ascender >> 6);
    // The descender is negative below the baseline, so it is negated before the shift: -200 gives
    // 3, while shifting first would give -4.
    const int32_t descent = int32_t((-face->size->metrics.descender) >> 6);
    const int32_t left = bitmapGlyph->left;
    const int32_t top = bitmapGlyph->top;
    if (m_record->lineHeight == 0)
        m_record->lineHeight = uint32_t(std::max(ascent, 0));

    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
    {
        const int32_t bitmapWidth = int32_t(bitmap.width);
        const int32_t bitmapRows = int32_t(bitmap.rows);
        // The bitmap can be wider than the advance, and a space has an advance but no bitmap; the
        // 1 keeps the cell from being empty.
        const int32_t width = std::max({bitmapWidth, advance, 1});
        const int32_t height = std::max({ascent + descent, bitmapRows, 1});
        frame->Create(uint32_t(std::min(width, 0xFFFF)), uint32_t(std::min(height, 0xFFFF)), 32);

        // The coverage becomes alpha under the font colour, placed with the
        // baseline at row ascent and clipped to the cell.
        uint8_t* bits = frame->GetBits();
        const uint32_t* rows = frame->GetPlane0RowOffsets();
        const int32_t cellWidth = frame->GetWidth();
        const int32_t cellHeight = frame->GetHeight();
        for (int32_t r = 0; bits && r < bitmapRows; ++r)
        {
            // top is the height of the bitmap's first row above the baseline: with ascent 12 and
            // top 9 the glyph starts at row 3.
            const int32_t y = ascent - top + r;
            if (y < 0 || y >= cellHeight)
                continue;
            // pitch is signed, so the row offset is computed in a signed type.
            const uint8_t* coverage = bitmap.buffer + ptrdiff_t(r) * bitmap.pitch;
            uint8_t* row = bits + size_t(rows[y]) * 4;
            for (int32_t c = 0; c < bitmapWidth; ++c)
            {
                // left may be negative when a glyph reaches back before its origin; those columns
                // are cut off.
                const int32_t x = left + c;
                if (x < 0 || x >= cellWidth)
                    continue;
                uint8_t* pixel = row + size_t(x) * 4;
                pixel[0] = colour->blue;
                pixel[1] = colour->green;
                pixel[2] = colour->red;
                pixel[3] = coverage[c];
            }
        }
        frame->SetOffset(0, int16_t(1 - descent));
    }
    FT_Done_Glyph(glyph);
    return true;
}

uint32_t FreeType_GetFaceCount()
{
    return g_freeType.faceCount;
}

bool FreeType_IsLibraryUp()
{
    return g_freeType.library != nullptr;
}

namespace
{
bool g_fontFilesListed = false;
}

FileNameList* GetFontFileList()
{
    // Destroyed at exit, after the fonts that name its items.
    static FileNameList* list = new (std::nothrow) FileNameList;
    return list;
}

void FontFileList::Build()
{
    if (g_fontFilesListed)
        return;
    FileSearchSpec spec;
    spec.SetFolderAndExtension("Resources/", "ttf");
    GetFontFileList()->Fill(spec, 0);
    g_fontFilesListed = true;
}

// Clears just the flag; the list keeps its items until Build calls Fill again.
void FontFileList::Forget()
{
    g_fontFilesListed = false;
}
