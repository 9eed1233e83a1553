#pragma once
// Finds an entry of an array by its name, without regard to ASCII case, in
// one hash lookup instead of a comparison with every entry: lists of round
// sets and their records are looked up once per row, and a player may keep
// tens of thousands of sets. The array stays the owner's; the index is
// rebuilt when the array's storage or count is not the one it was built for
// (a read, a reset, a growth), and a hit whose entry no longer bears the
// name rebuilds it too.
#include <cstdint>
#include <string>
#include <unordered_map>

class NameIndex
{
public:
    // The first entry among count entries at storage whose name (nameOf(i))
    // equals name, ignoring case; count when none does.
    template <class NameOf>
    uint32_t Find(const char* name, const void* storage, uint32_t count, const NameOf& nameOf)
    {
        const std::string key = Fold(name);
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            if (storage != m_storage || count != m_count || attempt == 1)
            {
                m_byName.clear();
                for (uint32_t i = 0; i < count; ++i)
                    m_byName.emplace(Fold(nameOf(i)), i);
                m_storage = storage;
                m_count = count;
            }
            const auto found = m_byName.find(key);
            if (found == m_byName.end())
                return count;
            if (found->second < count && Fold(nameOf(found->second)) == key)
                return found->second;
        }
        return count;
    }

    // The owner appended an entry of that name at index: the array now has
    // index + 1 entries at storage.
    void Added(const char* name, const void* storage, uint32_t index);

private:
    static std::string Fold(const char* name);

    std::unordered_map<std::string, uint32_t> m_byName;
    const void* m_storage = nullptr;
    uint32_t m_count = 0;
};
