/*
 * Turns a credits text file into entries, each a line of text or a picture with its height, and
 * draws them as one scrolling column. No position is stored between frames: a draw works out the
 * column's top from the clock and a start tick, walks the entries downward, fades those near the
 * edges and resets the tick once the column has left the top. A framed control owns the text and
 * gives it a clipped inner area, and a dialog places that control above its closing button. The
 * font is borrowed from the dialog, and fading works through blit types whose opacity is restored
 * after drawing.
 */
#include "game/frontend/Credits.h"

#include <algorithm>
#include <cmath>

#include "foundation/CFile.h"
#include "foundation/FileFlags.h"
#include "foundation/LocalizedText.h"
#include "images/CBlitType.h"
#include "images/TextAlign.h"
#include "objects/CNamedValueList.h"
#include "images/CFont.h"
#include "images/CFrame.h"
#include "images/COffsetClippedProxyFrame.h"
#include "images/FrameList.h"
#include "images/PixelFormat.h"
#include "objects/DebugSwitch.h"
#include "platform/Clock.h"
#include "ui/CJButton.h"
#include "ui/JWindowToolkit.h"

namespace
{

const LocalizedText s_credits("Credits", "Title of the credits window");
const LocalizedText s_done(" DONE ", "Button that closes the credits window");

CBlitType* PictureBlitType()
{
    return BlitType_Get(BlitTypeNames().Find("Transparent Mask", 0));
}

// Both blit types of the credits at one opacity.
void SetOpacities(CFont* font, float opacity)
{
    // The opacity stays on the blit type until it is set again, so a caller that lowers it has to
    // restore 1.0 when done.
    if (CBlitType* type = PictureBlitType())
        type->SetOpacity(opacity);
    if (CBlitType* type = font ? font->GetBlitType() : nullptr)
        type->SetOpacity(opacity);
}

// The split point of "left~right": the first "~" after the first character.
int SplitAt(const DString& text)
{
    // Searching from index 1 leaves a leading "~" as ordinary text: "Art~Bob" gives 3, "~Bob"
    // gives -1.
    return text.GetLength() > 1 ? text.FindChar(u'~', 1) : -1;
}

} // namespace

// The font is set before the body runs because ParseLine takes text heights from it. Restart comes
// last, as it needs the first entry's height. A null file name gives no entries.
CreditsText::CreditsText(const char* fileName, CFont* font) : m_font(font)
{
    CFile file;
    if (fileName && file.Open(fileName, kFileRead | kFileWholeInMemory))
    {
        DString line;
        while (file.ReadLine(line))
        {
            if (line.CompareTextN("//", 2) == 0)
                continue;
            m_entries.push_back(ParseLine(line));
        }
    }
    Restart();
}

CreditsText::Entry CreditsText::ParseLine(const DString& line) const
{
    Entry entry;
    // Text takes the font's point size as its height, even an empty line, which is how that line
    // becomes a gap. Without a font the height is 0.
    entry.height = m_font ? m_font->GetPointSize() : 0;
    static constexpr char kFramePrefix[] = "FRAME:";
    // sizeof counts the closing zero, so 7 - 1 leaves the prefix's 6 characters and "FRAME:logo"
    // looks up "logo".
    constexpr unsigned kFramePrefixLength = sizeof kFramePrefix - 1;
    if (line.CompareTextN(kFramePrefix, kFramePrefixLength) != 0)
    {
        entry.text = line;
        return entry;
    }
    entry.text = line.Mid(kFramePrefixLength);
    if (CFrame* picture = FrameList_Find(entry.text.CStr()))
    {
        // The picture's height replaces the font's, so the entries below it are spaced by what is
        // really drawn.
        entry.picture = picture;
        entry.height = picture->GetHeight();
    }
    return entry;
}

void CreditsText::Restart()
{
    // Setting the start back by the first entry's own travel time makes it begin standing on the
    // bottom edge instead of below it. A 16 pixel entry gives 16 / 0.02 = 800 ms, so y starts at
    // height - 16, where the fade is still 0.
    const double first = m_entries.empty() ? 0.0 : m_entries.front().height / kPixelsPerMillisecond;
    m_startTime = Clock_GetTickCount() - uint32_t(std::lround(first));
}

void CreditsText::Draw(CFrameInterface* frame)
{
    if (frame)
        Draw(frame, frame->GetWidth(), frame->GetHeight());
}

void CreditsText::Draw(CFrameInterface* frame, int32_t width, int32_t height)
{
    if (!frame)
        return;
    const int32_t centre = width / 2;
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps past zero.
    const uint32_t elapsed = Clock_GetTickCount() - m_startTime;
    int32_t y = height - int32_t(std::lround(elapsed * kPixelsPerMillisecond));
    const double edge = 0.125 * height;
    for (const Entry& entry : m_entries)
    {
        // Entries outside the area are not drawn, but y still advances past them, because a
        // position follows from all the heights above it.
        const int32_t bottom = y + entry.height;
        if (y <= height && bottom >= 0)
        {
            // The fade bands are an eighth of the height each. With height 200 the edge is 25: a
            // top at y = 10 gives 0.4, and a bottom at 190 gives 1 - 15 / 25 = 0.4. An entry tall
            // enough to touch both bands takes the lower band's value. The clamp catches tops
            // above 0, which would give a negative opacity.
            double opacity = 1.0;
            if (y < height / 8)
                opacity = y / edge;
            if (bottom > 7 * height / 8)
                opacity = 1.0 - (bottom - 0.875 * height) / edge;
            opacity = std::clamp(opacity, 0.0, 1.0);
            SetOpacities(m_font, float(opacity));
            DrawEntry(frame, entry, centre, y, float(opacity));
        }
        y += entry.height + kEntryGap;
    }
    // Without this, later drawing through the same font or blit type would keep the last entry's
    // fade.
    SetOpacities(m_font, 1.0f);
    // y is now the last entry's bottom plus the gap.
    if (!m_entries.empty() && y - kEntryGap < 0)
        Restart();
}

