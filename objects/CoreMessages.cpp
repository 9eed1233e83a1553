/*
 * Gives each core message class an id by registering its class name, and sends the item-added
 * message to the listener list.
 */
#include "objects/CoreMessages.h"

#include "objects/MessageListener.h"

// The local static runs the registration once, on the first TypeId call, and later calls return
// the same id; #Class makes the class's own name the registered text.
#define DEFINE_MESSAGE_TYPE(Class)                                                                                     \
    uint32_t Class::TypeId()                                                                                           \
    {                                                                                                                  \
        static const uint32_t id = RegisterMessageType(#Class);                                                        \
        return id;                                                                                                     \
    }

DEFINE_MESSAGE_TYPE(CChangedGammaMessage)
DEFINE_MESSAGE_TYPE(CChangedAntiAliasingMessage)
DEFINE_MESSAGE_TYPE(CCharacterTypedMessage)
DEFINE_MESSAGE_TYPE(CDoIdleProcessingMessage)
DEFINE_MESSAGE_TYPE(CPlaySoundMessage)
DEFINE_MESSAGE_TYPE(CItemAddedToVirtualArrayMessage)

bool BroadcastItemAddedToVirtualArray(VirtualArrayBase* list, uint32_t index)
{
    CItemAddedToVirtualArrayMessage message(list, index);
    return MessageListenerList_Get().Broadcast(message);
}
