/*
 * Checks that one thread can take the lock twice, and that two threads adding to a plain int under
 * it lose no increment.
 */
#include "foundation/MutexLock.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

TEST(MutexLockTest, SerialisesThreadsAndLetsTheHolderLockAgain)
{
    std::unique_ptr<LockInterface> lock(CreateMutexLock());
    ASSERT_TRUE(lock);
    lock->Lock();
    lock->Lock(); // the holder may lock again
    // Each Lock needs its own Unlock: a hold left here would keep both threads below waiting.
    lock->Unlock();
    lock->Unlock();

    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i)
        {
            lock->Lock();
            ++counter;
            lock->Unlock();
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
}
