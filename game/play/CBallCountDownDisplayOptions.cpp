/*
 * Publishes two list choices and four integer offsets as editable properties, and turns a ball's
 * position into drawing positions by adding those offsets.
 */
#include "game/play/CBallCountDownDisplayOptions.h"

#include "images/CFontList.h"
#include "images/FrameList.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"

IMPLEMENT_CLASS(CBallCountDownDisplayOptions, CObject, 0.0f, &CBallCountDownDisplayOptions::RegisterProperties);

void CBallCountDownDisplayOptions::RegisterProperties(CClassInfo& info)
{
    using C = CBallCountDownDisplayOptions;
    info.AddProperty(
        new CListItemProperty("Font To Use", Member(&C::m_FontToUse), &FontList(), kEditable, nullptr, {}, false));
    info.AddProperty(new CIntProperty("Font X", Member(&C::m_FontX), kEditable, 0, {}, 0, 0));
    // The default of -30 matches the member's initial value in the header, so the two need to
    // change together.
    info.AddProperty(new CIntProperty("Font Y", Member(&C::m_FontY), kEditable, -30, {}, 0, 0));
    info.AddProperty(new CListItemProperty("Frame To Use", Member(&C::m_FrameToUse), &GetFrameList(), kEditable,
                                           nullptr, {}, false));
    info.AddProperty(new CIntProperty("Frame X", Member(&C::m_FrameX), kEditable, 0, {}, 0, 0));
    info.AddProperty(new CIntProperty("Frame Y", Member(&C::m_FrameY), kEditable, -30, {}, 0, 0));
}

CBallCountDownDisplayOptions::CBallCountDownDisplayOptions()
{
    // Paired with DestructOwnPropertyValues in the destructor.
    ConstructOwnPropertyValues();
}

CBallCountDownDisplayOptions::~CBallCountDownDisplayOptions()
{
    DestructOwnPropertyValues();
}

// Plain addition without clamping, so the result may lie outside the playfield; both pointers are
// written unconditionally and must not be null. With the default offsets a ball at (100, 200)
// gives (100, 170).
void CBallCountDownDisplayOptions::GetNumberPosition(int32_t ballX, int32_t ballY, int32_t* x, int32_t* y) const
{
    *x = ballX + m_FontX;
    *y = ballY + m_FontY;
}

void CBallCountDownDisplayOptions::GetFramePosition(int32_t ballX, int32_t ballY, int32_t* x, int32_t* y) const
{
    *x = ballX + m_FrameX;
    *y = ballY + m_FrameY;
}
