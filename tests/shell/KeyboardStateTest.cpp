#include "shell/TestSeams.h"
#include "tests/shell/ShellTestFixture.h"
#include "platform/Keys.h"

namespace
{

using KeyboardStateTest = ShellInputTest;

TEST_F(KeyboardStateTest, WasKeyPressedSeesShortPressesOnceAndHeldKeysEveryTime)
{
    KeyboardState& keyboard = GetKeyboardState();
    keyboard.OnKeyDown(KeyCode::LetterA);
    keyboard.OnKeyUp(KeyCode::LetterA);
    EXPECT_TRUE(keyboard.WasKeyPressed(KeyCode::LetterA));
    EXPECT_FALSE(keyboard.WasKeyPressed(KeyCode::LetterA));

    keyboard.OnKeyDown(KeyCode::LetterB);
    for (int poll = 0; poll < 10; ++poll)
        EXPECT_TRUE(keyboard.WasKeyPressed(KeyCode::LetterB)) << poll;
    keyboard.OnKeyUp(KeyCode::LetterB);
    EXPECT_FALSE(keyboard.WasKeyPressed(KeyCode::LetterB));

    EXPECT_TRUE(keyboard.IsKeyDown(0));
    EXPECT_FALSE(keyboard.IsKeyDown(KeyCode::LetterA));
}

TEST_F(KeyboardStateTest, TakingQueries)
{
    KeyboardState& keyboard = GetKeyboardState();
    keyboard.OnKeyDown(KeyCode::LetterB);
    keyboard.OnKeyDown(KeyCode::LetterA);
    keyboard.OnKeyUp(KeyCode::LetterA);
    EXPECT_EQ(keyboard.TakeAnyKeyHit(), KeyCode::LetterA);
    EXPECT_EQ(keyboard.TakeAnyKeyHit(), KeyCode::LetterB);
    EXPECT_EQ(keyboard.TakeAnyKeyHit(), 0);
    EXPECT_EQ(keyboard.TakeAnyKeyPressed(), KeyCode::LetterB) << "still down";

    keyboard.OnKeyUp(KeyCode::LetterB);
    keyboard.OnKeyDown(KeyCode::LetterA);
    EXPECT_EQ(keyboard.TakeKeyPressedExcept(KeyCode::LetterA), 0);
    keyboard.OnKeyUp(KeyCode::LetterA);
    EXPECT_FALSE(keyboard.WasKeyPressed(KeyCode::LetterA)) << "its pressed bit was taken";
    keyboard.OnKeyDown(KeyCode::LetterB);
    keyboard.OnKeyDown(KeyCode::LetterA);
    EXPECT_EQ(keyboard.TakeKeyPressedExcept(KeyCode::LetterA), KeyCode::LetterB);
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
    EXPECT_STRNE(GetKeyboardState().GetKeyName(KeyCode::LetterA).CStr(), "No Key Mapping");
    EXPECT_FLOAT_EQ(GetKeyRepeatDelay(), 0.5f);
    EXPECT_FLOAT_EQ(GetKeyRepeatInterval(), 0.033333335f);
}

int g_fired[3];
void FireDouble()
{
    ++g_fired[0];
}
void FireOther()
{
    ++g_fired[1];
}
void FireLong()
{
    ++g_fired[2];
}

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
