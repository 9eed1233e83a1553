// Backgrounds: the reef's creatures, sea weeds and smoke, and the full
// screens behind the round-end and start-up texts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/gamedata/Canvas.h"

namespace gamedata
{
namespace
{

// --- the reef's creatures -------------------------------------------------------------------

// A small fish facing right, its tail swung by the step (0-3), mirrored to
// face left.
void PaintFish(CFrame& frame, int step, bool left)
{
    NewCanvas(frame, 22, 12);
    // The tail passes through the middle twice per cycle: steps 0 to 3 give 0, 2, 0, -2, so
    // playing them in a loop has no jump from step 3 back to step 0.
    const float swing = float(step == 1 ? 2 : step == 3 ? -2 : 0);
    // The points come in by value, so mirroring changes a private copy. The 22 here is the canvas
    // width and must change with it: the nose at x = 21 lands on 1, and the tail's tips at 1 land
    // on 21.
    const auto flip = [left](std::vector<Point> points) {
        for (Point& p : points)
            if (left)
                p.x = 22.0f - p.x;
        return points;
    };
    // Only the two rear corners swing; the root at (7, 6) stays put. Their y values go from 2 and
    // 10 to 4 and 12 at step 1, and to 0 and 8 at step 3, which uses the full 12 rows. The body
    // comes second because it starts at x = 5 and has to cover that root.
    FillPolygon(frame, flip({{1.0f, 2.0f + swing}, {7.0f, 6.0f}, {1.0f, 10.0f + swing}}), CColor(230, 120, 40));
    FillPolygon(frame, flip({{5.0f, 6.0f}, {10.0f, 2.0f}, {17.0f, 2.5f}, {21.0f, 6.0f}, {17.0f, 9.5f}, {10.0f, 10.0f}}),
                CColor(250, 170, 60));
    PaintRim(frame, CColor(140, 60, 20));
    const int eye = left ? 5 : 16;
    FillBox(frame, eye, 4, eye + 2, 6, kBlack);
}

// The painters table pairs a name with a function that takes just a frame, so small wrappers like
// this one fix the step, and here the side too.
void PaintFishRight0(CFrame& f)
{
    PaintFish(f, 0, false);
}
void PaintFishRight1(CFrame& f)
{
    PaintFish(f, 1, false);
}
void PaintFishRight2(CFrame& f)
{
    PaintFish(f, 2, false);
}
void PaintFishRight3(CFrame& f)
{
    PaintFish(f, 3, false);
}
void PaintFishLeft0(CFrame& f)
{
    PaintFish(f, 0, true);
}
void PaintFishLeft1(CFrame& f)
{
    PaintFish(f, 1, true);
}
void PaintFishLeft2(CFrame& f)
{
    PaintFish(f, 2, true);
}
void PaintFishLeft3(CFrame& f)
{
    PaintFish(f, 3, true);
}

// A speck of plankton, pulsing between two sizes.
void PaintPlankton(CFrame& frame, int step)
{
    NewCanvas(frame, 5, 5);
    const int r = step == 0 ? 1 : 2;
    // The box runs from 3 - r to 2 + r, far edges left out: 2 to 3 at step 0 and 1 to 4 at step 1.
    // Both sizes therefore stay centred on pixel 2, and the speck pulses without drifting.
    FillBox(frame, 2 - r + 1, 2 - r + 1, 2 + r, 2 + r, CColor(170, 240, 200));
    // This has to follow the box, which would otherwise paint over the bright centre.
    frame.SetPixel(2, 2, CColor(230, 255, 240));
}

void PaintPlankton0(CFrame& f)
{
    PaintPlankton(f, 0);
}
void PaintPlankton1(CFrame& f)
{
    PaintPlankton(f, 1);
}

// A tumbling flake of debris: a bar turning by a quarter each step.
void PaintDebris(CFrame& frame, int step)
{
    NewCanvas(frame, 7, 7);
    const CColor flake(150, 128, 96);
    // Two steps are enough, since a bar turned by half looks the same as at the start. Even steps
    // lie flat, 5 by 2 pixels, and odd ones stand upright, 2 by 5.
    if (step % 2 == 0)
        FillBox(frame, 1, 3, 6, 5, flake);
    else
        FillBox(frame, 3, 1, 5, 6, flake);
    PaintRim(frame, CColor(90, 74, 52));
}

void PaintDebris0(CFrame& f)
{
    PaintDebris(f, 0);
}
void PaintDebris1(CFrame& f)
{
    PaintDebris(f, 1);
}

// A clam opening (steps 0-5): the upper shell lifts, showing a pearl.
void PaintClam(CFrame& frame, int step)
{
    NewCanvas(frame, 28, 18);
    // The lift goes from 0 to 8 pixels. From step 3 on, the upper shell's top edge lies above the
    // frame (4 - 4.8 = -0.8, and -4 at step 5), so the polygon fill is handed points outside the
    // canvas.
    const float lift = float(step) * 1.6f;
    FillPolygon(frame, {{1.0f, 12.0f}, {14.0f, 17.0f}, {27.0f, 12.0f}, {14.0f, 10.0f}}, CColor(170, 140, 190));
    // The pearl goes on after the lower shell, whose top edge reaches y = 10 and would hide the
    // pearl's bottom row, and before the upper shell. At step 2 the upper shell's inner corner is
    // at 9 - 3.2 = 5.8, already clear of the pearl's top at 8.
    if (step > 1)
        FillBox(frame, 12, 8, 16, 11, CColor(245, 245, 235));
    // The outer corners at (1, 11) and (27, 11) act as fixed ends. The top edge and the inner
    // corner rise by the same lift, so the gap opens in the middle.
    FillPolygon(frame, {{1.0f, 11.0f}, {8.0f, 4.0f - lift}, {20.0f, 4.0f - lift}, {27.0f, 11.0f}, {14.0f, 9.0f - lift}},
                CColor(200, 170, 220));
    PaintRim(frame, CColor(90, 60, 110));
}

void PaintClam0(CFrame& f)
{
    PaintClam(f, 0);
}
void PaintClam1(CFrame& f)
{
    PaintClam(f, 1);
}
void PaintClam2(CFrame& f)
{
    PaintClam(f, 2);
}
void PaintClam3(CFrame& f)
{
    PaintClam(f, 3);
}
void PaintClam4(CFrame& f)
{
    PaintClam(f, 4);
}
void PaintClam5(CFrame& f)
{
    PaintClam(f, 5);
}

// A puff of smoke (steps 0-7): a disc growing and fading towards grey.
void PaintSmokePuff(CFrame& frame, int step)
{
    NewCanvas(frame, 20, 20);
    // The radius grows from 2.5 to 9.5, which just fits around the centre of a 20 pixel canvas.
    // One more step would give 10.5 and cross the edges.
    const float radius = 2.5f + float(step) * 1.0f;
    // The fade is in the colour itself, not in transparency: step 0 is (235, 235, 240) and step 7
    // is (151, 151, 170). Blue falls more slowly, so the late puffs look cooler.
    const CColor puff(Channel(235 - 12 * step), Channel(235 - 12 * step), Channel(240 - 10 * step));
    std::vector<Point> disc;
    for (int i = 0; i < 16; ++i)
    {
        // The factor is a sixteenth of a full turn in radians, so the 16 corners go round once
        // without repeating the first.
        const float angle = float(i) * 0.3926991f;
        disc.push_back({10.0f + radius * std::cos(angle), 10.0f + radius * std::sin(angle)});
    }
    FillPolygon(frame, disc, puff);
}

void PaintSmokePuff0(CFrame& f)
{
    PaintSmokePuff(f, 0);
}
void PaintSmokePuff1(CFrame& f)
{
    PaintSmokePuff(f, 1);
}
void PaintSmokePuff2(CFrame& f)
{
    PaintSmokePuff(f, 2);
}
void PaintSmokePuff3(CFrame& f)
{
    PaintSmokePuff(f, 3);
}
void PaintSmokePuff4(CFrame& f)
{
    PaintSmokePuff(f, 4);
}
void PaintSmokePuff5(CFrame& f)
{
    PaintSmokePuff(f, 5);
}
void PaintSmokePuff6(CFrame& f)
{
    PaintSmokePuff(f, 6);
}
void PaintSmokePuff7(CFrame& f)
{
    PaintSmokePuff(f, 7);
}

// One piece of a sea weed's stem pointing at step / 16 of a turn from the
// right, clockwise on screen, from the frame's centre.
template <int Step>
void PaintSeaWeedPiece(CFrame& frame)
{
    NewCanvas(frame, 25, 25);
    // Rows count downwards, so a growing angle turns clockwise on screen: step 4 points down and
    // step 12 points up. Step is a template argument, which makes each direction a function of its
    // own that fits the painters table without a wrapper.
    const float angle = float(Step) * 0.39269908f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Point along{c, s};
    // This is the stem's direction turned by a quarter and scaled to half the root's width. The
    // stem is 4 pixels wide at the centre and, with the 0.6 below, 2.4 at the tip.
    const Point across{-s * 2.0f, c * 2.0f};
    // The corners go round the outline, root to tip on one side and back on the other; swapping
    // two would make the edges cross. The tip is 11 pixels from 12.5, so every direction stays
    // inside the 25 pixel canvas.
    FillPolygon(frame,
                {{12.5f + across.x, 12.5f + across.y},
                 {12.5f + along.x * 11.0f + across.x * 0.6f, 12.5f + along.y * 11.0f + across.y * 0.6f},
                 {12.5f + along.x * 11.0f - across.x * 0.6f, 12.5f + along.y * 11.0f - across.y * 0.6f},
                 {12.5f - across.x, 12.5f - across.y}},
                CColor(60, 170, 80));
    PaintRim(frame, CColor(30, 100, 50));
}

// A full screen of one colour with a lighter band where the overlay's
// texts go and a framing rim.
void PaintScreen(CFrame& frame, const CColor& back, const CColor& band, const CColor& rim)
{
    NewCanvas(frame, 800, 600);
    // Order matters from here: the back covers the whole canvas, so the band and the rim lines
    // have to come after it.
    FillBox(frame, 0, 0, 800, 600, back);
    FillBox(frame, 60, 200, 740, 560, band);
    // Six lines at the top and six at the bottom, each 2 pixels thick with 2 pixel gaps, step
    // inwards by 4. The last top line covers rows 20 to 22 from x = 20 to 780.
    for (int i = 0; i < 6; ++i)
    {
        FillBox(frame, i * 4, i * 4, 800 - i * 4, i * 4 + 2, rim);
        FillBox(frame, i * 4, 598 - i * 4, 800 - i * 4, 600 - i * 4, rim);
    }
}

// The trophy set's screen: the words over a gold cup above the band.
void PaintCompletedGame(CFrame& frame)
{
    const CColor gold(232, 184, 48);
    // The screen has to be painted first, because it starts a new canvas and fills all of it.
    PaintScreen(frame, CColor(40, 20, 60), CColor(70, 40, 96), gold);
    // 680 is also the width of the band, 740 - 60.
    const Words words = SetWordsToFit("All Rounds Complete", 44.0f, 680);
    DrawWords(frame, words, 400, 62, kCompletedGameLetters, CColor(120, 80, 16), 2, CColor(20, 8, 32), 3);
    // Bowl, stem and foot share the centre line x = 400 and meet at rows 168 and 184. The foot
    // ends at 192, 8 rows above the band, so moving the band's top means checking this cup and the
    // ring of the other screen.
    FillPolygon(frame, {{358, 100}, {442, 100}, {428, 154}, {408, 168}, {392, 168}, {372, 154}}, gold);
    FillBox(frame, 396, 168, 404, 184, gold);
    FillBox(frame, 378, 184, 422, 192, gold);
}

// The completed ring game's screen: the words over a ring above the band.
void PaintCompletedRingGame(CFrame& frame)
{
    const CColor gold(255, 204, 64);
    PaintScreen(frame, CColor(20, 48, 64), CColor(36, 80, 100), gold);
    const Words words = SetWordsToFit("All Rings Collected", 44.0f, 680);
    DrawWords(frame, words, 400, 62, kCompletedRingGameLetters, CColor(120, 80, 16), 2, CColor(8, 24, 32), 3);
    for (int y = 100; y < 190; ++y)
        for (int x = 355; x < 445; ++x)
        {
            // Half a pixel is added to measure from the pixel's middle. Comparing squared
            // distances avoids a square root: pixel (435, 145) gives 1260.5, between 784 and 1764,
            // and turns gold, while (400, 145) gives 0.5 and stays as the hole.
            const float dx = float(x) + 0.5f - 400.0f;
            const float dy = float(y) + 0.5f - 145.0f;
            const float d = dx * dx + dy * dy;
            if (d <= 42.0f * 42.0f && d >= 28.0f * 28.0f)
                frame.SetPixel(x, y, gold);
        }
}

// Any other set's screen, which is also the start-up's: the game's name,
// low on the screen, where the main menu it fades into has neither its logo
// (the top rows) nor its buttons (the middle).
void PaintSplash(CFrame& frame)
{
    PaintScreen(frame, CColor(16, 32, 64), CColor(32, 56, 100), CColor(120, 160, 220));
    const Words words = SetWordsToFit("Pellorin Umbervaults", 48.0f, 680);
    DrawWords(frame, words, 400, 512, kSplashLetters, CColor(44, 80, 140), 2, CColor(8, 16, 36), 3);
}

} // namespace

// The painters above are in an unnamed namespace, so this list is how they reach the rest of the
// program. Entries are appended and what the vector already holds is kept; a second call on the
// same vector would add every name again.
void AddBackgroundsPainters(std::vector<NamedPainter>& painters)
{
    // The number in a name matches the step its function paints, so a new step needs both a
    // painter and a row here.
    painters.insert(painters.end(), {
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
                                        {"CompletedGame", PaintCompletedGame},
                                        {"Splash", PaintSplash},
                                        {"CompletedRingGame", PaintCompletedRingGame},
                                    });
}

} // namespace gamedata
