/*
 * Turns keyboard, joystick and mouse state into per-action bits, and lets a player rebind those
 * actions and keep the result in the settings file. An action's binding has three alternatives, a
 * key pair, a joystick mask and a mouse mask, and one of them matching is enough. Poll builds the
 * raw bits, then compares them with the last poll to drop presses that are merely still down or
 * fall within a lockout. Actions must be defined before Load or Save, because their group and name
 * form the settings keys. A changed binding needs UpdateExclusions afterwards.
 */
#include "game/controls/CControlSet.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/Ini.h"
#include "foundation/LocalizedText.h"
#include "foundation/ReadNumber.h"
#include "foundation/SettingsFile.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "shell/Joystick.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "sound/SoundList.h"

namespace
{

const LocalizedText s_wheelUp("Wheel Up", "Mouse wheel turned up, in a control binding");
const LocalizedText s_wheelDown("Wheel Down", "Mouse wheel turned down, in a control binding");
const LocalizedText s_mouseButton("Mouse Button", "Mouse button, followed by its number, in a control binding");

constexpr uint32_t kStickBits = 0xF0000000u;
constexpr uint32_t kWheelDown = 0x20;
constexpr uint32_t kWheelUp = 0x40;
// The mouse bits a binding can hold: buttons 0-4 and the wheel.
constexpr uint32_t kMouseBits = 0x1F | kWheelDown | kWheelUp;
// Controller numbers are 1-based (0: none); no machine has more joysticks.
constexpr int kMaxControllerNumber = 16;

// The four comma-separated numbers of a stored binding; false for any other
// text (a number out of 32 bits, a missing or an extra field).
bool ReadBinding(const char* text, int32_t values[4])
{
    // The first three fields end at a comma and the fourth takes the rest, so in "1,2,3,4,5" the
    // last field is "4,5" and fails. A failure can leave earlier values already written.
    const std::string_view all(text);
    size_t start = 0;
    for (int field = 0; field < 4; ++field)
    {
        const size_t comma = field < 3 ? all.find(',', start) : all.size();
        if (comma == std::string_view::npos ||
            !ReadWholeAs<int32_t>(all.substr(start, comma - start), INT32_MIN, INT32_MAX, &values[field]))
            return false;
        start = comma + 1;
    }
    return true;
}

// Whether stored numbers are a binding at all: keys the keyboard has (0 for
// none) and mouse bits that exist. Joystick masks take any button.
bool IsBinding(const int32_t values[4])
{
    const auto isKey = [](int32_t key) { return key >= 0 && key < KeyboardState::kKeyCount; };
    return isKey(values[0]) && isKey(values[1]) && (uint32_t(values[3]) & ~kMouseBits) == 0;
}
constexpr const char* kErrorSound = "Player Error.wav";

// "The lockout has ended": a lockout end of 0 (never pressed) always has.
bool TickPassed(uint32_t now, uint32_t deadline)
{
    return Clock_TickDifference(now, deadline) > 0;
}

uint32_t WheelBits(int wheel)
{
    return wheel < 0 ? kWheelDown : wheel > 0 ? kWheelUp : 0;
}

} // namespace

// The bit sets have one 32-bit word per 32 actions, rounded up: 2 actions give 1 word, 33 give 2.
// m_raw and m_held take their size from m_events, so m_events must stay declared before them. The
// mouse belongs to player 0 alone, and just when settings are enabled.
CControlSet::CControlSet(bool settingsEnabled, uint32_t playerIndex, int defaultController, uint32_t actionCount)
    : m_events((actionCount + 31) / 32), m_raw(m_events.size()), m_held(m_events.size()), m_actionCount(actionCount),
      m_bindings(actionCount), m_defaults(actionCount), m_snapshot(actionCount),
      m_usesMouse(playerIndex == 0 && settingsEnabled), m_settingsEnabled(settingsEnabled), m_playerIndex(playerIndex)
{
    // The stored number is one above the device number, so a default of -1 becomes 0 and comes
    // back as -1, no joystick. SetController writes the number straight back.
    DString key = ActionKey(UINT32_MAX);
    const int stored = Ini_ReadIntInRange(SettingsFile::GetFileName(), SettingsFile::GetSection(), key.CStr(),
                                          defaultController + 1, 0, kMaxControllerNumber);
    SetController(stored - 1);
    m_now = Clock_GetTickCount();
    m_nextJoystickCheck = m_now + kCheckInterval;
    for (uint32_t forbidden : {uint32_t(KeyCode::Escape), uint32_t(KeyCode::F1), uint32_t(KeyCode::F10)})
    {
        bool present = false;
        for (uint32_t k : m_forbiddenKeys)
            present = present || k == forbidden;
        if (!present)
            m_forbiddenKeys.push_back(forbidden);
    }
}

