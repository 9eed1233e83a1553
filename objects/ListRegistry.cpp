/*
 * Holds one vector of entries pointing to lists that are owned elsewhere, and runs registry-wide
 * operations by walking it. The first Register also hooks the registry into GetObjectFileName: a
 * request for an object's file then passes through the resolver to FindFileNameOfObject, which
 * asks the lists one by one. The walks call straight through the stored pointers, so a list must
 * be unregistered before it is destroyed.
 */
#include "objects/ListRegistry.h"

#include <cstddef>

#include "foundation/LoadingLines.h"
#include "objects/EditorHooks.h"
#include "objects/TrackedVirtualArray.h"

ListRegistry* ListRegistry_Get()
{
    static ListRegistry* registry = new ListRegistry;
    return registry;
}

bool ListRegistry_FileNameResolver(CObject* object, DString* out)
{
    return ListRegistry_Get()->FindFileNameOfObject(object, out);
}

const char* ListRegistry::GetItemName(uint32_t index)
{
    return m_entries[index].name.CStr();
}

DString* ListRegistry::GetNameAt(DString* out, uint32_t index)
{
    *out = m_entries[index].name;
    return out;
}

uint32_t ListRegistry::Register(const char* name, const char* folder, TrackedVirtualArray* list,
                                ListPreviewFactory previewFactory, bool flag)
{
    static bool resolverAdded = false;
    if (!resolverAdded)
    {
        resolverAdded = true;
        ObjectFileName_AddHooks(&ListRegistry_FileNameResolver);
    }
    // A list set up again under the same name and folder keeps its one
    // entry: lists are set up again and again (each new data folder), and
    // every entry is walked by each pass over the registry.
    const DString entryName(name ? name : "");
    const DString entryFolder(folder ? folder : "");
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        ListRegistryEntry& known = m_entries[i];
        // All three must match. The same list under another name or folder gets a second entry,
        // and the walks below then visit it twice.
        if (known.list == list && known.name.Compare(entryName) == 0 && known.folder.Compare(entryFolder) == 0)
        {
            // A repeated registration still takes effect here: the latest factory and flag replace
            // the earlier ones.
            known.previewFactory = previewFactory;
            known.flag = flag ? 1 : 0;
            return uint32_t(i);
        }
    }
    ListRegistryEntry entry;
    entry.name = entryName;
    entry.folder = entryFolder;
    entry.list = list;
    entry.previewFactory = previewFactory;
    entry.flag = flag ? 1 : 0;
    m_entries.push_back(entry);
    return uint32_t(m_entries.size() - 1);
}

ListRegistryEntry* ListRegistry::FindEntry(TrackedVirtualArray* list)
{
    const uint32_t index = IndexOf(list);
    // The pointer leads into the vector, so a later Register or Unregister can invalidate it; use
    // it at once and do not store it.
    return index == kNoIndex ? nullptr : &m_entries[index];
}

uint32_t ListRegistry::IndexOf(TrackedVirtualArray* list)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].list == list)
            return uint32_t(i);
    return kNoIndex;
}

void ListRegistry::Unregister(TrackedVirtualArray* list)
{
    // Walking backwards lets erase shift only entries already checked. Indexes handed out earlier
    // go stale: after entry 2 is removed, the former entry 5 is entry 4.
    for (size_t i = m_entries.size(); i-- > 0;)
        if (m_entries[i].list == list)
            m_entries.erase(m_entries.begin() + ptrdiff_t(i));
}

bool ListRegistry::FindItemInAnyList(CObject* object, uint32_t* listIndex, uint32_t* itemIndex)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        // The outputs are written only on a match, so after false the caller's variables hold what
        // they held before.
        const uint32_t item = m_entries[i].list->IndexOfObject(object);
        if (item != kNoIndex)
        {
            *listIndex = uint32_t(i);
            *itemIndex = item;
            return true;
        }
    }
    return false;
}

void ListRegistry::InvalidateAll()
{
    // Setup does not register again when it is given no name, so the
    // entries stay put while this runs.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].folder.IsEmpty())
        {
            // A copy of its own keeps the text passed to Setup valid even if the entry's folder
            // changes during the call.
            const DString folder = m_entries[i].folder;
            m_entries[i].list->Setup(nullptr, folder.CStr(), 0);
        }
}

void ListRegistry::ClearAllUsageMarks()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].list->ClearUsageMarks();
}

void ListRegistry::DisposeAll()
{
    // The test compares i before lowering it, so the unsigned counter ends cleanly after entry 0
    // and an empty registry skips the loop. Entries are kept; only the lists' items are unloaded.
    for (size_t i = m_entries.size(); i-- > 0;)
    {
        DString line;
        line.Format("Disposing of all items in the \"%s\" list...", m_entries[i].name.CStr());
        LoadingLines_AddLine(line.CStr());
        m_entries[i].list->UnloadAll();
    }
    LoadingLines_AddLine("Finished disposing of all items in all lists.");
}

bool ListRegistry::FindFileNameOfObject(CObject* object, DString* out)
{
    // The search ends at the first list that answers, so for an object held by two lists the
    // earlier entry decides the file.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].list->GetFileNameOfObject(object, out))
            return true;
    return false;
}
