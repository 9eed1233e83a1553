/*
 * Builds the one shared object list on first use.
 */
#include "game/play/GeneralObjectList.h"

GeneralObjectList::GeneralObjectList() : VirtualArrayOf<CObject>("Object.txt") {}

GeneralObjectList& GetGeneralObjectList()
{
    static GeneralObjectList list;
    return list;
}
