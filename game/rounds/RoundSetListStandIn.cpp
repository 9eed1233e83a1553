/*
 * Keeps one shared list of round-set names whose items load as null, and appends a name when a
 * search does not find it.
 */
#include "game/rounds/RoundSetListStandIn.h"

namespace
{
class RoundSetListStandIn : public VirtualArrayOfBase
{
public:
    RoundSetListStandIn() : VirtualArrayOfBase("PellorinUV") {}
    CObject* LoadItemFromFile(const char*, const char*, CObject** out) override
    {
        if (out)
            *out = nullptr;
        return nullptr;
    }
    uint32_t AddName(const char* name)
    {
        // Enumeration comes first, so the new name lands after the enumerated ones and its index
        // is the last.
        EnsureEnumerated();
        AppendSlot(name, nullptr);
        return GetCount() - 1;
    }
};

RoundSetListStandIn& List()
{
    static RoundSetListStandIn list;
    return list;
}
} // namespace

VirtualArrayOfBase& GetRoundSetList()
{
    return List();
}

uint32_t RoundSetList_AddName(const char* name)
{
    const uint32_t index = List().Find(name, VirtualArrayBase::kNoIndex);
    return index != VirtualArrayBase::kNoIndex ? index : List().AddName(name);
}
