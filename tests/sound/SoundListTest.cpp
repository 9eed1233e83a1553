/*
 * Runs the sound list over small sound files made in a folder: finding items by name, playing
 * them, recording and replaying plays, loading, unloading and copying. A test fills the folder and
 * reloads the list, plays something, then maps the logged buffer serials back to item indices to
 * see which sounds started. Items are sorted by name, so the expected indices follow from the file
 * names a test picks. The list and the demo recorder are shared between tests, so teardown puts
 * both back.
 */
#include "sound/SoundList.h"

#include "platform/TestSeams.h"
#include "sound/TestSeams.h"
#include "tests/sound/SoundTestFixture.h"
#include "objects/ListRegistry.h"
#include "objects/MessageStream.h"
#include "objects/StreamHandlerRegistration.h"
#include "sound/CDemoRecorder.h"

namespace
{

using Plays = std::vector<uint32_t>;

class SoundListTest : public SoundTest
{
protected:
    void TearDown() override
    {
        GetDemoRecorder().Reset();
        // Points the shared list away from this test's files before the base class tears down the
        // rest.
        GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
        SoundTest::TearDown();
    }

    // Files pile up within a test because the whole folder is scanned: after three files, a call
    // with one new name returns 4, not 1.
    uint32_t Reload(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            MakeSoundFile("Sounds/" + name, 0.05, name.ends_with(".ogg") ? "-r 22050 -c 1" : nullptr);
        return GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
    }

    // The item whose sound's buffer has the serial; -1 for none.
    static int ItemOf(uint32_t serial)
    {
        SoundList& list = GetSoundList();
        for (uint32_t i = 0; i < list.GetCount(); ++i)
        {
            // A play may have gone to a copy instead of the item's first sound, so the whole chain
            // of copies is searched.
            for (CSound* sound = list.GetSound(i); sound; sound = sound->GetNextCopy())
            {
                // Unloaded sounds are passed over before their serial is asked for, so plays must
                // be mapped while their sounds are still loaded; later they give -1.
                if (sound->IsLoaded() && SerialOf(sound) == serial)
                    return int(i);
            }
        }
        return -1;
    }

    std::vector<int> PlayedItems()
    {
        std::vector<int> items;
        for (uint32_t serial : TakePlays())
            items.push_back(ItemOf(serial));
        return items;
    }
};

TEST_F(SoundListTest, NamesFallBackToTheOtherExtensionAndToTheFileName)
{
    ASSERT_EQ(Reload({"Alpha.wav", "Bounce.ogg", "UI/Click.wav", "Zap.wav"}), 4u);
    SoundList& list = GetSoundList();
    EXPECT_STREQ(list.GetItemName(1), "Bounce.ogg");
    EXPECT_STREQ(list.GetItemName(2), "UI/Click.wav");
    struct Case
    {
        const char* name;
        uint32_t index;
    };
    // Sorted, the items are Alpha.wav 0, Bounce.ogg 1, UI/Click.wav 2 and Zap.wav 3. A name
    // matches in either case, with the other extension, or by its file name without the folder. A
    // bare "Alpha" has no extension to swap and finds nothing.
    const Case cases[] = {
        {"Bounce.wav", 1},
        {"bounce.OGG", 1},
        {"Zap.ogg", 3},
        {"Other/Click.wav", 2},
        {"Click.wav", 2},
        {"Nothing.wav", VirtualArrayBase::kNoIndex},
        {"Alpha", VirtualArrayBase::kNoIndex},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindWithExtensionFallback(c.name, VirtualArrayBase::kNoIndex), c.index) << c.name;

    TakePlays();
    PlaySoundByName("Bounce.wav");
    PlaySoundByName("Zap.ogg");
    PlaySoundByName("Sub/Click.wav");
    EXPECT_EQ(PlayedItems(), (std::vector<int>{1, 3, 2}));
    // Only the play counts as a use; the two lookups above that found item 1 did not.
    EXPECT_EQ(list.GetUsageStamp(1)->totalUses, 1u);
}

TEST_F(SoundListTest, TheFirstSoundPlaysOnlyThroughTheListAndRecordings)
{
    ASSERT_EQ(Reload({"Alpha.wav", "Beta.wav"}), 2u);
    TakePlays();
    // The free functions treat index 0 as no sound, even when a name leads to it, while the list's
    // own methods play it.
    PlaySoundById(0);
    PlaySoundById(VirtualArrayBase::kNoIndex);
    PlaySoundByName("Alpha.wav");
    PlaySoundById(2); // past the end
    EXPECT_TRUE(TakePlays().empty());
    EXPECT_TRUE(GetSoundList().PlayByName("Alpha.wav"));
    EXPECT_EQ(PlayedItems(), (std::vector<int>{0}));
    EXPECT_FALSE(GetSoundList().PlayById(2));

    // A recording that names item 0 plays it back.
    MessageStream writer, reader;
    StreamHandlerRegistry::Bind(writer, 0);
    StreamHandlerRegistry::Bind(reader, 0);
    writer.ResetItemTables();
    reader.ResetItemTables();
    ASSERT_TRUE(writer.BeginMessage(
        writer.GetBoundHandler(writer.GetHandlerList().Find("!PlaySoundFromStream", VirtualArrayBase::kNoIndex)), 4));
    writer.WriteItemRef(0, &GetSoundList());
    reader.WriteBytes(writer.GetData(), writer.GetLength());
    GetSoundSystem()->AdvanceFrame();
    reader.DispatchNext();
    EXPECT_EQ(PlayedItems(), (std::vector<int>{0}));
}

TEST_F(SoundListTest, RecordedPlaysReplayByNameEvenWhenRefusedOrReindexed)
{
    ASSERT_EQ(Reload({"Bounce.wav", "Crash.wav", "Ding.wav"}), 3u);
    CDemoRecorder& recorder = GetDemoRecorder();
    recorder.Reset();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
    GetSoundSystem()->SetChannelLimit(0); // every play is refused
    TakePlays();
    PlaySoundByName("Ding.wav");
    PlaySoundById(1);
    PlaySoundById(0); // not recorded
    EXPECT_TRUE(TakePlays().empty());
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);
    GetSoundSystem()->SetChannelLimit(16);

