/*
 * Fills the control's own area with the chosen colour, outlines it, then lets the base window draw
 * last, over both.
 */
#include "ui/CSelectedColorControl.h"

#include "images/CFrameInterface.h"

CSelectedColorControl::CSelectedColorControl(CJWindow* parent) : CJWindow(parent, "~CSelectedColorControl")
{
    SetSize(20, 20);
}

void CSelectedColorControl::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    const FrameRect area{0, 0, m_contentWidth, m_contentHeight};
    frame->FillRect(&area, m_color);
    frame->DrawRectOutline(&area, m_color4);
    CJWindow::Draw(frame);
}