namespace
{

// Sets capturing now. While one captures every set is frozen: a poll of
// another set would take the keyboard's pressed bits before the capture
// step of the frame sees them.
int s_capturingSets = 0;

} // namespace

CControlSet::~CControlSet()
{
    // A set destroyed during its capture would otherwise stay in the shared count and keep the
    // other sets frozen.
    SetCapturing(false);
}

void CControlSet::SetCapturing(bool capturing)
{
    // The early return lets a set add at most one to the shared count, so repeated calls cannot
    // unbalance it.
    if (capturing == m_capturing)
        return;
    m_capturing = capturing;
    s_capturingSets += capturing ? 1 : -1;
}

bool CControlSet::IsAnySetCapturing()
{
    return s_capturingSets > 0;
}

void CControlSet::DefineAction(uint32_t index, const char* group, const char* name, uint32_t pressMode,
                               uint32_t repeatInterval, uint32_t lockout)
{
    if (index >= m_actionCount)
        return;
    ControlBinding& binding = m_bindings[index];
    binding.group.AssignText(group ? group : "");
    binding.name.AssignText(name ? name : "");
    binding.pressMode = pressMode;
    binding.repeatInterval = repeatInterval;
    binding.lockout = lockout;
}

void CControlSet::SetBinding(uint32_t action, uint32_t key, uint32_t secondKey, uint32_t joystickMask,
                             uint32_t mouseMask)
{
    if (action >= m_actionCount)
        return;
    for (uint32_t i = 0; i < m_actionCount; ++i)
    {
        if (i == action)
            continue;
        ControlBinding& other = m_bindings[i];
        // The key pair is compared as a whole: {57, 0} does not take {57, 29} away, and
        // UpdateExclusions then keeps the two apart. An empty part also matches other empty parts,
        // where writing 0 changes nothing.
        if (other.key == key && other.secondKey == secondKey)
            other.key = other.secondKey = 0;
        if (other.joystickMask == joystickMask)
            other.joystickMask = 0;
        if (other.mouseMask == mouseMask)
            other.mouseMask = 0;
    }
    ControlBinding& binding = m_bindings[action];
    binding.key = key;
    binding.secondKey = secondKey;
    binding.joystickMask = joystickMask;
    binding.mouseMask = mouseMask;
    UpdateExclusions();
}

void CControlSet::RestoreDefaults()
{
    // Whole bindings are copied, with names, press modes and timers, so StoreDefaults must have
    // run after the actions were defined; otherwise this would blank them.
    m_bindings = m_defaults;
    UpdateExclusions();
}

void CControlSet::RestoreSnapshot()
{
    m_bindings = m_snapshot;
    UpdateExclusions();
}

bool CControlSet::HasChanges() const
{
    for (uint32_t i = 0; i < m_actionCount; ++i)
    {
        const ControlBinding& a = m_bindings[i];
        const ControlBinding& b = m_snapshot[i];
        if (a.key != b.key || a.secondKey != b.secondKey || a.joystickMask != b.joystickMask ||
            a.mouseMask != b.mouseMask)
            return true;
    }
    return false;
}

DString CControlSet::GetSectionName() const
{
    DString section;
    if (m_playerIndex == 0)
        section.Format("%s Control Configuration", m_joystickName.CStr());
    else
        section.Format("Player %u%s Control Configuration", m_playerIndex + 1, m_joystickName.CStr());
    return section;
}

