// Breaking text into lines that fit a width, and laying lines out in a box
// with margins and justification per paragraph.
#include "images/CFont.h"

namespace
{
constexpr uint32_t kFirstDrawnCode = 20;
constexpr char16_t kSpace = u' ';
constexpr char16_t kLineFeed = u'\n';

// Calls fn(start, end) for each paragraph: the text split at line feeds,
// without an empty paragraph after a final line feed.
template <class Fn>
void ForEachParagraph(const DString& text, Fn&& fn)
{
    const uint32_t length = text.GetLength();
    uint32_t start = 0;
    // "a\n\nb\n" gives (0,1), (2,2) and (3,4): an empty paragraph in the middle is kept. An empty
    // text makes no call.
    while (start < length)
    {
        const int found = text.FindChar(kLineFeed, start, true);
        const uint32_t end = found < 0 ? length : uint32_t(found);
        fn(start, end);
        start = end + 1;
    }
}
} // namespace

// Takes whole words from start while they fit and returns how many characters they cover, spaces
// and line feed included, so callers advance by the result. With glyphs 10 wide, "ab cd" in width
// 35 takes "ab " (30), then stops because "cd" would make 50, and returns 3. Zero means that the
// text is at its end or that nothing was taken.
uint32_t CFont::CountFitFrom(const DString& text, uint32_t start, uint32_t end, int32_t width, DString* outLine,
                             bool breakWords)
{
    // Widths compare unsigned: 0 lets nothing fit, a negative width is huge.
    const uint32_t limit = uint32_t(width);
    uint32_t count = 0;
    uint32_t used = 0;
    uint32_t position = start;
    bool lineEnd = false;
    while (position < end && text.GetAt(position) != 0)
    {
        // The word: one space, or the characters up to the next space or line
        // feed together with it.
        uint32_t wordEnd = position;
        uint32_t wordWidth = 0;
        if (text.GetAt(position) == kSpace)
        {
            wordEnd = position + 1;
            wordWidth = GetCharWidth(kSpace);
        }
        else
        {
            while (wordEnd < end)
            {
                const uint32_t code = text.GetAt(wordEnd);
                if (code == 0)
                    break;
                // The space that ends a word counts towards its width; a line feed is below 20 and
                // adds nothing.
                wordWidth += code >= kFirstDrawnCode ? GetCharWidth(code) : 0;
                ++wordEnd;
                if (code == kSpace)
                    break;
                if (code == kLineFeed)
                {
                    lineEnd = true;
                    break;
                }
            }
        }
        // The line must stay narrower than the limit: a width equal to it does not fit.
        if (used + wordWidth >= limit)
            break;
        if (outLine)
            outLine->AppendString(text.MidN(position, wordEnd - position));
        count += wordEnd - position;
        position = wordEnd;
        used += wordWidth;
        // A line feed ends the line even with room left, and is already in count.
        if (lineEnd)
            break;
    }
    // Not even the first word fitted, so used is still 0 and the word is split by characters. With
    // glyphs 10 wide and width 25, "abcdef" gives 2.
    if (count == 0 && !lineEnd && breakWords)
    {
        while (start + count < end)
        {
            const uint32_t code = text.GetAt(start + count);
            if (code == 0)
                break;
            const uint32_t charWidth = code >= kFirstDrawnCode ? GetCharWidth(code) : 0;
            if (used + charWidth >= limit)
                break;
            used += charWidth;
            ++count;
        }
        if (outLine)
            outLine->AppendString(text.MidN(start, count));
    }
    // Trims outLine alone; count still covers the characters removed.
    if (outLine)
        outLine->TrimRight();
    return count;
}

uint32_t CFont::CountCharsThatFit(const DString& text, int32_t width, DString* outLine, bool breakWords)
{
    return CountFitFrom(text, 0, text.GetLength(), width, outLine, breakWords);
}

