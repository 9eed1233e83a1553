/*
 * Brings a frame into memory from the cheapest source still up to date: the built frame file, the
 * source cache, or the original image. BuildFromSource compares file times to choose among them,
 * and writes the built file again when it had to go further back. The source cache keeps a 32-bit
 * picture before its final depth conversion, either as packed planes or as a JPEG with a separate
 * alpha plane, and ApplyConverters turns it into the depth wanted. LoadFrame sits on top: it
 * creates the frame object, from its text file if there is one, and then has it built.
 */
#include "images/FrameBuild.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/Compress.h"
#include "foundation/DString.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/LoadingLines.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/CFrameImageIO.h"
#include "images/DepthConverter.h"
#include "images/FrameConverter.h"
#include "images/FrameFileNames.h"
#include "images/JpegIO.h"
#include "images/PixelFormat.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/EditorHooks.h"
#include "objects/VirtualArrayOf.h"

namespace
{
constexpr int kCacheZlibLevel = 9;
// The form is the first byte WriteSourceCache writes; ReadSourceCache takes any value other than
// this one as planar.
constexpr uint8_t kFormJpeg = 0;
constexpr uint8_t kFormPlanar = 1;
constexpr uint32_t kWriteFlags = kFileCreate | kFileWrite | kFileCreateFolders;

// Alpha keeps few levels so the plane packs well: the faint and the nearly
// opaque ends snap to 0 and 255, the rest to multiples of 8. The first byte
// is stored as it is.
void QuantiseAlpha(uint8_t* alpha, uint32_t count)
{
    for (uint32_t i = 1; i < count; ++i)
    {
        // Examples: 3 becomes 8, so a faint pixel never vanishes, 100 becomes 96, 250 becomes 248
        // and 251 becomes 255.
        const uint8_t a = alpha[i];
        if (a >= 251)
            alpha[i] = 255;
        else if (a != 0)
            alpha[i] = (a / 8) ? uint8_t((a / 8) * 8) : 8;
    }
}

// Replaces each byte by its difference from the one before, which makes smooth planes pack better.
// It runs from the end so that the previous byte is still the original: 10, 12, 11 becomes 10, 2,
// 255.
void DeltaEncode(uint8_t* plane, uint32_t count)
{
    for (uint32_t i = count; i-- > 1;)
        plane[i] = uint8_t(plane[i] - plane[i - 1]);
}

// Undoes DeltaEncode, running forward because each step needs the byte already restored. The sum
// wraps at 256: 10, 2, 255 gives 10, 12, 11 again.
void DeltaDecode(uint8_t* plane, uint32_t count)
{
    for (uint32_t i = 1; i < count; ++i)
        plane[i] = uint8_t(plane[i] + plane[i - 1]);
}

// Lowest byte first, whatever the machine's own order.
void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// The frame's pixels as a 32-bit frame of the same size, drawn through
// "Normal" at the frame's origin, pitch = width.
bool DrawTo32(CFrame& frame, CFrame& out)
{
    CBlitType* normal = BlitType_GetNormal();
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    out.Create(width, height, 32);
    // An empty frame counts as drawn; there is nothing to blit.
    if (!width || !height)
        return true;
    if (!normal || !out.GetBits() || !normal->FindBlitter(&frame, &out))
        return false;
    // Clearing first means that pixels the blit leaves alone end up as 0 in all four channels.
    out.FillWithByte(0);
    const FrameRect whole{0, 0, int32_t(width), int32_t(height)};
    out.BlitPreclipped(&frame, &whole, &whole, normal);
    return true;
}

// False also when the chain has no depth step.
bool ChainKeepOption(const FrameConverter& chain)
{
    const auto* depth = dynamic_cast<const DepthConverterStep*>(chain.FindStep(DepthConverterStep::kTypeId));
    return depth && depth->IsDithering();
}

// Either kind counts, and ApplyConverters then adds the plain kRunLength step for both.
bool ChainHasRunLength(const FrameConverter& chain)
{
    return chain.HasStep(ConverterStep::kRunLength) || chain.HasStep(ConverterStep::kRunLengthOpaqueAndAlpha);
}

bool WriteBuiltFile(CFrame& frame, const char* frameFile, uint32_t flags)
{
    CFile file;
    if (!file.Open(frameFile, flags | kWriteFlags))
        return false;
    if (!frame.WriteFrameFile(&file))
    {
        // A partly written file is abandoned instead of closed, so that it does not pass for a
        // finished one.
        file.Abandon();
        return false;
    }
    return file.Close();
}
} // namespace

