// Balls, power-up capsules, shots and missiles, special balls' skins and
// marks. Play pictures: every pixel fully opaque or fully clear and none
// near black, so the pixel collision sees one shape at 16 and 32 bits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/gamedata/Canvas.h"

namespace gamedata
{
namespace
{

void PaintBall(CFrame& frame)
{
    PaintDisc(frame, 18, 9.0f, kBallFill, kBallRim);
}

void PaintSmallBall(CFrame& frame)
{
    PaintDisc(frame, 6, 3.0f, kBallFill, kBallRim);
}

void PaintSpark(CFrame& frame)
{
    PaintDisc(frame, 4, 2.0f, CColor(255, 236, 120), CColor(255, 170, 60));
}

// --- power-ups, shots and special balls ---------------------------------------------------------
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
const std::vector<PowerUpLook>& PowerUpLooks()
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

void PaintPowerUp(CFrame& frame, int kind)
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
void PaintPowerUpKind(CFrame& f)
{
    PaintPowerUp(f, Kind);
}

// The falling bomb: a grey ball with a lit fuse, 16 x 18.
void PaintBomb(CFrame& frame)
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

// A laser bolt, 3 x 12.
void PaintLaserShot(CFrame& frame)
{
    NewCanvas(frame, 3, 12);
    FillBox(frame, 0, 0, 3, 12, CColor(255, 90, 80));
    FillBox(frame, 1, 1, 2, 11, CColor(255, 220, 200));
}

// A missile pointing along the angle (0 right, a quarter turn down) in a
// frame of the size: a body, a red nose and fins at the back.
void PaintMissile(CFrame& frame, int size, float length, float width, float angle, const CColor& body)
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
    FillPolygon(frame,
                {at(-half + 1.0f, -w - 1.5f), at(-half + 3.5f, -w), at(-half + 3.5f, w), at(-half + 1.0f, w + 1.5f)},
                CColor(200, 60, 50));
    FillPolygon(frame, {at(-half, -w), at(half - w - 1.0f, -w), at(half - w - 1.0f, w), at(-half, w)}, body);
    FillPolygon(frame, {at(half - w - 1.0f, -w), at(half, 0.0f), at(half - w - 1.0f, w)}, CColor(230, 70, 60));
}

// The big gun's missile, pointing up, 8 x 18.
void PaintBigGunMissile(CFrame& frame)
{
    CFrame square;
    PaintMissile(square, 18, 17.0f, 4.0f, -1.5707963f, CColor(210, 214, 200));
    NewCanvas(frame, 8, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 8; ++x)
            if ((square.GetPixel(x + 5, y) >> 24) != 0)
                frame.SetPixel(x, y,
                               CColor(uint8_t(square.GetPixel(x + 5, y) >> 16), uint8_t(square.GetPixel(x + 5, y) >> 8),
                                      uint8_t(square.GetPixel(x + 5, y))));
}

// The stinger missile: 16 frames, frame k along the heading k/16 of a turn
// (0 right, a quarter turn down), as the missile picks its frame.
constexpr int kStingerFrames = 16;

template <int Step>
void PaintStingerMissile(CFrame& f)
{
    PaintMissile(f, 14, 12.0f, 3.0f, 6.2831853f * float(Step) / float(kStingerFrames), CColor(200, 204, 220));
}

// Ball skins: a disc of the ball's size with a mark across it.
void PaintSkin(CFrame& frame, int size, const CColor& fill, const CColor& mark, const CColor& rim)
{
    PaintDisc(frame, size, float(size) / 2.0f, fill, rim);
    if (size >= 10)
    {
        const int c = size / 2;
        FillBox(frame, c - 3, c - 1, c + 3, c + 1, mark);
        FillBox(frame, c - 1, c - 3, c + 1, c + 3, mark);
    }
}

void PaintFireBall(CFrame& f)
{
    PaintSkin(f, 18, CColor(255, 150, 50), CColor(255, 236, 140), CColor(220, 70, 30));
}
void PaintSmallFireBall(CFrame& f)
{
    PaintSkin(f, 6, CColor(255, 150, 50), CColor(255, 236, 140), CColor(220, 70, 30));
}
void PaintRailBall(CFrame& f)
{
    PaintSkin(f, 18, CColor(170, 130, 240), CColor(240, 230, 255), CColor(100, 70, 190));
}
void PaintSmallRailBall(CFrame& f)
{
    PaintSkin(f, 6, CColor(170, 130, 240), CColor(240, 230, 255), CColor(100, 70, 190));
}
void PaintFireSpark(CFrame& f)
{
    PaintDisc(f, 4, 2.0f, CColor(255, 180, 60), CColor(240, 90, 40));
}
void PaintRailSpark(CFrame& f)
{
    PaintDisc(f, 4, 2.0f, CColor(210, 190, 255), CColor(140, 110, 230));
}

// A ring over the ball, 22 x 22, in the colour (the converter's, the bomb's idle and charged marks).
void PaintRing(CFrame& frame, const CColor& colour, float inner)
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

void PaintConverterOverlay(CFrame& f)
{
    PaintRing(f, CColor(110, 240, 140), 9.5f);
}

// The bomb ball's marks: a grey fuse cap when idle, a red glow when charged.
void PaintBombIdle(CFrame& frame)
{
    NewCanvas(frame, 22, 22);
    FillBox(frame, 9, 0, 13, 3, CColor(150, 150, 160));
    FillBox(frame, 10, 3, 12, 5, CColor(110, 110, 120));
}

void PaintBombCharged(CFrame& frame)
{
    PaintRing(frame, CColor(255, 80, 60), 9.5f);
    FillBox(frame, 9, 0, 13, 3, CColor(255, 210, 80));
}

// A blast growing over three frames, 40 x 40.
void PaintBlast(CFrame& frame, int step)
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
            frame.SetPixel(x, y,
                           d < inner ? CColor(255, 240, Channel(160 - 40 * step))
                                     : CColor(255, Channel(150 - 30 * step), 50));
        }
}

