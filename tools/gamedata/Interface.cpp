// The interface's pictures: blanks, cursors, list icons, the window textures
// and the "Pellorin" skin, the score board and its advertisements, the
// tally's burst, "Game Over" and the tutorial's editor page.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/gamedata/Canvas.h"

namespace gamedata
{
namespace
{

// --- blanks --------------------------------------------------------------------------------

void PaintBlank(CFrame& frame)
{
    NewCanvas(frame, 1, 1);
}

// --- cursors (23 x 23 with the centre at 11.5, except the arrow) -----------------------------

// The pointer: its tip is the top-left pixel, where it acts.
void PaintArrowCursor(CFrame& frame)
{
    NewCanvas(frame, 12, 19);
    FillPolygon(frame, {{0, -0.6f}, {11.5f, 11.5f}, {7, 11.5f}, {10, 17.5f}, {7.5f, 18.7f}, {4.5f, 12.7f}, {0, 16.5f}},
                kWhite);
    PaintRim(frame, kBlack);
}

// A cursor made of white boxes (left, top, right, bottom) with a black rim.
void PaintBoxes(CFrame& frame, uint32_t width, uint32_t height, std::initializer_list<FrameRect> boxes)
{
    NewCanvas(frame, width, height);
    for (const FrameRect& box : boxes)
        FillBox(frame, box.left, box.top, box.right, box.bottom, kWhite);
    PaintRim(frame, kBlack);
}

void PaintTextCursor(CFrame& frame)
{
    PaintBoxes(frame, 9, 21, {{0, 0, 9, 3}, {0, 18, 9, 21}, {3, 0, 6, 21}});
}

constexpr Point kCentre{11.5f, 11.5f};

void PaintDoubleArrow(CFrame& frame, Point dir, const CColor& fill)
{
    NewCanvas(frame, 23, 23);
    PaintArrow(frame, kCentre, dir, 11.0f, true, fill);
    PaintRim(frame, kBlack);
}

void PaintFourWay(CFrame& frame, const CColor& fill)
{
    NewCanvas(frame, 23, 23);
    PaintArrow(frame, kCentre, {1, 0}, 11.0f, true, fill);
    PaintArrow(frame, kCentre, {0, 1}, 11.0f, true, fill);
    PaintRim(frame, kBlack);
}

// A double arrow with a bar across its middle: a value set along one axis.
void PaintSetAxis(CFrame& frame, Point dir)
{
    NewCanvas(frame, 23, 23);
    PaintArrow(frame, kCentre, dir, 11.0f, true, kWhite);
    PaintArrow(frame, kCentre, {dir.y, dir.x}, 5.5f, false, kWhite);
    PaintArrow(frame, kCentre, {-dir.y, -dir.x}, 5.5f, false, kWhite);
    FillBox(frame, 9, 9, 14, 14, kWhite);
    PaintRim(frame, kBlack);
}

// Cross hairs with an open centre: a point set in both axes.
void PaintSetXY(CFrame& frame)
{
    PaintBoxes(frame, 23, 23, {{10, 0, 13, 9}, {10, 14, 13, 23}, {0, 10, 9, 13}, {14, 10, 23, 13}});
    frame.SetPixel(11, 11, kBlack);
}

// A bold arrow head over a bar: the list scrolls a page that way.
void PaintPage(CFrame& frame, Point dir)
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

void PaintSetXCursor(CFrame& f)
{
    PaintSetAxis(f, {1, 0});
}
void PaintSetYCursor(CFrame& f)
{
    PaintSetAxis(f, {0, 1});
}
void PaintCanMoveCursor(CFrame& f)
{
    PaintFourWay(f, kWhite);
}
void PaintMovingCursor(CFrame& f)
{
    PaintFourWay(f, kActive);
}
void PaintCanMoveXCursor(CFrame& f)
{
    PaintDoubleArrow(f, {1, 0}, kWhite);
}
void PaintMovingXCursor(CFrame& f)
{
    PaintDoubleArrow(f, {1, 0}, kActive);
}
void PaintCanMoveYCursor(CFrame& f)
{
    PaintDoubleArrow(f, {0, 1}, kWhite);
}
void PaintMovingYCursor(CFrame& f)
{
    PaintDoubleArrow(f, {0, 1}, kActive);
}
void PaintCanResizeCursor(CFrame& f)
{
    PaintDoubleArrow(f, {kDiagonal, kDiagonal}, kWhite);
}
void PaintResizingCursor(CFrame& f)
{
    PaintDoubleArrow(f, {kDiagonal, kDiagonal}, kActive);
}
void PaintCanResizeOtherCursor(CFrame& f)
{
    PaintDoubleArrow(f, {kDiagonal, -kDiagonal}, kWhite);
}
void PaintResizingOtherCursor(CFrame& f)
{
    PaintDoubleArrow(f, {kDiagonal, -kDiagonal}, kActive);
}
void PaintPageUpCursor(CFrame& f)
{
    PaintPage(f, {0, -1});
}
void PaintPageDownCursor(CFrame& f)
{
    PaintPage(f, {0, 1});
}
void PaintPageLeftCursor(CFrame& f)
{
    PaintPage(f, {-1, 0});
}
void PaintPageRightCursor(CFrame& f)
{
    PaintPage(f, {1, 0});
}

// The polygon tool's cursors, all acting at their centre: a plus where a
// press adds a point, a cross where a dragged point would merge away, and
// an open square round a dot where a press starts a new polygon.
void PaintAddPointCursor(CFrame& f)
{
    PaintBoxes(f, 23, 23, {{10, 2, 13, 21}, {2, 10, 21, 13}});
}
void PaintDeletePointCursor(CFrame& f)
{
    NewCanvas(f, 23, 23);
    FillPolygon(f, {{2, 4}, {4, 2}, {21, 19}, {19, 21}}, kWhite);
    FillPolygon(f, {{19, 2}, {21, 4}, {4, 21}, {2, 19}}, kWhite);
    PaintRim(f, kBlack);
}
void PaintNewPolygonCursor(CFrame& f)
{
    PaintBoxes(f, 23, 23, {{2, 2, 21, 5}, {2, 18, 21, 21}, {2, 2, 5, 21}, {18, 2, 21, 21}, {10, 10, 13, 13}});
}

// --- list box icons (16 x 16) -------------------------------------------------------------------

const CColor kFolderRim(110, 78, 20);
const CColor kFolderBack(214, 168, 58);
const CColor kFolderFront(246, 206, 96);

void PaintFolderClosedIcon(CFrame& frame)
{
    NewCanvas(frame, 16, 16);
    FillBox(frame, 1, 2, 7, 5, kFolderBack);
    FillBox(frame, 1, 4, 15, 14, kFolderFront);
    PaintRim(frame, kFolderRim);
    frame.DrawLine(2, 5, 13, 5, kFolderBack);
}

void PaintFolderOpenIcon(CFrame& frame)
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
void PaintLargeFolder(CFrame& frame)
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
void PaintParentFolder(CFrame& frame)
{
    PaintLargeFolder(frame);
    FillPolygon(frame, {{56, 36}, {70, 48}, {61, 48}, {61, 60}, {51, 60}, {51, 48}, {42, 48}}, kFolderRim);
}

void PaintFileIcon(CFrame& frame)
{
    NewCanvas(frame, 16, 16);
    FillPolygon(frame, {{2, 0}, {10, 0}, {14, 4}, {14, 16}, {2, 16}}, kWhite);
    PaintRim(frame, CColor(64, 64, 72));
    frame.DrawLine(9, 1, 9, 4, CColor(64, 64, 72));
    frame.DrawLine(9, 4, 12, 4, CColor(64, 64, 72));
    for (int y = 7; y <= 13; y += 3)
        frame.DrawLine(4, y, 11, y, CColor(150, 150, 170));
}

void PaintWindowTexture(CFrame& frame)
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

void PaintWindowTitleTile(CFrame& frame)
{
    NewCanvas(frame, 64, 32, 24);
    for (int y = 0; y < 32; ++y)
    {
        // Light at the top, darker towards the bottom of the band.
        const int shade = y == 0 ? 40 : -y;
        frame.DrawLine(0, y, 63, y, CColor(Channel(44 + shade), Channel(78 + shade), Channel(150 + shade)));
    }
}

// The words on a red plate with a lighter inner line, 240 x 60.
void PaintGameOver(CFrame& frame)
{
    NewCanvas(frame, 240, 60);
    FillBox(frame, 0, 0, 240, 60, CColor(120, 24, 24));
    FillBox(frame, 1, 1, 239, 59, CColor(200, 52, 52));
    FillBox(frame, 4, 4, 236, 56, CColor(232, 96, 80));
    FillBox(frame, 5, 5, 235, 55, CColor(200, 52, 52));
    const Words words = SetWordsToFit("Game Over", 34.0f, 240 - 2 * 18);
    DrawWords(frame, words, 120, 30, kGameOverLetters, CColor(120, 24, 24), 1, CColor(150, 36, 36), 2);
}

// --- the "Pellorin" skin ------------------------------------------------------------------------

// The skin's texture: the window texture's weave in a warmer, darker tone.
void PaintSkinTexture(CFrame& frame)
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
void PaintSkinQuadrant(CFrame& frame, int sx, int sy, Shade shade)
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
void PaintSkinCornerShape(CFrame& frame, int sx, int sy)
{
    PaintSkinQuadrant(frame, sx, sy, [](float d) {
        const float r = float(kSkinRadius);
        const float cover = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
        return CColor(58, 52, 70, uint8_t(std::lround(cover * 255.0f)));
    });
}

// A rim of light (top and left corners) or shade (bottom and right) along
// the rounding, two pixels wide.
void PaintSkinCornerRim(CFrame& frame, int sx, int sy)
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

void PaintSkinTopLeft(CFrame& f)
{
    PaintSkinCornerShape(f, 1, 1);
}
void PaintSkinTopRight(CFrame& f)
{
    PaintSkinCornerShape(f, -1, 1);
}
void PaintSkinBottomLeft(CFrame& f)
{
    PaintSkinCornerShape(f, 1, -1);
}
void PaintSkinBottomRight(CFrame& f)
{
    PaintSkinCornerShape(f, -1, -1);
}
void PaintSkinRimTopLeft(CFrame& f)
{
    PaintSkinCornerRim(f, 1, 1);
}
void PaintSkinRimTopRight(CFrame& f)
{
    PaintSkinCornerRim(f, -1, 1);
}
void PaintSkinRimBottomLeft(CFrame& f)
{
    PaintSkinCornerRim(f, 1, -1);
}
void PaintSkinRimBottomRight(CFrame& f)
{
    PaintSkinCornerRim(f, -1, -1);
}

// Side highlights, two pixels across: light on the top and left sides,
// shade on the right and bottom. The right and bottom ones sit on the
// canvas half before a centred hot spot, so they reach inward from the edge.
void PaintSkinSide(CFrame& frame, bool vertical, bool inward)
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

void PaintSkinTopSide(CFrame& f)
{
    PaintSkinSide(f, false, false);
}
void PaintSkinLeftSide(CFrame& f)
{
    PaintSkinSide(f, true, false);
}
void PaintSkinRightSide(CFrame& f)
{
    PaintSkinSide(f, true, true);
}
void PaintSkinBottomSide(CFrame& f)
{
    PaintSkinSide(f, false, true);
}

// The top-centre ornament: a small brass bar with rounded ends, centred on
// its hot spot so that it straddles the top edge.
void PaintSkinTopDecal(CFrame& frame)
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

// --- score board ----------------------------------------------------------------------------

// A sunken edge of the given width around the rectangle's inside: dark on
// the top and left, light on the bottom and right.
void PaintSunkenEdge(CFrame& frame, int left, int top, int right, int bottom, int width)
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
void PaintScoreBoardFrame(CFrame& frame)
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
void PaintAdvertisementFrame(CFrame& frame, const CColor& top, const CColor& bottom)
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

void PaintAdvertisement1(CFrame& frame)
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

void PaintAdvertisement2(CFrame& frame)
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

// --- the tally ------------------------------------------------------------------------------------

// The tally's burst: a ring of eight dots spreading from the centre.
void PaintSmallGore(CFrame& frame, int step)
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

void PaintSmallGore0(CFrame& f)
{
    PaintSmallGore(f, 0);
}
void PaintSmallGore1(CFrame& f)
{
    PaintSmallGore(f, 1);
}
void PaintSmallGore2(CFrame& f)
{
    PaintSmallGore(f, 2);
}

// The tutorial's "Editor" page: a round being laid out on the editor's
// grid, one brick picked up by the arrow and being placed.
void PaintTutorialEditor(CFrame& frame)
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

} // namespace

void AddInterfacePainters(std::vector<NamedPainter>& painters)
{
    painters.insert(painters.end(), {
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
                                        {"GameOver", PaintGameOver},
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
                                        {"ScoreBoardFrame", PaintScoreBoardFrame},
                                        {"Advertisement1", PaintAdvertisement1},
                                        {"Advertisement2", PaintAdvertisement2},
                                        {"SmallGore0", PaintSmallGore0},
                                        {"SmallGore1", PaintSmallGore1},
                                        {"SmallGore2", PaintSmallGore2},
                                    });
}

} // namespace gamedata
