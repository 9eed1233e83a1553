// Bricks and what lives on them: faces, the main menu's title tiles, the
// path marker, the brick layer, chips, rings, starfish, ball, marker, area,
// factory and mover bricks, the acid's masks and overlays. Play pictures:
// opaque or clear, never near black.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/gamedata/Canvas.h"

namespace gamedata
{
namespace
{

// --- bricks ----------------------------------------------------------------------------------

// A brick filling the 39.5 x 22 cell (40 x 22 with the centre hot spot):
// the face in the colour, a lighter bevel on the top and left, a darker one
// on the bottom and right.
void PaintBrick(CFrame& frame, int red, int green, int blue)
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

void PaintBrickRed(CFrame& f)
{
    PaintBrick(f, 196, 48, 40);
}
void PaintBrickBlue(CFrame& f)
{
    PaintBrick(f, 48, 92, 200);
}
void PaintBrickGreen(CFrame& f)
{
    PaintBrick(f, 56, 168, 72);
}
void PaintBrickYellow(CFrame& f)
{
    PaintBrick(f, 216, 184, 48);
}

// The optional brick: pale glass, its face crossed by two thin highlights.
void PaintBrickOptional(CFrame& frame)
{
    PaintBrick(frame, 120, 176, 196);
    const CColor shine(220, 244, 250);
    frame.DrawLine(8, 17, 20, 4, shine);
    frame.DrawLine(14, 17, 26, 4, shine);
}

// The three-hit brick: bronze under a steel band along its top (the edge
// that nearly never breaks); each stage after a hit adds a crack.
template <int Cracks>
void PaintBrickThreeHit(CFrame& frame)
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
void PaintBrickArmoured(CFrame& frame)
{
    PaintBrick(frame, 84, 88, 100);
    const CColor rivet(190, 194, 206);
    for (const int x : {5, 33})
        for (const int y : {5, 15})
            FillBox(frame, x, y, x + 2, y + 2, rivet);
}

// The on/off detonator: a dark brick with a lamp, lit when it is on.
template <bool Lit>
void PaintBrickOnOff(CFrame& frame)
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
void PaintBrickNudge(CFrame& frame)
{
    PaintBrick(frame, 120, 132, 60);
    const CColor arrow(230, 236, 170);
    FillPolygon(frame, {{5, 11}, {12, 5}, {12, 17}}, arrow);
    FillPolygon(frame, {{35, 11}, {28, 5}, {28, 17}}, arrow);
    FillBox(frame, 12, 10, 28, 13, arrow);
}

// A small square tile for the main menu's title letters (10 x 10, a
// bevel as the bricks have).
void PaintTitleTile(CFrame& frame, int red, int green, int blue)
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
void PaintTitleTileAmber(CFrame& f)
{
    PaintTitleTile(f, 232, 168, 56);
}
void PaintTitleTileTeal(CFrame& f)
{
    PaintTitleTile(f, 48, 160, 168);
}

// --- the path brick -------------------------------------------------------------------------------

// The path brick's editor marker: a ringed disc with a cross, seen only while the
// level editor shows its editor-only bricks; play never draws it.
void PaintPathMarker(CFrame& frame)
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

void PaintLayerBar(CFrame& frame)
{
    NewCanvas(frame, kLayerBarWidth, 6);
    FillBox(frame, 0, 0, kLayerBarWidth, 6, kLayerEdge);
    FillBox(frame, 0, 1, kLayerBarWidth, 5, kLayerSteel);
    for (int x = 10; x < kLayerBarWidth; x += 20)
        frame.SetPixel(x, 2, kLayerBrass);
}

// A square gear whose two spokes turn a quarter turn over four steps.
void PaintLayerGear(CFrame& frame, bool right, int step)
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
void PaintLayerGearStep(CFrame& f)
{
    PaintLayerGear(f, Right, Step);
}

void PaintLayerCarriage(CFrame& frame, int step)
{
    NewCanvas(frame, 28, 14);
    FillBox(frame, 0, 0, 28, 14, kLayerEdge);
    FillBox(frame, 1, 1, 27, 13, kLayerSteel);
    FillBox(frame, 2, 4, 2 + 24 * step / 5, 10, kLayerLight);
}

template <int Step>
void PaintLayerCarriageStep(CFrame& f)
{
    PaintLayerCarriage(f, Step);
}

// --- particles ------------------------------------------------------------------------------

const CColor kChipFace(214, 120, 52);
const CColor kChipEdge(120, 58, 20);

// A chip of a broken brick, shrinking from 6 to 3 pixels over the frames,
// centred in a 7 x 7 frame.
void PaintBrickChip(CFrame& frame, int step)
{
    NewCanvas(frame, 7, 7);
    const int size = 6 - step;
    const int left = (7 - size) / 2;
    FillBox(frame, left, left, left + size, left + size, kChipFace);
    PaintRim(frame, kChipEdge);
}

void PaintBrickChip0(CFrame& f)
{
    PaintBrickChip(f, 0);
}
void PaintBrickChip1(CFrame& f)
{
    PaintBrickChip(f, 1);
}
void PaintBrickChip2(CFrame& f)
{
    PaintBrickChip(f, 2);
}
void PaintBrickChip3(CFrame& f)
{
    PaintBrickChip(f, 3);
}

// --- rings, starfish, the ball and marker bricks ---------------------------------------------------
// Play pictures too: opaque or clear, never near black. Animations are
// painted step by step; brick faces fill the 39.5 x 22 cell.

// An ellipse ring (half widths rx, ry; the hole's ry - thickness) centred
// on a canvas of the size.
void PaintEllipseRing(CFrame& frame, int width, int height, float rx, float ry, float thickness, const CColor& colour)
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
void PaintCoin(CFrame& frame)
{
    constexpr float kHalfWidths[4] = {10.0f, 7.0f, 3.0f, 7.0f};
    PaintEllipseRing(frame, 20, 20, kHalfWidths[Step], 10.0f, 3.0f, CColor(255, 204, 64));
    PaintRim(frame, CColor(200, 140, 30));
}

// The padlock the front end lays over a checkpoint not yet reached: a
// silver shackle over a body with a keyhole.
void PaintLockedCheckpoint(CFrame& frame)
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
void PaintStar(CFrame& frame, int size, float radius, float angle, const CColor& fill, const CColor& rim)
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
void PaintStarfish(CFrame& frame)
{
    PaintStar(frame, 22, 10.5f, float(Step) * 3.14159265f * 2.0f / 5.0f / 8.0f, kStarfishFill, kStarfishRim);
}

// The starfish a ball carries, over the ball (and the small ball).
void PaintStarfishBallOverlay(CFrame& frame)
{
    PaintStar(frame, 16, 7.5f, 0.0f, kStarfishFill, kStarfishRim);
}

void PaintStarfishOverlaySmall(CFrame& frame)
{
    PaintStar(frame, 8, 4.0f, 0.0f, kStarfishFill, kStarfishRim);
}

// A brick face in the colour with the bevel of the normal bricks.
void PaintBrickFace(CFrame& frame, const CColor& colour)
{
    PaintBrick(frame, colour.red, colour.green, colour.blue);
}

// The opaque pixels of a picture copied onto the frame at (left, top).
void Stamp(CFrame& frame, CFrame& picture, int left, int top)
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
void PaintStarfishGoal(CFrame& frame)
{
    PaintBrickFace(frame, CColor(40, 120, 170));
    CFrame star;
    PaintStar(star, 18, 8.5f, 0.0f, CColor(110, 200, 230), CColor(180, 240, 255));
    Stamp(frame, star, 11, 2);
}

// The deflector: a steel block with rounded ends and a bright band.
void PaintBallDeflector(CFrame& frame)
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
void PaintBallFactory(CFrame& frame)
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
void PaintFloatingBall(CFrame& frame)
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
void PaintSwitch(CFrame& frame)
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
void PaintTeleporter(CFrame& frame, const CColor& outer, const CColor& inner, int step)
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
void PaintTeleporterEntrance(CFrame& frame)
{
    const int glow = Step * 25;
    PaintTeleporter(frame, CColor(Channel(150 + glow), Channel(90 + glow), 230), CColor(Channel(210 + glow), 170, 255),
                    Step);
}

template <int Step>
void PaintTeleporterExit(CFrame& frame)
{
    const int glow = Step * 25;
    PaintTeleporter(frame, CColor(60, Channel(180 + glow), Channel(170 + glow)), CColor(150, 240, Channel(220 + glow)),
                    Step);
}

// The trapped ball: a ball behind the bars of a cage, 24 x 24.
void PaintTrappedBall(CFrame& frame)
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
void PaintPositionMarker(CFrame& frame)
{
    const CColor line(255, 120, 200);
    PaintEllipseRing(frame, 16, 16, 8.0f, 8.0f, 2.0f, line);
    FillBox(frame, 7, 0, 9, 16, line);
    FillBox(frame, 0, 7, 16, 9, line);
}

// --- area, factory, mover and special bricks; the acid in a brick --------------------------------
// Play pictures too: opaque or clear, never near black. Brick faces fill the
// 39.5 x 22 cell; animations are painted step by step.

// A disc of the colour centred at (cx, cy) on the frame as it is.
void DotAt(CFrame& frame, float cx, float cy, float radius, const CColor& colour)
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
void RingAt(CFrame& frame, float cx, float cy, float rx, float ry, float band, const CColor& colour)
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
void PaintChangeArea(CFrame& frame)
{
    PaintBrickFace(frame, CColor(50, 160, 160));
    RingAt(frame, 20.0f, 11.0f, 14.0f, 8.0f, 1.6f, kMarkLight);
    RingAt(frame, 20.0f, 11.0f, 8.0f, 4.6f, 1.6f, kMarkLight);
    DotAt(frame, 20.0f, 11.0f, 1.6f, kMarkLight);
}

// Its overlay over whatever style it spreads: corner brackets closing in and
// opening again over four steps; the rest clear.
template <int Step>
void PaintChangeAreaOverlay(CFrame& frame)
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
void PaintConcussion(CFrame& frame)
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
void PaintExploder(CFrame& frame)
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
void PaintFactory(CFrame& frame)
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
void PaintFactoryShutdown(CFrame& frame)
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

void PaintMagnet(CFrame& frame, const CColor& face, MagnetState state, int step)
{
    PaintBrickFace(frame, face);
    const CColor steel(200, 204, 214);
    const CColor tip = state == MagnetState::Off ? CColor(236, 236, 240)
                       : step == 0               ? CColor(255, 236, 110)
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
void PaintMagnetKind(CFrame& f)
{
    PaintMagnet(f, Group == 0 ? kMagnetRed : kMagnetBlue, State, Step);
}

// The rail brick: a bronze brick with a track along it; moving, the sleepers
// run along over four steps.
template <int Step>
void PaintRail(CFrame& frame)
{
    PaintBrickFace(frame, CColor(168, 124, 64));
    const CColor sleeper(222, 190, 130);
    for (int x = 4 + Step * 2; x < 36; x += 8)
        FillBox(frame, x, 5, x + 3, 17, sleeper);
    FillBox(frame, 3, 7, 37, 9, CColor(226, 230, 238));
    FillBox(frame, 3, 13, 37, 15, CColor(226, 230, 238));
}

// The power-up brick: a yellow brick carrying a small capsule.
void PaintPowerUpBrickYellow(CFrame& frame)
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
void PaintShredder(CFrame& frame)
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
// around its centre, as its collision box) with a split line down the middle;
// splitting, the split line opens over four steps until the halves part.
template <int Step>
void PaintSplitter(CFrame& frame)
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
void PaintBallAccelerator(CFrame& frame)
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
void PaintBallDecelerator(CFrame& frame)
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

float AcidHoleRadius(int step, float angle)
{
    // The first step already bites into a brick touched by a large ball.
    const float radius = 11.0f + 5.1f * float(step);
    return radius *
           (1.0f + 0.07f * std::sin(5.0f * angle + 0.7f * float(step)) + 0.06f * std::sin(3.0f * angle + 1.0f) +
            0.05f * std::sin(8.0f * angle + 2.0f + 1.3f * float(step)));
}

template <int Step>
void PaintAcidMask(CFrame& frame)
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
void PaintAcidOverlay(CFrame& frame)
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

} // namespace

void AddBricksPainters(std::vector<NamedPainter>& painters)
{
    painters.insert(painters.end(), {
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
                                        {"BrickChip0", PaintBrickChip0},
                                        {"BrickChip1", PaintBrickChip1},
                                        {"BrickChip2", PaintBrickChip2},
                                        {"BrickChip3", PaintBrickChip3},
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
                                    });
}

} // namespace gamedata
