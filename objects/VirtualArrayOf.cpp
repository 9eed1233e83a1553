#include "objects/VirtualArrayOf.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/FileEnumeration.h"
#include "foundation/FileFlags.h"
#include "foundation/LoadingLines.h"
#include "foundation/Str.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/CoreMessages.h"
#include "objects/DataErrorPolicy.h"
#include "objects/EditorHooks.h"
#include "objects/OwnFilePlace.h"
#include "objects/OwnItemReads.h"
#include "objects/VirtualArrayFolderTree.h"
#include "platform/FileSystem.h"

namespace
{
// Item paths are composed in buffers of this many characters.
constexpr uint32_t kItemPathLimit = 255;

DString LeftPart(const DString& text, unsigned count)
{
    DString part;
    part.AssignLeft(text, count);
    return part;
}

bool IsOwnPath(const DString& name)
{
    const char* text = name.CStr();
    return text[0] == '.' || text[0] == '/' || text[0] == '\\';
}

// Removes suffix from the end of name once, case-insensitively.
void RemoveSuffix(DString& name, const DString& suffix)
{
    const unsigned length = name.GetLength();
    const unsigned suffixLength = suffix.GetLength();
    if (suffixLength == 0 || suffixLength > length)
        return;
    if (DString(name.CStr() + (length - suffixLength)).CompareNoCase(suffix) == 0)
        name = LeftPart(name, length - suffixLength);
}

void RemoveSuffixes(DString& name, const std::vector<DString>& extensions)
{
    for (const DString& extension : extensions)
        RemoveSuffix(name, extension);
}
} // namespace

// Appends one slot per file found.
class VirtualArrayOfBase::SlotReceiver : public FileListReceiver
{
public:
    explicit SlotReceiver(VirtualArrayOfBase* list) : m_list(list) {}
    void AddFile(const char* name, const FileListInfo*) override
    {
        m_list->AppendItem(name, nullptr);
        ++m_count;
    }
    // A slot is a name: a folder of thousands of sets costs no look at each.
    bool WantsFileInfo() const override { return false; }

private:
    VirtualArrayOfBase* m_list;
};

VirtualArrayOfBase::VirtualArrayOfBase(const char* extensions, const char* cacheType)
    : m_extensionText(extensions ? extensions : ""), m_cacheType(cacheType ? cacheType : "property")
{}

VirtualArrayOfBase::~VirtualArrayOfBase()
{
    RemoveAllSlots();
    delete m_folderTree;
    ListRegistry_Get()->Unregister(this);
}

// --- names ------------------------------------------------------------------------------

const char* VirtualArrayOfBase::GetItemName(uint32_t index)
{
    EnsureEnumerated();
    return m_slots[index]->name.CStr();
}

DString* VirtualArrayOfBase::GetNameAt(DString* out, uint32_t index)
{
    EnsureEnumerated();
    *out = m_slots[index]->name;
    return out;
}

DString* VirtualArrayOfBase::GetListName(DString* out)
{
    *out = m_listName ? m_listName : "";
    return out;
}

uint32_t VirtualArrayOfBase::GetCount()
{
    EnsureEnumerated();
    return uint32_t(m_slots.size());
}

VirtualArrayFolderTree* VirtualArrayOfBase::GetFolderTree()
{
    EnsureEnumerated();
    return m_folderTree;
}

void VirtualArrayOfBase::GetExtensions(std::vector<DString>* out) const
{
    const char* text = m_extensionText;
    if (!*text)
        return;
    for (;;)
    {
        const char* comma = text;
        while (*comma && *comma != ',')
            ++comma;
        DString extension(".");
        extension += LeftPart(DString(text), unsigned(comma - text));
        out->push_back(extension);
        if (!*comma)
            break;
        text = comma + 1;
    }
}

DString VirtualArrayOfBase::FirstExtension() const
{
    std::vector<DString> extensions;
    GetExtensions(&extensions);
    return extensions.empty() ? DString(".") : extensions[0];
}

