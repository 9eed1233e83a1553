/*
 * Owns a growing array of actions and answers for all of them as one: a run goes through them in
 * the order added, and the state queries combine their answers.
 */
#include "ui/CJActionList.h"

#include <algorithm>
#include <cstring>

#include "foundation/Memory.h"

CJActionList::CJActionList(BoundMethodAction* first)
{
    if (first)
        Add(first);
}

CJActionList::~CJActionList()
{
    for (uint32_t i = m_count; i-- > 0;)
        delete m_items[i];
    if (m_items)
        Memory_Free(m_items, m_capacity * sizeof(BoundMethodAction*));
}

void CJActionList::Add(BoundMethodAction* action)
{
    if (m_count == m_capacity)
    {
        // A fifth more room, but at least one slot, as the product truncates: from 0 it goes to 1,
        // from 4 to 5, from 11 to 13.
        const uint32_t capacity = std::max(m_count + 1, uint32_t(double(m_capacity) * 1.2));
        auto** items = static_cast<BoundMethodAction**>(Memory_Alloc(capacity * sizeof(BoundMethodAction*)));
        if (m_items)
        {
            std::memcpy(items, m_items, m_count * sizeof(BoundMethodAction*));
            Memory_Free(m_items, m_capacity * sizeof(BoundMethodAction*));
        }
        m_items = items;
        m_capacity = capacity;
    }
    m_items[m_count++] = action;
}

void CJActionList::Invoke()
{
    for (uint32_t i = 0; i < m_count; ++i)
        m_items[i]->Invoke();
}

bool CJActionList::HasTest() const
{
    return std::any_of(m_items, m_items + m_count, [](BoundMethodAction* item) { return item->HasTest(); });
}

bool CJActionList::IsEnabled()
{
    // An empty list counts as enabled.
    return std::all_of(m_items, m_items + m_count, [](BoundMethodAction* item) { return item->IsEnabled(); });
}
