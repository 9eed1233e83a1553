// The files of a sequence: the source folder with its "Properties.txt", the
// built file per display depth and the sheet cache, and the building of a
// sequence from its images.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/Compress.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/FileEnumeration.h"
#include "foundation/LoadingLines.h"
#include "foundation/ProfileSection.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/CFrameImageIO.h"
#include "images/CSequence.h"
#include "images/FrameConverter.h"
#include "images/FrameConverterSteps.h"
#include "images/PixelFormat.h"
#include "objects/CNamedValueList.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/DebugSwitch.h"
#include "objects/EditorHooks.h"
#include "objects/ObjectFileStream.h"
#include "platform/Process.h"
#include "platform/Spawn.h"

namespace
{
constexpr uint32_t kWriteFlags = kFileCreate | kFileWrite | kFileCreateFolders;
constexpr uint32_t kMaxSourceImages = 500;
constexpr uint32_t kSourceNameWidth = 200;

ProfileSection s_readSection("CSequence_ReadCustomPropBin", 0, 1.0f);

// A chain with a stored target depth above 0 decides, then the screen, and 8 is used while the
// screen reports 0. The result names the built file, so a null chain asks for the file of the
// current screen.
uint32_t DepthOf(const FrameConverter* chain)
{
    if (chain && chain->GetStoredTargetDepth() > 0)
        return uint32_t(chain->GetStoredTargetDepth());
    return GetScreenBitDepth() ? GetScreenBitDepth() : 8;
}

void CachePath(DString* out, const char* folder)
{
    *out = File_GetCacheFolderName();
    out->AppendPathText(folder);
}

void SettingsPath(DString* out, const char* folder, const char* name)
{
    out->Format("%s/-%s/Properties.txt", folder, name);
}

// Compares the two table entries as pointers. The null check keeps an unknown index from matching
// an unknown name, where both lookups could give null.
bool IsBlitType(uint32_t index, const char* name)
{
    CBlitType* type = BlitType_Get(index);
    return type && type == BlitType_Get(BlitTypeNames().Find(name, 0));
}

bool WriteBuilt(CSequence& sequence, const char* builtFile)
{
    CFile file;
    if (!file.Open(builtFile, kWriteFlags))
        return false;
    sequence.WriteBinary(&file);
    return file.Close();
}
} // namespace

// The return value says whether BuildFromImages stores its result under this path: false for 32
// bits, where the path is filled in all the same. Callers that just want the path ignore it.
bool GetSequenceFileName(DString* out, const char* folder, const char* name, const FrameConverter* chain)
{
    DString cache;
    CachePath(&cache, folder);
    switch (DepthOf(chain))
    {
    case 8: out->SetPathWithExtension(cache.CStr(), name, ".seq"); return true;
    case 16:
        if (UseGenericImageFiles())
        {
            // Generic 16-bit files get a dash before the name, so "Walk" becomes "-Walk" with
            // ".seq16" and does not share a file with the build that is not generic.
            DString dashed("-");
            dashed += name;
            out->SetPathWithExtension(cache.CStr(), dashed.CStr(), ".seq16");
        }
        else
        {
            out->SetPathWithExtension(cache.CStr(), name, ".seq16");
        }
        return true;
    case 24: out->SetDerivedFilePath(cache.CStr(), name, ".seq24"); return true;
    case 32: out->SetDerivedFilePath(cache.CStr(), name, ".seq32"); return false;
    default: return true;
    }
}

const char* GetSequenceFileTypeForDepth()
{
    if (UseGenericImageFiles())
        return "SEQUENCE";
    switch (GetScreenBitDepth())
    {
    case 8: return "seq";
    case 16: return "seq16";
    case 24: return "seq24";
    case 32: return "seq32";
    default: return nullptr;
    }
}

void GetSequenceSheetFileName(DString* out, const char* folder, const char* name)
{
    DString cache;
    CachePath(&cache, folder);
    out->Format("%s/%s.Sequence", cache.CStr(), name);
}

