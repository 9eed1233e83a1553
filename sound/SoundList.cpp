/*
 * Builds a sorted list with one deferred sound per file and plays its items by index. Reload fills
 * it, and lookups turn a name into an index that PlayById range-checks. PlaySoundById and
 * PlaySoundByName go through RecordAndPlay, which writes the play to a running demo recording
 * first; PlaySoundFromStream calls PlayById directly, so a replayed sound is not recorded again.
 * Each item's stamp notes its use and counts the copies handed out. Reload deletes all items, so
 * indexes, sounds, names and stamps obtained earlier must not be kept across it.
 */
#include "sound/SoundList.h"

#include <algorithm>
#include <cstring>

#include "foundation/FileEnumeration.h"
#include "foundation/Path.h"
#include "foundation/Str.h"
#include "objects/ListRegistry.h"
#include "objects/MessageStream.h"
#include "objects/StreamHandlerRegistration.h"
#include "objects/VirtualArrayFolderTree.h"
#include "sound/CSound.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundProfile.h"
#include "sound/SoundSystem.h"

namespace
{

// RecordAndPlay begins its messages with this handler, which ties them to PlaySoundFromStream.
StreamHandlerFunction g_playSoundHandler("!PlaySoundFromStream", StreamHandlerRegistration::kDemoHandlerFlags,
                                         PlaySoundFromStream);

// Adds one item per name the search finds, each name once.
class ItemReceiver : public FileListReceiver
{
public:
    // Names are kept relative to the folder ("folder/" as given).
    ItemReceiver(std::vector<DString>& names, const char* folder) : m_names(names), m_folder(folder) {}
    void AddFile(const char* name, const FileListInfo*) override
    {
        m_names.emplace_back(Relative(name));
        ++m_count;
    }
    bool IsExcluded(const char* name) override
    {
        // Compared without case and in the same relative form as AddFile stores, otherwise no held
        // name would match.
        const char* relative = Relative(name);
        return std::any_of(m_names.begin(), m_names.end(),
                           [relative](const DString& held) { return held.CompareNoCase(relative) == 0; });
    }

private:
    const char* Relative(const char* name) const
    {
        // With the folder "Sounds/", "sounds/ui/click.wav" gives "ui/click.wav"; a name without
        // the prefix stays whole. The result points into the argument.
        const size_t length = std::strlen(m_folder);
        return Str_CompareNoCaseN(name, m_folder, length) == 0 ? name + length : name;
    }

    std::vector<DString>& m_names;
    // Not copied: the caller's string must outlive the receiver.
    const char* m_folder;
};

// Plays an id, recording the call while a demo is being recorded.
void RecordAndPlay(uint32_t id)
{
    CDemoRecorder& recorder = GetDemoRecorder();
    if (recorder.IsRecording())
    {
        MessageStream& stream = recorder.GetStream();
        // When no message can be begun, the sound still plays below, just unrecorded.
        if (stream.BeginMessage(&g_playSoundHandler, 4))
            stream.WriteItemRef(id, &GetSoundList());
    }
    GetSoundList().PlayById(id);
}

} // namespace

SoundList::~SoundList()
{
    RemoveAllItems();
    delete m_folderTree;
    if (m_registered)
        ListRegistry_Get()->Unregister(this);
}

void SoundList::RemoveAllItems()
{
    // Items leave the list before their sounds go, so nothing reaches them midway.
    std::vector<Item*> items;
    items.swap(m_items);
    for (Item* item : items)
    {
        Sound_UnloadAndDelete(item->sound);
        delete item;
    }
}

CSound* SoundList::MakeDeferredSound(const DString& name)
{
    // Without a sound the item is still listed, so the ids of the others do not shift; PlayById
    // then returns false for it.
    CSound* sound = GetSoundSystem()->CreateSound();
    if (!sound)
        return nullptr;
    DString path = m_folder;
    path += "/";
    path += name;
    sound->SetSource(path.CStr(), false, true, 0);
    return sound;
}

