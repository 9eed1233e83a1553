#include "ShellTestFixture.h"

namespace {

using KeyboardStateTest = ShellInputTest;

constexpr int kKeyA = 0x1E, kKeyB = 0x30;

TEST_F(KeyboardStateTest, WasKeyPressedSeesShortPressesOnceAndHeldKeysEveryTime)
{
    KeyboardState& keyboard = GetKeyboardState();
    keyboard.OnKeyDown(kKeyA);
    keyboard.OnKeyUp(kKeyA);
    EXPECT_TRUE(keyboard.WasKeyPressed(kKeyA));
    EXPECT_FALSE(keyboard.WasKeyPressed(kKeyA));

    keyboard.OnKeyDown(kKeyB);
    for (int poll = 0; poll < 10; ++poll)
        EXPECT_TRUE(keyboard.WasKeyPressed(kKeyB)) << poll;
    keyboard.OnKeyUp(kKeyB);
    EXPECT_FALSE(keyboard.WasKeyPressed(kKeyB));

    EXPECT_TRUE(keyboard.IsKeyDown(0));
    EXPECT_FALSE(keyboard.IsKeyDown(kKeyA));
}

TEST_F(KeyboardStateTest, TakingQueries)
{
    KeyboardState& keyboard = GetKeyboardState();
    keyboard.OnKeyDown(kKeyB);
    keyboard.OnKeyDown(kKeyA);
    keyboard.OnKeyUp(kKeyA);
    EXPECT_EQ(keyboard.TakeAnyKeyHit(), kKeyA);
    EXPECT_EQ(keyboard.TakeAnyKeyHit(), kKeyB);
    EXPECT_EQ(keyboard.TakeAnyKeyHit(), 0);
    EXPECT_EQ(keyboard.TakeAnyKeyPressed(), kKeyB) << "still down";

    keyboard.OnKeyUp(kKeyB);
    keyboard.OnKeyDown(kKeyA);
    EXPECT_EQ(keyboard.TakeKeyPressedExcept(kKeyA), 0);
    keyboard.OnKeyUp(kKeyA);
    EXPECT_FALSE(keyboard.WasKeyPressed(kKeyA)) << "its pressed bit was taken";
    keyboard.OnKeyDown(kKeyB);
    keyboard.OnKeyDown(kKeyA);
    EXPECT_EQ(keyboard.TakeKeyPressedExcept(kKeyA), kKeyB);
}

TEST_F(KeyboardStateTest, TheRingKeepsTheLastNineOldestFirst)
{
    KeyboardState& keyboard = GetKeyboardState();
    for (char c = '0'; c <= '9'; ++c)
        keyboard.DeliverTypedKey(c);
    keyboard.DeliverTypedKey(0);
    EXPECT_EQ(TakeTyped(), "123456789");
    EXPECT_EQ(keyboard.PopTypedKey(), 0);
    keyboard.DeliverTypedKey(0x1A5);
    EXPECT_EQ(keyboard.PopTypedKey(), 0xA5) << "the low byte is kept";
}

TEST_F(KeyboardStateTest, KeyNamesAndRepeatTimes)
{
    EXPECT_STREQ(GetKeyboardState().GetKeyName(0x1FF).CStr(), "No Key Mapping");
    EXPECT_STRNE(GetKeyboardState().GetKeyName(kKeyA).CStr(), "No Key Mapping");
    EXPECT_FLOAT_EQ(GetKeyRepeatDelay(), 0.5f);
    EXPECT_FLOAT_EQ(GetKeyRepeatInterval(), 0.033333335f);
}

int g_fired[3];
void FireDouble() { ++g_fired[0]; }
void FireOther() { ++g_fired[1]; }
void FireLong() { ++g_fired[2]; }

class CheatCodeTest : public ShellInputTest
{
protected:
    void SetUp() override
    {
        ShellInputTest::SetUp();
        CheatCodes::RemoveAll();
        CheatCodes::Enable();
        g_fired[0] = g_fired[1] = g_fired[2] = 0;
    }
    void TearDown() override
    {
        CheatCodes::RemoveAll();
        CheatCodes::Disable();
        ShellInputTest::TearDown();
    }
    static void Type(const char* text)
    {
        for (; *text; ++text)
            GetKeyboardState().DeliverTypedKey(static_cast<unsigned char>(*text));
    }
};

TEST_F(CheatCodeTest, CodesMatchInEitherCaseAndNeverConsumeKeys)
{
    AddCheat("AAB", FireDouble);
    Type("aaab");
    EXPECT_EQ(g_fired[0], 0) << "a third A restarts the code without retrying it";
    Type("aab");
    EXPECT_EQ(g_fired[0], 1);
    EXPECT_EQ(TakeTyped(), "aaabaab");

    CheatCodes::Disable();
    Type("aab");
    EXPECT_EQ(g_fired[0], 1);
}

TEST_F(CheatCodeTest, CodesInProgressAdvanceIndependently)
{
    AddCheat("XYZ", FireOther);
    AddCheat("XYZW", FireLong);
    Type("XYZW");
    EXPECT_EQ(g_fired[1], 1);
    EXPECT_EQ(g_fired[2], 1);
    EXPECT_EQ(TakeTyped(), "XYZW") << "the completing key still reaches the ring";
}

} // namespace
