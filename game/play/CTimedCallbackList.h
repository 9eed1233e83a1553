#pragma once
// Callbacks run after a delay and repeated at a fixed interval, counted in
// game time: the game object advances the one list every update, and effects
// that unfold over time (the ring pick-up) put their steps in it.
#include <cstdint>

#include "foundation/PoolArray.h"

class TimedCallback
{
public:
    virtual ~TimedCallback() = default;
    virtual void Fire() = 0;
};

class CTimedCallbackList
{
public:
    CTimedCallbackList() = default;
    ~CTimedCallbackList();
    CTimedCallbackList(const CTimedCallbackList&) = delete;
    CTimedCallbackList& operator=(const CTimedCallbackList&) = delete;

    // The list owns the callback from now on; its first firing comes one
    // interval from now. With 0 repeats it never fires and the next Tick
    // removes it. A null callback is ignored.
    void Add(TimedCallback* callback, float interval, uint32_t repeats);

    // Counts every entry down; an entry whose time has come fires once per
    // interval that passed (a long step fires it several times), and the
    // entries with no repeats left are deleted after the pass. An entry added
    // by a firing starts counting in the next Tick.
    void Tick(float seconds);

    // Fires every entry once for each repeat it has left, those added while
    // this runs included, then deletes them all.
    void FireAllNow();

    bool HasEntries() const { return m_entries.GetCount() != 0; }
    uint32_t GetCount() const { return m_entries.GetCount(); }

private:
    struct Entry
    {
        TimedCallback* callback;
        float interval;
        float remaining;
        uint32_t repeats;
    };

    void DeleteAll();

    // Plain entries: a firing may Add and move the storage, so the walks go
    // by index and never hold an entry across a firing.
    PoolArray<Entry> m_entries;
};

// The process-wide list, made on first use and emptied at exit.
CTimedCallbackList& GetTimedCallbackList();