// --- enumeration ---------------------------------------------------------------------------

void VirtualArrayOfBase::Setup(const char* name, const char* folder, uint32_t flags)
{
    m_dirty = true;
    m_pendingFolder = folder ? folder : "";
    m_pendingFlags = flags;
    if (name)
    {
        m_listName = name;
        ListRegistry_Get()->Register(name, nullptr, this, GetPreviewFactory(), false);
    }
}

void VirtualArrayOfBase::RegisterWithFolder(const char* name, const char* folder)
{
    m_listName = name;
    ListRegistry_Get()->Register(name, folder, this, GetPreviewFactory(), false);
}

void VirtualArrayOfBase::EnsureEnumerated()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    const DString folder = m_pendingFolder;
    Enumerate(folder.CStr(), m_pendingFlags);
}

void VirtualArrayOfBase::AppendItem(const char* name, CObject* object)
{
    auto* slot = new VirtualArraySlot;
    slot->name = name;
    slot->object = object;
    m_slots.push_back(slot);
    SetSorted(false);
}

void VirtualArrayOfBase::Enumerate(const char* folder, uint32_t flags)
{
    DString displayName;
    if (m_listName)
        displayName = m_listName;
    else if (ListRegistryEntry* entry = ListRegistry_Get()->FindEntry(this))
        displayName = entry->name;
    DString line("Enumerating ");
    line += displayName;
    line += "...";
    LoadingLines_AddLine(line.CStr());

    std::vector<DString> extensions;
    GetExtensions(&extensions);
    RemoveAllSlots();
    // Items read anew are read from their files again, mended or not.
    OwnItemReads_ForgetAll();

    // A folder A|B names items relative to A but searches only A/B.
    m_itemFolder = folder;
    m_sourceFolder = folder;
    const int bar = m_itemFolder.FindChar(u'|');
    if (bar >= 0)
    {
        m_itemFolder = LeftPart(m_itemFolder, unsigned(bar));
        DString source = m_itemFolder;
        source += "/";
        source += DString(folder + bar + 1);
        m_sourceFolder = source;
    }
    m_designerFolder = DesignerFolderOf(m_itemFolder.CStr());
    DString searchFolder, itemPrefix;
    searchFolder.SetPath(m_sourceFolder.CStr(), "");
    itemPrefix.SetPath(m_itemFolder.CStr(), "");

    // Each extension and the designer's folder is a search of its own; the
    // folders are read once for all of them.
    FileSystemSearchScope oneReading;
    SlotReceiver receiver(this);
    FileSearchSpec spec;
    if (!extensions.empty())
        for (const DString& extension : extensions)
        {
            spec.SetFolderAndExtension(searchFolder.CStr(), extension.CStr());
            File_EnumerateFiles(receiver, spec, flags);
        }
    else
    {
        spec.SetFolderAllFiles(searchFolder.CStr(), true);
        File_EnumerateFiles(receiver, spec, flags);
    }

    if (m_slots.empty())
    {
        DString cacheSource, cacheItems;
        cacheSource.SetPath(File_GetCacheFolderName(), m_sourceFolder.CStr());
        cacheSource.SetPath(cacheSource.CStr(), "");
        cacheItems.SetPath(File_GetCacheFolderName(), m_itemFolder.CStr());
        cacheItems.SetPath(cacheItems.CStr(), "");
        itemPrefix = cacheItems;
        DString cacheExtension;
        cacheExtension.Format(".%s", m_cacheType);
        extensions.push_back(cacheExtension);
        FileSearchSpec cacheSpec;
        cacheSpec.SetFolderAndExtension(cacheSource.CStr(), m_cacheType);
        File_EnumerateFiles(receiver, cacheSpec, flags);
    }

    for (VirtualArraySlot* slot : m_slots)
    {
        DString& name = slot->name;
        if (itemPrefix.GetLength() && name.CompareNoCaseN(itemPrefix, itemPrefix.GetLength()) == 0)
            name = DString(name.CStr() + itemPrefix.GetLength());
        RemoveSuffixes(name, extensions);
        const char* text = name.CStr();
        const char* fileName = text;
        for (const char* p = text; *p; ++p)
            if (*p == '/' || *p == '\\')
                fileName = p + 1;
        if (*fileName == '-')
        {
            DString stripped = LeftPart(name, unsigned(fileName - text));
            stripped += DString(fileName + 1);
            name = stripped;
        }
    }

    if (const char* extra = GetExtraFolder())
    {
        const size_t first = m_slots.size();
        // A link among the designer's files is followed only where it stays
        // among them: one into the game's data would list its items twice.
        if (IsDesignerItemName(extra))
            spec.within = kDesignerFolder;
        for (const DString& extension : extensions)
        {
            spec.SetFolderAndExtension(extra, extension.CStr());
            File_EnumerateFiles(receiver, spec, flags | 0x20);
        }
        for (size_t i = first; i < m_slots.size(); ++i)
            RemoveSuffixes(m_slots[i]->name, extensions);
    }

    if (!m_slots.empty())
    {
        // In list order (the game's items, then the designer's, each part by
        // name); whose an item is, is asked once an item rather than twice a
        // comparison.
        const auto own = std::stable_partition(m_slots.begin(), m_slots.end(), [](const VirtualArraySlot* slot) {
            return !IsDesignerItemName(slot->name);
        });
        const auto byName = [](const VirtualArraySlot* a, const VirtualArraySlot* b) {
            return a->name.CompareNoCase(b->name) < 0;
        };
        // A folder's search gives its names in order already.
        for (const auto& [from, to] : {std::pair(m_slots.begin(), own), std::pair(own, m_slots.end())})
            if (!std::is_sorted(from, to, byName))
                std::stable_sort(from, to, byName);
        SetSorted(true);
    }
    for (size_t i = m_slots.size(); i-- > 1;)
        if (m_slots[i]->name.CompareNoCase(m_slots[i - 1]->name) == 0)
        {
            DestroySlot(uint32_t(i));
            m_slots.erase(m_slots.begin() + ptrdiff_t(i));
        }

    delete m_folderTree;
    m_folderTree = new VirtualArrayFolderTree(this);
}

