#pragma once
// What the painters share: the canvas, the few shapes every concern draws
// with, the colours more than one concern uses, and the words in the set's
// face. Internal to tools/gamedata/; make_game_data and the tests include
// Painters.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Color.h"
#include "foundation/FrameRect.h"
#include "images/CFrame.h"
#include "tools/gamedata/Painters.h"

namespace gamedata
{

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

// A small fixed variation per pixel (the window and skin textures, the
// score board); any pattern repeats seamlessly on the tile, so no seed or
// clock is needed.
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

// Play pictures: every pixel fully opaque or fully clear and none near
// black, so the pixel collision sees one shape at 16 and 32 bits.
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
// The ball splitter: its gun on the ship and its shot.
const CColor kSplitterFill(130, 200, 230);
const CColor kSplitterTip(240, 240, 255);

// The largest whole point size up to pointSize whose ink fits the width.
Words SetWordsToFit(const char* text, float pointSize, int maxWidth);

// Draws the words with their ink centred on (centreX, centreY): their
// shape grown by the thickness is laid down as a shadow shifted by
// (drop, drop) (none for 0), then in the edge colour, then the letters.
void DrawWords(CFrame& frame, const Words& words, int centreX, int centreY, const CColor& colour, const CColor& edge,
               int thickness, const CColor& shadow, int drop);

// Each concern's painters, appended to the table.
void AddInterfacePainters(std::vector<NamedPainter>& painters);
void AddShipPainters(std::vector<NamedPainter>& painters);
void AddBallsAndPowerUpsPainters(std::vector<NamedPainter>& painters);
void AddBricksPainters(std::vector<NamedPainter>& painters);
void AddBackgroundsPainters(std::vector<NamedPainter>& painters);

} // namespace gamedata