// ---- Binary custom part --------------------------------------------------------------------

void CSequence::WriteCustomPropBin(CFile* file)
{
    // The layout is four u32 bounds, then for each frame a byte that is 1 when a frame record
    // follows. Negative bounds survive as unsigned: -5 is stored as 4294967291, and the cast in
    // ReadCustomPropBin makes it -5 again. The frame count is not written here.
    file->WriteU32(uint32_t(m_bounds.left)).WriteU32(uint32_t(m_bounds.top));
    file->WriteU32(uint32_t(m_bounds.right)).WriteU32(uint32_t(m_bounds.bottom));
    for (uint32_t i = 0; i < m_frameCount; ++i)
    {
        CFrame* frame = m_frames[i];
        const bool present = frame && frame->GetWidth() && frame->GetHeight();
        file->WriteU8(present ? 1 : 0);
        if (present)
            frame->WriteFrameFile(file);
    }
}

// Needs m_frameCount already set and the old frames already cleared, because m_frames is replaced
// without being freed. On failure no frames are left: the first two exits reset the count, the
// later ones call ClearFrames.
bool CSequence::ReadCustomPropBin(CFile* file)
{
    ProfileScope scope(s_readSection);
    uint32_t bounds[4] = {};
    for (uint32_t& v : bounds)
        file->ReadU32(v);
    m_bounds = FrameRect{int32_t(bounds[0]), int32_t(bounds[1]), int32_t(bounds[2]), int32_t(bounds[3])};
    const uint32_t count = m_frameCount;
    // The count comes from the file: each entry needs at least its byte.
    if (count > file->GetSize() - file->Tell())
    {
        m_frameCount = 0;
        return false;
    }
    // Zeroed memory matters: the entries of absent frames, and those not reached when a read
    // fails, must be null and not stray pointers.
    m_frames = count ? static_cast<CFrame**>(std::calloc(count, sizeof(CFrame*))) : nullptr;
    if (count && !m_frames)
    {
        m_frameCount = 0;
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint8_t present = 0;
        if (file->Read(&present, 1) != 1)
        {
            ClearFrames();
            return false;
        }
        if (!present)
            continue;
        auto* frame = new CFrame();
        // Stored in the array before it is read, so that ClearFrames also reaches a frame whose
        // read fails.
        m_frames[i] = frame;
        if (!frame->ReadFrameFile(file))
        {
            ClearFrames();
            return false;
        }
    }
    return true;
}

// ---- Loading and building ---------------------------------------------------------------------

bool CSequence::LoadOrBuild(const char* folder, const char* name, FrameConverter* chain)
{
    DString built, sheet;
    GetSequenceFileName(&built, folder, name, nullptr);
    GetSequenceSheetFileName(&sheet, folder, name);
    const bool generic = UseGenericImageFiles();
    // The times must be equal, not just in order: the code below copies the sheet's time onto the
    // built file, so a sheet with another time, even an older one, makes the built file stale.
    const bool stale =
        generic && File_GetTime(sheet.CStr(), 0, kFileTimeWrite) != File_GetTime(built.CStr(), 0, kFileTimeWrite);
    if (!stale && LoadFromFolder(folder, name))
        return true;
    DString line;
    line.Format("Building sequence \"%s/%s\" from Images", folder, name);
    LoadingLines_AddLine(line.CStr());
    bool ok = BuildFromImages(folder, name, chain);
    if (generic)
    {
        if (!ok)
            ok = LoadObjectFile(folder, name);
        // A failed read leaves the times apart, so the next start tries again.
        if (ok)
            File_SetTime(built.CStr(), File_GetTime(sheet.CStr(), 0, kFileTimeWrite), 0, kFileTimeWrite);
    }
    return ok;
}

