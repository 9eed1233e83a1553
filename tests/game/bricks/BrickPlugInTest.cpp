// The plug-in tree: sequences, simultaneous blocks, the script messages and
// how a brick drives its root.
#include "game/bricks/CBrickPlugIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickTestHelpers.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"
#include "tests/support/TestBrickLayer.h"

namespace
{
// Shared by all instances of CTestPlugIn, so entries from different plug-ins stand in the order
// the calls were made. That order is what the tests compare.
std::vector<std::string> g_log;

// Done from its n-th update on after each start (never when n is 0); logs
// every call as "label.call".
class CTestPlugIn : public CBrickPlugIn
{
    DECLARE_CLASS(CTestPlugIn)
public:
    CTestPlugIn() { ConstructOwnPropertyValues(); }
    // The entry is logged before the property values are taken down, because Log reads m_Label,
    // which is one of them.
    ~CTestPlugIn() override
    {
        Log("Deleted");
        DestructOwnPropertyValues();
    }
    // The caller owns the plug-in until a block or sequence takes it. A doneAfter of 0 makes a
    // plug-in that runs without end.
    static CTestPlugIn* Make(const char* label, uint32_t doneAfter = 0)
    {
        auto* plugIn = new CTestPlugIn;
        plugIn->m_Label = label;
        plugIn->m_DoneAfter = doneAfter;
        return plugIn;
    }

    // Reads only the message's type and does not mark it handled, so a logging plug-in does not
    // stop a message on its way to others.
    void OnMessage(CMessage* message) override { Log(GetMessageTypeName(message->GetTypeId())); }
    // The base call comes first because it is what makes GetBrick answer. The log entry merely
    // records that the brick arrived.
    void SetBrick(CBrickBase* brick) override
    {
        CBrickPlugIn::SetBrick(brick);
        Log("SetBrick");
    }
    void Start(void*) override
    {
        // Counting begins again at each start, so a step of a repeating sequence needs its full
        // number of updates in every round.
        m_Updates = 0;
        Log("Start");
    }
    void Update(PlugInUpdateInfo* info) override
    {
        ++m_Updates;
        Log("Update");
        // The flag is set but never cleared here, so a true left by an earlier sibling passes
        // through. With >= the plug-in also reports done again on each later update until it is
        // restarted.
        if (m_DoneAfter && m_Updates >= m_DoneAfter)
            info->done = true;
    }
    void Draw(const PlugInDrawInfo&) override { Log("Draw"); }
    void DrawEditorOverlay(const PlugInOverlayInfo&) override { Log("Overlay"); }
    void LateUpdate(bool* removed) override
    {
        Log("Late");
        if (m_RemoveOnLate)
            *removed = true;
    }

