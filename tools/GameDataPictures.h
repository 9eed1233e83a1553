#pragma once
// The pictures of the game's data set, drawn from fixed code with the
// frames' own drawing operations (lines, rectangles, pixels), so the same
// tree always gives the same pixels. Each painter creates its frame: 32-bit
// with alpha for frames and sequence frames, 24-bit and power-of-two for
// the window textures. Words are drawn in the data set's own face through
// the engine's FreeType glue.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/Color.h"
#include "foundation/FrameRect.h"
#include "images/CFrame.h"
#include "images/FontFace.h"

namespace gamedata {

struct Point
{
    float x;
    float y;
};

// Fills the polygon (any simple outline) by rows, sampling pixel centres
// with the even-odd rule.
inline void FillPolygon(CFrame& frame, const std::vector<Point>& points, const CColor& colour)
{
    const int height = frame.GetHeight();
    for (int y = 0; y < height; ++y)
    {
        const float yc = float(y) + 0.5f;
        std::vector<float> crossings;
        for (size_t i = 0; i < points.size(); ++i)
        {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc))
                crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
        {
            // Pixels whose centres lie inside [left, right).
            const int first = int(std::ceil(crossings[i] - 0.5f));
            const int last = int(std::ceil(crossings[i + 1] - 0.5f)) - 1;
            if (last >= first)
                frame.DrawLine(first, y, last, y, colour);
        }
    }
}

inline void FillBox(CFrame& frame, int left, int top, int right, int bottom, const CColor& colour)
{
    const FrameRect rect{left, top, right, bottom};
    frame.FillRect(&rect, colour);
}

inline bool IsOpaque(CFrame& frame, int x, int y)
{
    return x >= 0 && y >= 0 && x < frame.GetWidth() && y < frame.GetHeight() && (frame.GetPixel(x, y) >> 24) != 0;
}

// Paints the rim of the drawn shape (opaque pixels with a transparent or
// missing side neighbour) in the colour, so a white shape reads on any
// background and its extent stays what was drawn.
inline void PaintRim(CFrame& frame, const CColor& colour)
{
    std::vector<std::pair<int, int>> rim;
    for (int y = 0; y < frame.GetHeight(); ++y)
        for (int x = 0; x < frame.GetWidth(); ++x)
            if (IsOpaque(frame, x, y) && (!IsOpaque(frame, x - 1, y) || !IsOpaque(frame, x + 1, y) ||
                                          !IsOpaque(frame, x, y - 1) || !IsOpaque(frame, x, y + 1)))
                rim.emplace_back(x, y);
    for (const auto& [x, y] : rim)
        frame.SetPixel(x, y, colour);
}

inline void NewCanvas(CFrame& frame, uint32_t width, uint32_t height, uint32_t depth = 32)
{
    frame.Create(width, height, depth);
    frame.Clear();
}

const CColor kBlack(0, 0, 0);
const CColor kWhite(255, 255, 255);
const CColor kActive(255, 214, 64); // the "-ing" cursors: the drag is under way

// An arrow along (dx, dy) (a unit vector) through the centre: a shaft of
// width 3 and a head at each end when twoHeads, else only at the far end.
inline void PaintArrow(CFrame& frame, Point centre, Point dir, float length, bool twoHeads, const CColor& fill)
{
    const Point side{-dir.y, dir.x};
    const float head = 5.0f;
    const float headWidth = 5.0f;
    const float shaft = 1.5f;
    auto at = [&](float along, float across) {
        return Point{centre.x + dir.x * along + side.x * across, centre.y + dir.y * along + side.y * across};
    };
    const float back = twoHeads ? -(length - head) : -length;
    FillPolygon(frame, {at(back, -shaft), at(length - head, -shaft), at(length - head, shaft), at(back, shaft)}, fill);
    FillPolygon(frame, {at(length, 0), at(length - head, headWidth), at(length - head, -headWidth)}, fill);
    if (twoHeads)
        FillPolygon(frame, {at(-length, 0), at(-length + head, -headWidth), at(-length + head, headWidth)}, fill);
}

constexpr float kDiagonal = 0.70710678f;

// --- words ---------------------------------------------------------------------------------

// The face words are drawn in, the one every font of the set uses. The
// generator's data folder is its output, where the face is copied before
// any picture is made; a test points this at the sources.
inline std::string& WordsFace()
{
    static std::string path = "Resources/!default.ttf";
    return path;
}

// A line of text as a mask cropped to its ink: a pixel is ink where the
// face covers at least half of it, so drawn words stay opaque or clear.
struct Words
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;

    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y * width + x)]; }
};

inline Words SetWords(const char* text, float pointSize)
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
    int left = lineWidth, right = -1, top = lineHeight, bottom = -1;
    int pen = 0;
    for (CFrame& glyph : glyphs)
    {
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
    words.width = right - left + 1;
    words.height = bottom - top + 1;
    words.ink.resize(size_t(words.width) * size_t(words.height));
    for (int y = 0; y < words.height; ++y)
        for (int x = 0; x < words.width; ++x)
            words.ink[size_t(y * words.width + x)] = line[size_t((top + y) * lineWidth + left + x)];
    return words;
}

// The largest whole point size up to pointSize whose ink fits the width.
inline Words SetWordsToFit(const char* text, float pointSize, int maxWidth)
{
    Words words = SetWords(text, pointSize);
    while (words.width > maxWidth && pointSize > 6.0f)
    {
        pointSize -= 1.0f;
        words = SetWords(text, pointSize);
    }
    return words;
}

// Draws the words with their ink centred on (centreX, centreY): their
// shape grown by the thickness is laid down as a shadow shifted by
// (drop, drop) (none for 0), then in the edge colour, then the letters.
inline void DrawWords(CFrame& frame, const Words& words, int centreX, int centreY, const CColor& colour,
                      const CColor& edge, int thickness, const CColor& shadow, int drop)
{
    const int left = centreX - words.width / 2;
    const int top = centreY - words.height / 2;
    std::vector<std::pair<int, int>> grown;
    for (int y = -thickness; y < words.height + thickness; ++y)
        for (int x = -thickness; x < words.width + thickness; ++x)
        {
            bool near = false;
            for (int dy = -thickness; dy <= thickness && !near; ++dy)
                for (int dx = -thickness; dx <= thickness && !near; ++dx)
                    near = words.At(x + dx, y + dy);
            if (near)
                grown.emplace_back(left + x, top + y);
        }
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

// --- blanks --------------------------------------------------------------------------------

inline void PaintBlank(CFrame& frame)
{
    NewCanvas(frame, 1, 1);
}

// --- cursors (23 x 23 with the centre at 11.5, except the arrow) -----------------------------

// The pointer: its tip is the top-left pixel, where it acts.
inline void PaintArrowCursor(CFrame& frame)
{
    NewCanvas(frame, 12, 19);
    FillPolygon(frame, {{0, -0.6f}, {11.5f, 11.5f}, {7, 11.5f}, {10, 17.5f}, {7.5f, 18.7f}, {4.5f, 12.7f}, {0, 16.5f}}, kWhite);
    PaintRim(frame, kBlack);
}

// A cursor made of white boxes (left, top, right, bottom) with a black rim.
inline void PaintBoxes(CFrame& frame, uint32_t width, uint32_t height, std::initializer_list<FrameRect> boxes)
{
    NewCanvas(frame, width, height);
    for (const FrameRect& box : boxes)
        FillBox(frame, box.left, box.top, box.right, box.bottom, kWhite);
    PaintRim(frame, kBlack);
}

inline void PaintTextCursor(CFrame& frame)
{
    PaintBoxes(frame, 9, 21, {{0, 0, 9, 3}, {0, 18, 9, 21}, {3, 0, 6, 21}});
}

constexpr Point kCentre{11.5f, 11.5f};

inline void PaintDoubleArrow(CFrame& frame, Point dir, const CColor& fill)
{
    NewCanvas(frame, 23, 23);
    PaintArrow(frame, kCentre, dir, 11.0f, true, fill);
    PaintRim(frame, kBlack);
}

inline void PaintFourWay(CFrame& frame, const CColor& fill)
{
    NewCanvas(frame, 23, 23);
    PaintArrow(frame, kCentre, {1, 0}, 11.0f, true, fill);
    PaintArrow(frame, kCentre, {0, 1}, 11.0f, true, fill);
    PaintRim(frame, kBlack);
}

// A double arrow with a bar across its middle: a value set along one axis.
inline void PaintSetAxis(CFrame& frame, Point dir)
{
    NewCanvas(frame, 23, 23);
    PaintArrow(frame, kCentre, dir, 11.0f, true, kWhite);
    PaintArrow(frame, kCentre, {dir.y, dir.x}, 5.5f, false, kWhite);
    PaintArrow(frame, kCentre, {-dir.y, -dir.x}, 5.5f, false, kWhite);
    FillBox(frame, 9, 9, 14, 14, kWhite);
    PaintRim(frame, kBlack);
}

// Cross hairs with an open centre: a point set in both axes.
inline void PaintSetXY(CFrame& frame)
{
    PaintBoxes(frame, 23, 23, {{10, 0, 13, 9}, {10, 14, 13, 23}, {0, 10, 9, 13}, {14, 10, 23, 13}});
    frame.SetPixel(11, 11, kBlack);
}

// A bold arrow head over a bar: the list scrolls a page that way.
inline void PaintPage(CFrame& frame, Point dir)
{
    NewCanvas(frame, 23, 23);
    const Point side{-dir.y, dir.x};
    auto at = [&](float along, float across) {
        return Point{kCentre.x + dir.x * along + side.x * across, kCentre.y + dir.y * along + side.y * across};
    };
    FillPolygon(frame, {at(10.5f, 0), at(-2.5f, 10.5f), at(-2.5f, -10.5f)}, kWhite);
    FillPolygon(frame, {at(-5.5f, -10.5f), at(-5.5f, 10.5f), at(-10.5f, 10.5f), at(-10.5f, -10.5f)}, kWhite);
    PaintRim(frame, kBlack);
}

inline void PaintSetXCursor(CFrame& f) { PaintSetAxis(f, {1, 0}); }
inline void PaintSetYCursor(CFrame& f) { PaintSetAxis(f, {0, 1}); }
inline void PaintCanMoveCursor(CFrame& f) { PaintFourWay(f, kWhite); }
inline void PaintMovingCursor(CFrame& f) { PaintFourWay(f, kActive); }
inline void PaintCanMoveXCursor(CFrame& f) { PaintDoubleArrow(f, {1, 0}, kWhite); }
inline void PaintMovingXCursor(CFrame& f) { PaintDoubleArrow(f, {1, 0}, kActive); }
inline void PaintCanMoveYCursor(CFrame& f) { PaintDoubleArrow(f, {0, 1}, kWhite); }
inline void PaintMovingYCursor(CFrame& f) { PaintDoubleArrow(f, {0, 1}, kActive); }
inline void PaintCanResizeCursor(CFrame& f) { PaintDoubleArrow(f, {kDiagonal, kDiagonal}, kWhite); }
inline void PaintResizingCursor(CFrame& f) { PaintDoubleArrow(f, {kDiagonal, kDiagonal}, kActive); }
inline void PaintCanResizeOtherCursor(CFrame& f) { PaintDoubleArrow(f, {kDiagonal, -kDiagonal}, kWhite); }
inline void PaintResizingOtherCursor(CFrame& f) { PaintDoubleArrow(f, {kDiagonal, -kDiagonal}, kActive); }
inline void PaintPageUpCursor(CFrame& f) { PaintPage(f, {0, -1}); }
inline void PaintPageDownCursor(CFrame& f) { PaintPage(f, {0, 1}); }
inline void PaintPageLeftCursor(CFrame& f) { PaintPage(f, {-1, 0}); }
inline void PaintPageRightCursor(CFrame& f) { PaintPage(f, {1, 0}); }

// The polygon tool's cursors, all acting at their centre: a plus where a
// press adds a point, a cross where a dragged point would merge away, and
// an open square round a dot where a press starts a new polygon.
inline void PaintAddPointCursor(CFrame& f)
{
    PaintBoxes(f, 23, 23, {{10, 2, 13, 21}, {2, 10, 21, 13}});
}
inline void PaintDeletePointCursor(CFrame& f)
{
    NewCanvas(f, 23, 23);
    FillPolygon(f, {{2, 4}, {4, 2}, {21, 19}, {19, 21}}, kWhite);
    FillPolygon(f, {{19, 2}, {21, 4}, {4, 21}, {2, 19}}, kWhite);
    PaintRim(f, kBlack);
}
inline void PaintNewPolygonCursor(CFrame& f)
{
    PaintBoxes(f, 23, 23, {{2, 2, 21, 5}, {2, 18, 21, 21}, {2, 2, 5, 21}, {18, 2, 21, 21}, {10, 10, 13, 13}});
}

// --- list box icons (16 x 16) -------------------------------------------------------------------

const CColor kFolderRim(110, 78, 20);
const CColor kFolderBack(214, 168, 58);
const CColor kFolderFront(246, 206, 96);

inline void PaintFolderClosedIcon(CFrame& frame)
{
    NewCanvas(frame, 16, 16);
    FillBox(frame, 1, 2, 7, 5, kFolderBack);
    FillBox(frame, 1, 4, 15, 14, kFolderFront);
    PaintRim(frame, kFolderRim);
    frame.DrawLine(2, 5, 13, 5, kFolderBack);
}

inline void PaintFolderOpenIcon(CFrame& frame)
{
    NewCanvas(frame, 16, 16);
    FillBox(frame, 1, 2, 7, 5, kFolderBack);
    FillBox(frame, 1, 4, 14, 14, kFolderBack);
    FillPolygon(frame, {{4, 7}, {16, 7}, {13, 14}, {1, 14}}, kFolderFront);
    PaintRim(frame, kFolderRim);
    frame.DrawLine(4, 7, 15, 7, kFolderRim);
    frame.DrawLine(4, 7, 1, 13, kFolderRim);
}

// The picture of a round without a thumbnail: a folder on a dark ground, the
// thumbnail's size (105 x 80), opaque so nothing is cropped.
inline void PaintLargeFolder(CFrame& frame)
{
    NewCanvas(frame, 105, 80);
    FillBox(frame, 0, 0, 105, 80, CColor(28, 34, 48));
    FillBox(frame, 22, 14, 50, 24, kFolderBack);
    FillBox(frame, 22, 20, 84, 66, kFolderBack);
    FillPolygon(frame, {{32, 32}, {90, 32}, {80, 66}, {22, 66}}, kFolderFront);
    frame.DrawLine(32, 32, 89, 32, kFolderRim);
    frame.DrawLine(32, 32, 22, 65, kFolderRim);
}

// The image browser's way up: a folder with an arrow pointing up, the size
// of "Large Folder".
inline void PaintParentFolder(CFrame& frame)
{
    PaintLargeFolder(frame);
    FillPolygon(frame, {{56, 36}, {70, 48}, {61, 48}, {61, 60}, {51, 60}, {51, 48}, {42, 48}}, kFolderRim);
}

inline void PaintFileIcon(CFrame& frame)
{
    NewCanvas(frame, 16, 16);
    FillPolygon(frame, {{2, 0}, {10, 0}, {14, 4}, {14, 16}, {2, 16}}, kWhite);
    PaintRim(frame, CColor(64, 64, 72));
    frame.DrawLine(9, 1, 9, 4, CColor(64, 64, 72));
    frame.DrawLine(9, 4, 12, 4, CColor(64, 64, 72));
    for (int y = 7; y <= 13; y += 3)
        frame.DrawLine(4, y, 11, y, CColor(150, 150, 170));
}

// --- window textures (24-bit, power-of-two, seamless when tiled) --------------------------------

// A small fixed variation per pixel; any pattern repeats seamlessly on the
// tile, so no seed or clock is needed.
inline int Grain(int x, int y)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) & 7u) - 3;
}

