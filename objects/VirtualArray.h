#pragma once
// A named list that may keep its names sorted: then searches bisect before
// they fall back to the file-name parts.
#include "objects/VirtualArrayBase.h"

class VirtualArray : public VirtualArrayBase
{
public:
    // Unsorted: the linear search; sorted: FindSorted. Find is timed in the
    // "VirtualArray_Find" profile section.
    uint32_t FindNoProfile(const DString& name, uint32_t hint) override;
    uint32_t Find(const char* name, uint32_t hint) override;

    // Sorted means the names are in ascending case-insensitive order (ASCII
    // letters folded to lower case, then unsigned bytes). Whoever sorts the
    // list sets it; every append that breaks the order clears it.
    bool IsSorted() const { return m_sorted; }
    void SetSorted(bool sorted) { m_sorted = sorted; }

private:
    bool m_sorted = false;
};
