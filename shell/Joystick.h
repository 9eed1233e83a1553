#pragma once
// One game controller: the stick as two values from -1 to +1 past a dead
// zone, and buttons, hat and stick directions packed into one state word
// that the control configuration binds to actions.
//
// State word: bits 0-23 buttons 1-24; 24 hat left, 25 hat right, 26 hat up,
// 27 hat down; 28 stick left, 29 right, 30 up, 31 down.
#include <cstdint>

#include "foundation/DString.h"

class Joystick
{
public:
    explicit Joystick(uint32_t number);

    // Connects to device `number`; false (named "NO JOYSTICK") when it cannot.
    bool Open(uint32_t number);
    void SetDeadZones(float x, float y);
    // Reads the device: the state word, and the stick values. A bit held
    // since the device was opened reads clear until it has been released.
    uint32_t Poll();

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetThrottle() const { return m_z; }
    float GetRudder() const { return m_r; }
    bool IsConnected() const { return m_connected; }

    DString GetName() const { return m_name; }
    void GetBitName(int bit, DString& out) const;
    // "Joy " and the names of the set bits from bit 0 up, joined with "+";
    // empty for 0.
    void GetInputName(uint32_t mask, DString& out) const;

private:
    uint32_t m_number = 0;
    float m_deadZoneX = 0.2f, m_factorX = 1.25f;
    float m_deadZoneY = 0.2f, m_factorY = 1.25f;
    float m_x = 0.0f, m_y = 0.0f, m_z = 0.0f, m_r = 0.0f;
    int32_t m_offsetX = 0, m_offsetY = 0, m_offsetZ = 0, m_offsetR = 0;
    float m_scaleX = 0.0f, m_scaleY = 0.0f, m_scaleZ = 0.0f, m_scaleR = 0.0f;
    uint32_t m_state = 0;
    uint32_t m_released = 0;
    DString m_name;
    float m_lastX = 0.0f, m_lastY = 0.0f;
    uint32_t m_movedTick = 0;
    bool m_driftStarted = false;
    bool m_connected = false;
};

// The localised "NO JOYSTICK".
const DString& Joystick_GetNoJoystickName();

// The device answers a read.
bool IsJoystickConnected(uint32_t number);
// True when the device has a name.
bool IsJoystickNamed(uint32_t number, DString& out);
// 0 with the device's name in `out`; 166 when there is none.
int GetJoystickOEMName(uint32_t number, DString& out);