const char* GetFrameSourceTypes()
{
    return "TGA,RLA";
}

const char* GetFrameTextFileExtension()
{
    return "txt";
}

void GetSourceCacheFileName(DString* out, const char* folder, const char* name)
{
    out->Format("%s/%s/%s.Frame", File_GetCacheFolderName(), folder, name);
}

// The JPEG has to win by about 5 percent after a 200-byte handicap. Against 10000 planar bytes,
// 9000 gives 9684 and is chosen, while 9400 gives 10105 and is not.
bool SourceCache_PrefersJpeg(uint32_t planarSize, uint32_t jpegSize)
{
    const double factor = double(1.0526316f);
    return (double(jpegSize) + 200.0) * factor < double(planarSize);
}

// Converts the frame in place with a fresh chain. A target depth below 1 means the screen's depth,
// or 8 bits while no screen depth is set.
bool ApplyConverters(CFrame& frame, bool keepOption, bool addRunLength, int32_t targetDepth)
{
    int32_t depth = targetDepth;
    if (depth < 1)
        depth = GetScreenBitDepth() ? int32_t(GetScreenBitDepth()) : 8;
    FrameConverter chain;
    chain.SetTargetDepth(depth);
    FrameConverter* step = new (std::nothrow) DepthConverterStep(keepOption, depth);
    // The chain owns the step once AddStepObject accepts it; the delete is for a refused step.
    if (!step || !chain.AddStepObject(step))
    {
        delete step;
        return false;
    }
    if (addRunLength)
        chain.AddStep(ConverterStep::kRunLength);
    return chain.Apply(frame);
}

// ---- The source cache --------------------------------------------------------------

