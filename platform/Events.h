#pragma once
// The event queue: what the window and its input devices report, as our own
// records. SDL's events are translated as they are taken; a run can be
// scripted by injecting input, which goes through the same translation.
// Main thread only.
#include <cstdint>

enum class PlatformEventType : uint8_t
{
    Activate,    // active: the window gained or lost the input focus
    Move,        // x, y: the window's new position
    Size,        // width, height: the new client size; minimized: minimised or restored
    Paint,       // the window's content must be shown again
    Close,       // its close button, Alt+F4, SDL's quit (also SIGINT and SIGTERM once the video system runs)
    KeyDown,     // key, virtualKey, repeat (auto-repeats arrive as further presses)
    KeyUp,       // key, virtualKey
    Char,        // character: a typed ISO 8859-1 character or control code
    ContextMenu, // the Menu key was released
    MouseMove,   // x, y
    MouseDown,   // button, doubleClick, x, y
    MouseUp,     // button, x, y
    MouseWheel,  // wheelDelta
    MouseEnter,  // the cursor came over the client area
    MouseLeave,  // the cursor left the client area, as for a non-client cursor
};

// Mouse button bits.
inline constexpr uint8_t kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 4, kMouseExtra1 = 8, kMouseExtra2 = 16;

struct PlatformEvent
{
    PlatformEventType type = PlatformEventType::Paint;
    bool active = false;      // Activate
    bool minimized = false;   // Size
    bool repeat = false;      // KeyDown
    bool doubleClick = false; // MouseDown: an even click count
    bool byPlayer = false;    // Close: the window's close button or Alt+F4, not a signal
    uint16_t key = 0;         // 9-bit scan code (Keys.h)
    uint16_t virtualKey = 0;  // Windows virtual key
    uint8_t character = 0;    // Char, 1-255
    uint8_t button = 0;       // one mouse button bit
    int32_t x = 0;            // mouse: frame pixels (negative left of or above the frame); Move: window position
    int32_t y = 0;
    int32_t width = 0; // Size
    int32_t height = 0;
    int32_t wheelDelta = 0; // 120 per notch, positive away from the user
};

// Takes the next event; false when none is waiting. Never waits.
bool Events_Poll(PlatformEvent& out);
// Whether a close (the window's, Alt+F4, SIGTERM or SIGINT) waits to be
// taken: long work between two polls asks, to give way to it at once.
// Takes nothing from the queue. Main thread only.
bool Events_IsClosePending();
// Queues a record as it is, after those already translated.
void Events_Push(const PlatformEvent& event);
// Drops everything waiting, SDL's events included, and lets go of scripted
// modifier keys still held down.
void Events_DiscardPending();

// ---- Scripted input -------------------------------------------------------
// Each call queues raw input as SDL would report it; it is translated when
// taken, exactly like real input. Modifier keys injected down stay down for
// later injected keys (Num Lock starts on and toggles with its key), until a
// scripted focus loss releases them.

void Events_InjectFocus(bool gained);
void Events_InjectMinimize(bool minimized);
// A quit as SIGTERM gives it.
void Events_InjectClose();
// The window's close button.
void Events_InjectWindowClose();
// A key by its key code (Keys.h); keys without a usage are ignored.
void Events_InjectKey(int keyCode, bool down, bool repeat = false);
// Typed text as SDL's text input delivers it, UTF-8.
void Events_InjectText(const char* utf8);
// Positions are window points, as the mouse reports them.
void Events_InjectMouseMove(int x, int y);
void Events_InjectMouseButton(uint8_t button, bool down, int clicks, int x, int y);
// Notches away from the user; `flipped` as SDL reports natural scrolling.
void Events_InjectWheel(float notches, bool flipped = false);
void Events_InjectMouseEnter(bool entered);
// Another program took the clipboard.
void Events_InjectClipboardUpdate();
