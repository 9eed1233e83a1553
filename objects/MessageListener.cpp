#include "objects/MessageListener.h"

#include <cstdlib>

#include "objects/CMessage.h"

MessageListenerList& MessageListenerList_Get()
{
    // Made on first use and never destroyed, so a listener that dies late in
    // the exit sequence still finds it; the storage goes at exit.
    static MessageListenerList* list = [] {
        MessageListenerList* made = new MessageListenerList;
        std::atexit([] { MessageListenerList_Get().m_listeners.Free(); });
        return made;
    }();
    return *list;
}

bool MessageListenerList::Broadcast(CMessage& message)
{
    bool handled = false;
    for (uint32_t i = 0; i < m_listeners.GetCount(); ++i)
        handled |= m_listeners[i]->HandleMessage(message);
    return handled;
}

void MessageListenerList::Add(MessageListener* listener)
{
    m_listeners.Add(listener);
}

void MessageListenerList::Remove(MessageListener* listener)
{
    const uint32_t index = m_listeners.IndexOf(listener);
    if (index != 0xFFFFFFFFu)
        m_listeners.RemoveAt(index);
}

MessageListener::MessageListener()
{
    MessageListenerList_Get().Add(this);
}

MessageListener::~MessageListener()
{
    MessageListenerList_Get().Remove(this);
}
