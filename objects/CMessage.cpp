/*
 * Turns message type names into ids through one shared table: registering searches first and
 * appends only a new name, with null treated as an empty name.
 */
#include "objects/CMessage.h"

#include "objects/CNamedValueList.h"

namespace
{
CNamedValueList& MessageTypes()
{
    // Built on first use, so static initialisers elsewhere can already register types.
    static CNamedValueList types;
    return types;
}
} // namespace

uint32_t RegisterMessageType(const char* name)
{
    CNamedValueList& types = MessageTypes();
    const uint32_t id = types.Find(name ? name : "", VirtualArrayBase::kNoIndex);
    return id != VirtualArrayBase::kNoIndex ? id : types.AddItemText(name ? name : "");
}

uint32_t GetMessageTypeCount()
{
    return MessageTypes().GetCount();
}

const char* GetMessageTypeName(uint32_t id)
{
    return MessageTypes().GetItemName(id);
}