inline uint8_t Channel(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

inline void PaintWindowTexture(CFrame& frame)
{
    NewCanvas(frame, 64, 64, 24);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // Faint diagonal weave, period 16 both ways.
            const int weave = ((x + y) % 16 == 0 || (x - y + 64) % 16 == 0) ? 6 : 0;
            const int g = Grain(x, y) + weave;
            frame.SetPixel(x, y, CColor(Channel(62 + g), Channel(72 + g), Channel(92 + g)));
        }
}

inline void PaintWindowTitleTile(CFrame& frame)
{
    NewCanvas(frame, 64, 32, 24);
    for (int y = 0; y < 32; ++y)
    {
        // Light at the top, darker towards the bottom of the band.
        const int shade = y == 0 ? 40 : -y;
        frame.DrawLine(0, y, 63, y, CColor(Channel(44 + shade), Channel(78 + shade), Channel(150 + shade)));
    }
}

// --- play: balls, the ship and its parts, sparks, "Game Over" ---------------------------------
// Every pixel fully opaque or fully clear and none near black, so the pixel
// collision sees one shape at 16 and 32 bits.

inline void PaintDisc(CFrame& frame, int size, float radius, const CColor& fill, const CColor& rim)
{
    NewCanvas(frame, uint32_t(size), uint32_t(size));
    const float c = float(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = float(x) + 0.5f - c;
            const float dy = float(y) + 0.5f - c;
            if (dx * dx + dy * dy <= radius * radius)
                frame.SetPixel(x, y, fill);
        }
    PaintRim(frame, rim);
}

const CColor kBallFill(214, 220, 232);
const CColor kBallRim(120, 132, 160);
const CColor kShipFill(70, 150, 226);
const CColor kShipRim(40, 90, 170);
const CColor kShieldFill(130, 224, 255);
const CColor kShieldRim(60, 160, 220);

inline void PaintBall(CFrame& frame)
{
    PaintDisc(frame, 18, 9.0f, kBallFill, kBallRim);
}

inline void PaintSmallBall(CFrame& frame)
{
    PaintDisc(frame, 6, 3.0f, kBallFill, kBallRim);
}

inline void PaintSpark(CFrame& frame)
{
    PaintDisc(frame, 4, 2.0f, CColor(255, 236, 120), CColor(255, 170, 60));
}

// The body: a flat hull with raised middle, 60 x 14.
inline void PaintShip(CFrame& frame)
{
    NewCanvas(frame, 60, 14);
    FillPolygon(frame, {{0, 14}, {6, 5}, {20, 5}, {24, 0}, {36, 0}, {40, 5}, {54, 5}, {60, 14}}, kShipFill);
    PaintRim(frame, kShipRim);
}

// The ships a player may choose instead: the default hull in other colours.
inline void PaintColouredShip(CFrame& frame, const CColor& fill, const CColor& rim)
{
    NewCanvas(frame, 60, 14);
    FillPolygon(frame, {{0, 14}, {6, 5}, {20, 5}, {24, 0}, {36, 0}, {40, 5}, {54, 5}, {60, 14}}, fill);
    PaintRim(frame, rim);
}
inline void PaintRedShip(CFrame& frame) { PaintColouredShip(frame, CColor(214, 64, 56), CColor(140, 30, 26)); }
inline void PaintBlueShip(CFrame& frame) { PaintColouredShip(frame, CColor(60, 90, 220), CColor(24, 40, 130)); }

// A shield bar of the half width, 6 high with rounded ends, at the top of a
// frame 26 high: centred on the ship, the bar rides 13 pixels above the
// ship's position, where a falling ball meets it before it reaches the
// hull's side.
inline void PaintShield(CFrame& frame, int halfWidth)
{
    const int w = halfWidth * 2;
    NewCanvas(frame, uint32_t(w), 26);
    FillBox(frame, 0, 1, w, 5, kShieldFill);
    FillBox(frame, 1, 0, w - 1, 6, kShieldFill);
    PaintRim(frame, kShieldRim);
}

inline void PaintSmallShield(CFrame& frame) { PaintShield(frame, 13); }
inline void PaintSmallShield2(CFrame& frame) { PaintShield(frame, 20); }
inline void PaintNormalShield(CFrame& frame) { PaintShield(frame, 16); }
inline void PaintLongShield(CFrame& frame) { PaintShield(frame, 21); }
inline void PaintBiggestShield(CFrame& frame) { PaintShield(frame, 33); }

// A flame pointing down, 6 x 10.
inline void PaintThrust(CFrame& frame)
{
    NewCanvas(frame, 6, 10);
    FillPolygon(frame, {{0, 0}, {6, 0}, {3, 10}}, CColor(255, 170, 50));
    PaintRim(frame, CColor(255, 96, 40));
}

inline void PaintGun(CFrame& frame)
{
    NewCanvas(frame, 4, 8);
    FillBox(frame, 0, 0, 4, 8, CColor(176, 180, 190));
    PaintRim(frame, CColor(110, 116, 130));
}

const CColor kGameOverLetters(255, 226, 200);
const CColor kCompletedGameLetters(255, 220, 110);
const CColor kSplashLetters(214, 228, 255);
const CColor kCompletedRingGameLetters(255, 236, 150);

// The words on a red plate with a lighter inner line, 240 x 60.
inline void PaintGameOver(CFrame& frame)
{
    NewCanvas(frame, 240, 60);
    FillBox(frame, 0, 0, 240, 60, CColor(120, 24, 24));
    FillBox(frame, 1, 1, 239, 59, CColor(200, 52, 52));
    FillBox(frame, 4, 4, 236, 56, CColor(232, 96, 80));
    FillBox(frame, 5, 5, 235, 55, CColor(200, 52, 52));
    const Words words = SetWordsToFit("Game Over", 34.0f, 240 - 2 * 18);
    DrawWords(frame, words, 120, 30, kGameOverLetters, CColor(120, 24, 24), 1, CColor(150, 36, 36), 2);
}

// --- bricks ----------------------------------------------------------------------------------

// A brick filling the 39.5 x 22 cell (40 x 22 with the centre hot spot):
// the face in the colour, a lighter bevel on the top and left, a darker one
// on the bottom and right.
inline void PaintBrick(CFrame& frame, int red, int green, int blue)
{
    NewCanvas(frame, 40, 22);
    FillBox(frame, 0, 0, 40, 22, CColor(Channel(red), Channel(green), Channel(blue)));
    const CColor light(Channel(red + 70), Channel(green + 70), Channel(blue + 70));
    const CColor dark(Channel(red / 2), Channel(green / 2), Channel(blue / 2));
    for (int i = 0; i < 2; ++i)
    {
        frame.DrawLine(i, i, 39 - i, i, light);
        frame.DrawLine(i, i, i, 21 - i, light);
        frame.DrawLine(i, 21 - i, 39 - i, 21 - i, dark);
        frame.DrawLine(39 - i, i + 1, 39 - i, 21 - i, dark);
    }
}

inline void PaintBrickRed(CFrame& f) { PaintBrick(f, 196, 48, 40); }
inline void PaintBrickBlue(CFrame& f) { PaintBrick(f, 48, 92, 200); }
inline void PaintBrickGreen(CFrame& f) { PaintBrick(f, 56, 168, 72); }
inline void PaintBrickYellow(CFrame& f) { PaintBrick(f, 216, 184, 48); }

// The optional brick: pale glass, its face crossed by two thin highlights.
inline void PaintBrickOptional(CFrame& frame)
{
    PaintBrick(frame, 120, 176, 196);
    const CColor shine(220, 244, 250);
    frame.DrawLine(8, 17, 20, 4, shine);
    frame.DrawLine(14, 17, 26, 4, shine);
}

// The three-hit brick: bronze under a steel band along its top (the edge
// that nearly never breaks); each stage after a hit adds a crack.
template <int Cracks>
inline void PaintBrickThreeHit(CFrame& frame)
{
    PaintBrick(frame, 178, 112, 52);
    FillBox(frame, 2, 2, 38, 6, CColor(168, 172, 184));
    frame.DrawLine(2, 6, 37, 6, CColor(96, 98, 110));
    const CColor crack(70, 40, 16);
    if (Cracks >= 1)
    {
        frame.DrawLine(10, 8, 14, 13, crack);
        frame.DrawLine(14, 13, 12, 19, crack);
    }
    if (Cracks >= 2)
    {
        frame.DrawLine(27, 8, 24, 14, crack);
        frame.DrawLine(24, 14, 29, 19, crack);
        frame.DrawLine(14, 13, 24, 14, crack);
    }
}

// The nearly indestructible brick: dark armour plate with four rivets.
inline void PaintBrickArmoured(CFrame& frame)
{
    PaintBrick(frame, 84, 88, 100);
    const CColor rivet(190, 194, 206);
    for (const int x : {5, 33})
        for (const int y : {5, 15})
            FillBox(frame, x, y, x + 2, y + 2, rivet);
}

// The on/off detonator: a dark brick with a lamp, lit when it is on.
template <bool Lit>
inline void PaintBrickOnOff(CFrame& frame)
{
    PaintBrick(frame, 70, 60, 90);
    const CColor lamp = Lit ? CColor(255, 236, 120) : CColor(96, 84, 60);
    std::vector<Point> disc;
    for (int i = 0; i < 16; ++i)
    {
        const float a = float(i) * 6.2831853f / 16.0f;
        disc.push_back({20.0f + 6.0f * std::cos(a), 11.0f + 6.0f * std::sin(a)});
    }
    FillPolygon(frame, disc, lamp);
    if (Lit)
    {
        frame.DrawLine(4, 11, 10, 11, lamp);
        frame.DrawLine(30, 11, 36, 11, lamp);
    }
}

// The nudge brick: olive, with arrows pointing both ways along it.
inline void PaintBrickNudge(CFrame& frame)
{
    PaintBrick(frame, 120, 132, 60);
    const CColor arrow(230, 236, 170);
    FillPolygon(frame, {{5, 11}, {12, 5}, {12, 17}}, arrow);
    FillPolygon(frame, {{35, 11}, {28, 5}, {28, 17}}, arrow);
    FillBox(frame, 12, 10, 28, 13, arrow);
}

// A small square tile for the main menu's title letters (10 x 10, a
// bevel as the bricks have).
inline void PaintTitleTile(CFrame& frame, int red, int green, int blue)
{
    NewCanvas(frame, 10, 10);
    FillBox(frame, 0, 0, 10, 10, CColor(Channel(red), Channel(green), Channel(blue)));
    const CColor light(Channel(red + 70), Channel(green + 70), Channel(blue + 70));
    const CColor dark(Channel(red / 2), Channel(green / 2), Channel(blue / 2));
    frame.DrawLine(0, 0, 9, 0, light);
    frame.DrawLine(0, 0, 0, 9, light);
    frame.DrawLine(0, 9, 9, 9, dark);
    frame.DrawLine(9, 1, 9, 9, dark);
}
inline void PaintTitleTileAmber(CFrame& f) { PaintTitleTile(f, 232, 168, 56); }
inline void PaintTitleTileTeal(CFrame& f) { PaintTitleTile(f, 48, 160, 168); }

// --- the path brick -------------------------------------------------------------------------------

// The path brick's editor marker: a ringed disc with a cross, seen only while the
// level editor shows its editor-only bricks; play never draws it.
inline void PaintPathMarker(CFrame& frame)
{
    const CColor ring(120, 220, 255);
    PaintDisc(frame, 16, 6.5f, CColor(40, 96, 128), ring);
    frame.DrawLine(4, 8, 12, 8, ring);
    frame.DrawLine(8, 4, 8, 12, ring);
}

// --- the brick layer ------------------------------------------------------------------------------

// The plotter draws "Normal": every pixel inside a picture's cropped bounds
// is opaque. The bar spans the play area; the gears sit at its ends, painted
// on a canvas as wide as the bar so that cropping keeps them there; the
// carriage fills with light as it places a brick.
const CColor kLayerSteel(92, 104, 120);
const CColor kLayerEdge(48, 56, 68);
const CColor kLayerBrass(196, 160, 82);
const CColor kLayerLight(255, 214, 64);
constexpr int kLayerBarWidth = 614;
constexpr int kLayerGearSize = 16;

inline void PaintLayerBar(CFrame& frame)
{
    NewCanvas(frame, kLayerBarWidth, 6);
    FillBox(frame, 0, 0, kLayerBarWidth, 6, kLayerEdge);
    FillBox(frame, 0, 1, kLayerBarWidth, 5, kLayerSteel);
    for (int x = 10; x < kLayerBarWidth; x += 20)
        frame.SetPixel(x, 2, kLayerBrass);
}

// A square gear whose two spokes turn a quarter turn over four steps.
inline void PaintLayerGear(CFrame& frame, bool right, int step)
{
    NewCanvas(frame, kLayerBarWidth, kLayerGearSize);
    const int left = right ? kLayerBarWidth - kLayerGearSize : 0;
    FillBox(frame, left, 0, left + kLayerGearSize, kLayerGearSize, kLayerEdge);
    FillBox(frame, left + 1, 1, left + kLayerGearSize - 1, kLayerGearSize - 1, kLayerBrass);
    const float angle = float(step) * 0.39269908f; // an eighth of a half turn
    const float c = 6.0f * std::cos(angle);
    const float s = 6.0f * std::sin(angle);
    const float cx = float(left) + 7.5f;
    const float cy = 7.5f;
    auto spoke = [&](float dx, float dy) {
        frame.DrawLine(int(std::lrint(cx - dx)), int(std::lrint(cy - dy)), int(std::lrint(cx + dx)),
                       int(std::lrint(cy + dy)), kLayerEdge);
    };
    spoke(c, s);
    spoke(-s, c);
}

