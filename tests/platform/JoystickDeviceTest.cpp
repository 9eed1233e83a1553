/*
 * Exercises the joystick functions through virtual devices, so no real hardware has to be plugged
 * in. The fixture attaches one pad before each test and detaches it afterwards, and the number the
 * attach call returns is the handle for everything else. Tests put axes, buttons or hats into a
 * state through that number, then read a whole position back and compare its fields.
 */
#include "platform/JoystickDevice.h"

#include <gtest/gtest.h>

namespace
{

class JoystickDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Taken before attaching, because real joysticks may already be present; tests compare
        // against before_ + 1, not 1.
        before_ = JoystickDevice_GetCount();
        number_ = JoystickDevice_AttachVirtual("Test Pad", 4, 12, 1);
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_GE(number_, 0);
    }
    void TearDown() override
    {
        JoystickDevice_DetachVirtual(number_);
        JoystickDevice_CloseAll();
    }

    int before_ = 0;
    int number_ = -1;
};

TEST_F(JoystickDeviceTest, AxesButtonsAndNameReadBack)
{
    EXPECT_EQ(JoystickDevice_GetCount(), before_ + 1);
    std::string name;
    ASSERT_TRUE(JoystickDevice_GetName(number_, name));
    EXPECT_EQ(name, "Test Pad");

    JoystickPosition position;
    ASSERT_TRUE(JoystickDevice_Read(number_, position));
    EXPECT_EQ(position.buttons, 0u);
    EXPECT_EQ(position.pov, kJoystickPovCentred);

    ASSERT_TRUE(JoystickDevice_SetVirtualAxis(number_, 0, kJoystickAxisMaximum));
    ASSERT_TRUE(JoystickDevice_SetVirtualAxis(number_, 1, kJoystickAxisMinimum));
    ASSERT_TRUE(JoystickDevice_SetVirtualAxis(number_, 2, 1000));
    ASSERT_TRUE(JoystickDevice_SetVirtualAxis(number_, 3, -5));
    ASSERT_TRUE(JoystickDevice_SetVirtualButton(number_, 0, true));
    ASSERT_TRUE(JoystickDevice_SetVirtualButton(number_, 11, true));
    ASSERT_TRUE(JoystickDevice_Read(number_, position));
    EXPECT_EQ(position.x, kJoystickAxisMaximum);
    EXPECT_EQ(position.y, kJoystickAxisMinimum);
    EXPECT_EQ(position.z, 1000);
    EXPECT_EQ(position.r, -5);
    // One bit per button, counted from 0: buttons 0 and 11 give 0x001 + 0x800 = 0x801.
    EXPECT_EQ(position.buttons, 0x801u);

    ASSERT_TRUE(JoystickDevice_SetVirtualButton(number_, 0, false));
    ASSERT_TRUE(JoystickDevice_Read(number_, position));
    EXPECT_EQ(position.buttons, 0x800u);
}

TEST_F(JoystickDeviceTest, HatsReadInHundredthsOfADegree)
{
    for (uint32_t pov : {0u, 4500u, 9000u, 13500u, 18000u, 22500u, 27000u, 31500u, kJoystickPovCentred})
    {
        ASSERT_TRUE(JoystickDevice_SetVirtualHat(number_, 0, pov));
        JoystickPosition position;
        ASSERT_TRUE(JoystickDevice_Read(number_, position));
        EXPECT_EQ(position.pov, pov);
    }
}

TEST_F(JoystickDeviceTest, MissingPartsReadAsRestAndMissingDevicesFail)
{
    // Two axes, one button and no hat, so z, r and pov have nothing behind them.
    const int small = JoystickDevice_AttachVirtual("", 2, 1, 0);
    ASSERT_GE(small, 0);
    JoystickPosition position;
    ASSERT_TRUE(JoystickDevice_Read(small, position));
    EXPECT_EQ(position.z, 0);
    EXPECT_EQ(position.r, 0);
    EXPECT_EQ(position.pov, kJoystickPovCentred);
    EXPECT_TRUE(JoystickDevice_DetachVirtual(small));

    // Taken after the small pad is gone, so the count itself is a number no device has.
    const int missing = JoystickDevice_GetCount();
    EXPECT_FALSE(JoystickDevice_Read(missing, position));
    EXPECT_FALSE(JoystickDevice_Read(-1, position));
    std::string name;
    EXPECT_FALSE(JoystickDevice_GetName(missing, name));
}

} // namespace