uint32_t SoundList::Reload(const char* listName, const char* folder, const char* extension1, const char* extension2)
{
    m_folder = folder ? folder : "";
    // Registration happens once. Later reloads keep the entry, and their listName has no effect.
    if (!m_registered && ListRegistry_Get()->FindEntry(this) == nullptr)
        ListRegistry_Get()->Register(listName, "", this, nullptr, false);
    m_registered = true;
    RemoveAllItems();

    std::vector<DString> names;
    DString searchFolder;
    searchFolder.SetPath(m_folder.CStr(), "");
    ItemReceiver receiver(names, searchFolder.CStr());
    FileSearchSpec spec;
    spec.SetFolderAndExtension(searchFolder.CStr(), extension1 ? extension1 : "");
    if (extension2)
        spec.AddExtension(extension2);
    File_EnumerateFiles(receiver, spec, 0);

    // Sorting comes before the items are made because the position in m_items is the id. A file
    // added to the folder therefore shifts the ids of those sorted after it.
    std::sort(names.begin(), names.end(),
              [](const DString& a, const DString& b) { return CompareListOrder(a, b) < 0; });
    for (const DString& name : names)
    {
        Item* item = new Item;
        item->name = name;
        item->stamp.Clear();
        item->sound = MakeDeferredSound(name);
        m_items.push_back(item);
    }
    SetSorted(true);
    m_enumerated = true;
    // The tree was built for the previous items, so it is replaced, and a pointer from an earlier
    // GetFolderTree call ends here.
    delete m_folderTree;
    m_folderTree = new VirtualArrayFolderTree(this);
    return GetCount();
}

void SoundList::LoadAll()
{
    for (Item* item : m_items)
    {
        if (item->sound)
            item->sound->Prepare();
    }
}

uint32_t SoundList::FindWithExtensionFallback(const char* name, uint32_t hint)
{
    if (!name)
        return kNoIndex;
    // The hint serves this search alone; the fallbacks below do without it.
    uint32_t index = BinarySearch(name, hint);
    if (index != kNoIndex)
        return index;
    {
        ProfileScope scope(g_soundReFindingSection);
        const char* extension = Path_GetExtension(name);
        const char* swapped = nullptr;
        if (Str_CompareNoCase(extension, ".wav") == 0)
            swapped = ".ogg";
        else if (Str_CompareNoCase(extension, ".ogg") == 0)
            swapped = ".wav";
        if (swapped)
        {
            DString other;
            // The extension points into the name, so the difference is the length of the stem:
            // "ui/click.wav" keeps 8 characters and becomes "ui/click.ogg".
            other.AssignLeft(name, uint32_t(extension - name));
            other += swapped;
            index = FindWithAliases(other.CStr(), kNoIndex);
            if (index != kNoIndex)
                return index;
        }
    }
    // The last resort uses the name as given, not the swapped one.
    index = FindByFileName(name);
    if (index == kNoIndex)
    {
        // Started and stopped at once: it times no work and only marks a lookup that failed.
        g_soundReFindingNeverFoundSection.Start();
        g_soundReFindingNeverFoundSection.Stop();
    }
    return index;
}

uint32_t SoundList::Find(const char* name, uint32_t hint)
{
    return FindWithExtensionFallback(name, hint);
}

bool SoundList::PlayById(uint32_t index)
{
    // Also catches kNoIndex from a failed lookup, which PlayByName relies on. Index 0 does play
    // here, unlike in PlaySoundById.
    if (index >= GetCount())
        return false;
    Item* item = m_items[index];
    // Touched before the sound is checked, so even an item without one counts as used.
    item->stamp.Touch();
    if (!item->sound)
        return false;
    item->sound->Play(1);
    return true;
}

bool SoundList::PlayByName(const char* name)
{
    if (m_items.empty())
        return false;
    return PlayById(FindWithExtensionFallback(name, kNoIndex));
}