// --- items -------------------------------------------------------------------------------------

CObject* VirtualArrayOfBase::GetAt(uint32_t index)
{
    EnsureEnumerated();
    if (m_slots.empty())
        return nullptr;
    if (index >= m_slots.size())
        index = 0;
    VirtualArraySlot* slot = m_slots[index];
    if (slot->loading)
        ReportSelfReference(index);
    if (!slot->object)
        LoadItem(index);
    slot->stamp.Touch();
    return slot->object;
}

CClassInfo* VirtualArrayOfBase::GetItemClassAt(uint32_t index)
{
    CObject* object = GetAt(index);
    return object ? object->GetClassInfo() : nullptr;
}

void VirtualArrayOfBase::ReportSelfReference(uint32_t index)
{
    DString text("Got stuck in an infinite loop while trying to load \"");
    text += m_slots[index]->name;
    text += "\".  This is usually caused by that file refering to itself.  The actions in this file need to be "
            "re-scripted to go through a canned object or relay or some other indirect method";
    FatalDataError("Fatal Error", text.CStr());
}

void VirtualArrayOfBase::LoadItem(uint32_t index)
{
    if (m_slots.empty())
        return;
    VirtualArraySlot* slot = m_slots[index];
    if (slot->object || slot->loading)
        return;
    slot->loading = 1;
    DString path;
    if (IsOwnPath(slot->name))
        path = slot->name;
    else
        path.SetPath(m_itemFolder.CStr(), slot->name.CStr());
    // A path too long for the item buffers is a failed read, not a cut one.
    if (path.GetLength() <= kItemPathLimit)
    {
        DString folder, fileName;
        Path_Split(path, &folder, &fileName);
        LoadItemFromFile(folder.CStr(), fileName.CStr(), &slot->object);
    }
    slot->loading = 0;
    slot->stamp.MarkLoaded();
}