// UINT32_MAX names the controller number's key.
DString CControlSet::ActionKey(uint32_t action) const
{
    DString key;
    if (action == UINT32_MAX)
    {
        if (m_playerIndex == 0)
            key.AssignText("Controler ID Number");
        else
            key.Format("Player %u Controler ID Number", m_playerIndex + 1);
        return key;
    }
    key.Format("%s %s", m_bindings[action].group.CStr(), m_bindings[action].name.CStr());
    return key.ToTextForm();
}

void CControlSet::Load(const char* section)
{
    if (!m_settingsEnabled)
        return;
    // The name is refreshed before the section is built, because GetSectionName puts it into the
    // section's name.
    m_joystickName = m_joystick ? m_joystick->GetName() : Joystick_GetNoJoystickName();
    DString sectionText = section ? DString() : GetSectionName().ToTextForm();
    if (section)
        sectionText.AssignText(section);
    bool repaired = false;
    for (uint32_t i = 0; i < m_actionCount; ++i)
    {
        char buffer[512] = "";
        Ini_ReadString(SettingsFile::GetFileName(), sectionText.CStr(), ActionKey(i).CStr(), buffer, sizeof buffer);
        // Without a stored value the action keeps the binding it has now: the defaults when called
        // from SetDefaultControlBindings, the previous joystick's binding when called from
        // RecheckJoystick.
        if (buffer[0] == '\0')
            continue;
        int32_t values[4];
        ControlBinding& binding = m_bindings[i];
        // A value that is no binding (not four numbers, no key or button of
        // this machine) gets the binding the game defined, and is stored so.
        if (!ReadBinding(buffer, values) || !IsBinding(values))
        {
            if (i < m_defaults.size())
            {
                const ControlBinding& standard = m_defaults[i];
                binding.key = standard.key;
                binding.secondKey = standard.secondKey;
                binding.joystickMask = standard.joystickMask;
                binding.mouseMask = standard.mouseMask;
            }
            repaired = true;
            continue;
        }
        binding.key = uint32_t(values[0]);
        binding.secondKey = uint32_t(values[1]);
        binding.joystickMask = uint32_t(values[2]);
        binding.mouseMask = uint32_t(values[3]);
    }
    UpdateExclusions();
    TakeSnapshot();
    if (repaired)
        Save(section);
}

void CControlSet::Save(const char* section)
{
    if (!m_settingsEnabled)
        return;
    DString sectionText = section ? DString() : GetSectionName().ToTextForm();
    if (section)
        sectionText.AssignText(section);
    for (uint32_t i = 0; i < m_actionCount; ++i)
    {
        const ControlBinding& binding = m_bindings[i];
        char value[64];
        // Masks are written as signed numbers, so 0x80000000 is stored as -2147483648, which
        // ReadBinding accepts and Load turns back into the same bits.
        std::snprintf(value, sizeof value, "%d,%d,%d,%d", int32_t(binding.key), int32_t(binding.secondKey),
                      int32_t(binding.joystickMask), int32_t(binding.mouseMask));
        Ini_WriteString(SettingsFile::GetFileName(), sectionText.CStr(), ActionKey(i).CStr(), value);
    }
}

// Works out which further inputs mean that a longer combination was intended. With joystick masks
// 1 and 3 the first action gets exclusion 3 ^ 1 = 2 and the second gets 0, so pressing both
// buttons fires the second alone. Masks 3 and 5 exclude each other's extra button, so 7 fires
// neither. Keys work alike: {57, 0} beside {57, 29} gets exclusion key 29. Held actions get no
// exclusions and stay active whatever else is down.
void CControlSet::UpdateExclusions()
{
    for (uint32_t a = 0; a < m_actionCount; ++a)
    {
        ControlBinding& binding = m_bindings[a];
        binding.exclusionKey = 0;
        binding.joystickExclusionMask = 0;
        binding.mouseExclusionMask = 0;
        if (binding.pressMode == ControlBinding::kHeld)
            continue;
        for (uint32_t b = 0; b < m_actionCount; ++b)
        {
            if (b == a)
                continue;
            const ControlBinding& other = m_bindings[b];
            if (uint32_t shared = binding.joystickMask & other.joystickMask)
                binding.joystickExclusionMask |= other.joystickMask ^ shared;
            if (uint32_t shared = binding.mouseMask & other.mouseMask)
                binding.mouseExclusionMask |= other.mouseMask ^ shared;
            if (binding.key == other.key)
                binding.exclusionKey = other.secondKey;
        }
    }
}

