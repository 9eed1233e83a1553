/*
 * Lays out a message in Show, counts its time down in Update and paints it in Draw from the stored
 * text and rectangle. The font must be set before Show, because wrapping and measuring happen
 * there and Draw measures nothing again. Show also uses the box as it stands at that moment.
 */
#include "images/TimedTextBox.h"

#include "images/CBlitType.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/CFrameInterface.h"
#include "images/TextAlign.h"
#include "objects/StaticNamedValueList.h"
#include "images/TestSeams.h"

namespace
{
TimedTextBoxShowObserver s_showObserver = nullptr;
} // namespace

TimedTextBoxShowObserver TimedTextBox_SetShowObserver(TimedTextBoxShowObserver observer)
{
    const TimedTextBoxShowObserver previous = s_showObserver;
    s_showObserver = observer;
    return previous;
}

TimedTextBox::TimedTextBox()
{
    m_background.Set(0, 0, 0, 128);
}

void TimedTextBox::SetBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_box[0] = left;
    m_box[1] = top;
    m_box[2] = right;
    m_box[3] = bottom;
}

void TimedTextBox::Show(const DString& text, float seconds, int32_t centreY)
{
    // The observer gets the arguments as passed, with any -1 not yet replaced by its default.
    if (s_showObserver)
        s_showObserver(text, seconds, centreY);
    // Blank texts count too, so a caller can tell that its own message was ended by one.
    ++m_showCount;
    if (text.IsEmpty() || text.IsBlank())
    {
        m_remaining = 0.0f;
        m_text.Empty();
        return;
    }
    m_remaining = seconds == -1.0f ? 4.0f : seconds;
    if (!m_font)
        return;
    m_font->WrapText(&m_text, text, m_box[2] - m_box[0]);
    const int32_t height = int32_t(m_font->GetTextHeightD(m_text, 2));
    const uint32_t width = m_font->GetWidestLineWidth(m_text);
    if (centreY == -1)
        centreY = int32_t(uint32_t(m_box[3] - m_box[1]) >> 1);
    // With a box from 100,50 to 500,250 and a text 200 wide and 40 high, centreY becomes 100 and
    // the rectangle runs from 200,130 to 400,170.
    m_textRect[1] = m_box[1] + centreY - height / 2;
    m_textRect[0] = m_box[0] + int32_t(uint32_t(m_box[2] - m_box[0] - int32_t(width)) >> 1);
    m_textRect[2] = m_textRect[0] + int32_t(width);
    m_textRect[3] = m_textRect[1] + height;
}

void TimedTextBox::Update(float elapsedSeconds)
{
    // An idle box goes below zero at each update and is set back to 0, so the time does not drift
    // downwards.
    m_remaining -= elapsedSeconds;
    if (m_remaining < 0.0f)
    {
        m_text.Empty();
        m_remaining = 0.0f;
    }
}

void TimedTextBox::Draw(CFrameInterface* dest)
{
    if (!m_font || m_remaining <= 0.0f)
        return;
    // A box of zero width counts as not set and takes the whole target's rectangle.
    if (m_box[2] == m_box[0])
    {
        FrameRect rect;
        dest->GetRect(&rect);
        SetBox(rect.left, rect.top, rect.right, rect.bottom);
    }
    // The fade changes the opacity of a blit type every user of that mode
    // shares; it is set back before returning.
    CBlitType* type = m_font->GetBlitType();
    float opacity = 1.0f;
    if (m_remaining < 0.5f)
    {
        // With 0.25 seconds left the opacity is 0.5, and the default background alpha of 128
        // becomes 64.
        opacity = m_remaining / 0.5f;
        if (type)
            type->SetOpacity(opacity);
    }
    CColor background = m_background;
    background.Set(m_background.red, m_background.green, m_background.blue,
                   uint8_t(float(m_background.alpha) * opacity));
    const FrameRect grown = {m_textRect[0] - 5, m_textRect[1] - 5, m_textRect[2] + 5, m_textRect[3] + 5};
    dest->FillRect(&grown, background);
    // Centred drawing takes the middle of the text as its x, not the left edge.
    const int32_t x = m_textRect[0] + int32_t(uint32_t(m_textRect[2] - m_textRect[0]) >> 1);
    m_font->DrawMultiLineText(dest, x, m_textRect[1], m_text, 2, TextAlign::kCentred, nullptr);
    if (type)
        type->SetOpacity(1.0f);
}

TimedTextBox* GetDefaultTextStyle()
{
    static TimedTextBox box;
    CFontList& list = FontList();
    box.SetFont(list.GetAt(list.FindOrReportMissing("Big White", VirtualArrayBase::kNoIndex)));
    return &box;
}

StaticNamedValueList& JustificationNames()
{
    // The values equal those of TextAlign::Mode and must change together with them.
    static const NamedValueRow rows[] = {
        {0, "Justify Left", nullptr},
        {1, "Justify Center", nullptr},
        {2, "Justify Right", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}
