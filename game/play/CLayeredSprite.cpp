/*
 * Keeps a sprite's layers in one pointer array whose entry 0 points at the member m_FirstLayer,
 * while later entries are blocks the sprite allocates and deletes. Draw, DrawShadow and
 * ForEachOwnBlit share one walk over the visible layers, so they agree on order and place. The
 * sprite's behaviour, if there is one, gets its turn after the layers are drawn. The previous
 * position is saved at the start of Update, before the base class runs.
 */
#include "game/play/CLayeredSprite.h"

#include <algorithm>

#include "game/play/CSpriteAI.h"
#include "game/play/LevelEditorHooks.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/LevelEditorState.h"
#include "sound/CDemoRecorder.h"
#include "foundation/StillHash.h"

void AddLayerAtRandomPhase(CLayeredSprite* sprite, CSequence* sequence)
{
    if (!sprite)
        return;
    // The phase is drawn only when a layer was made, so a failed add leaves the random generator
    // untouched.
    if (SpriteLayer* layer = sprite->AddLayer(sequence))
        layer->cursor.SetRandomPhase();
}

CLayeredSprite::CLayeredSprite() = default;

CLayeredSprite::~CLayeredSprite()
{
    // Stops at index 1 because entry 0 is a member and must not be deleted. With three layers it
    // deletes 2, then 1; with none or one it deletes nothing.
    for (uint32_t i = m_Layers.GetCount(); i-- > 1;)
        delete m_Layers[i];
}

bool CLayeredSprite::MixStillState(uint64_t& hash)
{
    // The sprite's lanes go on through the layers, joined at the end.
    uint64_t first = hash;
    uint64_t second = kStillHashStart;
    // An inactive sprite mixes no layers and does not ask its behaviour; it reports true at the
    // end.
    const bool active = MixOwnStillState(first, second);
    if (active)
    {
        const auto mix = [&first, &second](const SpriteLayer& layer) {
            // Two 32-bit values share one word: flags 3 with frame 5 mix as 0x500000003. The
            // offsets go through uint32_t first, since a negative one would otherwise sign-extend
            // over the other half.
            StillHash_MixWord(first, uint64_t(layer.flags) | uint64_t(layer.cursor.frame) << 32);
            StillHash_MixWord(second, uint64_t(uint32_t(layer.offsetX)) | uint64_t(uint32_t(layer.offsetY)) << 32);
            StillHash_Mix(first, layer.cursor.sequence);
        };
        const uint32_t count = m_Layers.GetCount();
        if (count != 0)
            mix(m_FirstLayer);
        for (uint32_t i = 1; i < count; ++i)
            mix(*m_Layers[i]);
    }
    StillHash_MixWord(first, second);
    hash = first;
    return !active || MixBehaviourStillState(hash);
}

template <class Visit>
void CLayeredSprite::ForEachVisibleLayer(Visit visit) const
{
    for (uint32_t i = 0, n = m_Layers.GetCount(); i < n; ++i)
    {
        // Hidden layers are skipped here, so the callers need no check of their own; a visible
        // layer may still have no frame, which they do test.
        const SpriteLayer* layer = m_Layers[i];
        if (layer->flags & SpriteLayer::kVisible)
            visit(*layer, m_IntPosition.x + layer->offsetX, m_IntPosition.y + layer->offsetY);
    }
}

void CLayeredSprite::Draw(CFrameInterface* target)
{
    CDemoRecorder& recorder = GetDemoRecorder();
    const bool recorded = recorder.IsRecording() && !(m_Flags & SPRITE_NOT_RECORDED);
    if (!(m_Flags & SPRITE_ACTIVE))
        return;
    ForEachVisibleLayer([&](const SpriteLayer& layer, int32_t x, int32_t y) {
        // Recorded also when the frame is missing: playback reads the same
        // records whatever the frames.
        if (recorded)
            WriteDrawRecord(recorder.GetStream(), layer.cursor.sequence, layer.cursor.frame, x, y);
        if (CFrame* frame = layer.cursor.GetFrame())
            target->DrawAt(frame, x, y, m_BlitType);
    });
    // Runs after the layers, so what the behaviour paints lies over them; the editor's outline
    // comes last, on top of both.
    if (m_AI)
        m_AI->AfterDraw(this, target);
    if (LevelEditor_IsOpen())
        LevelEditorHooks_DrawSpriteOutline(target, this);
}

