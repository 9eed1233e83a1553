/*
 * Translates SDL's events into PlatformEvents and hands them out one at a time through a queue of
 * our own. Events_Poll serves that queue first and turns to SDL only when it is empty, since one
 * SDL event may yield several of ours or none. The inject functions build SDL events and push them
 * into SDL's queue, so scripted input takes the same translation as real input; Events_Push skips
 * it and appends directly. Held modifiers of scripted keys are kept in g_injected, and
 * g_altCharacterTyped links a key to the text event that may follow it.
 */
#include "platform/Events.h"

#include "platform/Display.h"
#include "platform/Keys.h"
#include "platform/SdlVideo.h"
#include "platform/SdlWindow.h"
#include "platform/SystemClipboard.h"
#include "platform/TextCodec.h"
#include "platform/Window.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <utility>

namespace
{

// Built on first use, so an event pushed during another file's static initialisation finds a
// working queue.
std::deque<PlatformEvent>& Queue()
{
    static std::deque<PlatformEvent> queue;
    return queue;
}

PlatformEvent Record(PlatformEventType type)
{
    PlatformEvent event;
    event.type = type;
    return event;
}

void Emit(const PlatformEvent& event)
{
    Queue().push_back(event);
}

// byPlayer is true for the window's close request and Alt+F4, false for SDL_QUIT, which a signal
// can also raise.
void EmitClose(bool byPlayer)
{
    PlatformEvent event = Record(PlatformEventType::Close);
    event.byPlayer = byPlayer;
    Emit(event);
}

// 0 for a button without a bit of ours; Translate then drops the event.
uint8_t ButtonBit(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    case SDL_BUTTON_MIDDLE: return kMouseMiddle;
    case SDL_BUTTON_X1: return kMouseExtra1;
    case SDL_BUTTON_X2: return kMouseExtra2;
    default: return 0;
    }
}

// The inverse of ButtonBit for a single bit. A combination of bits matches no case and gives 0,
// which makes the injection do nothing.
Uint8 SdlButton(uint8_t bit)
{
    switch (bit)
    {
    case kMouseLeft: return SDL_BUTTON_LEFT;
    case kMouseRight: return SDL_BUTTON_RIGHT;
    case kMouseMiddle: return SDL_BUTTON_MIDDLE;
    case kMouseExtra1: return SDL_BUTTON_X1;
    case kMouseExtra2: return SDL_BUTTON_X2;
    default: return 0;
    }
}

// SDL sends no text for control characters; these are the ones the game
// reads from typed keys. Ctrl+Tab's 9 comes from the key itself instead.
uint8_t SynthesisedCharacter(SDL_Scancode usage, SDL_Keycode key, Uint16 modifiers)
{
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    switch (usage)
    {
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return ctrl ? 0 : 9;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    default: break;
    }
    if (!ctrl)
    {
        // Left Alt with a letter or digit types that character, as a system
        // character reaches hot keys; Right Alt may be AltGr and is left to
        // the text it makes.
        if ((modifiers & KMOD_LALT) && ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)))
            return static_cast<uint8_t>(key);
        return 0;
    }
    switch (key)
    { // the letter of the layout, as Windows makes the code
    case SDLK_a: return 1;
    case SDLK_c: return 3;
    case SDLK_d: return 4;
    case SDLK_v: return 22;
    case SDLK_x: return 24;
    default: return 0;
    }
}

// Set by a key that typed its Alt character: the text some SDL versions send
// for the same key would type it twice. Any later key event clears it.
bool g_altCharacterTyped = false;

