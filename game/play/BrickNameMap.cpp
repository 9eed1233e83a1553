/*
 * Remembers the results of name searches in two arrays that grow together, an index naming the
 * same entry in both. Find scans them in order; Add appends and lets Grow make room first. The
 * bricks are only pointed at, never deleted here.
 */
#include "game/play/BrickNameMap.h"

#include <algorithm>

#include "foundation/Str.h"

namespace
{
constexpr uint32_t kInitialCapacity = 50;
} // namespace

BrickNameMap::BrickNameMap()
    : m_Names(new DString[kInitialCapacity]), m_Bricks(new PlayBrick*[kInitialCapacity]), m_Capacity(kInitialCapacity)
{}

BrickNameMap::~BrickNameMap()
{
    delete[] m_Names;
    delete[] m_Bricks;
}

bool BrickNameMap::Find(const char* name, PlayBrick** brick) const
{
    for (uint32_t i = 0; i < m_Count; ++i)
    {
        if (Str_CompareNoCase(m_Names[i].CStr(), name) == 0)
        {
            *brick = m_Bricks[i];
            return true;
        }
    }
    return false;
}

void BrickNameMap::Grow()
{
    // A fifth more room, so 50 becomes 60. The m_Count + 1 guarantees a gain where rounding down
    // would give none: 4 times 1.2 is cut back to 4.
    const uint32_t capacity = std::max(m_Count + 1, uint32_t(float(m_Capacity) * 1.2f));
    auto* names = new DString[capacity];
    auto* bricks = new PlayBrick*[capacity];
    for (uint32_t i = 0; i < m_Count; ++i)
    {
        names[i] = m_Names[i];
        bricks[i] = m_Bricks[i];
    }
    delete[] m_Names;
    delete[] m_Bricks;
    m_Names = names;
    m_Bricks = bricks;
    m_Capacity = capacity;
}

void BrickNameMap::Add(const char* name, PlayBrick* brick)
{
    if (m_Count == m_Capacity)
        Grow();
    // Duplicates are not looked for; Find would return the older entry.
    m_Names[m_Count] = name;
    m_Bricks[m_Count] = brick;
    ++m_Count;
}

void BrickNameMap::Clear()
{
    // The names give up their text, but both arrays keep their capacity for the next entries.
    for (uint32_t i = 0; i < m_Count; ++i)
        m_Names[i] = DString();
    m_Count = 0;
}

BrickNameMap& GetBrickNameMap()
{
    // Kept to the end of the process: bricks of lists destroyed at exit
    // still empty it.
    static BrickNameMap* map = new BrickNameMap;
    return *map;
}
