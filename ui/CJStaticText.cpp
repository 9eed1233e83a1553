/*
 * Sizes a label to its text and draws it in one of three forms: a single line, lines split at
 * newlines, or text wrapped to a width limit. SetText measures the text and chooses the form; Draw
 * and UpdateTooltip read the same flags and margins, so measuring and drawing have to stay in
 * step.
 */
#include "ui/CJStaticText.h"

#include <algorithm>

#include "ui/CSkinLook.h"
#include "ui/CSkinTheme.h"
#include "foundation/StillHash.h"

CJStaticText::CJStaticText(CJWindow* parent, const char* text) : CJWindow(parent)
{
    Setup(DString(text ? text : ""));
}

CJStaticText::CJStaticText(CJWindow* parent, const DString& text) : CJWindow(parent)
{
    Setup(text);
}

void CJStaticText::Setup(const DString& text)
{
    // The label owns the look and deletes it in its destructor.
    if (CSkinTheme* theme = GetSkinTheme())
        m_look = theme->CreateStaticTextLook(this);
    const int32_t spacing = m_font ? int32_t(m_font->GetLineSpacing()) : 0;
    // One line's height is set up front, because SetText leaves the size alone when a single line
    // already fits the width.
    SetSize(Width(), spacing + 2 * m_bevelWidth + 2);
    SetText(text);
}

CJStaticText::~CJStaticText()
{
    delete m_look;
}

CFont::BoxParams CJStaticText::MakeBox(int32_t width) const
{
    CFont::BoxParams box;
    box.width = width;
    box.gap = m_bevelWidth;
    box.firstJustify = m_alignment;
    box.firstLeft = m_layout[0];
    box.firstRight = m_layout[1];
    box.otherJustify = m_layout[2];
    box.otherLeft = m_layout[3];
    box.otherRight = m_layout[4];
    return box;
}

void CJStaticText::SetText(const DString& text)
{
    // Unchanged text skips the base call but is still measured, since the font or the limits may
    // have changed.
    if (text.Compare(m_text) != 0)
        CJWindow::SetText(text);
    if (!m_autoSize || !m_font)
        return;
    const int32_t b = m_bevelWidth;
    const int32_t spacing = int32_t(m_font->GetLineSpacing());
    if (m_widthLimit == -1)
    {
        if (!m_text.IsEmpty() && m_text.FindChar(u'\n') >= 0)
        {
            m_multiLine = true;
            const int32_t gap = 2 * int32_t(m_font->GetLineHeight() / 5);
            SetSize(int32_t(m_font->GetWidestLineWidth(m_text)) + 2 * b + 2,
                    int32_t(m_font->GetTextHeightD(m_text, gap)) + 2 * b + 2);
        }
        else
        {
            m_multiLine = false;
            // A single line only widens the label, so a shorter text keeps the old width. Empty
            // text gets room for three characters.
            const int32_t needed =
                int32_t(m_text.IsEmpty() ? m_font->GetTextWidth("XXX", -1) : m_font->GetTextWidthD(m_text, -1)) + 2 * b;
            if (Width() < needed)
                SetSize(needed, spacing + 2 * b + 2);
        }
    }
    else
    {
        // The same width as Draw passes to MakeBox: a limit of 100 with a bevel of 2 gives 94 in
        // both, so the text wraps where it was measured to.
        const CFont::BoxParams box = MakeBox(m_widthLimit - (2 * b + 2));
        const int32_t h = m_font->GetWrappedTextHeight(m_text, box);
        const int32_t w = m_font->GetWrappedTextWidth(m_text, box);
        SetSize(w + 2 * b + 2, h + 2 * b + 2);
    }
    if (m_heightLimit != -1 && m_heightLimit < Height())
        SetSize(Width(), m_heightLimit);
}

void CJStaticText::SetFont(CFont* font)
{
    CJWindow::SetFont(font);
    // Cleared first because a single line never shrinks the label; a smaller font would otherwise
    // keep the old width.
    SetSize(0, 0);
    SetTextString(DString(m_text));
}

void CJStaticText::SetTextLimits(int32_t widthLimit, int32_t heightLimit)
{
    m_widthLimit = widthLimit;
    m_heightLimit = heightLimit;
    SetTextString(DString(m_text));
}

void CJStaticText::SetSourceText(const DString& text, int mode, int inPlace)
{
    m_sourceText = text;
    m_sourceMode = mode;
    m_sourceInPlace = inPlace;
}

bool CJStaticText::MixOwnStillState(uint64_t&)
{
    return true;
}

void CJStaticText::Draw(CFrameInterface* frame)
{
    const int32_t b = m_bevelWidth;
    if (m_widthLimit != -1)
    {
        if (m_font && frame)
            m_font->DrawTextInBox(frame, b, b + 1, m_text, MakeBox(m_widthLimit - 2 * (b + 1)));
    }
    else
    {
        // The x passed on is an anchor: the middle for centred text, the right edge less the
        // margin for right-aligned text, otherwise the left margin.
        const int32_t x = m_alignment == 1 ? Width() / 2 : m_alignment == 2 ? Width() - b - 1 : b;
        if (m_multiLine)
        {
            if (m_font && frame)
                m_font->DrawMultiLineText(frame, x, b + 1, m_text, b, m_alignment, nullptr);
        }
        else
            DrawText(frame, x, b + 1, m_alignment);
    }
    CJWindow::Draw(frame);
}

bool CJStaticText::UpdateTooltip(const MousePoint& point)
{
    DString tip;
    // Only a single line without a width limit can count as cut off; its full text then comes
    // first in the tip, with the source text on a new line below.
    const bool cut = !m_text.IsEmpty() && !m_multiLine && m_widthLimit == -1 && m_font &&
                     Width() < int32_t(m_font->GetTextWidthD(m_text, -1));
    if (cut)
        tip = m_text;
    if (!m_sourceText.IsEmpty())
    {
        if (!tip.IsEmpty())
            tip.AppendText("\n");
        tip.AppendString(m_sourceText);
    }
    if (tip.IsEmpty())
        return CJWindow::UpdateTooltip(point);
    int32_t x = -1;
    int32_t y = -1;
    if (cut || m_sourceInPlace == 1)
    {
        const int32_t b = m_bevelWidth;
        const int32_t tipWidth = m_font ? int32_t(m_font->GetWidestLineWidth(tip)) : 0;
        // The tip's text is laid over the label's own. For right alignment the max keeps its start
        // inside the label: with edges 100 and 160, a bevel of 2 and a tip 90 wide, 67 becomes
        // 100.
        y = m_screenRect.top + 1 + b;
        if (m_alignment == 1)
            x = (m_screenRect.left + m_screenRect.right) / 2 - tipWidth / 2;
        else if (m_alignment == 2)
            x = std::max(m_screenRect.right - b - tipWidth - 1, m_screenRect.left);
        else
            x = m_screenRect.left + b;
    }
    ShowTooltipText(m_sourceMode != 0, tip, x, y);
    return true;
}

bool CJStaticText::WantsHotKey()
{
    // A chain of labels asks each other; the nested question answers false.
    static bool asking = false;
    if (asking)
        return false;
    CJWindow* next = GetNextSibling();
    if (!next || !next->IsTabStop())
        return false;
    // The label answers the opposite of the tab stop that follows it. If that is a label too, its
    // nested call sees the flag and returns false, so this one answers true and the chain ends
    // there.
    asking = true;
    const bool wants = next->WantsHotKey();
    asking = false;
    return !wants;
}
