#include "objects/BoundMethodAction.h"

#include <gtest/gtest.h>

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
    panel.allowed = true;
    EXPECT_TRUE(tested->IsEnabled());
    plain->Invoke();
    tested->Invoke();
    EXPECT_EQ(panel.presses, 2);
    delete plain;
    delete tested;
}
} // namespace
