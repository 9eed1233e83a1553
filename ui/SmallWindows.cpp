/*
 * Parents tool windows to the level editor open at construction, and plays a sequence through a
 * fractional frame position. Update advances and wraps that position, and Draw rounds it to choose
 * the frame. Both round alike, which keeps the frame index below the count.
 */
#include "ui/SmallWindows.h"

#include <cmath>

#include "images/CFrame.h"
#include "images/CSequence.h"
#include "ui/LevelEditorWindow.h"

CLevelEditorToolWindow::CLevelEditorToolWindow()
    : CJWindow(GetLevelEditorWindow(), "A Level Editor Tool"), m_levelEditor(GetLevelEditorWindow())
{
    SetPosition(0, 0);
}

CJSequenceWindow::CJSequenceWindow(CJWindow* parent, CSequence* sequence, const char* text)
    : CJWindow(parent, text), m_sequence(sequence)
{
    SetEnabled(false);
    if (!m_sequence)
        return;
    m_rate = float(m_sequence->GetFramesPerSecondEffective());
    FrameRect bounds{0, 0, 0, 0};
    m_sequence->GetBoundingRect(&bounds);
    SetSize(bounds.right, bounds.bottom);
}

void CJSequenceWindow::Update(float seconds)
{
    const uint32_t count = m_sequence ? m_sequence->GetFrameCount() : 0;
    // Nothing to loop over: the position stays at the start.
    if (count == 0)
    {
        m_position = 0.0f;
        return;
    }
    m_position += seconds * m_rate;
    // Wraps on the rounded value: with 4 frames, 3.6 rounds to 4 and becomes -0.4, which Draw
    // rounds to frame 0.
    while (std::nearbyint(m_position) >= float(count))
        m_position -= float(count);
}

void CJSequenceWindow::Draw(CFrameInterface* frame)
{
    if (!m_sequence || !frame)
        return;
    const float rounded = std::nearbyint(m_position);
    // SetFramePosition accepts negative values, which must not reach the unsigned cast.
    if (rounded < 0.0f)
        return;
    if (CFrame* image = m_sequence->GetFrame(uint32_t(rounded)))
        frame->DrawAt(image, 0, 0, m_sequence->GetBlitType());
}

bool CJSequenceWindow::UpdateTooltip(const MousePoint& point)
{
    if (m_tooltipText.IsEmpty())
        return CJWindow::UpdateTooltip(point);
    ShowTooltipText(true, m_tooltipText, -1, -1);
    return true;
}
