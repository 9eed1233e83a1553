/*
 * Checks that a named lock admits one holder at a time, that it ends with its holder's process,
 * and where its file is placed. The holders are child processes started through the ChildAction
 * objects below, which parent and child steer with files in a shared folder. The child creates
 * "ready" once it has reached its state, and the parent writes "quit" to let it end and then waits
 * for its exit status. The lock's path comes from environment variables, so each test sets up its
 * folders before it starts a child or takes a lock.
 */
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/Process.h"
#include "platform/ScopedEnvironment.h"
#include "platform/Spawn.h"
#include "tests/support/ChildAction.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

constexpr const char* kLockName = "VopCurrentlyRunningMutex";

// args: folder. Takes the lock, says so with the file "ready", then waits for
// the file "quit" and ends without releasing anything itself.
const ChildAction holdLock("hold-instance-lock", [](const std::vector<std::string>& args) {
    // Every failure has its own exit code, so the status the parent checks tells which step went
    // wrong: 1 for the arguments, 2 for the lock, 3 for a "quit" that never came.
    if (args.size() != 1)
        return 1;
    InstanceLock lock;
    if (lock.Acquire(kLockName) != InstanceLockResult::Acquired)
        return 2;
    // Written only after the lock is taken, so a parent that sees the file knows the lock is held.
    std::ofstream(args[0] + "/ready").close();
    if (!WaitForFile(args[0] + "/quit"))
        return 3;
    std::_Exit(0); // the kernel, not our destructor, drops the lock
});

// args: folder. Sleeps until the file "quit" appears (bounded).
const ChildAction sleeper("sleep-until-quit", [](const std::vector<std::string>& args) {
    return args.size() == 1 && WaitForFile(args[0] + "/quit") ? 0 : 1;
});

// Runs once with a holder that exits by itself and once with one that is killed. In both cases the
// lock must be free afterwards with no clean-up by the holder.
TEST(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstHasDied)
{
    enum class End
    {
        Exit,
        Kill
    };
    for (const End end : {End::Exit, End::Kill})
    {
        SCOPED_TRACE(end == End::Exit ? "first holder exits" : "first holder is killed");
        ScopedUserFolders folders;
        TempFolder signals;
        SpawnedProcess holder;
        ASSERT_TRUE(ChildAction::Start("hold-instance-lock", {signals.Path()}, &holder));
        // Without this wait the parent could take the lock before the child does.
        ASSERT_TRUE(WaitForFile(signals.File("ready")));

        InstanceLock second;
        EXPECT_EQ(second.Acquire(kLockName), InstanceLockResult::HeldElsewhere);
        EXPECT_FALSE(second.IsHeld());

        int32_t status = -1;
        if (end == End::Exit)
        {
            signals.WriteText("quit", "");
            ASSERT_TRUE(holder.Wait(&status));
            EXPECT_EQ(status, 0);
        }
        else
        {
            ASSERT_TRUE(holder.Kill());
            ASSERT_TRUE(holder.Wait(&status));
            // Death by a signal is reported as 128 plus its number, here 137 for SIGKILL.
            EXPECT_EQ(status, 128 + 9);
        }
        // The same object that was refused tries again, so a failed Acquire must leave it usable.
        EXPECT_EQ(second.Acquire(kLockName), InstanceLockResult::Acquired);
        EXPECT_TRUE(second.IsHeld());
    }
}

TEST(InstanceLockTest, ReleaseAdmitsTheNextHolderAndChildrenDoNotInheritIt)
{
    ScopedUserFolders folders;
    InstanceLock first;
    ASSERT_EQ(first.Acquire(kLockName), InstanceLockResult::Acquired);
    EXPECT_EQ(InstanceLock::GetLockFilePath(kLockName),
              folders.Runtime() + "/Pellorin Umbervaults/" + kLockName + ".lock");

    // A program started while we hold the lock must not keep it alive.
    TempFolder signals;
    SpawnedProcess child;
    ASSERT_TRUE(ChildAction::Start("sleep-until-quit", {signals.Path()}, &child));

    InstanceLock second;
    // Two objects conflict even within one process. A plain fcntl record lock belongs to the
    // process and would let the second one through.
    EXPECT_EQ(second.Acquire(kLockName), InstanceLockResult::HeldElsewhere);
    first.Release();
    // The child is still asleep, as "quit" is not written yet. Taking the lock now works only if
    // the child kept no share in it.
    EXPECT_EQ(second.Acquire(kLockName), InstanceLockResult::Acquired);

    signals.WriteText("quit", "");
    int32_t status = -1;
    ASSERT_TRUE(child.Wait(&status));
    EXPECT_EQ(status, 0);
}