    DString m_Label;
    uint32_t m_DoneAfter = 0;
    uint32_t m_Updates = 0;
    // Not registered as a property, unlike m_Label and m_DoneAfter, so tests set it directly on
    // the object.
    bool m_RemoveOnLate = false;

private:
    void Log(const char* what) { g_log.push_back(std::string(m_Label.CStr()) + "." + what); }
    static void RegisterProperties(CClassInfo& info)
    {
        // The script saving test depends on these two registrations: it expects a Done After of 3
        // to come back from the file.
        info.AddProperty(new CStringProperty("Label", Member(&CTestPlugIn::m_Label), 1, "", {}));
        info.AddProperty(new CUIntProperty("Done After", Member(&CTestPlugIn::m_DoneAfter), 1, 0, {}, 0, 0));
    }
};

IMPLEMENT_CLASS(CTestPlugIn, CBrickPlugIn, 1.0f, &CTestPlugIn::RegisterProperties);

// The sequence takes over the steps, and the caller owns the sequence. A null step is passed on
// like the others and keeps its place in the order.
CBrickPlugInSequence* MakeSequence(uint32_t whenDone, std::initializer_list<CBrickPlugIn*> steps)
{
    auto* sequence = new CBrickPlugInSequence;
    sequence->m_WhenDone = whenDone;
    for (CBrickPlugIn* step : steps)
        sequence->AddStep(step);
    return sequence;
}

// The log entries that contain the text.
std::vector<std::string> Entries(const std::string& text)
{
    // Matches part of an entry: "Start" finds the starts of every label, while "B.Start" narrows
    // it to one plug-in. Log order is kept.
    std::vector<std::string> found;
    for (const std::string& entry : g_log)
        if (entry.find(text) != std::string::npos)
            found.push_back(entry);
    return found;
}

bool UpdateOnce(CBrickPlugIn& plugIn)
{
    // A new record for each call, so a done flag from one update cannot be mistaken for the result
    // of the next.
    PlugInUpdateInfo info;
    plugIn.Update(&info);
    return info.done;
}

// Clears the log on both sides of a test. The base fixture is torn down after this destructor
// body, so deletions logged then outlast its clear; the clear in the constructor is what gives the
// next test an empty log.
class PlugInTest : public BrickTest
{
protected:
    PlugInTest() { g_log.clear(); }
    ~PlugInTest() override { g_log.clear(); }
};

using Log = std::vector<std::string>;

TEST_F(PlugInTest, EmptySequenceIsDoneAtOnceAndStillTakesAnAdvance)
{
    // Both modes are tried because a repeating sequence without steps has nothing to go back to
    // and must still report done.
    for (uint32_t whenDone : {CBrickPlugInSequence::kRepeatSequence, CBrickPlugInSequence::kStop})
    {
        CBrickPlugInSequence sequence;
        sequence.m_WhenDone = whenDone;
        sequence.Start(nullptr);
        EXPECT_TRUE(UpdateOnce(sequence));
        CMessage advance(MessageType_AdvanceToNextItemInSequence());
        sequence.OnMessage(&advance);
        EXPECT_TRUE(advance.IsHandled());
    }
}

// A finishes in update 121 and B is started in that same update, but gets its own first update in
// 122. B's 121st update is therefore number 242, the first in which the whole sequence is done.
TEST_F(PlugInTest, StopSequenceStartsEachStepInTheUpdateThePreviousFinishes)
{
    std::unique_ptr<CBrickPlugInSequence> sequence(
        MakeSequence(CBrickPlugInSequence::kStop, {CTestPlugIn::Make("A", 121), CTestPlugIn::Make("B", 121)}));
    sequence->Start(nullptr);
    EXPECT_EQ(g_log, Log({"A.Start"}));
    for (int update = 1; update <= 241; ++update)
    {
        g_log.clear();
        // Also covers update 121: a step that finishes must not make the sequence report done
        // while another step follows.
        ASSERT_FALSE(UpdateOnce(*sequence)) << update;
        if (update == 121)
        {
            EXPECT_EQ(g_log, Log({"A.Update", "B.Start"}));
        }
    }
    g_log.clear();
    for (int update = 242; update <= 245; ++update)
        EXPECT_TRUE(UpdateOnce(*sequence)) << update;
    // The index rests one past the last step, which is how an ended stop sequence is told from a
    // running one.
    EXPECT_EQ(sequence->m_CurrentStep, 2u);
    EXPECT_EQ(Entries("B.Update").size(), 1u); // update 242 only: nothing runs after
}

TEST_F(PlugInTest, RepeatingSequenceRestartsAndABlockIsDoneWithItsFirstFinishedChild)
{
    std::unique_ptr<CBrickPlugInSequence> sequence(
        MakeSequence(CBrickPlugInSequence::kRepeatSequence, {CTestPlugIn::Make("A", 2), CTestPlugIn::Make("B", 1)}));
    sequence->Start(nullptr);
    // One round takes three updates, two for A and one for B. Nine updates make three rounds, and
    // the ninth already starts A a fourth time, hence seven starts in the log.
    for (int update = 0; update < 9; ++update)
        EXPECT_FALSE(UpdateOnce(*sequence));
    EXPECT_EQ(Entries("Start"), Log({"A.Start", "B.Start", "A.Start", "B.Start", "A.Start", "B.Start", "A.Start"}));

    CBrickPlugInSimultaneous block;
    block.AddPlugIn(CTestPlugIn::Make("Slow", 0));
    // A null child must neither crash the block nor count as finished.
    block.AddPlugIn(nullptr);
    block.AddPlugIn(CTestPlugIn::Make("Fast", 3));
    block.Start(nullptr);
    EXPECT_FALSE(UpdateOnce(block));
    EXPECT_FALSE(UpdateOnce(block));
    EXPECT_TRUE(UpdateOnce(block));
}

TEST_F(PlugInTest, SequenceAdvancesOnlyForItsOwnStep)
{
    // A finished sibling's flag comes in with the record; the sequence keeps its step.
    CBrickPlugInSimultaneous block;
    // This child finishes in the first update and stays finished, so the block is done every time
    // and the sequence after it sees a flag that is already true.
    block.AddPlugIn(CTestPlugIn::Make("Done", 1));
    block.AddPlugIn(MakeSequence(CBrickPlugInSequence::kStop, {CTestPlugIn::Make("A", 3), CTestPlugIn::Make("B")}));
    block.Start(nullptr);
    EXPECT_TRUE(UpdateOnce(block));
    EXPECT_TRUE(UpdateOnce(block));
    // If the sequence took the incoming flag for its own step's, B would have started in the first
    // update. A needs three.
    EXPECT_EQ(Entries("B.Start").size(), 0u);
    EXPECT_TRUE(UpdateOnce(block));
    EXPECT_EQ(Entries("B.Start").size(), 1u);
}

TEST_F(PlugInTest, AdvanceGoesToTheInnermostRunningSequenceAndToTheFirstSiblingOnly)
{
    auto* inner = MakeSequence(CBrickPlugInSequence::kStop, {CTestPlugIn::Make("I0"), CTestPlugIn::Make("I1")});
    std::unique_ptr<CBrickPlugInSequence> outer(
        MakeSequence(CBrickPlugInSequence::kStop, {inner, CTestPlugIn::Make("O1")}));
    outer->Start(nullptr);
    // Drops I0.Start, so that the later check of the starts sees just those caused by an advance.
    g_log.clear();
    CMessage advance(MessageType_AdvanceToNextItemInSequence());
    outer->OnMessage(&advance);
    EXPECT_TRUE(advance.IsHandled());
    // The outer sequence offers the message to its running step before acting on it. The inner one
    // handles it, so the outer index stays at 0.
    EXPECT_EQ(inner->m_CurrentStep, 1u);
    EXPECT_EQ(outer->m_CurrentStep, 0u);

    CBrickPlugInSimultaneous block;
    auto* first = MakeSequence(CBrickPlugInSequence::kStop, {CTestPlugIn::Make("F0"), CTestPlugIn::Make("F1")});
    auto* second = MakeSequence(CBrickPlugInSequence::kStop, {CTestPlugIn::Make("S0"), CTestPlugIn::Make("S1")});
    block.AddPlugIn(first);
    block.AddPlugIn(second);
    CMessage again(MessageType_AdvanceToNextItemInSequence());
    // The block was not started, yet its first child advances from step 0 to step 1. The message
    // is then handled, which keeps the second child from advancing too.
    block.OnMessage(&again);
    EXPECT_EQ(first->m_CurrentStep, 1u);
    EXPECT_EQ(second->m_CurrentStep, 0u);
    EXPECT_EQ(Entries("Start"), Log({"I1.Start", "F1.Start"}));

    // Past the end a stop sequence still answers, and nothing runs.
    for (int i = 0; i < 2; ++i)
    {
        // A new message each time, because one that is already handled would satisfy the check
        // below by itself.
        CMessage more(MessageType_AdvanceToNextItemInSequence());
        first->OnMessage(&more);
        EXPECT_TRUE(more.IsHandled());
    }
    // The index is not held at the step count: with two steps it goes from 1 to 2 and on to 3.
    // Code that reads the current step has to compare it with the count first.
    EXPECT_EQ(first->m_CurrentStep, 3u);
    EXPECT_TRUE(UpdateOnce(*first));
}

TEST_F(PlugInTest, ContainerOperationsKeepOrderAndOwnership)
{
    CBrickPlugInSimultaneous block;
    CTestPlugIn* a = CTestPlugIn::Make("A");
    CTestPlugIn* b = CTestPlugIn::Make("B");
    CTestPlugIn* c = CTestPlugIn::Make("C");
    block.AddPlugIn(a);
    block.AddPlugIn(b);
    block.AddPlugIn(c);
    // Removal closes the gap and gives the plug-in back to the caller instead of deleting it,
    // which is why b is deleted by hand below.
    block.RemovePlugIn(b);
    block.RemovePlugIn(b); // absent: nothing changes
    ASSERT_EQ(block.m_PlugInCount, 2u);
    EXPECT_EQ(block.m_PlugIns[0], a);
    EXPECT_EQ(block.m_PlugIns[1], c);
    EXPECT_TRUE(Entries("Deleted").empty());
    delete b;

    auto* replacement = new CBrickPlugInSimultaneous;
    replacement->AddPlugIn(CTestPlugIn::Make("X"));
    replacement->AddPlugIn(CTestPlugIn::Make("Y"));
    replacement->AddPlugIn(CTestPlugIn::Make("Z"));
    g_log.clear();
    // Given a block, the call takes over its children in order rather than adding the block itself
    // as one child. The old children are deleted from last to first.
    block.ReplacePlugIns(replacement);
    EXPECT_EQ(Entries("Deleted"), Log({"C.Deleted", "A.Deleted"}));
    ASSERT_EQ(block.m_PlugInCount, 3u);
    std::string labels;
    for (uint32_t i = 0; i < 3; ++i)
        labels += static_cast<CTestPlugIn*>(block.m_PlugIns[i])->m_Label.CStr();
    EXPECT_EQ(labels, "XYZ");

    // A child given back survives and a plain plug-in is appended as it is;
    // none leaves no plug-in and no empty slot.
    CBrickPlugIn* keep = block.m_PlugIns[1];
    // Y moves from slot 1 to slot 0. It has to be taken out before the old children are deleted,
    // or the block would be left holding a freed plug-in.
    block.ReplacePlugIns(keep);
    ASSERT_EQ(block.m_PlugInCount, 1u);
    EXPECT_EQ(block.m_PlugIns[0], keep);
    block.ReplacePlugIns(nullptr);
    EXPECT_EQ(block.m_PlugInCount, 0u);
}

TEST_F(PlugInTest, BrickHandsItselfToEveryDepthAndStartsItsTreeOnce)
{
    auto* brick = new CTestBrick();
    auto* deep = CTestPlugIn::Make("Deep");
    brick->m_PlugIns.AddPlugIn(MakeSequence(CBrickPlugInSequence::kStop, {deep}));
    // Adding to a brick that has no sprite yet does not hand the brick down. Attaching does, even
    // to a step inside a sequence.
    EXPECT_EQ(deep->GetBrick(), nullptr);
    auto* sprite = new CLayeredSprite();
    brick->AttachToSprite(sprite);
    m_Field.GetList(kListBricks)->Append(sprite);
    EXPECT_EQ(deep->GetBrick(), brick);
    brick->Update(sprite, 0);
    // Added during play: handed the brick, not started.
    auto* added = CTestPlugIn::Make("Added");
    // The single start comes with the brick's first update, which has already passed. The plug-in
    // therefore sees the next two updates without a Start before them.
    brick->m_PlugIns.AddPlugIn(added);
    EXPECT_EQ(added->GetBrick(), brick);
    brick->Update(sprite, 0);
    brick->Update(sprite, 0);
    EXPECT_EQ(Entries("Start"), Log({"Deep.Start"}));
    EXPECT_EQ(Entries("Added.Update").size(), 2u);
    EXPECT_EQ(Entries("Added.Late").size(), 2u);
}

TEST_F(PlugInTest, HeldBricksRunNoScriptButHearHitsAndDestruction)
{
    // Two ways to hold a brick: a busy brick layer in the first round, a completed round in the
    // second. Both must give the same log.
    for (int held = 0; held < 2; ++held)
    {
        CTestBrick* brick = AddBrick(100.0f + 50.0f * float(held), 100);
        brick->m_PlugIns.AddPlugIn(CTestPlugIn::Make("P"));
        // With this result the script hears BrickDestroyed twice, whereas the test of Destroy and
        // Explode, which leaves the field alone, expects it once.
        brick->m_DestroyResult = 2;
        TestBrickLayer layer;
        layer.busy = true;
        if (held == 0)
            m_Field.m_BrickLayer = &layer;
        else
            m_Field.m_RoundComplete = true;
        g_log.clear();
        brick->Update(brick->m_Sprite, 0);
        brick->OnHit(nullptr, {0, 1});
        brick->Destroy({});
        // The held brick's update still starts the tree, but P.Update and P.Late are absent.
        EXPECT_EQ(g_log, Log({"P.Start", "P.CBrickHitByBallOrShotMessage", "P.BrickDestroyed", "P.BrickDestroyed"}))
            << held;
        // The layer lives on the stack of this round, so the field must let go of it before the
        // round ends.
        m_Field.m_BrickLayer = nullptr;
        m_Field.m_RoundComplete = false;
    }
}

TEST_F(PlugInTest, RemovedFlagEndsTheBricksUpdate)
{
    CTestBrick* brick = AddBrick(100, 100);
    auto* first = CTestPlugIn::Make("First");
    // First asks for removal in the late pass. Second has had its Update by then, because the late
    // pass follows the updates of the whole tree, but its LateUpdate is skipped.
    first->m_RemoveOnLate = true;
    brick->m_PlugIns.AddPlugIn(first);
    brick->m_PlugIns.AddPlugIn(CTestPlugIn::Make("Second"));
    brick->m_Fuse = 5;
    brick->m_Nudge = {2.0f, 0.0f};
    const Vector2D where = brick->m_Sprite->m_Position;
    g_log.clear();
    brick->Update(brick->m_Sprite, 0);
    EXPECT_EQ(Entries("Late"), Log({"First.Late"}));
    EXPECT_EQ(Entries("Second.Update").size(), 1u);
    // After a removal the brick may no longer exist, so the rest of its update must not touch it.
    // The fuse, the nudge and the position keep the values set above.
    EXPECT_EQ(brick->m_Fuse, 5u);
    EXPECT_EQ(brick->m_Nudge.x, 2.0f);
    EXPECT_EQ(brick->m_Sprite->m_Position.x, where.x);
}

TEST_F(PlugInTest, ScriptsSaveWithTheBrickAndReadBackUnchanged)
{
    CTestBrick plain;
    ASSERT_TRUE(plain.SaveToFile(m_Dir.File("plain.txt").c_str(), 0x20));
    // A brick without scripts writes no entry for them at all.
    EXPECT_EQ(m_Dir.ReadText("plain.txt").find("PlugIns"), std::string::npos);

    CTestBrick brick;
    brick.m_PlugIns.AddPlugIn(
        MakeSequence(CBrickPlugInSequence::kStop, {CTestPlugIn::Make("A", 3), nullptr, CTestPlugIn::Make("B")}));
    brick.m_PlugIns.AddPlugIn(MakeSequence(CBrickPlugInSequence::kRepeatSequence, {CTestPlugIn::Make("C")}));
    ASSERT_TRUE(brick.SaveToFile(m_Dir.File("a.txt").c_str(), 0x20));
    const std::string text = m_Dir.ReadText("a.txt");
    EXPECT_NE(text.find("When Done=Stop"), std::string::npos) << text;
    // The second sequence does repeat, but that is the default and so is left out of the file. The
    // step index is not written either.
    EXPECT_EQ(text.find("Repeat Sequence"), std::string::npos) << text;
    EXPECT_EQ(text.find("Current Step Index"), std::string::npos) << text;

    CTestBrick back;
    ASSERT_TRUE(back.LoadFromFile(m_Dir.File("a.txt").c_str(), 0x20));
    ASSERT_EQ(back.m_PlugIns.m_PlugInCount, 2u);
    auto* sequence = static_cast<CBrickPlugInSequence*>(back.m_PlugIns.m_PlugIns[0]);
    ASSERT_TRUE(sequence->IsKindOf(CBrickPlugInSequence::SGetClassInfo()));
    EXPECT_EQ(sequence->m_WhenDone, uint32_t(CBrickPlugInSequence::kStop));
    ASSERT_EQ(sequence->m_StepCount, 3u);
    // The null step keeps its slot through saving and loading, so the steps after it do not move
    // up.
    EXPECT_EQ(sequence->m_Steps[1], nullptr);
    EXPECT_EQ(static_cast<CTestPlugIn*>(sequence->m_Steps[0])->m_DoneAfter, 3u);
    EXPECT_TRUE(back.IsEqual(&brick));
    ASSERT_TRUE(back.SaveToFile(m_Dir.File("b.txt").c_str(), 0x20));
    // Comparing the texts as well catches a difference in the saved form that IsEqual might not
    // report.
    EXPECT_EQ(text, m_Dir.ReadText("b.txt"));
}

TEST_F(PlugInTest, DestroyAndExplodeTellTheScriptOnce)
{
    CTestBrick* brick = AddBrick(100, 100);
    brick->m_PlugIns.AddPlugIn(CTestPlugIn::Make("P"));
    CTestBrick* blown = AddBrick(300, 100);
    blown->m_PlugIns.AddPlugIn(CTestPlugIn::Make("Q"));
    g_log.clear();
    EXPECT_TRUE(brick->Destroy({}));
    // The second call still returns true but must not tell the script again. Explode is held to
    // the same rule on a brick of its own.
    EXPECT_TRUE(brick->Destroy({}));
    EXPECT_TRUE(blown->Explode(1.0f, 0.0f));
    EXPECT_TRUE(blown->Explode(1.0f, 0.0f));
    EXPECT_EQ(g_log, Log({"P.BrickDestroyed", "Q.BrickDestroyed"}));
}

TEST_F(PlugInTest, DrawingReachesTheRunningStepsAndTheOverlayEveryStep)
{
    CTestBrick* brick = AddBrick(100, 100);
    brick->m_PlugIns.AddPlugIn(
        MakeSequence(CBrickPlugInSequence::kStop, {CTestPlugIn::Make("A"), CTestPlugIn::Make("B")}));
    brick->m_PlugIns.AddPlugIn(CTestPlugIn::Make("C"));
    g_log.clear();
    // Nothing has been updated yet, so the sequence stands at step 0 and draws A alone. C is a
    // direct child of the brick's block and is drawn beside it.
    brick->AfterDraw(brick->m_Sprite, nullptr);
    EXPECT_EQ(g_log, Log({"A.Draw", "C.Draw"}));
    g_log.clear();
    brick->m_PlugIns.DrawEditorOverlay({});
    // The overlay ignores which step is current. It walks depth first, through both steps of the
    // sequence and then on to C.
    EXPECT_EQ(g_log, Log({"A.Overlay", "B.Overlay", "C.Overlay"}));
}

} // namespace
