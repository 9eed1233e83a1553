/*
 * Checks a sprite built from several layers: where the layers are drawn and hit, how its last
 * position is kept, what feeds its still-state hash, and that layer addresses hold. The fixture
 * sets up one sprite at (50, 60) with a three-frame bottom layer and a one-frame top layer shifted
 * by (10, -5), and the expected numbers follow from that. Drawing goes into a log instead of a
 * screen, so the tests compare the recorded blits.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/play/PlayTestHelpers.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "foundation/StillHash.h"

namespace
{
class CLayeredSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparePlayTests();
        m_wide = MakeSequence(3); // frame 2 is 3 x 2
        m_dot = MakeSequence(1);  // 1 x 2
        m_sprite.SetPosition({50.0f, 60.0f});
        SpriteLayer* bottom = m_sprite.AddLayer(m_wide.get());
        // Phase 1.0 selects the last frame, 2 of 0 to 2, and does not run past it; the widths and
        // frame checks below rely on this.
        bottom->cursor.SetPhase(1.0f);
        SpriteLayer* top = m_sprite.AddLayerEx(m_dot.get(), 99);
        // The offsets differ in size and sign, so a swapped or dropped one shows up. The top layer
        // lands at (60, 55).
        top->offsetX = 10;
        top->offsetY = -5;
    }
    // Members are destroyed in reverse order: the sprite goes first, then the sequences its layers
    // point into, and the screen depth last. Keep this order.
    ScopedScreenDepth m_depth{16};
    std::unique_ptr<CSequence> m_wide, m_dot;
    CLayeredSprite m_sprite;
};

TEST_F(CLayeredSpriteTest, LayersDrawPickAndCollideAtTheirOffsetsButBoundsIgnoreThem)
{
    DrawLog log;
    // The shadow offset is shared by all sprites, so it is set back to zero after drawing, or it
    // would carry over into other tests.
    CSprite::SetShadowOffset({3, 4});
    m_sprite.Draw(&log);
    m_sprite.DrawShadow(&log);
    CSprite::SetShadowOffset({0, 0});
    // Two layers drawn, then two shadows: calls 0 and 1 are bottom and top, calls 2 and 3 their
    // shadows.
    ASSERT_EQ(log.calls.size(), 4u);
    EXPECT_EQ(log.calls[0].left, 50);
    EXPECT_EQ(log.calls[0].width, 3);
    EXPECT_EQ(log.calls[1].left, 60);
    EXPECT_EQ(log.calls[1].top, 55);
    EXPECT_EQ(log.calls[1].type, GetTransparentMaskBlitType());
    // Layer offset and shadow offset add up: 50 + 10 + 3 = 63 and 60 - 5 + 4 = 59.
    EXPECT_EQ(log.calls[3].left, 63);
    EXPECT_EQ(log.calls[3].top, 59);
    EXPECT_EQ(log.calls[3].type, BlitType_Get(CSprite::kShadowBlitTypeIndex));

    // The top layer is 1 x 2 at (60, 55), so it covers column 60, rows 55 and 56; x 61 is just
    // outside it. (52, 61) is the bottom layer's last pixel.
    EXPECT_TRUE(m_sprite.HitTestPoint(60, 56));
    EXPECT_FALSE(m_sprite.HitTestPoint(61, 56));
    EXPECT_TRUE(m_sprite.HitTestPoint(52, 61));
    EXPECT_TRUE(m_sprite.IntersectsRect({60, 55, 61, 56}));

    CSprite probe;
    auto dot = MakeSequence(1);
    probe.SetSequence(dot.get());
    probe.SetPosition({60.0f, 56.0f});
    // The probe covers rows 56 and 57 of column 60 and shares just the pixel (60, 56) with the top
    // layer. Both directions are asked, since the layered sprite may be either party.
    EXPECT_TRUE(m_sprite.CollidesWith(&probe));
    EXPECT_TRUE(probe.CollidesWith(&m_sprite));
    // A layer that is not collidable does not count for pixels.
    m_sprite.GetLayer(1)->flags = SpriteLayer::kVisible;
    EXPECT_FALSE(m_sprite.CollidesWith(&probe));
    EXPECT_FALSE(probe.CollidesWith(&m_sprite));

    FrameRect bounds;
    // The bounds come from the frame sizes at the origin, 3 x 2, with neither position nor
    // offsets. With the top layer's offset the right edge would be 11.
    m_sprite.GetBoundingRect(&bounds);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 3);
    EXPECT_EQ(bounds.bottom, 2);
    // Hidden layers neither draw nor count; without any, the bounds are empty.
    m_sprite.GetLayer(0)->flags = 0;
    m_sprite.GetLayer(1)->flags = 0;
    m_sprite.GetBoundingRect(&bounds);
    EXPECT_EQ(bounds.right, 0);
    log.calls.clear();
    m_sprite.Draw(&log);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(CLayeredSpriteTest, ThePreviousPositionIsTheStartOfTheLastUpdate)
{
    // Before the first update there is no previous position, and the marker value stands in for
    // it.
    EXPECT_EQ(m_sprite.GetPreviousPosition()->x, CSprite::kNoPosition);
    EXPECT_EQ(m_sprite.GetPreviousPosition()->y, CSprite::kNoPosition);
    // Damping 1 keeps the velocity whole, so the step is exactly 50 + 2 = 52.
    m_sprite.m_Damping = 1.0f;
    m_sprite.m_Velocity = {2.0f, 0.0f};
    m_sprite.Update();
    EXPECT_EQ(m_sprite.GetPreviousPosition()->x, 50.0f);
    EXPECT_EQ(m_sprite.m_Position.x, 52.0f);
    m_sprite.ResetPreviousPosition();
    EXPECT_EQ(m_sprite.GetPreviousPosition()->x, 52.0f);
    EXPECT_EQ(m_sprite.GetCurrentFrame(), m_wide->GetFrame(2));
    EXPECT_EQ(m_sprite.GetPartFrame(1), m_dot->GetFrame(0));
    // A part past the last gives null instead of a frame.
    EXPECT_EQ(m_sprite.GetPartFrame(2), nullptr);

    CLayeredSprite bare;
    EXPECT_EQ(bare.GetCurrentFrame(), nullptr);
    EXPECT_EQ(bare.GetPartCount(), 0u);
}

// A frame is left as it is on the screen while the still state stands: each
// value a layered sprite is drawn from, alone or with another, moves it.
TEST_F(CLayeredSpriteTest, EveryValueItsDrawReadsMovesTheStillState)
{
    std::vector<StillStateChange> rows = {
        {"the flags", [&] { m_sprite.m_Flags ^= CSprite::SPRITE_COLLIDABLE; }},
        {"the frame", [&] { ++m_sprite.m_FrameIndex; }},
        {"x", [&] { ++m_sprite.m_IntPosition.x; }},
        {"y", [&] { ++m_sprite.m_IntPosition.y; }},
        {"x and y swapped", [&] { std::swap(m_sprite.m_IntPosition.x, m_sprite.m_IntPosition.y); }},
        {"a step right and one up at once",
         [&] {
             ++m_sprite.m_IntPosition.x;
             --m_sprite.m_IntPosition.y;
         }},
        {"to the left of the frame", [&] { m_sprite.m_IntPosition.x = -7; }},
        {"the sequence", [&] { m_sprite.m_Sequence = m_dot.get(); }},
        {"the blit type", [&] { m_sprite.m_BlitType = BlitType_Get(CSprite::kShadowBlitTypeIndex); }},
        {"a behaviour", [&] { m_sprite.AddAI(new ProbeAI); }},
        {"a layer's offsets swapped", [&] { std::swap(m_sprite.GetLayer(1)->offsetX, m_sprite.GetLayer(1)->offsetY); }},
    };
    // The first layer is kept apart from the others: each value of either.
    for (uint32_t index : {0u, 1u})
    {
        // The lambdas run after this loop has ended, so they copy the pointer instead of referring
        // to the loop's variables.
        SpriteLayer* layer = m_sprite.GetLayer(index);
        const std::string name = "layer " + std::to_string(index) + "'s ";
        rows.push_back({name + "flags", [layer] { layer->flags ^= SpriteLayer::kCollidable; }});
        rows.push_back({name + "frame", [layer] { ++layer->cursor.frame; }});
        rows.push_back({name + "x offset", [layer] { ++layer->offsetX; }});
        rows.push_back({name + "y offset", [layer] { ++layer->offsetY; }});
        rows.push_back({name + "sequence", [layer, this] {
                            // Switches to whichever sequence is not in place, so it is a real
                            // change for both layers.
                            layer->cursor.sequence = layer->cursor.sequence == m_dot.get() ? m_wide.get() : m_dot.get();
                        }});
    }
    // Must stay the last row: the checks after it need the sprite to be still inactive.
    rows.push_back({"no longer active", [&] { m_sprite.m_Flags &= ~CSprite::SPRITE_ACTIVE; }});
    ExpectEachChangeMovesTheStillState(m_sprite, rows);
    // Not active, it draws nothing: what it would draw from moves nothing.
    uint64_t hidden = kStillHashStart;
    EXPECT_TRUE(m_sprite.MixStillState(hidden));
    ++m_sprite.m_IntPosition.x;
    ++m_sprite.GetLayer(1)->cursor.frame;
    // Starts from the same seed as the first mix, so a difference could come only from the sprite.
    uint64_t moved = kStillHashStart;
    EXPECT_TRUE(m_sprite.MixStillState(moved));
    EXPECT_EQ(moved, hidden);
}

// Others keep a layer's address (the ship's guns): it stands as layers are
// added, the first as much as the rest.
TEST_F(CLayeredSpriteTest, LayersKeepTheirPlacesAsMoreAreAdded)
{
    std::vector<SpriteLayer*> added = {m_sprite.GetLayer(0), m_sprite.GetLayer(1)};
    for (int more = 0; more < 6; ++more)
        added.push_back(m_sprite.AddLayer(m_dot.get()));
    ASSERT_EQ(m_sprite.GetLayerCount(), added.size());
    for (uint32_t i = 0; i < added.size(); ++i)
        EXPECT_EQ(m_sprite.GetLayer(i), added[i]) << i;
    EXPECT_EQ(m_sprite.GetCurrentFrame(), m_wide->GetFrame(2));
    // Index 7 is the last of the eight layers: two from the fixture and six added here.
    EXPECT_EQ(m_sprite.GetPartFrame(7), m_dot->GetFrame(0));
}

} // namespace
