/*
 * Breaks text into lines that fit the board, then places, fades and blinks them. Text goes in
 * through AddText, Tick runs the display time down and clears the board at its end, and Draw turns
 * the remaining time and the blink phase into opacities. LayOut gives Draw and GetDrawnRect the
 * same positions, and the blink helpers keep Draw, SkipDraw and MixStillState in step. Opacity is
 * set on blit types looked up by name, not on the board, so Draw puts it back to 1 when done.
 */
#include "game/play/CMegOVision.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "foundation/FrameRect.h"
#include "foundation/LocalizedText.h"
#include "foundation/StillHash.h"
#include "images/CBlitType.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/TextAlign.h"
#include "objects/CNamedValueList.h"
#include "objects/DebugSwitch.h"

namespace
{
const LocalizedText s_bootLine("Rer-E-Vovoro BIOS v4.31", "Rer-E-Vovoro startup message");

constexpr float kBootSeconds = 4.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kDrawStep = 1.0f / 60.0f;
constexpr float kBlinkCycle = 1.5f;
constexpr float kBlinkShown = 0.75f;
constexpr float kBlinkFaded = 1.0f;

// The blink moves on by one step per draw.
float NextBlinkPhase(float phase)
{
    phase += kDrawStep;
    // Subtracting instead of setting to 0 keeps the remainder, so the rhythm does not drift: 1.51
    // becomes 0.01.
    if (phase > kBlinkCycle)
        phase -= kBlinkCycle;
    return phase;
}

float BlinkOpacity(float phase, float opacity)
{
    // Up to phase 0.75 the line has the message's own opacity, then it falls from 1 to 0 at phase
    // 1, and it stays dark until the cycle ends at 1.5. Phase 0.875 gives (1 - 0.875) * 4 = 0.5.
    if (phase > kBlinkShown)
        return phase <= kBlinkFaded ? (1.0f - phase) * 4.0f : 0.0f;
    return opacity;
}

CMegOVision* g_installed = nullptr;

bool IsWhiteSpace(char16_t c)
{
    return c == u'\t' || c == u' ' || c == u'\r' || c == u'\n';
}

void Trim(DString& text)
{
    text.TrimLeft();
    text.TrimRight();
}

// The three blit types a message is drawn with, which its opacity is set on.
void SetMessageOpacity(float opacity)
{
    for (const char* name : {"Normal", "Transparent Mask", "Blend Black Bias"})
    {
        const uint32_t index = BlitTypeNames().Find(name, 0);
        if (CBlitType* type = BlitType_Get(index))
            type->SetOpacity(opacity);
    }
}
} // namespace

CMegOVision::CMegOVision(CFont* font0, CFont* font1, CFont* font2, int32_t x, int32_t y, int32_t width, int32_t height)
    : m_Left(x), m_Top(y), m_Right(x + width), m_Bottom(y + height), m_Fonts{font0, font1, font2}
{
    AddText(s_bootLine.CStr(), kMainText);
    // AddText does not touch the display time, so it is set separately.
    m_DisplayTime = kBootSeconds;
}

CFont* CMegOVision::FontOfStyle(uint32_t style) const
{
    // Only 0 and 2 are used as an index directly, so an unknown style cannot read past the three
    // fonts.
    if (style == kSmallText || style == kNumbers)
        return m_Fonts[style];
    return m_Fonts[kMainText];
}

void CMegOVision::ShowMessage(const char* text, uint32_t style, float seconds, bool blink)
{
    m_Blink = blink ? 1 : 0;
    m_BlinkPhase = 0.0f;
    // Must come before AddText, which appends below the lines already there and counts their
    // height.
    Clear();
    AddText(text, style);
    m_DisplayTime = seconds;
}

void CMegOVision::ShowFrame(CFrameInterface* image, float seconds, bool blink)
{
    m_Blink = blink ? 1 : 0;
    m_BlinkPhase = 0.0f;
    Clear();
    // Set after Clear, which would null it. The board keeps only the pointer, so the image must
    // live until it is replaced or cleared.
    m_Image = image;
    m_DisplayTime = seconds;
}