CSound* SoundList::CreateCopy(uint32_t index)
{
    if (index >= GetCount() || !m_items[index]->sound)
        return nullptr;
    Item* item = m_items[index];
    item->stamp.Touch();
    CSound* copy = GetSoundSystem()->CreateSound();
    if (!copy)
        return nullptr;
    copy->CopyFrom(*item->sound); // a sound not yet loaded makes a pending copy
    // Counted only once the copy exists, so each ReleaseCopy answers a CreateCopy that returned a
    // sound.
    ++item->stamp.spare;
    return copy;
}

void SoundList::ReleaseCopy(uint32_t index)
{
    // A reload starts the counts afresh, so a late release may find 0; the test keeps the count
    // from going below it.
    if (index < GetCount() && m_items[index]->stamp.spare > 0)
        --m_items[index]->stamp.spare;
}

void SoundList::LoadItem(uint32_t index)
{
    if (index >= GetCount() || !m_items[index]->sound)
        return;
    m_items[index]->sound->Prepare();
    m_items[index]->stamp.MarkLoaded();
}

void SoundList::PrepareItem(uint32_t index)
{
    // Leaves the usage stamp alone, whereas LoadItem also marks it loaded.
    if (CSound* sound = GetSound(index))
        sound->Prepare();
}

void SoundList::UnloadItem(uint32_t index)
{
    if (index >= GetCount())
        return;
    Item* item = m_items[index];
    if (!item->sound || !item->sound->IsLoaded())
        return;
    CSound* old = item->sound;
    // Detached first, so a lookup made during the unloading finds no sound instead of a dying one.
    item->sound = nullptr;
    Sound_UnloadAndDelete(old);
    item->stamp.MarkUnloaded();
    // The fresh deferred sound keeps the id playable. Pointers from an earlier GetSound call are
    // no longer valid.
    item->sound = MakeDeferredSound(item->name);
}

uint32_t SoundList::GetItemDataSize(uint32_t index)
{
    CSound* sound = GetSound(index);
    return sound ? sound->GetDataSize() : 0;
}

void SoundList::PerformItemAction(uint32_t index)
{
    // Plays without touching the stamp or recording to a demo.
    if (CSound* sound = GetSound(index))
        sound->Play(1);
}

CSound* SoundList::GetSound(uint32_t index)
{
    return index < GetCount() ? m_items[index]->sound : nullptr;
}

const char* SoundList::GetItemName(uint32_t index)
{
    // The text belongs to the item; past the end it is an empty string, not null.
    return index < GetCount() ? m_items[index]->name.CStr() : "";
}

DString* SoundList::GetNameAt(DString* out, uint32_t index)
{
    *out = GetItemName(index);
    return out;
}

DString* SoundList::GetListName(DString* out)
{
    *out = "Sound List";
    return out;
}

bool SoundList::IsItemLoaded(uint32_t index)
{
    CSound* sound = GetSound(index);
    return sound && sound->IsLoaded();
}

VirtualArrayFolderTree* SoundList::GetFolderTree()
{
    // Covers a call before the first Reload; the list owns the tree either way.
    if (!m_folderTree)
        m_folderTree = new VirtualArrayFolderTree(this);
    return m_folderTree;
}

UsageStamp* SoundList::GetUsageStamp(uint32_t index)
{
    return index < GetCount() ? &m_items[index]->stamp : nullptr;
}

SoundList& GetSoundList()
{
    static SoundList list;
    return list;
}

void PlaySoundById(uint32_t id)
{
    if (id == 0 || id == VirtualArrayBase::kNoIndex)
        return;
    RecordAndPlay(id);
}

void PlaySoundByName(const char* name)
{
    // The name is resolved before recording, so the demo holds a reference to the item found, not
    // the spelling asked for.
    const uint32_t id = GetSoundList().FindWithExtensionFallback(name, VirtualArrayBase::kNoIndex);
    if (id == 0 || id == VirtualArrayBase::kNoIndex)
        return;
    RecordAndPlay(id);
}

// Must read back just what RecordAndPlay writes: one item reference, resolved against the same
// list.
void PlaySoundFromStream(MessageStream& stream)
{
    // No recording and no id-0 rule here; an index past the end plays nothing.
    GetSoundList().PlayById(stream.ReadItemRef(&GetSoundList()));
}
