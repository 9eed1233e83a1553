// The power-up weights panel over a "PowerUp" list of the test's own: its
// percentages and karma summary from a round's computed weights, and its
// picture at 16 and 32 bits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/CPowerUpWeightsWindow.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBrickLayout.h"
#include "images/CFrame.h"
#include "tests/support/FrameHash.h"
#include "ui/CJButton.h"
#include "ui/CJNumberEntry.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"
#include "tests/ui/UiSceneTest.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/TestSeams.h"

namespace
{

// Writes the two inherited fields in its constructor, so a test can make an item of any weight and
// karma in one expression; whatever else the base class holds stays as its own constructor leaves
// it.
class WeighedPowerUp : public CPowerUpBase
{
public:
    WeighedPowerUp(uint32_t weight, uint32_t karma)
    {
        m_OccurrenceFrequencyWeighting = weight;
        m_KarmaType = karma;
    }
};

// The numeric order is not the order of the summary, which reads good, neutral, bad: in "Good 90%
// - 10% - 0% Bad" the middle figure belongs to karma 0.
constexpr uint32_t kWeighNeutral = 0;
constexpr uint32_t kWeighGood = 1;
constexpr uint32_t kWeighBad = 2;

struct WeighedItem
{
    uint32_t weight;
    uint32_t karma;
};

// Only the list grows here. A round weighed earlier keeps the weights it computed, which the test
// of the late item depends on.
void AppendPowerUp(const std::string& name, const WeighedItem& item)
{
    GetPowerUpList().AppendItem(name.c_str(), new WeighedPowerUp(item.weight, item.karma));
}

// Replaces the list's items; the list owns them.
void FillPowerUps(const std::vector<WeighedItem>& items)
{
    PowerUpList& list = GetPowerUpList();
    list.GetCount();
    list.RemoveAll();
    // Item 0 always takes the "!None" place, so the first element of a test's vector describes the
    // entry that is never drawn, and the real power-ups start at index 1 as "Power 1".
    for (size_t i = 0; i < items.size(); ++i)
        AppendPowerUp(i == 0 ? "!None" : "Power " + std::to_string(i), items[i]);
}

// With no rules every power-up keeps its own weight.
void WeighWithoutRules(CBrickLayout& round)
{
    // The weights come from the list as it stands at this call, so the list has to be filled
    // first, and a later change to an item reaches the round only through another call.
    round.m_DisallowAutomaticPowerUps = false;
    round.AssignAutomaticPowerUps();
}

class PowerUpWeightsTest : public UiTest
{
protected:
    void TearDown() override
    {
        UiTest::TearDown();
        // GetPowerUpList() is shared with code outside this fixture, so items left in it would be
        // there when the next test starts.
        GetPowerUpList().RemoveAll();
    }
    // The first call makes the frame and the screen, and later calls reuse them, so one test can
    // open several panels in turn. The callback captures the fixture and hands out round_, so both
    // must outlast the panel.
    CPowerUpWeightsWindow* Open()
    {
        if (!screen_)
        {
            frame_.Create(400, 300, 32);
            screen_ = new CScreenWindow(&frame_, nullptr);
        }
        auto* window = new CPowerUpWeightsWindow(screen_, [this] { return &round_; });
        screen_->OpenWindow(window, WindowPlacement::kCentred);
        return window;
    }
    // Reads the labels in list order with item 0 included, so an expected vector needs one text
    // for each item of the list, the leading "0%" too.
    static std::vector<std::string> Percents(CPowerUpWeightsWindow* window)
    {
        std::vector<std::string> texts;
        for (uint32_t i = 0; i < window->GetRowCount(); ++i)
            texts.push_back(window->GetPercentLabel(i)->GetTextCStr());
        return texts;
    }
    static std::vector<int> Weights(CPowerUpWeightsWindow* window)
    {
        std::vector<int> weights;
        for (uint32_t i = 0; i < window->GetRowCount(); ++i)
            weights.push_back(window->GetWeightEntry(i)->GetTextAsInt());
        return weights;
    }

