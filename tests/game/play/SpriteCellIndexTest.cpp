/*
 * Checks that a cell index built over a sprite list visits the right sprites for a rectangle, and
 * that it refuses to answer once it no longer matches the list. SetUp appends six sprites with
 * fixed drawn bounds and builds the index under one stamp. Visited turns a query into places in
 * that list, with -1 added for a refusal, so an empty answer and a refused one stay distinct.
 */
#include "game/play/SpriteCellIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"

namespace
{
class SpriteCellIndexTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Across cell sides (32 pixels) both ways, one that drew nothing,
        // one far off.
        for (const FrameRect& bounds :
             {FrameRect{20, 20, 70, 40}, FrameRect{0, 0, 0, 0}, FrameRect{30, 30, 34, 34}, FrameRect{-40, 10, -20, 50},
              FrameRect{60, 0, 100, 100}, FrameRect{2000, 1000, 2010, 1010}})
        {
            auto* sprite = new CSprite();
            sprite->m_DrawnBounds = bounds;
            m_List.Append(sprite);
            m_Sprites.push_back(sprite);
        }
        m_Index.Build(m_List, kStamp);
    }

    // The places in the list of the sprites visited, in visiting order.
    std::vector<int> Visited(const FrameRect& rect, bool ordered, const SpriteCellIndex::Stamp& stamp = kStamp)
    {
        std::vector<int> places;
        const bool answered =
            m_Index.ForEachMeeting(m_List, stamp, rect, ordered, [&](CSprite* s, const FrameRect& bounds) {
                EXPECT_EQ(bounds, s->m_DrawnBounds);
                // The place is found by pointer, so a slot set to nullptr matches no visited
                // sprite.
                for (size_t i = 0; i < m_Sprites.size(); ++i)
                    if (m_Sprites[i] == s)
                        places.push_back(int(i));
                // Returning false lets the visit go on to the next sprite.
                return false;
            });
        if (!answered)
            places.push_back(-1);
        return places;
    }

    static constexpr SpriteCellIndex::Stamp kStamp{7, 3};
    CSpriteList m_List;
    std::vector<CSprite*> m_Sprites;
    SpriteCellIndex m_Index;
};

TEST_F(SpriteCellIndexTest, VisitsEachSpriteMeetingTheRectangleOnceInListOrder)
{
    // Right and bottom edges are exclusive: {34, 34, 60, 60} misses sprite 2, which ends at 34,
    // and sprite 4, which starts at 60. Sprite 0 spans columns 0 to 2 and rows 0 to 1 of cells,
    // yet is expected once.
    const struct
    {
        FrameRect rect;
        std::vector<int> places;
    } cases[] = {
        {{0, 0, 200, 200}, {0, 2, 4}}, {{-100, -100, 3000, 3000}, {0, 2, 3, 4, 5}},
        {{31, 31, 33, 33}, {0, 2}},    {{34, 34, 60, 60}, {0}},
        {{65, 90, 66, 91}, {4}},       {{-30, 45, -25, 49}, {3}},
        {{100, 0, 200, 100}, {}},      {{2005, 1005, 2006, 1006}, {5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Visited(c.rect, true), c.places) << c.rect.left << ", " << c.rect.top;
    // Unordered, each still once.
    std::vector<int> any = Visited({0, 0, 200, 200}, false);
    std::sort(any.begin(), any.end());
    EXPECT_EQ(any, (std::vector<int>{0, 2, 4}));
}

TEST_F(SpriteCellIndexTest, AnswersOnlyForTheListAsItWasAtThatDraw)
{
    // A difference in either part of the stamp is enough for a refusal.
    EXPECT_EQ(Visited({0, 0, 10, 10}, true, {8, 3}), std::vector<int>{-1});
    EXPECT_EQ(Visited({0, 0, 10, 10}, true, {7, 4}), std::vector<int>{-1});
    auto* late = new CSprite();
    m_List.Append(late);
    EXPECT_EQ(Visited({0, 0, 200, 200}, true), std::vector<int>{-1});
    m_Index.Build(m_List, kStamp);
    EXPECT_EQ(Visited({0, 0, 200, 200}, true), (std::vector<int>{0, 2, 4}));
    delete m_Sprites[2];
    // The slot is cleared, not erased, so sprite 4 keeps its place in the expected results.
    m_Sprites[2] = nullptr;
    EXPECT_EQ(Visited({0, 0, 200, 200}, true), std::vector<int>{-1});
    m_Index.Forget();
    m_Index.Build(m_List, kStamp);
    EXPECT_EQ(Visited({0, 0, 200, 200}, true), (std::vector<int>{0, 4}));
}
} // namespace