DString* CFont::WrapText(DString* out, const DString& text, int32_t width)
{
    // Built apart from *out, so out may point to text itself.
    DString result;
    const uint32_t length = text.GetLength();
    result.Reserve(length);
    uint32_t position = 0;
    uint32_t n = CountFitFrom(text, position, length, width, nullptr, true);
    while (n != 0)
    {
        // The spaces and line feed at the end of a piece are left out, as the loop adds its own
        // line feed. With glyphs 10 wide and width 35, "ab cd" becomes "ab\ncd". Position still
        // moves by the full n.
        uint32_t keep = n;
        while (keep > 0)
        {
            const char16_t last = text.GetAt(position + keep - 1);
            if (last != kSpace && last != kLineFeed)
                break;
            --keep;
        }
        result.AppendString(text.MidN(position, keep));
        position += n;
        // No line feed follows the last piece, so "ab\n" comes out as "ab".
        if (position < length)
            result += '\n';
        n = CountFitFrom(text, position, length, width, nullptr, true);
    }
    *out = result;
    return out;
}

DString* CFont::WrapTextA(DString* out, const char* text, int32_t width)
{
    return WrapText(out, DString(text), width);
}

int32_t CFont::CountWrappedLines(const char* text, int32_t width)
{
    const DString whole(text);
    const uint32_t length = whole.GetLength();
    int32_t lines = 0;
    uint32_t position = 0;
    while (position < length)
    {
        const uint32_t n = CountFitFrom(whole, position, length, width, nullptr, true);
        ++lines;
        // Nothing fits while text remains: the rest counts as one line.
        if (n == 0)
            break;
        position += n;
    }
    return lines;
}

// Draws at the anchor that align refers to; width decides only where lines break. With a null dest
// it measures. The returned height includes the gap after the last line.
int32_t CFont::DrawWrappedText(CFrameInterface* dest, int32_t x, int32_t y, const DString& text, int32_t width,
                               int32_t lineGap, int32_t align)
{
    const uint32_t length = text.GetLength();
    int32_t height = 0;
    uint32_t position = 0;
    // Limits how many leading spaces a line may drop: for the first line the whole text, later as
    // many as the line before took in characters.
    uint32_t skip = length;
    for (;;)
    {
        while (position < length && text.GetAt(position) == kSpace && skip != 0)
        {
            ++position;
            --skip;
        }
        DString line;
        const uint32_t n = CountFitFrom(text, position, length, width, &line, true);
        if (n == 0)
            break;
        position += n;
        if (dest)
            DrawText(dest, x, y + height, line, align, 0);
        height += int32_t(GetLineSpacing()) + lineGap;
        skip = n;
    }
    return height;
}

// One loop for drawing and measuring, so both break lines alike. The first line uses the first
// margins and justification, later ones the other set. A null dest draws nothing, and widths are
// worked out when an out pointer asks for them. The paragraph comes without its line feed, since
// the callers split there.
int32_t CFont::RunBoxLayout(CFrameInterface* dest, int32_t x, int32_t y, const DString& paragraph, const BoxParams& box,
                            int32_t* height, uint32_t* outWidest, uint32_t* outLastRight)
{
    const uint32_t length = paragraph.GetLength();
    const bool measure = outWidest || outLastRight;
    int32_t lines = 0;
    int32_t yo = 0;
    uint32_t position = 0;
    uint32_t skip = length;
    int32_t justify = box.firstJustify;
    int32_t left = box.firstLeft;
    int32_t available = box.width - box.firstLeft - box.firstRight;
    const int32_t otherAvailable = box.width - box.otherLeft - box.otherRight;
    uint32_t right = 0;

    // The widest edge only grows, so the caller must reset it before the first paragraph; the last
    // edge is overwritten by each line, so the final one stays.
    auto report = [&](uint32_t edge) {
        if (outWidest && edge > *outWidest)
            *outWidest = edge;
        if (outLastRight)
            *outLastRight = edge;
    };

    for (;;)
    {
        while (position < length && paragraph.GetAt(position) == kSpace && skip != 0)
        {
            ++position;
            --skip;
        }
        DString line;
        // A line at least as wide as the following ones may break inside a
        // word; a narrower one leaves the word to the next line.
        const bool breakWords = uint32_t(available) >= uint32_t(otherAvailable);
        const uint32_t n = CountFitFrom(paragraph, position, length, available, &line, breakWords);
        if (n != 0)
        {
            position += n;
            if (dest)
            {
                // DrawText aligns around the x it gets, so this is the middle or the right end of
                // the free width. With left 20 and available 180, centred text is anchored at x +
                // 110 and right-aligned text at x + 200.
                int32_t lineX = x + left;
                if (justify == 1)
                    lineX += int32_t(uint32_t(available) >> 1);
                else if (justify == 2)
                    lineX += available;
                DrawText(dest, lineX, y + yo, line, justify, 0);
            }
            if (measure)
            {
                // The right edge counted from the box's left side, margin included. With left 20,
                // available 180 and a line of 100, it is 120 for left, 160 for centred and 200 for
                // right justification.
                const uint32_t lineWidth = GetTextWidthD(line, -1);
                if (justify == 1)
                    right = uint32_t(left) + ((lineWidth + uint32_t(available)) >> 1);
                else if (justify == 2)
                    right = uint32_t(left + available);
                else
                    right = uint32_t(left) + lineWidth;
                report(right);
            }
            skip = n;
        }
        else if (uint32_t(available) < uint32_t(otherAvailable))
        {
            // The text moves on to the next, wider line; this one stays empty.
            if (measure)
                report(right);
            skip = 0;
        }
        else
        {
            // From the second line on available equals otherAvailable, so a result of 0 ends up
            // here; at most one line is left empty and the loop ends.
            break;
        }
        ++lines;
        yo += int32_t(GetLineSpacing()) + box.gap;
        justify = box.otherJustify;
        left = box.otherLeft;
        available = otherAvailable;
    }
    // Added to, not set, so heights of several paragraphs can build up in one variable.
    if (height)
        *height += yo;
    return lines;
}