CObject* VirtualArrayOfBase::LoadItemFromFile(const char* folder, const char* fileName, CObject** out)
{
    DString path;
    path.SetPathWithExtension(folder, fileName, FirstExtension().CStr());
    if (IsDesignerItemName(path))
        return LoadOwnItemFromFile(path, out);
    CObject* object = CObject::CreateFromFile(path.CStr(), GetLoadFlags(), true, out, TrackReferencesWhenLoading());
    // The typed list hands its items out as the item class.
    CClassInfo* itemClass = GetItemClass();
    if (object && itemClass && !object->IsKindOf(itemClass))
    {
        if (out)
            *out = nullptr;
        ReportInvalidItemClass(object, itemClass, path.CStr());
    }
    return object;
}

CObject* VirtualArrayOfBase::LoadOwnItemFromFile(const DString& path, CObject** out)
{
    // The designer's file, wherever it is first asked for (start-up, the
    // list browser, a round set or another item being read): whatever it
    // holds costs only this item, which stays empty (what asked for it reads
    // on, its reference to it missing); it is said once for the file as it
    // is.
    if (out)
        *out = nullptr;
    const uint64_t written = File_GetDiskTime(path.CStr(), kFileTimeWrite);
    if (OwnItemReads_FailedAsIs(path.CStr(), written))
        return nullptr;
    CObject* object = nullptr;
    std::string report;
    {
        ScopedDataErrorsFailRead own{ScopedDataErrorsFailRead::OwnFile{}};
        object = CObject::CreateFromFile(path.CStr(), GetLoadFlags(), false, out, TrackReferencesWhenLoading());
        if (own.Failed())
        {
            delete object;
            object = nullptr;
            report = own.FirstReport();
        }
    }
    CClassInfo* itemClass = GetItemClass();
    if (object && itemClass && !object->IsKindOf(itemClass))
    {
        DString text;
        text.Format("Wrong Kind of Object\r\n\r\nThe file holds a %s, where the list takes a %s.",
                    object->GetClassInfo()->GetName(), itemClass->GetName());
        report = text.CStr();
        delete object;
        object = nullptr;
    }
    if (out)
        *out = object;
    if (!object)
    {
        DString listName;
        GetListName(&listName);
        DString text;
        text.Format("\"%s\" could not be read as an item of the list \"%s\". It is left out until the file is "
                    "mended or replaced; nothing else is lost.",
                    path.CStr(), listName.CStr());
        if (!report.empty())
        {
            text += "\r\n\r\n";
            text += report.c_str();
        }
        ShowMessageBoxOnce("Own Item Not Read", text.CStr());
        OwnItemReads_Note(path.CStr(), written, text.CStr());
    }
    else
        OwnItemReads_Note(path.CStr(), written, std::string());
    return object;
}

void ReportInvalidItemClass(CObject* object, CClassInfo* itemClass, const char* path)
{
    DString text;
    text.Format("Tried to use a %s for an item of a list of %s. Last file opened = \"%s\"",
                object->GetClassInfo()->GetName(), itemClass->GetName(), path);
    delete object;
    FatalDataError("Invalid class type", text.CStr());
}

void VirtualArrayOfBase::GetItemPath(uint32_t index, DString* out)
{
    EnsureEnumerated();
    PathOfItemNamed(m_slots[index]->name, out);
}

void VirtualArrayOfBase::PathOfItemNamed(const DString& name, DString* out)
{
    if (IsOwnPath(name))
    {
        *out = name;
        *out += FirstExtension();
    }
    else
        out->SetPathWithExtension(m_itemFolder.CStr(), name.CStr(), FirstExtension().CStr());
}

void VirtualArrayOfBase::MarkItemUsed(uint32_t index)
{
    EnsureEnumerated();
    if (m_slots.empty() || index >= m_slots.size())
        return;
    UsageStamp& stamp = m_slots[index]->stamp;
    stamp.usedMark = 1;
    CObject* object = GetAt(index);
    if (!stamp.visitedMark)
    {
        stamp.visitedMark = 1;
        if (object)
            object->RecurseContained();
    }
}

