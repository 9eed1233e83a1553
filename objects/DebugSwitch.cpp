/*
 * Keeps the process-wide list of switches and ties each DebugSwitch to the settings file and to a
 * check box. A click reaches OnControlEvent, which takes the box's state and saves it at once. The
 * toolkit's hooks must be set before CreateControl, which otherwise makes nothing.
 */
#include "objects/DebugSwitch.h"

#include <algorithm>
#include <vector>

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "objects/CNamedValueList.h"

namespace
{
std::vector<DebugSwitchBase*>& Switches()
{
    // Made on the first call, so a static switch in another source file can join whatever the
    // initialiser order. It is complete before the first switch is, and so outlives static
    // switches at exit.
    static std::vector<DebugSwitchBase*> switches;
    return switches;
}

const DebugSwitchControlHooks* g_controlHooks = nullptr;
} // namespace

void DebugSwitchControl_SetHooks(const DebugSwitchControlHooks* hooks)
{
    g_controlHooks = hooks;
}

DebugSwitchBase::DebugSwitchBase(const char* name)
{
    if (name)
        m_name = name;
    Switches().push_back(this);
}

DebugSwitchBase::~DebugSwitchBase()
{
    auto& switches = Switches();
    switches.erase(std::remove(switches.begin(), switches.end(), this), switches.end());
}

uint32_t DebugSwitchBase::GetSwitchCount()
{
    return uint32_t(Switches().size());
}

DebugSwitchBase* DebugSwitchBase::GetSwitch(uint32_t index)
{
    return index < Switches().size() ? Switches()[index] : nullptr;
}

DebugSwitch::DebugSwitch(const char* label, const char* key, const char* name, bool value)
    : DebugSwitchBase(name), m_label(label), m_key(key), m_value(value ? 1 : 0)
{}

void* DebugSwitch::CreateControl(void* parent)
{
    if (!g_controlHooks || !parent)
        return nullptr;
    // Remembered so that OnControlEvent can tell this box's clicks from those of other controls.
    m_checkBox = g_controlHooks->createCheckBox(parent, m_label, IsOn());
    return m_checkBox;
}

void DebugSwitch::Load()
{
    if (m_key)
        m_value = Ini_ReadSwitch(SettingsFile::GetFileName(), SettingsFile::GetSection(), m_key, m_value != 0) ? 1 : 0;
}

void DebugSwitch::OnControlEvent(void* control, uint32_t event)
{
    if (event != 0 || !control || control != m_checkBox || !g_controlHooks)
        return;
    SetOn(g_controlHooks->isChecked(control));
    Save();
}

void DebugSwitch::Save()
{
    if (m_key)
        Ini_WriteInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), m_key, m_value);
}

DebugSwitch& LoadingMessagesSwitch()
{
    // Label and settings key are the same text; the switch starts off until Load finds otherwise.
    static DebugSwitch loadingMessages("Enable Loading Messages", "Enable Loading Messages", "Debug", false);
    return loadingMessages;
}

CNamedValueList& BlitTypeNames()
{
    static CNamedValueList names;
    return names;
}

uint32_t BlitTypeIndexOf(const char* name)
{
    return BlitTypeNames().Find(name, 0);
}
