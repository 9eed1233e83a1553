// The words in the data set's face: a line of text set as a mask of ink,
// fitted to a width and drawn with an edge and a shadow.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "images/CFrame.h"
#include "images/FontFace.h"
#include "tools/gamedata/Canvas.h"

namespace gamedata
{

// Turns text into a mask cropped to its ink, then stamps that mask on a canvas around a centre
// point. SetWords opens the face anew on each call from the path WordsFace holds, so assigning
// through the returned reference affects later masks only. SetWordsToFit repeats SetWords at
// smaller sizes, and DrawWords needs just a finished mask, no font.
std::string& WordsFace()
{
    static std::string path = "Resources/!default.ttf";
    return path;
}

Words SetWords(const char* text, float pointSize)
{
    FreeTypeFace face(WordsFace().c_str(), pointSize);
    const CColor white(255, 255, 255);
    // The glyph cells side by side, as the fonts lay a line out.
    std::vector<CFrame> glyphs(std::char_traits<char>::length(text));
    int lineWidth = 0;
    int lineHeight = 0;
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        face.RenderGlyph(&glyphs[i], uint8_t(text[i]), &white);
        glyphs[i].SetOffset(0, 0); // rows from the cell's top, the baseline at the ascent
        lineWidth += glyphs[i].GetWidth();
        lineHeight = std::max(lineHeight, int(glyphs[i].GetHeight()));
    }
    std::vector<uint8_t> line(size_t(lineWidth) * size_t(lineHeight), 0);
    // The box starts inside out, so the first ink pixel sets all four sides; with no ink, right
    // stays below left and the default Words is returned.
    int left = lineWidth, right = -1, top = lineHeight, bottom = -1;
    int pen = 0;
    for (CFrame& glyph : glyphs)
    {
        // Only pixels with at least half alpha count as ink, so the mask has hard edges.
        for (int y = 0; y < glyph.GetHeight(); ++y)
            for (int x = 0; x < glyph.GetWidth(); ++x)
                if ((glyph.GetPixel(x, y) >> 24) >= 128)
                {
                    line[size_t(y * lineWidth + pen + x)] = 1;
                    left = std::min(left, pen + x);
                    right = std::max(right, pen + x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        pen += glyph.GetWidth();
    }
    Words words;
    if (right < left)
        return words;
    // Both ends are inclusive: ink in columns 3 to 10 is 8 wide.
    words.width = right - left + 1;
    words.height = bottom - top + 1;
    words.ink.resize(size_t(words.width) * size_t(words.height));
    for (int y = 0; y < words.height; ++y)
        for (int x = 0; x < words.width; ++x)
            words.ink[size_t(y * words.width + x)] = line[size_t((top + y) * lineWidth + left + x)];
    return words;
}

Words SetWordsToFit(const char* text, float pointSize, int maxWidth)
{
    Words words = SetWords(text, pointSize);
    // The last try can still be too wide, and a fractional size can end below 6: 6.5 gives 5.5.
    while (words.width > maxWidth && pointSize > 6.0f)
    {
        pointSize -= 1.0f;
        words = SetWords(text, pointSize);
    }
    return words;
}

void DrawWords(CFrame& frame, const Words& words, int centreX, int centreY, const CColor& colour, const CColor& edge,
               int thickness, const CColor& shadow, int drop)
{
    const int left = centreX - words.width / 2;
    const int top = centreY - words.height / 2;
    std::vector<std::pair<int, int>> grown;
    for (int y = -thickness; y < words.height + thickness; ++y)
        for (int x = -thickness; x < words.width + thickness; ++x)
        {
            // Ink within a square of the thickness counts, so thickness 1 searches 3 x 3 pixels
            // and asks At for coordinates from -2, outside the mask.
            bool near = false;
            for (int dy = -thickness; dy <= thickness && !near; ++dy)
                for (int dx = -thickness; dx <= thickness && !near; ++dx)
                    near = words.At(x + dx, y + dy);
            if (near)
                grown.emplace_back(left + x, top + y);
        }
    // Shadow, edge and letters go down in this order because each overwrites the one before; the
    // grown shape includes the letters' own pixels.
    if (drop > 0)
        for (const auto& [x, y] : grown)
            frame.SetPixel(x + drop, y + drop, shadow);
    for (const auto& [x, y] : grown)
        frame.SetPixel(x, y, edge);
    for (int y = 0; y < words.height; ++y)
        for (int x = 0; x < words.width; ++x)
            if (words.At(x, y))
                frame.SetPixel(left + x, top + y, colour);
}

} // namespace gamedata
