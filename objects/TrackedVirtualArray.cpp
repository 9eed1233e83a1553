/*
 * Adds aliases and per-item usage bookkeeping to a named list. Searches try the real names first
 * and then the aliases, while the marks and the held state are read and written through the stamp
 * that the derived list returns from GetUsageStamp. That pointer is used without a check, so it
 * must be valid for every index below GetCount.
 */
#include "objects/TrackedVirtualArray.h"

#include "platform/Clock.h"

// --- usage stamps -------------------------------------------------------------

void UsageStamp::Clear()
{
    *this = UsageStamp{};
}

void UsageStamp::Touch()
{
    lastUse = Clock_GetTickCount();
    ++usesSinceLoaded;
    ++totalUses;
}

void UsageStamp::MarkLoaded()
{
    // Only the count since loading restarts; totalUses runs on across reloads.
    usesSinceLoaded = 0;
    ++loadCount;
}

void UsageStamp::MarkUnloaded()
{
    // An unload also drops the held state, which ClearUsageMarks leaves alone.
    held = usedMark = visitedMark = 0;
    ++unloadCount;
}

// --- the tracked list --------------------------------------------------------------

TrackedVirtualArray::~TrackedVirtualArray()
{
    for (uint32_t i = 0; i < m_aliases.GetCount(); ++i)
        delete m_aliases[i];
}

uint32_t TrackedVirtualArray::Find(const char* name, uint32_t hint)
{
    return FindWithAliases(name, hint);
}

uint32_t TrackedVirtualArray::FindWithAliases(const char* name, uint32_t hint)
{
    // The qualified call is needed: a plain Find would be the override above, which calls this
    // method again without end.
    const uint32_t index = VirtualArray::Find(name, hint);
    if (index != kNoIndex)
        return index;
    for (uint32_t i = 0; i < m_aliases.GetCount(); ++i)
        if (m_aliases[i]->name.CompareTextNoCase(name) == 0)
            return m_aliases[i]->index;
    return kNoIndex;
}

void TrackedVirtualArray::ClearUsageMarks()
{
    // Held items lose their marks too.
    const uint32_t n = GetCount();
    for (uint32_t i = 0; i < n; ++i)
    {
        UsageStamp* stamp = GetUsageStamp(i);
        stamp->usedMark = 0;
        stamp->visitedMark = 0;
    }
}

bool TrackedVirtualArray::IsItemMarkedUsed(uint32_t index)
{
    return GetUsageStamp(index)->usedMark != 0;
}

bool TrackedVirtualArray::IsItemHeld(uint32_t index)
{
    return GetUsageStamp(index)->held != 0;
}

void TrackedVirtualArray::SetItemHeld(uint32_t index, bool held)
{
    GetUsageStamp(index)->held = held ? 1 : 0;
}

CClassInfo* TrackedVirtualArray::GetItemClass()
{
    return nullptr;
}
bool TrackedVirtualArray::GetFileNameOfObject(CObject*, DString*)
{
    return false;
}
uint32_t TrackedVirtualArray::IndexOfObject(CObject*)
{
    return kNoIndex;
}
bool TrackedVirtualArray::IsEnumerated()
{
    return true;
}
void TrackedVirtualArray::Setup(const char*, const char*, uint32_t) {}
void TrackedVirtualArray::RegisterWithFolder(const char*, const char*) {}

void TrackedVirtualArray::AddAlias(const char* alias, const char* itemName)
{
    // The search goes through Find, so itemName may itself be an alias; the new one then stores
    // the same index. When the report returns instead of ending the program, kNoIndex is stored
    // and looking up the alias finds nothing.
    const uint32_t index = FindOrReportMissing(itemName, kNoIndex);
    VirtualArrayAlias* entry = new VirtualArrayAlias{DString(alias), index};
    if (!m_aliases.Add(entry))
        delete entry;
}

void TrackedVirtualArray::UnloadAll()
{
    if (!IsEnumerated())
        return;
    const uint32_t n = GetCount();
    // The count was read once before the loop, so Unload must leave the number of items unchanged.
    for (uint32_t i = 0; i < n; ++i)
        if (IsItemLoaded(i))
            Unload(i);
}
