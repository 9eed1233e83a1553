/*
 * Turns raw controller readings into a calibrated stick position and one word of state bits, and
 * turns those bits back into readable names. Open picks the device, works out the offsets and
 * scales that Poll applies, and forgets which bits have been released. Poll then passes a reading
 * through calibration, dead zone and drift check in that order, and takes the direction bits from
 * what is left of the stick values. The free functions ask the device layer directly and need no
 * Joystick object.
 */
#include "shell/Joystick.h"

#include <string>

#include "foundation/LocalizedText.h"
#include "platform/Clock.h"
#include "platform/JoystickDevice.h"

namespace
{

const LocalizedText s_button("Button", "Joystick button, followed by its number");
const LocalizedText s_noJoystick("NO JOYSTICK", "Name of the controller when none is selected or it cannot be opened");

constexpr int kGetNameFailed = 166;
constexpr uint32_t kDriftMilliseconds = 30000;
constexpr float kDriftDistance = 0.35f;

// Subtracting the zone before scaling makes the result grow from 0 at the zone's edge instead of
// jumping. With zone 0.2 and factor 1.25, 0.6 becomes (0.6 - 0.2) * 1.25 = 0.5, and 1.0 stays 1.0.
float ApplyDeadZone(float value, float zone, float factor)
{
    if (value < -zone)
        return (value + zone) * factor;
    if (value > zone)
        return (value - zone) * factor;
    return 0.0f;
}

uint32_t HatBits(uint32_t pov)
{
    if (pov == kJoystickPovCentred)
        return 0;
    uint32_t bits = 0;
    // The sectors overlap so that diagonals set two bits: 4500 is below 7500 and above 1500,
    // giving up and right, while 9000 gives right alone. Up needs two ranges because it spans the
    // wrap from 36000 to 0.
    if ((pov > 28500 && pov <= 36000) || pov < 7500)
        bits |= 1u << 26;
    if (pov > 1500 && pov < 16500)
        bits |= 1u << 25;
    if (pov > 10500 && pov < 25500)
        bits |= 1u << 27;
    if (pov > 19500 && pov < 34500)
        bits |= 1u << 24;
    return bits;
}

} // namespace

const DString& Joystick_GetNoJoystickName()
{
    return s_noJoystick.GetText();
}

Joystick::Joystick(uint32_t number)
{
    Open(number);
}

bool Joystick::Open(uint32_t number)
{
    // Set before the checks, so a failed open leaves this name in place.
    m_name.AssignText(s_noJoystick.CStr());
    m_released = 0;
    m_driftStarted = false;
    if (uint32_t(JoystickDevice_GetCount()) < number)
        return false;
    m_number = number;
    JoystickPosition position;
    if (!JoystickDevice_Read(int(number), position))
    {
        m_connected = false;
        return false;
    }
    // Every device reads the same axis range here.
    const float range = float(kJoystickAxisMaximum - kJoystickAxisMinimum);
    m_offsetX = m_offsetY = m_offsetZ = m_offsetR = -kJoystickAxisMinimum;
    m_scaleX = m_scaleY = 2.0f / range;
    m_scaleZ = m_scaleR = 1.0f / range;
    if (GetJoystickOEMName(number, m_name) != 0)
        m_name.Empty();
    m_name.TrimLeft();
    m_name.TrimRight();
    if (m_name.IsEmpty())
        m_name.AssignText("Unknown Joystick");
    m_connected = true;
    return true;
}

void Joystick::SetDeadZones(float x, float y)
{
    // The zone must stay below 1, or the division has no usable result. A zone of 0.2 gives 1 /
    // 0.8 = 1.25, the factor the members start with.
    m_deadZoneX = x;
    m_factorX = 1.0f / (1.0f - x);
    m_deadZoneY = y;
    m_factorY = 1.0f / (1.0f - y);
}

