/*
 * Feeds made-up input into the platform event layer through the Events_Inject calls and checks
 * which PlatformEvents come out, in what order and with what fields. Each test injects first and
 * then drains the queue with TakeAll, so an expected count covers everything injected since the
 * last drain. TakeAll with a type returns that type alone but drops the other events too, and
 * several counts rely on this. Held modifiers, NumLock and focus carry over from one injection to
 * the next, so a test that needs a clean state releases or toggles them back.
 */
#include "platform/Events.h"
#include "platform/Keys.h"
#include "tests/platform/PlatformTestWindow.h"

#include <csignal>
#include <string>

namespace
{

using EventsTest = PlatformWindowTest;
using Type = PlatformEventType;

void Tap(int keyCode)
{
    Events_InjectKey(keyCode, true);
    Events_InjectKey(keyCode, false);
}

// The typed characters that pressing `keyCode` with `modifier` held makes.
std::string CharactersOf(int modifier, int keyCode)
{
    // Zero stands for no modifier, so neither its press nor its release is injected.
    if (modifier)
        Events_InjectKey(modifier, true);
    Tap(keyCode);
    if (modifier)
        Events_InjectKey(modifier, false);
    std::string typed;
    // The characters are still queued after the keys are released. Each is one Latin-1 character,
    // so the cast to char keeps its whole value.
    for (const PlatformEvent& event : TakeAll(Type::Char))
        typed += static_cast<char>(event.character);
    return typed;
}

// Left and right Control share virtual key 0x11 and differ only in scan code: 285 is 29 + 0x100.
// Up is likewise 0x48, the keypad 8, plus 0x100. The count of four also shows that neither Control
// nor Up adds a character.
TEST_F(EventsTest, KeysCarryTheirScanCodeAndVirtualKey)
{
    Events_InjectKey(KeyCode::LeftControl, true);
    Events_InjectKey(KeyCode::RightControl, true);
    Events_InjectKey(0x148, true); // Up
    Events_InjectKey(0x148, false);
    const auto events = TakeAll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].key, 29);
    EXPECT_EQ(events[0].virtualKey, 0x11);
    EXPECT_EQ(events[1].key, 285);
    EXPECT_EQ(events[1].virtualKey, 0x11);
    EXPECT_EQ(events[2].key, 0x148);
    EXPECT_EQ(events[2].virtualKey, 0x26);
    EXPECT_EQ(events[3].type, Type::KeyUp);
    EXPECT_EQ(events[3].key, 0x148);
}

// With Ctrl held, a letter's character is its place in the alphabet: C is the 3rd and gives 3, V
// the 22nd and gives 0x16. An empty expectation means the key must produce no Char event.
TEST_F(EventsTest, OnlyTheControlCharactersTheGameReadsAreSynthesised)
{
    constexpr int ctrl = KeyCode::LeftControl;
    const struct
    {
        int modifier;
        int keyCode;
        std::string typed;
    } cases[] = {
        {0, KeyCode::Tab, "\x09"},
        {ctrl, KeyCode::Tab, ""}, // Ctrl+Tab's 9 comes from the virtual key
        {KeyCode::RightControl, KeyCode::Tab, ""},
        {KeyCode::LeftShift, KeyCode::Tab, "\x09"},
        {0, KeyCode::Backspace, "\x08"},
        {0, KeyCode::Enter, "\x0D"},
        {0, KeyCode::KeypadEnter, "\x0D"},
        {0, KeyCode::Escape, "\x1B"},
        {ctrl, 0x1E, "\x01"},                  // A
        {ctrl, 0x2E, "\x03"},                  // C
        {ctrl, 0x20, "\x04"},                  // D
        {KeyCode::RightControl, 0x2F, "\x16"}, // V
        {ctrl, 0x2D, "\x18"},                  // X
        {ctrl, 0x30, ""},                      // B: no other Ctrl+letter
        {ctrl, 0x06, ""},                      // 5: the shell reads Ctrl+digits from the virtual key
        {0, 0x1E, ""},                         // plain letters come as text
        {0, 0x148, ""},
        {KeyCode::LeftAlt, 0x1F, "s"}, // Alt+letters reach hot keys
        {KeyCode::LeftAlt, 0x06, "5"},
        {KeyCode::RightAlt, 0x1F, ""}, // may be AltGr: its text decides
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharactersOf(c.modifier, c.keyCode), c.typed) << "modifier " << c.modifier << " key " << c.keyCode;
}

// Each press, first or repeated, queues its KeyDown directly before its Char, so a reader meets
// the key before the character it makes.
TEST_F(EventsTest, ACharacterFollowsItsKeyAndRepeatsWithIt)
{
    Events_InjectKey(KeyCode::Backspace, true);
    Events_InjectKey(KeyCode::Backspace, true, true);
    const auto events = TakeAll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_FALSE(events[0].repeat);
    EXPECT_EQ(events[1].type, Type::Char);
    EXPECT_EQ(events[1].character, 8);
    EXPECT_EQ(events[2].type, Type::KeyDown);
    EXPECT_TRUE(events[2].repeat);
    EXPECT_EQ(events[3].character, 8);
}

