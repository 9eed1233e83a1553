// The timing, trigger and self-removal plug-ins, driven as a brick drives
// its script: one update of 1/60 s at a time.
#include "game/bricks/BrickScriptSelfRemoval.h"
#include "game/bricks/BrickScriptTriggers.h"
#include "game/bricks/BrickScriptWaits.h"
#include "game/bricks/CBrickPlugInChangeSelfAfterDelay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickScriptTestHelpers.h"
#include "tests/game/bricks/BrickTestHelpers.h"
#include "tests/game/bricks/BrickTypeFixture.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/BrickTargetedByCount.h"

namespace
{
// The first update (1-based) in which the plug-in reports done; 0 for none
// within the limit.
uint32_t FirstDoneUpdate(CBrickPlugIn& plugIn, uint32_t limit)
{
    // Start comes first because a plug-in may report done when it was never started, as the timed
    // trigger does. It also rearms one that has already run, so the same object can be measured
    // twice.
    plugIn.Start(nullptr);
    for (uint32_t update = 1; update <= limit; ++update)
    {
        // A fresh info for each update keeps an earlier answer from being mistaken for this one.
        PlugInUpdateInfo info;
        plugIn.Update(&info);
        if (info.done)
            return update;
    }
    return 0;
}
} // namespace

// Adds a second sheet of the class CTestBrick accepts, so that a brick has another style to change
// to. The log and the action's reenter target are static and shared by all tests, so they are
// cleared around each one.
class ScriptPlugInTest : public BrickTest
{
protected:
    ScriptPlugInTest()
    {
        ScriptProbeLog().clear();
        m_Dir.WriteText("Resources/Brick Style Sheets/Play/Test2.BrickStyleSheet",
                        "CTestStyleSheet\r\n{\r\n\tName=Test2\r\n\tScore=20\r\n}\r\n");
        // BrickTest has already filled the list, before Test2 was written. It is emptied and set
        // up again so that the new sheet is found.
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }
    ~ScriptPlugInTest() override
    {
        ScriptProbeLog().clear();
        CLoggingAction::s_reenter = nullptr;
    }

    // Sheets are found by folder and file name, not by the Name inside the file: the sheet called
    // Other is looked up as Zother. An unknown name gives kNoIndex.
    static uint32_t SheetIndex(const char* name)
    {
        return GetStyleSheetList().Find((std::string("Play/") + name).c_str(), VirtualArrayBase::kNoIndex);
    }
    CSpriteList& Bricks() { return *m_Field.GetList(kListBricks); }
    // Counts whole entries that match exactly, so "0.Triggered" does not count the same message
    // logged by a probe with another label.
    size_t Count(const std::string& entry) const
    {
        size_t n = 0;
        for (const std::string& e : ScriptProbeLog())
            n += e == entry ? 1 : 0;
        return n;
    }
};

// ---- waits and the timed trigger ---------------------------------------------------------------

TEST_F(ScriptPlugInTest, WaitsEndInTheUpdateTheFloatCountdownReachesZero)
{
    // At 60 updates a second, 2 s would be 120 updates, but repeated float subtraction leaves a
    // small remainder, so the wait ends in update 121. Half a second ends in exactly 30, and a
    // wait of zero still takes the first update.
    const struct
    {
        float seconds;
        uint32_t doneIn;
    } cases[] = {{0.0f, 1}, {2.0f, 121}, {0.5f, 30}};
    for (const auto& c : cases)
    {
        CBrickPlugInWaitXSeconds wait;
        wait.m_TimeToWait = c.seconds;
        EXPECT_EQ(FirstDoneUpdate(wait, 1000), c.doneIn) << c.seconds;
        // Started again, it waits the full time again.
        EXPECT_EQ(FirstDoneUpdate(wait, 1000), c.doneIn) << c.seconds;
    }
}

