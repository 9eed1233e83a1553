/*
 * Tests the event pump from injected events to the state they end in. The Events_Inject calls
 * queue keys, text, mouse input, focus changes and closes; ProcessSystemEvents then handles them
 * and fills the keyboard and mouse states, which the tests read. A close ends the run from inside
 * the pump, so those tests call it through a ReportCapture, which returns the exit code. Sleeps go
 * to a fake clock and can be measured.
 */
#include "tests/shell/GameTestFixture.h"

#include "platform/Keys.h"
#include "tests/support/ShellSoundRecorder.h"
#include "tests/support/ReportCapture.h"

namespace
{

using MessagePumpTest = ShellInputTest;
// The window procedure clears the keys on activation changes only while
// there is a game object.
using MessagePumpGameTest = GameTest;

// Both events are just queued here; nothing changes until the next ProcessSystemEvents.
void Tap(int keyCode)
{
    Events_InjectKey(keyCode, true);
    Events_InjectKey(keyCode, false);
}

TEST_F(MessagePumpTest, TabAndDigitsGiveTypedCodesFromTheKeyOnlyWithControl)
{
    Tap(KeyCode::Tab);
    ProcessSystemEvents();
    EXPECT_EQ(TakeTyped(), "\t") << "plain Tab: only its character";
    // Without Control the translation gives 0, so the key itself adds no second tab to the one
    // from its character.
    EXPECT_EQ(TranslateVirtualKey(VirtualKey::Tab), 0);

    for (int control : {KeyCode::LeftControl, KeyCode::RightControl})
    {
        Events_InjectKey(control, true);
        Tap(KeyCode::Tab);
        // Digit1 + 4 is the key for 5. Tap injects no text, so the "5" read below can come from
        // the key event alone.
        Tap((KeyCode::Digit1 + 4));
        ProcessSystemEvents();
        EXPECT_TRUE(GetKeyboardState().IsKeyDown(control));
        // The translation looks at the current Control state, so it is asked before the release is
        // pumped; 53 is the character '5'.
        EXPECT_EQ(TranslateVirtualKey(VirtualKey::Digit0 + 5), 53);
        Events_InjectKey(control, false);
        ProcessSystemEvents();
        EXPECT_EQ(TakeTyped(), "\t5") << "control key " << control;
    }
    EXPECT_EQ(TranslateVirtualKey(VirtualKey::Digit0 + 5), 0);
}

TEST_F(MessagePumpTest, NavigationAndFunctionKeysTranslate)
{
    // F1 + n stands for function key n + 1, so the first row is F5. A code of 0 means the key has
    // no typed code of its own, as for F3, F12 and the letter A.
    const struct
    {
        int virtualKey;
        int code;
    } cases[] = {
        {VirtualKey::F1 + 4, 2},   {VirtualKey::Home, 5},    {VirtualKey::Up, 6},      {VirtualKey::Prior, 7},
        {VirtualKey::Down, 10},    {VirtualKey::Left, 11},   {VirtualKey::Right, 12},  {VirtualKey::End, 14},
        {VirtualKey::Next, 15},    {VirtualKey::Insert, 16}, {VirtualKey::Delete, 17}, {VirtualKey::F1, 19},
        {VirtualKey::F1 + 3, 20},  {VirtualKey::F1 + 6, 21}, {VirtualKey::F1 + 7, 23}, {VirtualKey::F1 + 9, 25},
        {VirtualKey::F1 + 10, 26}, {VirtualKey::F1 + 5, 28}, {VirtualKey::F1 + 8, 29}, {VirtualKey::F1 + 1, 30},
        {VirtualKey::F1 + 2, 0},   {VirtualKey::F1 + 11, 0}, {VirtualKey::LetterA, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TranslateVirtualKey(c.virtualKey), c.code) << c.virtualKey;
}

TEST_F(MessagePumpTest, ControlKeysAreTrackedByScanCode)
{
    Events_InjectKey(KeyCode::LeftControl, true);
    Events_InjectKey(KeyCode::RightControl, true);
    ProcessSystemEvents();
    KeyboardState& keyboard = GetKeyboardState();
    EXPECT_TRUE(keyboard.IsKeyDown(29));
    // The right Control key has the code of the left one plus 256 (29 + 256 = 285), so releasing
    // one leaves the other down.
    EXPECT_TRUE(keyboard.IsKeyDown(285));
    Events_InjectKey(KeyCode::LeftControl, false);
    ProcessSystemEvents();
    EXPECT_FALSE(keyboard.IsKeyDown(29));
    EXPECT_TRUE(keyboard.WasKeyPressed(29)) << "the press stays until taken";
    Events_InjectKey(KeyCode::RightControl, false);
    ProcessSystemEvents();
}

TEST_F(MessagePumpTest, MouseEventsFillTheMouseState)
{
    MouseState& mouse = GetMouseState();
    Events_InjectMouseMove(-5, 40);
    ProcessSystemEvents();
    int x = -1, y = -1;
    mouse.GetPosition(&x, &y);
    EXPECT_EQ(x, 0) << "negative coordinates are raised to 0";
    EXPECT_EQ(y, 40);
    EXPECT_FALSE(mouse.IsSystemCursorMode());

    // Each button has its own bit: 16 for the second extra button, 8 for the first and 1 for the
    // left.
    Events_InjectMouseButton(kMouseExtra2, true, 1, 10, 10);
    ProcessSystemEvents();
    EXPECT_EQ(mouse.GetButtons(), 16u);
    // The release and the other button's press are handled in one pump; a result of 8 rather than
    // 24 shows that the release was seen.
    Events_InjectMouseButton(kMouseExtra2, false, 1, 10, 10);
    Events_InjectMouseButton(kMouseExtra1, true, 1, 10, 10);
    ProcessSystemEvents();
    EXPECT_EQ(mouse.GetButtons(), 8u);
    Events_InjectMouseButton(kMouseExtra1, false, 1, 10, 10);

    Events_InjectMouseButton(kMouseLeft, true, 1, 10, 10);
    Events_InjectMouseButton(kMouseLeft, false, 1, 10, 10);
    // The third argument is the click count. A press with count 2 sets the double-click bit and
    // also counts as a normal press, so the button reads as down.
    Events_InjectMouseButton(kMouseLeft, true, 2, 10, 10);
    ProcessSystemEvents();
    EXPECT_EQ(mouse.GetButtons(), 1u);
    EXPECT_EQ(mouse.GetDoubleClicks(), 1u);

    // Half steps of the wheel are added up: neither alone makes a whole step, but together they
    // give 1.
    Events_InjectWheel(0.5f);
    Events_InjectWheel(0.5f);
    ProcessSystemEvents();
    EXPECT_EQ(mouse.TakeWheelDelta(), 1);
}

TEST_F(MessagePumpGameTest, DeactivatingClearsKeysAndTypedKeys)
{
    MakeGame();
    Events_InjectKey(KeyCode::LetterA, true);
    // The character is left unread, so the focus loss has a held key, a pressed bit and a queued
    // character to clear.
    Events_InjectText("a");
    ProcessSystemEvents();
    ASSERT_TRUE(GetKeyboardState().IsKeyDown(KeyCode::LetterA));

    Events_InjectFocus(false);
    ProcessSystemEvents();
    EXPECT_FALSE(Shell_IsActive());
    EXPECT_FALSE(GetKeyboardState().IsKeyDown(KeyCode::LetterA));
    EXPECT_FALSE(GetKeyboardState().WasKeyPressed(KeyCode::LetterA));
    EXPECT_EQ(TakeTyped(), "");

    Events_InjectFocus(true);
    ProcessSystemEvents();
    EXPECT_TRUE(Shell_IsForeground());
}

// The handler stays registered after its test, so this flag keeps it idle while the other tests
// type.
bool g_nestOnce = false;

bool CallPumpFromHandler(void*, int key)
{
    if (g_nestOnce && key == 'a')
    {
        // The flag is cleared before the nested call, so the handler cannot start a second one.
        g_nestOnce = false;
        ProcessSystemEvents();
    }
    // False lets the key go on to the typed queue; the test expects 'a' there as well as 'b'.
    return false;
}

TEST_F(MessagePumpTest, ANestedPumpReturnsAtOnce)
{
    // The static makes the registration happen once per process, even when the test is repeated.
    static const bool added = GetKeyboardState().AddKeyHandler(CallPumpFromHandler, nullptr);
    ASSERT_TRUE(added);
    g_nestOnce = true;
    // Both characters are waiting when the handler runs for 'a'. A nested pump that did any work
    // would take 'b' in the middle of handling 'a'.
    Events_InjectText("ab");
    ProcessSystemEvents();
    EXPECT_EQ(TakeTyped(), "ab") << "the nested call must leave 'b' to the outer one";
}

TEST_F(MessagePumpTest, CloseStopsSoundsDeletesTheGameAndExitsWithZero)
{
    const int stopsBefore = GetShellSoundRecorder().stopAllSounds;
    Events_InjectClose();
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { ProcessSystemEvents(); }), 0);
    EXPECT_EQ(GetShellSoundRecorder().stopAllSounds, stopsBefore + 1);
    EXPECT_EQ(GetGameObject(), nullptr);
    EXPECT_TRUE(IsShuttingDown());