TEST_F(EventsTest, TextArrivesAsLatin1CharactersAndWiderOnesAreDropped)
{
    // The input is UTF-8: C3 A9 is one character, E9 in Latin-1, while E2 82 AC lies above FF and
    // is dropped. The tab vanishes as well, since the Tab key already makes that character. The
    // literal is split because "b" is a hex digit and would otherwise join the escape before it.
    Events_InjectText("a\xC3\xA9\xE2\x82\xAC"
                      "b\t");
    std::string typed;
    for (const PlatformEvent& event : TakeAll(Type::Char))
        typed += static_cast<char>(event.character);
    EXPECT_EQ(typed, "a\xE9"
                     "b");

    // Longer than one of SDL's text events, cut between characters.
    std::string longText;
    // Twenty rounds of three bytes make 60 bytes but 40 characters. A cut inside a C3 A9 pair
    // would lose or garble one of them.
    for (int i = 0; i < 20; ++i)
        longText += "\xC3\xA9x";
    Events_InjectText(longText.c_str());
    typed.clear();
    for (const PlatformEvent& event : TakeAll(Type::Char))
        typed += static_cast<char>(event.character);
    std::string expected;
    for (int i = 0; i < 20; ++i)
        expected += "\xE9x";
    EXPECT_EQ(typed, expected);
}

// Alt+S makes its own "s" from the key press, so the "s" that arrives as text straight after must
// be swallowed. Without that the result would be "sst".
TEST_F(EventsTest, TheTextOfAnAltCharacterIsNotTypedTwice)
{
    Events_InjectKey(KeyCode::LeftAlt, true);
    Events_InjectKey(0x1F, true); // S
    Events_InjectText("s");       // what some SDL versions send with it
    Events_InjectKey(0x1F, false);
    Events_InjectKey(KeyCode::LeftAlt, false);
    Events_InjectText("t"); // text after other key events passes
    std::string typed;
    for (const PlatformEvent& event : TakeAll(Type::Char))
        typed += static_cast<char>(event.character);
    EXPECT_EQ(typed, "st");
}

// The context menu event comes third, after the KeyUp; the press alone must not queue it.
TEST_F(EventsTest, TheMenuKeyOpensTheContextMenuWhenReleased)
{
    Tap(KeyCode::Apps);
    const auto events = TakeAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].virtualKey, 0x5D);
    EXPECT_EQ(events[1].type, Type::KeyUp);
    EXPECT_EQ(events[2].type, Type::ContextMenu);
}

TEST_F(EventsTest, AltF4ClosesAfterItsKey)
{
    Tap(KeyCode::F4);
    // F4 without Alt must not close. This call also throws away the two F4 key events, which the
    // count of three below depends on.
    EXPECT_TRUE(TakeAll(Type::Close).empty());

    Events_InjectKey(KeyCode::LeftAlt, true);
    Events_InjectKey(KeyCode::F4, true);
    const auto events = TakeAll();
    // The three are Alt down, F4 down and Close, so the program still sees the key before the
    // request to close.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].type, Type::KeyDown);
    EXPECT_EQ(events[1].key, KeyCode::F4);
    EXPECT_EQ(events[2].type, Type::Close);
}

TEST_F(EventsTest, KeypadFollowsNumLockAndFocusLossReleasesModifiers)
{
    Events_InjectKey(0x48, true); // keypad 8
    Tap(KeyCode::NumLock);
    Events_InjectKey(0x48, true);
    auto downs = TakeAll(Type::KeyDown);
    // The middle KeyDown belongs to NumLock itself. The keypad key gives the digit's 0x68 before
    // the toggle and the arrow's 0x26 after it.
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].virtualKey, 0x68);
    EXPECT_EQ(downs[2].virtualKey, 0x26);
    // A second tap puts NumLock back as it was.
    Tap(KeyCode::NumLock);
    TakeAll();

    // Control is never released here. If losing the focus did not release it, the Tab below would
    // count as Ctrl+Tab and type nothing.
    Events_InjectKey(KeyCode::LeftControl, true);
    Events_InjectFocus(false);
    EXPECT_EQ(CharactersOf(0, KeyCode::Tab), "\x09");
}