// Looks for anything newer than the built file: an image of a readable type, found by wildcard,
// the settings file or, at 8 bits, the game palette, which can change while the images stay the
// same.
bool CSequence::SourcesNewer(const char* folder, const char* name)
{
    DString built;
    GetSequenceFileName(&built, folder, name, nullptr);
    for (uint32_t i = 0; i < CFrameImageIO::GetTypeCount(); ++i)
    {
        DString pattern;
        pattern.Format("%s/-%s/*%s", folder, name, CFrameImageIO::GetTypeExtension(i));
        if (File_IsNewer(pattern.CStr(), 0, built.CStr(), 0))
            return true;
    }
    DString settings;
    SettingsPath(&settings, folder, name);
    if (File_IsNewer(settings.CStr(), 0, built.CStr(), 0))
        return true;
    return GetScreenBitDepth() == 8 && File_IsNewer("Cache/Palettes/GamePalette.pal", 0, built.CStr(), 0);
}

bool CSequence::LoadFromFolder(const char* folder, const char* name)
{
    DString built;
    GetSequenceFileName(&built, folder, name, nullptr);
    // A built file inside an archive is used without comparing dates, as BuildFromImages cannot
    // replace it. Otherwise newer sources end the load before the current frames are touched, and
    // LoadOrBuild goes on to build.
    if (!File_IsInArchive(built.CStr(), 0) && SourcesNewer(folder, name))
        return false;
    ClearFrames();
    CFile file;
    if (!file.Open(built.CStr(), kFileRead | kFileWholeInMemory))
        return false;
    file.SetObjectStreamFlag(true);
    bool ok;
    {
        ScopedObjectFileName naming(built.CStr());
        ok = ReadBinary(&file);
    }
    // After direct reads the frames may still refer to the file's own memory, so the buffer is
    // detached and kept in m_fileData before the local file object ends.
    if (file.GetDirectReadBytes() != 0)
        m_fileData = file.DetachData();
    if (!ok)
        ClearFrames();
    return ok;
}

void CSequence::LoadProperties(const char* folder, const char* name)
{
    DString path;
    SettingsPath(&path, folder, name);
    ObjectFileStream stream;
    if (stream.Open(path.CStr(), kFileRead, true))
    {
        ScopedObjectFileName naming(path.CStr());
        // The old value is put back afterwards, not simply false, so a load inside another one
        // does not end the outer one's busy state.
        const bool busy = m_busy;
        m_busy = true;
        LoadFromStream(&stream);
        m_busy = busy;
        return;
    }
    // With no file to read, the defaults are saved as the folder's settings. This happens before
    // the built file is written, so the new settings are not newer than the build and do not make
    // SourcesNewer ask for another.
    ResetToDefaults();
    // The game's own data is never written: there a missing file is damage.
    if (SaveObjectUnlessGameData(this, path.CStr(), kFileCreateFolders))
        return;
    DString text;
    text.Format("The sequence \"%s/%s\" has no Properties.txt or it is unreadable and one cannot be created!\n"
                "It has most likely been zipped without first being tested in the game.\n"
                "Unzip it and test it, then zip it back up.  Or delete the properties.txt and let the game build a "
                "new one.",
                folder, name);
    FatalDataError("Can't Read Or Save Properties", text.CStr());
}