TEST_F(ScriptPlugInTest, TimedTriggerFiresEvery121UpdatesUntilItsLimit)
{
    // The countdown restarts in full after each firing, which puts the firings at 121, 242 and
    // 363. A limit of 1 is done at 121 and a limit of 2 at 242, each in the update of the last
    // firing; 0 goes on without end.
    const struct
    {
        uint32_t limit;
        std::vector<uint32_t> fires;
        uint32_t doneFrom; // 0: never
    } cases[] = {{1, {121}, 121}, {0, {121, 242, 363}, 0}, {2, {121, 242}, 242}};
    for (const auto& c : cases)
    {
        CBrickPlugInTriggerActionEveryXSeconds trigger;
        trigger.m_RepeatLimit = c.limit;
        trigger.m_Action = CLoggingAction::Make(7);
        // Never started: does nothing and reports done.
        PlugInUpdateInfo before;
        trigger.Update(&before);
        EXPECT_TRUE(before.done);
        trigger.Start(nullptr);
        std::vector<uint32_t> fires;
        uint32_t doneFrom = 0;
        // 400 updates take in the third firing at 363 and stop short of a fourth, which would fall
        // at 484.
        for (uint32_t update = 1; update <= 400; ++update)
        {
            // Emptied before each update, so a logged run means that the action fired in this very
            // update.
            ScriptProbeLog().clear();
            PlugInUpdateInfo info;
            trigger.Update(&info);
            if (!ActionRuns().empty())
                fires.push_back(update);
            if (info.done && doneFrom == 0)
                doneFrom = update;
            // Once done, the trigger has to go on saying so in later updates.
            if (doneFrom != 0)
            {
                EXPECT_TRUE(info.done) << update;
            }
        }
        EXPECT_EQ(fires, c.fires) << c.limit;
        EXPECT_EQ(doneFrom, c.doneFrom) << c.limit;
    }
}

// With no time to wait, each update fires once. A limit of 3 gives three runs and reports done in
// the third update, not in the one after.
TEST_F(ScriptPlugInTest, TimedTriggerWithoutIntervalFiresEveryUpdateUpToItsLimit)
{
    CBrickPlugInTriggerActionEveryXSeconds trigger;
    trigger.m_TimeToWait = 0.0f;
    trigger.m_RepeatLimit = 3;
    trigger.m_Action = CLoggingAction::Make(1);
    EXPECT_EQ(FirstDoneUpdate(trigger, 10), 3u);
    EXPECT_EQ(ActionRuns().size(), 3u);
}

TEST_F(ScriptPlugInTest, WaitForABrickEndsOnceNoBrickOfTheNameIsLeft)
{
    // Without a name there is nothing to wait for, so it is done in its first update.
    CBrickPlugInWaitForBrickToBeDestroyed unnamed;
    EXPECT_EQ(FirstDoneUpdate(unnamed, 5), 1u);

    CTestBrick* target = AddBrick(100, 100);
    target->m_Name = "Target";
    CTestBrick* waiter = AddBrick(200, 100);
    auto* wait = new CBrickPlugInWaitForBrickToBeDestroyed;
    // Spelled in lower case on purpose: the brick is named "Target", and the match must ignore
    // case.
    wait->m_TriggerBrick.m_Name = "target";
    waiter->m_PlugIns.AddPlugIn(wait);
    PlugInUpdateInfo info;
    wait->Update(&info);
    EXPECT_FALSE(info.done);
    // Destroyed, its sprite waits for the list to delete it: still there.
    ASSERT_TRUE(target->Destroy({}));
    wait->Update(&info);
    EXPECT_FALSE(info.done);
    // This is the step that deletes the destroyed brick's sprite. Only the waiter is left in the
    // list, and the wait can end.
    Bricks().UpdateAll();
    ASSERT_EQ(Bricks().Count(), 1u);
    wait->Update(&info);
    EXPECT_TRUE(info.done);
}

// ---- triggers on messages ------------------------------------------------------------------