template <bool Right, int Step>
inline void PaintLayerGearStep(CFrame& f)
{
    PaintLayerGear(f, Right, Step);
}

inline void PaintLayerCarriage(CFrame& frame, int step)
{
    NewCanvas(frame, 28, 14);
    FillBox(frame, 0, 0, 28, 14, kLayerEdge);
    FillBox(frame, 1, 1, 27, 13, kLayerSteel);
    FillBox(frame, 2, 4, 2 + 24 * step / 5, 10, kLayerLight);
}

template <int Step>
inline void PaintLayerCarriageStep(CFrame& f)
{
    PaintLayerCarriage(f, Step);
}

// --- the "Pellorin" skin ------------------------------------------------------------------------

// The skin's texture: the window texture's weave in a warmer, darker tone.
inline void PaintSkinTexture(CFrame& frame)
{
    NewCanvas(frame, 64, 64, 24);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const int weave = ((x + y) % 16 == 0 || (x - y + 64) % 16 == 0) ? 7 : 0;
            const int g = Grain(x, y) + weave;
            frame.SetPixel(x, y, CColor(Channel(58 + g), Channel(52 + g), Channel(70 + g)));
        }
}

constexpr int kSkinRadius = 8;

// A corner picture on a canvas twice the radius each way, its hot spot at
// the canvas centre (the frame's "Center Hot Spot"), the shape in the
// quadrant that reaches into the window from the corner point; cropping
// drops the empty quadrants. sx, sy: +1 for a left or top corner, -1 for a
// right or bottom one. shade(distance from the rounding's centre) gives
// each pixel's colour, alpha 0 for none.
template <class Shade>
inline void PaintSkinQuadrant(CFrame& frame, int sx, int sy, Shade shade)
{
    const int r = kSkinRadius;
    NewCanvas(frame, 2 * r, 2 * r);
    for (int v = -r; v < r; ++v)
        for (int u = -r; u < r; ++u)
        {
            const bool inQuadrant = (sx > 0 ? u >= 0 : u < 0) && (sy > 0 ? v >= 0 : v < 0);
            if (!inQuadrant)
                continue;
            const float a = float(sx > 0 ? u : -1 - u) + 0.5f;
            const float b = float(sy > 0 ? v : -1 - v) + 0.5f;
            const float d = std::hypot(float(r) - a, float(r) - b);
            const CColor colour = shade(a < r && b < r ? d : 0.0f);
            if (colour.alpha)
                frame.SetPixel(r + u, r + v, colour);
        }
}

// The corner's shape in the texture's mean colour: opaque inside the
// rounding, a soft pixel at its edge.
inline void PaintSkinCornerShape(CFrame& frame, int sx, int sy)
{
    PaintSkinQuadrant(frame, sx, sy, [](float d) {
        const float r = float(kSkinRadius);
        const float cover = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
        return CColor(58, 52, 70, uint8_t(std::lround(cover * 255.0f)));
    });
}

// A rim of light (top and left corners) or shade (bottom and right) along
// the rounding, two pixels wide.
inline void PaintSkinCornerRim(CFrame& frame, int sx, int sy)
{
    const bool light = sx > 0 && sy > 0;
    const bool mixed = sx != sy;
    PaintSkinQuadrant(frame, sx, sy, [&](float d) {
        const float r = float(kSkinRadius);
        if (d > r + 0.5f || d < r - 2.0f)
            return CColor(0, 0, 0, 0);
        const uint8_t alpha = uint8_t(d > r - 1.0f ? 150 : 70);
        if (light)
            return CColor(236, 220, 180, alpha);
        return mixed ? CColor(150, 140, 120, alpha) : CColor(0, 0, 0, alpha);
    });
}

inline void PaintSkinTopLeft(CFrame& f) { PaintSkinCornerShape(f, 1, 1); }
inline void PaintSkinTopRight(CFrame& f) { PaintSkinCornerShape(f, -1, 1); }
inline void PaintSkinBottomLeft(CFrame& f) { PaintSkinCornerShape(f, 1, -1); }
inline void PaintSkinBottomRight(CFrame& f) { PaintSkinCornerShape(f, -1, -1); }
inline void PaintSkinRimTopLeft(CFrame& f) { PaintSkinCornerRim(f, 1, 1); }
inline void PaintSkinRimTopRight(CFrame& f) { PaintSkinCornerRim(f, -1, 1); }
inline void PaintSkinRimBottomLeft(CFrame& f) { PaintSkinCornerRim(f, 1, -1); }
inline void PaintSkinRimBottomRight(CFrame& f) { PaintSkinCornerRim(f, -1, -1); }

// Side highlights, two pixels across: light on the top and left sides,
// shade on the right and bottom. The right and bottom ones sit on the
// canvas half before a centred hot spot, so they reach inward from the edge.
inline void PaintSkinSide(CFrame& frame, bool vertical, bool inward)
{
    const CColor outer = inward ? CColor(0, 0, 0, 150) : CColor(236, 220, 180, 150);
    const CColor inner = inward ? CColor(0, 0, 0, 70) : CColor(236, 220, 180, 70);
    const int across = inward ? 4 : 2;
    NewCanvas(frame, vertical ? across : 1, vertical ? 1 : across);
    auto put = [&](int k, const CColor& c) { frame.SetPixel(vertical ? k : 0, vertical ? 0 : k, c); };
    if (inward)
    {
        put(0, inner);
        put(1, outer);
    }
    else
    {
        put(0, outer);
        put(1, inner);
    }
}

inline void PaintSkinTopSide(CFrame& f) { PaintSkinSide(f, false, false); }
inline void PaintSkinLeftSide(CFrame& f) { PaintSkinSide(f, true, false); }
inline void PaintSkinRightSide(CFrame& f) { PaintSkinSide(f, true, true); }
inline void PaintSkinBottomSide(CFrame& f) { PaintSkinSide(f, false, true); }

// The top-centre ornament: a small brass bar with rounded ends, centred on
// its hot spot so that it straddles the top edge.
inline void PaintSkinTopDecal(CFrame& frame)
{
    NewCanvas(frame, 32, 8);
    const CColor brass(196, 160, 82);
    const CColor rim(120, 92, 40);
    FillBox(frame, 3, 1, 29, 7, rim);
    FillBox(frame, 4, 2, 28, 6, brass);
    FillBox(frame, 1, 3, 31, 5, rim);
    FillBox(frame, 2, 3, 30, 5, brass);
    frame.DrawLine(5, 2, 26, 2, CColor(240, 214, 140));
}

// --- particles ------------------------------------------------------------------------------

const CColor kChipFace(214, 120, 52);
const CColor kChipEdge(120, 58, 20);

// A chip of a broken brick, shrinking from 6 to 3 pixels over the frames,
// centred in a 7 x 7 frame.
inline void PaintBrickChip(CFrame& frame, int step)
{
    NewCanvas(frame, 7, 7);
    const int size = 6 - step;
    const int left = (7 - size) / 2;
    FillBox(frame, left, left, left + size, left + size, kChipFace);
    PaintRim(frame, kChipEdge);
}

inline void PaintBrickChip0(CFrame& f) { PaintBrickChip(f, 0); }
inline void PaintBrickChip1(CFrame& f) { PaintBrickChip(f, 1); }
inline void PaintBrickChip2(CFrame& f) { PaintBrickChip(f, 2); }
inline void PaintBrickChip3(CFrame& f) { PaintBrickChip(f, 3); }

// --- the reef's creatures -------------------------------------------------------------------

// A small fish facing right, its tail swung by the step (0-3), mirrored to
// face left.
inline void PaintFish(CFrame& frame, int step, bool left)
{
    NewCanvas(frame, 22, 12);
    const float swing = float(step == 1 ? 2 : step == 3 ? -2 : 0);
    const auto flip = [left](std::vector<Point> points) {
        for (Point& p : points)
            if (left)
                p.x = 22.0f - p.x;
        return points;
    };
    FillPolygon(frame, flip({{1.0f, 2.0f + swing}, {7.0f, 6.0f}, {1.0f, 10.0f + swing}}), CColor(230, 120, 40));
    FillPolygon(frame, flip({{5.0f, 6.0f}, {10.0f, 2.0f}, {17.0f, 2.5f}, {21.0f, 6.0f}, {17.0f, 9.5f}, {10.0f, 10.0f}}),
                CColor(250, 170, 60));
    PaintRim(frame, CColor(140, 60, 20));
    const int eye = left ? 5 : 16;
    FillBox(frame, eye, 4, eye + 2, 6, kBlack);
}

inline void PaintFishRight0(CFrame& f) { PaintFish(f, 0, false); }
inline void PaintFishRight1(CFrame& f) { PaintFish(f, 1, false); }
inline void PaintFishRight2(CFrame& f) { PaintFish(f, 2, false); }
inline void PaintFishRight3(CFrame& f) { PaintFish(f, 3, false); }
inline void PaintFishLeft0(CFrame& f) { PaintFish(f, 0, true); }
inline void PaintFishLeft1(CFrame& f) { PaintFish(f, 1, true); }
inline void PaintFishLeft2(CFrame& f) { PaintFish(f, 2, true); }
inline void PaintFishLeft3(CFrame& f) { PaintFish(f, 3, true); }

// A speck of plankton, pulsing between two sizes.
inline void PaintPlankton(CFrame& frame, int step)
{
    NewCanvas(frame, 5, 5);
    const int r = step == 0 ? 1 : 2;
    FillBox(frame, 2 - r + 1, 2 - r + 1, 2 + r, 2 + r, CColor(170, 240, 200));
    frame.SetPixel(2, 2, CColor(230, 255, 240));
}

inline void PaintPlankton0(CFrame& f) { PaintPlankton(f, 0); }
inline void PaintPlankton1(CFrame& f) { PaintPlankton(f, 1); }

// A tumbling flake of debris: a bar turning by a quarter each step.
inline void PaintDebris(CFrame& frame, int step)
{
    NewCanvas(frame, 7, 7);
    const CColor flake(150, 128, 96);
    if (step % 2 == 0)
        FillBox(frame, 1, 3, 6, 5, flake);
    else
        FillBox(frame, 3, 1, 5, 6, flake);
    PaintRim(frame, CColor(90, 74, 52));
}

inline void PaintDebris0(CFrame& f) { PaintDebris(f, 0); }
inline void PaintDebris1(CFrame& f) { PaintDebris(f, 1); }

// A clam opening (steps 0-5): the upper shell lifts, showing a pearl.
inline void PaintClam(CFrame& frame, int step)
{
    NewCanvas(frame, 28, 18);
    const float lift = float(step) * 1.6f;
    FillPolygon(frame, {{1.0f, 12.0f}, {14.0f, 17.0f}, {27.0f, 12.0f}, {14.0f, 10.0f}}, CColor(170, 140, 190));
    if (step > 1)
        FillBox(frame, 12, 8, 16, 11, CColor(245, 245, 235));
    FillPolygon(frame, {{1.0f, 11.0f}, {8.0f, 4.0f - lift}, {20.0f, 4.0f - lift}, {27.0f, 11.0f}, {14.0f, 9.0f - lift}},
                CColor(200, 170, 220));
    PaintRim(frame, CColor(90, 60, 110));
}

inline void PaintClam0(CFrame& f) { PaintClam(f, 0); }
inline void PaintClam1(CFrame& f) { PaintClam(f, 1); }
inline void PaintClam2(CFrame& f) { PaintClam(f, 2); }
inline void PaintClam3(CFrame& f) { PaintClam(f, 3); }
inline void PaintClam4(CFrame& f) { PaintClam(f, 4); }
inline void PaintClam5(CFrame& f) { PaintClam(f, 5); }

// A puff of smoke (steps 0-7): a disc growing and fading towards grey.
inline void PaintSmokePuff(CFrame& frame, int step)
{
    NewCanvas(frame, 20, 20);
    const float radius = 2.5f + float(step) * 1.0f;
    const CColor puff(Channel(235 - 12 * step), Channel(235 - 12 * step), Channel(240 - 10 * step));
    std::vector<Point> disc;
    for (int i = 0; i < 16; ++i)
    {
        const float angle = float(i) * 0.3926991f;
        disc.push_back({10.0f + radius * std::cos(angle), 10.0f + radius * std::sin(angle)});
    }
    FillPolygon(frame, disc, puff);
}

inline void PaintSmokePuff0(CFrame& f) { PaintSmokePuff(f, 0); }
inline void PaintSmokePuff1(CFrame& f) { PaintSmokePuff(f, 1); }
inline void PaintSmokePuff2(CFrame& f) { PaintSmokePuff(f, 2); }
inline void PaintSmokePuff3(CFrame& f) { PaintSmokePuff(f, 3); }
inline void PaintSmokePuff4(CFrame& f) { PaintSmokePuff(f, 4); }
inline void PaintSmokePuff5(CFrame& f) { PaintSmokePuff(f, 5); }
inline void PaintSmokePuff6(CFrame& f) { PaintSmokePuff(f, 6); }
inline void PaintSmokePuff7(CFrame& f) { PaintSmokePuff(f, 7); }

// One piece of a sea weed's stem pointing at step / 16 of a turn from the
// right, clockwise on screen, from the frame's centre.
template <int Step>
inline void PaintSeaWeedPiece(CFrame& frame)
{
    NewCanvas(frame, 25, 25);
    const float angle = float(Step) * 0.39269908f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Point along{c, s};
    const Point across{-s * 2.0f, c * 2.0f};
    FillPolygon(frame,
                {{12.5f + across.x, 12.5f + across.y},
                 {12.5f + along.x * 11.0f + across.x * 0.6f, 12.5f + along.y * 11.0f + across.y * 0.6f},
                 {12.5f + along.x * 11.0f - across.x * 0.6f, 12.5f + along.y * 11.0f - across.y * 0.6f},
                 {12.5f - across.x, 12.5f - across.y}},
                CColor(60, 170, 80));
    PaintRim(frame, CColor(30, 100, 50));
}

// --- score board ----------------------------------------------------------------------------

// A sunken edge of the given width around the rectangle's inside: dark on
// the top and left, light on the bottom and right.
inline void PaintSunkenEdge(CFrame& frame, int left, int top, int right, int bottom, int width)
{
    const CColor dark(30, 36, 48);
    const CColor light(150, 162, 184);
    for (int i = 1; i <= width; ++i)
    {
        frame.DrawLine(left - i, top - i, right - 1 + i, top - i, dark);
        frame.DrawLine(left - i, top - i, left - i, bottom - 1 + i, dark);
        frame.DrawLine(left - i, bottom - 1 + i, right - 1 + i, bottom - 1 + i, light);
        frame.DrawLine(right - 1 + i, top - i + 1, right - 1 + i, bottom - 1 + i, light);
    }
}

