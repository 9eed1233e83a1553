/*
 * Fills a named list from a file search. Fill hands File_EnumerateFiles a receiver that passes
 * each call on to the list, so the search sees the list's current count and names while it is
 * still adding to them.
 */
#include "objects/FileNameList.h"

namespace
{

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

void FileNameList::AddEntry(const char* name, const FileListInfo* info)
{
    auto* entry = new FileNameEntry;
    if (entry)
    {
        // Without info the entry keeps size and time 0.
        entry->name = name;
        if (info)
        {
            entry->size = info->size;
            entry->time = info->time;
        }
    }
    AppendEntry(entry);
}

bool FileNameList::Contains(const char* name)
{
    return HoldsName(name);
}

uint32_t FileNameList::Fill(const FileSearchSpec& spec, uint32_t flags)
{
    // Old entries go first; otherwise Contains would exclude names left from the previous search.
    DeleteEntries();
    ListReceiver receiver(*this);
    return File_EnumerateFiles(receiver, spec, flags);
}

void FileNameList::GetName(DString& out, uint32_t index)
{
    GetNameAt(&out, index);
}
