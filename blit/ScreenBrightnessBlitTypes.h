#pragma once
// The display's brightening and darkening blit types for 5-6-5 screens. The
// display draws through them in place of "Normal" while a fade or the
// brightness setting changes the picture, so brightness costs no extra pass.
// Each keeps its last level; the steps it sets are process-wide, so the
// level is set right before every blit through the type.
#include "images/CBlitType.h"

struct ScreenStep;

// A screen type with a level: the last level set, 0 after construction.
class CScreenLevelBlitType : public CBlitType
{
public:
    int32_t GetScreenLevel() const { return m_level; }

protected:
    // Clamps to 0 .. 255, stores the level, sets the type's process-wide
    // steps and the tint colour: (level, level, level, 255) when brightening,
    // (255 - level, ..., 255) when darkening.
    void ApplyLevel(int level, ScreenStep& steps, bool darken);

private:
    int32_t m_level = 0;
};

class CScreenLightenBlitType : public CScreenLevelBlitType
{
public:
    CScreenLightenBlitType();
    // Sets LightenStep565 and the tint.
    void SetLevel(int level);
};

class CScreenDarkenBlitType : public CScreenLevelBlitType
{
public:
    CScreenDarkenBlitType();
    // Sets DarkenStep565 and the tint.
    void SetLevel(int level);
};

// Levels outside 0 .. 255 go to the nearer end.
int32_t ClampScreenLevel(int level);
// The tint colour word (blue, green, red, alpha bytes) of a grey level.
uint32_t GreyTintColor(uint32_t level);

#define PELLORIN_SCREEN_BLITTER(Name) extern const BlitterFunction Name

PELLORIN_SCREEN_BLITTER(LightenBlit16To16);
PELLORIN_SCREEN_BLITTER(LightenBlit16To16Mmx);
PELLORIN_SCREEN_BLITTER(LightenBlit24To24);
PELLORIN_SCREEN_BLITTER(LightenBlit24To32);
PELLORIN_SCREEN_BLITTER(LightenBlit32To16);
PELLORIN_SCREEN_BLITTER(LightenBlit32To24);
PELLORIN_SCREEN_BLITTER(LightenBlit32To32);
PELLORIN_SCREEN_BLITTER(LightenBlit32To32Mmx);
// Run-length 16-bit sources with alpha: opaque runs brightened, translucent
// runs brightened and blended by their alpha. The forms differ only in the
// opaque literal runs and give the same pixels.
PELLORIN_SCREEN_BLITTER(LightenRleBlit16To16);
PELLORIN_SCREEN_BLITTER(LightenRleBlit16To16Mmx);

PELLORIN_SCREEN_BLITTER(DarkenBlit16To16);
PELLORIN_SCREEN_BLITTER(DarkenBlit16To16Mmx);
PELLORIN_SCREEN_BLITTER(DarkenBlit24To16);
PELLORIN_SCREEN_BLITTER(DarkenBlit24To24);
PELLORIN_SCREEN_BLITTER(DarkenBlit24To32);
PELLORIN_SCREEN_BLITTER(DarkenBlit32To16);
PELLORIN_SCREEN_BLITTER(DarkenBlit32To24);
PELLORIN_SCREEN_BLITTER(DarkenBlit32To32);
PELLORIN_SCREEN_BLITTER(DarkenBlit32To32Mmx);
// Run-length 16-bit sources with alpha, darkened as plain 16-bit sources are.
PELLORIN_SCREEN_BLITTER(DarkenRleBlit16To16);

#undef PELLORIN_SCREEN_BLITTER
