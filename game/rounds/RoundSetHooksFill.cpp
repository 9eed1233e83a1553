#include "game/rounds/RoundSetHooksFill.h"

#include "game/play/RoundSetHooks.h"
#include "game/rounds/CRoundSet.h"

namespace
{
VirtualArrayBase* RoundSetListOfRounds()
{
    return &GetRoundSetList();
}
} // namespace

void InstallRoundSetHooks()
{
    RoundSet_Hooks().list = &RoundSetListOfRounds;
    RoundSet_Hooks().hasAllRingsInCurrentSet = &HasAllRingsInCurrentRoundSet;
}
