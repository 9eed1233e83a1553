/*
 * Serves single images by name or index from two static lists, the main frames and the interface
 * textures. A list copies in the default converter steps at its first item load unless
 * SetConverters came earlier, then hands the build a working chain of its own. AddItem stores
 * names without the text-file extension, and GetItemPath puts it back. The lookups at the end use
 * the main list unless a replacement lookup is installed, and previews take their frame from that
 * same list.
 */
#include "images/FrameList.h"

#include "foundation/DataError.h"
#include "images/CBlitType.h"
#include "images/CStandAloneFrame.h"
#include "images/FrameBuild.h"
#include "images/FrameFileNames.h"
#include "images/TestSeams.h"
#include "objects/CNamedValueList.h"
#include "objects/DebugSwitch.h"
#include "objects/EditorHooks.h"

namespace
{
FrameListLookup s_lookup = nullptr;

bool IsOwnItemPath(const char* name)
{
    // The first character decides: "./a" is a path of its own, while "sub/a" still goes under the
    // list's folder. An empty name reads just its terminator and counts as a plain name.
    return name[0] == '.' || name[0] == '/' || name[0] == '\\';
}

// ".txt", the item files' extension with its dot.
DString ItemFileExtension()
{
    DString extension(".");
    extension += GetFrameTextFileExtension();
    return extension;
}
} // namespace

FrameList::FrameList(CClassInfo* itemClass)
    : VirtualArrayOf<CFrame>(GetFrameSourceTypes(), GetImageFileTypeForDepth()), m_itemClass(itemClass)
{}

FrameList::~FrameList()
{
    // The items go before the chain their builds used.
    RemoveAllSlots();
}

void FrameList::SetConverters(const FrameConverter* chain)
{
    // A null chain adds no steps but still sets the flag, which keeps LoadItemFromFile from
    // copying in the defaults.
    if (chain)
        chain->CopyStepsTo(m_converters);
    m_convertersSet = true;
}

CObject* FrameList::LoadItemFromFile(const char* folder, const char* fileName, CObject** out)
{
    if (!m_convertersSet)
    {
        GetDefaultFrameConverters().CopyStepsTo(m_converters);
        m_convertersSet = true;
    }
    // Each build may change its chain; the list's own stays as it is.
    FrameConverter chain;
    m_converters.CopyStepsTo(chain);
    chain.SetTargetDepth(m_converters.GetStoredTargetDepth());
    CFrame* frame = LoadFrame(folder, fileName, &chain, true, 0, m_itemClass);
    if (out)
        *out = frame;
    return frame;
}

void FrameList::GetItemPath(uint32_t index, DString* out)
{
    EnsureEnumerated();
    const char* name = GetItemName(index);
    if (IsOwnItemPath(name))
    {
        *out = name;
        *out += ItemFileExtension();
    }
    else
    {
        out->SetPathWithExtension(GetFolder(), name, ItemFileExtension().CStr());
    }
}

uint32_t FrameList::AddItem(const DString& name)
{
    const DString extension = ItemFileExtension();
    DString bare = name;
    // The length test comes first so that Right is not asked for more characters than there are.
    // "Logo.TXT" has 8 characters and the extension 4, so the first 4 remain: "Logo". The cut
    // reads from name, not from the string being assigned.
    if (bare.GetLength() >= extension.GetLength() &&
        bare.Right(extension.GetLength()).CompareTextNoCase(extension.CStr()) == 0)
        bare.AssignLeft(name, name.GetLength() - extension.GetLength());
    return VirtualArrayOf<CFrame>::AddItem(bare);
}

NewObjectRequest* FrameList::CreateNewItemRequest()
{
    NewObjectRequest* request = VirtualArrayOf<CFrame>::CreateNewItemRequest();
    if (request)
        request->extension = ItemFileExtension();
    return request;
}

CListener* FrameList::CreatePreview(void* owner, uint32_t index)
{
    // Item-choosing controls of frames all choose from the main list.
    FrameList& list = GetFrameList();
    list.EnsureEnumerated();
    CFrame* frame = nullptr;
    // An index past the end shows item 0; an empty list gives a preview without a frame, which
    // draws nothing.
    if (list.GetCount() != 0)
        frame = list.GetAt(index < list.GetCount() ? index : 0);
    return new CFrameBrowsableImage(owner, index, frame);
}

FrameList& GetFrameList()
{
    static FrameList list(CStandAloneFrame::SGetClassInfo());
    return list;
}

FrameList& GetInterfaceTextureList()
{
    static FrameList list(CStandAloneFrame::SGetClassInfo());
    return list;
}

void CFrameBrowsableImage::Draw(CFrameInterface* target, int32_t x, int32_t y)
{
    if (!m_frame || !target)
        return;
    CBlitType* type = nullptr;
    if (auto* standAlone = dynamic_cast<CStandAloneFrame*>(m_frame))
        type = standAlone->GetBlitType();
    else
        type = BlitType_Get(BlitTypeNames().Find("Transparent Mask", 0));
    if (type)
        target->DrawAt(m_frame, x, y, type);
}

FrameRect* CFrameBrowsableImage::GetRect(FrameRect* out)
{
    if (m_frame && out)
        m_frame->GetRect(out);
    return out;
}

CFrame* FrameList_Find(const char* name)
{
    // An installed lookup replaces the list entirely: its null is the final answer and the list is
    // not asked.
    if (s_lookup)
        return s_lookup(name);
    FrameList& list = GetFrameList();
    const uint32_t index = list.Find(name, 0);
    return index == FrameList::kNoIndex ? nullptr : list.GetAt(index);
}

CFrame* FrameList_FindOrReport(const char* name)
{
    if (s_lookup)
    {
        if (CFrame* frame = s_lookup(name))
            return frame;
        DString text;
        text.Format("Could not find \"%s\" in the list \"Frames\".", name);
        FatalDataError("Fatal Error", text.CStr());
    }
    FrameList& list = GetFrameList();
    return list.GetAt(list.FindOrReportMissing(name, 0));
}

FrameListLookup FrameList_SetLookup(FrameListLookup lookup)
{
    // The previous lookup is returned so that a caller can put it back afterwards; null restores
    // the list.
    const FrameListLookup previous = s_lookup;
    s_lookup = lookup;
    return previous;
}
