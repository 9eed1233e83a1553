/*
 * Keeps key state and typed text as two separate records, and recognises typed codes on top of the
 * second. OnKeyDown and OnKeyUp change the per-key bits that the query and take methods read.
 * DeliverTypedKey offers a key to the handlers and then queues it for PopTypedKey. The code list
 * joins in as one such handler: AddCheat registers CheatCodeMatcher, which follows the keys only
 * while the codes are enabled. The keyboard object and the code list are each a single shared
 * instance made on first use.
 */
#include "shell/KeyboardState.h"

#include <cctype>
#include <cstring>
#include <string>

#include "foundation/LocalizedText.h"
#include "platform/Keys.h"
#include "shell/MessagePump.h"
#include "shell/TestSeams.h"

namespace
{
const LocalizedText s_noKeyMapping("No Key Mapping", "Name of a key the system has no name for");
} // namespace

void KeyboardState::OnKeyDown(int key)
{
    // Setting both bits keeps a quick tap visible: if the key goes up before anyone looks,
    // kPressed is still there.
    if (key > 0 && key < kKeyCount)
        m_keys[key] |= kDown | kPressed;
}

void KeyboardState::OnKeyUp(int key)
{
    if (key > 0 && key < kKeyCount)
        m_keys[key] &= ~uint32_t(kDown);
}

void KeyboardState::DeliverTypedKey(int key)
{
    if (key == 0)
        return;
    for (uint32_t i = 0; i < m_handlers.GetCount(); ++i)
        if (m_handlers[i].function(m_handlers[i].context, key))
            return;
    if (m_queue.size() >= kMaxQueuedKeys)
    {
        // Dropping from the front leaves m_typedCount alone, so the numbers worked out in
        // PopTypedKey stay right.
        m_queue.pop_front();
        ++m_droppedCount;
    }
    m_queue.push_back(QueuedKey{uint8_t(key), IsAltDown()});
    ++m_typedCount;
}

uint8_t KeyboardState::PopTypedKey()
{
    if (m_queue.empty())
        return 0;
    const QueuedKey popped = m_queue.front();
    // The queue holds the most recently numbered keys in a row, so the front's number follows from
    // its length: with 10 typed and 3 waiting, it is 10 - 3 + 1 = 8. This must come before
    // pop_front, which changes the length.
    m_poppedNumber = m_typedCount - uint32_t(m_queue.size()) + 1;
    m_queue.pop_front();
    m_poppedWithAlt = popped.alt;
    return popped.key;
}

uint32_t KeyboardState::TakeDroppedKeyCount()
{
    const uint32_t dropped = m_droppedCount;
    m_droppedCount = 0;
    return dropped;
}

void KeyboardState::ClearTypedKeys(bool noPump)
{
    // Pumping first brings in events still waiting, so that they are cleared too instead of
    // turning up afterwards.
    if (!noPump)
        ProcessSystemEvents();
    m_queue.clear();
    m_droppedCount = 0;
}

void KeyboardState::ClearBits(uint32_t bits)
{
    for (int key = 1; key < kKeyCount; ++key)
        m_keys[key] &= ~bits;
}

void KeyboardState::ClearPressed(bool noPump)
{
    if (!noPump)
        ProcessSystemEvents();
    ClearBits(kPressed);
}

void KeyboardState::ClearDown(bool noPump)
{
    if (!noPump)
        ProcessSystemEvents();
    ClearBits(kDown);
}

void KeyboardState::ClearAll(bool noPump)
{
    ClearPressed(noPump);
    ClearDown(noPump);
    ClearTypedKeys(noPump);
}

bool KeyboardState::IsKeyDown(int key) const
{
    if (key == 0)
        return true;
    return key > 0 && key < kKeyCount && (m_keys[key] & kDown);
}

bool KeyboardState::IsShiftDown() const
{
    return IsKeyDown(KeyCode::LeftShift) || IsKeyDown(KeyCode::RightShift);
}

bool KeyboardState::IsControlDown() const
{
    return IsKeyDown(KeyCode::LeftControl) || IsKeyDown(KeyCode::RightControl);
}

bool KeyboardState::IsAltDown() const
{
    return IsKeyDown(KeyCode::LeftAlt) || IsKeyDown(KeyCode::RightAlt);
}

bool KeyboardState::WasKeyPressed(int key)
{
    // Key 0 answers true, as in IsKeyDown; other codes out of range answer false.
    if (key <= 0 || key >= kKeyCount)
        return key == 0;
    // A held key answers true on every call, while a key already released answers true once, until
    // its pressed bit is taken.
    const bool result = (m_keys[key] & (kDown | kPressed)) != 0;
    m_keys[key] &= ~uint32_t(kPressed);
    return result;
}