uint32_t CControlSet::ReadMouse(bool forCapture, int* wheel) const
{
    MouseState& mouse = GetMouseState();
    *wheel = mouse.TakeWheelDelta();
    uint32_t state = mouse.GetButtons();
    if (!forCapture)
        state |= WheelBits(*wheel);
    return state;
}

// Reopens the same device number and compares its name with the one the bindings belong to. Save
// must come before Load: m_joystickName still holds the old name, so the current bindings go to
// the old joystick's section, and Load then takes the new name and its section. m_joystick must
// not be null.
bool CControlSet::RecheckJoystick()
{
    m_joystick->Open(uint32_t(m_controllerId));
    if (m_joystick->GetName().Compare(m_joystickName) == 0)
        return false;
    Save(nullptr);
    Load(nullptr);
    return true;
}

void CControlSet::Poll(bool ignoreMouse)
{
    m_now = Clock_GetTickCount();
    if (IsAnySetCapturing())
    {
        // Nothing fires during a capture, and a press held through it
        // does not fire when it ends; nor does a click the capture took.
        std::fill(m_events.begin(), m_events.end(), 0u);
        if (m_usesMouse)
            GetMouseState().TakePressedButtons();
        // m_held keeps its state from before the capture, so a press still down afterwards is not
        // taken for a new one.
        return;
    }
    if (m_joystickCheckPending)
    {
        m_joystickCheckPending = false;
        m_nextJoystickCheck = m_now + kCheckInterval;
        if (m_joystick)
            RecheckJoystick();
    }
    uint32_t joystickState = m_joystick ? m_joystick->Poll() : 0;
    uint32_t mouseState = 0;
    if (m_usesMouse && !ignoreMouse)
    {
        int wheel = 0;
        // A click whose press and release both came since the last poll
        // counts as a press.
        mouseState = ReadMouse(false, &wheel) | GetMouseState().TakePressedButtons();
    }
    else if (m_usesMouse)
    {
        // A click meant for a window over the game does not fire once it closes.
        GetMouseState().TakePressedButtons();
    }

    KeyboardState& keyboard = GetKeyboardState();
    std::fill(m_raw.begin(), m_raw.end(), 0u);
    for (uint32_t i = 0; i < m_actionCount; ++i)
    {
        const ControlBinding& b = m_bindings[i];
        bool active = false;
        // The exclusion goes first so that an excluded key keeps its pressed bit.
        if (b.key != 0 && (b.exclusionKey == 0 || !keyboard.IsKeyDown(int(b.exclusionKey))) &&
            keyboard.WasKeyPressed(int(b.key)) && keyboard.IsKeyDown(int(b.secondKey)))
            active = true;
        if (b.joystickMask != 0 && (joystickState & b.joystickMask) == b.joystickMask &&
            (joystickState & b.joystickExclusionMask) == 0)
            active = true;
        if (b.mouseMask != 0 && (mouseState & b.mouseMask) == b.mouseMask && (mouseState & b.mouseExclusionMask) == 0)
            active = true;
        if (active)
            SetBit(m_raw, i);
    }
    // Sets polled later in this update see only the keys still down.
    keyboard.ClearPressed(true);

    // m_held is about to be overwritten, and the old bits tell a new press from one still down.
    // From here m_held keeps the raw state while m_events loses the presses that must not fire, so
    // IsHeld can be true where IsPressed is false.
    std::vector<uint32_t> previous = m_held;
    m_events = m_raw;
    m_held = m_raw;
    for (uint32_t i = 0; i < m_actionCount; ++i)
    {
        ControlBinding& b = m_bindings[i];
        if (!TestBit(m_raw, i))
        {
            b.nextRepeat = 0;
            continue;
        }
        if (TestBit(previous, i))
        {
            // With an interval of 250, a press at tick 1000 sets nextRepeat to 1250. A poll at
            // 1250 is too early, one at 1260 fires and sets 1510: the next wait counts from the
            // poll, so a slow update causes no burst of repeats. A kHeld action keeps its event
            // while down, and a kOnce action loses it until released.
            if (b.pressMode == ControlBinding::kRepeat && b.nextRepeat != 0 && TickPassed(m_now, b.nextRepeat))
                b.nextRepeat = m_now + b.repeatInterval;
            else if (b.pressMode != ControlBinding::kHeld)
                ClearBit(m_events, i);
        }
        else if (b.lockoutEnd == 0 || TickPassed(m_now, b.lockoutEnd) || b.pressMode == ControlBinding::kHeld)
        {
            // The lockout counts from an accepted press, not from its release: with a lockout of
            // 500, a press at 1000 blocks new ones through tick 1500. kHeld ignores it.
            b.nextRepeat = m_now + b.repeatInterval;
            b.lockoutEnd = m_now + b.lockout;
        }
        else
        {
            // A press refused here is lost until the input is released: on the next poll it counts
            // as already down, and its nextRepeat is still 0, so it does not repeat either.
            ClearBit(m_events, i);
        }
    }
}

