#include "foundation/NameIndex.h"

#include "foundation/Str.h"

void NameIndex::Added(const char* name, const void* storage, uint32_t index)
{
    if (storage != m_storage || index != m_count)
    {
        // Not the array the index was built for: the next search rebuilds it.
        m_storage = nullptr;
        m_count = 0xFFFFFFFFu;
        return;
    }
    m_byName.emplace(Fold(name), index);
    m_count = index + 1;
}

std::string NameIndex::Fold(const char* name)
{
    std::string folded(name ? name : "");
    for (char& c : folded)
        c = char(Str_AsciiToLower(static_cast<unsigned char>(c)));
    return folded;
}
