#include "game/play/CTimedCallbackList.h"

CTimedCallbackList::~CTimedCallbackList()
{
    DeleteAll();
}

void CTimedCallbackList::Add(TimedCallback* callback, float interval, uint32_t repeats)
{
    if (!callback)
        return;
    if (!m_entries.Add(Entry{callback, interval, interval, repeats}))
        delete callback; // out of pool memory: the list owned it, so it goes
}

void CTimedCallbackList::Tick(float seconds)
{
    const uint32_t count = m_entries.GetCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        m_entries[i].remaining -= seconds;
        // An interval at or below 0 would never lift remaining above 0: its
        // repeats all fire now, which the repeat count bounds.
        while (m_entries[i].remaining <= 0.0f && m_entries[i].repeats != 0)
        {
            --m_entries[i].repeats;
            m_entries[i].remaining += m_entries[i].interval;
            m_entries[i].callback->Fire();
        }
    }
    for (uint32_t i = m_entries.GetCount(); i-- > 0;)
    {
        if (m_entries[i].repeats != 0)
            continue;
        TimedCallback* done = m_entries[i].callback;
        m_entries.RemoveAt(i);
        delete done;
    }
}

void CTimedCallbackList::FireAllNow()
{
    for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
    {
        while (m_entries[i].repeats != 0)
        {
            --m_entries[i].repeats;
            m_entries[i].callback->Fire();
        }
    }
    DeleteAll();
}

void CTimedCallbackList::DeleteAll()
{
    Entry entry{};
    while (m_entries.Pop(&entry))
        delete entry.callback;
    m_entries.Free();
}

CTimedCallbackList& GetTimedCallbackList()
{
    static CTimedCallbackList s_list;
    return s_list;
}