// Changes the given chain, or the default one, in place and returns it. The flags and blit type
// must be loaded first. The order of the blocks matters, since later ones take out what earlier
// ones put in: with kUse8BitAlpha set and kRunLengthEncode clear, the opaque-and-alpha step is
// added and then removed, so no run-length step remains.
FrameConverter* CSequence::BuildConverterChain(FrameConverter* chain)
{
    if (!chain)
        chain = &GetDefaultSequenceConverters();
    if (m_flags & kDoDither)
    {
        chain->RemoveStep(ConverterStep::kDepth);
        chain->AddStep(ConverterStep::kDepthDithered);
    }
    if (m_flags & kUse8BitAlpha)
    {
        chain->RemoveStep(ConverterStep::kRunLength);
        chain->AddStep(ConverterStep::kRunLengthOpaqueAndAlpha);
        if (chain->HasStep(ConverterStep::kClearFaintAlpha))
        {
            // A step that AddStepObject accepts belongs to the chain; a refused one is still ours
            // and is deleted here. If the allocation fails, the chain simply goes without this
            // step.
            chain->RemoveStep(ConverterStep::kClearFaintAlpha);
            FrameConverter* step = new (std::nothrow) ClearFaintAlphaStep(3);
            if (step && !chain->AddStepObject(step))
                delete step;
        }
    }
    if (!(m_flags & kRunLengthEncode))
    {
        chain->RemoveStep(ConverterStep::kRunLength);
        chain->RemoveStep(ConverterStep::kRunLengthOpaqueAndAlpha);
    }
    if (m_flags & kCenterHotSpot)
        chain->AddStep(ConverterStep::kCentreHotSpot);
    if (!(m_flags & kBlendedWithBlack))
        chain->RemoveStep(ConverterStep::kUndoPremultipliedAlpha);
    // This blit type and the next bring a step of their own, so the undo step goes even when
    // kBlendedWithBlack left it in.
    if (IsBlitType(m_blitType, "Blend Black Bias"))
    {
        chain->RemoveStep(ConverterStep::kUndoPremultipliedAlpha);
        chain->AddStep(ConverterStep::kAlphaFromBrightness);
    }
    if (IsBlitType(m_blitType, "Blend Amplify Light"))
    {
        chain->RemoveStep(ConverterStep::kUndoPremultipliedAlpha);
        chain->AddStep(ConverterStep::kClearDarkPixels);
    }
    if (!(m_flags & kCropColor0))
        chain->RemoveStep(ConverterStep::kCropToVisible);
    return chain;
}

