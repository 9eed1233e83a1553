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
    // Counts the editor's updates; overlays animate with it. Read, it tells
    // the editor's still picture that this frame moves.
    uint32_t UpdateCounter() const;
    void SetUpdateCounter(uint32_t counter) { updateCounter = counter; }
    // The clock's milliseconds, for an overlay that animates by time; read,
    // it tells the same.
    uint32_t Milliseconds() const;

    CFrameInterface* target = nullptr;
    CLayeredSprite* sprite = nullptr;
    bool selected = false;
    bool secondFlag = true; // no brick reads it
    // 255 for a selected brick, else 0: the overlays' alpha.
    uint32_t highlight = 0;

private:
    uint32_t updateCounter = 0;
};

// A line from start to start + vector and a head of two strokes 5 pixels
// back and 5 aside at the tip, pointing along the vector.
void DrawArrow(CFrameInterface* target, const Vector2D& start, const Vector2D& vector, const CColor& color);
