#include "images/CFrameImageIO.h"

#include <memory>
#include <new>

#include "foundation/CFile.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/Str.h"
#include "images/CFrame.h"
#include "images/CTGAFileIO.h"
#include "images/ConverterChainHooks.h"
#include "objects/DataErrorPolicy.h"
#include "objects/DPointerArray.h"

IMPLEMENT_ABSTRACT_CLASS(CFrameImageIO, CObject, 1.0f, nullptr);

namespace
{
constexpr const char* kLoadErrorTitle = "Fatal Error loading a frame";

// A picture that is there but does not read leaves its frame empty (a brick
// drawn as nothing, no splash): the player is told which file it was, once.
bool ReportDamagedPicture(const char* fileName)
{
    DString text;
    text.Format("The picture \"%s\" is damaged and can not be read. The game goes on without it; put the "
                "file back as it was to see it again.",
                fileName);
    DataErrors_Warn("Damaged Picture", text.CStr());
    return false;
}

DPointerArray<CFrameImageIO>& ImageTypeList()
{
    static DPointerArray<CFrameImageIO> list;
    static const bool builtIns = [] {
        // Order is data: the first type's extension is listed first.
        static CTGAFileIO tga;
        list.Add(&tga);
        return true;
    }();
    (void)builtIns;
    return list;
}

// The whole file of the load in progress; it only ever grows, so loading
// many images in a row does not allocate per file. Not re-entrant.
struct ImageLoadBuffer
{
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t capacity = 0;

    uint8_t* Reserve(uint32_t size)
    {
        if (size > capacity || !bytes)
        {
            bytes.reset(); // the old contents are not needed
            bytes.reset(new (std::nothrow) uint8_t[size ? size : 1]);
            capacity = bytes ? size : 0;
        }
        return bytes.get();
    }
};

ImageLoadBuffer& SharedLoadBuffer()
{
    static ImageLoadBuffer buffer;
    return buffer;
}

void BuildPath(DString& out, const char* folder, const char* name, const char* extension)
{
    if (folder)
    {
        out.SetPathWithExtension(folder, name, extension);
    }
    else
    {
        out = name;
        out += DString(extension);
    }
}
} // namespace

CFrameImageIO::CFrameImageIO()
{
    ConstructOwnPropertyValues();
}

CFrameImageIO::~CFrameImageIO()
{
    DestructOwnPropertyValues();
}

void CFrameImageIO::RegisterType(CFrameImageIO* prototype)
{
    ImageTypeList().Add(prototype);
}

uint32_t CFrameImageIO::GetTypeCount()
{
    return ImageTypeList().GetCount();
}

const char* CFrameImageIO::GetTypeExtension(uint32_t index)
{
    return ImageTypeList()[index]->GetExtension();
}

CFrameImageIO* CFrameImageIO::NewForPath(CFrameImageIO* prototype, const char* folder, const char* name)
{
    auto* object = static_cast<CFrameImageIO*>(prototype->CreateSameClass(0, 0));
    if (object)
        BuildPath(object->m_fileName, folder, name, prototype->GetExtension());
    return object;
}

CFrameImageIO* CFrameImageIO::FindForFile(const char* folder, const char* name, uint32_t flags)
{
    if (!name)
        return nullptr;
    DString path;
    const DPointerArray<CFrameImageIO>& types = ImageTypeList();
    const uint32_t lookup = flags & kFileNameAsIs;
    uint32_t hit = types.GetCount();
    DString hitPath;
    for (uint32_t i = 0; i < types.GetCount() && hit == types.GetCount(); ++i)
    {
        BuildPath(path, folder, name, types[i]->GetExtension());
        if (File_IsLoadable(path.CStr(), lookup))
        {
            hit = i;
            hitPath = path;
        }
    }
    if (hit == types.GetCount())
        return nullptr;
    for (uint32_t j = 0; j < types.GetCount(); ++j)
    {
        if (j == hit)
            continue;
        BuildPath(path, folder, name, types[j]->GetExtension());
        if (File_IsLoadable(path.CStr(), lookup))
        {
            DString text;
            text.Format("\"%s\" has more than one image file of the same name saved in the same directior.  The game "
                        "cannont tell which one you want.  Please delete or more one of them.",
                        hitPath.CStr());
            FatalDataError(kLoadErrorTitle, text.CStr());
        }
    }
    return NewForPath(types[hit], folder, name);
}

CFrameImageIO* CFrameImageIO::CreateForFile(const char* folder, const char* name, const char* extension)
{
    if (!name || !extension)
        return nullptr;
    const DPointerArray<CFrameImageIO>& types = ImageTypeList();
    for (uint32_t i = 0; i < types.GetCount(); ++i)
        if (Str_CompareNoCase(types[i]->GetExtension(), extension) == 0)
            return NewForPath(types[i], folder, name);
    return nullptr;
}

bool CFrameImageIO::LoadFrame(CFrame* frame, FrameConverter* converters, uint32_t flags)
{
    if (!frame)
        return false;
    const char* fileName = m_fileName.CStr();
    CFile file;
    if (!file.Open(fileName, flags | kFileRead))
        return false;
    const uint32_t size = file.GetSize();
    uint8_t* data = SharedLoadBuffer().Reserve(size);
    if (!data || file.Read(data, size) != size)
        return ReportDamagedPicture(fileName);
    file.Close();

    frame->DetachPaletteHolder();
    const int32_t depth = GetDataBitDepth(data, size);
    // The writable check and the rewrite use the load's own flags, so all
    // three speak of the file that was just read.
    if (depth && IsUncompressedFile(fileName, flags))
    {
        if (!File_IsWritable(fileName, flags))
        {
            DString text;
            text.Format("'%s' is an uncompressed TGA and is write protected.", fileName);
            text += DString("  The game automatically creates compressed TGAs when it finds uncompressed ones.");
            text += DString("  This TGA was checked into source safe without being run in the game.");
            text += DString("  You need to check it out and re-run the game.");
            FatalDataError(kLoadErrorTitle, text.CStr());
        }
        // A failed rewrite leaves the original file (the write goes through a
        // temporary file) and is tried again at the next load; the frame is
        // read from the bytes already held either way.
        CFrame compressed;
        if (ReadFrameFromData(&compressed, data, size, fileName, depth))
            WriteFrame(&compressed, fileName, flags);
    }
    // A reader that said why it refused the picture is not followed by a
    // second report of the same file.
    const uint32_t warnings = DataErrors_WarningCount();
    if (!ReadFrameFromData(frame, data, size, fileName, depth))
        return DataErrors_WarningCount() != warnings ? false : ReportDamagedPicture(fileName);
    ImageLoad_ApplyConverters(converters, frame);
    return frame->GetBits() != nullptr;
}

bool CFrameImageIO::WriteToOwnFile(CFrameInterface* frame, uint32_t flags)
{
    return WriteFrame(frame, m_fileName.CStr(), flags);
}