// Lists the images, reads the settings, sets up the chain, loads the picked images as frames and
// stores the result. A folder without images gives false before the frames or the built file are
// touched.
bool CSequence::BuildFromImages(const char* folder, const char* name, FrameConverter* chain)
{
    DString built;
    const bool keepsBuiltFile = GetSequenceFileName(&built, folder, name, chain);
    if (File_IsInArchive(built.CStr(), 0))
    {
        DString text;
        text.Format("Sequence \"%s\" could not be re-built because it is storred in an achive", built.CStr());
        FatalDataError("Fatal Error loading a sequence", text.CStr());
    }

    DString sourceFolder;
    sourceFolder.Format("%s/-%s/", folder, name);
    FileSearchSpec spec;
    spec.SetFolderAndExtension(sourceFolder.CStr(), "");
    spec.extensionCount = 0;
    for (uint32_t i = 0; i < CFrameImageIO::GetTypeCount(); ++i)
        spec.AddExtension(CFrameImageIO::GetTypeExtension(i));
    spec.bareNames = 1;
    std::vector<char> table(size_t(kMaxSourceImages) * kSourceNameWidth, 0);
    const uint32_t found = File_EnumerateFilesMatching(spec, table.data(), kSourceNameWidth, kMaxSourceImages, 0);
    if (found == 0)
        return false;
    std::vector<std::string> entries;
    for (uint32_t i = 0; i < found && i < kMaxSourceImages; ++i)
    {
        std::string file(&table[size_t(i) * kSourceNameWidth]);
        if (file.size() > 4)
            file.resize(file.size() - 4);
        entries.push_back(std::string(folder) + "/-" + name + "/" + file);
    }

    // The settings come before the chain, which is chosen from their flags, and before the picking
    // of images, which uses m_useEvery and m_alwaysIncludeLast.
    LoadProperties(folder, name);
    chain = BuildConverterChain(chain);
    File_Delete(built.CStr(), 0);
    // This order becomes the frame order. Case is ignored and digits compare as characters:
    // "walk10" comes before "walk2" but after "walk02", so numbered images need leading zeros.
    // When one name begins the other, the shorter goes first.
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i)
        {
            const int ca = std::tolower(static_cast<unsigned char>(a[i]));
            const int cb = std::tolower(static_cast<unsigned char>(b[i]));
            if (ca != cb)
                return ca < cb;
        }
        return a.size() < b.size();
    });

    // Every use-every-th image, and the last one when it must be kept.
    const uint32_t m = uint32_t(entries.size());
    // A step of 0 would keep k * u at 0 and the loop below would never end.
    const uint32_t u = m_useEvery ? m_useEvery : 1;
    std::vector<std::string> picked;
    for (uint32_t k = 0; k * u < m; ++k)
        picked.push_back(entries[size_t(k) * u]);
    // Ten images with a step of 4 give 0, 4 and 8; (3 - 1) * 4 = 8 is not 9, so image 9 is added.
    // With nine images the last pick is already image 8 and nothing is added twice. There is at
    // least one entry here, so neither subtraction wraps below 0.
    if (u > 1 && m_alwaysIncludeLast && (uint32_t(picked.size()) - 1) * u != m - 1)
        picked.push_back(entries[m - 1]);

    LoadingLines_AddText(" : Seq Frm(?]: ", false, 0);
    // Noted before the generic branch takes the run-length steps out. The value travels in the
    // sheet, where it tells ReadSheet to encode the frames after cutting them.
    const bool wasRle =
        chain->HasStep(ConverterStep::kRunLength) || chain->HasStep(ConverterStep::kRunLengthOpaqueAndAlpha);
    const bool generic = UseGenericImageFiles();
    if (generic)
    {
        chain->RemoveStep(ConverterStep::kDepth);
        chain->RemoveStep(ConverterStep::kRunLength);
        chain->RemoveStep(ConverterStep::kRunLengthOpaqueAndAlpha);
    }
    ClearFrames();
    m_frames = static_cast<CFrame**>(std::calloc(picked.size(), sizeof(CFrame*)));
    if (!m_frames)
        return false;
    // The frame number counts up in place: each one goes back over the one before.
    int numberWidth = 0;
    for (const std::string& entry : picked)
    {
        char number[16];
        std::snprintf(number, sizeof number, "%04u", m_frameCount + 1);
        numberWidth = LoadingLines_AddText(number, false, -numberWidth);
        auto* frame = new CFrame();
        CFrameImageIO* reader = CFrameImageIO::FindForFile(nullptr, entry.c_str(), 0);
        if (!reader || !reader->LoadFrame(frame, chain, 0))
        {
            // An image that does not load leaves a null entry instead of failing the build, so the
            // frames after it keep their numbers.
            delete frame;
            frame = nullptr;
        }
        delete reader;
        m_frames[m_frameCount++] = frame;
    }
    // The next loading line starts on a line of its own.
    LoadingLines_AddText("", true, 0);
    ApplyRenderOffsets();

    if (m_frameCount != 0 && keepsBuiltFile)
    {
        if (generic)
        {
            // The frames have not been through the depth step yet. Reading the sheet straight back
            // replaces them with converted ones, and those go into the built file.
            SaveObjectFile(folder, name, m_jpegQuality, (m_flags & kLossless) != 0, wasRle);
            LoadObjectFile(folder, name);
        }
        WriteBuilt(*this, built.CStr());
    }
    // Building takes a while: let the window answer.
    LoadingLines_Pump();
    return true;
}

// ---- The sheet cache ------------------------------------------------------------------------------