int32_t CFont::DrawBoxLine(CFrameInterface* dest, int32_t x, int32_t* y, const DString& paragraph, const BoxParams& box)
{
    // The start y goes in by value and the same variable receives the height, so *y ends below
    // this paragraph, where DrawTextInBox starts the next one.
    return RunBoxLayout(dest, x, *y, paragraph, box, y, nullptr, nullptr);
}

int32_t CFont::LayoutLine(const DString& paragraph, const BoxParams& box, uint32_t* outWidest, uint32_t* outLastRight)
{
    return RunBoxLayout(nullptr, 0, 0, paragraph, box, nullptr, outWidest, outLastRight);
}

int32_t CFont::DrawTextInBox(CFrameInterface* dest, int32_t x, int32_t y, const DString& text, const BoxParams& box)
{
    int32_t lines = 0;
    ForEachParagraph(text, [&](uint32_t start, uint32_t end) {
        lines += DrawBoxLine(dest, x, &y, text.MidN(start, end - start), box);
    });
    return lines;
}

// Needs m_wrap.identity and m_wrap.box set first, as GetWrappedTextHeight does. It keeps a copy of
// the text for later comparison.
void CFont::LayoutWrappedText()
{
    ++m_layoutCount;
    m_wrap.widest = 0;
    m_wrap.text = *m_wrap.identity;
    int32_t lines = 0;
    const DString& text = m_wrap.text;
    ForEachParagraph(text, [&](uint32_t start, uint32_t end) {
        lines += LayoutLine(text.MidN(start, end - start), m_wrap.box, &m_wrap.widest, &m_wrap.lastRight);
    });
    m_wrap.lines = lines;
    // Gaps count between lines only: 3 lines with spacing 12 and gap 2 are 40 high. RunBoxLayout,
    // when drawing, also adds one after the last line.
    m_wrap.height = int32_t(uint32_t(lines - 1) * uint32_t(m_wrap.box.gap) + uint32_t(lines) * GetLineSpacing());
}

int32_t CFont::GetWrappedTextHeight(const DString& text, const BoxParams& box)
{
    // The address alone is not enough, as the same string object may hold new text; equal text at
    // another address is laid out again. The stored address is followed only right after it was
    // set from text, so a string destroyed later does no harm here.
    if (!(m_wrap.identity == &text && m_wrap.text.Compare(text) == 0 && m_wrap.box == box))
    {
        m_wrap.identity = &text;
        m_wrap.box = box;
        LayoutWrappedText();
    }
    return m_wrap.height;
}

int32_t CFont::GetWrappedTextWidth(const DString& text, const BoxParams& box)
{
    // Called for its effect: it brings m_wrap.widest up to date for this text and box.
    GetWrappedTextHeight(text, box);
    return int32_t(m_wrap.widest);
}
