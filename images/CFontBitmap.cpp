/*
 * Cuts a hand-drawn strip into one frame per character code and answers glyph requests from those
 * frames. The first GetGlyph finds the strip by the name of the font's object file and hands it to
 * CutGlyphs, which walks the codes in order, moves a left edge along the strip and stores a frame
 * for each code. From then on requests go straight to CFont::GetGlyph. The code range and the
 * fixed-width flag are read during the cut, so they must be set before the first glyph request.
 */
#include "images/CFontBitmap.h"

#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/FrameList.h"
#include "objects/CBoolProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/EditorHooks.h"

IMPLEMENT_CLASS(CFontBitmap, CFont, 3.0f, &CFontBitmap::RegisterProperties);

namespace
{
// The font list's extension with its dot: ".FONT.TXT".
constexpr uint32_t kFontExtensionLength = 9;

// A dot is a pixel with alpha other than 0, whatever its colour; a pixel that cannot be read
// counts as no dot.
bool IsDot(CFrame* strip, int32_t x, int32_t y)
{
    CColor color;
    return strip->GetPixelColor(x, y, &color) && color.alpha != 0;
}
} // namespace

void CFontBitmap::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(
        new CUIntProperty("Bitmap/First ASCII", Member(&CFontBitmap::m_firstCode), kShown, 32, {}, 0, 255));
    info.AddProperty(new CUIntProperty("Bitmap/Last ASCII", Member(&CFontBitmap::m_lastCode), kShown, 125, {}, 0, 255));
    info.AddProperty(new CBoolProperty("Load/Fixed Width", Member(&CFontBitmap::m_fixedWidth), kShown, false, {}));
    info.AddProperty(new CUIntProperty("Height Without Decenders", Member(&CFontBitmap::m_lineHeight),
                                       CPropertyDescriptor::kEditorHidden, 0, {}, 0, 0xFFFFFFFFu));
}

CFontBitmap::CFontBitmap()
{
    ConstructOwnPropertyValues();
}

CFontBitmap::~CFontBitmap()
{
    DestructOwnPropertyValues();
}

CFrame* CFontBitmap::GetGlyph(uint32_t code)
{
    if (!m_cut)
    {
        // Set before the lookup, so a font without a file name is not looked up again on later
        // requests.
        m_cut = true;
        // A font that no file holds has no strip; its glyphs come from FreeType.
        DString path;
        if (GetObjectFileName(this, &path) && path.GetLength() > kFontExtensionLength)
        {
            // "Fonts/Title.FONT.TXT" has 20 characters; without the last 9 it leaves
            // "Fonts/Title". The length test above ensures that at least one character remains.
            const DString name = path.MidN(0, path.GetLength() - kFontExtensionLength);
            CutGlyphs(FrameList_FindOrReport(name.CStr()));
        }
    }
    return CFont::GetGlyph(code);
}

void CFontBitmap::CutGlyphs(CFrame* strip)
{
    const uint32_t first = m_firstCode;
    const uint32_t last = m_lastCode;
    // Also guards the division below: first 126 with last 125 would give a divisor of 0.
    if (first > last)
        return;
    const int32_t height = strip->GetHeight();
    const int32_t width = strip->GetWidth();
    // Codes 32 to 125 are 94 cells, so a strip 950 wide gives cells of 10 and leaves its last 10
    // columns unused.
    const int32_t cell = int32_t(uint32_t(width) / (last - first + 1));

    int32_t glyphHeight = height;
    int32_t top = 0;
    int32_t x0 = 0;
    if (m_fixedWidth)
    {
        m_lineHeight = uint32_t(height);
    }
    else
    {
        // Column 0 and the bottom row hold the dots only.
        glyphHeight = height - 1;
        x0 = 1;
        // The top line is looked for in the upper half, the baseline from the row after it. With
        // height 33, half is 16; dots at rows 3 and 25 give top 3, start 4 and a line height of
        // 25.
        const int32_t half = (height - 1) / 2;
        int32_t start = half;
        top = -1;
        for (int32_t y = 0; y <= half; ++y)
            if (IsDot(strip, 0, y))
            {
                top = y;
                start = y + 1;
                break;
            }
        if (top < 0)
            top = 0;
        // Without a baseline dot the line height is the strip's height less the dot row.
        m_lineHeight = uint32_t(height - 1);
        for (int32_t y = start; y < height; ++y)
            if (IsDot(strip, 0, y))
            {
                m_lineHeight = uint32_t(y);
                break;
            }
    }

    CBlitType* normal = BlitType_GetNormal();
    // Starts past column 0, whose dots mark rows and not glyph ends.
    int32_t searchStart = x0;
    for (uint32_t code = first; code <= last; ++code)
    {
        CFrame* glyph = new CFrame;
        int32_t x1 = x0;
        if (x0 >= width - 1)
        {
            // The strip is used up: a blank cell.
            glyph->Create(uint32_t(cell), uint32_t(glyphHeight), strip->GetBitDepth());
        }
        else
        {
            if (m_fixedWidth)
            {
                x1 = x0 + cell;
            }
            else
            {
                x1 = width;
                for (int32_t x = searchStart; x < width; ++x)
                    if (IsDot(strip, x, height - 1))
                    {
                        x1 = x;
                        break;
                    }
                // The dot's column is also the next glyph's first column, so the search resumes
                // after it; otherwise that glyph would end where it starts. Dots at 9 and 15 give
                // columns 1 to 8, then 9 to 14.
                searchStart = x1 + 1;
            }
            glyph->Create(uint32_t(x1 - x0), uint32_t(glyphHeight), 32);
            if (normal)
                glyph->DrawAt(strip, -x0, 0, normal);
            ConvertGlyphForScreen(glyph);
        }
        glyph->SetOffset(0, int16_t(-top));
        StoreGlyph(code, glyph);
        // A blank cell left x1 equal to x0, so the codes after it come out blank too.
        x0 = x1;
    }
}