int KeyboardState::TakeAnyKeyPressed()
{
    for (int key = 1; key < kKeyCount; ++key)
        if (m_keys[key] & (kDown | kPressed))
        {
            m_keys[key] &= ~uint32_t(kPressed);
            return key;
        }
    return 0;
}

// Ignores kDown, unlike TakeAnyKeyPressed, so a key that is merely held is not returned again.
int KeyboardState::TakeAnyKeyHit()
{
    for (int key = 1; key < kKeyCount; ++key)
        if (m_keys[key] & kPressed)
        {
            m_keys[key] &= ~uint32_t(kPressed);
            return key;
        }
    return 0;
}

int KeyboardState::TakeKeyPressedExcept(int except)
{
    for (int key = 1; key < kKeyCount; ++key)
        if (m_keys[key] & kPressed)
        {
            // Taken before the comparison, so the excepted key loses its bit as well. With 5, 9
            // and 12 pressed and 5 excepted, 9 is returned, 5 and 9 are cleared, and 12 waits for
            // the next call.
            m_keys[key] &= ~uint32_t(kPressed);
            if (key != except)
                return key;
        }
    return 0;
}

DString KeyboardState::GetKeyName(int key) const
{
    DString name;
    const char* system = GetSystemKeyName(key);
    name.AssignText(system ? system : s_noKeyMapping.CStr());
    return name;
}

bool KeyboardState::AddKeyHandler(KeyHandler function, void* context)
{
    return m_handlers.Add(Handler{function, context});
}

KeyboardState& GetKeyboardState()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static KeyboardState* keyboard = new KeyboardState;
    return *keyboard;
}

const char* GetSystemKeyName(int key)
{
    static char buffer[255];
    std::string name;
    if (!Keys_GetName(key, name) || name.empty())
        return nullptr;
    std::strncpy(buffer, name.c_str(), sizeof buffer - 1);
    // strncpy writes no terminator when the name fills the space, so the last byte is set by hand.
    buffer[sizeof buffer - 1] = 0;
    return buffer;
}

float GetKeyRepeatDelay()
{
    // Setting 0 gives 0.25 s, 1 gives 0.5 s and 3 gives 1 s.
    return float(Keys_GetRepeatDelaySetting()) / 3.0f * 0.75f + 0.25f;
}

float GetKeyRepeatInterval()
{
    // A higher setting means a shorter interval: 31 gives 1/30 s and 0 gives 0.4 s.
    return float(31 - Keys_GetRepeatSpeedSetting()) / 31.0f * 0.36666667f + 0.033333335f;
}

// ---- typed codes ----------------------------------------------------------

namespace
{

struct CheatEntry
{
    std::string code;
    CheatHandler handler;
    CheatEntry* next;
    // How many characters have matched so far, and so the index of the one expected next.
    size_t position;
};

struct CheatList
{
    CheatEntry* head = nullptr;
    bool enabled = false;
    bool matcherAdded = false;

    ~CheatList() { Clear(); }
    void Clear()
    {
        while (head)
        {
            CheatEntry* next = head->next;
            delete head;
            head = next;
        }
    }
};

CheatList& GetCheatList()
{
    static CheatList list;
    return list;
}

} // namespace

void AddCheat(const char* code, CheatHandler handler)
{
    if (!code || !*code || !handler)
        return;
    CheatList& list = GetCheatList();
    list.head = new CheatEntry{code, handler, list.head, 0};
    // The flag takes the result of the registration, so if the handler list could not grow, the
    // next AddCheat tries again.
    if (!list.matcherAdded)
        list.matcherAdded = GetKeyboardState().AddKeyHandler(CheatCodeMatcher, &list);
}

bool CheatCodeMatcher(void* context, int key)
{
    CheatList& list = *static_cast<CheatList*>(context);
    if (!list.enabled)
        return false;
    const int c = std::toupper(key & 0xFF);
    // Each code keeps its own progress, so one key can advance several. For "AB", a then b brings
    // position to 2, the code's size, and calls the handler.
    for (CheatEntry* entry = list.head; entry; entry = entry->next)
    {
        if (std::toupper(static_cast<unsigned char>(entry->code[entry->position])) == c)
        {
            if (++entry->position == entry->code.size())
            {
                // Reset before the call, so the code can be typed again. The entry must still
                // exist when the handler returns, because the loop then reads its next pointer.
                entry->position = 0;
                entry->handler();
            }
        }
        else
            entry->position = 0;
    }
    return false;
}

namespace CheatCodes
{

void Enable()
{
    GetCheatList().enabled = true;
}

void Disable()
{
    GetCheatList().enabled = false;
}

bool IsEnabled()
{
    return GetCheatList().enabled;
}

void RemoveAll()
{
    // Only the entries go: the matcher stays registered and the enabled flag stands, so codes
    // added later work without a second registration.
    GetCheatList().Clear();
}

} // namespace CheatCodes