TEST_F(ScriptPlugInTest, HitTriggerFiresThenIgnoresHitsFor30Updates)
{
    // The hit comes before the update in each round. After firing in round 1, the updates of
    // rounds 1 to 30 run the block down, so the hit of round 31 is the next to count, and then
    // that of round 61.
    CTestBrick* brick = AddBrick(100, 100);
    auto* trigger = new CBrickPlugInTriggerActionWhenHit;
    trigger->ResetToDefaults();
    trigger->m_Action = CLoggingAction::Make(1);
    brick->m_PlugIns.AddPlugIn(trigger);
    // The probe keeps its label 0 and shows that the brick's other plug-ins get one "Triggered"
    // message for each firing and none for an ignored hit.
    brick->m_PlugIns.AddPlugIn(new CScriptProbePlugIn);
    std::vector<uint32_t> fires;
    // 70 rounds cover three firings; the next would come in round 91.
    for (uint32_t update = 1; update <= 70; ++update)
    {
        ScriptProbeLog().clear();
        CBrickHitByBallOrShotMessage hit(nullptr);
        brick->OnMessage(&hit);
        if (!ActionRuns().empty())
        {
            fires.push_back(update);
            EXPECT_EQ(Count("0.Triggered"), 1u) << update;
        }
        else
        {
            EXPECT_EQ(Count("0.Triggered"), 0u) << update;
        }
        PlugInUpdateInfo info;
        brick->m_PlugIns.Update(&info);
        EXPECT_FALSE(info.done);
    }
    EXPECT_EQ(fires, (std::vector<uint32_t>{1, 31, 61}));
}

// The trigger answers the destroy message, not a successful destruction. The brick refuses in each
// of the five updates, so OnDestroyed is called five times, the action runs five times and the
// brick stays in the list.
TEST_F(ScriptPlugInTest, DestroySelfAsksARefusingBrickEveryUpdateAndItsDestroyTriggerFiresEachTime)
{
    CTestBrick* brick = AddBrick(100, 100);
    brick->m_DestroyResult = 2; // refuses, as an indestructible brick does
    auto* trigger = new CBrickPlugInTriggerActionWhenDestroyed;
    trigger->m_Action = CLoggingAction::Make(4);
    brick->m_PlugIns.AddPlugIn(trigger);
    brick->m_PlugIns.AddPlugIn(new CBrickPlugInDestroySelf);
    for (int update = 0; update < 5; ++update)
        Bricks().UpdateAll();
    EXPECT_EQ(Bricks().Count(), 1u);
    EXPECT_FALSE(brick->IsDestroyed());
    EXPECT_EQ(brick->m_DestroyedCalls, 5u);
    EXPECT_EQ(ActionRuns(), (std::vector<uint32_t>{4, 4, 4, 4, 4}));
}

TEST_F(ScriptPlugInTest, OffScreenMeansBoundsWhollyOutsideThePlayArea)
{
    // The two values lie on either side of the limit: bounds ending at 10 count as outside and the
    // brick is destroyed, while bounds ending at 11 still reach into the play area.
    for (int32_t right : {10, 11})
    {
        CTestBrick* brick = AddBrick(300, 300);
        Polygon2D* polygon = brick->m_Sprite->GetCollisionPolygon();
        ASSERT_NE(polygon, nullptr);
        // The polygon's right edge is relative to the sprite, so subtracting it puts the edge on
        // the wanted column. With an edge at 20, a target of 10 would give x = -10.
        brick->m_Sprite->SetPosition({float(right - polygon->GetRight()), 300.0f});
        FrameRect bounds;
        polygon->GetBoundsAt(brick->m_Sprite->m_Position, &bounds);
        ASSERT_EQ(bounds.right, right);
        auto* plugIn = new CBrickPlugInDestroySelfIfOffScreen;
        brick->m_PlugIns.AddPlugIn(plugIn);
        PlugInUpdateInfo info;
        plugIn->Update(&info);
        // The plug-in does not report done even in the case where it has just destroyed its brick.
        EXPECT_FALSE(info.done);
        EXPECT_EQ(brick->IsDestroyed(), right == 10) << right;
    }
}

// ---- the delayed style change ----------------------------------------------------------------

