#pragma once
// Named on/off settings that can be stored in the game's settings file and
// edited with a check box. Every switch joins a process-wide list when it
// is made and leaves it when destroyed.
#include <cstdint>

#include "foundation/DString.h"

class CNamedValueList;

class DebugSwitchBase
{
public:
    virtual ~DebugSwitchBase();
    DebugSwitchBase(const DebugSwitchBase&) = delete;
    DebugSwitchBase& operator=(const DebugSwitchBase&) = delete;

    // The control that edits the switch, added to parent (a window).
    virtual void* CreateControl(void* parent) = 0;
    virtual void Load() = 0;
    // A click (event 0) on the switch's own control.
    virtual void OnControlEvent(void* control, uint32_t event) = 0;
    virtual bool IsOn() const = 0;
    virtual void SetOn(bool on) = 0;
    virtual void Save() = 0;

    const DString& GetName() const { return m_name; }
    static uint32_t GetSwitchCount();
    static DebugSwitchBase* GetSwitch(uint32_t index);

protected:
    explicit DebugSwitchBase(const char* name);

private:
    DString m_name{"Default"};
};

// What the window toolkit lends the switches, filled by ui/: a check box
// with the label made in the parent window, placed and checked as asked,
// and its checked state read back. Without it no control is made.
struct DebugSwitchControlHooks
{
    void* (*createCheckBox)(void* parent, const char* label, bool checked);
    bool (*isChecked)(void* checkBox);
};
void DebugSwitchControl_SetHooks(const DebugSwitchControlHooks* hooks);

class DebugSwitch : public DebugSwitchBase
{
public:
    // A null key: the switch is neither loaded nor saved.
    DebugSwitch(const char* label, const char* key, const char* name, bool value);

    // A check box with the label, checked as the switch.
    void* CreateControl(void* parent) override;
    // With a key: the settings file's integer under it (the value as
    // default), on when not 0.
    void Load() override;
    // Takes the value from the switch's check box, then saves it.
    void OnControlEvent(void* control, uint32_t event) override;
    bool IsOn() const override { return m_value != 0; }
    void SetOn(bool on) override { m_value = on ? 1 : 0; }
    void Save() override;

    const char* GetLabel() const { return m_label; }
    const char* GetKey() const { return m_key; }

private:
    const char* m_label;
    const char* m_key;
    uint8_t m_value;
    void* m_checkBox = nullptr;
};

// "Enable Loading Messages": the loading screen writes its progress lines
// only when it is on.
DebugSwitch& LoadingMessagesSwitch();

// The names of all blit types in registration order. An entry's value is
// the blit type's index in the engine's table of blit types (never an
// address). Filled by the one ordered registration of the blit types
// (RegisterBlitTypes), which puts "Normal" at index 0.
CNamedValueList& BlitTypeNames();

// The index of the blit type of that name, or kNoIndex.
uint32_t BlitTypeIndexOf(const char* name);