bool CSequence::SaveObjectFile(const char* folder, const char* name, uint32_t quality, bool lossless, bool wasRle)
{
    DString path;
    GetSequenceSheetFileName(&path, folder, name);

    // The frames side by side in one 32-bit image.
    CSequenceFrameInfoList infos;
    infos.m_wasRle = wasRle;
    infos.m_flags = m_flags;
    infos.m_blitType = m_blitType;
    infos.m_fps = m_fps;
    int32_t sheetWidth = 0, sheetHeight = 0;
    for (uint32_t i = 0; i < m_frameCount; ++i)
    {
        CFrameInfo* info = infos.Append();
        CFrame* frame = m_frames[i];
        if (!info || !frame)
            continue;
        // Frames are laid from left to right along the top edge, with the right edge exclusive:
        // widths 10 and 20 give 0-10 and 10-30, a sheet 30 wide and as high as the tallest frame.
        info->m_left = sheetWidth;
        info->m_right = sheetWidth + frame->GetWidth();
        info->m_bottom = frame->GetHeight();
        info->m_xOffset = frame->GetXOffset();
        info->m_yOffset = frame->GetYOffset();
        sheetWidth = info->m_right;
        sheetHeight = std::max(sheetHeight, info->m_bottom);
    }
    CFrame sheet;
    if (sheetWidth && sheetHeight)
    {
        sheet.Create(uint32_t(sheetWidth), uint32_t(sheetHeight), 32);
        if (!sheet.GetBits())
            return false;
        sheet.FillWithByte(0);
        CBlitType* normal = BlitType_GetNormal();
        // The offsets are kept in the frame list, so they are subtracted here to put each frame's
        // corner at its m_left on the top edge. ReadSheet sets them on the cut frames again.
        for (uint32_t i = 0; i < m_frameCount; ++i)
            if (m_frames[i] && normal)
                sheet.DrawAt(m_frames[i], infos.GetAt(i).m_left - m_frames[i]->GetXOffset(), -m_frames[i]->GetYOffset(),
                             normal);
    }

    ObjectFileStream text;
    text.OpenOnBuffer(new CFileBuf(), kFileRead | kFileWrite, true);
    // The properties come first and the frame list after them; ReadSheet loads both from one
    // stream in the same order.
    WriteAscii(&text, true);
    infos.WriteAscii(&text, true);
    std::vector<uint8_t> bytes(text.GetSize());
    text.Seek(0);
    text.Read(bytes.data(), uint32_t(bytes.size()));
    text.Close();

    CFile file;
    if (!file.Open(path.CStr(), kWriteFlags))
        return false;
    bool ok = Compress_WriteBlock(file, bytes.data(), uint32_t(bytes.size()), 9);
    if (ok && sheetWidth && sheetHeight)
        ok = sheet.WriteSourceCache(&file, int(quality), lossless);
    if (!ok)
    {
        file.Abandon();
        return false;
    }
    return file.Close();
}

// Replaces the frames with those of the sheet. The result tells whether the sheet was read;
// failing to write the built file does not change it.
bool CSequence::LoadObjectFile(const char* folder, const char* name)
{
    DString path;
    GetSequenceSheetFileName(&path, folder, name);
    CFile file;
    ScopedObjectFileName naming(path.CStr());
    if (!file.Open(path.CStr(), kFileRead | kFileWholeInMemory))
        return false;
    // A sheet that does not read gives no built file: it would be stamped
    // current and read from then on.
    if (!ReadSheet(file))
        return false;
    DString built;
    GetSequenceFileName(&built, folder, name, nullptr);
    CFile existing;
    if (!existing.Open(built.CStr(), kFileRead))
        WriteBuilt(*this, built.CStr());
    return true;
}

