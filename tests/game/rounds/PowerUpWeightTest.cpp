/*
 * Checks how a round turns the global power-up list into its own drop weights, and how it starts
 * its automatic power-ups. The fixture fills the list with items that log their activation,
 * SetList writes list indices into a layout through its class properties, and
 * AssignAutomaticPowerUps computes the weights that Weights and PickWeightedPowerUp then read. The
 * list and the layout's settings have to be in place before the weights are assigned. The list is
 * global, so the fixture empties it after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/CArrayProperty.h"

namespace
{
// Remembers its activations.
class RecordingPowerUp : public CPowerUpBase
{
public:
    RecordingPowerUp(uint32_t weight, uint32_t karma, std::vector<std::pair<RecordingPowerUp*, bool>>* log) : m_Log(log)
    {
        m_OccurrenceFrequencyWeighting = weight;
        m_KarmaType = karma;
    }
    // Logs the item together with the quiet flag, so a test can check order, identity and
    // quietness at once.
    void Activate(const PowerUpActivation& activation) override { m_Log->push_back({this, activation.quiet}); }

    std::vector<std::pair<RecordingPowerUp*, bool>>* m_Log;
};

constexpr uint32_t kGood = 1;
constexpr uint32_t kBad = 2;

class PowerUpWeightTest : public ::testing::Test
{
protected:
    PowerUpWeightTest() { Fill({{0, 0}, {10, kGood}, {30, kGood}, {20, kBad}}); }
    ~PowerUpWeightTest() override { GetPowerUpList().RemoveAll(); }

    struct Item
    {
        uint32_t weight;
        uint32_t karma;
    };
    void Fill(const std::vector<Item>& items, const char* lastName = nullptr)
    {
        PowerUpList& list = GetPowerUpList();
        list.GetCount();
        list.RemoveAll();
        // Cleared along with the list so that m_Items[i] remains the item at list index i, which
        // the tests rely on.
        m_Items.clear();
        for (size_t i = 0; i < items.size(); ++i)
        {
            auto* item = new RecordingPowerUp(items[i].weight, items[i].karma, &m_Log);
            m_Items.push_back(item);
            const std::string name = i == 0 ? "!None" : "Power " + std::to_string(i);
            // The special name replaces the usual one on the last item, even when that is also
            // entry 0.
            list.AppendItem(i + 1 == items.size() && lastName ? lastName : name.c_str(), item);
        }
    }
    static void SetList(CBrickLayout& layout, const char* property, const std::vector<uint32_t>& values)
    {
        // The cast is unchecked: the property must exist and be an array of uint32_t. The count is
        // set first so that the elements written afterwards exist.
        auto* array = static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty(property, nullptr));
        CObject* base = &layout;
        array->SetCount(base, uint32_t(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            *static_cast<uint32_t*>(array->GetElement(base, uint32_t(i))) = values[i];
    }
    static std::vector<uint32_t> Weights(const CBrickLayout& layout)
    {
        const std::vector<uint32_t>& all = layout.GetPowerUpWeights();
        // Leaves out entry 0, the "!None" item. AssignAutomaticPowerUps must have run before,
        // since an empty vector has no second position to start from.
        return {all.begin() + 1, all.end()};
    }

    std::vector<RecordingPowerUp*> m_Items;
    std::vector<std::pair<RecordingPowerUp*, bool>> m_Log;
};

TEST_F(PowerUpWeightTest, ABlackListedPowerUpLeavesItsShareToItsKarmaClass)
{
    CBrickLayout layout;
    layout.m_DisallowAutomaticPowerUps = false;
    layout.AssignAutomaticPowerUps();
    EXPECT_EQ(Weights(layout), (std::vector<uint32_t>{10, 30, 20}));

    SetList(layout, "Disallowed Power-Ups", {2});
    layout.AssignAutomaticPowerUps();
    // Item 2 is barred and its 30 goes to item 1, the other good one: 10 + 30 = 40. The bad item
    // keeps its 20, so the total remains 60.
    EXPECT_EQ(Weights(layout), (std::vector<uint32_t>{40, 0, 20}));
    EXPECT_EQ(layout.GetTotalPowerUpWeight(), 60u);
    // The weights form consecutive ranges: 0 to 39 picks item 1, 40 to 59 picks item 3, and 60,
    // the total itself, is past the end and gives 0.
    EXPECT_EQ(layout.PickWeightedPowerUp(39), 1u);
    EXPECT_EQ(layout.PickWeightedPowerUp(40), 3u);
    EXPECT_EQ(layout.PickWeightedPowerUp(60), 0u);
}

TEST_F(PowerUpWeightTest, AutomaticPowerUpsFallOnlyWhenAllowed)
{
    CBrickLayout layout;
    SetList(layout, "Automatic Power Ups", {1});
    layout.m_DisallowAutomaticPowerUps = true;
    layout.AssignAutomaticPowerUps();
    // Item 1 is on the automatic list, so while automatic power-ups are disallowed its 10 moves to
    // item 2: 30 + 10 = 40.
    EXPECT_EQ(Weights(layout), (std::vector<uint32_t>{0, 40, 20}));
    layout.m_DisallowAutomaticPowerUps = false;
    layout.AssignAutomaticPowerUps();
    EXPECT_EQ(Weights(layout), (std::vector<uint32_t>{10, 30, 20}));
}

TEST_F(PowerUpWeightTest, LevelBreakersAreBarredWhenTheRoundSaysSo)
{
    m_Items[3]->m_IsALevelBreaker = true;
    CBrickLayout layout;
    layout.m_DisallowAllLevelBreakers = true;
    layout.AssignAutomaticPowerUps();
    // The barred item is the only one of its karma class, so nobody takes over its 20 and the
    // weight is lost.
    EXPECT_EQ(Weights(layout), (std::vector<uint32_t>{10, 30, 0}));
}

TEST_F(PowerUpWeightTest, TheExtraBallGetsTheAdditionalChanceEvenWhenBarred)
{
    Fill({{0, 0}, {10, kGood}, {30, kGood}, {20, kGood}}, "Extra Ball");
    CBrickLayout layout;
    SetList(layout, "Disallowed Power-Ups", {3});
    layout.m_AdditionalExtraLifeChance = 25;
    layout.AssignAutomaticPowerUps();
    // Being barred takes the item's own 20 away, and the additional chance of 25 is then all it
    // has.
    EXPECT_EQ(layout.GetPowerUpWeights()[3], 25u);
}

TEST_F(PowerUpWeightTest, AListOfOneItemDropsNothing)
{
    // The one item sits at entry 0, which never drops, so its weight of 10 does not reach the
    // total.
    Fill({{10, kGood}});
    CBrickLayout layout;
    layout.AssignAutomaticPowerUps();
    EXPECT_EQ(layout.GetTotalPowerUpWeight(), 0u);
    for (uint32_t value : {0u, 5u, 100u})
        EXPECT_EQ(layout.PickWeightedPowerUp(value), 0u);
}

TEST_F(PowerUpWeightTest, TheWeightsGrowWithTheListAndNeverShrink)
{
    CBrickLayout layout;
    layout.AssignAutomaticPowerUps();
    EXPECT_EQ(layout.GetPowerUpWeights().size(), 4u);
    Fill({{0, 0}, {10, kGood}});
    layout.AssignAutomaticPowerUps();
    // The vector keeps four entries although the list now has two. The total of 10 shows that the
    // surplus entries no longer count.
    EXPECT_EQ(layout.GetPowerUpWeights().size(), 4u);
    EXPECT_EQ(layout.GetTotalPowerUpWeight(), 10u);
}

TEST_F(PowerUpWeightTest, AutomaticPowerUpsActivateQuietlySkippingEntryZero)
{
    CBrickLayout layout;
    SetList(layout, "Automatic Power Ups", {0, 2, 99});
    layout.ApplyAutomaticPowerUps(nullptr);
    // Three entries give two activations: 0 is skipped, 2 activates its item, and 99, beyond the
    // end of the list, falls back to the item at entry 0.
    ASSERT_EQ(m_Log.size(), 2u);
    EXPECT_EQ(m_Log[0].first, m_Items[2]);
    EXPECT_EQ(m_Log[1].first, m_Items[0]);
    EXPECT_TRUE(m_Log[0].second);
    EXPECT_TRUE(m_Log[1].second);
}

} // namespace
