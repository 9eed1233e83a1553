#include "tests/support/ChildAction.h"

#include "platform/Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace
{

constexpr const char* kActionVariable = "PELLORIN_TEST_CHILD_ACTION";
// Goes first on the child's command line: should no action match, the test
// program runs no test instead of all of them.
constexpr const char* kNoTests = "--gtest_filter=-*";

// Names of the actions this program has; the child is the same program, so
// an action unknown here would be unknown there too.
std::set<std::string>& KnownActions()
{
    static std::set<std::string> names;
    return names;
}

std::vector<std::string> OwnArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    size_t start = 0;
    while (start < all.size())
    {
        size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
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

// Told as the test program starts, whether or not any test is to run.
class RunAtProgramStart : public testing::EmptyTestEventListener
{
public:
    explicit RunAtProgramStart(ChildAction::Function function) : function_(function) {}
    void OnTestProgramStart(const testing::UnitTest&) override { RunAndExit(function_); }

private:
    ChildAction::Function function_;
};

} // namespace

ChildAction::ChildAction(const char* name, Function function, When when)
{
    KnownActions().insert(name);
    std::string wanted;
    if (!Process_GetEnvironmentVariable(kActionVariable, wanted) || wanted != name)
        return;
    Process_SetEnvironmentVariable(kActionVariable, nullptr);
    if (when == kAfterStatics)
        testing::UnitTest::GetInstance()->listeners().Append(new RunAtProgramStart(function));
    else
        RunAndExit(function);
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
