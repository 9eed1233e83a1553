#pragma once
// One timed line of text of a commercial: shown in the game's text box a
// delay after the previous line's start, for a while, at a height.
#include <cstdint>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "objects/LocalizedStringPair.h"

class CCommercialLine : public CObject
{
    DECLARE_CLASS(CCommercialLine)
public:
    // "Y Position" that centres the box vertically.
    static constexpr uint32_t kCenter = 0xFFFFFFFFu;

    CCommercialLine();
    ~CCommercialLine() override;

    // The centre line as the text box takes it: -1 for "Center".
    int32_t GetCentreY() const;

    LocalizedStringPair m_Text;
    float m_DelayBeforeTextAppears = 2.0f; // seconds after the previous line's start
    uint32_t m_YPosition = kCenter;        // pixels from the top
    float m_Duration = 4.0f;               // seconds

private:
    static void RegisterProperties(CClassInfo& info);
};
