#pragma once
// The pictures of the game's data set, drawn from fixed code with the
// frames' own drawing operations (lines, rectangles, pixels), so the same
// tree always gives the same pixels. Each painter creates its frame: 32-bit
// with alpha for frames and sequence frames, 24-bit and power-of-two for
// the window textures. Words are drawn in the data set's own face through
// the engine's FreeType glue. The painters live by what they paint
// (Interface, Ship, BallsAndPowerUps, Bricks, Backgrounds; Fonts sets the
// words); the manifest names them by the names of Painters().
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Color.h"

class CFrame;

namespace gamedata
{

using Painter = void (*)(CFrame&);

struct NamedPainter
{
    const char* name;
    Painter paint;
};

// Every painter with the name the manifest gives it.
const std::vector<NamedPainter>& Painters();

// The face words are drawn in, the one every font of the set uses. The
// generator's data folder is its output, where the face is copied before
// any picture is made; a test points this at the sources.
std::string& WordsFace();

// A line of text as a mask cropped to its ink: a pixel is ink where the
// face covers at least half of it, so drawn words stay opaque or clear.
struct Words
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;

    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y * width + x)]; }
};

Words SetWords(const char* text, float pointSize);

// The letters of the pictures that show words.
const CColor kGameOverLetters(255, 226, 200);
const CColor kCompletedGameLetters(255, 220, 110);
const CColor kSplashLetters(214, 228, 255);
const CColor kCompletedRingGameLetters(255, 236, 150);

} // namespace gamedata
