#include "objects/FileNameList.h"

#include "foundation/Str.h"

namespace {

// Forwards a listing to the list: it counts, adds and rejects names.
class ListReceiver : public FileListReceiver
{
public:
    explicit ListReceiver(FileNameList& list) : m_list(list) {}
    uint32_t GetCount() override { return m_list.GetCount(); }
    void AddFile(const char* name, const FileListInfo* info) override { m_list.AddEntry(name, info); }
    bool IsExcluded(const char* name) override { return m_list.Contains(name); }

private:
    FileNameList& m_list;
};

} // namespace

FileNameList::~FileNameList()
{
    DeleteAll();
    m_entries.Free();
}

void FileNameList::DeleteAll()
{
    for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
        delete m_entries[i];
    m_entries.Clear();
}

const char* FileNameList::GetItemName(uint32_t index)
{
    return index < m_entries.GetCount() ? m_entries[index]->name.CStr() : nullptr;
}

DString* FileNameList::GetNameAt(DString* out, uint32_t index)
{
    if (index < m_entries.GetCount())
        *out = m_entries[index]->name;
    else
        out->Clear();
    return out;
}

uint32_t FileNameList::GetCount()
{
    return m_entries.GetCount();
}

void FileNameList::AddEntry(const char* name, const FileListInfo* info)
{
    auto* entry = new FileNameEntry;
    if (!entry)
        return;
    entry->name = name;
    if (info) {
        entry->size = info->size;
        entry->time = info->time;
    }
    if (!m_entries.Add(entry))
        delete entry;
    SetSorted(false);
}

bool FileNameList::Contains(const char* name)
{
    for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
        if (Str_CompareNoCase(m_entries[i]->name.CStr(), name) == 0)
            return true;
    return false;
}

uint32_t FileNameList::Fill(const FileSearchSpec& spec, uint32_t flags)
{
    DeleteAll();
    ListReceiver receiver(*this);
    return File_EnumerateFiles(receiver, spec, flags);
}

void FileNameList::GetName(DString& out, uint32_t index)
{
    GetNameAt(&out, index);
}

const FileNameEntry* FileNameList::GetEntry(uint32_t index) const
{
    return index < m_entries.GetCount() ? m_entries[index] : nullptr;
}
