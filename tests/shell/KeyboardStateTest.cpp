/*
 * Tests the two records the keyboard state keeps: which keys are down or were pressed, and a queue
 * of typed characters. Key events feed the first, and its queries take the pressed bit they
 * report. DeliverTypedKey feeds the second, which is read oldest first and numbers its keys. The
 * cheat codes watch the typed characters as they are delivered, without taking them out of the
 * queue.
 */
#include <string>

#include "shell/TestSeams.h"
#include "tests/shell/ShellTestFixture.h"
#include "platform/Keys.h"

namespace
{

using KeyboardStateTest = ShellInputTest;

TEST_F(KeyboardStateTest, WasKeyPressedSeesShortPressesOnceAndHeldKeysEveryTime)
{
    KeyboardState& keyboard = GetKeyboardState();
    // Down and up both happen before the first query, so the key is no longer down and just its
    // pressed bit can report it. That query takes the bit, and the next one finds nothing.
    keyboard.OnKeyDown(KeyCode::LetterA);
    keyboard.OnKeyUp(KeyCode::LetterA);
    EXPECT_TRUE(keyboard.WasKeyPressed(KeyCode::LetterA));
    EXPECT_FALSE(keyboard.WasKeyPressed(KeyCode::LetterA));

    keyboard.OnKeyDown(KeyCode::LetterB);
    for (int poll = 0; poll < 10; ++poll)
        EXPECT_TRUE(keyboard.WasKeyPressed(KeyCode::LetterB)) << poll;
    keyboard.OnKeyUp(KeyCode::LetterB);
    // The queries made while the key was held have already taken its pressed bit, so the release
    // leaves nothing to report.
    EXPECT_FALSE(keyboard.WasKeyPressed(KeyCode::LetterB));

    // Key code 0 reads as down although no key was pressed.
    EXPECT_TRUE(keyboard.IsKeyDown(0));
    EXPECT_FALSE(keyboard.IsKeyDown(KeyCode::LetterA));
}

TEST_F(KeyboardStateTest, TakingQueries)
{
    KeyboardState& keyboard = GetKeyboardState();
    keyboard.OnKeyDown(KeyCode::LetterB);
    keyboard.OnKeyDown(KeyCode::LetterA);
    keyboard.OnKeyUp(KeyCode::LetterA);
    // A is returned first although B went down before it, so callers must not expect hits in the
    // order of pressing.
    EXPECT_EQ(keyboard.TakeAnyKeyHit(), KeyCode::LetterA);
    EXPECT_EQ(keyboard.TakeAnyKeyHit(), KeyCode::LetterB);
    EXPECT_EQ(keyboard.TakeAnyKeyHit(), 0);
    // B's hit is already taken, so TakeAnyKeyHit gives 0, but this query also counts a key that is
    // still held.
    EXPECT_EQ(keyboard.TakeAnyKeyPressed(), KeyCode::LetterB) << "still down";

    keyboard.OnKeyUp(KeyCode::LetterB);
    keyboard.OnKeyDown(KeyCode::LetterA);
    // The excluded key is not returned, but its pressed bit is cleared all the same, as the check
    // after its release shows.
    EXPECT_EQ(keyboard.TakeKeyPressedExcept(KeyCode::LetterA), 0);
    keyboard.OnKeyUp(KeyCode::LetterA);
    EXPECT_FALSE(keyboard.WasKeyPressed(KeyCode::LetterA)) << "its pressed bit was taken";
    keyboard.OnKeyDown(KeyCode::LetterB);
    keyboard.OnKeyDown(KeyCode::LetterA);
    EXPECT_EQ(keyboard.TakeKeyPressedExcept(KeyCode::LetterA), KeyCode::LetterB);
}

// What one frame brings (an input method's commit of a long text) is kept
// whole, oldest first; only a queue nobody reads drops, its oldest keys
// first, and counts them for the reader to say so.
TEST_F(KeyboardStateTest, AFramesWholeTextIsKeptAndAFullQueueCountsWhatItDrops)
{
    KeyboardState& keyboard = GetKeyboardState();
    const std::string commit = "0123456789 a commit of forty characters.";
    for (const char c : commit)
        keyboard.DeliverTypedKey(uint8_t(c));
    // A code of 0 is not queued, since 0 is what PopTypedKey returns for an empty queue.
    keyboard.DeliverTypedKey(0);
    EXPECT_EQ(TakeTyped(), commit);
    EXPECT_EQ(keyboard.PopTypedKey(), 0);
    EXPECT_EQ(keyboard.TakeDroppedKeyCount(), 0u);
    keyboard.DeliverTypedKey(0x1A5);
    EXPECT_EQ(keyboard.PopTypedKey(), 0xA5) << "the low byte is kept";

    const uint32_t before = keyboard.GetTypedKeyCount();
    // Three keys more than fit push out 'a', 'b' and 'c'. The first one left is 'd', the fourth
    // delivered, so its number is before + 4.
    for (uint32_t i = 0; i < KeyboardState::kMaxQueuedKeys + 3; ++i)
        keyboard.DeliverTypedKey('a' + int(i % 26));
    EXPECT_EQ(keyboard.TakeDroppedKeyCount(), 3u);
    EXPECT_EQ(keyboard.TakeDroppedKeyCount(), 0u) << "told once";
    EXPECT_EQ(keyboard.PopTypedKey(), 'd') << "the oldest went";
    EXPECT_EQ(keyboard.GetPoppedKeyNumber(), before + 4) << "a dropped key keeps its number";
    EXPECT_EQ(TakeTyped().size(), KeyboardState::kMaxQueuedKeys - 1);

    // The loop includes its limit, so one key too many arrives and one is dropped; clearing must
    // reset that count along with the queue.
    for (uint32_t i = 0; i <= KeyboardState::kMaxQueuedKeys; ++i)
        keyboard.DeliverTypedKey('x');
    keyboard.ClearTypedKeys(true);
    EXPECT_EQ(keyboard.TakeDroppedKeyCount(), 0u) << "keys cleared on purpose are not lost ones";
}

TEST_F(KeyboardStateTest, KeyNamesAndRepeatTimes)
{
    EXPECT_STREQ(GetKeyboardState().GetKeyName(0x1FF).CStr(), "No Key Mapping");
    EXPECT_STRNE(GetKeyboardState().GetKeyName(KeyCode::LetterA).CStr(), "No Key Mapping");
    EXPECT_FLOAT_EQ(GetKeyRepeatDelay(), 0.5f);
    EXPECT_FLOAT_EQ(GetKeyRepeatInterval(), 0.033333335f);
}

// Cheat callbacks take no argument, so each one reports through its own slot here.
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

// The cheat list outlives a test, so it is emptied before and after each one; a code left behind
// could fire in another test.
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
        // The cast keeps characters above 127 from turning into negative key codes.
        for (; *text; ++text)
            GetKeyboardState().DeliverTypedKey(static_cast<unsigned char>(*text));
    }
};

TEST_F(CheatCodeTest, CodesMatchInEitherCaseAndNeverConsumeKeys)
{
    AddCheat("AAB", FireDouble);
    // Two keys match "AA", the third mismatches and sets the progress back to 0, and 'b' does not
    // begin the code. Were the third A tried again as a first letter, progress would be 1 and 'b'
    // would still fail.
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
    // Z completes the shorter code and W the longer one, so firing one code must not reset the
    // progress of another.
    Type("XYZW");
    EXPECT_EQ(g_fired[1], 1);
    EXPECT_EQ(g_fired[2], 1);
    EXPECT_EQ(TakeTyped(), "XYZW") << "the completing key still reaches the ring";
}

} // namespace
