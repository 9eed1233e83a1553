#pragma once
// Where the count-down over each ball after a long pause is drawn: the
// number's font and the image behind it, each offset from the ball's
// position. The playfield uses the general object "Ball Count Down Display
// Options".
#include <cstdint>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CBallCountDownDisplayOptions : public CObject
{
    DECLARE_CLASS(CBallCountDownDisplayOptions)
public:
    CBallCountDownDisplayOptions();
    ~CBallCountDownDisplayOptions() override;

    // Top-left of the number and of the image for a ball at (ballX, ballY).
    void GetNumberPosition(int32_t ballX, int32_t ballY, int32_t* x, int32_t* y) const;
    void GetFramePosition(int32_t ballX, int32_t ballY, int32_t* x, int32_t* y) const;

    uint32_t m_FontToUse = 0; // item of "Fonts"
    int32_t m_FontX = 0;
    int32_t m_FontY = -30;
    uint32_t m_FrameToUse = 0; // item of the frames list
    int32_t m_FrameX = 0;
    int32_t m_FrameY = -30;

private:
    static void RegisterProperties(CClassInfo& info);
};
