// The interface trace of top-level windows: a line when one opens and when
// one is destroyed; a screen that stands in for another and gives it back
// traces only itself.
#include "tests/ui/UiTestFixture.h"

#include <string>
#include <vector>

#include "shell/UiTrace.h"
#include "ui/CJNavigableDialog.h"
#include "shell/TestSeams.h"

namespace
{

// The context is the fixture's lines_; push_back copies the text, so nothing depends on how long
// the line itself lives.
void CollectLine(const char* line, void* context)
{
    static_cast<std::vector<std::string>*>(context)->push_back(line);
}

class ScreenWindowTraceTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        UiTrace_SetListener(&CollectLine, &lines_);
    }
    // The listener goes first, so it is no longer called while the base fixture is taken down, nor
    // after lines_ is destroyed.
    void TearDown() override
    {
        UiTrace_SetListener(nullptr, nullptr);
        UiTest::TearDown();
    }
    std::vector<std::string> lines_;
};

TEST_F(ScreenWindowTraceTest, OpeningStandingInGivingBackAndClosing)
{
    CScreenWindow& screen = MakeScreen();
    auto* first = new CJNavigableDialog(&screen, "First");
    first->SetSize(60, 40);
    screen.OpenWindow(first, WindowPlacement::kCentred);
    auto* second = new CJNavigableDialog(first, "Second");
    second->SetSize(60, 40);
    // First is set aside rather than destroyed, so no "Closed: First" follows.
    first->ReplaceWith(second, true);
    EXPECT_EQ(lines_, (std::vector<std::string>{"Window: First", "Window: Second"}));
    second->Close(); // gives First back
    EXPECT_EQ(screen.GetFirstChild(), first);
    EXPECT_EQ(lines_, (std::vector<std::string>{"Window: First", "Window: Second", "Closed: Second"}));
    first->Close();
    EXPECT_EQ(lines_.back(), "Closed: First");
    // Two lines for each window. The return of First to the front adds no second "Window: First".
    EXPECT_EQ(lines_.size(), 4u);
}

TEST_F(ScreenWindowTraceTest, AChainDiscardedForPlayTracesOnlyTheWindowInFront)
{
    CScreenWindow& screen = MakeScreen();
    auto* first = new CJNavigableDialog(&screen, "First");
    screen.OpenWindow(first, WindowPlacement::kCentred);
    auto* second = new CJNavigableDialog(first, "Second");
    first->ReplaceWith(second, true);
    // First, waiting behind Second, goes with it and does not come back. It leaves no "Closed"
    // line of its own, and the screen is left without a child.
    second->CloseDiscardingReplaced();
    EXPECT_EQ(lines_, (std::vector<std::string>{"Window: First", "Window: Second", "Closed: Second"}));
    EXPECT_EQ(screen.GetFirstChild(), nullptr);
}

TEST_F(ScreenWindowTraceTest, AWindowInsideAnotherIsNotTraced)
{
    CScreenWindow& screen = MakeScreen();
    auto* dialog = new CJNavigableDialog(&screen, "Outer");
    screen.OpenWindow(dialog, WindowPlacement::kCentred);
    auto* inner = new CJNavigableDialog(dialog, "Inner");
    // Inner is of the same class as Outer, so only its place inside another window keeps it out of
    // the trace, both on being added and on going down with Outer.
    dialog->AddChild(inner, WindowPlacement::kNone, nullptr, 0, 0, 0);
    dialog->Close();
    EXPECT_EQ(lines_, (std::vector<std::string>{"Window: Outer", "Closed: Outer"}));
}

TEST_F(ScreenWindowTraceTest, AWindowWithoutATitleIsTracedUnderItsKind)
{
    CScreenWindow& screen = MakeScreen();
    auto* plain = new CJNavigableDialog(&screen, "");
    screen.OpenWindow(plain, WindowPlacement::kCentred);
    plain->Close();
    // With an empty title the class name stands in, in both lines.
    EXPECT_EQ(lines_, (std::vector<std::string>{"Window: CJNavigableDialog", "Closed: CJNavigableDialog"}));
}

} // namespace
