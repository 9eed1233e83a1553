#pragma once
// The sprite of balls, bricks, the ship and power-ups: a stack of animated
// layers, each with its own cursor, flags and pixel offset, drawn bottom
// first. It remembers where it was at the start of its update, where the
// swept collision starts its motion; until its first update (or
// ResetPreviousPosition) it has no position there.
#include <cstdint>

#include "foundation/PoolAllocated.h"
#include "foundation/PoolArray.h"
#include "game/play/CSprite.h"
#include "game/play/FrameCursor.h"

struct SpriteLayer : PoolAllocated
{
    enum : uint32_t
    {
        kVisible = 1,    // drawn and counted in the bounds
        kCollidable = 2, // counts for pixel collision
    };
    FrameCursor cursor;
    uint32_t flags = kVisible | kCollidable;
    float auxX = 0.0f; // kept for the layer's owner; the sprite never reads them
    float auxY = 0.0f;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

class CLayeredSprite : public CSprite
{
public:
    CLayeredSprite();
    ~CLayeredSprite() override;

    void Draw(CFrameInterface* target) override;
    bool MixStillState(uint64_t& hash) override;
    void DrawShadow(CFrameInterface* target) override;
    void ForEachOwnBlit(SpriteBlitVisitor& visitor) override;
    void Update() override;
    // The union of the visible layers' frame rectangles, offsets not applied.
    void GetBoundingRect(FrameRect* out) override;
    Vector2D* GetPreviousPosition() override;
    void SetPreviousPosition(const Vector2D& position) override;
    CFrameInterface* GetPartFrame(uint32_t index) override;
    CFrameInterface* GetCurrentFrame() override;
    uint32_t GetPartCount() override;
    // index must be below the layer count.
    SpritePoint GetPartOffset(uint32_t index) override;
    bool PartHasFlags(uint32_t index, uint32_t mask) override;
    virtual void ResetPreviousPosition();

    // A new layer {sequence, frame 0, phase 0, flags 3, no offset}; null
    // when the pool is out of memory.
    SpriteLayer* AddLayer(CSequence* sequence);
    SpriteLayer* AddLayerEx(CSequence* sequence, uint32_t unused);
    // index must be below the layer count.
    SpriteLayer* GetLayer(uint32_t index) { return m_Layers[index]; }
    uint32_t GetLayerCount() const { return m_Layers.GetCount(); }

    Vector2D m_PreviousPosition{kNoPosition, kNoPosition};

private:
    // visit(layer, x, y) for each visible layer, bottom first, at its place:
    // where Draw, DrawShadow (moved by the shadow offset) and ForEachOwnBlit
    // put the layers.
    template <class Visit>
    void ForEachVisibleLayer(Visit visit) const;
    // The first entry, once there is one, is m_FirstLayer: most sprites
    // have one layer, and the still check of a big round reads it with the
    // sprite rather than through the array and a block of its own.
    PoolArray<SpriteLayer*> m_Layers;
    SpriteLayer m_FirstLayer;
};

// Adds a layer showing the sequence at a random phase from the play
// generator (none without a sprite; a null sequence still makes the layer,
// which then shows nothing).
void AddLayerAtRandomPhase(CLayeredSprite* sprite, CSequence* sequence);