void CMegOVision::AddText(const char* text, uint32_t style)
{
    if (!text || !*text)
        return;
    CFont* font = FontOfStyle(style);
    if (!font)
        return;
    DString rest(text);
    Trim(rest);
    const int32_t width = m_Right - m_Left;
    const uint32_t height = uint32_t(m_Bottom - m_Top);
    const uint32_t lineHeight = uint32_t(font->GetPointSize());
    const uint32_t length = rest.GetLength();
    uint32_t position = 0;
    while (position < length)
    {
        // Skips the space left at a break, so that the next piece is measured from its first
        // visible character.
        while (position < length && IsWhiteSpace(rest.GetAt(position)))
            ++position;
        if (position >= length)
            break;
        const DString tail = rest.Mid(position);
        const uint32_t count = font->CountCharsThatFit(tail, width, nullptr, true);
        DString piece = tail.MidN(0, count);
        Trim(piece);
        // A piece that does not fit (too many lines, too tall) is dropped; so
        // is an empty one, where not even one character fits the width.
        if (piece.IsNotEmpty() && m_LineCount < kMaxLines && m_UsedHeight + lineHeight <= height)
        {
            m_Lines[m_LineCount] = piece;
            m_LineFonts[m_LineCount] = font;
            ++m_LineCount;
            m_UsedHeight += lineHeight;
        }
        // Advances by the untrimmed count, because position indexes the whole text and not the
        // trimmed piece. The step of at least 1 ends the loop even when nothing fits the width.
        position += count > 0 ? count : 1;
    }
}

void CMegOVision::AddBlankLine()
{
    CFont* font = m_Fonts[kSmallText];
    if (!font || m_LineCount >= kMaxLines)
        return;
    const uint32_t lineHeight = uint32_t(font->GetPointSize());
    // The line must fit whole: with 90 of 100 pixels used, a 12-pixel line is refused and nothing
    // changes.
    if (m_UsedHeight + lineHeight > uint32_t(m_Bottom - m_Top))
        return;
    m_Lines[m_LineCount].Empty();
    m_LineFonts[m_LineCount] = font;
    ++m_LineCount;
    m_UsedHeight += lineHeight;
}

void CMegOVision::Clear()
{
    m_Image = nullptr;
    for (uint32_t i = 0; i < m_LineCount; ++i)
    {
        m_Lines[i].Empty();
        m_LineFonts[i] = nullptr;
    }
    m_LineCount = 0;
    m_UsedHeight = 0;
}

void CMegOVision::ExtendDisplayTime(float seconds)
{
    // Never shortens the time. A message that stays until replaced has time 0, so a positive value
    // here gives it an end.
    if (m_DisplayTime < seconds)
        m_DisplayTime = seconds;
}

void CMegOVision::Tick(float seconds)
{
    // A message shown with 0 seconds, or whose time ran down to exactly 0,
    // stays until it is replaced.
    if (m_DisplayTime <= 0.0f)
        return;
    m_DisplayTime -= seconds;
    if (m_DisplayTime < 0.0f)
    {
        // Clear leaves the display time alone, so the overshoot below zero is reset after it;
        // later ticks then return early.
        Clear();
        m_DisplayTime = 0.0f;
    }
}

template <class OnImage, class OnLine>
void CMegOVision::LayOut(OnImage onImage, OnLine onLine) const
{
    const int32_t x = m_Left + (m_Right - m_Left) / 2;
    // Centres the block of lines by its used height: in a box from 0 to 100 with 40 used, the
    // first line starts at 30.
    int32_t y = m_Top + (m_Bottom - int32_t(m_UsedHeight) - m_Top) / 2;
    if (m_Image)
    {
        FrameRect rect;
        m_Image->GetRect(&rect);
        // Subtracts the middle of the image's own rectangle, which need not start at 0: one
        // spanning 0 to 40 around centre 100 is drawn at 80.
        onImage(rect, x - (rect.left + rect.right) / 2, y - (rect.top + rect.bottom) / 2);
        // Lines added to an image start at its lower half's end rather than over it.
        y += int32_t(m_Image->GetHeight()) / 2;
    }
    for (uint32_t i = 0; i < m_LineCount; ++i)
    {
        onLine(i, x, y);
        y += m_LineFonts[i]->GetPointSize();
    }
}