bool CFrame::WriteSourceCache(CFile* file, int quality, bool lossless)
{
    const uint32_t width = GetWidth();
    const uint32_t height = GetHeight();
    const uint32_t n = width * height;
    const uint8_t* pixels = GetBits();
    // The loops below treat the pixels as one run of n * 4 bytes, so the frame must be 32-bit with
    // no padding between rows. An empty frame passes and is written in planar form.
    if (!file || (n && (!pixels || GetBitDepth() != 32 || GetPitch() != width)))
        return false;

    // Planar form: red, green, blue and alpha planes, delta-coded.
    std::vector<uint8_t> planes(size_t(n) * 4);
    for (uint32_t i = 0; i < n; ++i)
    {
        // Frame pixels are stored blue, green, red, alpha, while the planes start with red;
        // ReadSourceCache reverses the same mapping.
        planes[i] = pixels[i * 4 + 2];
        planes[n + i] = pixels[i * 4 + 1];
        planes[2 * size_t(n) + i] = pixels[i * 4 + 0];
        planes[3 * size_t(n) + i] = pixels[i * 4 + 3];
    }
    uint8_t* alpha = planes.data() + 3 * size_t(n);
    QuantiseAlpha(alpha, n);
    // Copied after the quantising but before the loop below encodes the planes; taken later, this
    // alpha would be delta-coded twice.
    std::vector<uint8_t> alphaPlane(alpha, alpha + n);
    DeltaEncode(alphaPlane.data(), n);
    // Each plane is coded by itself, so its first byte stays a plain value and DeltaDecode can
    // start on it.
    for (uint32_t p = 0; p < 4; ++p)
        DeltaEncode(planes.data() + p * size_t(n), n);

    std::vector<uint8_t> planar{kFormPlanar};
    std::vector<uint8_t> block;
    if (!Compress_PackBlock(planes.data(), n * 4, kCacheZlibLevel, block))
        return false;
    planar.insert(planar.end(), block.begin(), block.end());
    // The size follows the packed block, the order in which ReadSourceCache reads them. The JPEG
    // form stores no size, since the JPEG carries its own.
    AppendU32(planar, width);
    AppendU32(planar, height);

    // JPEG form: the colour as a JPEG file, the alpha plane packed beside it.
    const bool tryJpeg = !IsNoJpeg() && !lossless && n != 0;
    std::vector<uint8_t> jpegForm;
    bool jpegOk = false;
    if (tryJpeg)
    {
        CFile memory;
        memory.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
        std::vector<uint8_t> alphaBlock;
        if (WriteFrameAsJpeg(*this, memory, quality) &&
            Compress_PackBlock(alphaPlane.data(), n, kCacheZlibLevel, alphaBlock))
        {
            const uint32_t jpegSize = memory.GetSize();
            jpegForm.resize(1 + 4 + jpegSize);
            jpegForm[0] = kFormJpeg;
            // The stored length counts its own four bytes: a JPEG of 1000 bytes is stored as 1004,
            // and the alpha block begins that far from the start of the length field.
            const uint32_t length = jpegSize + 4;
            for (int i = 0; i < 4; ++i)
                jpegForm[1 + i] = uint8_t(length >> (8 * i));
            // Writing left the position at the end, so it goes back before the JPEG is read out.
            memory.Seek(0);
            jpegOk = memory.Read(jpegForm.data() + 5, jpegSize) == jpegSize;
            jpegForm.insert(jpegForm.end(), alphaBlock.begin(), alphaBlock.end());
        }
        memory.Close();
    }
    // A JPEG that failed counts as huge, and the planar form, which is complete by now, is written
    // instead.
    const uint32_t jpegSize = jpegOk ? uint32_t(jpegForm.size()) : 0x7FFFFFFFu;
    if (tryJpeg && jpegOk && SourceCache_PrefersJpeg(uint32_t(planar.size()), jpegSize))
        return file->Write(jpegForm.data(), uint32_t(jpegForm.size())) == jpegForm.size();
    return file->Write(planar.data(), uint32_t(planar.size())) == planar.size();
}

