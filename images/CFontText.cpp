// Measuring and drawing text laid out by the caller: one line, or lines
// split at line feeds.
#include "images/CFont.h"

#include "images/CFrame.h"

namespace
{
// Decimal 20, not the space's 32: codes 20 to 31 are still asked for a glyph.
constexpr uint32_t kFirstDrawnCode = 20;
constexpr char16_t kLineFeed = u'\n';
} // namespace

uint32_t CFont::GlyphWidth(uint32_t code)
{
    // A glyph that cannot be made takes no room.
    CFrame* glyph = GetGlyph(code);
    return glyph ? glyph->GetWidth() : 0;
}

namespace
{
// Walks the drawn glyphs of a line as DrawText lays them out: the start by
// the alignment (0 left, 1 centred, 2 right) of the line's width, then glyph
// by glyph, in cells of `cell` pixels when it is not 0 (a glyph centred in
// its cell). place(glyph, x) gets each glyph there is and where it goes.
// Control characters are neither drawn nor asked for a glyph, so they
// cannot change what the font caches.
template <class Place>
void PlaceGlyphs(CFont& font, int32_t x, const DString& text, int32_t align, uint32_t cell, Place place)
{
    const uint32_t length = text.GetLength();
    uint32_t width = 0;
    if (cell != 0)
    {
        uint32_t drawn = 0;
        for (uint32_t i = 0; i < length; ++i)
            if (text.GetAt(i) >= kFirstDrawnCode)
                ++drawn;
        // Characters of 20 and up fill a cell even when they have no glyph, matching the advance
        // in the loop below: "1:23" in cells of 10 is 40 wide.
        width = cell * drawn;
    }
    else
    {
        width = font.GetTextWidthD(text, -1);
    }
    // With x 100 and width 41, centred text starts at 80 and right-aligned text at 59.
    if (align == 1)
        x -= int32_t(width >> 1);
    else if (align == 2)
        x -= int32_t(width);

    for (uint32_t i = 0; i < length; ++i)
    {
        const uint32_t code = text.GetAt(i);
        if (code == 0)
            break;
        if (code < kFirstDrawnCode)
            continue;
        CFrame* glyph = font.GetGlyph(code);
        if (cell != 0)
        {
            // Signed arithmetic, so a glyph wider than its cell sticks out on both sides: in a
            // cell of 10, a glyph of 6 moves 2 to the right and one of 14 moves 2 to the left.
            if (glyph)
                place(glyph, x + (int32_t(cell) - int32_t(glyph->GetWidth())) / 2);
            x += int32_t(cell);
        }
        else if (glyph)
        {
            place(glyph, x);
            x += glyph->GetWidth();
        }
    }
}
} // namespace

void CFont::DrawText(CFrameInterface* dest, int32_t x, int32_t y, const DString& text, int32_t align,
                     uint32_t fixedWidthChar)
{
    // Cell 0 means natural widths. It stays 0 for a fixedWidthChar below 20, as DrawNumber passes,
    // and also when that character has no glyph.
    uint32_t cell = 0;
    if (fixedWidthChar >= kFirstDrawnCode)
        cell = GlyphWidth(fixedWidthChar);
    if (text.GetLength() == 0)
        return;
    PlaceGlyphs(*this, x, text, align, cell, [&](CFrame* glyph, int32_t at) {
        // Without a blit type the glyphs are still requested, but nothing is drawn.
        if (m_blitType)
            dest->DrawAt(glyph, at, y, m_blitType);
    });
}

// Grows bounds by the rectangles of the glyphs as DrawText would place them with natural widths;
// text drawn in fixed cells can cover other pixels. Without a blit type DrawText draws nothing, so
// bounds stays as it was.
void CFont::WidenToTextRect(int32_t x, int32_t y, const DString& text, int32_t align, FrameRect& bounds)
{
    if (!m_blitType || text.GetLength() == 0)
        return;
    PlaceGlyphs(*this, x, text, align, 0, [&](CFrame* glyph, int32_t at) {
        FrameRect rect;
        glyph->GetRect(&rect);
        rect.Offset(at, y);
        bounds.Include(rect);
    });
}

