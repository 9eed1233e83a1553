#pragma once
// Runs a piece of test code in a separate process: the test program starts
// a copy of itself, which runs the named action instead of its tests.
//
//   static const ChildAction writeValue("write-value", [](const std::vector<std::string>& args) { ...; return 0; });
//   ...
//   EXPECT_EQ(ChildAction::Run("write-value", {"a", "b"}), 0);
//
// Define actions at namespace scope in a test file. The copy runs the action
// as main starts, once every static object is built and the engine's hooks
// are filled (tests/support/TestMain.cpp), with the environment it was
// started with, and ends with its result before any test.
#include "platform/Spawn.h"

#include <string>
#include <vector>

class ChildAction
{
public:
    using Function = int (*)(const std::vector<std::string>& args);
    ChildAction(const char* name, Function function);

    // In a copy started for an action of this program, runs it and ends the
    // process with its result; otherwise returns. Main calls it after its
    // start-up.
    static void RunIfAsked();

    // Starts this program as a child running `name` with `args`; false for
    // an action this program does not define.
    static bool Start(const char* name, const std::vector<std::string>& args, SpawnedProcess* process,
                      const char* workingFolder = nullptr);
    // Starts it and waits: the child's exit status, or -1 when it did not start.
    static int Run(const char* name, const std::vector<std::string>& args);
};
