#pragma once
// How the name of a collected power-up rises over the playfield: its font,
// how long it lives, how much of that it stays opaque, how fast it rises and
// how much each later text hurries it off. One object, the general object
// "Power Up Text Display Options", serves every text.
#include <cstdint>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CPowerUpTextDisplayOptions : public CObject
{
    DECLARE_CLASS(CPowerUpTextDisplayOptions)
public:
    CPowerUpTextDisplayOptions();
    ~CPowerUpTextDisplayOptions() override;

    uint32_t m_FontToPrintWith = 0; // item of "Fonts"
    float m_DisplayTime = 2.0f;     // seconds
    float m_RemainOpaque = 75.0f;   // percent of the display time
    float m_Speed = 10.0f;          // pixels per second
    float m_SpeedIncreasePerMultipleItems = 1.0f;
    int32_t m_MaxHeightToDrawAt = 600; // the lowest y a text starts at

private:
    static void RegisterProperties(CClassInfo& info);
};

// The general object of that name. The index is found once and kept, the
// object fetched through the list at each call; a missing object is the
// list's fatal report. An object of another class under the name gives the
// defaults.
CPowerUpTextDisplayOptions& GetPowerUpTextDisplayOptions();
