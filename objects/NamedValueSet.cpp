/*
 * Owns an optional list of names and value words and looks them up both ways. Add makes the list,
 * so each lookup treats a null list as an empty one. Copying adds the entries to a new list, so
 * that no two sets delete the same one.
 */
#include "objects/NamedValueSet.h"

#include "objects/CNamedValueList.h"

NamedValueSet::NamedValueSet(const NamedValueSet& other)
{
    if (CNamedValueList* list = other.m_list)
        for (uint32_t i = 0; i < list->GetCount(); ++i)
            Add(list->GetItemName(i), list->GetValue(i));
}

NamedValueSet::~NamedValueSet()
{
    delete m_list;
}

void NamedValueSet::Add(const char* name, uint32_t word)
{
    if (!m_list)
        m_list = new CNamedValueList;
    m_list->Add(name, word);
}

const char* NamedValueSet::FindNameOfWord(uint32_t word) const
{
    const uint32_t index = m_list ? m_list->IndexOfValue(word) : VirtualArrayBase::kNoIndex;
    return index == VirtualArrayBase::kNoIndex ? nullptr : m_list->GetItemName(index);
}

const char* NamedValueSet::FindNameOfFloat(float value) const
{
    // Float comparison lets 0.0 match -0.0, whose words differ, and never matches NaN.
    for (uint32_t i = 0; m_list && i < m_list->GetCount(); ++i)
        if (m_list->GetFloatValue(i) == value)
            return m_list->GetItemName(i);
    return nullptr;
}

bool NamedValueSet::FindWordOfName(const DString& name, uint32_t* word) const
{
    for (uint32_t i = 0; m_list && i < m_list->GetCount(); ++i)
    {
        if (name.CompareTextNoCase(m_list->GetItemName(i)) == 0)
        {
            *word = m_list->GetValue(i);
            return true;
        }
    }
    return false;
}
