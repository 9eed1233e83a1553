#include "images/CSequenceBrowsableImage.h"

#include <cmath>

#include "foundation/Color.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/CSequenceOfCoordinates.h"
#include "images/SequenceList.h"

namespace
{

// The pixel in opaque white, its eight neighbours in opaque black.
void DrawDot(CFrameInterface* target, int32_t x, int32_t y)
{
    const CColor black(0, 0, 0, 255);
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                target->SetPixel(x + dx, y + dy, black);
    target->SetPixel(x, y, CColor(255, 255, 255, 255));
}

} // namespace

CSequenceBrowsableImage::CSequenceBrowsableImage(void* owner, uint32_t index, CSequence* sequence)
    : CListener(owner, index), m_sequence(sequence)
{}

CSequenceBrowsableImage* CSequenceBrowsableImage::CreateForSequence(CSequence* sequence)
{
    return new CSequenceBrowsableImage(nullptr, 0, sequence);
}

CListener* CSequenceBrowsableImage::CreateForListItem(void* owner, uint32_t index)
{
    // Item-choosing controls of sequences all choose from the one list.
    SequenceList& list = GetSequenceList();
    list.EnsureEnumerated();
    CSequence* sequence = nullptr;
    if (list.GetCount() != 0)
        sequence = list.GetAt(index < list.GetCount() ? index : 0);
    return new CSequenceBrowsableImage(owner, index, sequence);
}

uint32_t CSequenceBrowsableImage::FrameCount() const
{
    return m_sequence ? m_sequence->GetFrameCount() : 0;
}

uint32_t CSequenceBrowsableImage::CurrentFrame() const
{
    // Positions stay in [0, frame count); anything else shows no frame.
    return m_position >= 0.0f && m_position < 4294967296.0f ? uint32_t(m_position) : 0xFFFFFFFFu;
}

void CSequenceBrowsableImage::PreviousFrame()
{
    const uint32_t count = FrameCount();
    if (count == 0)
    {
        m_position = 0.0f;
        return;
    }
    const float previous = std::trunc(m_position) - 1.0f;
    m_position = previous < 0.0f ? float(count - 1) : previous;
}

void CSequenceBrowsableImage::NextFrame()
{
    const uint32_t count = FrameCount();
    const float next = std::trunc(m_position) + 1.0f;
    m_position = next >= float(count) ? 0.0f : next;
}

void CSequenceBrowsableImage::Update(float elapsedSeconds)
{
    const uint32_t count = FrameCount();
    if (count == 0)
    {
        m_position = 0.0f;
        return;
    }
    if (m_playing)
        m_position += float(m_sequence->GetFramesPerSecondEffective()) * elapsedSeconds;
    // The remainder rather than a subtraction per lap: a long pause between
    // updates (or a huge step) must not loop, and a float too large to lose
    // a lap by subtraction would loop for ever.
    if (!std::isfinite(m_position))
        m_position = 0.0f;
    else if (m_position >= float(count))
        m_position = std::fmod(m_position, float(count));
}

void CSequenceBrowsableImage::Draw(CFrameInterface* target, int32_t x, int32_t y)
{
    if (!target || !m_sequence)
        return;
    const uint32_t index = CurrentFrame();
    if (CFrame* frame = m_sequence->GetFrame(index))
        target->DrawAt(frame, x, y, m_sequence->GetBlitType());
    if (m_showHotSpot)
        DrawDot(target, x, y);
    if (m_showCoordinates)
    {
        CSequenceOfCoordinates* record = CSequenceOfCoordinates::GetOrAttach(m_sequence);
        if (record && index < record->GetCount())
        {
            const IntPoint& point = record->GetPoints()[index];
            DrawDot(target, x + point.x, y + point.y);
        }
    }
}

bool CSequenceBrowsableImage::OnClick(int button, int32_t x, int32_t y)
{
    if (!m_showCoordinates || m_playing || button != 0 || !m_sequence)
        return false;
    CSequenceOfCoordinates* record = CSequenceOfCoordinates::GetOrAttach(m_sequence);
    if (!record)
        return false;
    const uint32_t index = CurrentFrame();
    // A sequence without frames has no entry to set.
    if (!record->GrowTo(FrameCount()) || index >= record->GetCount())
        return false;
    record->SetPoint(index, IntPoint{x, y});
    return true;
}

FrameRect* CSequenceBrowsableImage::GetRect(FrameRect* out)
{
    if (m_sequence && out)
        m_sequence->GetBoundingRect(out);
    return out;
}