void VirtualArrayOfBase::Preload(uint32_t index)
{
    GetAt(index);
}

void VirtualArrayOfBase::LoadAll()
{
    EnsureEnumerated();
    for (uint32_t i = 0; i < m_slots.size(); ++i)
        GetAt(i);
}

void VirtualArrayOfBase::Unload(uint32_t index)
{
    EnsureEnumerated();
    if (m_slots.empty() || !m_slots[index]->object)
        return;
    VirtualArraySlot* slot = m_slots[index];
    delete slot->object;
    slot->object = nullptr;
    slot->stamp.MarkUnloaded();
    slot->loading = 0;
}

void VirtualArrayOfBase::DestroySlot(uint32_t index)
{
    delete m_slots[index]->object;
    delete m_slots[index];
}

void VirtualArrayOfBase::RemoveAll()
{
    RemoveAllSlots();
    // A list still to be enumerated makes its tree anew when it is.
    if (m_folderTree && !m_dirty)
        m_folderTree->Rebuild(this);
}

void VirtualArrayOfBase::RemoveAllSlots()
{
    for (size_t i = m_slots.size(); i-- > 0;)
        DestroySlot(uint32_t(i));
    m_slots.clear();
}

uint32_t VirtualArrayOfBase::IndexOfObject(CObject* object)
{
    if (m_dirty)
        return kNoIndex;
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i]->object == object)
            return uint32_t(i);
    return kNoIndex;
}

bool VirtualArrayOfBase::GetFileNameOfObject(CObject* object, DString* out)
{
    if (m_dirty || !object || !object->IsKindOf(GetItemClass()))
        return false;
    const uint32_t index = IndexOfObject(object);
    if (index == kNoIndex)
        return false;
    GetItemPath(index, out);
    return true;
}

// --- new items ------------------------------------------------------------------------------

uint32_t VirtualArrayOfBase::AddNewItem(const DString& name, CClassInfo* itemClass, bool broadcast)
{
    if (!itemClass)
        return kNoIndex;
    CObject* object = itemClass->CreateObject(0, 0xFFFFFFFFu);
    if (!object)
        return kNoIndex;
    object->ResetToDefaults();
    return AddItemObject(name, object, broadcast);
}

uint32_t VirtualArrayOfBase::AddItemObject(const DString& name, CObject* object, bool broadcast)
{
    EnsureEnumerated();
    if (!object)
        return kNoIndex;
    DString itemName = name;
    RemoveSuffix(itemName, FirstExtension());
    // Named as the list reads it back, which reports folders with '/'.
    itemName.ReplaceChar('\\', '/');
    // One rule places every new file of the editors: outside the game's
    // data, inside the designer's folder for an own item.
    DString path;
    PathOfItemNamed(itemName, &path);
    DString why = OwnFilePlace_WhyRefused(path.CStr());
    // Made only where the list reads it back by the same name: whatever
    // comes to name it finds it at the next start.
    if (why.IsEmpty())
        why = OwnFilePlace_WhyNotInList(path.CStr(), ReadBackFolder(itemName).CStr());
    if (why.IsNotEmpty())
    {
        delete object;
        ShowMessageBox("New Item Not Made", why.CStr());
        return kNoIndex;
    }
    // A designer's own item makes its folders (checked above: all of them
    // lie in the designer's folder).
    if (IsOwnPath(itemName))
    {
        DString folder, fileName;
        Path_Split(path, &folder, &fileName);
        if (!folder.IsEmpty())
            File_EnsureFolderExists(folder.CStr(), kFileNameAsIs);
    }
    AppendItem(itemName.CStr(), object);
    const uint32_t index = uint32_t(m_slots.size() - 1);
    // A designer's item whose file was not written is not listed: nothing
    // may come to name a file that is not there. (Other lists also take
    // items made in memory alone.)
    if (!SaveObject(object) && IsOwnPath(itemName))
    {
        DestroySlot(index);
        m_slots.pop_back();
        DString text;
        text.Format("\"%s\" could not be written. The new item was not made.", path.CStr());
        ShowMessageBox("New Item Not Made", text.CStr());
        return kNoIndex;
    }
    OnNewItemPlaced(index);
    if (m_folderTree)
        m_folderTree->Rebuild(this);
    if (broadcast)
        BroadcastItemAddedToVirtualArray(this, index);
    return index;
}

