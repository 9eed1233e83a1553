#pragma once
// Every sound effect is an item of the sound list, filled from the sound
// files of the folder "Sounds" and sorted by name: the item index is the
// sound id of style sheets, actions and the demo stream. Game code plays
// through PlaySoundById and PlaySoundByName, which a demo being recorded
// also writes down; objects that need a sound of their own ask for a copy.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "objects/TrackedVirtualArray.h"

class CSound;
class MessageStream;
class VirtualArrayFolderTree;

class SoundList : public TrackedVirtualArray
{
public:
    SoundList() = default;
    // Unloads and deletes every sound.
    ~SoundList() override;

    // Empties the list and lists every file of the folder with either
    // extension, each with a deferred sound of its own; the item count.
    uint32_t Reload(const char* listName, const char* folder, const char* extension1, const char* extension2);
    // Decodes every sound now.
    void LoadAll();
    // The name, else the name with ".wav" and ".ogg" swapped, else the file
    // name alone; -1 when nothing matches.
    uint32_t FindWithExtensionFallback(const char* name, uint32_t hint);
    // Plays with the copy flag; false past the end or without a sound.
    bool PlayById(uint32_t index);
    bool PlayByName(const char* name);
    // A copy of the item's sound, owned by the caller, who deletes it with
    // Sound_UnloadAndDelete and then calls ReleaseCopy; null past the end.
    CSound* CreateCopy(uint32_t index);
    void ReleaseCopy(uint32_t index);

    void LoadItem(uint32_t index);
    void PrepareItem(uint32_t index);
    // A loaded sound is unloaded and replaced by a deferred one of its file.
    void UnloadItem(uint32_t index);
    uint32_t GetItemDataSize(uint32_t index);
    void PerformItemAction(uint32_t index);
    // The item's sound (null past the end), for the sound layer's callers.
    CSound* GetSound(uint32_t index);

    // --- the named list -----------------------------------------------------
    const char* GetItemName(uint32_t index) override;
    DString* GetNameAt(DString* out, uint32_t index) override;
    uint32_t GetCount() override { return uint32_t(m_items.size()); }
    DString* GetListName(DString* out) override;
    const char* GetFolder() override { return m_folder.CStr(); }
    uint32_t Find(const char* name, uint32_t hint) override;
    bool IsItemLoaded(uint32_t index) override;
    VirtualArrayFolderTree* GetFolderTree() override;
    bool HasItemAction() override { return true; }
    const char* GetItemActionName() override { return "Play"; }
    void DoItemAction(uint32_t index) override { PerformItemAction(index); }
    UsageStamp* GetUsageStamp(uint32_t index) override;
    void Preload(uint32_t index) override { LoadItem(index); }
    void Unload(uint32_t index) override { UnloadItem(index); }
    bool IsEnumerated() override { return m_enumerated; }

private:
    struct Item
    {
        DString name;            // path below the folder, with its extension
        CSound* sound = nullptr; // owned
        UsageStamp stamp{};
    };

    CSound* MakeDeferredSound(const DString& name);
    void RemoveAllItems();

    std::vector<Item*> m_items;
    DString m_folder;
    VirtualArrayFolderTree* m_folderTree = nullptr;
    bool m_enumerated = false;
    bool m_registered = false;
};

// The process-wide sound list "Sound List".
SoundList& GetSoundList();

// Plays the sound of that id unless it is 0 or -1; recorded while a demo
// is being recorded.
void PlaySoundById(uint32_t id);
// Plays the sound found by name (ids 0 and -1 play nothing), as PlaySoundById.
void PlaySoundByName(const char* name);
// The demo stream's handler of recorded plays: reads the sound and plays it.
void PlaySoundFromStream(MessageStream& stream);
