// Actions: the nesting guard, the groups, the sound action and the
// property window's converters between action kinds.
#include "game/bricks/CAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickScriptTestHelpers.h"
#include "tests/game/bricks/BrickTestHelpers.h"
#include "tests/game/bricks/BrickTypeFixture.h"
#include "game/bricks/BrickScriptTriggers.h"
#include "game/bricks/CActionGroups.h"
#include "game/bricks/CActionPlaySound.h"
#include "game/bricks/CAdvanceToNextItemInSequence.h"
#include "foundation/ProfileSection.h"
#include "foundation/R250Random.h"
#include "tests/objects/MemoryObjectFile.h"
#include "objects/PointerToBeNulled.h"
#include "tests/support/ObjectRoundTrip.h"

namespace
{
// The first converter (of the property window's ".Convert to...") that
// offers exactly this label for the object, with its result class; null
// when none does.
ObjectConverter* FindActionConverter(CObject* object, const char* label, CClassInfo** targetClass)
{
    // The whole label is compared because some labels begin with others: "Simultaneous Actions" is
    // also the start of "Simultaneous Actions(ActionPlaySound, ...)".
    for (ObjectConverter* converter = ObjectConverter::GetFirst(); converter; converter = converter->GetNext())
    {
        // Each converter writes to this local, and the caller's variable is set only on a match.
        // When nothing matches, it keeps its old value.
        CClassInfo* target = nullptr;
        const char* offered = converter->GetConversion(object, &target);
        if (offered && std::strcmp(offered, label) == 0)
        {
            if (targetClass)
                *targetClass = target;
            return converter;
        }
    }
    return nullptr;
}

template <class Group>
Group* MakeGroup(std::initializer_list<CAction*> actions)
{
    // The caller owns the returned group, while the actions passed in belong to the group from
    // here on. Null entries are added like the others and count as members.
    auto* group = new Group;
    group->ResetToDefaults();
    for (CAction* action : actions)
        group->AddAction(action);
    return group;
}

// Executes the action the given number of times and returns the labels logged by these runs alone,
// since the log is cleared first. The action's own state is kept between calls, so a sequence goes
// on from the step it had reached.
std::vector<uint32_t> RunTimes(CAction& action, int times)
{
    ScriptProbeLog().clear();
    for (int i = 0; i < times; ++i)
    {
        // A fresh context for each run keeps the handled flag of one run from showing up in the
        // next.
        ActionContext context;
        action.Execute(&context);
        EXPECT_FALSE(context.handled);
    }
    return ActionRuns();
}

std::vector<uint32_t> Labels(const CActionMultipleActions& group)
{
    std::vector<uint32_t> labels;
    // The cast is unchecked, so this may be used only on groups whose members are all logging
    // actions, without null entries.
    for (uint32_t i = 0; i < group.GetActionCount(); ++i)
        labels.push_back(static_cast<CLoggingAction*>(group.GetAction(i))->m_Label);
    return labels;
}

using Runs = std::vector<uint32_t>;
} // namespace

class ActionTest : public BrickTest
{
protected:
    ActionTest() { ScriptProbeLog().clear(); }
    ~ActionTest() override
    {
        ScriptProbeLog().clear();
        // These are static and outlive the test. A pointer left here would lead the next test's
        // logging actions to a brick of this one.
        CLoggingAction::s_reenter = nullptr;
        CLoggingAction::s_deepest = 0;
    }
};

