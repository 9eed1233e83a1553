#pragma once
// Stand-in for the sequence that makes the game's cursor: what the mouse
// state asks of an animated image, until the image library replaces it.
#include "foundation/FrameRect.h"

class CursorImageStandIn
{
public:
    virtual ~CursorImageStandIn() = default;
    virtual int GetFrameCount() const = 0;
    // Frames per second.
    virtual float GetFrameRate() const = 0;
    // The frame's own rectangle, its hot-spot offset included.
    virtual FrameRect GetFrameRect(int index) const = 0;
    // Draws frame `index` with the image's blit type at (x, y) into `target`.
    virtual void DrawFrame(void* target, int index, int x, int y) = 0;
};
