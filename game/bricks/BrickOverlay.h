#pragma once
// What the level editor hands a brick to draw its overlay, and the arrow
// the overlays of moving bricks draw.
#include <cstdint>

#include "foundation/Color.h"
#include "foundation/Vector2D.h"

class CFrameInterface;
class CLayeredSprite;

struct BrickOverlayContext
{
    CFrameInterface* target = nullptr;
    CLayeredSprite* sprite = nullptr;
    // Counts the editor's updates; overlays animate with it.
    uint32_t updateCounter = 0;
    bool selected = false;
    bool secondFlag = true; // no brick reads it
    // 255 for a selected brick, else 0: the overlays' alpha.
    uint32_t highlight = 0;
};

// A line from start to start + vector and a head of two strokes 5 pixels
// back and 5 aside at the tip, pointing along the vector.
void DrawArrow(CFrameInterface* target, const Vector2D& start, const Vector2D& vector, const CColor& color);