    // One round serves a whole test. Weighing it again replaces its figures, as the loop over the
    // cases does with lists of different lengths.
    CBrickLayout round_;
};

TEST_F(PowerUpWeightsTest, SharesOfTheTotalAndTheKarmaSummary)
{
    struct Case
    {
        std::vector<WeighedItem> items;
        std::vector<std::string> percents;
        const char* summary;
    };
    // A share is the item's weight over the sum of the weights from index 1 on: 1, 1 and 2 give a
    // total of 4, hence 25%, 25% and 50%. A total of 0 must give 0% everywhere rather than a
    // division by zero. Each share is rounded on its own, so 1 and 7 of 8 show 13% and 88%, which
    // add up to 101. In the last case two good items, 85 and 5 of 100, are joined to 90% in the
    // summary.
    const Case cases[] = {
        {{{0, kWeighNeutral}, {1, kWeighGood}, {1, kWeighNeutral}, {2, kWeighBad}},
         {"0%", "25%", "25%", "50%"},
         "Good 25% - 25% - 50% Bad"},
        {{{0, kWeighNeutral}, {0, kWeighGood}, {0, kWeighNeutral}, {0, kWeighBad}},
         {"0%", "0%", "0%", "0%"},
         "Good 0% - 0% - 0% Bad"},
        // 12.5 % rounds up, 12.49 % down.
        {{{0, kWeighNeutral}, {1, kWeighGood}, {7, kWeighBad}}, {"0%", "13%", "88%"}, "Good 13% - 0% - 88% Bad"},
        {{{0, kWeighNeutral}, {1249, kWeighGood}, {8751, kWeighBad}}, {"0%", "12%", "88%"}, "Good 12% - 0% - 88% Bad"},
        // Item 0 is never drawn: whatever it weighs, it has no share, and
        // the summary's shares add up to 100 %.
        {{{4, kWeighNeutral}, {1, kWeighGood}, {1, kWeighNeutral}, {2, kWeighBad}},
         {"0%", "25%", "25%", "50%"},
         "Good 25% - 25% - 50% Bad"},
        {{{10, kWeighNeutral}, {85, kWeighGood}, {10, kWeighNeutral}, {5, kWeighGood}},
         {"0%", "85%", "10%", "5%"},
         "Good 90% - 10% - 0% Bad"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.summary);
        FillPowerUps(c.items);
        WeighWithoutRules(round_);
        CPowerUpWeightsWindow* window = Open();
        EXPECT_STREQ(window->GetText().CStr(), "Power Up Weights");
        // Fatal on a mismatch, because the loop below uses the panel's row index to read c.items.
        ASSERT_EQ(window->GetRowCount(), c.items.size());
        EXPECT_EQ(Percents(window), c.percents);
        EXPECT_STREQ(window->GetSummaryLabel()->GetTextCStr(), c.summary);
        for (uint32_t i = 0; i < window->GetRowCount(); ++i)
        {
            EXPECT_STREQ(window->GetNameLabel(i)->GetTextCStr(), GetPowerUpList().GetItemName(i));
            // Beside its share: item 0, never drawn, weighs 0 beside its 0 %.
            EXPECT_EQ(window->GetWeightEntry(i)->GetTextAsInt(), i == 0 ? 0 : int(c.items[i].weight));
            // The entries only display the weights, so a user must not be able to type in any of
            // them.
            EXPECT_FALSE(window->GetWeightEntry(i)->IsEnabled()) << i;
        }
        // The panel goes before the next case replaces the list it was built from; the screen
        // stays for the next Open().
        UiTestSeams::DeleteWindow(window);
    }
}

TEST_F(PowerUpWeightsTest, ItemsAddedAfterTheRoundWasWeighedShowNothing)
{
    FillPowerUps({{0, kWeighNeutral}, {1, kWeighGood}, {3, kWeighBad}});
    WeighWithoutRules(round_);
    // The weight is large on purpose. Had the round counted it, the total would be 54 instead of 4
    // and the first share would drop from 25% to 2%.
    AppendPowerUp("Late", {50, kWeighGood});
    CPowerUpWeightsWindow* window = Open();
    EXPECT_EQ(Percents(window), (std::vector<std::string>{"0%", "25%", "75%", "0%"}));
    EXPECT_EQ(window->GetWeightEntry(3)->GetTextAsInt(), 0);
    EXPECT_STREQ(window->GetSummaryLabel()->GetTextCStr(), "Good 25% - 0% - 75% Bad");
}

TEST_F(PowerUpWeightsTest, AnEntrysChangeLeavesTheRoundAndTheCloseButtonCloses)
{
    FillPowerUps({{0, kWeighNeutral}, {2, kWeighGood}, {2, kWeighBad}});
    WeighWithoutRules(round_);
    CPowerUpWeightsWindow* window = Open();
    window->GetWeightEntry(1)->SetText(DString("9"));
    // SetText is followed by a change notice delivered by hand, standing for an edit. The round
    // must still hold 2, and the share must stay 2 of 4, not 9 of 11.
    window->OnChildNotify(window->GetWeightEntry(1), WindowNotify::kChanged);
    EXPECT_EQ(round_.GetPowerUpWeights()[1], 2u);
    EXPECT_STREQ(window->GetPercentLabel(1)->GetTextCStr(), "50%");
    ASSERT_NE(window->GetCloseButton(), nullptr);
    const FrameRect at = window->GetCloseButton()->GetScreenRect();
    // Aims at the middle of the button in screen coordinates. Press and release each get their own
    // Step, so the interface sees the button down in one update and up in a later one.
    Press(0, (at.left + at.right) / 2, (at.top + at.bottom) / 2);
    Step();
    Release(0);
    Step();
    // Looks for the panel by its title, because the pointer from Open() may no longer be valid
    // once the panel has closed.
    EXPECT_EQ(screen_->FindChildByText(DString("Power Up Weights")), nullptr);
}

// The panel asks for its round at each update: it shows the figures of the
// round named now (its weights and their shares), as they change, and
// nothing of a round that went.
TEST_F(PowerUpWeightsTest, ThePanelFollowsTheRoundItIsGivenAsItChangesAndGoes)
{
    FillPowerUps({{0, kWeighNeutral}, {1, kWeighGood}, {3, kWeighBad}});
    WeighWithoutRules(round_);
    frame_.Create(400, 300, 32);
    screen_ = new CScreenWindow(&frame_, nullptr);
    CBrickLayout other;
    CBrickLayout* shown = &round_;
    // Built without Open(), whose callback is tied to round_. This one reads the local pointer
    // through a reference, so assigning to shown is enough to switch rounds.
    auto* window = new CPowerUpWeightsWindow(screen_, [&shown] { return shown; });
    screen_->OpenWindow(window, WindowPlacement::kCentred);
    EXPECT_EQ(Percents(window), (std::vector<std::string>{"0%", "25%", "75%"}));
    EXPECT_EQ(Weights(window), (std::vector<int>{0, 1, 3}));
    // The changes run in order and build on each other. Item 1 goes from 1 to 3, giving 3 of 6;
    // item 2 then goes from 3 to 1, giving 3 of 4 in the second round. The first round still holds
    // 3 and 3 at that point, so 75% can only come from the other one.
    struct Change
    {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> percents;
        std::vector<int> weights;
    } const changes[] = {
        {"the round weighed anew",
         [this] {
             // The cast holds because FillPowerUps puts nothing but CPowerUpBase descendants in
             // the list.
             static_cast<CPowerUpBase*>(GetPowerUpList().GetAt(1))->m_OccurrenceFrequencyWeighting = 3;
             WeighWithoutRules(round_);
         },
         {"0%", "50%", "50%"},
         {0, 3, 3}},
        {"another round named",
         [&] {
             static_cast<CPowerUpBase*>(GetPowerUpList().GetAt(2))->m_OccurrenceFrequencyWeighting = 1;
             WeighWithoutRules(other);
             shown = &other;
         },
         {"0%", "75%", "25%"},
         {0, 3, 1}},
        {"no round", [&] { shown = nullptr; }, {"0%", "0%", "0%"}, {0, 0, 0}},
    };
    for (const Change& change : changes)
    {
        change.change();
        // Nothing tells the panel about the change; this update is what makes it call the callback
        // again.
        Step();
        EXPECT_EQ(Percents(window), change.percents) << change.what;
        EXPECT_EQ(Weights(window), change.weights) << change.what;
    }
}

TEST_F(PowerUpWeightsTest, AListTallerThanTheScreenScrollsWithTheSummaryInSight)
{
    // The 39 good items share the whole total, so the summary must read 100% however each row's 1
    // of 39 is rounded.
    std::vector<WeighedItem> items(40, WeighedItem{1, kWeighGood});
    items[0] = {0, kWeighNeutral};
    FillPowerUps(items);
    WeighWithoutRules(round_);
    CPowerUpWeightsWindow* window = Open();
    const FrameRect& panel = window->GetScreenRect();
    EXPECT_GE(panel.top, 0);
    EXPECT_LE(panel.bottom, screen_->Height()) << "the whole panel on the screen";
    const FrameRect& summary = window->GetSummaryLabel()->GetScreenRect();
    EXPECT_GE(summary.top, panel.top);
    EXPECT_LE(summary.bottom, panel.bottom) << "the summary inside the panel";
    EXPECT_EQ(std::string(window->GetSummaryLabel()->GetTextCStr()), "Good 100% - 0% - 0% Bad");
    CJWindow* rows = window->GetRowsPane();
    EXPECT_TRUE(rows->AreScrollBarsEnabled());
    // Scroll bars alone would not prove a need for them; the content also has to be higher than
    // the pane that shows it.
    EXPECT_GT(rows->GetScrollContentHeight(), rows->Height());
    EXPECT_EQ(window->GetNameLabel(39)->GetParent(), rows) << "every row in the scrolling pane";
    // A short list does not scroll.
    UiTestSeams::DeleteWindow(window);
    FillPowerUps({{0, kWeighNeutral}, {1, kWeighGood}});
    WeighWithoutRules(round_);
    window = Open();
    EXPECT_FALSE(window->GetRowsPane()->AreScrollBarsEnabled());
    UiTestSeams::DeleteWindow(window);
}

class PowerUpWeightsSceneTest : public UiSceneTest
{
protected:
    void TearDown() override
    {
        // The screen of a scene is local to the test body and is already gone here, so no panel is
        // left over the list when it is emptied.
        GetPowerUpList().RemoveAll();
        UiSceneTest::TearDown();
    }
};

// Four power-ups of each karma, centred on a small screen.
TEST_P(PowerUpWeightsSceneTest, ThePanelOverFourPowerUps)
{
    UseSceneFont();
    UseStripedWindowTexture();
    // The total is 40, so the picture also pins rounded halves: 5 of 40 is 12.5% and 25 of 40 is
    // 62.5%.
    FillPowerUps({{0, kWeighNeutral}, {10, kWeighGood}, {5, kWeighNeutral}, {25, kWeighBad}});
    CBrickLayout round;
    WeighWithoutRules(round);
    CFrame screenFrame;
    screenFrame.Create(320, 200, Depth());
    {
        // The inner block ends the screen, and the panel with it, before the frame it draws into
        // and the round its callback refers to.
        CScreenWindow screen(&screenFrame, nullptr);
        screen.OpenWindow(new CPowerUpWeightsWindow(&screen, [&round] { return &round; }), WindowPlacement::kCentred);
        screen.Update(0.016f);
        // The background is painted after the update and before the drawing, so pixels outside the
        // panel have a known colour and the hash does not depend on what the frame held before.
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
        DumpSceneIfAsked(screenFrame, Depth() == 32   ? "power-up-weights32"
                                      : VectorForms() ? "power-up-weights16v"
                                                      : "power-up-weights16");
        // The hash covers the whole frame, so any changed pixel fails the test; the message gives
        // the new value in hex, the form the pinned ones are written in.
        EXPECT_EQ(FrameHash(screenFrame), Expected(0x10e6726089814983ull, 0x3ab4087224a99eceull, 0xea458ee5e5311b22ull))
            << std::hex << FrameHash(screenFrame);
    }
}

PINNED_SCENE_DEPTHS_AND_FORMS(PowerUpWeightsSceneTest);

} // namespace
