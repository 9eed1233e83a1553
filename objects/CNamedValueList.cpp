/*
 * Keeps named entries as owned pointers in an array: adding allocates an entry, and removing
 * deletes it. GetItemName checks its index, but the other accessors index the array directly, so
 * callers must stay below GetCount.
 */
#include "objects/CNamedValueList.h"

#include <bit>

CNamedValueList::~CNamedValueList()
{
    // The array holds plain pointers, so the entries must be deleted before its storage is freed.
    RemoveAll();
    m_entries.Free();
}

const char* CNamedValueList::GetItemName(uint32_t index)
{
    return index < m_entries.GetCount() ? m_entries[index]->name.CStr() : nullptr;
}

DString* CNamedValueList::GetNameAt(DString* out, uint32_t index)
{
    *out = m_entries[index]->name;
    return out;
}

const DString& CNamedValueList::GetItemDescription(uint32_t index)
{
    return m_entries[index]->description;
}

void CNamedValueList::SetItemDescription(uint32_t index, const DString& description)
{
    m_entries[index]->description = description;
}

void CNamedValueList::RemoveAll()
{
    NamedValueEntry* entry = nullptr;
    while (m_entries.Pop(&entry))
        delete entry;
}

uint32_t CNamedValueList::AddItem(const DString& name)
{
    return Add(name, 0);
}

uint32_t CNamedValueList::AddItemText(const char* name)
{
    return Add(name, 0);
}

void CNamedValueList::RemoveAt(uint32_t index)
{
    delete m_entries[index];
    m_entries.RemoveAt(index);
}

void CNamedValueList::Swap(uint32_t a, uint32_t b)
{
    // Only the pointers trade places: an entry obtained earlier from GetEntry stays valid, but its
    // index changes.
    NamedValueEntry* entry = m_entries[a];
    m_entries[a] = m_entries[b];
    m_entries[b] = entry;
}

uint32_t CNamedValueList::GetCount()
{
    return m_entries.GetCount();
}

bool CNamedValueList::GetItemFlag(uint32_t index)
{
    return m_entries[index]->flag != 0;
}

void CNamedValueList::SetItemFlag(uint32_t index, bool flag)
{
    m_entries[index]->flag = flag ? 1 : 0;
}

NamedValueEntry* CNamedValueList::GetEntry(uint32_t index)
{
    return m_entries[index];
}

uint32_t CNamedValueList::IndexOfValue(uint32_t value)
{
    for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
        if (m_entries[i]->value == value)
            return i;
    return kNoIndex;
}

uint32_t CNamedValueList::Add(const DString& name, uint32_t value)
{
    NamedValueEntry* entry = new NamedValueEntry;
    if (!entry)
        return kNoIndex;
    // Item names are 8-bit text; UTF-16 beyond 8 bits keeps its text form.
    entry->name = name.ToTextForm();
    entry->value = value;
    if (!m_entries.Add(entry))
    {
        // The array did not take the pointer, so nothing else would free the entry.
        delete entry;
        return kNoIndex;
    }
    return m_entries.GetCount() - 1;
}

uint32_t CNamedValueList::Add(const char* name, uint32_t value)
{
    return Add(DString(name), value);
}

uint32_t CNamedValueList::GetValue(uint32_t index)
{
    return m_entries[index]->value;
}

float CNamedValueList::GetFloatValue(uint32_t index)
{
    // For example, the word 0x3F800000 reads as 1.0.
    return std::bit_cast<float>(m_entries[index]->value);
}
