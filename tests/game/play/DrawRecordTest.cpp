/*
 * Tests how sprite draws are written to the demo recorder's stream and drawn again from it. The
 * fixture fills the shared sequence list with three sequences; a record names its sequence by its
 * index there, so the playing side needs a matching list. A test sets the recorder to recording,
 * draws into one DrawLog, then switches to playback, where each dispatched record draws into a
 * second log. The recorder and the list are global and are emptied before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "sound/TestSeams.h"
#include "tests/game/play/PlayTestHelpers.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSprite.h"
#include "images/SequenceList.h"
#include "objects/MessageStream.h"
#include "sound/CDemoRecorder.h"
#include "tests/support/ReportCapture.h"

namespace
{
// The stream's bits from position first on, as '0' and '1' in write order.
std::string BitsFrom(const MessageStream& stream, uint64_t first)
{
    // Within a byte the lowest bit was written first, so stream bit 10 is bit 2 of byte 1.
    std::string bits;
    for (uint64_t i = first; i < stream.GetBitLength(); ++i)
        bits += ((stream.GetData()[i / 8] >> (i % 8)) & 1) ? '1' : '0';
    return bits;
}

class DrawRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparePlayTests();
        SequenceList& list = GetSequenceList();
        list.RemoveAll();
        // The order fixes the indexes in the records: Ball 0, Spark 1, Empty 2.
        ball = AddSequence("Ball", 1);
        spark = AddSequence("Spark", 4);
        empty = AddSequence("Empty", 0);
        CDemoRecorder& recorder = GetDemoRecorder();
        recorder.Reset();
    }
    void TearDown() override
    {
        GetDemoRecorder().Reset();
        GetSequenceList().RemoveAll();
    }
    static CSequence* AddSequence(const char* name, uint32_t frames)
    {
        SequenceList& list = GetSequenceList();
        CSequence* sequence = list.GetAt(list.AddItem(DString(name)));
        // Frame i is i + 1 pixels wide, so a width in a log identifies the frame: 3 means frame 2.
        for (uint32_t i = 0; i < frames; ++i)
            sequence->AddFrame(MakeSolidFrame(16, i + 1, 2), false, false);
        return sequence;
    }
    // Plays count records back into a log.
    void PlayBack(DrawLog& log, int count)
    {
        // The state and the target frame must be set before the first dispatch, since each record
        // draws into that target as it is read.
        CDemoRecorder& recorder = GetDemoRecorder();
        SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kPlayingBack);
        recorder.SetTargetFrame(&log);
        for (int i = 0; i < count; ++i)
            recorder.GetStream().DispatchNext();
    }

    ScopedScreenDepth depth{16};
    CSequence* ball = nullptr;
    CSequence* spark = nullptr;
    CSequence* empty = nullptr;
};

TEST_F(DrawRecordTest, ThePayloadBitsAreFixed)
{
    MessageStream stream;
    // The first references announce the list and send the names.
    CSprite::WriteDrawRecordPayload(stream, 0, ball, 0, 0, 0);
    CSprite::WriteDrawRecordPayload(stream, 1, spark, 0, 0, 0);
    // Taken after the first references, so that the names, which are sent only once, stay out of
    // the comparison.
    const uint64_t start = stream.GetBitLength();
    CSprite::WriteDrawRecordPayload(stream, 1, spark, 3, -300, 1000);
    CSprite::WriteDrawRecordPayload(stream, 0, ball, 0, 100, -190);
    // Spark: index 1 of 3 (the middle value of range 2 takes 1 bit), x
    // -190 + 190 = 0, y 830 + 190 = 1020, frame 3 in 2 bits. Ball: index 0
    // (2 bits), x 290, y 0, no frame bits. Values low bit first.
    EXPECT_EQ(BitsFrom(stream, start), "1"
                                       "0000000000"
                                       "0011111111"
                                       "11"
                                       "00"
                                       "0100010010"
                                       "0000000000");
}

TEST_F(DrawRecordTest, RecordedDrawsPlayBackWithNormalAtTheClampedPlaces)
{
    CDemoRecorder& recorder = GetDemoRecorder();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
    CSprite left, right, quiet;
    left.SetSequence(spark);
    left.m_FrameIndex = 2;
    left.SetPosition({-300.0f, 40.0f});
    right.SetSequence(ball);
    right.SetPosition({1000.0f, 50.0f});
    quiet.SetSequence(ball);
    // Drawn on the screen like the others, but it leaves no record.
    quiet.m_Flags |= CSprite::SPRITE_NOT_RECORDED;
    CLayeredSprite layered;
    layered.SetPosition({100.0f, 200.0f});
    // Phase 1 selects the last of the four frames, which is 4 pixels wide.
    layered.AddLayer(spark)->cursor.SetPhase(1.0f);
    layered.AddLayer(empty)->offsetX = 5; // recorded without a frame
    layered.AddLayer(ball)->flags = 0;    // hidden: not recorded
    layered.AddLayer(ball)->offsetY = -3;

    DrawLog screen;
    for (CSprite* s : {static_cast<CSprite*>(&left), &right, &quiet, static_cast<CSprite*>(&layered)})
        s->Draw(&screen);
    // Left, right, quiet and two of the layers; the hidden layer and the one without frames draw
    // nothing.
    EXPECT_EQ(screen.calls.size(), 5u);

    DrawLog replay;
    // Five records but four draws: left, right and three layers were recorded, and the record of
    // the empty sequence draws nothing.
    PlayBack(replay, 5);
    ASSERT_EQ(replay.calls.size(), 4u);
    const struct
    {
        // The first two show the clamping, -300 to -190 and 1000 to 830. The last is the layer
        // with offsetY -3: 200 - 3 = 197.
        int32_t left, top, width;
    } expected[] = {{-190, 40, 3}, {830, 50, 1}, {100, 200, 4}, {100, 197, 1}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(replay.calls[i].left, expected[i].left) << i;
        EXPECT_EQ(replay.calls[i].top, expected[i].top) << i;
        EXPECT_EQ(replay.calls[i].width, expected[i].width) << i;
        // The payload holds no blit type, so playback uses the normal one whatever the sprite was
        // drawn with.
        EXPECT_EQ(replay.calls[i].type, GetNormalBlitType()) << i;
    }
}

TEST_F(DrawRecordTest, AMachineDrawnWithoutASpriteIsRecordedAsASpritesDrawIs)
{
    // The brick layers draw their gears and arms this way.
    DrawLog screen;
    CSprite::DrawRecorded(&screen, spark, spark->GetFrame(2), 60, 70);
    EXPECT_EQ(GetDemoRecorder().GetStream().GetLength(), 0u) << "not recording";
    SoundTestSeams::SetDemoState(GetDemoRecorder(), CDemoRecorder::kRecording);
    CSprite::DrawRecorded(&screen, spark, spark->GetFrame(2), 60, 70);
    CSprite::DrawRecorded(&screen, spark, ball->GetFrame(0), 80, 90); // not a frame of that sequence
    CSprite::DrawRecorded(&screen, spark, nullptr, 80, 90);
    // The draw before recording, the recorded one and the one with the foreign frame reach the
    // screen; the null frame does not.
    ASSERT_EQ(screen.calls.size(), 3u);
    EXPECT_EQ(screen.calls[0].type, GetNormalBlitType());

    DrawLog replay;
    PlayBack(replay, 1);
    ASSERT_EQ(replay.calls.size(), 1u);
    EXPECT_EQ(replay.calls[0].left, 60);
    EXPECT_EQ(replay.calls[0].top, 70);
    EXPECT_EQ(replay.calls[0].width, 3);
    // One dispatch used up the whole stream, so neither the foreign frame nor the null frame left
    // a record.
    EXPECT_FALSE(GetDemoRecorder().GetStream().HasBytes(1)) << "one record only";
}

TEST_F(DrawRecordTest, NothingIsRecordedUnlessRecordingAndTheListHoldsTheSequence)
{
    CSequence stranger;
    stranger.AddFrame(MakeSolidFrame(16, 1, 1), false, false);
    CSprite sprite;
    sprite.SetSequence(&stranger);
    DrawLog screen;
    MessageStream& stream = GetDemoRecorder().GetStream();
    SoundTestSeams::SetDemoState(GetDemoRecorder(), CDemoRecorder::kRecording);
    // The recorder is recording, but the list does not hold this sequence, so there is no index to
    // write.
    sprite.Draw(&screen);
    SoundTestSeams::SetDemoState(GetDemoRecorder(), CDemoRecorder::kIdle);
    sprite.SetSequence(ball);
    // The opposite case: the sequence is listed, but the recorder is idle.
    sprite.Draw(&screen);
    EXPECT_EQ(screen.calls.size(), 2u);
    EXPECT_EQ(stream.GetLength(), 0u);
}

TEST_F(DrawRecordTest, AnUnknownSequenceNameGetsTheListsNotFoundReport)
{
    SoundTestSeams::SetDemoState(GetDemoRecorder(), CDemoRecorder::kRecording);
    CSprite sprite;
    sprite.SetSequence(spark);
    DrawLog screen;
    // As the first reference to Spark, this draw also sends its name, which playback then looks up
    // in its own list.
    sprite.Draw(&screen);
    // The playing side has no "Spark".
    GetSequenceList().RemoveAll();
    AddSequence("Ball", 1);
    DrawLog replay;
    ReportCapture capture;
    EXPECT_EQ(capture.Run([&] { PlayBack(replay, 1); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    // The report must name the missing sequence, and the record must draw nothing.
    EXPECT_NE(capture.Reports()[0].text.find("Spark"), std::string::npos) << capture.Reports()[0].text;
    EXPECT_TRUE(replay.calls.empty());
}

} // namespace