// The frame over the whole 800 x 600 screen: a grained steel panel, clear
// over the play area (11, 10)-(626, 600) and over the advertisement panel
// (649, 16), 144 x 146; the message board's screen (648, 418), 143 x 166, and
// the round name's box (661, 374), 119 x 26, sunk into it under the rings'
// numbers, around the ticker's line (drawn from y 380).
inline void PaintScoreBoardFrame(CFrame& frame)
{
    NewCanvas(frame, 800, 600);
    const FrameRect playArea{11, 10, 626, 600};
    const FrameRect advertisement{649, 16, 793, 162};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            if (playArea.Contains(x, y) || advertisement.Contains(x, y))
                continue;
            const int g = Grain(x, y) + ((y % 4) == 0 ? 3 : 0);
            frame.SetPixel(x, y, CColor(Channel(78 + g), Channel(88 + g), Channel(108 + g)));
        }
    PaintSunkenEdge(frame, 661, 374, 780, 400, 2);
    FillBox(frame, 661, 374, 780, 400, CColor(52, 60, 78));
    PaintSunkenEdge(frame, 648, 418, 791, 584, 3);
    FillBox(frame, 648, 418, 791, 584, CColor(16, 24, 30));
    PaintSunkenEdge(frame, 649, 16, 793, 162, 3);
    PaintSunkenEdge(frame, 11, 10, 626, 600, 3);
}

// The advertisement panel's two pictures (144 x 146, opaque), which the
// score board shows in turn: the game itself, a wall of bricks, a ball and
// the ship under the words; and the rounds a player can build.
inline void PaintAdvertisementFrame(CFrame& frame, const CColor& top, const CColor& bottom)
{
    NewCanvas(frame, 144, 146);
    for (int y = 0; y < 146; ++y)
    {
        const int t = y * 255 / 145;
        const CColor c(uint8_t((top.red * (255 - t) + bottom.red * t) / 255),
                       uint8_t((top.green * (255 - t) + bottom.green * t) / 255),
                       uint8_t((top.blue * (255 - t) + bottom.blue * t) / 255));
        FillBox(frame, 0, y, 144, y + 1, c);
    }
}

inline void PaintAdvertisement1(CFrame& frame)
{
    PaintAdvertisementFrame(frame, CColor(24, 40, 96), CColor(70, 30, 110));
    const CColor rows[] = {CColor(214, 64, 56), CColor(240, 190, 60), CColor(70, 160, 230)};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column)
        {
            const int left = 12 + column * 20, top = 42 + row * 11;
            FillBox(frame, left, top, left + 19, top + 10, rows[row]);
            FillBox(frame, left, top + 8, left + 19, top + 10,
                    CColor(uint8_t(rows[row].red / 2), uint8_t(rows[row].green / 2), uint8_t(rows[row].blue / 2)));
        }
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x)
            if (x * x + y * y <= 16)
                frame.SetPixel(88 + x, 96 + y, kBallFill);
    FillBox(frame, 56, 118, 96, 124, kShipFill);
    FillBox(frame, 60, 124, 92, 127, kShipRim);
    const Words title = SetWordsToFit("Pellorin", 22.0f, 128);
    DrawWords(frame, title, 72, 20, CColor(255, 226, 120), CColor(150, 70, 30), 1, CColor(20, 16, 40), 2);
    const Words line = SetWordsToFit("Break them all!", 12.0f, 132);
    DrawWords(frame, line, 72, 137, kWhite, CColor(40, 30, 80), 1, CColor(20, 16, 40), 0);
}

inline void PaintAdvertisement2(CFrame& frame)
{
    PaintAdvertisementFrame(frame, CColor(16, 84, 80), CColor(14, 40, 54));
    // A sheet of graph paper with a few bricks placed on it.
    FillBox(frame, 22, 56, 122, 112, CColor(226, 236, 228));
    for (int x = 22; x <= 122; x += 10)
        FillBox(frame, x, 56, x + 1, 112, CColor(150, 196, 190));
    for (int y = 56; y <= 112; y += 8)
        FillBox(frame, 22, y, 122, y + 1, CColor(150, 196, 190));
    FillBox(frame, 32, 64, 52, 72, CColor(214, 64, 56));
    FillBox(frame, 62, 72, 82, 80, CColor(240, 190, 60));
    FillBox(frame, 92, 88, 112, 96, CColor(70, 160, 230));
    const Words top = SetWordsToFit("Build your", 16.0f, 132);
    DrawWords(frame, top, 72, 18, kWhite, CColor(10, 50, 48), 1, CColor(6, 24, 30), 2);
    const Words middle = SetWordsToFit("own rounds", 16.0f, 132);
    DrawWords(frame, middle, 72, 38, kWhite, CColor(10, 50, 48), 1, CColor(6, 24, 30), 2);
    const Words bottom = SetWordsToFit("in the level editor", 10.0f, 136);
    DrawWords(frame, bottom, 72, 128, CColor(255, 226, 120), CColor(10, 50, 48), 1, CColor(6, 24, 30), 0);
}

// --- round life ----------------------------------------------------------------------------------

// The tally's burst: a ring of eight dots spreading from the centre.
inline void PaintSmallGore(CFrame& frame, int step)
{
    NewCanvas(frame, 24, 24);
    const float reach = 3.0f + 4.0f * float(step);
    const CColor dot(Channel(255 - 50 * step), Channel(200 - 40 * step), 80);
    for (int i = 0; i < 8; ++i)
    {
        const float angle = float(i) * 0.785398f;
        const int x = int(12.0f + reach * std::cos(angle));
        const int y = int(12.0f + reach * std::sin(angle));
        FillBox(frame, x - 1, y - 1, x + 2, y + 2, dot);
    }
}

inline void PaintSmallGore0(CFrame& f) { PaintSmallGore(f, 0); }
inline void PaintSmallGore1(CFrame& f) { PaintSmallGore(f, 1); }
inline void PaintSmallGore2(CFrame& f) { PaintSmallGore(f, 2); }

// A full screen of one colour with a lighter band where the overlay's
// texts go and a framing rim.
inline void PaintScreen(CFrame& frame, const CColor& back, const CColor& band, const CColor& rim)
{
    NewCanvas(frame, 800, 600);
    FillBox(frame, 0, 0, 800, 600, back);
    FillBox(frame, 60, 200, 740, 560, band);
    for (int i = 0; i < 6; ++i)
    {
        FillBox(frame, i * 4, i * 4, 800 - i * 4, i * 4 + 2, rim);
        FillBox(frame, i * 4, 598 - i * 4, 800 - i * 4, 600 - i * 4, rim);
    }
}

// The trophy set's screen: the words over a gold cup above the band.
inline void PaintCompletedGame(CFrame& frame)
{
    const CColor gold(232, 184, 48);
    PaintScreen(frame, CColor(40, 20, 60), CColor(70, 40, 96), gold);
    const Words words = SetWordsToFit("All Rounds Complete", 44.0f, 680);
    DrawWords(frame, words, 400, 62, kCompletedGameLetters, CColor(120, 80, 16), 2, CColor(20, 8, 32), 3);
    FillPolygon(frame, {{358, 100}, {442, 100}, {428, 154}, {408, 168}, {392, 168}, {372, 154}}, gold);
    FillBox(frame, 396, 168, 404, 184, gold);
    FillBox(frame, 378, 184, 422, 192, gold);
}

// The completed ring game's screen: the words over a ring above the band.
inline void PaintCompletedRingGame(CFrame& frame)
{
    const CColor gold(255, 204, 64);
    PaintScreen(frame, CColor(20, 48, 64), CColor(36, 80, 100), gold);
    const Words words = SetWordsToFit("All Rings Collected", 44.0f, 680);
    DrawWords(frame, words, 400, 62, kCompletedRingGameLetters, CColor(120, 80, 16), 2, CColor(8, 24, 32), 3);
    for (int y = 100; y < 190; ++y)
        for (int x = 355; x < 445; ++x)
        {
            const float dx = float(x) + 0.5f - 400.0f;
            const float dy = float(y) + 0.5f - 145.0f;
            const float d = dx * dx + dy * dy;
            if (d <= 42.0f * 42.0f && d >= 28.0f * 28.0f)
                frame.SetPixel(x, y, gold);
        }
}

// Any other set's screen, which is also the start-up's: the game's name.
inline void PaintSplash(CFrame& frame)
{
    PaintScreen(frame, CColor(16, 32, 64), CColor(32, 56, 100), CColor(120, 160, 220));
    const Words words = SetWordsToFit("Pellorin Umbervaults", 48.0f, 680);
    DrawWords(frame, words, 400, 104, kSplashLetters, CColor(44, 80, 140), 2, CColor(8, 16, 36), 3);
}

// --- the table the manifest names painters from ----------------------------------------------------

// --- power-ups, guns and shots, special balls -----------------------------------------------------
// Play pictures too: opaque or clear, never near black.

// A falling power-up: a capsule 32 x 16 in its colour with a lighter band
// along the top and its mark (a letter or a sign) in the middle.
struct PowerUpLook
{
    const char* mark;
    int red;
    int green;
    int blue;
};

// Blue for the ball's kinds, green for the ship's, orange for the guns, red for the harmful ones.
inline const std::vector<PowerUpLook>& PowerUpLooks()
{
    static const std::vector<PowerUpLook> looks = {
        {"+1", 60, 170, 80},  // 0 Extra Ball
        {"B", 200, 120, 40},  // 1 Bomb Ball
        {"L", 220, 130, 40},  // 2 Laser Gun
        {"G", 220, 130, 40},  // 3 Big Gun
        {"M", 220, 130, 40},  // 4 Stinger Missiles
        {"X", 220, 130, 40},  // 5 Ball Splitter
        {"F", 60, 110, 210},  // 6 Fire Ball
        {"R", 60, 110, 210},  // 7 Rail Ball
        {"LB", 60, 110, 210}, // 8 Laser Ball
        {"+", 60, 110, 210},  // 9 Laser Sight
        {"C", 60, 110, 210},  // 10 Converter Ball
        {"3", 60, 110, 210},  // 11 Split Ball
        {">>", 190, 60, 60},  // 12 Fast Ball
        {"<<", 60, 110, 210}, // 13 Slow Ball
        {"s", 190, 60, 60},   // 14 Small Ball
        {"N", 60, 110, 210},  // 15 Normal Ball
        {"N", 60, 170, 80},   // 16 Normal Ship
        {"E", 60, 170, 80},   // 17 Expand
        {"S", 190, 60, 60},   // 18 Shrink
        {"H", 60, 170, 80},   // 19 Ball Catcher
        {"=", 60, 170, 80},   // 20 Safety Bumper
        {"A", 60, 110, 210},  // 21 Acid Ball
    };
    return looks;
}

inline void PaintPowerUp(CFrame& frame, int kind)
{
    const PowerUpLook& look = PowerUpLooks()[size_t(kind)];
    NewCanvas(frame, 32, 16);
    const CColor body(Channel(look.red), Channel(look.green), Channel(look.blue));
    const CColor light(Channel(look.red + 80), Channel(look.green + 80), Channel(look.blue + 80));
    const CColor dark(Channel(look.red / 2 + 20), Channel(look.green / 2 + 20), Channel(look.blue / 2 + 20));
    // Rounded ends: the pixels within 8 of the end circles' centres or between them.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float px = float(x) + 0.5f;
            const float py = float(y) + 0.5f - 8.0f;
            const float cx = std::clamp(px, 8.0f, 24.0f);
            if ((px - cx) * (px - cx) + py * py <= 64.0f)
                frame.SetPixel(x, y, y >= 2 && y <= 4 ? light : body);
        }
    PaintRim(frame, dark);
    const Words words = SetWordsToFit(look.mark, 11.0f, 20);
    DrawWords(frame, words, 16, 8, CColor(255, 255, 240), dark, 1, dark, 0);
}

template <int Kind>
inline void PaintPowerUpKind(CFrame& f)
{
    PaintPowerUp(f, Kind);
}

// The falling bomb: a grey ball with a lit fuse, 16 x 18.
inline void PaintBomb(CFrame& frame)
{
    NewCanvas(frame, 16, 18);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const float dx = float(x) + 0.5f - 8.0f;
            const float dy = float(y) + 0.5f - 10.0f;
            if (dx * dx + dy * dy <= 36.0f)
                frame.SetPixel(x, y + 2, dx < -1.0f && dy < -1.0f ? CColor(150, 150, 160) : CColor(96, 96, 108));
        }
    FillBox(frame, 7, 2, 10, 5, CColor(140, 120, 90));
    FillBox(frame, 9, 0, 12, 2, CColor(255, 200, 60));
    PaintRim(frame, CColor(64, 64, 76));
}

// Gun parts: a barrel at each end of the ship (the shots leave 33 pixels to
// either side and 8 above its middle), drawn in frames centred on the ship
// so the layers need no offset. Both sides share one frame size.
constexpr int kGunFrameWidth = 74;
constexpr int kGunFrameHeight = 30;

inline void PaintBarrel(CFrame& frame, int centreX, int width, int top, int bottom, const CColor& fill,
                        const CColor& tip)
{
    FillBox(frame, centreX - width / 2 - 1, bottom - 6, centreX + (width + 1) / 2 + 1, bottom, fill);
    FillBox(frame, centreX - width / 2, top, centreX + (width + 1) / 2, bottom, fill);
    FillBox(frame, centreX - width / 2, top, centreX + (width + 1) / 2, top + 2, tip);
}

inline void PaintGunSide(CFrame& frame, bool right, int width, int length, const CColor& fill, const CColor& tip,
                         const CColor& rim)
{
    NewCanvas(frame, kGunFrameWidth, kGunFrameHeight);
    const int centreX = kGunFrameWidth / 2 + (right ? 33 : -33);
    const int bottom = kGunFrameHeight / 2 + 5;
    PaintBarrel(frame, centreX, width, bottom - length, bottom, fill, tip);
    PaintRim(frame, rim);
}

const CColor kLaserGunFill(170, 176, 196);
const CColor kLaserGunTip(255, 80, 80);
const CColor kBigGunFill(150, 160, 120);
const CColor kBigGunTip(230, 210, 120);
const CColor kStingerFill(190, 190, 210);
const CColor kStingerTip(255, 150, 60);
const CColor kSplitterFill(130, 200, 230);
const CColor kSplitterTip(240, 240, 255);
const CColor kGunRim(80, 86, 104);