// Meant to be called until it returns true; the inputs collect in the action's own binding in
// between. The first kind of input to be let go decides whether the keys, the joystick or the
// mouse are rebound, and the other two parts come back from m_captureBackup. An action out of
// range returns true, so a caller does not wait for it.
bool CControlSet::CaptureBinding(uint32_t action, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (action >= m_actionCount)
        return true;
    KeyboardState& keyboard = GetKeyboardState();
    ControlBinding& binding = m_bindings[action];
    if (!m_capturing)
    {
        SetCapturing(true);
        m_captureBackup = binding;
        keyboard.ClearPressed(false);
        binding.key = binding.secondKey = binding.joystickMask = binding.mouseMask = 0;
    }

    int key = keyboard.TakeKeyPressedExcept(int(binding.key));
    uint32_t joystick = m_joystick ? (m_joystick->Poll() & ~kStickBits) : 0;
    uint32_t mouse = 0;
    if (m_usesMouse)
    {
        int wheel = 0;
        mouse = ReadMouse(true, &wheel);
        if (wheel != 0)
        {
            // A wheel turn has no held state, so it can be bound to kOnce actions alone; for
            // others the turn is ignored.
            if (binding.pressMode == ControlBinding::kOnce)
                mouse |= WheelBits(wheel);
            else
                GetSoundList().PlayByName(kErrorSound);
        }
    }

    if (key == KeyCode::Delete)
    {
        SetCapturing(false);
        SetBinding(action, 0, 0, 0, 0);
        return true;
    }
    if (key == KeyCode::Escape)
    {
        binding = m_captureBackup;
        SetCapturing(false);
        if (cancelled)
            *cancelled = true;
        UpdateExclusions();
        return true;
    }
    if (key != 0)
    {
        bool forbidden = false;
        for (uint32_t k : m_forbiddenKeys)
            forbidden = forbidden || k == uint32_t(key);
        if (forbidden)
        {
            GetSoundList().PlayByName(kErrorSound);
        }
        else if (binding.key == 0)
        {
            binding.key = uint32_t(key);
        }
        else if (binding.secondKey == 0)
        {
            // The key pressed later becomes the main key and the earlier one the key to hold: 29
            // and then 57 gives key 57 with second key 29. A third key finds both places taken and
            // is ignored.
            binding.secondKey = binding.key;
            binding.key = uint32_t(key);
        }
    }

    // The keys are final once both are up; letting go of one still waits for the other.
    if (binding.key != 0 && !keyboard.IsKeyDown(int(binding.key)) &&
        (binding.secondKey == 0 || !keyboard.IsKeyDown(int(binding.secondKey))))
    {
        SetCapturing(false);
        SetBinding(action, binding.key, binding.secondKey, m_captureBackup.joystickMask, m_captureBackup.mouseMask);
        return true;
    }
    // Buttons add up while held, so 1 and then 2 give 3, and the mask is final when none is down.
    binding.joystickMask |= joystick;
    if (binding.joystickMask != 0 && joystick == 0)
    {
        SetCapturing(false);
        SetBinding(action, m_captureBackup.key, m_captureBackup.secondKey, binding.joystickMask,
                   m_captureBackup.mouseMask);
        return true;
    }
    binding.mouseMask |= mouse;
    if (binding.mouseMask != 0 && mouse == 0)
    {
        SetCapturing(false);
        SetBinding(action, m_captureBackup.key, m_captureBackup.secondKey, m_captureBackup.joystickMask,
                   binding.mouseMask);
        return true;
    }
    return false;
}

