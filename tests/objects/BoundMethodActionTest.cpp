/*
 * Checks actions that bind an object to one of its methods, with an optional second method that
 * says whether the action is enabled. The first test uses methods without arguments through the
 * base type; the second stores a pointer argument that is handed to both methods.
 */
#include "objects/BoundMethodAction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
struct Panel
{
    void Press() { ++presses; }
    bool CanPress() { return allowed; }
    int presses = 0;
    bool allowed = false;
};

TEST(BoundMethodActionTest, EnabledWithoutATestOtherwiseAsTheTestSays)
{
    Panel panel;
    BoundMethodAction* plain = new BoundMethodActionOf<Panel>(&panel, &Panel::Press);
    BoundMethodAction* tested = new BoundMethodActionOf<Panel>(&panel, &Panel::Press, &Panel::CanPress);
    ASSERT_TRUE(plain && tested);
    EXPECT_FALSE(plain->HasTest());
    EXPECT_TRUE(plain->IsEnabled());
    EXPECT_TRUE(tested->HasTest());
    EXPECT_FALSE(tested->IsEnabled());
    // The test method is asked anew at each IsEnabled call, so a change in the panel shows at
    // once.
    panel.allowed = true;
    EXPECT_TRUE(tested->IsEnabled());
    plain->Invoke();
    tested->Invoke();
    EXPECT_EQ(panel.presses, 2);
    delete plain;
    delete tested;
}

// The stored argument reaches both the run and the enabled test, whole
// (a pointer keeps all 64 bits).
struct Rounds
{
    void Start(const std::vector<int>* round) { started.push_back(round); }
    // An empty round counts as closed, which makes the pointer's target decide the result.
    bool IsOpen(const std::vector<int>* round) { return !round->empty(); }
    std::vector<const std::vector<int>*> started;
};

TEST(BoundMethodActionTest, TheArgumentReachesTheRunAndTheTest)
{
    Rounds rounds;
    std::vector<int> open{1};
    std::vector<int> locked;
    using Command = CMemberCommandWithArgument<Rounds, const std::vector<int>*>;
    // Bound to the empty round but given no test, so it stays enabled and runs, while lockedOne
    // with the same argument is disabled.
    Command plain(&rounds, &Rounds::Start, &locked);
    Command openOne(&rounds, &Rounds::Start, &open, &Rounds::IsOpen);
    Command lockedOne(&rounds, &Rounds::Start, &locked, &Rounds::IsOpen);
    EXPECT_FALSE(plain.HasTest());
    EXPECT_TRUE(plain.IsEnabled());
    EXPECT_TRUE(openOne.HasTest());
    EXPECT_TRUE(openOne.IsEnabled());
    EXPECT_FALSE(lockedOne.IsEnabled());
    openOne.Invoke();
    plain.Invoke();
    ASSERT_EQ(rounds.started.size(), 2u);
    EXPECT_EQ(rounds.started[0], &open);
    EXPECT_EQ(rounds.started[1], &locked);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(openOne.GetArgument()), reinterpret_cast<uintptr_t>(&open));
}
} // namespace