TEST_F(EventsTest, MouseButtonsWheelAndDoubleClicks)
{
    const uint8_t buttons[] = {kMouseLeft, kMouseRight, kMouseMiddle, kMouseExtra1, kMouseExtra2};
    for (uint8_t button : buttons)
    {
        Events_InjectMouseButton(button, true, 1, 5, 6);
        Events_InjectMouseButton(button, false, 1, 5, 6);
        const auto events = TakeAll();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].type, Type::MouseDown);
        EXPECT_EQ(events[0].button, button);
        EXPECT_EQ(events[0].x, 5);
        EXPECT_EQ(events[0].y, 6);
        EXPECT_EQ(events[1].type, Type::MouseUp);
        EXPECT_EQ(events[1].button, button);
    }

    // The click count runs on while the user keeps clicking, and every second press is a double
    // click: 2 and 4 are, 1 and 3 are not.
    for (int clicks : {1, 2, 3, 4})
    {
        Events_InjectMouseButton(kMouseLeft, true, clicks, 0, 0);
        const auto downs = TakeAll(Type::MouseDown);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].doubleClick, clicks % 2 == 0) << clicks;
    }

    // One notch is 120 units and a flipped wheel reverses the sign. Fractions survive, so half a
    // notch gives 60.
    const struct
    {
        float notches;
        bool flipped;
        int delta;
    } wheels[] = {{1, false, 120}, {-2, false, -240}, {1, true, -120}, {0.5f, false, 60}};
    for (const auto& w : wheels)
    {
        Events_InjectWheel(w.notches, w.flipped);
        const auto events = TakeAll(Type::MouseWheel);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].wheelDelta, w.delta);
    }
    // A wheel event without movement is dropped, not reported with a delta of 0.
    Events_InjectWheel(0);
    EXPECT_TRUE(TakeAll(Type::MouseWheel).empty());
}

TEST_F(EventsTest, MousePositionsAreFramePixels)
{
    // A 1000 x 600 window shows an 800 x 600 frame with 100-point bars each side.
    ASSERT_TRUE(Display_Open(800, 600, 16, false));
    Window_SetClientSize(1000, 600);
    const struct
    {
        // Frame x is window x less the 100-point bar, so 899 becomes 799. Positions over a bar or
        // outside the window are not clamped: 99 gives -1 and -5 gives -105.
        int windowX, windowY, frameX, frameY;
    } cases[] = {{100, 0, 0, 0}, {899, 599, 799, 599}, {99, 10, -1, 10}, {-5, -7, -105, -7}, {500, 300, 400, 300}};
    for (const auto& c : cases)
    {
        Events_InjectMouseMove(c.windowX, c.windowY);
        const auto moves = TakeAll(Type::MouseMove);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].x, c.frameX) << c.windowX;
        EXPECT_EQ(moves[0].y, c.frameY) << c.windowY;
    }
    // Scaled by two.
    Window_SetClientSize(1600, 1200);
    TakeAll();
    // The frame now fills the window at twice its size, so 801 / 2 and 3 / 2 round down to 400 and
    // 1.
    Events_InjectMouseButton(kMouseLeft, true, 1, 801, 3);
    const auto downs = TakeAll(Type::MouseDown);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].x, 400);
    EXPECT_EQ(downs[0].y, 1);
}

// Window changes come out in the order they were injected, and Window_IsMinimized agrees with the
// last Size event once the queue has been drained.
TEST_F(EventsTest, WindowEventsAndClose)
{
    Events_InjectFocus(true);
    Events_InjectFocus(false);
    Events_InjectMinimize(true);
    auto events = TakeAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::Activate);
    EXPECT_TRUE(events[0].active);
    EXPECT_EQ(events[1].type, Type::Activate);
    EXPECT_FALSE(events[1].active);
    EXPECT_EQ(events[2].type, Type::Size);
    EXPECT_TRUE(events[2].minimized);
    EXPECT_TRUE(Window_IsMinimized());

    Events_InjectMinimize(false);
    Events_InjectMouseEnter(true);
    Events_InjectMouseEnter(false);
    Events_InjectClose();
    events = TakeAll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_FALSE(events[0].minimized);
    EXPECT_FALSE(Window_IsMinimized());
    EXPECT_EQ(events[1].type, Type::MouseEnter);
    EXPECT_EQ(events[2].type, Type::MouseLeave);
    EXPECT_EQ(events[3].type, Type::Close);
}

TEST_F(EventsTest, SigtermIsAClose)
{
    // SDL takes SIGINT and SIGTERM only when nobody else has.
    const auto previous = std::signal(SIGTERM, SIG_DFL);
    // std::signal can only tell the current handler by replacing it, so the one found is put back
    // at once.
    std::signal(SIGTERM, previous);
    // With the default action in place, raising the signal would end the whole test program, so
    // the test is skipped instead.
    if (previous == SIG_DFL || previous == SIG_IGN || previous == SIG_ERR)
        GTEST_SKIP() << "SIGTERM is not SDL's here";
    // raise returns only after the handler has run, so the signal is already noted when TakeAll
    // asks.
    std::raise(SIGTERM);
    EXPECT_EQ(TakeAll(Type::Close).size(), 1u);
}

} // namespace
