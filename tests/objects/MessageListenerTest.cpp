/*
 * Sends messages through the process-wide listener list and checks who is called, in what order
 * and how the answers combine. A listener joins the list when constructed and leaves it when
 * destroyed, so the tests mostly just create and drop objects. Recorders write their ids into a
 * shared vector, and the order in that vector is the order of the calls.
 */
#include "objects/MessageListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "objects/CNamedValueList.h"
#include "objects/CoreMessages.h"

namespace
{
// Records the calls of every listener in one shared log.
struct Recorder : MessageListener
{
    Recorder(std::vector<int>& log, int id, bool answer) : log(log), id(id), answer(answer) {}
    bool HandleMessage(CMessage& message) override
    {
        log.push_back(id);
        last = message.GetTypeId();
        // The hook runs after the id is logged, so a listener created inside it appears later in
        // the log.
        if (onMessage)
            onMessage();
        return answer;
    }
    std::vector<int>& log;
    int id;
    bool answer;
    // Marks a listener that has received no message yet.
    uint32_t last = 0xFFFFFFFFu;
    std::function<void()> onMessage;
};

TEST(MessageListenerTest, BroadcastCallsEveryListenerAndOrsTheAnswers)
{
    std::vector<int> log;
    Recorder a(log, 1, false), b(log, 2, false);
    CDoIdleProcessingMessage idle;
    EXPECT_FALSE(MessageListenerList_Get().Broadcast(idle));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    // Two that handle it: both are called, and the answer is true.
    Recorder c(log, 3, true), d(log, 4, true), e(log, 5, false);
    log.clear();
    // The true from the third listener does not end the round: the fourth and fifth are still
    // called, and the final false does not undo the answer.
    EXPECT_TRUE(MessageListenerList_Get().Broadcast(idle));
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(d.last, CDoIdleProcessingMessage::TypeId());
}

TEST(MessageListenerTest, DestroyedListenersAreNoLongerReached)
{
    std::vector<int> log;
    // Other listeners may live in the same process, so counts are compared with this starting
    // value.
    const uint32_t before = MessageListenerList_Get().GetCount();
    auto a = std::make_unique<Recorder>(log, 1, false);
    auto b = std::make_unique<Recorder>(log, 2, true);
    Recorder c(log, 3, false);
    EXPECT_EQ(MessageListenerList_Get().GetCount(), before + 3);
    b.reset();
    CChangedAntiAliasingMessage message;
    // The destroyed listener was the one answering true, so false confirms that it was not asked.
    EXPECT_FALSE(MessageListenerList_Get().Broadcast(message));
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    a.reset();
    EXPECT_EQ(MessageListenerList_Get().GetCount(), before + 1);
    // Removing a listener that is not on the list changes nothing.
    MessageListenerList_Get().Remove(&c);
    MessageListenerList_Get().Remove(&c);
    EXPECT_EQ(MessageListenerList_Get().GetCount(), before);
    MessageListenerList_Get().Add(&c); // back on, so its destructor finds it
}

TEST(MessageListenerTest, ListenerAddedDuringABroadcastIsCalledInIt)
{
    std::vector<int> log;
    std::unique_ptr<Recorder> late;
    Recorder first(log, 1, false);
    first.onMessage = [&] {
        // The check keeps a further message from replacing the listener that was already added.
        if (!late)
            late = std::make_unique<Recorder>(log, 2, true);
    };
    CChangedGammaMessage gamma(0.8f);
    // The first listener answers false, so true can only come from the one added on the way. The
    // broadcast must therefore cope with the list growing while it runs.
    EXPECT_TRUE(MessageListenerList_Get().Broadcast(gamma));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(MessageListenerTest, ItemAddedReachesTheListenersWithListAndIndex)
{
    struct Watcher : MessageListener
    {
        bool HandleMessage(CMessage& message) override
        {
            // The type id must be compared before the cast below, because static_cast does not
            // check the message's real type.
            if (message.GetTypeId() != CItemAddedToVirtualArrayMessage::TypeId())
                return false;
            auto& added = static_cast<CItemAddedToVirtualArrayMessage&>(message);
            list = added.list;
            index = added.index;
            return true;
        }
        VirtualArrayBase* list = nullptr;
        uint32_t index = 0;
    } watcher;
    CNamedValueList names;
    // The result of the broadcast is passed on, here the watcher's true.
    EXPECT_TRUE(BroadcastItemAddedToVirtualArray(&names, 7));
    EXPECT_EQ(watcher.list, &names);
    EXPECT_EQ(watcher.index, 7u);
}
} // namespace