void CFont::DrawTextA(CFrameInterface* dest, int32_t x, int32_t y, const char* text, int32_t align,
                      uint32_t fixedWidthChar)
{
    DrawText(dest, x, y, DString(text), align, fixedWidthChar);
}

void CFont::DrawNumber(CFrameInterface* dest, int32_t x, int32_t y, int32_t value, int32_t align)
{
    DString text;
    text.SetInt(value, 10);
    DrawText(dest, x, y, text, align, 0);
}

// A negative maxChars counts down away from 0 and so sets no limit. Control characters add no
// width but still use up maxChars: with 3, "A\tBC" measures A and B.
uint32_t CFont::GetTextWidthD(const DString& text, int32_t maxChars)
{
    const uint32_t length = text.GetLength();
    uint32_t width = 0;
    int32_t left = maxChars;
    for (uint32_t i = 0; i < length && left != 0; ++i, --left)
    {
        const uint32_t code = text.GetAt(i);
        if (code == 0)
            break;
        if (code >= kFirstDrawnCode)
            width += GlyphWidth(code);
    }
    return width;
}

uint32_t CFont::GetTextWidth(const char* text, int32_t maxChars)
{
    uint32_t width = 0;
    int32_t left = maxChars;
    // Read as unsigned, so bytes 128 to 255 keep those codes instead of turning negative.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && left != 0; ++p, --left)
        if (*p >= kFirstDrawnCode)
            width += GlyphWidth(*p);
    return width;
}

// Keeps a running width that a line feed resets, and raises the maximum after each character, so
// the last line needs no extra step. With glyphs of 5, "ab\nabc" gives 10, then 15, and returns
// 15.
uint32_t CFont::GetWidestLineWidth(const DString& text)
{
    uint32_t widest = 0;
    uint32_t width = 0;
    const uint32_t length = text.GetLength();
    for (uint32_t i = 0; i < length; ++i)
    {
        const uint32_t code = text.GetAt(i);
        if (code == 0)
            break;
        if (code == kLineFeed)
        {
            width = 0;
            continue;
        }
        if (code >= kFirstDrawnCode)
            width += GlyphWidth(code);
        if (width > widest)
            widest = width;
    }
    return widest;
}

uint32_t CFont::GetWidestLineWidthA(const char* text)
{
    return GetWidestLineWidth(DString(text));
}

// Counts one line more than there are line feeds and adds the gap after each line, the last
// included. With spacing 12 and gap 2, "a\nb\n" is 3 lines and 42 high, while DrawMultiLineText
// stops after 2 lines for the same text. An empty text counts as one line.
uint32_t CFont::GetTextHeightD(const DString& text, int32_t gap)
{
    uint32_t lines = 1;
    const uint32_t length = text.GetLength();
    for (uint32_t i = 0; i < length; ++i)
        if (text.GetAt(i) == kLineFeed)
            ++lines;
    return (GetLineSpacing() + uint32_t(gap)) * lines;
}

uint32_t CFont::GetTextHeight(const char* text, int32_t gap)
{
    return GetTextHeightD(DString(text), gap);
}

int32_t CFont::DrawMultiLineText(CFrameInterface* dest, int32_t x, int32_t y, const DString& text, int32_t lineGap,
                                 int32_t align, int32_t* outY)
{
    int32_t lines = 0;
    const uint32_t length = text.GetLength();
    uint32_t start = 0;
    while (start < length)
    {
        const int found = text.FindChar(kLineFeed, start, true);
        const uint32_t end = found < 0 ? length : uint32_t(found);
        // An empty line draws nothing but still moves y down, which keeps blank lines in the text.
        DrawText(dest, x, y, text.MidN(start, end - start), align, 0);
        ++lines;
        y += int32_t(GetLineSpacing()) + lineGap;
        if (found < 0)
            break;
        start = end + 1;
    }
    // One spacing and gap below the last line's y, ready for text that follows; for an empty text
    // it is the y passed in.
    if (outY)
        *outY = y;
    return lines;
}

int32_t CFont::DrawMultiLineTextA(CFrameInterface* dest, int32_t x, int32_t y, const char* text, int32_t lineGap,
                                  int32_t align, int32_t* outY)
{
    return DrawMultiLineText(dest, x, y, DString(text), lineGap, align, outY);
}
