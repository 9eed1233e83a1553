/*
 * Checks that a static initializer's callback has run exactly once before the tests, and that one
 * thread can take the global lock twice.
 */
#include <gtest/gtest.h>

#include "shell/ProcessServices.h"

namespace
{

int g_initialised = 0;
void CountInitialisation()
{
    ++g_initialised;
}
const StaticInitializer g_initializer(CountInitialisation);

TEST(ProcessServicesTest, StaticInitializerRanOnceAtLoadAndTheGlobalLockStartsFree)
{
    EXPECT_EQ(g_initialised, 1);
    CreateGlobalLock holder;
    holder.GetLock().Lock();
    holder.GetLock().Lock();
    holder.GetLock().Unlock();
    holder.GetLock().Unlock();
}

} // namespace