    // The exit left the pump half way through. Were its mark against nested calls still set, the
    // next call would return at once and the "x" would never arrive.
    Events_DiscardPending();
    Events_InjectText("x");
    ProcessSystemEvents();
    EXPECT_EQ(TakeTyped(), "x") << "the pump runs again after the exit was caught";
}

TEST_F(MessagePumpTest, InTheBackgroundAWaitingCloseEndsTheRunWithoutRests)
{
    Shell_SetActive(false);
    ASSERT_FALSE(Shell_IsForeground());

    // Alone, an event in the background still waits its rest.
    Events_InjectText("x");
    // The slept time is a running total, so each check compares it with the value from just before
    // the pump.
    uint64_t before = clock_.GetSleptMilliseconds();
    ProcessSystemEvents();
    EXPECT_GE(clock_.GetSleptMilliseconds() - before, 100u) << "a background game rests before an event";

    // With a close behind them, the events before it and the close are
    // taken at once: a signal's quit ends the game within a frame.
    for (const char* text : {"a", "b", "c", "d", "e"})
        Events_InjectText(text);
    // The close is queued last, so the pump has to look past five events to find it. A rest of 100
    // ms before each would add up to at least 500 ms, far over the 20 allowed.
    Events_InjectClose();
    before = clock_.GetSleptMilliseconds();
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { ProcessSystemEvents(); }), 0);
    EXPECT_LT(clock_.GetSleptMilliseconds() - before, 20u) << "rests taken while a close waited";
    EXPECT_TRUE(IsShuttingDown());
    // Drops whatever the exit left in the queue, so that it cannot reach a later pump.
    Events_DiscardPending();
}

} // namespace
