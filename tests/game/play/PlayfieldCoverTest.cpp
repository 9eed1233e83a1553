// What the playfield learns from a whole draw: which sprites an area redraw
// visits (those near the area, in their order), and which rectangles the
// sprites drawn over the background's creature layer hide.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "images/CBlitType.h"
#include "images/CDirtyRectFrame.h"
#include "images/CSequence.h"
#include "tests/game/play/PlayTestHelpers.h"
#include "tests/support/RleFrames.h"

namespace
{
// 12 x 6, opaque but for its four corners.
const std::vector<std::string> kBrickRows = {
    ".XXXXXXXXXX.", "XXXXXXXXXXXX", "XXXXXXXXXXXX", "XXXXXXXXXXXX", "XXXXXXXXXXXX", ".XXXXXXXXXX.",
};

class PlayfieldCoverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        PreparePlayTests();
        m_Frame.Create(800, 600, 32);
        m_Frame.SetBufferCount(1);
        m_Frame.MarkAllDirty();
        m_Bricks.AddFrame(MakeMaskFrame(32, kBrickRows), false, false);
    }

    // A brick sprite of list 5 at (x, y), its top left corner there.
    CSprite* AddBrick(int32_t x, int32_t y, CSequence* sequence = nullptr)
    {
        auto* sprite = new CSprite();
        sprite->m_Sequence = sequence ? sequence : &m_Bricks;
        sprite->SetPosition({float(x), float(y)});
        m_Field.GetList(kListBricks)->Append(sprite);
        return sprite;
    }

    void DrawWhole()
    {
        m_Frame.Clear();
        m_Field.Draw(&m_Frame);
    }

    bool Hides(const FrameRect& rect) const { return m_Field.HidesUnderBricks(rect); }

    CDirtyRectFrame m_Frame;
    CSequence m_Bricks;
    CPlayfield m_Field;
};

TEST_F(PlayfieldCoverTest, ARectangleIsHiddenOnlyWhereOpaquePixelsCoverAllOfIt)
{
    AddBrick(100, 100);
    AddBrick(112, 100); // abuts the first on the right
    AddBrick(5, 200);   // reaches past the play area's left side (11)
    EXPECT_FALSE(Hides({102, 101, 108, 104})) << "nothing is known before a whole draw";
    DrawWhole();
    const struct
    {
        FrameRect rect;
        bool hidden;
        const char* what;
    } cases[] = {
        {{102, 101, 108, 104}, true, "inside one brick"},
        {{100, 101, 124, 105}, true, "across two bricks that touch"},
        {{100, 100, 103, 102}, false, "over a transparent corner"},
        {{120, 101, 126, 104}, false, "past the right brick's side"},
        {{102, 104, 108, 107}, false, "past the bottom"},
        {{12, 201, 16, 204}, true, "inside the play area"},
        {{6, 201, 10, 204}, false, "outside the play area's clip"},
        {{300, 300, 310, 310}, false, "over no brick"},
        {{102, 101, 102, 104}, false, "an empty rectangle"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Hides(c.rect), c.hidden) << c.what;
        // The rule a player sees: the brick's pixels stand over the rect.
        if (c.hidden)
        {
            for (int32_t y = c.rect.top; y < c.rect.bottom; ++y)
                for (int32_t x = c.rect.left; x < c.rect.right; ++x)
                    ASSERT_EQ(m_Frame.GetPixel(x, y) >> 24, 0xFFu) << c.what << " at " << x << ", " << y;
        }
    }
}

TEST_F(PlayfieldCoverTest, OnlyUntransformedOpaqueBlitsAtFullOpacityHide)
{
    CSprite* brick = AddBrick(100, 100);
    const FrameRect inside{102, 101, 108, 104};
    CBlitType* mask = GetTransparentMaskBlitType();
    const struct
    {
        CBlitType* type;
        float opacity;
        bool hidden;
        const char* what;
    } cases[] = {
        {mask, 1.0f, true, "transparent mask"},
        {GetNormalBlitType(), 1.0f, true, "normal"},
        {mask, 0.5f, false, "faded"},
        {GetTintAlphaBlitType(), 1.0f, false, "tinted"},
        {GetNormalScaleBlitType(), 1.0f, false, "scaled"},
        {GetShadowBlitType(), 1.0f, false, "a shadow"},
        {GetBlendAmplifyLightBlitType(), 1.0f, false, "a light"},
    };
    for (const auto& c : cases)
    {
        brick->m_BlitType = c.type;
        c.type->SetOpacity(c.opacity);
        DrawWhole();
        EXPECT_EQ(Hides(inside), c.hidden) << c.what;
        c.type->SetOpacity(1.0f);
    }

    brick->m_BlitType = mask;
    brick->SetActive(false);
    DrawWhole();
    EXPECT_FALSE(Hides(inside)) << "an inactive brick draws nothing";

    // A brick whose pixels are all translucent hides nothing.
    brick->SetActive(true);
    CSequence glass;
    CFrame* pane = MakeSolidFrame(32, 12, 6);
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 12; ++x)
            pane->GetBits()[(size_t(pane->GetPlane0RowOffsets()[y]) + x) * 4 + 3] = 200;
    glass.AddFrame(pane, false, false);
    brick->m_Sequence = &glass;
    DrawWhole();
    EXPECT_FALSE(Hides(inside)) << "translucent";
}

