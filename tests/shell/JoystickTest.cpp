/*
 * Drives Joystick through a virtual device whose axes, buttons and hat are set by the tests. A
 * test changes the device and then calls Poll, which returns one word of button, hat and stick
 * bits, while GetX gives the rescaled axis. Time comes from a fake clock, so the idle limit is
 * reached without waiting. Each test closes its device before detaching it.
 */
#include <gtest/gtest.h>

#include "platform/TestSeams.h"
#include "platform/JoystickDevice.h"
#include "shell/Joystick.h"

namespace
{

constexpr uint32_t kHatLeft = 1u << 24, kHatRight = 1u << 25, kHatUp = 1u << 26, kHatDown = 1u << 27;
constexpr uint32_t kStickRight = 1u << 29;

// The raw axis value at `fraction` of the axis range.
int16_t AxisAt(double fraction)
{
    // A fraction of 0 is the minimum, 0.5 about the centre and 1 the maximum; the cast cuts off
    // what is left after the point.
    return int16_t(kJoystickAxisMinimum + fraction * double(kJoystickAxisMaximum - kJoystickAxisMinimum));
}

class JoystickTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The spaces around the name are there on purpose: GetName must return it trimmed.
        number_ = JoystickDevice_AttachVirtual("  Test Pad ", 4, 8, 1);
        ASSERT_GE(number_, 0);
    }
    void TearDown() override
    {
        JoystickDevice_CloseAll();
        JoystickDevice_DetachVirtual(number_);
    }
    void SetX(double fraction) { JoystickDevice_SetVirtualAxis(number_, 0, AxisAt(fraction)); }

    int number_ = -1;
    // The clock must be declared before the source that holds its address, so that it is also
    // destroyed after it.
    FakeClock clock_{5000};
    ScopedClockSource clockSource_{&clock_};
};

TEST_F(JoystickTest, DeadZoneRescalesTheStick)
{
    Joystick joystick{uint32_t(number_)};
    ASSERT_TRUE(joystick.IsConnected());
    EXPECT_STREQ(joystick.GetName().CStr(), "Test Pad");
    joystick.Poll();
    SetX(0.70);
    // The mask keeps the top four bits, where the stick directions lie, and drops the hat and
    // button bits.
    EXPECT_EQ(joystick.Poll() & 0xF0000000u, kStickRight);
    // On a scale of -1 to 1, 0.70 of the range is 0.4. With a dead zone of 0.2 that gives (0.4 -
    // 0.2) / (1 - 0.2) = 0.25. The 0.55 below is 0.1, inside the zone, and reads 0.
    EXPECT_NEAR(joystick.GetX(), 0.25f, 1e-3f);
    SetX(0.55);
    EXPECT_EQ(joystick.Poll() & 0xF0000000u, 0u);
    EXPECT_EQ(joystick.GetX(), 0.0f);
}

TEST_F(JoystickTest, AStickThatStaysStillReadsCentredAfterThirtySeconds)
{
    Joystick joystick{uint32_t(number_)};
    joystick.Poll();
    SetX(1.0);
    EXPECT_EQ(joystick.Poll(), kStickRight);
    // The limit is exclusive: at exactly 30000 ms the stick still counts, and one more millisecond
    // centres both the bits and the axis value.
    clock_.AdvanceMilliseconds(30000);
    EXPECT_EQ(joystick.Poll(), kStickRight);
    clock_.AdvanceMilliseconds(1);
    EXPECT_EQ(joystick.Poll(), 0u);
    EXPECT_EQ(joystick.GetX(), 0.0f);
    SetX(0.8);
    EXPECT_EQ(joystick.Poll(), kStickRight) << "a real movement brings it back";
    EXPECT_NEAR(joystick.GetX(), 0.5f, 1e-3f);
}

TEST_F(JoystickTest, AButtonHeldAtOpeningWaitsForItsRelease)
{
    // The button goes down before the Joystick is made, so that press gives no bit; the first
    // press after a release does.
    JoystickDevice_SetVirtualButton(number_, 0, true);
    Joystick joystick{uint32_t(number_)};
    EXPECT_EQ(joystick.Poll(), 0u);
    JoystickDevice_SetVirtualButton(number_, 0, false);
    EXPECT_EQ(joystick.Poll(), 0u);
    JoystickDevice_SetVirtualButton(number_, 0, true);
    EXPECT_EQ(joystick.Poll(), 1u);
}

TEST_F(JoystickTest, HatDirections)
{
    Joystick joystick{uint32_t(number_)};
    joystick.Poll();
    // Hat angles are hundredths of a degree clockwise from up, so 4500 is 45 degrees and sets both
    // the up and right bits.
    const struct
    {
        uint32_t pov;
        uint32_t bits;
    } cases[] = {{0, kHatUp},
                 {4500, kHatUp | kHatRight},
                 {9000, kHatRight},
                 {13500, kHatRight | kHatDown},
                 {18000, kHatDown},
                 {22500, kHatDown | kHatLeft},
                 {27000, kHatLeft},
                 {31500, kHatLeft | kHatUp},
                 {kJoystickPovCentred, 0}};
    for (const auto& c : cases)
    {
        JoystickDevice_SetVirtualHat(number_, 0, c.pov);
        EXPECT_EQ(joystick.Poll(), c.bits) << c.pov;
    }
}

TEST_F(JoystickTest, Names)
{
    Joystick joystick{uint32_t(number_)};
    DString name;
    // Button names count from 1, so bit 0 is "Button 1", and the names of several set bits are
    // joined with a plus sign.
    joystick.GetInputName((1u << 0) | (1u << 30), name);
    EXPECT_STREQ(name.CStr(), "Joy Button 1+Up");
    joystick.GetInputName(0, name);
    EXPECT_TRUE(name.IsEmpty());
    joystick.GetBitName(24, name);
    EXPECT_STREQ(name.CStr(), "Hat Left");

    // No device has this number, yet the object can still be used: it has a placeholder name and
    // polls as 0.
    Joystick missing{uint32_t(number_ + 5)};
    EXPECT_FALSE(missing.IsConnected());
    EXPECT_STREQ(missing.GetName().CStr(), "NO JOYSTICK");
    EXPECT_EQ(missing.Poll(), 0u);
    EXPECT_EQ(GetJoystickOEMName(uint32_t(number_ + 5), name), 166);
}

TEST(JoystickNameTest, ABlankDeviceNameIsUnknownJoystick)
{
    const int number = JoystickDevice_AttachVirtual("   ", 2, 2, 0);
    ASSERT_GE(number, 0);
    {
        // The inner block destroys the joystick before its device is closed and detached below.
        Joystick joystick{uint32_t(number)};
        EXPECT_STREQ(joystick.GetName().CStr(), "Unknown Joystick");
    }
    JoystickDevice_CloseAll();
    JoystickDevice_DetachVirtual(number);
}

} // namespace
