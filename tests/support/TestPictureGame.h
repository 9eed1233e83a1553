#pragma once
// A test picture game: the shell's start-up with a game object of its own,
// for the shell's tests. The object runs over the game base with the game's
// timing, a splash presenter and the intro music "Intro.wav", started up;
// "/exit" on the command line ends the process with 0 once start-up is done.
// It gives the toolkit the screen, the frame list, the interface textures
// and "Big White"; each draw shows a fixed test picture with the (empty)
// window tree over it.
#include <cstdint>

class CFrame;

void RunTestPictureGame();

// The test picture for a screen of this size: 16-bit, colour bars across
// the top half and grey and colour ramps below. The caller owns it.
CFrame* MakeTestPicture(uint32_t width, uint32_t height);
// Its 5-6-5 pixel at (x, y).
uint16_t TestPicturePixel(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