TEST_F(ActionTest, SequenceRunsInOrderThenFollowsItsWhenDone)
{
    // Each case runs a new three-step sequence six times, twice its length, so that the behaviour
    // past the last step shows in the log.
    const struct
    {
        uint32_t whenDone;
        Runs runs;
    } cases[] = {
        {CActionSequence::kRepeatSequence, {0, 1, 2, 0, 1, 2}},
        {CActionSequence::kRepeatLastAction, {0, 1, 2, 2, 2, 2}},
        {CActionSequence::kDoNothing, {0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CActionSequence> sequence(
            MakeGroup<CActionSequence>({CLoggingAction::Make(0), CLoggingAction::Make(1), CLoggingAction::Make(2)}));
        sequence->m_WhenDone = c.whenDone;
        // Running on from the end gives 0, 1, 2 again, repeating the last action gives 2 three
        // more times, and doing nothing leaves the log at three entries.
        EXPECT_EQ(RunTimes(*sequence, 6), c.runs) << c.whenDone;
    }

    // A none entry is a step that does nothing.
    std::unique_ptr<CActionSequence> gap(MakeGroup<CActionSequence>({CLoggingAction::Make(0), nullptr}));
    // The four runs go through 0, none, 0, none, so two zeros are logged. If the empty step were
    // skipped, there would be four.
    EXPECT_EQ(RunTimes(*gap, 4), (Runs{0, 0}));
}

TEST_F(ActionTest, ShuffledSequenceRunsEachOncePerPassInANewlyDrawnOrderThatItSaves)
{
    // A set seed makes the drawn orders the same in each run of the test.
    GameRandom.SeedFromTick(12345);
    std::unique_ptr<CActionShuffledSequence> shuffled(MakeGroup<CActionShuffledSequence>(
        {CLoggingAction::Make(0), CLoggingAction::Make(1), CLoggingAction::Make(2)}));
    std::vector<Runs> passes;
    for (int pass = 0; pass < 3; ++pass)
    {
        const uint32_t draws = GameRandom.GetDrawCount();
        Runs runs = RunTimes(*shuffled, 3);
        // Drawn at the start of the pass: one draw per held action.
        EXPECT_EQ(GameRandom.GetDrawCount(), draws + 3);
        // The runs are compared with the held array before they are sorted below, since the sort
        // loses the order in which they happened.
        EXPECT_EQ(runs, Labels(*shuffled)) << "the saved array holds the pass's order";
        passes.push_back(runs);
        std::sort(runs.begin(), runs.end());
        EXPECT_EQ(runs, (Runs{0, 1, 2}));
    }
    // After the ninth run the index stands past the last action and hasn't gone back to 0. No new
    // order is drawn until the next run, so the array still holds that of the third pass.
    EXPECT_EQ(shuffled->m_NextIndex, 3u);
    // The reordered array is what the object saves.
    const std::string text = SavedText(*shuffled);
    std::unique_ptr<CActionShuffledSequence> back(new CActionShuffledSequence);
    MemoryObjectFile input(text);
    ASSERT_TRUE(back->ReadAscii(&input, false));
    // The copy read back must hold the order of the last pass, not the 0, 1, 2 in which the
    // actions were added.
    EXPECT_EQ(Labels(*back), passes.back());
}

TEST_F(ActionTest, EmptyGroupsDoNothing)
{
    CActionRandomAction random;
    CActionSequence sequence;
    CActionSimultaneousActions simultaneous;
    for (CAction* action : std::initializer_list<CAction*>{&random, &sequence, &simultaneous})
    {
        // An empty random group must not draw either, as the generator is shared and an extra draw
        // would shift the numbers that others get.
        const uint32_t draws = GameRandom.GetDrawCount();
        EXPECT_TRUE(RunTimes(*action, 3).empty());
        EXPECT_EQ(GameRandom.GetDrawCount(), draws);
    }
}

TEST_F(ActionTest, SimultaneousRunsEveryMemberAndRandomPicksOneEachTime)
{
    std::unique_ptr<CActionSimultaneousActions> simultaneous(
        MakeGroup<CActionSimultaneousActions>({CLoggingAction::Make(0), nullptr, CLoggingAction::Make(2)}));
    // Both members run in the order they are held on each of the two runs, and the none entry
    // between them is passed over.
    EXPECT_EQ(RunTimes(*simultaneous, 2), (Runs{0, 2, 0, 2}));

    GameRandom.SeedFromTick(99);
    std::unique_ptr<CActionRandomAction> random(
        MakeGroup<CActionRandomAction>({CLoggingAction::Make(0), CLoggingAction::Make(1), CLoggingAction::Make(2)}));
    // The copy is taken after seeding and before the first run, so it yields the same numbers as
    // the group will draw. As the labels equal the indexes, the drawn numbers can be compared
    // directly with the logged labels.
    R250Random copy = GameRandom;
    Runs expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(copy.NextInt(3));
    EXPECT_EQ(RunTimes(*random, 20), expected);
}

TEST_F(ActionTest, AnActionReachingItselfThroughBrickMessagesStopsAtTheFourthLevel)
{
    CTestBrick* brick = AddBrick(100, 100);
    auto* trigger = new CBrickPlugInTriggerActionWhenDestroyed;
    auto* group = MakeGroup<CActionSimultaneousActions>({CLoggingAction::Make(1)});
    // The trigger holds the same group that the test executes below, which closes the circle:
    // group, logging action, brick, trigger, and the group again.
    trigger->m_Action = group;
    brick->m_PlugIns.AddPlugIn(trigger);
    CLoggingAction::s_reenter = brick;
    ActionContext context;
    group->Execute(&context);
    // The call from the test is the first level and three more come back through the brick. The
    // attempt at a fifth is dropped, so the label is logged four times.
    EXPECT_EQ(ActionRuns(), (Runs{1, 1, 1, 1}));
    EXPECT_EQ(CLoggingAction::s_deepest, 4u);
    // The counters must return to 0 as the levels unwind. If a level stayed counted, later
    // executions would reach the limit too early.
    EXPECT_EQ(group->GetNesting(), 0u);
    EXPECT_EQ(group->GetAction(0)->GetNesting(), 0u);
    EXPECT_FALSE(context.handled);
    // Runs are measured in their own profiler section.
    EXPECT_NE(Profiler_FindSection("Action_Execute"), nullptr);
}

TEST_F(ActionTest, AdvanceStepsTheSequencesOfEveryBrickOfTheName)
{
    std::vector<CBrickPlugInSequence*> sequences;
    // Two of the names differ only in case, to show that the lookup takes no notice of it.
    for (const char* name : {"Gate", "Other", "gate"})
    {
        // The number of sequences so far sets the place, so the bricks stand 60 apart at x 100,
        // 160 and 220.
        CTestBrick* brick = AddBrick(100.0f + 60.0f * float(sequences.size()), 100);
        brick->m_Name = name;
        auto* sequence = new CBrickPlugInSequence;
        sequence->m_WhenDone = CBrickPlugInSequence::kStop;
        // Two steps leave room for the one advance that each sequence makes over all the cases.
        sequence->AddStep(new CScriptProbePlugIn);
        sequence->AddStep(new CScriptProbePlugIn);
        brick->m_PlugIns.AddPlugIn(sequence);
        sequences.push_back(sequence);
    }
    CTestBrick* plain = AddBrick(400, 100);
    plain->m_Name = "Plain";

    CAdvanceToNextItemInSequence advance;
    const struct
    {
        const char* name;
        bool handled;
        // The current step of the three sequences in the order they were added. The sequences
        // aren't reset between cases, so the values build up: GATE moves the first and third to 1,
        // the next three cases change nothing, and Other moves the second.
        std::vector<uint32_t> steps;
    } cases[] = {
        {"GATE", true, {1, 0, 1}}, {"Plain", false, {1, 0, 1}}, // no sequence there: the flag stays as it was
        {"", false, {1, 0, 1}},    {"Nobody", false, {1, 0, 1}}, {"Other", true, {1, 1, 1}},
    };
    for (const auto& c : cases)
    {
        advance.m_BrickWithSequence.m_Name = c.name;
        ActionContext context;
        advance.Execute(&context);
        EXPECT_EQ(context.handled, c.handled) << c.name;
        std::vector<uint32_t> steps;
        for (CBrickPlugInSequence* sequence : sequences)
            steps.push_back(sequence->m_CurrentStep);
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

// ---- descriptions and converters ---------------------------------------------------------------

TEST_F(ActionTest, GroupDescriptionsListTheirMembersKinds)
{
    // The none entry must leave no gap in the list, and the nested sequence is named by its kind
    // alone.
    std::unique_ptr<CActionSimultaneousActions> group(
        MakeGroup<CActionSimultaneousActions>({new CActionPlaySound, nullptr, new CActionSequence}));
    DString text;
    group->GetDescription(&text, nullptr);
    EXPECT_STREQ(text.CStr(), "Action Simultaneous Actions(Play Sound,Sequence)");
    CActionRandomAction empty;
    // The same string is used again, so the check below also shows that GetDescription replaces
    // the text instead of adding to it.
    empty.GetDescription(&text, nullptr);
    EXPECT_STREQ(text.CStr(), "Action Random Action()");
}

TEST_F(ActionTest, ConvertersOfferTheirLabelsOnlyWhereTheyApply)
{
    CActionSequence sequence;
    CActionSimultaneousActions simultaneous;
    CActionPlaySound sound;
    // Each label is tried on objects it fits and, for most, on one it doesn't. A group isn't
    // offered its own kind, only groups can become a single action, and a simultaneous group can't
    // be wrapped in another. The empty sequence still gets "Single Action", as there is no member
    // to name.
    const struct
    {
        CObject* object;
        const char* label;
        bool offered;
    } cases[] = {
        {&sequence, "Simultaneous Actions", true},
        {&simultaneous, "Simultaneous Actions", false},
        {&sequence, "ActionSequence", false},
        {&sequence, "ActionShuffledSequence", true},
        {&sequence, "ActionRandomAction", true},
        {&sound, "ActionRandomAction", false},
        {&sound, "Simultaneous Actions(ActionPlaySound, ...)", true},
        {&sequence, "Simultaneous Actions(ActionSequence, ...)", true},
        {&simultaneous, "Simultaneous Actions(ActionSimultaneousActions, ...)", false},
        {&sequence, "Single Action", true},
        {&sound, "Single Action", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindActionConverter(c.object, c.label, nullptr) != nullptr, c.offered) << c.label;
}

TEST_F(ActionTest, ConvertingBetweenGroupsKeepsTheHeldActions)
{
    auto* sequence = MakeGroup<CActionSequence>({CLoggingAction::Make(5), CLoggingAction::Make(6)});
    // Set explicitly so that the check after the conversion shows the setting was carried over to
    // the shuffled sequence.
    sequence->m_WhenDone = CActionSequence::kDoNothing;
    CClassInfo* target = nullptr;
    ObjectConverter* converter = FindActionConverter(sequence, "ActionShuffledSequence", &target);
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(target, CActionShuffledSequence::SGetClassInfo());
    std::unique_ptr<CObject> shuffled(converter->Convert(sequence)); // the sequence is deleted
    ASSERT_EQ(shuffled->GetClassInfo(), CActionShuffledSequence::SGetClassInfo());
    auto& group = static_cast<CActionShuffledSequence&>(*shuffled);
    EXPECT_EQ(Labels(group), (Runs{5, 6}));
    EXPECT_EQ(group.m_WhenDone, uint32_t(CActionSequence::kDoNothing));

    converter = FindActionConverter(shuffled.get(), "Simultaneous Actions", &target);
    ASSERT_NE(converter, nullptr);
    // Convert deletes the object it is given, so the smart pointer must let go of it first, or it
    // would be deleted twice.
    std::unique_ptr<CObject> simultaneous(converter->Convert(shuffled.release()));
    ASSERT_EQ(simultaneous->GetClassInfo(), CActionSimultaneousActions::SGetClassInfo());
    EXPECT_EQ(Labels(static_cast<CActionMultipleActions&>(*simultaneous)), (Runs{5, 6}));
}

TEST_F(ActionTest, WrappingAndUnwrappingASingleAction)
{
    auto* sound = new CActionPlaySound;
    CClassInfo* target = nullptr;
    ObjectConverter* wrap = FindActionConverter(sound, "Simultaneous Actions(ActionPlaySound, ...)", &target);
    ASSERT_NE(wrap, nullptr);
    EXPECT_EQ(target, CActionSimultaneousActions::SGetClassInfo());
    // Wrapping doesn't delete the sound action as the group conversions delete their source. The
    // same object becomes the only member, which the pointer comparison below confirms.
    CObject* wrapped = wrap->Convert(sound);
    ASSERT_EQ(wrapped->GetClassInfo(), CActionSimultaneousActions::SGetClassInfo());
    auto* group = static_cast<CActionSimultaneousActions*>(wrapped);
    ASSERT_EQ(group->GetActionCount(), 1u);
    EXPECT_EQ(group->GetAction(0), sound);

    // For a group of one, the label names the member's kind and the target is the member's class.
    ObjectConverter* unwrap = FindActionConverter(group, "Single Play Sound action", &target);
    ASSERT_NE(unwrap, nullptr);
    EXPECT_EQ(target, CActionPlaySound::SGetClassInfo());
    std::unique_ptr<CObject> single(unwrap->Convert(group)); // the group is deleted
    // The very object that was wrapped comes back, so the group must give it up before it is
    // deleted.
    EXPECT_EQ(single.get(), sound);

    // Two members cannot be unwrapped; none unwraps to none.
    std::unique_ptr<CActionRandomAction> two(MakeGroup<CActionRandomAction>({new CActionPlaySound, nullptr}));
    EXPECT_EQ(FindActionConverter(two.get(), "Single Action", nullptr), nullptr);
    EXPECT_EQ(FindActionConverter(two.get(), "Single Play Sound action", nullptr), nullptr);
    auto* empty = new CActionSequence;
    unwrap = FindActionConverter(empty, "Single Action", &target);
    ASSERT_NE(unwrap, nullptr);
    // With nothing inside, the result is null, so a caller has to be ready for a conversion that
    // leaves no object.
    EXPECT_EQ(unwrap->Convert(empty), nullptr);
}

// ---- the sound action --------------------------------------------------------------------------

class SoundActionTest : public BrickTypeTest
{};

TEST_F(SoundActionTest, PlaysItsSoundAndNothingPastTheList)
{
    CActionPlaySound action;
    action.ResetToDefaults();
    action.m_Sound = GetSoundList().Find("Pop Brick.wav", VirtualArrayBase::kNoIndex);
    ActionContext context;
    action.Execute(&context);
    EXPECT_EQ(Plays("Pop Brick.wav"), 1u);
    EXPECT_FALSE(context.handled);

    // An index beyond the end, as could remain after the list has become shorter. Executing the
    // action with it must have no effect.
    action.m_Sound = GetSoundList().GetCount() + 3;
    action.Execute(&context);
    // All sounds are added up, not just the one played before, so a wrong sound played for the bad
    // index would show too. The 1 that remains is from the first run.
    uint32_t total = 0;
    for (uint32_t i = 0; i < GetSoundList().GetCount(); ++i)
        total += GetSoundList().GetUsageStamp(i)->totalUses;
    EXPECT_EQ(total, 1u);
}
