#pragma once
// Receivers of broadcast messages. Every live MessageListener is on the
// process-wide listener list, in order of construction.
#include <cstdint>

#include "foundation/PoolArray.h"

class CMessage;

class MessageListener
{
public:
    // Appends the listener to the list.
    MessageListener();
    // Removes its first occurrence from the list, keeping the others' order.
    virtual ~MessageListener();
    MessageListener(const MessageListener&) = delete;
    MessageListener& operator=(const MessageListener&) = delete;

    // True when the listener handled the message.
    virtual bool HandleMessage(CMessage& message) = 0;
};

class MessageListenerList
{
public:
    // Calls every listener in list order and returns the OR of their
    // answers; every listener is called even after one has said true. The
    // count is read again before every step, so a listener added during a
    // broadcast is called in it; a listener must not remove another one
    // during a broadcast.
    bool Broadcast(CMessage& message);

    uint32_t GetCount() const { return m_listeners.GetCount(); }
    MessageListener* GetAt(uint32_t index) const { return m_listeners[index]; }

    void Add(MessageListener* listener);
    // A listener not on the list is ignored.
    void Remove(MessageListener* listener);

private:
    friend MessageListenerList& MessageListenerList_Get();
    MessageListenerList() = default;
    ~MessageListenerList() = default;

    PoolArray<MessageListener*> m_listeners;
};

// The process-wide list.
MessageListenerList& MessageListenerList_Get();