void CLayeredSprite::DrawShadow(CFrameInterface* target)
{
    if (!(m_Flags & SPRITE_ACTIVE) || (m_Flags & SPRITE_NO_SHADOW))
        return;
    const SpritePoint shadow = GetShadowOffset();
    // The shadow type replaces m_BlitType for the layers, whatever mode the sprite itself is drawn
    // in.
    CBlitType* type = BlitType_Get(kShadowBlitTypeIndex);
    ForEachVisibleLayer([&](const SpriteLayer& layer, int32_t x, int32_t y) {
        if (CFrame* frame = layer.cursor.GetFrame())
            target->DrawAt(frame, x + shadow.x, y + shadow.y, type);
    });
    if (m_AI)
        m_AI->AfterShadow(this, target);
}

void CLayeredSprite::ForEachOwnBlit(SpriteBlitVisitor& visitor)
{
    if (!(m_Flags & SPRITE_ACTIVE))
        return;
    ForEachVisibleLayer([&](const SpriteLayer& layer, int32_t x, int32_t y) {
        if (CFrame* frame = layer.cursor.GetFrame())
            visitor.Blit(frame, x, y, m_BlitType);
    });
}

void CLayeredSprite::Update()
{
    // Must come before the base update: saved after it, the position would already hold that
    // update's changes and the sweep would lose its start.
    m_PreviousPosition = m_Position;
    CSprite::Update();
}

void CLayeredSprite::GetBoundingRect(FrameRect* out)
{
    // Needed because a union begun from the zero rectangle would take in the origin: a lone frame
    // of 5,5 to 20,20 would grow to 0,0 to 20,20. With no visible frame the result stays all zero.
    bool any = false;
    FrameRect bounds{0, 0, 0, 0};
    for (uint32_t i = 0, n = m_Layers.GetCount(); i < n; ++i)
    {
        const SpriteLayer* layer = m_Layers[i];
        CFrame* frame = (layer->flags & SpriteLayer::kVisible) ? layer->cursor.GetFrame() : nullptr;
        if (!frame)
            continue;
        FrameRect r;
        frame->GetRect(&r);
        if (!any)
            bounds = r;
        else
            bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                      std::max(bounds.bottom, r.bottom)};
        any = true;
    }
    *out = bounds;
}

Vector2D* CLayeredSprite::GetPreviousPosition()
{
    return &m_PreviousPosition;
}

void CLayeredSprite::SetPreviousPosition(const Vector2D& position)
{
    m_PreviousPosition = position;
}

CFrameInterface* CLayeredSprite::GetPartFrame(uint32_t index)
{
    return index < m_Layers.GetCount() ? m_Layers[index]->cursor.GetFrame() : nullptr;
}

CFrameInterface* CLayeredSprite::GetCurrentFrame()
{
    // Layer 0 counts here even when it is hidden.
    return m_Layers.GetCount() ? m_Layers[0]->cursor.GetFrame() : nullptr;
}

uint32_t CLayeredSprite::GetPartCount()
{
    return m_Layers.GetCount();
}

SpritePoint CLayeredSprite::GetPartOffset(uint32_t index)
{
    return {m_Layers[index]->offsetX, m_Layers[index]->offsetY};
}

bool CLayeredSprite::PartHasFlags(uint32_t index, uint32_t mask)
{
    // True only when all bits of the mask are set: mask 3 on flags 1 fails, and mask 0 passes.
    return (m_Layers[index]->flags & mask) == mask;
}

void CLayeredSprite::ResetPreviousPosition()
{
    // Leaves the sweep no distance to cover, as when a sprite is placed rather than moved.
    m_PreviousPosition = m_Position;
}

SpriteLayer* CLayeredSprite::AddLayer(CSequence* sequence)
{
    const bool first = m_Layers.GetCount() == 0;
    SpriteLayer* layer = first ? &m_FirstLayer : new SpriteLayer;
    if (!layer)
        return nullptr;
    layer->cursor.sequence = sequence;
    if (!m_Layers.Add(layer))
    {
        // Only an allocated layer is freed here; the first one is part of the sprite. A layer that
        // was added stays owned by the sprite, and callers must not delete it.
        if (!first)
            delete layer;
        return nullptr;
    }
    return layer;
}

SpriteLayer* CLayeredSprite::AddLayerEx(CSequence* sequence, uint32_t)
{
    return AddLayer(sequence);
}