bool CFrame::ReadSourceCache(CFile* file)
{
    // The old picture goes first, so a failed read does not leave it in the frame.
    FreePixels();
    DetachPaletteHolder();
    uint8_t form = 0;
    if (!file || file->Read(&form, 1) != 1)
        return false;

    if (form != kFormJpeg)
    {
        uint32_t size = 0;
        // The block is ours to release with std::free, on the error paths as well.
        uint8_t* block = Compress_ReadBlock(*file, size);
        if (!block)
            return false;
        uint32_t width = 0, height = 0;
        file->ReadU32(width).ReadU32(height);
        // The plane size comes from the block and the pixel count from the
        // header: they must agree, or the planes would be read past their end.
        const uint64_t n = uint64_t(width) * height;
        if (!PictureLimit{}.Allows(width, height) || n == 0 || uint64_t(size) != 4 * n)
        {
            std::free(block);
            return false;
        }
        Create(width, height, 32);
        uint8_t* pixels = GetBits();
        if (!pixels)
        {
            std::free(block);
            return false;
        }
        // Planes are decoded separately, as they were encoded; running on from one into the next
        // would add the last red value to the first green one.
        for (uint32_t p = 0; p < 4; ++p)
            DeltaDecode(block + p * n, uint32_t(n));
        for (uint64_t i = 0; i < n; ++i)
        {
            pixels[i * 4 + 0] = block[2 * n + i];
            pixels[i * 4 + 1] = block[n + i];
            pixels[i * 4 + 2] = block[i];
            pixels[i * 4 + 3] = block[3 * n + i];
        }
        std::free(block);
        return true;
    }

    // Position of the length field, from which the length is counted. With start 9 and length 1004
    // the JPEG occupies bytes 13 to 1012 and the alpha block starts at 1013.
    const uint32_t start = file->Tell();
    uint32_t length = 0;
    file->ReadU32(length);
    // The stored length must lie inside the file.
    if (length < 4 || length > file->GetSize() - start)
        return false;
    // The check above also keeps length - 4 from wrapping around to a huge size.
    std::vector<uint8_t> jpeg(length - 4);
    if (file->Read(jpeg.data(), length - 4) != length - 4)
        return false;
    uint32_t width = 0, height = 0;
    DString name;
    file->GetName(name);
    uint8_t* colour = DecodeJpegBytes(jpeg.data(), uint32_t(jpeg.size()), width, height, name.CStr());
    if (!colour)
        return false;
    file->Seek(start + length);
    uint32_t alphaSize = 0;
    uint8_t* alpha = Compress_ReadBlock(*file, alphaSize);
    // The alpha plane must have exactly one byte per pixel of the decoded JPEG, or the copy loop
    // would run past it. std::free accepts null, so both buffers can be released here whichever
    // one failed.
    const uint64_t n = uint64_t(width) * height;
    if (!alpha || uint64_t(alphaSize) != n || width > 0xFFFF || height > 0xFFFF)
    {
        std::free(colour);
        std::free(alpha);
        return false;
    }
    DeltaDecode(alpha, alphaSize);
    Create(width, height, 32);
    uint8_t* pixels = GetBits();
    if (pixels)
    {
        for (uint64_t i = 0; i < n; ++i)
        {
            // The decoded colour has three bytes per pixel in the frame's own channel order, so
            // the bytes are copied straight across.
            pixels[i * 4 + 0] = colour[i * 3 + 0];
            pixels[i * 4 + 1] = colour[i * 3 + 1];
            pixels[i * 4 + 2] = colour[i * 3 + 2];
            pixels[i * 4 + 3] = alpha[i];
        }
    }
    std::free(colour);
    std::free(alpha);
    return pixels != nullptr;
}

bool CFrame::SaveSourceCacheFile(const char* folder, const char* name, int quality, bool lossless)
{
    DString path;
    GetSourceCacheFileName(&path, folder, name);
    // The cache is written from a 32-bit copy, so the frame itself may have any depth that
    // "Normal" can draw, and it keeps its pixels.
    CFrame scratch;
    if (!DrawTo32(*this, scratch))
        return false;
    CFile file;
    if (!file.Open(path.CStr(), kWriteFlags))
        return false;
    // The offsets stand before the picture data and must be read back before it. A negative one
    // survives the trip: -2 is written as 0xFFFFFFFE, and its low 16 bits, 0xFFFE, are -2 again as
    // int16_t.
    file.WriteU32(uint32_t(GetXOffset())).WriteU32(uint32_t(GetYOffset()));
    if (!scratch.WriteSourceCache(&file, quality, lossless))
    {
        file.Abandon();
        return false;
    }
    return file.Close();
}

bool CFrame::LoadSourceCacheFile(const char* folder, const char* name)
{
    DString path;
    GetSourceCacheFileName(&path, folder, name);
    CFile file;
    if (!file.Open(path.CStr(), kFileRead | kFileWholeInMemory))
        return false;
    uint32_t x = 0, y = 0;
    file.ReadU32(x).ReadU32(y);
    const bool ok = ReadSourceCache(&file);
    SetOffset(int16_t(x & 0xFFFF), int16_t(y & 0xFFFF));
    return ok;
}

// ---- Building ------------------------------------------------------------------------------