    // The list now has another sound sorting first: every index moves up.
    ASSERT_EQ(Reload({"Applause.wav"}), 4u);
    MessageStream reader;
    StreamHandlerRegistry::Bind(reader, 0);
    reader.ResetItemTables();
    reader.WriteBytes(recorder.GetStream().GetData(), recorder.GetStream().GetLength());
    GetSoundSystem()->AdvanceFrame();
    while (reader.HasBytes(1))
        reader.DispatchNext();
    // Recorded were Ding.wav and then Crash.wav, at that time items 2 and 1. Replaying the old
    // indices would have started Crash.wav and Bounce.wav instead.
    EXPECT_EQ(PlayedItems(), (std::vector<int>{3, 2}));
}

TEST_F(SoundListTest, UnloadItemStopsTheSoundAndTheNextPlayDecodesAgain)
{
    ASSERT_EQ(Reload({"Alpha.wav", "Beta.wav"}), 2u);
    SoundList& list = GetSoundList();
    EXPECT_FALSE(list.IsItemLoaded(1));
    EXPECT_EQ(list.GetItemDataSize(1), 0u);
    list.LoadItem(1);
    EXPECT_TRUE(list.IsItemLoaded(1));
    EXPECT_EQ(list.GetItemDataSize(1), 2206u); // 1103 frames of 16 bits
    list.PerformItemAction(1);
    CSound* playing = list.GetSound(1);
    EXPECT_TRUE(playing->IsPlaying());
    // Drops the buffer creations logged so far, so that the count at the end covers only the play
    // after the unload.
    TakeCalls(AudioCallKind::Create);
    list.UnloadItem(1);
    EXPECT_EQ(GetSoundSystem()->GetPlayingList().size(), 0u);
    EXPECT_FALSE(list.IsItemLoaded(1));
    EXPECT_EQ(list.GetUsageStamp(1)->unloadCount, 1u);
    list.UnloadItem(1); // not loaded: left alone
    EXPECT_EQ(list.GetUsageStamp(1)->unloadCount, 1u);
    list.PlayById(1);
    EXPECT_EQ(TakeCalls(AudioCallKind::Create).size(), 1u); // decoded again
    EXPECT_TRUE(list.GetSound(1)->IsPlaying());
}

TEST_F(SoundListTest, ACopyMadeWhileTheItemIsPendingSurvivesItsUnload)
{
    ASSERT_EQ(Reload({"Alpha.wav", "Engine.wav"}), 2u);
    SoundList& list = GetSoundList();
    // Item 1 is not loaded yet, so the copy can only note its source as pending. The item's spare
    // count goes up with the copy and down again with ReleaseCopy.
    CSound* copy = list.CreateCopy(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(list.GetUsageStamp(1)->spare, 1u);
    EXPECT_NE(copy->GetPendingCopySource(), nullptr);
    EXPECT_EQ(list.CreateCopy(2), nullptr);

    // Playing loads the item and unloading takes its data away again, so the copy can play below
    // only if it does not depend on the item staying loaded.
    list.PlayById(1);
    list.UnloadItem(1);
    TakePlays();
    copy->Play(0);
    EXPECT_EQ(TakePlays(), (Plays{SerialOf(copy)}));
    Render(2000);
    EXPECT_TRUE(copy->IsPlaying());
    Sound_UnloadAndDelete(copy);
    list.ReleaseCopy(1);
    EXPECT_EQ(list.GetUsageStamp(1)->spare, 0u);
}

TEST_F(SoundListTest, TheListIsANamedListOfItsFolder)
{
    ASSERT_EQ(Reload({"A.wav", "Sub/B.wav"}), 2u);
    SoundList& list = GetSoundList();
    DString name;
    EXPECT_STREQ(list.GetListName(&name)->CStr(), "Sound List");
    EXPECT_STREQ(list.GetFolder(), "Sounds");
    EXPECT_STREQ(list.GetItemActionName(), "Play");
    EXPECT_NE(list.GetFolderTree(), nullptr);
    // The registry files the list under its folder, "Sounds", not under its display name, "Sound
    // List".
    ListRegistryEntry* entry = ListRegistry_Get()->FindEntry(&list);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name.CStr(), "Sounds");
    list.LoadAll();
    EXPECT_TRUE(list.IsItemLoaded(0));
    EXPECT_TRUE(list.IsItemLoaded(1));
}

} // namespace