inline void PaintLaserGunLeft(CFrame& f) { PaintGunSide(f, false, 4, 15, kLaserGunFill, kLaserGunTip, kGunRim); }
inline void PaintLaserGunRight(CFrame& f) { PaintGunSide(f, true, 4, 15, kLaserGunFill, kLaserGunTip, kGunRim); }
inline void PaintBigGunLeft(CFrame& f) { PaintGunSide(f, false, 7, 18, kBigGunFill, kBigGunTip, kGunRim); }
inline void PaintBigGunRight(CFrame& f) { PaintGunSide(f, true, 7, 18, kBigGunFill, kBigGunTip, kGunRim); }
inline void PaintStingerGunLeft(CFrame& f) { PaintGunSide(f, false, 5, 13, kStingerFill, kStingerTip, kGunRim); }
inline void PaintStingerGunRight(CFrame& f) { PaintGunSide(f, true, 5, 13, kStingerFill, kStingerTip, kGunRim); }
inline void PaintSplitterGunLeft(CFrame& f) { PaintGunSide(f, false, 5, 12, kSplitterFill, kSplitterTip, kGunRim); }
inline void PaintSplitterGunRight(CFrame& f) { PaintGunSide(f, true, 5, 12, kSplitterFill, kSplitterTip, kGunRim); }

// The big gun's sight on top of the hull, in the same frame size.
inline void PaintBigGunTop(CFrame& frame)
{
    NewCanvas(frame, kGunFrameWidth, kGunFrameHeight);
    const int cx = kGunFrameWidth / 2;
    const int cy = kGunFrameHeight / 2;
    FillBox(frame, cx - 6, cy - 11, cx + 6, cy - 6, kBigGunFill);
    FillBox(frame, cx - 2, cy - 14, cx + 2, cy - 11, kBigGunTip);
    PaintRim(frame, kGunRim);
}

// A laser bolt, 3 x 12.
inline void PaintLaserShot(CFrame& frame)
{
    NewCanvas(frame, 3, 12);
    FillBox(frame, 0, 0, 3, 12, CColor(255, 90, 80));
    FillBox(frame, 1, 1, 2, 11, CColor(255, 220, 200));
}

// A missile pointing along the angle (0 right, a quarter turn down) in a
// frame of the size: a body, a red nose and fins at the back.
inline void PaintMissile(CFrame& frame, int size, float length, float width, float angle, const CColor& body)
{
    NewCanvas(frame, uint32_t(size), uint32_t(size));
    const Point centre{float(size) / 2.0f, float(size) / 2.0f};
    const Point dir{std::cos(angle), std::sin(angle)};
    const Point side{-dir.y, dir.x};
    auto at = [&](float along, float across) {
        return Point{centre.x + dir.x * along + side.x * across, centre.y + dir.y * along + side.y * across};
    };
    const float half = length / 2.0f;
    const float w = width / 2.0f;
    FillPolygon(frame, {at(-half + 1.0f, -w - 1.5f), at(-half + 3.5f, -w), at(-half + 3.5f, w), at(-half + 1.0f, w + 1.5f)},
                CColor(200, 60, 50));
    FillPolygon(frame, {at(-half, -w), at(half - w - 1.0f, -w), at(half - w - 1.0f, w), at(-half, w)}, body);
    FillPolygon(frame, {at(half - w - 1.0f, -w), at(half, 0.0f), at(half - w - 1.0f, w)}, CColor(230, 70, 60));
}

// The big gun's missile, pointing up, 8 x 18.
inline void PaintBigGunMissile(CFrame& frame)
{
    CFrame square;
    PaintMissile(square, 18, 17.0f, 4.0f, -1.5707963f, CColor(210, 214, 200));
    NewCanvas(frame, 8, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 8; ++x)
            if ((square.GetPixel(x + 5, y) >> 24) != 0)
                frame.SetPixel(x, y, CColor(uint8_t(square.GetPixel(x + 5, y) >> 16),
                                            uint8_t(square.GetPixel(x + 5, y) >> 8), uint8_t(square.GetPixel(x + 5, y))));
}

// The stinger missile: 16 frames, frame k along the heading k/16 of a turn
// (0 right, a quarter turn down), as the missile picks its frame.
constexpr int kStingerFrames = 16;

template <int Step>
inline void PaintStingerMissile(CFrame& f)
{
    PaintMissile(f, 14, 12.0f, 3.0f, 6.2831853f * float(Step) / float(kStingerFrames), CColor(200, 204, 220));
}

// Ball skins: a disc of the ball's size with a mark across it.
inline void PaintSkin(CFrame& frame, int size, const CColor& fill, const CColor& mark, const CColor& rim)
{
    PaintDisc(frame, size, float(size) / 2.0f, fill, rim);
    if (size >= 10)
    {
        const int c = size / 2;
        FillBox(frame, c - 3, c - 1, c + 3, c + 1, mark);
        FillBox(frame, c - 1, c - 3, c + 1, c + 3, mark);
    }
}

inline void PaintFireBall(CFrame& f) { PaintSkin(f, 18, CColor(255, 150, 50), CColor(255, 236, 140), CColor(220, 70, 30)); }
inline void PaintSmallFireBall(CFrame& f) { PaintSkin(f, 6, CColor(255, 150, 50), CColor(255, 236, 140), CColor(220, 70, 30)); }
inline void PaintRailBall(CFrame& f) { PaintSkin(f, 18, CColor(170, 130, 240), CColor(240, 230, 255), CColor(100, 70, 190)); }
inline void PaintSmallRailBall(CFrame& f) { PaintSkin(f, 6, CColor(170, 130, 240), CColor(240, 230, 255), CColor(100, 70, 190)); }
inline void PaintFireSpark(CFrame& f) { PaintDisc(f, 4, 2.0f, CColor(255, 180, 60), CColor(240, 90, 40)); }
inline void PaintRailSpark(CFrame& f) { PaintDisc(f, 4, 2.0f, CColor(210, 190, 255), CColor(140, 110, 230)); }

// A ring over the ball, 22 x 22, in the colour (the converter's, the bomb's idle and charged marks).
inline void PaintRing(CFrame& frame, const CColor& colour, float inner)
{
    NewCanvas(frame, 22, 22);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x)
        {
            const float dx = float(x) + 0.5f - 11.0f;
            const float dy = float(y) + 0.5f - 11.0f;
            const float d = dx * dx + dy * dy;
            if (d <= 121.0f && d >= inner * inner)
                frame.SetPixel(x, y, colour);
        }
}

inline void PaintConverterOverlay(CFrame& f) { PaintRing(f, CColor(110, 240, 140), 9.5f); }

// The bomb ball's marks: a grey fuse cap when idle, a red glow when charged.
inline void PaintBombIdle(CFrame& frame)
{
    NewCanvas(frame, 22, 22);
    FillBox(frame, 9, 0, 13, 3, CColor(150, 150, 160));
    FillBox(frame, 10, 3, 12, 5, CColor(110, 110, 120));
}

inline void PaintBombCharged(CFrame& frame)
{
    PaintRing(frame, CColor(255, 80, 60), 9.5f);
    FillBox(frame, 9, 0, 13, 3, CColor(255, 210, 80));
}

// A blast growing over three frames, 40 x 40.
inline void PaintBlast(CFrame& frame, int step)
{
    NewCanvas(frame, 40, 40);
    const float outer = 8.0f + 6.0f * float(step);
    const float inner = outer * 0.55f;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const float dx = float(x) + 0.5f - 20.0f;
            const float dy = float(y) + 0.5f - 20.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > outer)
                continue;
            // Ragged edge: every eighth of a turn reaches further.
            const float ragged = outer - 3.0f * float((int(std::atan2(dy, dx) * 2.546479f + 8.0f) & 1));
            if (d > ragged)
                continue;
            frame.SetPixel(x, y, d < inner ? CColor(255, 240, Channel(160 - 40 * step))
                                           : CColor(255, Channel(150 - 30 * step), 50));
        }
}

template <int Step>
inline void PaintBlastStep(CFrame& f)
{
    PaintBlast(f, Step);
}

// The charger on the ship: a coil on a plate, 12 x 8.
inline void PaintCharger(CFrame& frame)
{
    NewCanvas(frame, 12, 8);
    FillBox(frame, 0, 5, 12, 8, CColor(120, 130, 150));
    for (int i = 0; i < 3; ++i)
        FillBox(frame, 2 + 3 * i, 0, 4 + 3 * i, 5, CColor(255, 200, 80));
    PaintRim(frame, CColor(90, 96, 116));
}

inline void PaintLaserBall(CFrame& f) { PaintSkin(f, 18, CColor(240, 96, 96), CColor(255, 224, 224), CColor(170, 44, 44)); }
inline void PaintSmallLaserBall(CFrame& f) { PaintSkin(f, 6, CColor(240, 96, 96), CColor(255, 224, 224), CColor(170, 44, 44)); }

// The laser ball's shot: a short beam through the middle of a 12 x 12 frame,
// 16 frames; the shot shows frame k for a flight angle (y down) around
// (1 - (k + 0.5) / 16) of a turn.
constexpr int kBallLaserFrames = 16;

template <int Step>
inline void PaintBallLaser(CFrame& frame)
{
    NewCanvas(frame, 12, 12);
    const float angle = 6.2831853f * (1.0f - (float(Step) + 0.5f) / float(kBallLaserFrames));
    const Point dir{std::cos(angle), std::sin(angle)};
    const Point side{-dir.y, dir.x};
    auto at = [&](float along, float across) { return Point{6.0f + dir.x * along + side.x * across, 6.0f + dir.y * along + side.y * across}; };
    FillPolygon(frame, {at(-5.5f, -1.2f), at(5.5f, -1.2f), at(5.5f, 1.2f), at(-5.5f, 1.2f)}, CColor(255, 110, 100));
}

// The ball splitter's shot: a pale diamond, 8 x 8.
inline void PaintSplitterShot(CFrame& frame)
{
    NewCanvas(frame, 8, 8);
    FillPolygon(frame, {{4, 0}, {8, 4}, {4, 8}, {0, 4}}, kSplitterTip);
    PaintRim(frame, kSplitterFill);
}

// The safety bumper: a bar across the play area below the ship, 590 x 8
// (its sheet's polygons match, so it fits between the walls at y 595).
inline void PaintSafetyBumperBar(CFrame& frame)
{
    NewCanvas(frame, 590, 8);
    FillBox(frame, 0, 0, 590, 8, CColor(70, 200, 110));
    for (int x = 5; x < 585; x += 20)
        FillBox(frame, x, 2, x + 10, 6, CColor(230, 220, 90));
    PaintRim(frame, CColor(40, 120, 70));
}

// --- rings, starfish, the ball and marker bricks ---------------------------------------------------
// Play pictures too: opaque or clear, never near black. Animations are
// painted step by step; brick faces fill the 39.5 x 22 cell.

// An ellipse ring (half widths rx, ry; the hole's ry - thickness) centred
// on a canvas of the size.
inline void PaintEllipseRing(CFrame& frame, int width, int height, float rx, float ry, float thickness,
                             const CColor& colour)
{
    NewCanvas(frame, uint32_t(width), uint32_t(height));
    const float cx = float(width) / 2.0f;
    const float cy = float(height) / 2.0f;
    const float ix = std::max(rx - thickness, 0.0f);
    const float iy = std::max(ry - thickness, 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float dx = float(x) + 0.5f - cx;
            const float dy = float(y) + 0.5f - cy;
            const bool outside = dx * dx / (rx * rx) + dy * dy / (ry * ry) > 1.0f;
            const bool hole = ix > 0.5f && dx * dx / (ix * ix) + dy * dy / (iy * iy) < 1.0f;
            if (!outside && !hole)
                frame.SetPixel(x, y, colour);
        }
}

// The ring: a gold ring 20 across turning about its upright axis over four
// steps; the front end uses the first as its ring mark.
template <int Step>
inline void PaintCoin(CFrame& frame)
{
    constexpr float kHalfWidths[4] = {10.0f, 7.0f, 3.0f, 7.0f};
    PaintEllipseRing(frame, 20, 20, kHalfWidths[Step], 10.0f, 3.0f, CColor(255, 204, 64));
    PaintRim(frame, CColor(200, 140, 30));
}

// The padlock the front end lays over a checkpoint not yet reached: a
// silver shackle over a body with a keyhole.
inline void PaintLockedCheckpoint(CFrame& frame)
{
    constexpr int kWidth = 24;
    constexpr int kHeight = 30;
    NewCanvas(frame, kWidth, kHeight);
    const CColor steel(200, 205, 215);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const float dx = float(x) + 0.5f - 12.0f;
            const float dy = float(y) + 0.5f - 13.0f;
            const float d = dx * dx / 64.0f + dy * dy / 121.0f;
            const float hole = dx * dx / 16.0f + dy * dy / 64.0f;
            if (d <= 1.0f && hole >= 1.0f)
                frame.SetPixel(x, y, steel);
        }
    const CColor body(230, 180, 60);
    for (int y = 13; y < kHeight; ++y)
        for (int x = 2; x < kWidth - 2; ++x)
            frame.SetPixel(x, y, body);
    const CColor keyhole(120, 80, 40);
    for (int y = 18; y < 25; ++y)
        for (int x = 11; x < 13 + (y < 21 ? 1 : 0); ++x)
            frame.SetPixel(x, y, keyhole);
    PaintRim(frame, CColor(150, 110, 30));
}

// A five-armed star of the radius, turned by the angle, on a square canvas.
inline void PaintStar(CFrame& frame, int size, float radius, float angle, const CColor& fill, const CColor& rim)
{
    NewCanvas(frame, uint32_t(size), uint32_t(size));
    const float c = float(size) / 2.0f;
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i)
    {
        const float r = (i % 2 == 0) ? radius : radius * 0.45f;
        const float a = angle + float(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
        points.push_back({c + r * std::cos(a), c + r * std::sin(a)});
    }
    FillPolygon(frame, points, fill);
    PaintRim(frame, rim);
}

const CColor kStarfishFill(255, 140, 96);
const CColor kStarfishRim(210, 80, 60);

// The starfish on its brick: turning through one arm's angle over eight steps.
template <int Step>
inline void PaintStarfish(CFrame& frame)
{
    PaintStar(frame, 22, 10.5f, float(Step) * 3.14159265f * 2.0f / 5.0f / 8.0f, kStarfishFill, kStarfishRim);
}

// The starfish a ball carries, over the ball (and the small ball).
inline void PaintStarfishBallOverlay(CFrame& frame)
{
    PaintStar(frame, 16, 7.5f, 0.0f, kStarfishFill, kStarfishRim);
}