void CMegOVision::Draw(CFrameInterface* dest)
{
    float opacity = 1.0f;
    // Doubling the last half second gives a fade from 1 to 0: 0.25 s left is opacity 0.5. A time
    // of 0 means no limit, so it stays at full opacity.
    if (m_DisplayTime > 0.0f && m_DisplayTime <= kFadeSeconds)
        opacity = 2.0f * m_DisplayTime;
    float firstOpacity = opacity;
    if (m_Blink)
    {
        m_BlinkPhase = NextBlinkPhase(m_BlinkPhase);
        firstOpacity = BlinkOpacity(m_BlinkPhase, opacity);
    }
    // Set before LayOut, so an image and the first line take the blinking opacity; the lines after
    // the first get the plain one.
    SetMessageOpacity(firstOpacity);

    LayOut([&](const FrameRect&, int32_t x, int32_t y) { dest->DrawAt(m_Image, x, y, BlitType_GetNormal()); },
           [&](uint32_t i, int32_t x, int32_t y) {
               m_LineFonts[i]->DrawText(dest, x, y, m_Lines[i], TextAlign::kCentred, 0);
               // Only the first line blinks.
               if (i == 0)
                   SetMessageOpacity(opacity);
           });
    // Other drawing may use the same blit types, so the board's fade must not stay on them.
    SetMessageOpacity(1.0f);
}

bool CMegOVision::MixStillState(uint64_t& hash) const
{
    // The opacities the next draw takes: the last half second fades, and
    // the blink is even but while its first line fades out.
    const float opacity = m_DisplayTime > 0.0f && m_DisplayTime <= kFadeSeconds ? 2.0f * m_DisplayTime : 1.0f;
    StillHash_Mix(hash, opacity);
    // Draw moves the phase on before using it, so the next phase is hashed here without storing
    // it. Hashing the opacity instead of the phase keeps the hash unchanged through the steady and
    // dark parts of the blink.
    StillHash_Mix(hash, m_Blink ? BlinkOpacity(NextBlinkPhase(m_BlinkPhase), opacity) : opacity);
    StillHash_Mix(hash, m_Image);
    // Included because it shifts where LayOut starts the lines.
    StillHash_Mix(hash, m_UsedHeight);
    StillHash_Mix(hash, m_LineCount);
    for (uint32_t i = 0; i < m_LineCount; ++i)
    {
        StillHash_Mix(hash, m_LineFonts[i]);
        StillHash_MixBytes(hash, m_Lines[i].CStr(), m_Lines[i].GetLength());
    }
    return true;
}

FrameRect CMegOVision::GetDrawnRect() const
{
    FrameRect bounds{0, 0, 0, 0};
    LayOut(
        [&](FrameRect rect, int32_t x, int32_t y) {
            // Moves a copy of the image's rectangle to where it is drawn. LayOut reports the image
            // before the lines, so this may overwrite the bounds and the lines then widen them.
            rect.Offset(x, y);
            if (!rect.IsEmpty())
                bounds = rect;
        },
        [&](uint32_t i, int32_t x, int32_t y) {
            m_LineFonts[i]->WidenToTextRect(x, y, m_Lines[i], TextAlign::kCentred, bounds);
        });
    return bounds;
}

void CMegOVision::SkipDraw()
{
    // Takes the same step as Draw, so skipped and drawn frames leave the blink at the same phase.
    if (m_Blink)
        m_BlinkPhase = NextBlinkPhase(m_BlinkPhase);
}

void CMegOVision::GetRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) const
{
    *left = m_Left;
    *top = m_Top;
    *right = m_Right;
    *bottom = m_Bottom;
}

CMegOVision* GetMegOVision()
{
    if (g_installed)
        return g_installed;
    // With null fonts even the boot line adds nothing, so callers can use the result without a
    // null check.
    static CMegOVision s_silent(nullptr, nullptr, nullptr, 0, 0, 0, 0);
    return &s_silent;
}

void SetMegOVision(CMegOVision* board)
{
    g_installed = board;
}
