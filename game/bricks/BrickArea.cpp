/*
 * Finds the bricks around a centre sprite, and times and draws the growing wave that pictures such
 * an area. The search stretches the vertical axis so that the ellipse becomes a circle and one
 * squared comparison decides each brick. The wave functions keep no state: WaveGrowUpdates gives
 * the growth length that WaveScale divides by, and the result of WaveScale is the scale that
 * DrawWaveOctagon takes.
 */
#include "game/bricks/BrickArea.h"

#include <algorithm>
#include <cmath>

#include "foundation/Math.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/CSprite.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "images/CFrameInterface.h"

namespace
{
constexpr int32_t kFarPixel = 1 << 20;
} // namespace

std::vector<BrickInEllipse> FindBricksInEllipse(CSprite* centre, float radiusX, float radiusY)
{
    std::vector<BrickInEllipse> caught;
    CPlayfield* field = GetPlayfield();
    CSpriteList* list = field ? field->GetList(kListBricks) : nullptr;
    if (!centre || !list || radiusX == 0.0f || radiusY == 0.0f)
        return caught;
    // With radii 100 and 50 the scale is 2, so a brick 50 below the centre gets distance 100,
    // which is just on the edge.
    const float scale = radiusX / radiusY;
    const float limit = radiusX * radiusX;
    for (CSprite* sprite = list->GetHead(); sprite; sprite = sprite->m_Next)
    {
        if (sprite == centre)
            continue;
        CBrickBase* brick = GetBrickOfSprite(sprite);
        if (!brick || brick->IsDestroyed())
            continue;
        const float dx = sprite->m_Position.x - centre->m_Position.x;
        const float dy = sprite->m_Position.y - centre->m_Position.y;
        const float squared = dx * dx + (scale * dy) * (scale * dy);
        // Written so that NaN radii or positions catch nothing.
        if (!(squared <= limit))
            continue;
        caught.push_back({brick, {dx, dy}, Math_FastSqrt(squared)});
    }
    return caught;
}

uint32_t WaveGrowUpdates(float seconds)
{
    // At 60 updates a second, 0.5 gives 30. NaN and anything under one update become 1, which
    // keeps the divisor in WaveScale from being 0.
    const float updates = std::trunc(seconds * 60.0f);
    if (!(updates >= 1.0f))
        return 1;
    return updates > 99.0f ? 99 : uint32_t(updates);
}

float WaveScale(uint32_t counter, uint32_t growUpdates)
{
    // With growUpdates 30 the cycle is 90 long: counter 15 gives 0.5, 30 to 89 give 1, and 90
    // starts again at 0.
    const uint32_t m = counter % (60 + growUpdates);
    return m <= growUpdates ? float(m) / float(growUpdates) : 1.0f;
}

void DrawWaveOctagon(CFrameInterface* target, const Vector2D& centre, float radiusX, float radiusY, float scale,
                     const CColor& color)
{
    if (!target)
        return;
    const float rx = radiusX * scale;
    const float ry = radiusY * scale;
    const float dx = 0.707f * rx;
    const float dy = 0.707f * ry;
    const float x = centre.x;
    const float y = centre.y;
    // The first corner is repeated as the ninth, so that eight lines close the outline.
    const float corners[9][2] = {{x, y + ry},      {x + dx, y + dy}, {x + rx, y},      {x + dx, y - dy}, {x, y - ry},
                                 {x - dx, y - dy}, {x - rx, y},      {x - dx, y + dy}, {x, y + ry}};
    // Far corners of absurd radii are held where the line clipping cannot overflow.
    const auto pixel = [](float v) { return std::clamp(Math_TruncToInt(v), -kFarPixel, kFarPixel); };
    for (int i = 0; i < 8; ++i)
        target->DrawLine(pixel(corners[i][0]), pixel(corners[i][1]), pixel(corners[i + 1][0]), pixel(corners[i + 1][1]),
                         color);
}

uint8_t OverlayAlpha(const BrickOverlayContext& context)
{
    // Capped before narrowing, since 256 would otherwise wrap to 0.
    return uint8_t(std::min<uint32_t>(context.highlight, 255));
}
