#pragma once
// Game controllers through SDL's joystick API, by device number (0-based).
// Devices are read when polled, never through the event queue.
#include <cstdint>
#include <string>

// Axes read from kJoystickAxisMinimum to kJoystickAxisMaximum, centred near 0.
inline constexpr int32_t kJoystickAxisMinimum = -32768;
inline constexpr int32_t kJoystickAxisMaximum = 32767;
// The point-of-view value of a centred hat.
inline constexpr uint32_t kJoystickPovCentred = 65535;

struct JoystickPosition
{
    int32_t x = 0; // axes 0-3; an axis the device lacks reads 0
    int32_t y = 0;
    int32_t z = 0;
    int32_t r = 0;
    uint32_t buttons = 0;               // bit n: button n + 1 (the first 32 buttons)
    uint32_t pov = kJoystickPovCentred; // the first hat in hundredths of a degree, clockwise from up
};

int JoystickDevice_GetCount();
// Opens the device if needed and reads it fresh (after SDL_JoystickUpdate).
// False when there is no such device or it cannot be opened.
bool JoystickDevice_Read(int number, JoystickPosition& out);
// The device's name from SDL, ISO 8859-1; false when it has none.
bool JoystickDevice_GetName(int number, std::string& out);
void JoystickDevice_CloseAll();

// ---- Virtual devices (SDL's virtual joystick), for scripted runs ----------

// Adds a device with the given numbers of axes, buttons and hats; its device
// number, or -1.
int JoystickDevice_AttachVirtual(const char* name, int axes, int buttons, int hats);
bool JoystickDevice_DetachVirtual(int number);
// Values take effect at the next read.
bool JoystickDevice_SetVirtualAxis(int number, int axis, int16_t value);
bool JoystickDevice_SetVirtualButton(int number, int button, bool down);
// `pov` in hundredths of a degree (multiples of 4500) or kJoystickPovCentred.
bool JoystickDevice_SetVirtualHat(int number, int hat, uint32_t pov);
