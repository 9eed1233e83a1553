#pragma once
// The keyboard as the message pump leaves it: two bits per key code (down,
// and pressed since last taken), the queue of typed keys, and the key
// handlers that see every typed key first. Key codes are the 9-bit scan
// codes of platform/Keys.h (1-511). Main thread only.
#include <cstdint>
#include <deque>

#include "foundation/DString.h"
#include "foundation/PoolArray.h"

class KeyboardState
{
public:
    static constexpr int kKeyCount = 512;
    // The typed keys kept unread: far more than one frame brings (an input
    // method commits a whole text at once, a paste types every character),
    // a bound only for keys nobody reads.
    static constexpr uint32_t kMaxQueuedKeys = 65536;

    // Returns true when it consumed the key.
    using KeyHandler = bool (*)(void* context, int key);

    void OnKeyDown(int key);
    // The pressed bit stays until it is taken.
    void OnKeyUp(int key);

    // Offers the key to the handlers in the order they were added; when none
    // consumes it, it is queued. 0 is dropped. A full queue drops its oldest
    // key and counts it.
    void DeliverTypedKey(int key);
    // The oldest queued key; 0 when there is none.
    uint8_t PopTypedKey();
    // How many keys a full queue dropped since the last call: a reader says
    // so rather than lose them without a word.
    uint32_t TakeDroppedKeyCount();
    // Keys count from 1 as they are queued (a key dropped from a full queue
    // keeps its number): the number of the last key queued, and of the last
    // one popped. A window opened between the two was not there when the
    // popped key was typed.
    uint32_t GetTypedKeyCount() const { return m_typedCount; }
    uint32_t GetPoppedKeyNumber() const { return m_poppedNumber; }
    // Whether an Alt key was down when the last popped key was typed: a
    // hot key let go before the next update is still a hot key.
    bool WasPoppedKeyTypedWithAlt() const { return m_poppedWithAlt; }
    // While a key or a click is being handled: how many keys had been typed
    // before it. A window it opens takes the keys typed after it (a name
    // typed right after the key that opened its box); a window opened
    // otherwise takes only those typed after it opened.
    void SetInputMark(uint32_t keysTypedBefore)
    {
        m_inputMark = keysTypedBefore;
        m_inputMarked = true;
    }
    void ClearInputMark() { m_inputMarked = false; }
    uint32_t GetKeysTypedBeforeNewWindow() const { return m_inputMarked ? m_inputMark : m_typedCount; }
    void ClearTypedKeys(bool noPump);
    // Pressed bits, then down bits, then the typed keys; unless noPump the pump
    // runs before each step.
    void ClearAll(bool noPump);
    void ClearPressed(bool noPump);
    void ClearDown(bool noPump);

    // Key 0 always counts as down.
    bool IsKeyDown(int key) const;
    // Either key of the pair is down.
    bool IsShiftDown() const;
    bool IsControlDown() const;
    bool IsAltDown() const;
    // Down, or pressed since last taken; takes the pressed bit.
    bool WasKeyPressed(int key);
    // The lowest key down or pressed (its pressed bit taken); 0 when none.
    int TakeAnyKeyPressed();
    // The lowest key with the pressed bit (taken); 0 when none.
    int TakeAnyKeyHit();
    // Takes every pressed bit on the way up and returns the first pressed
    // key other than `key`; 0 when none.
    int TakeKeyPressedExcept(int key);

    // The system's name of the key, else "No Key Mapping".
    DString GetKeyName(int key) const;

    // False when the list cannot grow.
    bool AddKeyHandler(KeyHandler function, void* context);

private:
    enum : uint32_t
    {
        kDown = 1,
        kPressed = 2
    };
    void ClearBits(uint32_t bits);

    uint32_t m_keys[kKeyCount] = {};
    struct QueuedKey
    {
        uint8_t key;
        bool alt;
    };
    std::deque<QueuedKey> m_queue;
    uint32_t m_droppedCount = 0;
    uint32_t m_typedCount = 0;
    uint32_t m_poppedNumber = 0;
    bool m_poppedWithAlt = false;
    uint32_t m_inputMark = 0;
    bool m_inputMarked = false;
    struct Handler
    {
        KeyHandler function;
        void* context;
    };
    PoolArray<Handler> m_handlers;
};

KeyboardState& GetKeyboardState();

// The system's name of a key code; null when it has none. The text stays
// valid until the next call.
const char* GetSystemKeyName(int key);
// The keyboard's repeat delay (0.25-1 s) and the time between repeats
// (1/30-0.4 s), from the system's settings.
float GetKeyRepeatDelay();
float GetKeyRepeatInterval();

// Typed codes: words typed during play that call a function. The matcher
// never consumes a key, so the keys still reach the game.
using CheatHandler = void (*)();
// Puts a code in front of the list; the first call adds the matcher to the
// keyboard's handlers. Letters match in either case.
void AddCheat(const char* code, CheatHandler handler);

namespace CheatCodes
{
void Enable();
void Disable();
bool IsEnabled();
} // namespace CheatCodes

// The key handler behind AddCheat; `list` is the process-wide code list.
bool CheatCodeMatcher(void* list, int key);