template <int Step>
void PaintBlastStep(CFrame& f)
{
    PaintBlast(f, Step);
}

void PaintLaserBall(CFrame& f)
{
    PaintSkin(f, 18, CColor(240, 96, 96), CColor(255, 224, 224), CColor(170, 44, 44));
}
void PaintSmallLaserBall(CFrame& f)
{
    PaintSkin(f, 6, CColor(240, 96, 96), CColor(255, 224, 224), CColor(170, 44, 44));
}

// The laser ball's shot: a short beam through the middle of a 12 x 12 frame,
// 16 frames; the shot shows frame k for a flight angle (y down) around
// (1 - (k + 0.5) / 16) of a turn.
constexpr int kBallLaserFrames = 16;

template <int Step>
void PaintBallLaser(CFrame& frame)
{
    NewCanvas(frame, 12, 12);
    const float angle = 6.2831853f * (1.0f - (float(Step) + 0.5f) / float(kBallLaserFrames));
    const Point dir{std::cos(angle), std::sin(angle)};
    const Point side{-dir.y, dir.x};
    auto at = [&](float along, float across) {
        return Point{6.0f + dir.x * along + side.x * across, 6.0f + dir.y * along + side.y * across};
    };
    FillPolygon(frame, {at(-5.5f, -1.2f), at(5.5f, -1.2f), at(5.5f, 1.2f), at(-5.5f, 1.2f)}, CColor(255, 110, 100));
}

// The ball splitter's shot: a pale diamond, 8 x 8.
void PaintSplitterShot(CFrame& frame)
{
    NewCanvas(frame, 8, 8);
    FillPolygon(frame, {{4, 0}, {8, 4}, {4, 8}, {0, 4}}, kSplitterTip);
    PaintRim(frame, kSplitterFill);
}

// The acid ball: a lime skin (and its small size), its trail's spark and its
// capsule.
void PaintAcidBall(CFrame& f)
{
    PaintSkin(f, 18, CColor(156, 226, 60), CColor(236, 255, 180), CColor(76, 150, 36));
}
void PaintSmallAcidBall(CFrame& f)
{
    PaintSkin(f, 6, CColor(156, 226, 60), CColor(236, 255, 180), CColor(76, 150, 36));
}
void PaintAcidSpark(CFrame& f)
{
    PaintDisc(f, 4, 2.0f, CColor(190, 255, 110), CColor(96, 190, 48));
}

} // namespace

void AddBallsAndPowerUpsPainters(std::vector<NamedPainter>& painters)
{
    painters.insert(painters.end(), {
                                        {"Ball", PaintBall},
                                        {"SmallBall", PaintSmallBall},
                                        {"Spark", PaintSpark},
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
                                        {"AcidBall", PaintAcidBall},
                                        {"SmallAcidBall", PaintSmallAcidBall},
                                        {"AcidSpark", PaintAcidSpark},
                                        {"PowerUpAcidBall", PaintPowerUpKind<21>},
                                    });
}

} // namespace gamedata