// Expects the file at its start: the compressed text is read first, then the picture that follows
// it. A sheet with an empty frame list is valid and gives true with no frames.
bool CSequence::ReadSheet(CFile& file)
{
    const bool busy = m_busy;
    m_busy = true;
    ClearFrames();
    // Its destructor runs on every return below, so m_busy gets its old value back whichever way
    // the load ends.
    struct Restore
    {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_busy, busy};

    uint32_t size = 0;
    uint8_t* block = Compress_ReadBlock(file, size);
    if (!block)
        return false;
    CSequenceFrameInfoList infos;
    {
        ObjectFileStream text;
        if (!text.OpenOnBuffer(new CFileBuf(block, size, true), kFileRead, true))
        {
            std::free(block);
            return false;
        }
        if (!LoadFromStream(&text) || !infos.LoadFromStream(&text))
            return false;
    }
    // Set after the properties text is loaded, so the list's values win, and before the loop
    // below, which reads kDoDither from m_flags.
    m_flags = infos.m_flags;
    m_blitType = infos.m_blitType;
    m_fps = infos.m_fps;
    const uint32_t count = infos.GetCount();
    if (count == 0)
        return true;
    bool anyFrame = false;
    for (uint32_t i = 0; i < count; ++i)
        anyFrame = anyFrame || infos.GetAt(i).m_right > infos.GetAt(i).m_left;
    CFrame sheet;
    // Entries without width stand for missing frames. When there are no others, SaveObjectFile
    // stored no picture, so none is read; the null frames keep the count.
    if (!anyFrame)
    {
        for (uint32_t i = 0; i < count; ++i)
            AddFrame(nullptr, false, false);
        return true;
    }
    if (!sheet.ReadSourceCache(&file))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        const CFrameInfo& info = infos.GetAt(i);
        // Leaving out the null frame here would shift the numbers of all the frames that follow.
        if (info.m_right <= info.m_left)
        {
            AddFrame(nullptr, false, false);
            continue;
        }
        // The rectangle must lie inside the sheet.
        if (info.m_left < 0 || info.m_top != 0 || info.m_right > int32_t(sheet.GetWidth()) || info.m_bottom <= 0 ||
            info.m_bottom > int32_t(sheet.GetHeight()))
        {
            // The frames already cut are dropped as well, so a damaged sheet does not leave half a
            // sequence. In a sheet 30 wide, an entry of 10-30 fits and one of 10-31 ends here.
            ClearFrames();
            return false;
        }
        auto* frame = new CFrame();
        const FrameRect rect{info.m_left, info.m_top, info.m_right, info.m_bottom};
        frame->CopyRectFrom(&sheet, &rect);
        FrameConverter chain;
        chain.AddStep((m_flags & kDoDither) ? ConverterStep::kDepthDithered : ConverterStep::kDepth);
        if (infos.m_wasRle)
            chain.AddStep(ConverterStep::kRunLength);
        chain.Apply(*frame);
        // The sheet holds just the pixels, so the offset comes from the list.
        frame->SetOffset(int16_t(info.m_xOffset), int16_t(info.m_yOffset));
        AddFrame(frame, false, false);
    }
    return true;
}

// ---- Video export ---------------------------------------------------------------------------------