bool CFrame::BuildFromSource(const char* folder, const char* name, FrameConverter* converters, bool useCache,
                             uint32_t flags)
{
    DetachPaletteHolder();
    FreePixels();
    // 0 when no converters are given or they have no target depth of their own.
    const int32_t givenDepth = converters ? converters->GetStoredTargetDepth() : 0;
    DString frameFile;
    GetFrameFileName(&frameFile, folder, name, givenDepth > 0 ? uint32_t(givenDepth) : 0, useCache);
    DString cacheFile;
    GetSourceCacheFileName(&cacheFile, folder, name);
    const bool generic = UseGenericImageFiles();
    // A frame inside an archive cannot be written back, so the search for newer sources is skipped
    // and a read failure is fatal.
    const bool inArchive = File_IsInArchive(frameFile.CStr(), flags);

    CFrameImageIO* reader = nullptr;
    bool fromSource = false;
    if (!inArchive)
    {
        // The source lives beside the frame as "-name" first, then as "name".
        DString prefixed("-");
        prefixed += name;
        // The reader belongs to this method and is deleted once the frame is read or built.
        reader = CFrameImageIO::FindForFile(folder, prefixed.CStr(), flags);
        if (!reader)
            reader = CFrameImageIO::FindForFile(folder, name, flags);
        DString textFile;
        textFile.Format("%s/%s.%s", folder, name, GetFrameTextFileExtension());
        const uint32_t depth = GetScreenBitDepth();
        // The image is built again when its source, or its settings text, is newer than the built
        // file. The palette counts too while the screen has 8 bits or no depth yet, and a reader
        // may demand a rebuild regardless of times.
        fromSource = (reader && File_IsNewer(reader->GetFileName().CStr(), flags, frameFile.CStr(), flags)) ||
                     ((depth == 0 || depth == 8) &&
                      File_IsNewer("Cache/Palettes/GamePalette.pal", flags, frameFile.CStr(), flags)) ||
                     File_IsNewer(textFile.CStr(), flags, frameFile.CStr(), flags) ||
                     (reader && reader->ForcesRebuild());
    }

    bool fromCache = false;
    if (!fromSource)
    {
        // Built files carry the time of the cache they came from, so any difference, older or
        // newer, makes them stale.
        const bool stale = generic && File_GetTime(cacheFile.CStr(), flags, kFileTimeWrite) !=
                                          File_GetTime(frameFile.CStr(), flags, kFileTimeWrite);
        CFile file;
        if (stale || !file.Open(frameFile.CStr(), flags | kFileRead))
        {
            fromCache = true;
        }
        else
        {
            if (ReadFrameFile(&file))
            {
                file.Close();
                delete reader;
                return true;
            }
            if (inArchive)
            {
                DString text;
                text.Format("Frame \"%s\" could not be re-built because it is storred in an achive", frameFile.CStr());
                FatalDataError("Fatal Error loading a frame", text.CStr());
            }
            // A built file that does not read (damaged, or from a version
            // with other limits) is thrown away and built again below.
            file.Close();
            // fromCache stays false here, so the rebuild goes to the source image and passes over
            // the cache.
            File_Delete(frameFile.CStr(), flags);
        }
    }

    if (fromCache && !LoadSourceCacheFile(folder, name))
    {
        // A cache that does not read leaves the built file as it was
        // (writing it would stamp an empty frame as current); the frame is
        // built from its source where there is one, else stays empty.
        FreePixels();
        fromCache = false;
        if (!reader)
            return false;
    }
    if (fromCache)
    {
        delete reader;
        // The chain is not run itself; its options are read and ApplyConverters makes a new chain
        // from them, because the cached picture has already been through the other steps.
        FrameConverter* chain = converters ? converters : &GetDefaultFrameConverters();
        const int32_t depth = converters ? converters->GetTargetDepth() : int32_t(GetScreenBitDepth());
        ApplyConverters(*this, ChainKeepOption(*chain), ChainHasRunLength(*chain), depth);
        WriteBuiltFile(*this, frameFile.CStr(), flags);
        // Must come after the write, which gives the file a new time. Without the stamp the file
        // would look stale at the next load.
        File_SetTime(frameFile.CStr(), File_GetTime(cacheFile.CStr(), flags, kFileTimeWrite), flags, kFileTimeWrite);
        return true;
    }

    DString line;
    line.Format("Building Frame \"%s\" from Source File", name);
    LoadingLines_AddLine(line.CStr());
    if (!reader)
        return false;
    FrameConverter local;
    bool keepOption = false;
    bool addRunLength = false;
    if (generic)
    {
        // The image is read at full quality, without the final depth
        // conversion; the cache keeps it so, and the built file gets the
        // depth and run-length steps afterwards.
        (converters ? *converters : GetDefaultFrameConverters()).CopyStepsTo(local);
        // Both options have to be read before the steps they come from are removed.
        keepOption = ChainKeepOption(local);
        addRunLength = ChainHasRunLength(local);
        local.RemoveStep(ConverterStep::kDepth);
        local.RemoveStep(ConverterStep::kRunLength);
        local.RemoveStep(ConverterStep::kRunLengthOpaqueAndAlpha);
    }
    bool ok = reader->LoadFrame(this, generic ? &local : converters, flags);
    if (ok && generic)
    {
        // The frame is saved and read straight back so that it shows what the cache holds, with
        // quantised alpha and possible JPEG loss. The first build then matches later ones made
        // from the cache.
        SaveSourceCacheFile(folder, name, GetCacheJpegQuality(), IsCacheLossless());
        LoadSourceCacheFile(folder, name);
        ApplyConverters(*this, keepOption, addRunLength, local.GetStoredTargetDepth());
    }
    if (ok)
    {
        // A failed write does not fail the load; the frame in memory is complete either way.
        WriteBuiltFile(*this, frameFile.CStr(), flags);
        // Stamped with the cache's time, as a build from the cache is: a
        // built file whose time differs counts as stale, and the next start
        // would convert the picture again.
        if (generic)
            File_SetTime(frameFile.CStr(), File_GetTime(cacheFile.CStr(), flags, kFileTimeWrite), flags,
                         kFileTimeWrite);
    }
    delete reader;
    return ok;
}

