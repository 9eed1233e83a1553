#include "tests/support/ChildAction.h"

#include "platform/Process.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace
{

constexpr const char* kActionVariable = "PELLORIN_TEST_CHILD_ACTION";
// Goes first on the child's command line: should no action match, the test
// program runs no test instead of all of them.
constexpr const char* kNoTests = "--gtest_filter=-*";

// The actions this program has, by name; the child is the same program, so
// an action unknown here would be unknown there too.
std::map<std::string, ChildAction::Function>& KnownActions()
{
    static std::map<std::string, ChildAction::Function> actions;
    return actions;
}

std::vector<std::string> OwnArguments()
{
    std::vector<std::string> args;
    Process_GetOwnArguments(args);
    // Drop the program itself and the guard.
    args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(args.size(), 2)));
    return args;
}

[[noreturn]] void RunAndExit(ChildAction::Function function)
{
    const int status = function(OwnArguments());
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace

ChildAction::ChildAction(const char* name, Function function)
{
    KnownActions()[name] = function;
}

void ChildAction::RunIfAsked()
{
    std::string wanted;
    if (!Process_GetEnvironmentVariable(kActionVariable, wanted))
        return;
    Process_SetEnvironmentVariable(kActionVariable, nullptr);
    const auto action = KnownActions().find(wanted);
    if (action != KnownActions().end())
        RunAndExit(action->second);
}

bool ChildAction::Start(const char* name, const std::vector<std::string>& args, SpawnedProcess* process,
                        const char* workingFolder)
{
    std::string self;
    if (!name || !KnownActions().count(name) || !Process_GetExecutablePath(self))
        return false;
    Process_SetEnvironmentVariable(kActionVariable, name);
    std::vector<std::string> childArgs{kNoTests};
    childArgs.insert(childArgs.end(), args.begin(), args.end());
    const bool started = Spawn_Start(self.c_str(), childArgs, workingFolder, process);
    Process_SetEnvironmentVariable(kActionVariable, nullptr);
    return started;
}

int ChildAction::Run(const char* name, const std::vector<std::string>& args)
{
    SpawnedProcess process;
    int32_t status = -1;
    if (!Start(name, args, &process) || !process.Wait(&status))
        return -1;
    return status;
}
