/*
 * Serves names and lookups straight from the caller's table, which must outlive the list because
 * only its address is kept.
 */
#include "objects/StaticNamedValueList.h"

StaticNamedValueList::StaticNamedValueList(const NamedValueRow* rows) : m_rows(rows)
{
    // A null table gives an empty list.
    while (rows && rows[m_count].name)
        ++m_count;
}

const char* StaticNamedValueList::GetItemName(uint32_t index)
{
    return index < m_count ? m_rows[index].name : nullptr;
}

DString* StaticNamedValueList::GetNameAt(DString* out, uint32_t index)
{
    *out = GetItemName(index) ? GetItemName(index) : "";
    return out;
}

uint32_t StaticNamedValueList::FindNoProfile(const DString&, uint32_t)
{
    return kNoIndex;
}

uint32_t StaticNamedValueList::Find(const char* name, uint32_t hint)
{
    // A correct hint saves the scan; one at or past the count is ignored.
    if (hint < m_count && CompareNames(m_rows[hint].name, name) == 0)
        return hint;
    for (uint32_t i = 0; i < m_count; ++i)
        if (CompareNames(m_rows[i].name, name) == 0)
            return i;
    // A separate pass, so a main name in a later row wins over an alternative name in an earlier
    // one.
    for (uint32_t i = 0; i < m_count; ++i)
        if (m_rows[i].alternativeName && CompareNames(m_rows[i].alternativeName, name) == 0)
            return i;
    return FindByFileName(name);
}

uint32_t StaticNamedValueList::GetCount()
{
    return m_count;
}