// At 16 bits a run-length frame's opaque pixels are copied over whatever is
// under them and hide it; a plain 16-bit frame's colour key may leave any
// pixel out, so it hides nothing.
TEST_F(PlayfieldCoverTest, AtSixteenBitsARunLengthBricksOpaquePixelsHide)
{
    m_Frame.Create(800, 600, 16);
    m_Frame.SetBufferCount(1);
    m_Frame.MarkAllDirty();
    // Under the bricks, a white back layer: a blend would show it.
    CSequence back;
    back.AddFrame(MakeMaskFrame(16, std::vector<std::string>(60, std::string(200, 'X'))), false, false);
    std::memset(back.GetFrame(0)->GetBits(), 0xFF, size_t(back.GetFrame(0)->GetPlane0RowOffsets()[59] + 200) * 2);
    auto* under = new CSprite();
    under->m_Sequence = &back;
    under->SetPosition({50.0f, 80.0f});
    m_Field.GetList(kListBackLayer)->Append(under);

    constexpr uint32_t kColour = 0x3A6B;
    std::vector<uint32_t> values(12 * 6, kColour);
    std::vector<uint8_t> alpha;
    for (const std::string& row : kBrickRows)
        for (char c : row)
            alpha.push_back(c == 'X' ? 255 : 0);
    auto* runs = new CFrame();
    MakeRleAlphaFrame(*runs, values.data(), alpha.data(), 12, 6, 16);
    CSequence runLength;
    runLength.AddFrame(runs, false, false);
    CSequence plain;
    plain.AddFrame(MakeMaskFrame(16, kBrickRows), false, false);
    for (CBlitType* type : {GetTransparentMaskBlitType(), GetNormalBlitType()})
    {
        SCOPED_TRACE(type == GetNormalBlitType() ? "normal" : "transparent mask");
        AddBrick(100, 100, &runLength)->m_BlitType = type;
        AddBrick(160, 100, &plain)->m_BlitType = type;
        DrawWhole();
        const FrameRect inside{101, 100, 111, 106};
        EXPECT_TRUE(Hides(inside));
        for (int32_t y = inside.top; y < inside.bottom; ++y)
            for (int32_t x = inside.left; x < inside.right; ++x)
                ASSERT_EQ(m_Frame.GetPixel(x, y), kColour) << "the brick stands over the white at " << x << ", " << y;
        EXPECT_FALSE(Hides({100, 100, 103, 102})) << "over a transparent corner";
        EXPECT_FALSE(Hides({162, 101, 168, 104})) << "a plain 16-bit brick";
        m_Field.GetList(kListBricks)->DeleteAll();
    }
}

TEST_F(PlayfieldCoverTest, TheAnswerFollowsTheBricksAtTheNextWholeDraw)
{
    CSprite* brick = AddBrick(100, 100);
    const FrameRect here{102, 101, 108, 104};
    const FrameRect there{302, 101, 308, 104};
    DrawWhole();
    ASSERT_TRUE(Hides(here));

    brick->SetPosition({300.0f, 100.0f});
    EXPECT_FALSE(Hides(here)) << "a brick answers where it is now";
    DrawWhole();
    EXPECT_TRUE(Hides(there));
    EXPECT_FALSE(Hides(here));

    // One added since the whole draw is not known to hide anything; a list
    // changed since is not read (the sprite it held may be gone).
    AddBrick(100, 100);
    EXPECT_FALSE(Hides(here));
    delete brick;
    EXPECT_FALSE(Hides(there));
    DrawWhole();
    EXPECT_TRUE(Hides(here));
    EXPECT_FALSE(Hides(there));
}

TEST_F(PlayfieldCoverTest, AnAreaRedrawDrawsTheSpritesNearItInTheirOrder)
{
    // Overlapping bricks of two colours over several cells: the area's
    // pixels come out as the whole draw made them only when every brick
    // meeting it is drawn, in the list's order.
    CSequence other;
    CFrame* blue = MakeMaskFrame(32, kBrickRows);
    for (uint32_t y = 0; y < blue->GetHeight(); ++y)
        for (uint32_t x = 0; x < blue->GetWidth(); ++x)
            blue->GetBits()[(size_t(blue->GetPlane0RowOffsets()[y]) + x) * 4] = 0xEE;
    other.AddFrame(blue, false, false);
    // Later bricks lie higher and further left: in earlier cells.
    for (int32_t i = 0; i < 40; ++i)
        AddBrick(130 - 7 * (i % 10), 70 - 5 * (i / 10), i % 2 ? &other : nullptr);
    DrawWhole();
    std::vector<uint32_t> whole;
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x)
            whole.push_back(m_Frame.GetPixel(x, y));

    for (const FrameRect& area : {FrameRect{90, 52, 100, 70}, FrameRect{60, 62, 150, 66}, FrameRect{95, 58, 100, 68}})
    {
        m_Frame.BeginAreaRedraw(area);
        m_Field.Draw(&m_Frame);
        ASSERT_TRUE(m_Frame.EndAreaRedraw());
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                ASSERT_EQ(m_Frame.GetPixel(x, y), whole[size_t(y) * 160 + size_t(x)]) << x << ", " << y;
    }

    // A brick added since the whole draw is drawn by the area redraw.
    AddBrick(200, 200);
    m_Frame.BeginAreaRedraw({204, 202, 206, 204});
    m_Field.Draw(&m_Frame);
    ASSERT_TRUE(m_Frame.EndAreaRedraw());
    EXPECT_EQ(m_Frame.GetPixel(205, 203) >> 24, 0xFFu);
}
} // namespace
