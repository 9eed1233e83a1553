/*
 * Lays out and draws a box with its label and turns clicks into a changed check. The box size
 * comes from the font once, at construction, and SizeToBox and the drawing both measure from it.
 * Click writes the bound bool, then the check, then runs the button's press steps.
 */
#include "ui/CJCheckBox.h"

#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "foundation/StillHash.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/TextAlign.h"
#include "ui/ScopedBlitOpacity.h"

CJCheckBox::CJCheckBox(CJWindow* parent, const DString& text, CJButton* groupPartner)
    : CJButton(parent, text, groupPartner)
{
    Layout(nullptr);
}

CJCheckBox::CJCheckBox(CJWindow* parent, const char* text, CJButton* groupPartner)
    : CJButton(parent, text, groupPartner)
{
    Layout(nullptr);
}

CJCheckBox::CJCheckBox(CJWindow* parent, const DString& text, bool* boundValue, CJButton* groupPartner)
    : CJButton(parent, text, groupPartner)
{
    Layout(boundValue);
}

void CJCheckBox::Layout(bool* boundValue)
{
    m_boxSize = m_font ? m_font->GetLineHeight() + 2 : 2;
    m_boundValue = boundValue;
    SetOutlined(false);
    m_boxOnRight = false;
    SizeToBox();
    // Takes the starting value without a click, so no action or notice runs.
    if (m_boundValue)
        SetChecked(*m_boundValue ? 1 : 0);
}

int32_t CJCheckBox::TextWidth()
{
    if (!m_font)
        return 0;
    // An empty label keeps the room of three letters.
    return int32_t(m_text.IsEmpty() ? m_font->GetTextWidth("XXX", -1) : m_font->GetTextWidthD(m_text, -1));
}

void CJCheckBox::SetText(const DString& text)
{
    CJWindow::SetText(text);
    SizeToBox();
}

void CJCheckBox::SizeToBox()
{
    const int32_t spacing = m_font ? int32_t(m_font->GetLineSpacing()) : 0;
    // Box 14, text 50 and line spacing 14 give 65 by 16.
    SetSize(int32_t(m_boxSize) + TextWidth() + 1, std::max(spacing + 2, int32_t(m_boxSize)));
}

void CJCheckBox::Click()
{
    if (GetChecked() && GetGroupNext())
        return;
    const bool value = !GetChecked();
    // The bool changes first, so the action or parent run by PressSteps reads the new value.
    if (m_boundValue)
        *m_boundValue = value;
    SetChecked(value ? 1 : 0);
    PressSteps();
}

void CJCheckBox::PlayClickSound()
{
    BroadcastSound("UI/Button Switch.wav");
}

void CJCheckBox::Draw(CFrameInterface* frame)
{
    if (GetNormalImage() || GetPressedImage() || GetBorderImage())
    {
        CJButton::Draw(frame);
        return;
    }
    const bool dimmed = !IsEnabled();
    // Both guards are named so that they live to the end of Draw and span the label, the box and
    // the base class's drawing.
    const ScopedBlitOpacity mask(GetTransparentMaskBlitType(), dimmed, 0.4f);
    const ScopedBlitOpacity bias(GetBlendBlackBiasBlitType(), dimmed, 0.6f);
    DrawLabel(frame);
    // Past the text: with text 50 and box 14 the box spans 51 to 65, the control's width.
    const int32_t x = m_boxOnRight ? TextWidth() + 1 : 0;
    // A held press comes first, so it hides the cross of a checked box while the pointer is
    // inside.
    if (IsPressed() && IsPointerInside())
        DrawBoxPressed(frame, x, 0);
    else if (GetChecked())
    {
        DrawBoxPressed(frame, x, 0);
        DrawCross(frame, x, 0);
    }
    else if (IsPointerInside())
        DrawBoxHover(frame, x, 0);
    else
        DrawBox(frame, x, 0);
    CJWindow::Draw(frame);
}

bool CJCheckBox::MixOwnStillState(uint64_t& hash)
{
    StillHash_Mix(hash, m_boxOnRight);
    StillHash_Mix(hash, m_boxSize);
    return CJButton::MixOwnStillState(hash);
}

void CJCheckBox::DrawBoxPressed(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawBox(frame, x, y);
}

void CJCheckBox::DrawBoxHover(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawBox(frame, x, y);
}

void CJCheckBox::DrawBox(CFrameInterface* frame, int32_t x, int32_t y)
{
    const int32_t side = int32_t(m_boxSize);
    DrawBevel(m_font, frame, FrameRect{x, y, x + side, y + side}, GetTextColor(), GetColor4(), false, 15, false);
}

void CJCheckBox::DrawCross(CFrameInterface* frame, int32_t x, int32_t y)
{
    if (!frame)
        return;
    // Box 14 gives 12, so the strokes run from 1 to 12 and leave the border at 0 and 13 clear.
    const int32_t far = int32_t(m_boxSize) - 2;
    frame->DrawLine(x + 1, y + 1, x + far, y + far, GetColor2());
    frame->DrawLine(x + far, y + 1, x + 1, y + far, GetColor2());
}

void CJCheckBox::DrawLabel(CFrameInterface* frame)
{
    DrawText(frame, m_boxOnRight ? -1 : int32_t(m_boxSize), 1, TextAlign::kLeft);
}
