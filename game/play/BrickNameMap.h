#pragma once
// The cache of brick lookups by name: two parallel arrays of names and
// bricks, where a null brick records that no brick has the name. Building
// or destroying any brick empties it, so it never outlives a change of the
// brick population.
#include <cstdint>

#include "foundation/DString.h"

class PlayBrick;

class BrickNameMap
{
public:
    BrickNameMap();
    ~BrickNameMap();
    BrickNameMap(const BrickNameMap&) = delete;
    BrickNameMap& operator=(const BrickNameMap&) = delete;

    // Case-insensitive; false when the name is not cached. *brick may be
    // null: cached as found nowhere.
    bool Find(const char* name, PlayBrick** brick) const;
    void Add(const char* name, PlayBrick* brick);
    void Clear();
    uint32_t GetCount() const { return m_Count; }
    uint32_t GetCapacity() const { return m_Capacity; }

private:
    void Grow();

    DString* m_Names = nullptr;
    PlayBrick** m_Bricks = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
};

// The one cache of the playfield's lookups.
BrickNameMap& GetBrickNameMap();