void CreditsText::DrawEntry(CFrameInterface* frame, const Entry& entry, int32_t centre, int32_t y, float opacity)
{
    const DString& text = entry.text;
    // The split is looked for before the other forms, so "_a~b" is drawn as two halves without a
    // bar.
    const int split = SplitAt(text);
    if (split >= 0)
    {
        if (m_font)
        {
            m_font->DrawText(frame, centre, y, text.MidN(0, unsigned(split)), TextAlign::kRight, 0);
            m_font->DrawText(frame, centre, y, text.Mid(unsigned(split)), TextAlign::kLeft, 0);
        }
        return;
    }
    const char16_t first = text.IsEmpty() ? 0 : text.GetAt(0);
    if (first == u'_' || first == u'+')
    {
        const DString rest = text.Mid(1);
        if (m_font)
            m_font->DrawText(frame, centre, y, rest, TextAlign::kCentred, 0);
        DrawBar(frame, rest, centre, y, first == u'_', opacity);
        return;
    }
    if (entry.picture)
    {
        if (CBlitType* type = PictureBlitType())
        {
            // The rectangle's own left and top are taken off the position: one that starts at (-5,
            // -3) moves the drawing point 5 right and 3 down.
            FrameRect rect;
            entry.picture->GetRect(&rect);
            frame->DrawAt(entry.picture, centre - entry.picture->GetWidth() / 2 - rect.left, y - rect.top, type);
        }
        return;
    }
    if (m_font)
        m_font->DrawText(frame, centre, y, text, TextAlign::kCentred, 0);
}

void CreditsText::DrawBar(CFrameInterface* frame, const DString& text, int32_t centre, int32_t y, bool red,
                          float opacity)
{
    if (!m_font)
        return;
    const int32_t width = int32_t(m_font->GetTextWidthD(text, -1));
    const int32_t row = y + int32_t(m_font->GetLineSpacing()) + 1;
    uint8_t strength = 156;
    uint8_t alpha = uint8_t(std::lround(255.0f * opacity));
    // An 8-bit display has no blending: the colour itself fades.
    if (GetScreenBitDepth() == 8)
    {
        // At opacity 0.5 the colour's strength becomes 78 with full alpha, where other depths keep
        // 156 and use alpha 128.
        strength = uint8_t(std::lround(156.0f * opacity));
        alpha = 255;
    }
    const CColor color(red ? strength : 0, red ? 0 : strength, 0, alpha);
    const FrameRect bar{centre - width / 2, row, centre + width / 2 + 1, row + 2};
    frame->FillRect(&bar, color);
}

CJCreditsControl::CJCreditsControl(CJWindow* parent, CreditsText* text, bool framed)
    : CJWindow(parent, "~CJCreditsControl"), m_text(text), m_framed(framed)
{}

CJCreditsControl::~CJCreditsControl()
{
    delete m_text;
}

void CJCreditsControl::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    const int32_t width = Width();
    const int32_t height = Height();
    int32_t inset = 0;
    if (m_framed)
    {
        inset = GetUnit();
        DrawBevel(m_font, frame, FrameRect{0, 0, width, height}, GetTextColor(), GetColor4(), false, 15, false);
        const FrameRect inside{inset, inset, width - inset, height - inset};
        frame->FillRect(&inside, GetColor1());
    }
    // An area no larger than its two borders has no inside, so the text is skipped rather than
    // given a zero or negative size.
    if (m_text && width > 2 * inset && height > 2 * inset)
    {
        COffsetClippedProxyFrame client(frame);
        const FrameRect inside{inset, inset, width - inset, height - inset};
        client.SetClipRect(&inside);
        // The proxy's offset is subtracted from what is drawn through it.
        client.SetOffset(-inset, -inset);
        m_text->Draw(&client, width - 2 * inset, height - 2 * inset);
    }
    CJWindow::Draw(frame);
}

CCreditsWindow::CCreditsWindow(CJWindow* parent, const char* fileName) : CJNavigableDialog(parent, s_credits.GetText())
{
    const int32_t unit = GetUnit();
    m_control = new CJCreditsControl(this, new CreditsText(fileName, GetFont()), true);
    m_control->SetSize(unit * 320, unit * 200);
    AddChild(m_control, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);

    m_done = new CJButton(this, s_done.GetText(), nullptr);
    AddChild(m_done, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, 8, 0);
    BringChildToFront(m_done);
    // One button serves as both default and cancel, so accepting and cancelling the dialog lead to
    // the same notification.
    SetDefaultButton(m_done);
    SetCancelButton(m_done);
    // This flag belongs to the shared toolkit, not to this dialog alone.
    JWindow_GetToolkit().focusVisible = false;
}

CCreditsWindow::~CCreditsWindow() = default;

void CCreditsWindow::OnChildNotify(CJWindow* child, int code)
{
    if (child && child == m_done && code == WindowNotify::kChosen)
    {
        // The notice comes from a button inside this dialog, so closing is put off until that call
        // is over.
        CloseLater();
        return;
    }
    CJNavigableDialog::OnChildNotify(child, code);
}
