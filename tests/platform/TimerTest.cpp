/*
 * Checks that a timer calls back repeatedly, falls silent once stopped from outside or from its
 * own callback, and does not start without a callback. The tests pass a Counter on their stack as
 * the context, so it must outlive the last call; the callback counts under a lock and wakes the
 * waiting test.
 */
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{

struct Counter
{
    std::mutex lock;
    std::condition_variable changed;
    int calls = 0;
    // Set by the test after the timer is already running and read by the callback, hence atomic; 0
    // means the id is not known yet.
    std::atomic<uint32_t> timer = 0;
    bool stopItself = false;

    static void Tick(void* context)
    {
        auto* self = static_cast<Counter*>(context);
        // A first call may come before Timer_Start has returned the id.
        uint32_t id = 0;
        while (self->stopItself && (id = self->timer.load()) == 0)
            std::this_thread::yield();
        std::lock_guard guard(self->lock);
        ++self->calls;
        if (self->stopItself)
            Timer_Stop(id);
        self->changed.notify_all();
    }

    // Waits for `count` calls; the bound only keeps a broken timer from hanging the test.
    bool WaitFor(int count)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return calls >= count; });
    }

    int Calls()
    {
        std::lock_guard guard(lock);
        return calls;
    }
};

TEST(TimerTest, CallsRepeatedlyUntilStopped)
{
    Counter counter;
    counter.timer = Timer_Start(2, Counter::Tick, &counter);
    ASSERT_NE(counter.timer, 0u);
    ASSERT_TRUE(counter.WaitFor(3));
    Timer_Stop(counter.timer);
    const int calls = counter.Calls();
    // Fifteen periods of 2 ms, time enough for a timer that is still running to raise the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(counter.Calls(), calls);
    Timer_Stop(counter.timer); // a second stop is harmless
}

TEST(TimerTest, ACallbackMayStopItsOwnTimer)
{
    Counter counter;
    // Must be set before the start, since the callback reads this plain bool without the lock.
    counter.stopItself = true;
    counter.timer = Timer_Start(1, Counter::Tick, &counter);
    ASSERT_NE(counter.timer, 0u);
    ASSERT_TRUE(counter.WaitFor(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(counter.Calls(), 1);
}

TEST(TimerTest, NothingStartsWithoutACallback)
{
    EXPECT_EQ(Timer_Start(5, nullptr, nullptr), 0u);
    Timer_Stop(0);
    Timer_Stop(12345);
}

} // namespace