namespace
{
constexpr const char* kExportTitle = "Save As AVI";

// A folder or file name without separators, without ".." and not empty:
// the export joins these into paths and hands them to another program.
bool IsPlainName(const DString& name)
{
    const char* text = name.CStr();
    if (!*text || std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0)
        return false;
    for (const char* p = text; *p; ++p)
    {
        // std::isalnum is defined for unsigned char values and EOF; a plain char above 127 may be
        // negative, hence the cast.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!(std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '.'))
            return false;
    }
    return true;
}

// Every part of a relative path is a plain name.
bool IsPlainRelativePath(const DString& path)
{
    if (path.IsEmpty() || path.CStr()[0] == '/')
        return false;
    std::string rest(path.CStr());
    size_t start = 0;
    // Running up to and including the size lets a trailing slash count: "Art/" leaves an empty
    // last part, which IsPlainName refuses, as it does the one in "Art//-Walk".
    while (start <= rest.size())
    {
        const size_t slash = rest.find('/', start);
        const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!IsPlainName(DString(part.c_str())))
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

void Report(const char* text, const char* subject)
{
    DString message;
    message.Format(text, subject);
    ShowMessageBox(kExportTitle, message.CStr());
}
} // namespace

// Writes one BMP picture per frame under "AVIs/", runs the video tool over them, waits for it and
// deletes the pictures. Nothing is returned, so problems go to a message box; a sequence without
// frames or file name ends quietly.
void CSequence::SaveAsAVI()
{
    if (m_frameCount == 0)
        return;
    ComputeBoundingRect();
    DString file;
    if (!GetObjectFileName(this, &file))
        return;
    DString sourceFolder, fileName, parent, dashedName;
    // For "Art/-Walk/Properties.txt" the first split gives "Art/-Walk" and the second "-Walk".
    // That last part must be a dash and at least one more character, the form that SettingsPath
    // builds.
    Path_Split(file, &sourceFolder, &fileName);
    Path_Split(sourceFolder, &parent, &dashedName);
    if (!IsPlainRelativePath(sourceFolder) || dashedName.GetLength() < 2 || dashedName.CStr()[0] != '-')
    {
        Report("\"%s\" is not a plain folder name; the sequence was not exported.", sourceFolder.CStr());
        return;
    }
    DString output("AVIs/");
    output += sourceFolder;

    // One picture per frame, of the bounding rectangle's size on black.
    std::vector<DString> written;
    for (uint32_t i = 0; i < m_frameCount; ++i)
    {
        char number[16];
        std::snprintf(number, sizeof number, "%04u", i);
        CFrameImageIO* writer = CFrameImageIO::CreateForFile(output.CStr(), number, ".BMP");
        if (!writer)
        {
            Report("No picture writer is registered for \"%s\", so the frames cannot be exported.", ".BMP");
            return;
        }
        CFrame picture;
        // Bounds from -5 to 15 give a width of 20; the max keeps inverted bounds from turning into
        // a huge unsigned size. The picture takes the bounds' corner as its offset and each frame
        // is drawn at 0,0, so the frames keep their places relative to one another.
        const uint32_t width = uint32_t(std::max(0, m_bounds.right - m_bounds.left));
        const uint32_t height = uint32_t(std::max(0, m_bounds.bottom - m_bounds.top));
        picture.Create(width, height, 24);
        picture.FillWithByte(0);
        picture.SetOffset(int16_t(m_bounds.left), int16_t(m_bounds.top));
        if (m_frames[i] && BlitType_GetNormal())
            picture.DrawAt(m_frames[i], 0, 0, BlitType_GetNormal());
        const bool ok = writer->WriteToOwnFile(&picture, kFileCreate | kFileWrite | kFileNameAsIs | kFileCreateFolders);
        // Recorded before the result is checked, so the clean-up also deletes a picture that was
        // only partly written.
        written.push_back(writer->GetFileName());
        delete writer;
        if (!ok)
        {
            Report("\"%s\" could not be written; the sequence was not exported.", written.back().CStr());
            for (const DString& name : written)
                File_Delete(name.CStr(), kFileNameAsIs);
            return;
        }
    }

    // The tool gets its arguments as a vector: no shell reads the names.
    std::string programFolder;
    Process_GetProgramFolder(programFolder);
    const std::string tool = programFolder + "/BMP2AVI";
    // The tool runs inside the picture folder, so the output "../-Walk" lands beside that folder,
    // not among the pictures.
    const std::string workingFolder = programFolder + "/" + output.CStr();
    // The rate is cut to a whole number and raised to at least 1, so a rate below one frame per
    // second still gives the tool 1.
    const uint32_t rate = std::max(1u, uint32_t(GetFramesPerSecondEffective()));
    SpawnedProcess process;
    if (!File_ExistsOnDisk(tool.c_str()) ||
        !Spawn_Start(tool.c_str(), {"-f", std::to_string(rate), "-o", std::string("../") + dashedName.CStr()},
                     workingFolder.c_str(), &process))
        Report("The video tool \"%s\" does not exist on this platform; the frames stay in place.", tool.c_str());
    else
    {
        // The pictures are deleted by us once the tool has read them.
        process.Wait();
        for (const DString& name : written)
            File_Delete(name.CStr(), kFileNameAsIs);
    }
}