DString VirtualArrayOfBase::ReadBackFolder(const DString& itemName)
{
    // An own item is read from the list's place among the designer's files
    // (or, for a list kept outside the data folder, from its own folder);
    // another from the folder the list searches.
    if (IsOwnPath(itemName))
        return m_designerFolder.IsEmpty() ? m_sourceFolder : m_designerFolder;
    DString folder;
    folder.SetPath(m_sourceFolder.CStr(), "");
    return folder;
}

uint32_t VirtualArrayOfBase::AddItem(const DString& name)
{
    return AddNewItem(name, GetItemClass(), false);
}

uint32_t VirtualArrayOfBase::AddItemFromRequest(NewObjectRequest* request)
{
    if (!request)
        return kNoIndex;
    // The dialog's path places the item in a sub-folder; a request completed
    // without one names the item alone.
    DString name = request->path.IsEmpty() ? request->name : request->path;
    RemoveSuffix(name, request->extension);
    // A request placed in the designer's own folder names the item by its
    // whole path there.
    if (IsOwnPath(request->baseFolder))
    {
        DString whole = request->baseFolder;
        whole.AppendPathString(name);
        name = whole;
    }
    return AddNewItem(name, request->chosenClass, true);
}

NewObjectRequest* VirtualArrayOfBase::CreateNewItemRequest()
{
    // The item folder is known once the list has read its folder.
    EnsureEnumerated();
    const DString extension = FirstExtension();
    if (extension.CompareText(".") == 0)
        return nullptr;
    auto* request = new NewObjectRequest;
    request->baseFolder = m_itemFolder;
    // The game's own data takes no new item: it goes to the designer's place.
    const DString own = NewItemFolder();
    if (!own.IsEmpty())
    {
        request->baseFolder = own;
        request->makesFolders = true;
    }
    request->extension = extension;
    request->baseClass = GetItemClass();
    request->chosenClass = GetItemClass();
    if (CClassInfo* info = GetItemClass())
        request->classDisplayName = info->GetShortName();
    return request;
}

const char* VirtualArrayOfBase::GetExtraFolder()
{
    return m_designerFolder.IsEmpty() ? nullptr : m_designerFolder.CStr();
}

DString VirtualArrayOfBase::NewItemFolder()
{
    EnsureEnumerated();
    DString probe;
    PathOfItemNamed(DString("x"), &probe);
    if (m_designerFolder.IsEmpty() || !File_IsGameData(probe.CStr(), 0))
        return DString();
    // Without its closing '/': the dialog joins the location to it.
    return LeftPart(m_designerFolder, m_designerFolder.GetLength() - 1);
}

DString DesignerFolderOf(const char* folder)
{
    DString own(kDesignerFolder);
    const char* rest = folder ? folder : "";
    // The own items stay out of the data folder: a path of its own is kept.
    if (File_IsUnchangedName(rest))
        return DString();
    constexpr const char* kResources = "Resources";
    const size_t length = std::strlen(kResources);
    if (Str_CompareNoCaseN(rest, kResources, length) == 0 &&
        (rest[length] == 0 || rest[length] == '/' || rest[length] == '\\'))
        rest += rest[length] ? length + 1 : length;
    if (*rest)
    {
        own += DString(rest);
        own += "/";
    }
    return own;
}

VirtualArrayOfBase& EmptyObjectList()
{
    static VirtualArrayOf<CObject> none("");
    return none;
}