void CControlSet::CancelCapture(uint32_t action)
{
    if (!m_capturing)
        return;
    SetCapturing(false);
    // The action must be the one being captured, because the backup is written to whichever index
    // is given. An index out of range ends the capture without putting the backup back.
    if (action < m_actionCount)
        m_bindings[action] = m_captureBackup;
    UpdateExclusions();
}

// Builds the text from parts that end in ", " and cuts the last two characters at the end; an
// unbound action gives an empty text. Mouse buttons are numbered from 1, so mask 0x41 reads "Mouse
// Button 1+Wheel Up" in English.
void CControlSet::DescribeBinding(uint32_t action, DString& out) const
{
    std::string text;
    if (action < m_actionCount)
    {
        const ControlBinding& b = m_bindings[action];
        KeyboardState& keyboard = GetKeyboardState();
        if (b.key != 0)
        {
            if (b.secondKey != 0)
                text += std::string(keyboard.GetKeyName(int(b.secondKey)).CStr()) + "+";
            text += std::string(keyboard.GetKeyName(int(b.key)).CStr()) + ", ";
        }
        if (b.joystickMask != 0 && m_joystick)
        {
            DString name;
            m_joystick->GetInputName(b.joystickMask, name);
            text += std::string(name.CStr()) + ", ";
        }
        if (b.mouseMask != 0 && m_usesMouse)
        {
            bool buttonNamed = false;
            for (uint32_t bit = 0; bit < 7; ++bit)
            {
                uint32_t flag = 1u << bit;
                if (!(b.mouseMask & flag))
                    continue;
                if (buttonNamed)
                    text += "+";
                if (flag == kWheelDown)
                    text += s_wheelDown.CStr();
                else if (flag == kWheelUp)
                    text += s_wheelUp.CStr();
                else
                {
                    text += std::string(s_mouseButton.CStr()) + " " + std::to_string(bit + 1);
                    buttonNamed = true;
                }
            }
            text += ", ";
        }
        if (!text.empty())
            text.resize(text.size() - 2);
    }
    out.AssignText(text.c_str());
}

const DString& CControlSet::GetActionLabel(uint32_t action) const
{
    const ControlBinding& b = m_bindings[action];
    return b.label.IsNotEmpty() ? b.label : b.name;
}

void CControlSet::WriteControllerNumber(int value) const
{
    Ini_WriteInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), ActionKey(UINT32_MAX).CStr(), value);
}

// The bindings stay those of the former joystick. To keep them, save before this call, while
// GetSectionName still names the old section; a Load afterwards brings in the new ones. A negative
// number is kept as -1 and stored as 0.
void CControlSet::SetController(int deviceNumber)
{
    m_joystick.reset();
    m_controllerId = deviceNumber < 0 ? -1 : deviceNumber;
    if (m_controllerId < 0)
    {
        m_joystickName = Joystick_GetNoJoystickName();
    }
    else
    {
        m_joystick = std::make_unique<Joystick>(uint32_t(m_controllerId));
        m_joystickName = m_joystick->GetName();
    }
    WriteControllerNumber(m_controllerId + 1);
}

int CControlSet::GetControllerId() const
{
    return m_joystick ? m_controllerId : -1;
}

bool CControlSet::RefreshController()
{
    m_nextJoystickCheck = Clock_GetTickCount() + kCheckInterval;
    if (!m_joystick)
        return false;
    return RecheckJoystick();
}

bool CControlSet::RefreshControllerThrottled()
{
    // Too early while the deadline lies ahead; reaching it exactly counts as due, unlike in
    // TickPassed.
    if (Clock_TickDifference(Clock_GetTickCount(), m_nextJoystickCheck) < 0)
        return false;
    return RefreshController();
}
