#pragma once
// One player's controls: the game's few actions bound to keys, joystick
// buttons and mouse buttons, turned once per update into per-action events.
// Bindings live in the settings file, one section per player and joystick.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DString.h"

class Joystick;

struct ControlBinding
{
    enum PressMode : uint32_t
    {
        kRepeat = 0,
        kOnce = 1,
        kHeld = 2
    };

    uint32_t key = 0;
    uint32_t secondKey = 0; // must be held with the key; 0 counts as held
    uint32_t joystickMask = 0;
    uint32_t mouseMask = 0; // buttons in bits 0-4, 0x20 wheel down, 0x40 wheel up
    uint32_t pressMode = kOnce;
    uint32_t repeatInterval = 0;
    uint32_t lockout = 0;
    uint32_t lockoutEnd = 0;
    DString name;
    DString label;
    DString group;
    uint32_t nextRepeat = 0;
    uint32_t joystickExclusionMask = 0;
    uint32_t mouseExclusionMask = 0;
    uint32_t exclusionKey = 0;
};

class CControlSet
{
public:
    static constexpr uint32_t kCheckInterval = 2000;

    // Reads the player's controller number from the settings file (default
    // defaultController + 1; 0 means none) and opens it.
    CControlSet(bool settingsEnabled, uint32_t playerIndex, int defaultController, uint32_t actionCount);
    ~CControlSet();
    CControlSet(const CControlSet&) = delete;
    CControlSet& operator=(const CControlSet&) = delete;

    void DefineAction(uint32_t index, const char* group, const char* name, uint32_t pressMode, uint32_t repeatInterval,
                      uint32_t lockout);
    // Takes each part away from any other action bound to exactly the same.
    void SetBinding(uint32_t action, uint32_t key, uint32_t secondKey, uint32_t joystickMask, uint32_t mouseMask);

    void StoreDefaults() { m_defaults = m_bindings; }
    void RestoreDefaults();
    void TakeSnapshot() { m_snapshot = m_bindings; }
    void RestoreSnapshot();
    bool HasChanges() const;

    // Null: the set's own section. Nothing when settings are disabled.
    void Load(const char* section);
    void Save(const char* section);

    // Once per update; nothing fires while a capture runs.
    void Poll(bool ignoreMouse);
    bool IsPressed(uint32_t action) const { return TestBit(m_events, action); }
    bool IsHeld(uint32_t action) const { return TestBit(m_held, action); }

    // One step of capturing a new binding; true when the capture ended.
    bool CaptureBinding(uint32_t action, bool* cancelled);
    bool IsCapturing() const { return m_capturing; }
    // A capture of any set freezes the polls of all.
    static bool IsAnySetCapturing();
    // Ends a running capture as Escape would, without a key.
    void CancelCapture(uint32_t action);
    void DescribeBinding(uint32_t action, DString& out) const;

    const DString& GetActionLabel(uint32_t action) const;
    const DString& GetActionGroup(uint32_t action) const { return m_bindings[action].group; }
    const ControlBinding& GetBinding(uint32_t action) const { return m_bindings[action]; }
    uint32_t GetActionCount() const { return m_actionCount; }

    // -1: none. Writes the choice to the settings file; does not reload.
    void SetController(int deviceNumber);
    int GetControllerId() const;
    // The set's joystick (null when none); the ship reads its x axis.
    Joystick* GetJoystick() const { return m_joystick.get(); }
    const DString& GetJoystickName() const { return m_joystickName; }

    // True when the joystick's name changed and the bindings were reloaded.
    bool RefreshController();
    bool RefreshControllerThrottled();

    void UpdateExclusions();
    // The set's own section for the joystick name held now.
    DString GetSectionName() const;

private:
    static bool TestBit(const std::vector<uint32_t>& bits, uint32_t index)
    {
        return index < bits.size() * 32 && (bits[index >> 5] >> (index & 31)) & 1u;
    }
    static void SetBit(std::vector<uint32_t>& bits, uint32_t index) { bits[index >> 5] |= 1u << (index & 31); }
    static void ClearBit(std::vector<uint32_t>& bits, uint32_t index) { bits[index >> 5] &= ~(1u << (index & 31)); }

    DString ActionKey(uint32_t action) const;
    void WriteControllerNumber(int value) const;
    bool RecheckJoystick();
    uint32_t ReadMouse(bool forCapture, int* wheel) const;
    void SetCapturing(bool capturing);

    std::vector<uint32_t> m_events;
    std::vector<uint32_t> m_raw;
    std::vector<uint32_t> m_held;
    std::vector<uint32_t> m_forbiddenKeys;
    uint32_t m_actionCount;
    std::vector<ControlBinding> m_bindings;
    std::vector<ControlBinding> m_defaults;
    std::vector<ControlBinding> m_snapshot;
    bool m_usesMouse;
    uint32_t m_now = 0;
    std::unique_ptr<Joystick> m_joystick;
    int m_controllerId = -1;
    bool m_joystickCheckPending = true;
    bool m_capturing = false;
    ControlBinding m_captureBackup;
    DString m_joystickName;
    uint32_t m_nextJoystickCheck = 0;
    bool m_settingsEnabled;
    uint32_t m_playerIndex;
};