inline void PaintStarfishOverlaySmall(CFrame& frame)
{
    PaintStar(frame, 8, 4.0f, 0.0f, kStarfishFill, kStarfishRim);
}

// A brick face in the colour with the bevel of the normal bricks.
inline void PaintBrickFace(CFrame& frame, const CColor& colour)
{
    PaintBrick(frame, colour.red, colour.green, colour.blue);
}

// The opaque pixels of a picture copied onto the frame at (left, top).
inline void Stamp(CFrame& frame, CFrame& picture, int left, int top)
{
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
        {
            CColor colour;
            if ((picture.GetPixel(x, y) >> 24) != 0 && picture.GetPixelColor(x, y, &colour))
                frame.SetPixel(x + left, y + top, CColor(colour.red, colour.green, colour.blue));
        }
}

// The goal: a sea-blue brick with a star-shaped hollow waiting for its starfish.
inline void PaintStarfishGoal(CFrame& frame)
{
    PaintBrickFace(frame, CColor(40, 120, 170));
    CFrame star;
    PaintStar(star, 18, 8.5f, 0.0f, CColor(110, 200, 230), CColor(180, 240, 255));
    Stamp(frame, star, 11, 2);
}

// The deflector: a steel block with rounded ends and a bright band.
inline void PaintBallDeflector(CFrame& frame)
{
    NewCanvas(frame, 40, 22);
    FillBox(frame, 3, 0, 37, 22, CColor(150, 160, 178));
    FillBox(frame, 0, 3, 40, 19, CColor(150, 160, 178));
    FillBox(frame, 1, 1, 39, 21, CColor(150, 160, 178));
    FillBox(frame, 4, 9, 36, 13, CColor(230, 236, 246));
    PaintRim(frame, CColor(92, 100, 118));
}

// The factory: a violet brick with a ball in a hatch; releasing lights the
// hatch over four steps.
template <int Step>
inline void PaintBallFactory(CFrame& frame)
{
    PaintBrickFace(frame, CColor(128, 72, 180));
    constexpr int kGlow[5] = {0, 60, 120, 180, 240};
    const CColor hatch(Channel(70 + kGlow[Step] / 2), Channel(50 + kGlow[Step] / 3), Channel(110 + kGlow[Step] / 2));
    FillBox(frame, 12, 4, 28, 18, hatch);
    CFrame ball;
    PaintDisc(ball, 10, 5.0f, kBallFill, kBallRim);
    Stamp(frame, ball, 15, 6);
}

// The floating ball: a ball in a pale bubble, 24 across.
inline void PaintFloatingBall(CFrame& frame)
{
    PaintDisc(frame, 24, 12.0f, CColor(150, 210, 240), CColor(90, 160, 210));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            const float dx = float(x) + 0.5f - 12.0f;
            const float dy = float(y) + 0.5f - 12.0f;
            if (dx * dx + dy * dy <= 49.0f)
                frame.SetPixel(x, y, dx * dx + dy * dy >= 36.0f ? kBallRim : kBallFill);
        }
}

// The switch: a green plate with a lever, at rest to the left; switching
// swings it to the right and back over four steps.
template <int Step>
inline void PaintSwitch(CFrame& frame)
{
    PaintBrickFace(frame, CColor(70, 150, 96));
    constexpr float kLean[5] = {-0.6f, -0.2f, 0.3f, 0.6f, 0.1f};
    const float lean = kLean[Step];
    const Point base{20.0f, 17.0f};
    const Point tip{20.0f + 12.0f * std::sin(lean), 17.0f - 12.0f * std::cos(lean)};
    frame.DrawLine(int(base.x), int(base.y), int(tip.x), int(tip.y), CColor(230, 230, 210));
    frame.DrawLine(int(base.x) + 1, int(base.y), int(tip.x) + 1, int(tip.y), CColor(230, 230, 210));
    FillBox(frame, int(tip.x) - 2, int(tip.y) - 2, int(tip.x) + 3, int(tip.y) + 3, CColor(240, 80, 60));
    FillBox(frame, 14, 16, 27, 19, CColor(190, 196, 200));
}

// A teleporter: a swirl of rings 30 across, violet for an entrance, teal for
// an exit; activated, the rings brighten and shrink inwards over four steps.
inline void PaintTeleporter(CFrame& frame, const CColor& outer, const CColor& inner, int step)
{
    NewCanvas(frame, 30, 30);
    const float shrink = float(step) * 1.5f;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
        {
            const float dx = float(x) + 0.5f - 15.0f;
            const float dy = float(y) + 0.5f - 15.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 15.0f)
                continue;
            const int band = int((d + shrink) / 3.0f) % 2;
            frame.SetPixel(x, y, band == 0 ? outer : inner);
        }
}

template <int Step>
inline void PaintTeleporterEntrance(CFrame& frame)
{
    const int glow = Step * 25;
    PaintTeleporter(frame, CColor(Channel(150 + glow), Channel(90 + glow), 230), CColor(Channel(210 + glow), 170, 255),
                    Step);
}

template <int Step>
inline void PaintTeleporterExit(CFrame& frame)
{
    const int glow = Step * 25;
    PaintTeleporter(frame, CColor(60, Channel(180 + glow), Channel(170 + glow)), CColor(150, 240, Channel(220 + glow)),
                    Step);
}

// The trapped ball: a ball behind the bars of a cage, 24 x 24.
inline void PaintTrappedBall(CFrame& frame)
{
    NewCanvas(frame, 24, 24);
    CFrame ball;
    PaintDisc(ball, 18, 9.0f, kBallFill, kBallRim);
    Stamp(frame, ball, 3, 3);
    const CColor bars(200, 150, 80);
    FillBox(frame, 0, 0, 24, 2, bars);
    FillBox(frame, 0, 22, 24, 24, bars);
    for (int x = 0; x < 24; x += 7)
        FillBox(frame, x, 0, x + 2, 24, bars);
}

// The position marker's editor image: cross hairs in a ring, 16 across.
inline void PaintPositionMarker(CFrame& frame)
{
    const CColor line(255, 120, 200);
    PaintEllipseRing(frame, 16, 16, 8.0f, 8.0f, 2.0f, line);
    FillBox(frame, 7, 0, 9, 16, line);
    FillBox(frame, 0, 7, 16, 9, line);
}

// --- area, factory, mover and special bricks; the acid ball ----------------------------------------
// Play pictures too: opaque or clear, never near black. Brick faces fill the
// 39.5 x 22 cell; animations are painted step by step.

// A disc of the colour centred at (cx, cy) on the frame as it is.
inline void DotAt(CFrame& frame, float cx, float cy, float radius, const CColor& colour)
{
    for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
        for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x)
        {
            const float dx = float(x) + 0.5f - cx;
            const float dy = float(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius)
                frame.SetPixel(x, y, colour);
        }
}

// An elliptic ring (half widths rx, ry, the band's width) centred at (cx, cy)
// on the frame as it is.
inline void RingAt(CFrame& frame, float cx, float cy, float rx, float ry, float band, const CColor& colour)
{
    for (int y = 0; y < frame.GetHeight(); ++y)
        for (int x = 0; x < frame.GetWidth(); ++x)
        {
            const float dx = (float(x) + 0.5f - cx) / rx;
            const float dy = (float(y) + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy) * rx;
            if (d <= rx && d >= rx - band)
                frame.SetPixel(x, y, colour);
        }
}

const CColor kMarkLight(240, 244, 250);

// The change area: a teal brick marked with a ripple spreading from its middle.
inline void PaintChangeArea(CFrame& frame)
{
    PaintBrickFace(frame, CColor(50, 160, 160));
    RingAt(frame, 20.0f, 11.0f, 14.0f, 8.0f, 1.6f, kMarkLight);
    RingAt(frame, 20.0f, 11.0f, 8.0f, 4.6f, 1.6f, kMarkLight);
    DotAt(frame, 20.0f, 11.0f, 1.6f, kMarkLight);
}

// Its overlay over whatever style it spreads: corner brackets closing in and
// opening again over four steps; the rest clear.
template <int Step>
inline void PaintChangeAreaOverlay(CFrame& frame)
{
    NewCanvas(frame, 40, 22);
    constexpr int kInset[4] = {0, 1, 2, 1};
    const int i = kInset[Step];
    const CColor mark(150, 255, 235);
    const int l = i, t = i, r = 39 - i, b = 21 - i;
    FillBox(frame, l, t, l + 7, t + 2, mark);
    FillBox(frame, l, t, l + 2, t + 6, mark);
    FillBox(frame, r - 6, t, r + 1, t + 2, mark);
    FillBox(frame, r - 1, t, r + 1, t + 6, mark);
    FillBox(frame, l, b - 1, l + 7, b + 1, mark);
    FillBox(frame, l, b - 5, l + 2, b + 1, mark);
    FillBox(frame, r - 6, b - 1, r + 1, b + 1, mark);
    FillBox(frame, r - 1, b - 5, r + 1, b + 1, mark);
}

// The concussion brick: a slate-blue brick with a wave running out to both sides.
inline void PaintConcussion(CFrame& frame)
{
    PaintBrickFace(frame, CColor(84, 100, 196));
    DotAt(frame, 20.0f, 11.0f, 2.6f, kMarkLight);
    for (const float r : {7.0f, 12.0f})
    {
        CFrame ring;
        NewCanvas(ring, 40, 22);
        RingAt(ring, 20.0f, 11.0f, r, r * 0.75f, 1.6f, kMarkLight);
        // Only the arcs left and right of the middle.
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 40; ++x)
                if ((ring.GetPixel(x, y) >> 24) != 0 && std::abs(float(x) + 0.5f - 20.0f) > 0.6f * r)
                    frame.SetPixel(x, y, kMarkLight);
    }
}

// The exploder: an orange-red brick with a yellow burst.
inline void PaintExploder(CFrame& frame)
{
    PaintBrickFace(frame, CColor(206, 84, 40));
    std::vector<Point> burst;
    for (int i = 0; i < 16; ++i)
    {
        const float a = float(i) * 3.14159265f / 8.0f;
        const float r = (i % 2 == 0) ? 1.0f : 0.45f;
        burst.push_back({20.0f + 15.0f * r * std::cos(a), 11.0f + 8.5f * r * std::sin(a)});
    }
    FillPolygon(frame, burst, CColor(255, 220, 80));
    DotAt(frame, 20.0f, 11.0f, 2.5f, CColor(255, 250, 210));
}

// The factory: a steel brick with a hatch and an arrow showing where made
// bricks slide out (down); making opens the hatch and lights it over four
// steps, and the last step shows it shut again.
template <int Step>
inline void PaintFactory(CFrame& frame)
{
    PaintBrickFace(frame, CColor(128, 138, 150));
    constexpr int kOpen[5] = {0, 2, 4, 4, 1};
    constexpr int kGlow[5] = {0, 60, 140, 200, 80};
    const int open = kOpen[Step];
    FillBox(frame, 9, 4 - open / 2, 31, 18 + open / 2, CColor(84, 92, 104));
    FillBox(frame, 11, 6 - open / 2, 29, 16 + open / 2,
            CColor(Channel(100 + kGlow[Step]), Channel(108 + kGlow[Step]), Channel(90 + kGlow[Step] / 2)));
    PaintArrow(frame, {20.0f, 11.0f}, {0.0f, 1.0f}, 6.0f, false, CColor(250, 210, 90));
}

// The factory shutdown: a deep red brick with a white power sign.
inline void PaintFactoryShutdown(CFrame& frame)
{
    PaintBrickFace(frame, CColor(168, 48, 52));
    CFrame ring;
    NewCanvas(ring, 40, 22);
    RingAt(ring, 20.0f, 12.0f, 7.5f, 7.5f, 2.0f, kMarkLight);
    // The ring opens at the top, where the bar goes through.
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 40; ++x)
            if ((ring.GetPixel(x, y) >> 24) != 0 && !(y < 9 && std::abs(x - 19.5f) < 4.0f))
                frame.SetPixel(x, y, kMarkLight);
    FillBox(frame, 19, 2, 21, 12, kMarkLight);
}

// A magnet: a brick in its group's colour with a horseshoe whose tips show
// the state: steel when off; glowing when on (two steps); field lines drawn
// in toward the middle while attracting, out from it while repelling.
enum class MagnetState
{
    Off,
    On,
    Attracting,
    Repelling
};

inline void PaintMagnet(CFrame& frame, const CColor& face, MagnetState state, int step)
{
    PaintBrickFace(frame, face);
    const CColor steel(200, 204, 214);
    const CColor tip = state == MagnetState::Off ? CColor(236, 236, 240)
                       : step == 0              ? CColor(255, 236, 110)
                                                : CColor(255, 250, 200);
    // The horseshoe opens to the right: a C of bars.
    FillBox(frame, 8, 4, 26, 8, steel);
    FillBox(frame, 8, 14, 26, 18, steel);
    FillBox(frame, 8, 4, 12, 18, steel);
    FillBox(frame, 26, 4, 31, 8, tip);
    FillBox(frame, 26, 14, 31, 18, tip);
    if (state == MagnetState::Attracting || state == MagnetState::Repelling)
    {
        const float shift = float(step) * 2.0f;
        const Point dir{state == MagnetState::Attracting ? -1.0f : 1.0f, 0.0f};
        const float x = state == MagnetState::Attracting ? 25.0f - shift : 22.0f + shift;
        PaintArrow(frame, {x, 11.0f}, dir, 5.0f, false, tip);
    }
}

const CColor kMagnetRed(200, 58, 58);
const CColor kMagnetBlue(58, 96, 212);

template <int Group, MagnetState State, int Step>
inline void PaintMagnetKind(CFrame& f)
{
    PaintMagnet(f, Group == 0 ? kMagnetRed : kMagnetBlue, State, Step);
}

// The rail brick: a bronze brick with a track along it; moving, the sleepers
// run along over four steps.
template <int Step>
inline void PaintRail(CFrame& frame)
{
    PaintBrickFace(frame, CColor(168, 124, 64));
    const CColor sleeper(222, 190, 130);
    for (int x = 4 + Step * 2; x < 36; x += 8)
        FillBox(frame, x, 5, x + 3, 17, sleeper);
    FillBox(frame, 3, 7, 37, 9, CColor(226, 230, 238));
    FillBox(frame, 3, 13, 37, 15, CColor(226, 230, 238));
}

