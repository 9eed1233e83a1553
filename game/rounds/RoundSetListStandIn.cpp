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
};
} // namespace

VirtualArrayOfBase& GetRoundSetList()
{
    static RoundSetListStandIn list;
    return list;
}