// Returns a new frame that the caller owns, or null when it could not be created or built.
CFrame* LoadFrame(const char* folder, const char* name, FrameConverter* converters, bool useCache, uint32_t flags,
                  CClassInfo* defaultClass)
{
    DString textFile;
    textFile.Format("%s/%s.%s", folder, name, GetFrameTextFileExtension());
    CObject* object = nullptr;
    if (File_IsLoadable(textFile.CStr(), flags))
        object = CObject::CreateFromFile(textFile.CStr(), flags, false, nullptr, false);
    // Noted before object is replaced below: a text file holding an object of another class still
    // counts, and so is not overwritten by the save further down.
    const bool fromFile = object != nullptr;
    CFrame* frame = dynamic_cast<CFrame*>(object);
    if (object && !frame)
        ReportInvalidItemClass(object, CFrame::SGetClassInfo(), textFile.CStr());
    if (!frame)
    {
        // Used without a text file or when its object is not a frame. defaultClass must derive
        // from CFrame, or the cast fails and null is returned.
        CClassInfo* info = defaultClass ? defaultClass : CFrame::SGetClassInfo();
        object = info->CreateObject(0, 0);
        frame = dynamic_cast<CFrame*>(object);
        if (!frame)
        {
            delete object;
            return nullptr;
        }
        frame->ResetToDefaults();
    }
    // The result is kept for later, so a new frame's settings file is written even when its
    // picture could not be built.
    const bool ok = frame->BuildFromSource(folder, name, converters, useCache, flags);
    // A frame of a richer class gets its settings file, so they can be
    // edited; never in the game's own data, where the defaults serve.
    if (!fromFile && frame->GetClassInfo() != CFrame::SGetClassInfo())
        SaveObjectUnlessGameData(frame, textFile.CStr(), flags);
    if (!ok)
    {
        delete frame;
        return nullptr;
    }
    return frame;
}
