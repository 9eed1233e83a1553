#pragma once
// Keys as the engine sees them. A key code is the 9-bit PC scan code (set 1)
// with extended keys in bit 8, so 1-511: left Ctrl is 29, right Ctrl 285.
// Next to it each key has its Windows virtual-key value, which the shell's
// typed-key translation reads. Both come from the key's USB usage id (the
// physical key, which is what SDL's scancodes number).
#include <string>

namespace VirtualKey
{
inline constexpr int Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D;
inline constexpr int Shift = 0x10, Control = 0x11, Menu = 0x12, Pause = 0x13, Capital = 0x14;
inline constexpr int Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24;
inline constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
inline constexpr int Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E;
inline constexpr int Digit0 = 0x30; // '0'-'9' are 0x30-0x39, 'A'-'Z' 0x41-0x5A
inline constexpr int LetterA = 0x41;
inline constexpr int LeftWindows = 0x5B, RightWindows = 0x5C, Apps = 0x5D, Sleep = 0x5F;
inline constexpr int Numpad0 = 0x60; // 0x60-0x69
inline constexpr int Multiply = 0x6A, Add = 0x6B, Separator = 0x6C, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F;
inline constexpr int F1 = 0x70; // F1-F24 are 0x70-0x87
inline constexpr int NumLock = 0x90, Scroll = 0x91;
} // namespace VirtualKey

// Key codes the platform and the game act on by name.
namespace KeyCode
{
inline constexpr int Escape = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, LeftControl = 0x1D;
inline constexpr int Digit1 = 0x02; // '1'-'9' are 0x02-0x0A, '0' is 0x0B
inline constexpr int LetterA = 0x1E, LetterB = 0x30;
inline constexpr int LeftShift = 0x2A, RightShift = 0x36, LeftAlt = 0x38, Space = 0x39;
inline constexpr int F1 = 0x3B, F3 = 0x3D, F4 = 0x3E, F10 = 0x44, Pause = 0x45;
inline constexpr int NumLock = 0x145, KeypadEnter = 0x11C, RightControl = 0x11D, RightAlt = 0x138;
inline constexpr int Delete = 0x153, Apps = 0x15D;
} // namespace KeyCode

// 0 when the key has no scan code.
int Keys_KeyCodeFromUsage(int usage);
// The usage of a key code; 0 when no key has it.
int Keys_UsageFromKeyCode(int keyCode);
// Keypad digits and the decimal key give navigation keys while Num Lock is
// off, as they do on Windows. 0 when the key has no virtual key.
int Keys_VirtualKeyFromUsage(int usage, bool numLock);

// The key code of a key named as xdotool names keys ("Return", "Down", "F10",
// "s", "alt", "ctrl", "BackSpace", "Page_Up"; case ignored); 0 when no key
// has that name.
int Keys_KeyCodeFromName(const char* name);

// The key's name in the current layout, ISO 8859-1; false when it has none.
bool Keys_GetName(int keyCode, std::string& out);

// The keyboard's repeat settings on Windows' scales: delay 0-3 (0.25 s to
// 1 s) and speed 0-31 (slowest to fastest). SDL does not report the
// system's, so these are Windows' defaults.
inline int Keys_GetRepeatDelaySetting()
{
    return 1;
}
inline int Keys_GetRepeatSpeedSetting()
{
    return 31;
}