// A press queues KeyDown, then the Char it types if there is one, then Close for Alt+F4, in that
// order. Held Alt+F4 asks to close once, as repeats are excluded.
void TranslateKey(const SDL_KeyboardEvent& key)
{
    g_altCharacterTyped = false;
    const int usage = key.keysym.scancode;
    const Uint16 modifiers = key.keysym.mod;
    PlatformEvent event = Record(key.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp);
    event.key = static_cast<uint16_t>(Keys_KeyCodeFromUsage(usage));
    // Num Lock is passed along because it decides what the keypad's keys mean as virtual keys.
    event.virtualKey = static_cast<uint16_t>(Keys_VirtualKeyFromUsage(usage, (modifiers & KMOD_NUM) != 0));
    // A key is dropped when neither table knows it; one known code is enough to report it.
    if (event.key == 0 && event.virtualKey == 0)
        return;
    if (key.type == SDL_KEYUP)
    {
        Emit(event);
        // The menu is asked for on release, after the KeyUp, so holding the key down does not
        // repeat it.
        if (event.key == KeyCode::Apps)
            Emit(Record(PlatformEventType::ContextMenu));
        return;
    }
    event.repeat = key.repeat != 0;
    Emit(event);
    if (const uint8_t c = SynthesisedCharacter(key.keysym.scancode, key.keysym.sym, modifiers))
    {
        PlatformEvent typed = Record(PlatformEventType::Char);
        typed.character = c;
        Emit(typed);
        // Only the left Alt branch gives a character of 32 or more (Alt+5 gives 53). Control
        // characters leave the flag clear, since SDL sends no text for them that would need
        // swallowing.
        g_altCharacterTyped = c >= 32;
    }
    // No window manager closes the window under Xvfb, so do it here.
    if (event.key == KeyCode::F4 && (modifiers & KMOD_ALT) && !event.repeat)
        EmitClose(true);
}

// Queues one Char per character that fits a byte: U+00E9 becomes 233, while U+20AC (8364) is
// skipped.
void TranslateText(const char* text)
{
    // Reading the flag also clears it, so one key swallows at most one text event.
    if (std::exchange(g_altCharacterTyped, false))
        return;
    // The length is bounded by the size of SDL's text field, so the scan stays inside it even
    // without a terminator.
    const std::string_view utf8(text, strnlen(text, SDL_TEXTINPUTEVENT_TEXT_SIZE));
    size_t pos = 0;
    char32_t c = 0;
    while (TextCodec_NextUtf8(utf8, pos, c))
    {
        // Control characters come from the keys alone; wider ones do not fit.
        if (c < 32 || c == 127 || c > 255)
            continue;
        PlatformEvent typed = Record(PlatformEventType::Char);
        typed.character = static_cast<uint8_t>(c);
        Emit(typed);
    }
}

// Takes window points and queues frame pixels. The viewport is the one in force at translation,
// not at the time the mouse moved.
void EmitMouse(PlatformEventType type, int x, int y, uint8_t button = 0, bool doubleClick = false)
{
    Display_GetViewport().WindowToFrame(x, y);
    PlatformEvent event = Record(type);
    event.x = x;
    event.y = y;
    event.button = button;
    event.doubleClick = doubleClick;
    Emit(event);
}

void EmitSize(bool minimized, int width, int height)
{
    // Noted as the event is queued, so the window's state may be ahead of a caller that has not
    // polled the Size event yet.
    SdlWindow_NoteMinimized(minimized);
    PlatformEvent event = Record(PlatformEventType::Size);
    event.minimized = minimized;
    event.width = width;
    event.height = height;
    Emit(event);
}

void TranslateWindow(const SDL_WindowEvent& window)
{
    int width = 0, height = 0;
    // SDL's minimize, restore and maximize events carry no size, so it is asked for here.
    Window_GetClientSize(width, height);
    PlatformEvent event;
    switch (window.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        event = Record(PlatformEventType::Activate);
        event.active = window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        Emit(event);
        break;
    case SDL_WINDOWEVENT_MINIMIZED: EmitSize(true, width, height); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: EmitSize(false, width, height); break;
    // This event brings the new size in data1 and data2. SDL also sends RESIZED for some of the
    // same changes; it falls to the default so that one change is not reported twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED: EmitSize(Window_IsMinimized(), window.data1, window.data2); break;
    case SDL_WINDOWEVENT_MOVED:
        event = Record(PlatformEventType::Move);
        event.x = window.data1;
        event.y = window.data2;
        Emit(event);
        break;
    case SDL_WINDOWEVENT_EXPOSED: Emit(Record(PlatformEventType::Paint)); break;
    case SDL_WINDOWEVENT_CLOSE: EmitClose(true); break;
    case SDL_WINDOWEVENT_ENTER: Emit(Record(PlatformEventType::MouseEnter)); break;
    case SDL_WINDOWEVENT_LEAVE: Emit(Record(PlatformEventType::MouseLeave)); break;
    default: break;
    }
}

