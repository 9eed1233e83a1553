#pragma once
// What the bricks acting on an area around them share: the ellipse that
// catches their neighbours and the growing wave their editor overlays draw.
#include <cstdint>
#include <vector>

#include "foundation/Color.h"
#include "foundation/Vector2D.h"

class CBrickBase;
class CFrameInterface;
class CSprite;
struct BrickOverlayContext;

// A brick inside the ellipse, its offset from the centre and its scaled
// distance s (s / x radius runs from 0 at the centre to 1 on the edge).
struct BrickInEllipse
{
    CBrickBase* brick = nullptr;
    Vector2D offset{0.0f, 0.0f};
    float distance = 0.0f;
};

// The live bricks of the playfield's brick list, other than the centre's,
// whose sprites lie in the ellipse around the centre sprite (edge
// included), in list order. Either radius 0 catches nothing: the scale
// between the axes would be undefined.
std::vector<BrickInEllipse> FindBricksInEllipse(CSprite* centre, float radiusX, float radiusY);

// Updates for a wave of that many seconds to grow, within 1..99.
uint32_t WaveGrowUpdates(float seconds);

// The overlay's wave size at the editor's update counter: it grows for the
// given updates and holds for 60.
float WaveScale(uint32_t counter, uint32_t growUpdates);

// An octagon through the ellipse's axis ends and diagonals, scaled, with
// whole-pixel corners.
void DrawWaveOctagon(CFrameInterface* target, const Vector2D& centre, float radiusX, float radiusY, float scale,
                     const CColor& color);

// The overlay context's highlight level as an alpha.
uint8_t OverlayAlpha(const BrickOverlayContext& context);