// The power-up brick: a yellow brick carrying a small capsule.
inline void PaintPowerUpBrickYellow(CFrame& frame)
{
    PaintBrickFace(frame, CColor(216, 184, 48));
    const CColor capsule(250, 250, 236);
    for (int y = 6; y < 16; ++y)
        for (int x = 8; x < 32; ++x)
        {
            const float px = float(x) + 0.5f;
            const float py = float(y) + 0.5f - 11.0f;
            const float cx = std::clamp(px, 13.0f, 27.0f);
            if ((px - cx) * (px - cx) + py * py <= 25.0f)
                frame.SetPixel(x, y, x < 20 ? capsule : CColor(230, 90, 70));
        }
}

// The shredder: a steel brick with a row of teeth across it.
inline void PaintShredder(CFrame& frame)
{
    PaintBrickFace(frame, CColor(140, 144, 156));
    std::vector<Point> teeth{{3.0f, 15.0f}};
    for (int i = 0; i < 8; ++i)
    {
        teeth.push_back({3.0f + float(i) * 4.25f + 2.125f, 6.0f});
        teeth.push_back({3.0f + float(i + 1) * 4.25f, 15.0f});
    }
    teeth.push_back({37.0f, 18.0f});
    teeth.push_back({3.0f, 18.0f});
    FillPolygon(frame, teeth, CColor(226, 230, 240));
}

// The splitter: a violet block of two brick cells side by side (80 x 44
// around its centre, as its collision box) with a seam down the middle;
// splitting, the seam opens over four steps until the halves part.
template <int Step>
inline void PaintSplitter(CFrame& frame)
{
    NewCanvas(frame, 80, 44);
    const int gap = Step * 2;
    const CColor face(150, 92, 196);
    const CColor light(Channel(150 + 70), Channel(92 + 70), Channel(196 + 50));
    const CColor dark(96, 58, 130);
    for (const int side : {0, 1})
    {
        const int left = side == 0 ? 0 : 40 + gap / 2;
        const int right = side == 0 ? 40 - gap / 2 : 80;
        FillBox(frame, left, 0, right, 44, face);
        frame.DrawLine(left, 0, right - 1, 0, light);
        frame.DrawLine(left, 0, left, 43, light);
        frame.DrawLine(left, 43, right - 1, 43, dark);
        frame.DrawLine(right - 1, 1, right - 1, 43, dark);
    }
    // The halves' marks: the bricks that come out.
    FillBox(frame, 12, 18, 28, 26, CColor(216, 184, 48));
    FillBox(frame, 52, 18, 68, 26, CColor(56, 168, 72));
}

// The speed changers: a gate 22 x 22 that balls pass through, green with
// chevrons running up for the accelerator, amber with bars closing in for
// the decelerator, over four steps.
template <int Step>
inline void PaintBallAccelerator(CFrame& frame)
{
    NewCanvas(frame, 22, 22);
    FillBox(frame, 0, 0, 22, 22, CColor(52, 168, 96));
    FillBox(frame, 2, 2, 20, 20, CColor(70, 196, 120));
    const CColor chevron(230, 255, 220);
    for (int i = 0; i < 2; ++i)
    {
        const float y = 8.0f + float(i) * 7.0f - float(Step) * 1.5f;
        for (int k = 0; k < 3; ++k)
        {
            frame.DrawLine(4, int(y) + 5 + k - 2, 11, int(y) - 2 + k, chevron);
            frame.DrawLine(11, int(y) - 2 + k, 18, int(y) + 5 + k - 2, chevron);
        }
    }
    PaintRim(frame, CColor(30, 110, 60));
}

template <int Step>
inline void PaintBallDecelerator(CFrame& frame)
{
    NewCanvas(frame, 22, 22);
    FillBox(frame, 0, 0, 22, 22, CColor(212, 150, 40));
    FillBox(frame, 2, 2, 20, 20, CColor(236, 180, 64));
    const CColor bar(255, 244, 210);
    const int in = Step;
    FillBox(frame, 3 + in, 5, 6 + in, 17, bar);
    FillBox(frame, 16 - in, 5, 19 - in, 17, bar);
    FillBox(frame, 10, 9, 12, 13, bar);
    PaintRim(frame, CColor(150, 96, 24));
}

// The acid's dissolve. The mask: where it is opaque the brick still shows.
// It is placed at the ball's contact, so it is wide enough to cover the brick
// from any contact point (100 x 64 around its centre); a ragged hole opens at
// its centre and spreads over ten steps until little but its corners is left.
constexpr int kAcidWidth = 100;
constexpr int kAcidHeight = 64;

inline float AcidHoleRadius(int step, float angle)
{
    // The first step already bites into a brick touched by a large ball.
    const float radius = 11.0f + 5.1f * float(step);
    return radius * (1.0f + 0.07f * std::sin(5.0f * angle + 0.7f * float(step)) + 0.06f * std::sin(3.0f * angle + 1.0f) +
                     0.05f * std::sin(8.0f * angle + 2.0f + 1.3f * float(step)));
}

template <int Step>
inline void PaintAcidMask(CFrame& frame)
{
    NewCanvas(frame, kAcidWidth, kAcidHeight);
    const float cx = float(kAcidWidth) / 2.0f;
    const float cy = float(kAcidHeight) / 2.0f;
    for (int y = 0; y < kAcidHeight; ++y)
        for (int x = 0; x < kAcidWidth; ++x)
        {
            const float dx = float(x) + 0.5f - cx;
            const float dy = float(y) + 0.5f - cy;
            if (std::sqrt(dx * dx + dy * dy) > AcidHoleRadius(Step, std::atan2(dy, dx)))
                frame.SetPixel(x, y, kWhite);
        }
}

// The overlay, painted over what is left: bubbles fizzing along the hole's
// edge, just outside it, and pale fumes rising from it; the rest clear.
template <int Step>
inline void PaintAcidOverlay(CFrame& frame)
{
    NewCanvas(frame, kAcidWidth, kAcidHeight);
    const float cx = float(kAcidWidth) / 2.0f;
    const float cy = float(kAcidHeight) / 2.0f;
    const CColor bubble(120, 226, 60);
    const CColor shine(210, 255, 170);
    const CColor fume(196, 240, 176);
    for (int i = 0; i < 22; ++i)
    {
        const float a = float(i) * 0.2856f + float(Step) * 0.23f;
        const float r = AcidHoleRadius(Step, a) + 1.5f + float((i + Step) % 3);
        const float size = 1.0f + float((i * 7 + Step) % 3) * 0.5f;
        const float x = cx + r * std::cos(a);
        const float y = cy + r * std::sin(a);
        DotAt(frame, x, y, size, bubble);
        frame.SetPixel(int(x - size * 0.4f), int(y - size * 0.4f), shine);
    }
    // Fumes rise above the edge, where they show over the brick.
    for (int i = 0; i < 3; ++i)
    {
        const float a = -1.5708f + float(i - 1) * 0.5f;
        const float r = AcidHoleRadius(Step, a) + 7.0f + float((Step * 2 + i * 3) % 6);
        DotAt(frame, cx + r * std::cos(a), cy + r * std::sin(a), 1.0f + float(i % 2), fume);
    }
}

// The acid ball: a lime skin (and its small size), its trail's spark and its
// capsule.
inline void PaintAcidBall(CFrame& f) { PaintSkin(f, 18, CColor(156, 226, 60), CColor(236, 255, 180), CColor(76, 150, 36)); }
inline void PaintSmallAcidBall(CFrame& f) { PaintSkin(f, 6, CColor(156, 226, 60), CColor(236, 255, 180), CColor(76, 150, 36)); }
inline void PaintAcidSpark(CFrame& f) { PaintDisc(f, 4, 2.0f, CColor(190, 255, 110), CColor(96, 190, 48)); }

using Painter = void (*)(CFrame&);

// The tutorial's "Editor" page: a round being laid out on the editor's
// grid, one brick picked up by the arrow and being placed.
inline void PaintTutorialEditor(CFrame& frame)
{
    NewCanvas(frame, 120, 80);
    FillBox(frame, 0, 0, 120, 80, CColor(24, 34, 58));
    for (int x = 0; x < 120; x += 12)
        FillBox(frame, x, 0, x + 1, 80, CColor(52, 70, 108));
    for (int y = 0; y < 80; y += 8)
        FillBox(frame, 0, y, 120, y + 1, CColor(52, 70, 108));
    const CColor colours[] = {CColor(196, 48, 40), CColor(48, 92, 200), CColor(220, 180, 40)};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 8; ++column)
            if ((row + column) % 4 != 3)
                FillBox(frame, 13 + column * 12, 9 + row * 8, 24 + column * 12, 16 + row * 8, colours[row]);
    FillBox(frame, 61, 49, 72, 56, colours[1]);
    FillBox(frame, 60, 48, 73, 49, kWhite);
    FillBox(frame, 60, 56, 73, 57, kWhite);
    FillBox(frame, 60, 48, 61, 57, kWhite);
    FillBox(frame, 72, 48, 73, 57, kWhite);
    PaintArrow(frame, Point{84.0f, 66.0f}, Point{-kDiagonal, -kDiagonal}, 12.0f, false, kWhite);
}

struct NamedPainter
{
    const char* name;
    Painter paint;
};