void Translate(const SDL_Event& e)
{
    switch (e.type)
    {
    case SDL_QUIT: EmitClose(false); break;
    case SDL_WINDOWEVENT: TranslateWindow(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key); break;
    case SDL_TEXTINPUT: TranslateText(e.text.text); break;
    case SDL_MOUSEMOTION: EmitMouse(PlatformEventType::MouseMove, e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const uint8_t bit = ButtonBit(e.button.button))
        {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // SDL counts quick clicks on upwards, so the even ones are double clicks: four in a
            // row give single, double, single, double. A count of 0 is even too and is ruled out
            // first, and releases are never double.
            EmitMouse(down ? PlatformEventType::MouseDown : PlatformEventType::MouseUp, e.button.x, e.button.y, bit,
                      down && e.button.clicks > 0 && e.button.clicks % 2 == 0);
        }
        break;
    case SDL_MOUSEWHEEL:
    {
        // The precise value keeps the fractions of smooth wheels and touchpads. A flipped
        // direction means the system reversed the sign, which is undone here.
        float notches = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        PlatformEvent event = Record(PlatformEventType::MouseWheel);
        // One notch is 120, so a quarter notch gives 30. A movement that rounds to 0, such as
        // 0.004 notches, queues nothing.
        event.wheelDelta = static_cast<int32_t>(std::lround(notches * 120.0f));
        if (event.wheelDelta != 0)
            Emit(event);
        break;
    }
    // Goes straight to the clipboard code and queues nothing, so Events_Poll keeps looking for an
    // event to return.
    case SDL_CLIPBOARDUPDATE: SystemClipboard_OnSystemUpdate(); break;
    default: break;
    }
}

// ---- Scripted input ----

struct InjectedModifiers
{
    bool down[8] = {}; // left Ctrl, Shift, Alt, GUI, then the right ones (usages 224-231)
    bool numLock = true;
    bool capsLock = false;

    // The order of kBits must match that of down, which follows the key usages.
    Uint16 Mask() const
    {
        static constexpr Uint16 kBits[8] = {KMOD_LCTRL, KMOD_LSHIFT, KMOD_LALT, KMOD_LGUI,
                                            KMOD_RCTRL, KMOD_RSHIFT, KMOD_RALT, KMOD_RGUI};
        Uint16 mask = (numLock ? KMOD_NUM : 0) | (capsLock ? KMOD_CAPS : 0);
        for (int i = 0; i < 8; ++i)
            if (down[i])
                mask |= kBits[i];
        return mask;
    }
};

InjectedModifiers g_injected;

// Num Lock and Caps Lock stay as they are, being toggles rather than held keys.
void ReleaseInjectedModifiers()
{
    std::fill(std::begin(g_injected.down), std::end(g_injected.down), false);
}

Uint32 WindowId()
{
    SDL_Window* window = SdlWindow_Get();
    return window ? SDL_GetWindowID(window) : 0;
}

// SDL copies the event into its queue, so callers can pass a local one.
void Inject(SDL_Event& event)
{
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

// For events that need nothing beyond their type. Without a video system there is no queue to push
// to, and the call does nothing.
void InjectEvent(Uint32 type)
{
    if (!SdlVideo_Acquire())
        return;
    SDL_Event event{};
    event.type = type;
    Inject(event);
}

void InjectWindowEvent(Uint8 type)
{
    if (!SdlVideo_Acquire())
        return;
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = type;
    Inject(event);
}

} // namespace

// Returns false, leaving `out` untouched, when nothing is waiting. A Backspace press takes two
// calls: KeyDown, then Char 8.
bool Events_Poll(PlatformEvent& out)
{
    auto& queue = Queue();
    if (queue.empty() && SdlVideo_Acquire())
    {
        SDL_Event event;
        // Stops at the first SDL event that yields something, so later ones stay in SDL's queue
        // and order is kept.
        while (queue.empty() && SDL_PollEvent(&event))
            Translate(event);
    }
    if (queue.empty())
        return false;
    out = queue.front();
    queue.pop_front();
    return true;
}

