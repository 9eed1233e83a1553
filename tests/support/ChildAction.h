#pragma once
// Runs a piece of test code in a separate process: the test program starts
// a copy of itself, which runs the named action instead of its tests.
//
//   static const ChildAction writeValue("write-value", [](const std::vector<std::string>& args) { ...; return 0; });
//   ...
//   EXPECT_EQ(ChildAction::Run("write-value", {"a", "b"}), 0);
//
// Define actions at namespace scope in a test file: the copy runs the action
// while static objects are built and ends with its result before any test.
// An action that uses the engine's global objects passes kAfterStatics: it
// runs once every static object is built, as the test program starts. One
// that runs before main and needs the engine's hooks (a screen window,
// sounds, the game) calls InstallEngineHooks (editors/EngineHooks.h) first.
#include "platform/Spawn.h"

#include <string>
#include <vector>

class ChildAction
{
public:
    using Function = int (*)(const std::vector<std::string>& args);
    enum When
    {
        kWhileStaticsAreBuilt,
        kAfterStatics
    };
    ChildAction(const char* name, Function function, When when = kWhileStaticsAreBuilt);

    // Starts this program as a child running `name` with `args`; false for
    // an action this program does not define.
    static bool Start(const char* name, const std::vector<std::string>& args, SpawnedProcess* process,
                      const char* workingFolder = nullptr);
    // Starts it and waits: the child's exit status, or -1 when it did not start.
    static int Run(const char* name, const std::vector<std::string>& args);
};