inline const std::vector<NamedPainter>& Painters()
{
    static const std::vector<NamedPainter> painters = {
        {"Blank", PaintBlank},
        {"TutorialEditor", PaintTutorialEditor},
        {"ArrowCursor", PaintArrowCursor},
        {"TextCursor", PaintTextCursor},
        {"SetXCursor", PaintSetXCursor},
        {"SetYCursor", PaintSetYCursor},
        {"SetXYCursor", PaintSetXY},
        {"CanMoveCursor", PaintCanMoveCursor},
        {"MovingCursor", PaintMovingCursor},
        {"CanMoveXCursor", PaintCanMoveXCursor},
        {"MovingXCursor", PaintMovingXCursor},
        {"CanMoveYCursor", PaintCanMoveYCursor},
        {"MovingYCursor", PaintMovingYCursor},
        {"CanResizeCursor", PaintCanResizeCursor},
        {"ResizingCursor", PaintResizingCursor},
        {"CanResizeOtherCursor", PaintCanResizeOtherCursor},
        {"ResizingOtherCursor", PaintResizingOtherCursor},
        {"AddPointCursor", PaintAddPointCursor},
        {"DeletePointCursor", PaintDeletePointCursor},
        {"NewPolygonCursor", PaintNewPolygonCursor},
        {"PageUpCursor", PaintPageUpCursor},
        {"PageDownCursor", PaintPageDownCursor},
        {"PageLeftCursor", PaintPageLeftCursor},
        {"PageRightCursor", PaintPageRightCursor},
        {"FolderOpenIcon", PaintFolderOpenIcon},
        {"FolderClosedIcon", PaintFolderClosedIcon},
        {"FileIcon", PaintFileIcon},
        {"LargeFolder", PaintLargeFolder},
        {"ParentFolder", PaintParentFolder},
        {"WindowTexture", PaintWindowTexture},
        {"WindowTitleTile", PaintWindowTitleTile},
        {"Ball", PaintBall},
        {"SmallBall", PaintSmallBall},
        {"Spark", PaintSpark},
        {"Ship", PaintShip},
        {"RedShip", PaintRedShip},
        {"BlueShip", PaintBlueShip},
        {"SmallShield", PaintSmallShield},
        {"SmallShield2", PaintSmallShield2},
        {"NormalShield", PaintNormalShield},
        {"LongShield", PaintLongShield},
        {"BiggestShield", PaintBiggestShield},
        {"Thrust", PaintThrust},
        {"Gun", PaintGun},
        {"GameOver", PaintGameOver},
        {"FishRight0", PaintFishRight0},
        {"FishRight1", PaintFishRight1},
        {"FishRight2", PaintFishRight2},
        {"FishRight3", PaintFishRight3},
        {"FishLeft0", PaintFishLeft0},
        {"FishLeft1", PaintFishLeft1},
        {"FishLeft2", PaintFishLeft2},
        {"FishLeft3", PaintFishLeft3},
        {"Plankton0", PaintPlankton0},
        {"Plankton1", PaintPlankton1},
        {"Debris0", PaintDebris0},
        {"Debris1", PaintDebris1},
        {"Clam0", PaintClam0},
        {"Clam1", PaintClam1},
        {"Clam2", PaintClam2},
        {"Clam3", PaintClam3},
        {"Clam4", PaintClam4},
        {"Clam5", PaintClam5},
        {"SmokePuff0", PaintSmokePuff0},
        {"SmokePuff1", PaintSmokePuff1},
        {"SmokePuff2", PaintSmokePuff2},
        {"SmokePuff3", PaintSmokePuff3},
        {"SmokePuff4", PaintSmokePuff4},
        {"SmokePuff5", PaintSmokePuff5},
        {"SmokePuff6", PaintSmokePuff6},
        {"SmokePuff7", PaintSmokePuff7},
        {"SeaWeed0", PaintSeaWeedPiece<0>},
        {"SeaWeed1", PaintSeaWeedPiece<1>},
        {"SeaWeed2", PaintSeaWeedPiece<2>},
        {"SeaWeed3", PaintSeaWeedPiece<3>},
        {"SeaWeed4", PaintSeaWeedPiece<4>},
        {"SeaWeed5", PaintSeaWeedPiece<5>},
        {"SeaWeed6", PaintSeaWeedPiece<6>},
        {"SeaWeed7", PaintSeaWeedPiece<7>},
        {"SeaWeed8", PaintSeaWeedPiece<8>},
        {"SeaWeed9", PaintSeaWeedPiece<9>},
        {"SeaWeed10", PaintSeaWeedPiece<10>},
        {"SeaWeed11", PaintSeaWeedPiece<11>},
        {"SeaWeed12", PaintSeaWeedPiece<12>},
        {"SeaWeed13", PaintSeaWeedPiece<13>},
        {"SeaWeed14", PaintSeaWeedPiece<14>},
        {"SeaWeed15", PaintSeaWeedPiece<15>},
        {"BrickRed", PaintBrickRed},
        {"BrickBlue", PaintBrickBlue},
        {"BrickGreen", PaintBrickGreen},
        {"BrickYellow", PaintBrickYellow},
        {"BrickOptional", PaintBrickOptional},
        {"BrickThreeHit0", PaintBrickThreeHit<0>},
        {"BrickThreeHit1", PaintBrickThreeHit<1>},
        {"BrickThreeHit2", PaintBrickThreeHit<2>},
        {"BrickArmoured", PaintBrickArmoured},
        {"BrickOnOff", PaintBrickOnOff<false>},
        {"BrickOnOffLit", PaintBrickOnOff<true>},
        {"BrickNudge", PaintBrickNudge},
        {"TitleTileAmber", PaintTitleTileAmber},
        {"TitleTileTeal", PaintTitleTileTeal},
        {"LayerBar", PaintLayerBar},
        {"LayerLeftGear0", PaintLayerGearStep<false, 0>},
        {"LayerLeftGear1", PaintLayerGearStep<false, 1>},
        {"LayerLeftGear2", PaintLayerGearStep<false, 2>},
        {"LayerLeftGear3", PaintLayerGearStep<false, 3>},
        {"LayerRightGear0", PaintLayerGearStep<true, 0>},
        {"LayerRightGear1", PaintLayerGearStep<true, 1>},
        {"LayerRightGear2", PaintLayerGearStep<true, 2>},
        {"LayerRightGear3", PaintLayerGearStep<true, 3>},
        {"LayerCarriage0", PaintLayerCarriageStep<0>},
        {"LayerCarriage1", PaintLayerCarriageStep<1>},
        {"LayerCarriage2", PaintLayerCarriageStep<2>},
        {"LayerCarriage3", PaintLayerCarriageStep<3>},
        {"LayerCarriage4", PaintLayerCarriageStep<4>},
        {"LayerCarriage5", PaintLayerCarriageStep<5>},
        {"SkinTexture", PaintSkinTexture},
        {"SkinTopLeft", PaintSkinTopLeft},
        {"SkinTopRight", PaintSkinTopRight},
        {"SkinBottomLeft", PaintSkinBottomLeft},
        {"SkinBottomRight", PaintSkinBottomRight},
        {"SkinRimTopLeft", PaintSkinRimTopLeft},
        {"SkinRimTopRight", PaintSkinRimTopRight},
        {"SkinRimBottomLeft", PaintSkinRimBottomLeft},
        {"SkinRimBottomRight", PaintSkinRimBottomRight},
        {"SkinTopSide", PaintSkinTopSide},
        {"SkinLeftSide", PaintSkinLeftSide},
        {"SkinRightSide", PaintSkinRightSide},
        {"SkinBottomSide", PaintSkinBottomSide},
        {"SkinTopDecal", PaintSkinTopDecal},
        {"BrickChip0", PaintBrickChip0},
        {"BrickChip1", PaintBrickChip1},
        {"BrickChip2", PaintBrickChip2},
        {"BrickChip3", PaintBrickChip3},
        {"ScoreBoardFrame", PaintScoreBoardFrame},
        {"Advertisement1", PaintAdvertisement1},
        {"Advertisement2", PaintAdvertisement2},
        {"SmallGore0", PaintSmallGore0},
        {"SmallGore1", PaintSmallGore1},
        {"SmallGore2", PaintSmallGore2},
        {"CompletedGame", PaintCompletedGame},
        {"Splash", PaintSplash},
        {"PowerUpExtraBall", PaintPowerUpKind<0>},
        {"PowerUpBombBall", PaintPowerUpKind<1>},
        {"PowerUpLaserGun", PaintPowerUpKind<2>},
        {"PowerUpBigGun", PaintPowerUpKind<3>},
        {"PowerUpStingerMissiles", PaintPowerUpKind<4>},
        {"PowerUpBallSplitter", PaintPowerUpKind<5>},
        {"PowerUpFireBall", PaintPowerUpKind<6>},
        {"PowerUpRailBall", PaintPowerUpKind<7>},
        {"PowerUpLaserBall", PaintPowerUpKind<8>},
        {"PowerUpLaserSight", PaintPowerUpKind<9>},
        {"PowerUpConverterBall", PaintPowerUpKind<10>},
        {"PowerUpSplitBall", PaintPowerUpKind<11>},
        {"PowerUpFastBall", PaintPowerUpKind<12>},
        {"PowerUpSlowBall", PaintPowerUpKind<13>},
        {"PowerUpSmallBall", PaintPowerUpKind<14>},
        {"PowerUpNormalBall", PaintPowerUpKind<15>},
        {"PowerUpNormalShip", PaintPowerUpKind<16>},
        {"PowerUpExpand", PaintPowerUpKind<17>},
        {"PowerUpShrink", PaintPowerUpKind<18>},
        {"PowerUpBallCatcher", PaintPowerUpKind<19>},
        {"PowerUpSafetyBumper", PaintPowerUpKind<20>},
        {"Bomb", PaintBomb},
        {"LaserGunLeft", PaintLaserGunLeft},
        {"LaserGunRight", PaintLaserGunRight},
        {"BigGunLeft", PaintBigGunLeft},
        {"BigGunRight", PaintBigGunRight},
        {"BigGunTop", PaintBigGunTop},
        {"StingerGunLeft", PaintStingerGunLeft},
        {"StingerGunRight", PaintStingerGunRight},
        {"SplitterGunLeft", PaintSplitterGunLeft},
        {"SplitterGunRight", PaintSplitterGunRight},
        {"LaserShot", PaintLaserShot},
        {"SplitterShot", PaintSplitterShot},
        {"BigGunMissile", PaintBigGunMissile},
        {"StingerMissile0", PaintStingerMissile<0>},
        {"StingerMissile1", PaintStingerMissile<1>},
        {"StingerMissile2", PaintStingerMissile<2>},
        {"StingerMissile3", PaintStingerMissile<3>},
        {"StingerMissile4", PaintStingerMissile<4>},
        {"StingerMissile5", PaintStingerMissile<5>},
        {"StingerMissile6", PaintStingerMissile<6>},
        {"StingerMissile7", PaintStingerMissile<7>},
        {"StingerMissile8", PaintStingerMissile<8>},
        {"StingerMissile9", PaintStingerMissile<9>},
        {"StingerMissile10", PaintStingerMissile<10>},
        {"StingerMissile11", PaintStingerMissile<11>},
        {"StingerMissile12", PaintStingerMissile<12>},
        {"StingerMissile13", PaintStingerMissile<13>},
        {"StingerMissile14", PaintStingerMissile<14>},
        {"StingerMissile15", PaintStingerMissile<15>},
        {"FireBall", PaintFireBall},
        {"SmallFireBall", PaintSmallFireBall},
        {"RailBall", PaintRailBall},
        {"SmallRailBall", PaintSmallRailBall},
        {"FireSpark", PaintFireSpark},
        {"RailSpark", PaintRailSpark},
        {"ConverterOverlay", PaintConverterOverlay},
        {"BombIdle", PaintBombIdle},
        {"BombCharged", PaintBombCharged},
        {"Blast0", PaintBlastStep<0>},
        {"Blast1", PaintBlastStep<1>},
        {"Blast2", PaintBlastStep<2>},
        {"Charger", PaintCharger},
        {"SafetyBumperBar", PaintSafetyBumperBar},
        {"LaserBall", PaintLaserBall},
        {"SmallLaserBall", PaintSmallLaserBall},
        {"BallLaser0", PaintBallLaser<0>},
        {"BallLaser1", PaintBallLaser<1>},
        {"BallLaser2", PaintBallLaser<2>},
        {"BallLaser3", PaintBallLaser<3>},
        {"BallLaser4", PaintBallLaser<4>},
        {"BallLaser5", PaintBallLaser<5>},
        {"BallLaser6", PaintBallLaser<6>},
        {"BallLaser7", PaintBallLaser<7>},
        {"BallLaser8", PaintBallLaser<8>},
        {"BallLaser9", PaintBallLaser<9>},
        {"BallLaser10", PaintBallLaser<10>},
        {"BallLaser11", PaintBallLaser<11>},
        {"BallLaser12", PaintBallLaser<12>},
        {"BallLaser13", PaintBallLaser<13>},
        {"BallLaser14", PaintBallLaser<14>},
        {"BallLaser15", PaintBallLaser<15>},
        {"PathMarker", PaintPathMarker},
        {"Coin0", PaintCoin<0>},
        {"Coin1", PaintCoin<1>},
        {"Coin2", PaintCoin<2>},
        {"Coin3", PaintCoin<3>},
        {"LockedCheckpoint", PaintLockedCheckpoint},
        {"Starfish0", PaintStarfish<0>},
        {"Starfish1", PaintStarfish<1>},
        {"Starfish2", PaintStarfish<2>},
        {"Starfish3", PaintStarfish<3>},
        {"Starfish4", PaintStarfish<4>},
        {"Starfish5", PaintStarfish<5>},
        {"Starfish6", PaintStarfish<6>},
        {"Starfish7", PaintStarfish<7>},
        {"StarfishBallOverlay", PaintStarfishBallOverlay},
        {"StarfishOverlaySmall", PaintStarfishOverlaySmall},
        {"StarfishGoal", PaintStarfishGoal},
        {"BallDeflector", PaintBallDeflector},
        {"BallFactory", PaintBallFactory<0>},
        {"BallFactoryGenerate1", PaintBallFactory<1>},
        {"BallFactoryGenerate2", PaintBallFactory<2>},
        {"BallFactoryGenerate3", PaintBallFactory<3>},
        {"BallFactoryGenerate4", PaintBallFactory<4>},
        {"FloatingBall", PaintFloatingBall},
        {"Switch", PaintSwitch<0>},
        {"SwitchSwitching1", PaintSwitch<1>},
        {"SwitchSwitching2", PaintSwitch<2>},
        {"SwitchSwitching3", PaintSwitch<3>},
        {"SwitchSwitching4", PaintSwitch<4>},
        {"TeleporterEntrance", PaintTeleporterEntrance<0>},
        {"TeleporterEntrance1", PaintTeleporterEntrance<1>},
        {"TeleporterEntrance2", PaintTeleporterEntrance<2>},
        {"TeleporterEntrance3", PaintTeleporterEntrance<3>},
        {"TeleporterExit", PaintTeleporterExit<0>},
        {"TeleporterExit1", PaintTeleporterExit<1>},
        {"TeleporterExit2", PaintTeleporterExit<2>},
        {"TeleporterExit3", PaintTeleporterExit<3>},
        {"TrappedBall", PaintTrappedBall},
        {"PositionMarker", PaintPositionMarker},
        {"CompletedRingGame", PaintCompletedRingGame},
        {"ChangeArea", PaintChangeArea},
        {"ChangeAreaOverlay0", PaintChangeAreaOverlay<0>},
        {"ChangeAreaOverlay1", PaintChangeAreaOverlay<1>},
        {"ChangeAreaOverlay2", PaintChangeAreaOverlay<2>},
        {"ChangeAreaOverlay3", PaintChangeAreaOverlay<3>},
        {"Concussion", PaintConcussion},
        {"Exploder", PaintExploder},
        {"Factory", PaintFactory<0>},
        {"FactoryGenerate1", PaintFactory<1>},
        {"FactoryGenerate2", PaintFactory<2>},
        {"FactoryGenerate3", PaintFactory<3>},
        {"FactoryGenerate4", PaintFactory<4>},
        {"FactoryShutdown", PaintFactoryShutdown},
        {"MagnetRed", PaintMagnetKind<0, MagnetState::Off, 0>},
        {"MagnetRedActivated0", PaintMagnetKind<0, MagnetState::On, 0>},
        {"MagnetRedActivated1", PaintMagnetKind<0, MagnetState::On, 1>},
        {"MagnetRedAttracting0", PaintMagnetKind<0, MagnetState::Attracting, 0>},
        {"MagnetRedAttracting1", PaintMagnetKind<0, MagnetState::Attracting, 1>},
        {"MagnetRedRepelling0", PaintMagnetKind<0, MagnetState::Repelling, 0>},
        {"MagnetRedRepelling1", PaintMagnetKind<0, MagnetState::Repelling, 1>},
        {"MagnetBlue", PaintMagnetKind<1, MagnetState::Off, 0>},
        {"MagnetBlueActivated0", PaintMagnetKind<1, MagnetState::On, 0>},
        {"MagnetBlueActivated1", PaintMagnetKind<1, MagnetState::On, 1>},
        {"MagnetBlueAttracting0", PaintMagnetKind<1, MagnetState::Attracting, 0>},
        {"MagnetBlueAttracting1", PaintMagnetKind<1, MagnetState::Attracting, 1>},
        {"MagnetBlueRepelling0", PaintMagnetKind<1, MagnetState::Repelling, 0>},
        {"MagnetBlueRepelling1", PaintMagnetKind<1, MagnetState::Repelling, 1>},
        {"Rail", PaintRail<0>},
        {"RailMoving0", PaintRail<0>},
        {"RailMoving1", PaintRail<1>},
        {"RailMoving2", PaintRail<2>},
        {"RailMoving3", PaintRail<3>},
        {"PowerUpBrickYellow", PaintPowerUpBrickYellow},
        {"Shredder", PaintShredder},
        {"Splitter", PaintSplitter<0>},
        {"SplitterSplitting1", PaintSplitter<1>},
        {"SplitterSplitting2", PaintSplitter<2>},
        {"SplitterSplitting3", PaintSplitter<3>},
        {"SplitterSplitting4", PaintSplitter<4>},
        {"BallAccelerator0", PaintBallAccelerator<0>},
        {"BallAccelerator1", PaintBallAccelerator<1>},
        {"BallAccelerator2", PaintBallAccelerator<2>},
        {"BallAccelerator3", PaintBallAccelerator<3>},
        {"BallDecelerator0", PaintBallDecelerator<0>},
        {"BallDecelerator1", PaintBallDecelerator<1>},
        {"BallDecelerator2", PaintBallDecelerator<2>},
        {"BallDecelerator3", PaintBallDecelerator<3>},
        {"AcidMask0", PaintAcidMask<0>},
        {"AcidMask1", PaintAcidMask<1>},
        {"AcidMask2", PaintAcidMask<2>},
        {"AcidMask3", PaintAcidMask<3>},
        {"AcidMask4", PaintAcidMask<4>},
        {"AcidMask5", PaintAcidMask<5>},
        {"AcidMask6", PaintAcidMask<6>},
        {"AcidMask7", PaintAcidMask<7>},
        {"AcidMask8", PaintAcidMask<8>},
        {"AcidMask9", PaintAcidMask<9>},
        {"AcidOverlay0", PaintAcidOverlay<0>},
        {"AcidOverlay1", PaintAcidOverlay<1>},
        {"AcidOverlay2", PaintAcidOverlay<2>},
        {"AcidOverlay3", PaintAcidOverlay<3>},
        {"AcidOverlay4", PaintAcidOverlay<4>},
        {"AcidOverlay5", PaintAcidOverlay<5>},
        {"AcidOverlay6", PaintAcidOverlay<6>},
        {"AcidOverlay7", PaintAcidOverlay<7>},
        {"AcidOverlay8", PaintAcidOverlay<8>},
        {"AcidOverlay9", PaintAcidOverlay<9>},
        {"AcidBall", PaintAcidBall},
        {"SmallAcidBall", PaintSmallAcidBall},
        {"AcidSpark", PaintAcidSpark},
        {"PowerUpAcidBall", PaintPowerUpKind<21>},
    };
    return painters;
}

} // namespace gamedata
