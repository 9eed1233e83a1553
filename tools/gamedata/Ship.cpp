// The ship and what it carries: hulls, shields, thrust, gun barrels, the
// charger and the safety bumper. Play pictures: every pixel fully opaque or
// fully clear and none near black, so the pixel collision sees one shape at
// 16 and 32 bits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/gamedata/Canvas.h"

namespace gamedata
{
namespace
{

const CColor kShieldFill(130, 224, 255);
const CColor kShieldRim(60, 160, 220);

// The body: a flat hull with raised middle, 60 x 14.
void PaintShip(CFrame& frame)
{
    NewCanvas(frame, 60, 14);
    FillPolygon(frame, {{0, 14}, {6, 5}, {20, 5}, {24, 0}, {36, 0}, {40, 5}, {54, 5}, {60, 14}}, kShipFill);
    PaintRim(frame, kShipRim);
}

// The ships a player may choose instead: the default hull in other colours.
void PaintColouredShip(CFrame& frame, const CColor& fill, const CColor& rim)
{
    NewCanvas(frame, 60, 14);
    FillPolygon(frame, {{0, 14}, {6, 5}, {20, 5}, {24, 0}, {36, 0}, {40, 5}, {54, 5}, {60, 14}}, fill);
    PaintRim(frame, rim);
}
void PaintRedShip(CFrame& frame)
{
    PaintColouredShip(frame, CColor(214, 64, 56), CColor(140, 30, 26));
}
void PaintBlueShip(CFrame& frame)
{
    PaintColouredShip(frame, CColor(60, 90, 220), CColor(24, 40, 130));
}

// A shield bar of the half width, 6 high with rounded ends, at the top of a
// frame 26 high: centred on the ship, the bar rides 13 pixels above the
// ship's position, where a falling ball meets it before it reaches the
// hull's side.
void PaintShield(CFrame& frame, int halfWidth)
{
    const int w = halfWidth * 2;
    NewCanvas(frame, uint32_t(w), 26);
    FillBox(frame, 0, 1, w, 5, kShieldFill);
    FillBox(frame, 1, 0, w - 1, 6, kShieldFill);
    PaintRim(frame, kShieldRim);
}

void PaintSmallShield(CFrame& frame)
{
    PaintShield(frame, 13);
}
void PaintSmallShield2(CFrame& frame)
{
    PaintShield(frame, 20);
}
void PaintNormalShield(CFrame& frame)
{
    PaintShield(frame, 16);
}
void PaintLongShield(CFrame& frame)
{
    PaintShield(frame, 21);
}
void PaintBiggestShield(CFrame& frame)
{
    PaintShield(frame, 33);
}

// A flame pointing down, 6 x 10.
void PaintThrust(CFrame& frame)
{
    NewCanvas(frame, 6, 10);
    FillPolygon(frame, {{0, 0}, {6, 0}, {3, 10}}, CColor(255, 170, 50));
    PaintRim(frame, CColor(255, 96, 40));
}

void PaintGun(CFrame& frame)
{
    NewCanvas(frame, 4, 8);
    FillBox(frame, 0, 0, 4, 8, CColor(176, 180, 190));
    PaintRim(frame, CColor(110, 116, 130));
}

// Gun parts: a barrel at each end of the ship (the shots leave 33 pixels to
// either side and 8 above its middle), drawn in frames centred on the ship
// so the layers need no offset. Both sides share one frame size.
constexpr int kGunFrameWidth = 74;
constexpr int kGunFrameHeight = 30;

void PaintBarrel(CFrame& frame, int centreX, int width, int top, int bottom, const CColor& fill, const CColor& tip)
{
    FillBox(frame, centreX - width / 2 - 1, bottom - 6, centreX + (width + 1) / 2 + 1, bottom, fill);
    FillBox(frame, centreX - width / 2, top, centreX + (width + 1) / 2, bottom, fill);
    FillBox(frame, centreX - width / 2, top, centreX + (width + 1) / 2, top + 2, tip);
}

void PaintGunSide(CFrame& frame, bool right, int width, int length, const CColor& fill, const CColor& tip,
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
const CColor kGunRim(80, 86, 104);

void PaintLaserGunLeft(CFrame& f)
{
    PaintGunSide(f, false, 4, 15, kLaserGunFill, kLaserGunTip, kGunRim);
}
void PaintLaserGunRight(CFrame& f)
{
    PaintGunSide(f, true, 4, 15, kLaserGunFill, kLaserGunTip, kGunRim);
}
void PaintBigGunLeft(CFrame& f)
{
    PaintGunSide(f, false, 7, 18, kBigGunFill, kBigGunTip, kGunRim);
}
void PaintBigGunRight(CFrame& f)
{
    PaintGunSide(f, true, 7, 18, kBigGunFill, kBigGunTip, kGunRim);
}
void PaintStingerGunLeft(CFrame& f)
{
    PaintGunSide(f, false, 5, 13, kStingerFill, kStingerTip, kGunRim);
}
void PaintStingerGunRight(CFrame& f)
{
    PaintGunSide(f, true, 5, 13, kStingerFill, kStingerTip, kGunRim);
}
void PaintSplitterGunLeft(CFrame& f)
{
    PaintGunSide(f, false, 5, 12, kSplitterFill, kSplitterTip, kGunRim);
}
void PaintSplitterGunRight(CFrame& f)
{
    PaintGunSide(f, true, 5, 12, kSplitterFill, kSplitterTip, kGunRim);
}

// The big gun's sight on top of the hull, in the same frame size.
void PaintBigGunTop(CFrame& frame)
{
    NewCanvas(frame, kGunFrameWidth, kGunFrameHeight);
    const int cx = kGunFrameWidth / 2;
    const int cy = kGunFrameHeight / 2;
    FillBox(frame, cx - 6, cy - 11, cx + 6, cy - 6, kBigGunFill);
    FillBox(frame, cx - 2, cy - 14, cx + 2, cy - 11, kBigGunTip);
    PaintRim(frame, kGunRim);
}

// The charger on the ship: a coil on a plate, 12 x 8.
void PaintCharger(CFrame& frame)
{
    NewCanvas(frame, 12, 8);
    FillBox(frame, 0, 5, 12, 8, CColor(120, 130, 150));
    for (int i = 0; i < 3; ++i)
        FillBox(frame, 2 + 3 * i, 0, 4 + 3 * i, 5, CColor(255, 200, 80));
    PaintRim(frame, CColor(90, 96, 116));
}

// The safety bumper: a bar across the play area below the ship, 590 x 8
// (its sheet's polygons match, so it fits between the walls at y 595).
void PaintSafetyBumperBar(CFrame& frame)
{
    NewCanvas(frame, 590, 8);
    FillBox(frame, 0, 0, 590, 8, CColor(70, 200, 110));
    for (int x = 5; x < 585; x += 20)
        FillBox(frame, x, 2, x + 10, 6, CColor(230, 220, 90));
    PaintRim(frame, CColor(40, 120, 70));
}

} // namespace

void AddShipPainters(std::vector<NamedPainter>& painters)
{
    painters.insert(painters.end(), {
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
                                        {"LaserGunLeft", PaintLaserGunLeft},
                                        {"LaserGunRight", PaintLaserGunRight},
                                        {"BigGunLeft", PaintBigGunLeft},
                                        {"BigGunRight", PaintBigGunRight},
                                        {"BigGunTop", PaintBigGunTop},
                                        {"StingerGunLeft", PaintStingerGunLeft},
                                        {"StingerGunRight", PaintStingerGunRight},
                                        {"SplitterGunLeft", PaintSplitterGunLeft},
                                        {"SplitterGunRight", PaintSplitterGunRight},
                                        {"Charger", PaintCharger},
                                        {"SafetyBumperBar", PaintSafetyBumperBar},
                                    });
}

} // namespace gamedata