uint32_t Joystick::Poll()
{
    // Cleared first, so an unconnected device or a failed read gives no bits and a centred stick;
    // throttle and rudder keep their last values.
    m_state = 0;
    m_x = m_y = 0.0f;
    JoystickPosition position;
    if (m_connected && JoystickDevice_Read(int(m_number), position))
    {
        float x = float(position.x + m_offsetX) * m_scaleX - 1.0f;
        float y = float(position.y + m_offsetY) * m_scaleY - 1.0f;
        m_z = float(position.z + m_offsetZ) * m_scaleZ;
        m_r = float(position.r + m_offsetR) * m_scaleR;
        x = ApplyDeadZone(x, m_deadZoneX, m_factorX);
        y = ApplyDeadZone(y, m_deadZoneY, m_factorY);

        // A stick that has not really moved for a while reads as centred, so
        // a drifting or stuck stick does not steer.
        const uint32_t now = Clock_GetTickCount();
        if (!m_driftStarted)
        {
            m_driftStarted = true;
            m_lastX = x;
            m_lastY = y;
            // Back-dated so that a stick resting off centre from the start soon reads as centred:
            // the first poll still passes, being exactly 30000 old, and later ones give 0 until
            // the stick moves.
            m_movedTick = now - kDriftMilliseconds;
        }
        // Compares with the position of the last large move, not the last poll, so slow movement
        // adds up until it exceeds 0.35.
        if (x - m_lastX > kDriftDistance || m_lastX - x > kDriftDistance || y - m_lastY > kDriftDistance ||
            m_lastY - y > kDriftDistance)
        {
            m_lastX = x;
            m_lastY = y;
            m_movedTick = now;
        }
        if (Clock_TickDifference(now, m_movedTick) > int32_t(kDriftMilliseconds))
            x = y = 0.0f;
        m_x = x;
        m_y = y;

        if (x < 0.0f)
            m_state |= 1u << 28;
        if (x > 0.0f)
            m_state |= 1u << 29;
        if (y < 0.0f)
            m_state |= 1u << 30;
        if (y > 0.0f)
            m_state |= 1u << 31;
        // The mask keeps further buttons out of the hat and direction bits.
        m_state |= position.buttons & 0xFFFFFFu;
        m_state |= HatBits(position.pov);
    }
    // A button held during Open is missing from m_released and is masked out; the first poll that
    // finds it up adds it, and the next press counts.
    m_released |= ~m_state;
    m_state &= m_released;
    return m_state;
}

void Joystick::GetBitName(int bit, DString& out) const
{
    static const char* const kFixed[8] = {"Hat Left", "Hat Right", "Hat Up", "Hat Down", "Left", "Right", "Up", "Down"};
    if (bit >= 24 && bit < 32)
    {
        out.AssignText(kFixed[bit - 24]);
        return;
    }
    // The devices here carry no button names.
    out.Format("%s %d", s_button.CStr(), bit + 1);
}

void Joystick::GetInputName(uint32_t mask, DString& out) const
{
    out.Empty();
    if (mask == 0)
        return;
    out.AssignText("Joy ");
    bool first = true;
    // A mask of 0x04000001 has bits 0 and 26 set and gives "Joy Button 1+Hat Up" with the
    // untranslated button word.
    for (int bit = 0; bit < 32; ++bit)
    {
        if (!(mask & (1u << bit)))
            continue;
        DString name;
        GetBitName(bit, name);
        if (!first)
            out.AppendText("+");
        out.AppendText(name.CStr());
        first = false;
    }
}

bool IsJoystickConnected(uint32_t number)
{
    JoystickPosition position;
    return JoystickDevice_Read(int(number), position);
}

bool IsJoystickNamed(uint32_t number, DString& out)
{
    return GetJoystickOEMName(number, out) == 0;
}

int GetJoystickOEMName(uint32_t number, DString& out)
{
    std::string name;
    if (number >= uint32_t(JoystickDevice_GetCount()) || !JoystickDevice_GetName(int(number), name))
    {
        out.Empty();
        return kGetNameFailed;
    }
    out.AssignText(name.c_str());
    return 0;
}