// The file names its holder alone, whatever the last holder left in it.
TEST(InstanceLockTest, TheLockFileHoldsTheHoldersIdAlone)
{
    const std::string id = std::to_string(getpid()) + "\n";
    // The leftovers are nothing, a shorter id and a longer one. With the id "1234" the last is 46
    // bytes against 5 new ones, so overwriting without cutting the file would leave 41 old bytes
    // behind.
    for (const std::string& left : {std::string(), std::string("7\n"), std::string(id.size() + 40, '9') + "\n"})
    {
        SCOPED_TRACE("left: " + left);
        TempFolder folder;
        const std::string path = folder.File("game.lock");
        if (!left.empty())
            folder.WriteText("game.lock", left);
        InstanceLock lock;
        ASSERT_EQ(lock.AcquireFile(path.c_str()), InstanceLockResult::Acquired);
        EXPECT_EQ(TempFolder::ReadFile(path), id);
    }
}

// Slashes in a name become underscores, so "../x/y" cannot climb out of the folder. An empty name
// gives an empty path.
TEST(InstanceLockTest, LockFileNamesStayInsideTheFolder)
{
    ScopedUserFolders folders;
    const std::string folder = folders.Runtime() + "/Pellorin Umbervaults/";
    EXPECT_EQ(InstanceLock::GetLockFilePath("../x/y"), folder + ".._x_y.lock");
    EXPECT_EQ(InstanceLock::GetLockFilePath(""), "");
    // Without a runtime folder the lock goes to the configuration folder.
    Process_SetEnvironmentVariable("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(InstanceLock::GetLockFilePath("Game"), folders.UserProductFolder() + "Game.lock");
}

TEST(InstanceLockTest, WithoutRuntimeFolderOrHomeTheLockIsTheUsersFileInTheTemporaryFolder)
{
    ScopedUserFolders folders;
    TempFolder temporary;
    // Only a path: the folder is never created, so HOME points at nothing.
    const std::string missingHome = folders.Root().File("gone");
    ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", nullptr);
    environment.Set("XDG_CONFIG_HOME", nullptr);
    environment.Set("HOME", missingHome.c_str());
    environment.Set("TMPDIR", temporary.Path().c_str());
    // The temporary folder can be shared between users, so the file name carries the user id: user
    // 1000 gets "-1000-" before the lock's name.
    const std::string expected =
        temporary.Path() + "/Pellorin Umbervaults-" + std::to_string(getuid()) + "-" + kLockName + ".lock";
    EXPECT_EQ(InstanceLock::GetLockFilePath(kLockName), expected);

    // A second copy, started in whatever folder, meets the first one's lock.
    TempFolder signals;
    SpawnedProcess holder;
    ASSERT_TRUE(ChildAction::Start("hold-instance-lock", {signals.Path()}, &holder));
    ASSERT_TRUE(WaitForFile(signals.File("ready")));
    // Shows that the child worked out the same path from the environment it was started with.
    EXPECT_TRUE(FileSystem_IsFile(expected.c_str()));
    InstanceLock second;
    EXPECT_EQ(second.Acquire(kLockName), InstanceLockResult::HeldElsewhere);
    signals.WriteText("quit", "");
    int32_t status = -1;
    ASSERT_TRUE(holder.Wait(&status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(second.Acquire(kLockName), InstanceLockResult::Acquired);
    // The home that is gone stays gone.
    EXPECT_FALSE(FileSystem_IsFolder(missingHome.c_str()));

    // Without TMPDIR the system's temporary folder takes it.
    environment.Set("TMPDIR", nullptr);
    // Only the path is asked for here, and no lock is taken in the real temporary folder.
    EXPECT_EQ(InstanceLock::GetLockFilePath("Game"),
              "/tmp/Pellorin Umbervaults-" + std::to_string(getuid()) + "-Game.lock");
}

} // namespace