// Looks in our queue and then for a quit in SDL's, removing nothing, so the close still arrives
// through Events_Poll.
bool Events_IsClosePending()
{
    for (const PlatformEvent& event : Queue())
        if (event.type == PlatformEventType::Close)
            return true;
    if (!SdlVideo_Acquire())
        return false;
    // A signal reaches SDL's queue as a quit only once the events are pumped.
    SDL_PumpEvents();
    SDL_Event quit;
    return SDL_PeepEvents(&quit, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

// Goes ahead of whatever SDL still holds untranslated. Mouse positions are not mapped on this way
// and must already be frame pixels.
void Events_Push(const PlatformEvent& event)
{
    Emit(event);
}

// Empties both queues, quits included. Scripted modifiers are released as well, because their
// key-up events may be among those thrown away.
void Events_DiscardPending()
{
    Queue().clear();
    ReleaseInjectedModifiers();
    if (SdlVideo_Acquire())
    {
        // Pumping first brings in what the system still holds; otherwise it would turn up right
        // after the flush.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// Scripted keys held when focus goes count as released, so a later key does not carry a stale Ctrl
// or Alt.
void Events_InjectFocus(bool gained)
{
    if (!gained)
        ReleaseInjectedModifiers();
    InjectWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void Events_InjectMinimize(bool minimized)
{
    InjectWindowEvent(minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
}

void Events_InjectMouseEnter(bool entered)
{
    InjectWindowEvent(entered ? SDL_WINDOWEVENT_ENTER : SDL_WINDOWEVENT_LEAVE);
}

// Arrives as a Close with byPlayer false; Events_InjectWindowClose gives one with byPlayer true.
void Events_InjectClose()
{
    InjectEvent(SDL_QUIT);
}

void Events_InjectWindowClose()
{
    InjectWindowEvent(SDL_WINDOWEVENT_CLOSE);
}

void Events_InjectClipboardUpdate()
{
    InjectEvent(SDL_CLIPBOARDUPDATE);
}

// A key code without a usage is ignored. Lock keys toggle on the first press alone, not on repeats
// or release.
void Events_InjectKey(int keyCode, bool down, bool repeat)
{
    const int usage = Keys_UsageFromKeyCode(keyCode);
    if (usage == 0 || !SdlVideo_Acquire())
        return;
    // The eight modifier usages are contiguous, so left Alt (226) less left Ctrl (224) gives index
    // 2.
    if (usage >= SDL_SCANCODE_LCTRL && usage <= SDL_SCANCODE_RGUI)
        g_injected.down[usage - SDL_SCANCODE_LCTRL] = down;
    else if (down && !repeat && usage == SDL_SCANCODE_NUMLOCKCLEAR)
        g_injected.numLock = !g_injected.numLock;
    else if (down && !repeat && usage == SDL_SCANCODE_CAPSLOCK)
        g_injected.capsLock = !g_injected.capsLock;
    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = down && repeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(usage);
    // Taken from the current layout, as the Ctrl characters go by the layout's letter and not by
    // the key's place.
    event.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(usage));
    // Read after the state was updated: pressing left Ctrl already carries its own bit, and
    // releasing it no longer does.
    event.key.keysym.mod = g_injected.Mask();
    Inject(event);
}

void Events_InjectText(const char* utf8)
{
    if (!utf8 || !SdlVideo_Acquire())
        return;
    const std::string_view text(utf8);
    // SDL's text events hold up to 31 bytes; cut only between characters.
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = start, pos = start;
        char32_t c = 0;
        // `end` moves on only while the characters so far take at most 31 bytes. Forty ASCII
        // letters go out as 31 and 9; twenty two-byte characters as 15 and 5, since a sixteenth
        // would need 32 bytes.
        while (TextCodec_NextUtf8(text, pos, c) && pos - start < SDL_TEXTINPUTEVENT_TEXT_SIZE)
            end = pos;
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = WindowId();
        // The event was zeroed and at most 31 of its 32 text bytes are filled, so the text stays
        // terminated.
        std::memcpy(event.text.text, text.data() + start, end - start);
        Inject(event);
        start = end;
    }
}

// The position is in window points, like a real mouse's; EmitMouse maps it to the frame when the
// event is polled.
void Events_InjectMouseMove(int x, int y)
{
    if (!SdlVideo_Acquire())
        return;
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    event.motion.x = x;
    event.motion.y = y;
    Inject(event);
}

// `button` is one of our bits. `clicks` is SDL's running count, held to 0 .. 255 to fit its byte;
// 2 on a press makes a double click.
void Events_InjectMouseButton(uint8_t button, bool down, int clicks, int x, int y)
{
    const Uint8 sdlButton = SdlButton(button);
    if (sdlButton == 0 || !SdlVideo_Acquire())
        return;
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = sdlButton;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = static_cast<Uint8>(clicks < 0 ? 0 : clicks > 255 ? 255 : clicks);
    event.button.x = x;
    event.button.y = y;
    Inject(event);
}

void Events_InjectWheel(float notches, bool flipped)
{
    if (!SdlVideo_Acquire())
        return;
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    // The whole part, cut towards zero, so 0.5 gives 0 here. Translate reads preciseY, which keeps
    // the fraction: 0.5 arrives as 60, or as -60 when flipped.
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    Inject(event);
}
