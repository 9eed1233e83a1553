/*
 * Sizes a bevel from its fixed dimensions or from its parent and draws it. Each SetRect refits a
 * stretched frame, and Draw picks bevel or line from the size it finds.
 */
#include "ui/CJBevelFrame.h"

#include "images/CFrameInterface.h"
#include "foundation/StillHash.h"

CJBevelFrame::CJBevelFrame(CJWindow* parent, uint32_t width, uint32_t height)
    : CJWindow(parent), m_fixedWidth(width), m_fixedHeight(height)
{
    if (width && height)
        SetSize(int32_t(width), int32_t(height));
    else
        FitToParent();
}

void CJBevelFrame::SetRect(const FrameRect& rect)
{
    CJWindow::SetRect(rect);
    if (!m_fixedWidth || !m_fixedHeight)
        FitToParent();
}

void CJBevelFrame::FitToParent()
{
    int32_t x = m_rect.left;
    int32_t y = m_rect.top;
    int32_t width = int32_t(m_fixedWidth);
    int32_t height = int32_t(m_fixedHeight);
    if (!m_fixedWidth)
    {
        x = 1;
        // A pixel stays free on both sides: a parent 100 wide gives x 1 and width 98.
        width = m_parent ? m_parent->Width() - 2 : 2;
    }
    if (!m_fixedHeight)
    {
        y = 1;
        height = m_parent ? m_parent->Height() - 2 : 2;
    }
    // Setting only a real difference ends the recursion should SetRectXYWH come back through
    // SetRect.
    if (x != m_rect.left || y != m_rect.top || width != Width() || height != Height())
        SetRectXYWH(x, y, width, height);
}

bool CJBevelFrame::MixOwnStillState(uint64_t&)
{
    // The frame adds no state of its own to the hash.
    return true;
}

void CJBevelFrame::Draw(CFrameInterface* frame)
{
    CJWindow::Draw(frame);
    if (!frame)
        return;
    const int32_t width = Width();
    const int32_t height = Height();
    if (width != 1 && height != 1)
        DrawBevel(m_font, frame, FrameRect{0, 0, width, height}, GetTextColor(), GetColor4(), false, 15, false);
    else
        frame->DrawLine(0, 0, width - 1, height - 1, GetColor4());
}
