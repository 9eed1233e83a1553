// The script plug-ins and actions in object files: every class round-trips,
// old names load and save under the current ones, an unknown class is fatal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/bricks/BrickScriptTestHelpers.h"
#include "tests/game/bricks/BrickTestHelpers.h"
#include "game/bricks/BrickScriptSelfRemoval.h"
#include "game/bricks/BrickScriptTriggers.h"
#include "game/bricks/BrickScriptWaits.h"
#include "game/bricks/CActionGroups.h"
#include "game/bricks/CActionPlaySound.h"
#include "game/bricks/CAdvanceToNextItemInSequence.h"
#include "game/bricks/CBrickPlugInChangeSelfAfterDelay.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/CArrayProperty.h"
#include "tests/objects/MemoryObjectFile.h"
#include "sound/SoundList.h"
#include "tests/support/ObjectRoundTrip.h"
#include "tests/support/ReportCapture.h"

namespace
{

// Returns a raw pointer, so each caller has to hand the object on, here to a smart pointer, a
// brick's plug-in list or another object's action slot. ResetToDefaults runs before a test sets
// its own fields; called later, it could overwrite them.
template <class T>
T* Fresh()
{
    auto* object = new T;
    object->ResetToDefaults();
    return object;
}

// Changes the first match only. A missing match records a failure and returns the text unaltered,
// so the calling test keeps running on the unchanged text. The text is taken by value, which
// leaves the caller's copy intact for later comparisons.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

// Extends BrickTest's data folder with two sounds, so that a saved action can name one of them and
// find it again on loading. The sound list is global and outlives the fixture, so the destructor
// reloads it from a folder that is not created here.
class ScriptFilesTest : public BrickTest
{
protected:
    ScriptFilesTest()
    {
        // The files must exist before the Reload that looks for them. They are empty because the
        // tests only look the sounds up by name.
        m_Dir.WriteText("Sounds/Bell.wav", "");
        m_Dir.WriteText("Sounds/Horn.wav", "");
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
    }
    ~ScriptFilesTest() override { GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg"); }
};

// Builds one nested script: a hit trigger runs a simultaneous action, which holds a sequence, a
// shuffled sequence and an advance action. Each plug-in is round-tripped alone first, then all
// nine together in one brick, which also covers nesting inside another object.
TEST_F(ScriptFilesTest, EveryScriptClassRoundTripsAloneAndInsideABrick)
{
    // Holds the plug-ins only. The actions hang from a plug-in's m_Action or from another action,
    // so they must not be listed here as well.
    std::vector<std::unique_ptr<CObject>> objects;
    auto* sound = Fresh<CActionPlaySound>();
    sound->m_Sound = GetSoundList().Find("Horn.wav", VirtualArrayBase::kNoIndex);
    auto* sequence = Fresh<CActionSequence>();
    sequence->m_WhenDone = CActionSequence::kRepeatLastAction;
    sequence->m_NextIndex = 1;
    sequence->AddAction(Fresh<CActionPlaySound>());
    // A null action goes in too, so that what AddAction makes of it also has to survive saving and
    // loading.
    sequence->AddAction(nullptr);
    auto* shuffled = Fresh<CActionShuffledSequence>();
    shuffled->AddAction(Fresh<CActionRandomAction>());
    auto* advance = Fresh<CAdvanceToNextItemInSequence>();
    advance->m_BrickWithSequence.m_Name = "Gate";
    auto* simultaneous = Fresh<CActionSimultaneousActions>();
    simultaneous->AddAction(sequence);
    simultaneous->AddAction(shuffled);
    simultaneous->AddAction(advance);

    auto* wait = Fresh<CBrickPlugInWaitXSeconds>();
    wait->m_TimeToWait = 0.75f;
    // Sheet index 1 is within the list, as BrickTest writes two style sheets before setting it up.
    auto* change = CBrickPlugInChangeSelfAfterDelay::Create(0.5f, 1);
    auto* waitFor = Fresh<CBrickPlugInWaitForBrickToBeDestroyed>();
    waitFor->m_TriggerBrick.m_Name = "Lever";
    auto* hit = Fresh<CBrickPlugInTriggerActionWhenHit>();
    hit->m_RetriggerDisallowTime = 1.5f;
    hit->m_Action = simultaneous;
    auto* destroyed = Fresh<CBrickPlugInTriggerActionWhenDestroyed>();
    destroyed->m_Action = sound;
    auto* every = Fresh<CBrickPlugInTriggerActionEveryXSeconds>();
    every->m_RepeatLimit = 0;
    every->m_TimeToWait = 3.0f;
    every->m_Action = Fresh<CActionRandomAction>();
    for (CObject* object :
         std::initializer_list<CObject*>{wait, change, waitFor, hit, destroyed, every, Fresh<CBrickPlugInDestroySelf>(),
                                         Fresh<CBrickPlugInDestroySelfIfOffScreen>(), Fresh<CBrickPlugInDeleteSelf>()})
        objects.emplace_back(object);
    for (auto& object : objects)
    {
        // Names the class in a failure message, since all nine share the same check.
        SCOPED_TRACE(object->GetClassInfo()->GetName());
        ExpectRoundTrips(*object);
    }
    // A limit of 0 means no limit and has to be written as the word, not as a number.
    const std::string everyText = SavedText(*every);
    EXPECT_NE(everyText.find("Repeat Limit=Unlimited"), std::string::npos) << everyText;

    // All of them in one brick's script.
    CTestBrick brick;
    // release() passes each plug-in from the vector to the brick, so the vector is left with nulls
    // and deletes nothing. The cast holds because the list above contains plug-ins only.
    for (auto& object : objects)
        brick.m_PlugIns.AddPlugIn(static_cast<CBrickPlugIn*>(object.release()));
    ExpectRoundTrips(brick);
}

// Makes an old file out of a current one by swapping the class name, so the two texts differ in
// nothing else. Loading the old text and saving it must therefore give the current text exactly.
TEST_F(ScriptFilesTest, OldNamesLoadAndSaveUnderTheCurrentOnes)
{
    CTestBrick brick;
    auto* wait = Fresh<CBrickPlugInWaitXSeconds>();
    // Differs from the 2 second default, so a value lost in loading would show.
    wait->m_TimeToWait = 4.0f;
    brick.m_PlugIns.AddPlugIn(wait);
    const std::string current = SavedText(brick);
    const std::string old = Replaced(current, "CBrickPlugInWaitXSeconds", "CBrickPlugInWait");

    CTestBrick back;
    MemoryObjectFile input(old);
    ASSERT_TRUE(back.ReadAscii(&input, false)) << old;
    ASSERT_EQ(back.m_PlugIns.m_PlugInCount, 1u);
    // The class is checked before the cast below, which does no checking of its own.
    ASSERT_EQ(back.m_PlugIns.m_PlugIns[0]->GetClassInfo(), CBrickPlugInWaitXSeconds::SGetClassInfo());
    EXPECT_EQ(static_cast<CBrickPlugInWaitXSeconds*>(back.m_PlugIns.m_PlugIns[0])->m_TimeToWait, 4.0f);
    const std::string first = SavedText(back);
    EXPECT_EQ(first, current);
    // A second load and save shows that the converted text is stable.
    CTestBrick again;
    MemoryObjectFile second(first);
    ASSERT_TRUE(again.ReadAscii(&second, false));
    EXPECT_EQ(SavedText(again), first);
}

// Cuts the nested reference out of a current file and puts the older single line in its place. The
// name must still reach m_TriggerBrick, and saving must bring back the nested form.
TEST_F(ScriptFilesTest, TheOlderTriggerBrickKeyNamesTheReference)
{
    CTestBrick brick;
    auto* wait = Fresh<CBrickPlugInWaitForBrickToBeDestroyed>();
    wait->m_TriggerBrick.m_Name = "Lever";
    brick.m_PlugIns.AddPlugIn(wait);
    const std::string current = SavedText(brick);
    // The older form kept the name on one line of the plug-in itself.
    const size_t open = current.find("Trigger Brick");
    ASSERT_NE(open, std::string::npos) << current;
    // Takes the first closing brace after the key as the end of the block, which holds only while
    // the reference has no nested braces of its own.
    const size_t close = current.find('}', open);
    const size_t lineEnd = current.find('\n', close);
    ASSERT_NE(lineEnd, std::string::npos) << current;
    // One past the previous line break is the start of the key's line. If there were none, npos +
    // 1 wraps to 0, the start of the text.
    const size_t indent = current.rfind('\n', open) + 1;
    // Keeps the text before the line and its indentation, swaps the block from key to closing
    // brace for one line, and resumes after the line break that ended the block.
    const std::string old = current.substr(0, indent) + current.substr(indent, open - indent) +
                            "Trigger Brick Name=Lever\r\n" + current.substr(lineEnd + 1);

    CTestBrick back;
    MemoryObjectFile input(old);
    ASSERT_TRUE(back.ReadAscii(&input, false)) << old;
    ASSERT_EQ(back.m_PlugIns.m_PlugInCount, 1u);
    auto* read = static_cast<CBrickPlugInWaitForBrickToBeDestroyed*>(back.m_PlugIns.m_PlugIns[0]);
    ASSERT_EQ(read->GetClassInfo(), CBrickPlugInWaitForBrickToBeDestroyed::SGetClassInfo());
    EXPECT_STREQ(read->m_TriggerBrick.m_Name.CStr(), "Lever");
    const std::string first = SavedText(back);
    EXPECT_EQ(first, current) << old;
    CTestBrick again;
    MemoryObjectFile second(first);
    ASSERT_TRUE(again.ReadAscii(&second, false));
    EXPECT_EQ(SavedText(again), first);
}

// Renames the class to one that is not registered. The read must end through the captured fatal
// path, with a single report that names the class.
TEST_F(ScriptFilesTest, AnUnknownPlugInClassIsFatal)
{
    CTestBrick brick;
    brick.m_PlugIns.AddPlugIn(Fresh<CBrickPlugInDeleteSelf>());
    const std::string text = Replaced(SavedText(brick), "CBrickPlugInDeleteSelf", "CBrickPlugInNoSuchThing");
    ReportCapture capture;
    CTestBrick back;
    MemoryObjectFile input(text);
    EXPECT_EQ(capture.Run([&] { back.ReadAscii(&input, false); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("CBrickPlugInNoSuchThing"), std::string::npos)
        << capture.Reports()[0].text;
}

// The same failure one level deeper: the plug-in sits in a brick, and the brick sits in a round's
// array.
TEST_F(ScriptFilesTest, ARoundNamingAnUnknownPlugInClassIsFatal)
{
    CBrickLayout round;
    auto* brick = new CTestBrick;
    brick->m_Name = "Scripted";
    brick->m_PlugIns.AddPlugIn(Fresh<CBrickPlugInWaitXSeconds>());
    // The array is reached through its registered property: size it to one element, then write the
    // brick's pointer into that element's slot.
    auto* bricks = static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks", nullptr));
    CObject* base = &round;
    bricks->SetCount(base, 1);
    *static_cast<CBrickBase**>(bricks->GetElement(base, 0)) = brick;
    const std::string text = SavedText(round);
    {
        // Control case: the unaltered text loads, so the failure below can only come from the
        // changed class name.
        CBrickLayout back;
        MemoryObjectFile input(text);
        ASSERT_TRUE(back.ReadAscii(&input, false)) << text;
    }
    const std::string bad = Replaced(text, "CBrickPlugInWaitXSeconds", "CBrickPlugInWaitForever");
    ReportCapture capture;
    CBrickLayout back;
    MemoryObjectFile input(bad);
    EXPECT_EQ(capture.Run([&] { back.ReadAscii(&input, false); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("CBrickPlugInWaitForever"), std::string::npos)
        << capture.Reports()[0].text;
}