TEST_F(ScriptPlugInTest, DelayedChangeReplacesTheBrickKeepingEverythingButItsStyle)
{
    // Ten sixtieths of a second take ten updates. A delay of zero is stored as a count of 0, yet
    // the change still needs the first update to happen.
    const struct
    {
        float delay;
        uint32_t replacedIn;
    } cases[] = {{10.0f / 60.0f, 10}, {0.0f, 1}};
    for (const auto& c : cases)
    {
        CTestBrick* brick = AddBrick(200, 150, SheetIndex("Test"));
        brick->m_Name = "Keeper";
        auto* probe = new CScriptProbePlugIn;
        probe->m_Label = 3;
        brick->m_PlugIns.AddPlugIn(probe);
        // Set so that the check for 0 below proves the count is not carried over to the new brick.
        SetTargetedByCount(brick, 2);
        auto* change = CBrickPlugInChangeSelfAfterDelay::Create(c.delay, SheetIndex("Test2"));
        EXPECT_EQ(change->m_UpdatesUntilChange, c.replacedIn == 1 ? 0u : c.replacedIn);
        brick->m_PlugIns.AddPlugIn(change);
        // Copied now, because the brick and its sprite are replaced before these values are
        // compared.
        const Vector2D position = brick->m_Sprite->m_Position;
        const SpritePoint rounded = brick->m_Sprite->m_IntPosition;
        // Kept for comparing addresses only; it must not be followed once the sprite has been
        // replaced.
        CSprite* oldSprite = brick->m_Sprite;

        uint32_t replacedIn = 0;
        // Twelve updates leave room beyond the longest case of ten. The loop stops at the first
        // replacement, so the new brick has not yet had an update of its own.
        for (uint32_t update = 1; update <= 12 && replacedIn == 0; ++update)
        {
            Bricks().UpdateAll();
            if (Bricks().GetHead() != oldSprite)
                replacedIn = update;
        }
        EXPECT_EQ(replacedIn, c.replacedIn);
        ASSERT_EQ(Bricks().Count(), 1u);
        auto* changed = static_cast<CTestBrick*>(GetBrickOfSprite(Bricks().GetHead()));
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->m_StyleSheetIndex, SheetIndex("Test2"));
        EXPECT_STREQ(changed->m_Name.CStr(), "Keeper");
        EXPECT_EQ(changed->m_Sprite->m_Position.x, position.x);
        EXPECT_EQ(changed->m_Sprite->m_Position.y, position.y);
        EXPECT_EQ(changed->m_Sprite->m_IntPosition.x, rounded.x);
        EXPECT_EQ(changed->m_Sprite->m_IntPosition.y, rounded.y);
        EXPECT_EQ(GetTargetedByCount(changed), 0);
        // The other plug-ins come over, without the change, handed the new brick.
        ASSERT_EQ(changed->m_PlugIns.m_PlugInCount, 1u);
        auto* copied = static_cast<CScriptProbePlugIn*>(changed->m_PlugIns.m_PlugIns[0]);
        ASSERT_TRUE(copied->IsKindOf(CScriptProbePlugIn::SGetClassInfo()));
        EXPECT_EQ(copied->m_Label, 3u);
        EXPECT_EQ(copied->GetBrick(), changed);
        // It starts its copied script afresh in its first update.
        ScriptProbeLog().clear();
        Bricks().UpdateAll();
        EXPECT_EQ(ScriptProbeLog(), (std::vector<std::string>{"3.Start", "3.Update"}));
        // The next case compares the head of the list, so it has to start with an empty one.
        m_Field.ClearAllLists();
    }
}

