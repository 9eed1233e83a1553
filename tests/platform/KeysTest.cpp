/*
 * Checks the tables that translate between USB HID usages, PC key codes, Windows virtual keys and
 * key names. The usage is the starting point for both key code and virtual key, and the key code
 * is what names are looked up by and lead to. In each direction 0 stands for no such key. Fixed
 * cases pin down well-known keys, while a sweep over the code range checks that the reverse lookup
 * agrees with the forward one.
 */
#include "platform/Keys.h"

#include <gtest/gtest.h>

namespace
{

TEST(KeysTest, UsagesMapToPcScanCodesAndWindowsVirtualKeys)
{
    // Key codes are scan codes with 0x100 added for extended keys: right Ctrl is 0x100 + 29 = 285.
    // Left and right Ctrl share virtual key 0x11, so only the key code tells them apart.
    const struct
    {
        int usage; // USB HID usage id
        int keyCode;
        int virtualKey;
    } cases[] = {
        {224, 29, 0x11},    // left Ctrl
        {228, 285, 0x11},   // right Ctrl: extended
        {225, 0x2A, 0x10},  // left Shift
        {229, 0x36, 0x10},  // right Shift: not extended
        {226, 0x38, 0x12},  // left Alt
        {230, 0x138, 0x12}, // right Alt
        {4, 0x1E, 'A'},     {29, 0x2C, 'Z'}, {34, 0x06, '5'}, {39, 0x0B, '0'}, {43, 0x0F, 0x09}, // Tab
        {40, 0x1C, 0x0D},                                                                        // Enter
        {88, 0x11C, 0x0D},                                                                       // keypad Enter
        {41, 0x01, 0x1B},                                                                        // Escape
        {42, 0x0E, 0x08},                                                                        // Backspace
        {82, 0x148, 0x26},                                                                       // Up
        {74, 0x147, 0x24},                                                                       // Home
        {76, 0x153, 0x2E},                                                                       // Delete
        {58, 0x3B, 0x70},                                                                        // F1
        {61, 0x3E, 0x73},                                                                        // F4
        {68, 0x57, 0x7A},                                                                        // F11
        {69, 0x58, 0x7B},                                                                        // F12
        {83, 0x145, 0x90},  // Num Lock: extended, as Windows reports it
        {72, 0x45, 0x13},   // Pause
        {70, 0x137, 0x2C},  // Print Screen
        {84, 0x135, 0x6F},  // keypad /
        {85, 0x37, 0x6A},   // keypad *
        {96, 0x48, 0x68},   // keypad 8
        {101, 0x15D, 0x5D}, // Menu
        {227, 0x15B, 0x5B}, // left Windows key
        {53, 0x29, 0xC0},   // `
        {100, 0x56, 0xE2},  // the key beside left Shift on ISO keyboards
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Keys_KeyCodeFromUsage(c.usage), c.keyCode) << "usage " << c.usage;
        // With true, keypad keys give their digits: usage 96 gives 0x68 here, but 0x26 (Up) when
        // the argument is false, as the next test checks.
        EXPECT_EQ(Keys_VirtualKeyFromUsage(c.usage, true), c.virtualKey) << "usage " << c.usage;
    }
    // Covers reserved low ids as well as negative and far too large ones, which must give 0 rather
    // than index outside a table.
    for (int usage : {0, 1, 3, 512, -1, 100000})
    {
        EXPECT_EQ(Keys_KeyCodeFromUsage(usage), 0) << usage;
        EXPECT_EQ(Keys_VirtualKeyFromUsage(usage, true), 0) << usage;
    }
}

TEST(KeysTest, KeypadGivesNavigationKeysWhileNumLockIsOff)
{
    const struct
    {
        int usage;
        int virtualKey;
    } cases[] = {
        {96, 0x26}, {90, 0x28}, {92, 0x25}, {94, 0x27}, {95, 0x24}, {89, 0x23}, {97, 0x21},
        {91, 0x22}, {98, 0x2D}, {99, 0x2E}, {93, 0x0C}, {84, 0x6F}, {85, 0x6A}, {34, '5'}, // not affected
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keys_VirtualKeyFromUsage(c.usage, false), c.virtualKey) << "usage " << c.usage;
}

TEST(KeysTest, EveryKeyCodeLeadsBackToItsUsage)
{
    // Counts the codes that have a usage. Without the check on it below, a reverse lookup that
    // returned 0 for everything would skip each code and pass.
    int known = 0;
    for (int keyCode = 0; keyCode < 512; ++keyCode)
    {
        const int usage = Keys_UsageFromKeyCode(keyCode);
        if (usage == 0)
            continue;
        ++known;
        // Goes from code to usage and back. Starting from codes, this does not show that two
        // usages never share one code.
        EXPECT_EQ(Keys_KeyCodeFromUsage(usage), keyCode) << keyCode;
    }
    EXPECT_GT(known, 100);
    EXPECT_EQ(Keys_UsageFromKeyCode(-1), 0);
    EXPECT_EQ(Keys_UsageFromKeyCode(512), 0);
}

TEST(KeysTest, NamesComeFromTheLayoutAndUnmappedKeysHaveNone)
{
    const struct
    {
        int keyCode;
        const char* name;
    } cases[] = {
        {0x1E, "A"}, {29, "Left Ctrl"}, {285, "Right Ctrl"}, {0x148, "Up"}, {0x11C, "Keypad Enter"}, {0x39, "Space"},
    };
    // Shared by all the calls below on purpose: it still holds "Space" when the failing lookups
    // begin, so the final check shows that a failed lookup empties it.
    std::string name;
    for (const auto& c : cases)
    {
        EXPECT_TRUE(Keys_GetName(c.keyCode, name)) << c.keyCode;
        EXPECT_EQ(name, c.name);
    }
    EXPECT_FALSE(Keys_GetName(0, name));
    // 0x1FF is 511, the last code in the range, so this tests an unmapped key and not the range
    // check.
    EXPECT_FALSE(Keys_GetName(0x1FF, name));
    EXPECT_EQ(name, "");
}

TEST(KeysTest, KeysNamedAsXdotoolNamesThem)
{
    // Letters match in either case: "s" and "S" both give 0x1F. An empty or unknown name gives 0,
    // and so does a null pointer, which is checked after the loop because the failure message
    // would stream it.
    const struct
    {
        const char* name;
        int keyCode; // 0: no such key
    } cases[] = {
        {"Return", KeyCode::Enter},
        {"Down", 0x150},
        {"F10", 0x44},
        {"s", 0x1F},
        {"S", 0x1F},
        {"alt", KeyCode::LeftAlt},
        {"ctrl", KeyCode::LeftControl},
        {"BackSpace", KeyCode::Backspace},
        {"Page_Up", 0x149},
        {"KP_Enter", KeyCode::KeypadEnter},
        {"Escape", KeyCode::Escape},
        {"space", 0x39},
        {"", 0},
        {"NoSuchKey", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keys_KeyCodeFromName(c.name), c.keyCode) << c.name;
    EXPECT_EQ(Keys_KeyCodeFromName(nullptr), 0);
}

} // namespace
