/*
 * Chooses bisection or the linear scan by the sorted flag alone; a flag left set on unordered
 * names can make bisection miss an item.
 */
#include "objects/VirtualArray.h"

#include "foundation/ProfileSection.h"

namespace
{
ProfileSection s_find("VirtualArray_Find", 0, 2.0f);
}

uint32_t VirtualArray::FindNoProfile(const DString& name, uint32_t hint)
{
    return m_sorted ? FindSorted(name, hint) : LinearSearch(name, hint);
}

uint32_t VirtualArray::Find(const char* name, uint32_t hint)
{
    ProfileScope timed(s_find);
    return m_sorted ? FindSorted(name, hint) : LinearSearch(DString(name), hint);
}
