#include "platform/Timer.h"

#include <gtest/gtest.h>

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
    uint32_t timer = 0;
    bool stopItself = false;

    static void Tick(void* context)
    {
        auto* self = static_cast<Counter*>(context);
        std::lock_guard guard(self->lock);
        ++self->calls;
        if (self->stopItself)
            Timer_Stop(self->timer);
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
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(counter.Calls(), calls);
    Timer_Stop(counter.timer); // a second stop is harmless
}

TEST(TimerTest, ACallbackMayStopItsOwnTimer)
{
    Counter counter;
    counter.stopItself = true;
    {
        // The first call cannot come before the id is stored.
        std::lock_guard guard(counter.lock);
        counter.timer = Timer_Start(1, Counter::Tick, &counter);
        ASSERT_NE(counter.timer, 0u);
    }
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