TEST_F(ScriptPlugInTest, DelayedChangeCountsRoundedUpdatesAndSurvivesAStyleWithoutBricks)
{
    // Seconds times 60, rounded to the nearest update: 0.0083 gives 0.498 and so 0, 0.0084 gives
    // 0.504 and so 1. Negative times become 0, and a time too long for 32 bits is held at the
    // largest value.
    const struct
    {
        float seconds;
        uint32_t updates;
    } cases[] = {{0.5f, 30}, {0.0083f, 0}, {0.0084f, 1}, {-1.0f, 0}, {1e12f, 0xFFFFFFFFu}};
    for (const auto& c : cases)
    {
        std::unique_ptr<CBrickPlugInChangeSelfAfterDelay> change(
            CBrickPlugInChangeSelfAfterDelay::Create(c.seconds, 0));
        EXPECT_EQ(change->m_UpdatesUntilChange, c.updates) << c.seconds;
        EXPECT_EQ(SecondsToUpdates(c.seconds), c.updates) << c.seconds;
    }

    // Inside a sequence it cannot take itself out: it does nothing.
    CTestBrick* holder = AddBrick(300, 100);
    auto* sequence = new CBrickPlugInSequence;
    // The delay of zero would act in the first update if it were allowed to, so three updates are
    // enough to show that it does not.
    sequence->AddStep(CBrickPlugInChangeSelfAfterDelay::Create(0.0f, SheetIndex("Test2")));
    holder->m_PlugIns.AddPlugIn(sequence);
    CSprite* holderSprite = holder->m_Sprite;
    for (int update = 0; update < 3; ++update)
        Bricks().UpdateAll();
    EXPECT_EQ(Bricks().GetHead(), holderSprite);
    EXPECT_EQ(holder->m_StyleSheetIndex, SheetIndex("Test"));
    m_Field.ClearAllLists();

    // The other sheet's class makes no brick: the plug-in goes, the brick stays.
    CTestBrick* brick = AddBrick(100, 100);
    // Zother is a COtherStyleSheet, whose GetBrickClass returns null, so there is no class to
    // build the new brick from.
    brick->m_PlugIns.AddPlugIn(CBrickPlugInChangeSelfAfterDelay::Create(0.0f, SheetIndex("Zother")));
    CSprite* sprite = brick->m_Sprite;
    Bricks().UpdateAll();
    EXPECT_EQ(Bricks().GetHead(), sprite);
    EXPECT_EQ(brick->m_PlugIns.m_PlugInCount, 0u);
}

// ---- removal ----------------------------------------------------------------------------------

class ScriptRemovalTest : public BrickTypeTest
{};

// Uses the full brick fixture because its Normal sheet gives a score of 5 and a "Boom" effect, the
// very things a deletion must not cause.
TEST_F(ScriptRemovalTest, DeleteSelfRemovesTheBrickWithoutScoreEffectOrMessage)
{
    // BrickTypeTest knows nothing of the probe log, so this test clears it before and after use.
    ScriptProbeLog().clear();
    auto* brick = Add<CBrickNormal>("Normal");
    brick->m_PlugIns.AddPlugIn(new CScriptProbePlugIn);
    brick->m_PlugIns.AddPlugIn(new CBrickPlugInDeleteSelf);
    CSpriteList& bricks = *m_Field.GetList(kListBricks);
    bricks.UpdateAll();
    EXPECT_EQ(bricks.Count(), 0u);
    EXPECT_EQ(PointsScored(), 0);
    EXPECT_EQ(EffectsSpawned(), 0u);
    // The probe logs each message by name, so a destroy message sent to the script on the way out
    // would be found here.
    for (const std::string& entry : ScriptProbeLog())
        EXPECT_EQ(entry.find("BrickDestroyed"), std::string::npos) << entry;
    ScriptProbeLog().clear();

    // Destroying one the normal way scores, for contrast.
    auto* other = Add<CBrickNormal>("Normal");
    other->m_PlugIns.AddPlugIn(new CBrickPlugInDestroySelf);
    bricks.UpdateAll();
    // The total is 5, all of it from this second brick, as the deleted one added nothing.
    EXPECT_EQ(PointsScored(), 5);
}

// ---- descriptions, files and old names ---------------------------------------------------------

TEST_F(ScriptPlugInTest, DescriptionsNameTheTimes)
{
    // The same text object is used again for each description, so every call has to replace the
    // old content and not add to it.
    CBrickPlugInWaitXSeconds wait;
    wait.ResetToDefaults();
    DString text;
    wait.GetDescription(&text, nullptr);
    EXPECT_STREQ(text.CStr(), "Wait 2 Seconds");
    wait.m_TimeToWait = 0.25f;
    wait.GetDescription(&text, nullptr);
    EXPECT_STREQ(text.CStr(), "Wait 0.25 Seconds");

    CBrickPlugInTriggerActionEveryXSeconds trigger;
    trigger.ResetToDefaults();
    trigger.GetDescription(&text, nullptr);
    EXPECT_STREQ(text.CStr(), "Trigger Action Every 2 Sec.");
    // With no interval there is no time to name, so the description gives the number of runs
    // instead.
    trigger.m_TimeToWait = 0.0f;
    trigger.m_RepeatLimit = 3;
    trigger.GetDescription(&text, nullptr);
    EXPECT_STREQ(text.CStr(), "Trigger Action 3 Times.");
}
