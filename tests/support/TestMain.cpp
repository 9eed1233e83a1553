// The main of every test program. It fills the engine's hooks first, as
// StartGame does. The whole run gets user folders and a temporary folder of
// its own, removed at the end, so no test reaches the real user's files or
// leaves anything in the system's temporary folder, and a game running
// beside the tests is never disturbed. A test program runs many tests in
// one process: under AddressSanitizer each test's leaks are looked for when
// it ends, so a report names the test that leaked.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/app/EngineHooks.h"
#include "platform/ScopedEnvironment.h"
#include "tests/support/ChildAction.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TutorialRecorder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define PELLORIN_TEST_LEAK_CHECKS 1
#endif

namespace
{

#if defined(PELLORIN_TEST_LEAK_CHECKS)
class LeakCheckListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (__lsan_do_recoverable_leak_check() == 0)
            return;
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        std::fprintf(stderr, "[  LEAKED  ] %s\n", name.c_str());
        leaked_.push_back(name);
    }

    // Leaks are no test failure to GoogleTest: the run's result holds them.
    bool Report() const
    {
        for (const std::string& name : leaked_)
            std::fprintf(stderr, "[  LEAKED  ] %s (see the leak report printed after it)\n", name.c_str());
        return leaked_.empty();
    }

private:
    std::vector<std::string> leaked_;
};
#endif

} // namespace

int main(int argc, char** argv)
{
    // The hooks as the game's start-up fills them; a copy of the program
    // started for a child action (tests/support/ChildAction.h) runs it here
    // and ends.
    InstallEngineHooks();
    InstallTutorialRecorder();
    ChildAction::RunIfAsked();
    ::testing::InitGoogleTest(&argc, argv);

    ScopedUserFolders user;
    const std::string temporary = user.Root().File("tmp");
    std::filesystem::create_directories(temporary);
    ScopedEnvironment environment;
    environment.Set("TMPDIR", temporary.c_str());

#if defined(PELLORIN_TEST_LEAK_CHECKS)
    auto* leaks = new LeakCheckListener;
    ::testing::UnitTest::GetInstance()->listeners().Append(leaks);
    const int status = RUN_ALL_TESTS();
    return leaks->Report() ? status : 1;
#else
    return RUN_ALL_TESTS();
#endif
}
