// The demo recorder: recording, saving, playing back frame by frame,
// queued clips, the owned listener, redraw requests, and clips that are
// damaged or come from another program.
#include "sound/CDemoRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "images/CFrame.h"
#include "objects/BoundMethodAction.h"
#include "objects/MessageStream.h"
#include "objects/StreamHandlerRegistration.h"
#include "objects/VirtualArray.h"
#include "sound/TestSeams.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// What the test handlers replayed: (the frame being played, the payload).
std::vector<std::pair<uint32_t, uint32_t>> g_played;
// Number of the frame being played, counted from 1. The tests set it before each PlayFrame, and
// the handlers below stamp it on what they read.
uint32_t g_frame = 0;
uint32_t g_redraws = 0;

// Reads exactly the 16 bits that Payloads writes per message; another width here would leave the
// reader at the wrong place in the stream.
void PayloadFromStream(MessageStream& stream)
{
    g_played.emplace_back(g_frame, stream.ReadBits(16));
}

// A named list whose items the item handler's payload refers to.
class NameList : public VirtualArray
{
public:
    // An index past the end gives null rather than reading outside the vector; the tests shorten
    // the list between recording and playing.
    const char* GetItemName(uint32_t index) override { return index < names.size() ? names[index].c_str() : nullptr; }
    DString* GetNameAt(DString* out, uint32_t index) override
    {
        *out = GetItemName(index);
        return out;
    }
    uint32_t GetCount() override { return uint32_t(names.size()); }

    std::vector<std::string> names;
};

// One list serves both the writing and the reading side, so changing its names after a recording
// imitates a program with other items. As a function static it is built on first use.
NameList& Names()
{
    static NameList list;
    return list;
}

void ItemFromStream(MessageStream& stream)
{
    // The 1000 keeps item entries apart from payload entries, whose values stay far below it in
    // these tests: item 1 is noted as 1001.
    g_played.emplace_back(g_frame, 1000 + stream.ReadItemRef(&Names()));
}

// These two stay registered for the whole run, unlike the handlers some tests declare inside a
// block to make a clip from another program.
StreamHandlerFunction s_payloadHandler("!DemoRecorderTest::Payload", 3, &PayloadFromStream);
StreamHandlerFunction s_itemHandler("!DemoRecorderTest::Item", 3, &ItemFromStream);

void CountRedraw()
{
    ++g_redraws;
}

struct ListenerCounts
{
    // Counts finished notifications: it goes up after the listener's step has run, so inside the
    // step it still has the old value.
    uint32_t told = 0;
    uint32_t deleted = 0;
};

// Counts its calls and its deletion; may run a step when told.
class CountingListener : public BoundMethodAction
{
public:
    // The listener keeps only the pointer, and its destructor writes through it, so the counts
    // must outlive the listener.
    explicit CountingListener(ListenerCounts* counts, std::function<void()> whenTold = nullptr)
        : m_counts(counts), m_whenTold(std::move(whenTold))
    {}
    ~CountingListener() override { ++m_counts->deleted; }
    void Invoke() override
    {
        if (m_whenTold)
            m_whenTold();
        ++m_counts->told; // after the step: the listener must still be alive
    }
    bool HasTest() const override { return false; }
    bool IsEnabled() override { return true; }

private:
    ListenerCounts* m_counts;
    std::function<void()> m_whenTold;
};

// Looks a handler up by the text of its name among those bound to this stream, so the stream has
// to be bound first. Gives null when no name matches.
StreamHandlerRegistration* HandlerNamed(MessageStream& stream, const char* name)
{
    for (uint32_t i = 0; i < stream.GetBoundHandlerCount(); ++i)
        if (std::string(stream.GetBoundHandler(i)->GetName()) == name)
            return stream.GetBoundHandler(i);
    return nullptr;
}

using FrameWriter = std::function<void(MessageStream& stream, uint32_t frame)>;

// Two payload messages per frame: frame * 10 + 1 and + 2, offset by base.
FrameWriter Payloads(uint32_t base)
{
    // base is captured by value because the returned writer outlives this call. With base 100,
    // frame 2 writes 121 and 122.
    return [base](MessageStream& stream, uint32_t frame) {
        for (uint32_t m = 1; m <= 2; ++m)
            if (stream.BeginMessage(&s_payloadHandler))
                stream.WriteBits(base + frame * 10 + m, 16);
    };
}

// A clip as a program with every handler registered now records it (a test
// adds its own registration first), in the recorder's own layout.
std::string RecordElsewhere(uint32_t frames, const FrameWriter& writeFrame)
{
    // Builds the clip on a stream of its own, so the shared recorder is untouched and the result
    // depends only on the handlers registered at this moment.
    MessageStream writer;
    // Binding comes first: the HandlerNamed lookups below search the handlers bound here.
    StreamHandlerRegistry::Bind(writer, 0);
    writer.ResetItemTables();
    // The re-initialising message stands ahead of all frames; after it, each frame's messages are
    // closed by an end-of-frame message, which is where PlayFrame stops.
    writer.BeginMessage(HandlerNamed(writer, "!CDemoRecorder::ReInitFromStream"), 4);
    writer.ResetItemTables();
    for (uint32_t frame = 1; frame <= frames; ++frame)
    {
        writeFrame(writer, frame);
        writer.BeginMessage(HandlerNamed(writer, "!EndOfFrameBlockReader"), 4);
    }
    // The length is passed explicitly because the bytes may contain zeros, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(writer.GetData()), writer.GetLength());
}

// The pairs g_played should hold after a clip of Payloads(base). The payload counts frames from 1
// within its clip, while firstFrame places the clip in the whole playback: Expected(1, 200, 3)
// gives (3, 211) and (3, 212).
std::vector<std::pair<uint32_t, uint32_t>> Expected(uint32_t frames, uint32_t base, uint32_t firstFrame = 1)
{
    std::vector<std::pair<uint32_t, uint32_t>> expected;
    for (uint32_t frame = 1; frame <= frames; ++frame)
        for (uint32_t m = 1; m <= 2; ++m)
            expected.emplace_back(firstFrame + frame - 1, base + frame * 10 + m);
    return expected;
}

// All tests share the one recorder that GetDemoRecorder returns, so each test resets it both
// before and after itself.
class DemoRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset runs before the redraw hook is installed and the counters are cleared, so
        // nothing left by an earlier test is counted.
        Recorder().Reset();
        DemoRecorder_SetHooks(&CountRedraw);
        g_played.clear();
        g_frame = 0;
        g_redraws = 0;
        Names().names = {"Alpha", "Beta", "Gamma"};
    }

    void TearDown() override
    {
        // This deletes a listener that is still set while counts_ exists; the listener's
        // destructor writes into that member.
        Recorder().Reset();
        DemoRecorder_SetHooks(nullptr);
        Names().names.clear();
    }

    static CDemoRecorder& Recorder() { return GetDemoRecorder(); }

    // Records frames through the recorder, ending each with EndFrame (the
    // last one too unless told), and saves them as name.
    std::string Record(const char* name, uint32_t frames, const FrameWriter& writeFrame, bool lastEndFrame = true)
    {
        CDemoRecorder& recorder = Recorder();
        recorder.StartRecording();
        for (uint32_t frame = 1; frame <= frames; ++frame)
        {
            writeFrame(*recorder.GetRecordingStream(), frame);
            // With three frames and lastEndFrame false, only frames 1 and 2 get an end marker and
            // the clip stops right after the third frame's messages.
            if (frame < frames || lastEndFrame)
                recorder.EndFrame();
        }
        // The recorder must be idle before the save, since SaveToFile refuses in the other states.
        recorder.StopRecording();
        EXPECT_TRUE(recorder.SaveToFile(File(name).c_str(), 0));
        return TempFolder::ReadFile(File(name));
    }

    std::string File(const char* name) const { return folder_.File(name); }

    // Plays frames until the recorder is idle (at most limit); how many.
    uint32_t PlayToTheEnd(uint32_t limit = 1000)
    {
        // The limit keeps a clip that fails to end from hanging the test; callers see that case as
        // a recorder still playing.
        uint32_t frames = 0;
        while (Recorder().IsPlayingBack() && frames < limit)
        {
            // Set before PlayFrame, because the handlers run inside that call and read it.
            g_frame = ++frames;
            Recorder().PlayFrame();
        }
        return frames;
    }

    // The listener, its counts kept by the test.
    void Listen(std::function<void()> whenTold = nullptr)
    {
        // The recorder owns the listener and deletes it when it is replaced or the recorder is
        // reset, so the fixture keeps no pointer to it.
        Recorder().SetListener(new CountingListener(&counts_, std::move(whenTold)));
    }

    TempFolder folder_;
    ListenerCounts counts_;
    CFrame frame_;
};

TEST_F(DemoRecorderTest, TransitionsOutsideTheirStatesChangeNothing)
{
    CDemoRecorder& recorder = Recorder();
    const std::string clip = Record("a.Demo", 1, Payloads(0));

    ASSERT_TRUE(recorder.LoadAndPlay(&frame_, File("a.Demo").c_str(), 0));
    // Ignored during playback: the state stays, and the loaded clip is still in the stream at its
    // full length.
    recorder.StartRecording();
    EXPECT_EQ(recorder.GetState(), CDemoRecorder::kPlayingBack);
    EXPECT_EQ(recorder.GetStream().GetLength(), clip.size());

    recorder.StopPlayback();
    // Taken after StopPlayback, which asks for a redraw itself, so that only the StopRecording on
    // an idle recorder is measured.
    const uint32_t redraws = g_redraws;
    recorder.StopRecording();
    EXPECT_EQ(recorder.GetState(), CDemoRecorder::kIdle);
    EXPECT_EQ(g_redraws, redraws);

    Listen();
    // StopPlayback is not tied to the playing state: called during a recording, it also leaves the
    // recorder idle and tells the listener once.
    recorder.StartRecording();
    recorder.StopPlayback();
    EXPECT_EQ(recorder.GetState(), CDemoRecorder::kIdle);
    EXPECT_EQ(counts_.told, 1u);
}

TEST_F(DemoRecorderTest, ASaveHoldsTheStreamUpToItsWritePositionAndStartsWithTheHandlerCount)
{
    const std::string saved = Record("a.Demo", 3, Payloads(0));
    const MessageStream& stream = Recorder().GetStream();
    // Saving leaves the stream as it was, so the recording can still be compared with the file
    // byte for byte.
    EXPECT_EQ(saved, std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetLength()));
    const uint32_t count = stream.GetBoundHandlerCount();
    ASSERT_GE(saved.size(), 4u);
    // The count is stored in four bytes, lowest first: 300 handlers would give 2C 01 00 00.
    EXPECT_EQ(saved.substr(0, 4), std::string({char(count), char(count >> 8), char(count >> 16), char(count >> 24)}));
}

TEST_F(DemoRecorderTest, ASaveOutsideIdleOrWithoutAPathOrFolderWritesNothing)
{
    const std::string old = Record("a.Demo", 1, Payloads(0));
    // Without this second recording a wrongly accepted save could write the same bytes again and
    // go unnoticed.
    Record("b.Demo", 2, Payloads(100)); // the stream now differs from the file
    struct Case
    {
        const char* what;
        CDemoRecorder::State state;
        std::string path;
    } cases[] = {
        {"recording", CDemoRecorder::kRecording, File("a.Demo")},
        {"playing", CDemoRecorder::kPlayingBack, File("a.Demo")},
        {"empty path", CDemoRecorder::kIdle, ""},
        {"missing folder", CDemoRecorder::kIdle, File("gone/a.Demo")},
    };
    for (const Case& c : cases)
    {
        // The state is forced instead of reached by recording or loading, so the stream keeps the
        // content of b.Demo. The last two cases are idle, which leaves the path as the only reason
        // to refuse.
        SoundTestSeams::SetDemoState(Recorder(), c.state);
        EXPECT_FALSE(Recorder().SaveToFile(c.path.c_str(), 0)) << c.what;
        SoundTestSeams::SetDemoState(Recorder(), CDemoRecorder::kIdle);
        EXPECT_EQ(TempFolder::ReadFile(File("a.Demo")), old) << c.what;
        // A refused save must not create the missing folder either.
        EXPECT_FALSE(folder_.Exists("gone")) << c.what;
    }
    EXPECT_FALSE(Recorder().SaveToFile(nullptr, 0));
}

TEST_F(DemoRecorderTest, APlaybackGivesEachRecordedFrameInOneFrameAndThenEnds)
{
    Record("a.Demo", 3, Payloads(0));
    Listen();
    CDemoRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.LoadAndPlay(&frame_, File("a.Demo").c_str(), 0));
    EXPECT_EQ(recorder.GetTargetFrame(), &frame_);
    // The loop counts in g_frame itself, so the handlers see the current frame. It makes one call
    // more than the clip has frames.
    for (g_frame = 1; g_frame <= 4; ++g_frame)
    {
        recorder.PlayFrame();
        // The third call plays the last frame and also finds the end, so playback is over after it
        // rather than one call later. The fourth call plays nothing and does not tell the listener
        // again.
        EXPECT_EQ(recorder.IsPlayingBack(), g_frame < 3) << g_frame;
        EXPECT_EQ(counts_.told, g_frame < 3 ? 0u : 1u) << g_frame;
    }
    EXPECT_EQ(g_played, Expected(3, 0));
    EXPECT_EQ(recorder.GetTargetFrame(), nullptr);
}

TEST_F(DemoRecorderTest, AClipWithoutItsLastEndOfFramePlaysTheRestInOneFrame)
{
    Record("a.Demo", 3, Payloads(0), false);
    ASSERT_TRUE(Recorder().LoadAndPlay(&frame_, File("a.Demo").c_str(), 0));
    // The end of the data closes the third frame just as a marker would, so the count is the same
    // as for a complete clip.
    EXPECT_EQ(PlayToTheEnd(), 3u);
    EXPECT_EQ(g_played, Expected(3, 0));
}

TEST_F(DemoRecorderTest, AnAppendDropsTheHandlerCountOnlyWhileUnreadBytesRemain)
{
    const std::string clip = Record("a.Demo", 2, Payloads(0));
    struct Case
    {
        const char* what;
        std::function<void()> before;
        // Bytes missing from the front of the appended clip: the four of the handler count, or
        // none.
        uint32_t dropped;
    } cases[] = {
        {"unread bytes", [&] { Recorder().LoadAndPlay(&frame_, File("a.Demo").c_str(), 0); }, 4},
        {"empty stream", [] { Recorder().Reset(); }, 0},
        {"fully read",
         [&] {
             Recorder().LoadAndPlay(&frame_, File("a.Demo").c_str(), 0);
             PlayToTheEnd();
         },
         0},
    };
    for (const Case& c : cases)
    {
        // Each case sets up its own stream, as the append of the case before has changed it.
        c.before();
        const CDemoRecorder::State state = Recorder().GetState();
        const uint32_t before = Recorder().GetStream().GetLength();
        ASSERT_TRUE(Recorder().AppendFile(File("a.Demo").c_str(), 0)) << c.what;
        const MessageStream& stream = Recorder().GetStream();
        // For a clip of 100 bytes, appending to the unread 100 gives 196, because the handler
        // count is left out; appending to an empty stream gives 100.
        EXPECT_EQ(stream.GetLength(), before + clip.size() - c.dropped) << c.what;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.GetData()) + before, clip.size() - c.dropped),
                  clip.substr(c.dropped))
            << c.what;
        EXPECT_EQ(Recorder().GetState(), state) << c.what;
    }
}

TEST_F(DemoRecorderTest, AppendedClipsPlayAsOnePlaybackInOrder)
{
    Record("a.Demo", 2, Payloads(100));
    Record("b.Demo", 1, Payloads(200));
    Record("c.Demo", 2, Payloads(300));
    Listen();
    CDemoRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.LoadAndPlay(&frame_, File("a.Demo").c_str(), 0));
    ASSERT_TRUE(recorder.AppendFile(File("b.Demo").c_str(), 0));
    ASSERT_TRUE(recorder.AppendFile(File("c.Demo").c_str(), 0));
    // The clips fill frames 1 to 2, 3, and 4 to 5. The listener is checked before every call, so a
    // notification between two clips would show; the bound of 10 only stops a runaway loop.
    for (g_frame = 1; recorder.IsPlayingBack() && g_frame <= 10; ++g_frame)
    {
        EXPECT_EQ(counts_.told, 0u) << g_frame;
        recorder.PlayFrame();
    }
    auto expected = Expected(2, 100);
    for (const auto& played : Expected(1, 200, 3))
        expected.push_back(played);
    for (const auto& played : Expected(2, 300, 4))
        expected.push_back(played);
    EXPECT_EQ(g_played, expected);
    EXPECT_EQ(counts_.told, 1u);
}

TEST_F(DemoRecorderTest, AReplacedListenerIsDeletedOnceItsNotificationIsOver)
{
    Listen();
    ListenerCounts second;
    Recorder().SetListener(new CountingListener(&second));
    // With no notification running, the replaced listener is deleted within SetListener.
    EXPECT_EQ(counts_.deleted, 1u);
    EXPECT_EQ(second.deleted, 0u);
    Recorder().SetListener(nullptr);
    EXPECT_EQ(second.deleted, 1u);

    // Replaced from inside its own notification: it returns first.
    ListenerCounts next;
    counts_ = ListenerCounts();
    // The step replaces the very listener that is running it. Deletion has to wait until Invoke
    // returns, because Invoke still uses its members after the step.
    Listen([&] {
        Recorder().SetListener(new CountingListener(&next));
        EXPECT_EQ(counts_.deleted, 0u);
    });
    // Nothing is playing here; StopPlayback tells the listener even when idle, which makes it a
    // simple trigger.
    Recorder().StopPlayback();
    EXPECT_EQ(counts_.told, 1u);
    EXPECT_EQ(counts_.deleted, 1u);
    EXPECT_EQ(next.deleted, 0u);
    // Only this second call reaches the new listener; the first one finished with the old.
    Recorder().StopPlayback();
    EXPECT_EQ(next.told, 1u);
    // Gone before its counts go out of scope.
    Recorder().SetListener(nullptr);
    EXPECT_EQ(next.deleted, 1u);
}

TEST_F(DemoRecorderTest, EachStartAndStopAsksForOneRedraw)
{
    Record("a.Demo", 1, Payloads(0));
    struct Case
    {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"start recording", [] { Recorder().StartRecording(); }},
        {"stop recording", [] { Recorder().StopRecording(); }},
        {"load", [&] { Recorder().LoadAndPlay(&frame_, File("a.Demo").c_str(), 0); }},
        {"stop playback", [] { Recorder().StopPlayback(); }},
        {"load again", [&] { Recorder().LoadAndPlay(&frame_, File("a.Demo").c_str(), 0); }},
        {"end of stream", [] { Recorder().PlayFrame(); }},
    };
    // The order of the steps matters, as each starts from the state the one before leaves. The
    // clip has a single frame, so one PlayFrame reaches its end in the last step.
    for (const Case& c : steps)
    {
        const uint32_t before = g_redraws;
        c.step();
        EXPECT_EQ(g_redraws, before + 1) << c.what;
    }
    EXPECT_FALSE(Recorder().IsPlayingBack());
}

TEST_F(DemoRecorderTest, AMissingFileChangesNothing)
{
    CDemoRecorder& recorder = Recorder();
    for (CDemoRecorder::State state : {CDemoRecorder::kIdle, CDemoRecorder::kRecording})
    {
        recorder.Reset();
        if (state == CDemoRecorder::kRecording)
            recorder.StartRecording();
        // Measured after StartRecording, so the comparison covers whatever the start itself put
        // into the stream.
        const uint32_t length = recorder.GetStream().GetLength();
        EXPECT_FALSE(recorder.LoadAndPlay(&frame_, File("none.Demo").c_str(), 0)) << state;
        EXPECT_FALSE(recorder.AppendFile(File("none.Demo").c_str(), 0)) << state;
        EXPECT_EQ(recorder.GetState(), state);
        EXPECT_EQ(recorder.GetStream().GetLength(), length) << state;
        EXPECT_EQ(recorder.GetTargetFrame(), nullptr) << state;
    }
}

TEST_F(DemoRecorderTest, ResetLeavesAnIdleEmptyRecorderWithItsHandlersAndNoListener)
{
    Record("a.Demo", 2, Payloads(0));
    const uint32_t handlers = Recorder().GetStream().GetBoundHandlerCount();
    Listen();
    ASSERT_TRUE(Recorder().LoadAndPlay(&frame_, File("a.Demo").c_str(), 0));
    Recorder().Reset();
    EXPECT_EQ(Recorder().GetState(), CDemoRecorder::kIdle);
    EXPECT_EQ(Recorder().GetStream().GetLength(), 0u);
    EXPECT_EQ(Recorder().GetTargetFrame(), nullptr);
    // Reset drops the listener without telling it, unlike StopPlayback, even though a playback was
    // under way.
    EXPECT_EQ(counts_.told, 0u);
    EXPECT_EQ(counts_.deleted, 1u);
    EXPECT_EQ(Recorder().GetStream().GetBoundHandlerCount(), handlers);
    // It records and plays as before.
    Record("b.Demo", 1, Payloads(0));
    ASSERT_TRUE(Recorder().LoadAndPlay(&frame_, File("b.Demo").c_str(), 0));
    PlayToTheEnd();
    // Only b.Demo appears: a.Demo was loaded before the reset, but no frame of it was played.
    EXPECT_EQ(g_played, Expected(1, 0));
}

TEST_F(DemoRecorderTest, AClipFromAProgramWithAnotherHandlerMorePlaysToItsEnd)
{
    std::string clip;
    {
        // Registered only inside this block. The clip is recorded with this handler bound but
        // holds no message for it, so playing it later does not need the handler.
        StreamHandlerFunction unused("!DemoRecorderTest::Unused", 3, &PayloadFromStream);
        clip = RecordElsewhere(3, Payloads(0));
    }
    WriteBytes(File("other.Demo"), clip);
    Listen();
    ReportCapture capture;
    ASSERT_TRUE(Recorder().LoadAndPlay(&frame_, File("other.Demo").c_str(), 0));
    EXPECT_EQ(PlayToTheEnd(), 3u);
    EXPECT_EQ(g_played, Expected(3, 0));
    EXPECT_EQ(counts_.told, 1u);
    EXPECT_TRUE(capture.Reports().empty());
}

// A damaged or foreign clip ends its playback like StopPlayback, with at most
// one report naming the clip, and the program goes on.
TEST_F(DemoRecorderTest, ABadClipEndsItsPlaybackWithOneReport)
{
    std::string foreignHandler;
    {
        // Gone from the registry when the block closes, so the message written to it in frame 2
        // has no handler at playback.
        StreamHandlerFunction foreign("!DemoRecorderTest::Foreign", 3, &PayloadFromStream);
        foreignHandler = RecordElsewhere(2, [&](MessageStream& stream, uint32_t frame) {
            Payloads(0)(stream, frame);
            if (frame == 2 && stream.BeginMessage(&foreign))
                stream.WriteBits(7, 16);
        });
    }
    // Recorded while the list still has three names. Frame 1 refers to index 1 and frame 2 to
    // index 2, and the latter no longer exists once the list is shortened below.
    const std::string foreignItem = RecordElsewhere(2, [](MessageStream& stream, uint32_t frame) {
        if (stream.BeginMessage(&s_itemHandler))
            stream.WriteItemRef(frame, &Names()); // Beta, then Gamma
    });
    const std::string good = Record("good.Demo", 3, Payloads(0));
    // A fixed seed gives the same bytes on every run, so a failing case can be repeated.
    uint32_t seed = 12345;
    auto random = [&seed](size_t size) {
        std::string bytes;
        for (size_t i = 0; i < size; ++i)
        {
            // The multiplication wraps at 32 bits, as unsigned arithmetic does. The top byte is
            // used because the low bits of such a generator repeat after short cycles.
            seed = seed * 1664525u + 1013904223u;
            bytes += char(seed >> 24);
        }
        return bytes;
    };

    struct Case
    {
        std::string what;
        std::string bytes;
        // Random or cut bytes may happen to end quietly, for instance where only the last end
        // marker is lost, so no report is demanded for them.
        bool reported; // else at most one report
    };
    // The UTF-16 case passes its length of 4 because the bytes end in a zero. They are a
    // little-endian byte order mark followed by an exclamation mark.
    std::vector<Case> cases = {
        {"a handler this program lacks", foreignHandler, true},
        {"an item this program lacks", foreignItem, true},
        {"random bytes", random(64), false},
        {"random bytes after the handler count", good.substr(0, 4) + random(64), false},
        {"a UTF-16 name", good.substr(0, 5) + std::string("\xFF\xFE!\0", 4), true},
    };
    // Tries every shorter, non-empty beginning of the good clip, so the data ends once at each
    // possible byte.
    for (size_t cut = 1; cut < good.size(); ++cut)
        cases.push_back({"cut after byte " + std::to_string(cut), good.substr(0, cut), false});

    for (const Case& c : cases)
    {
        WriteBytes(File("bad.Demo"), c.bytes);
        // Shortened only now, after foreignItem was recorded with Gamma in the list.
        Names().names = {"Alpha", "Beta"};
        // Cleared before Listen, which deletes the previous round's listener; deleted can
        // therefore be 1 already, and only told is checked.
        counts_ = ListenerCounts();
        Listen();
        ReportCapture capture;
        // The result holds an exit code only if the code inside tried to end the program, so an
        // empty one shows that the program goes on.
        const std::optional<int> exit = capture.Run([&] {
            // A failing ASSERT leaves only this lambda; the checks after it still run.
            ASSERT_TRUE(Recorder().LoadAndPlay(&frame_, File("bad.Demo").c_str(), 0));
            PlayToTheEnd();
        });
        EXPECT_FALSE(exit.has_value()) << c.what;
        // Also catches a playback that stopped only because PlayToTheEnd reached its limit.
        EXPECT_FALSE(Recorder().IsPlayingBack()) << c.what;
        EXPECT_EQ(counts_.told, 1u) << c.what;
        EXPECT_LE(capture.Reports().size(), 1u) << c.what;
        if (c.reported)
        {
            ASSERT_EQ(capture.Reports().size(), 1u) << c.what;
            EXPECT_NE(capture.Reports()[0].text.find(File("bad.Demo")), std::string::npos) << capture.Reports()[0].text;
        }
    }
}

TEST_F(DemoRecorderTest, TheReportNamesTheQueuedClipBeingRead)
{
    Record("first.Demo", 2, Payloads(0));
    std::string foreign;
    {
        StreamHandlerFunction extra("!DemoRecorderTest::Foreign", 3, &PayloadFromStream);
        // One message without content is enough, since the missing handler is what must be
        // reported.
        foreign = RecordElsewhere(1, [&](MessageStream& stream, uint32_t) { stream.BeginMessage(&extra); });
    }
    WriteBytes(File("second.Demo"), foreign);
    ReportCapture capture;
    ASSERT_TRUE(Recorder().LoadAndPlay(&frame_, File("first.Demo").c_str(), 0));
    ASSERT_TRUE(Recorder().AppendFile(File("second.Demo").c_str(), 0));
    PlayToTheEnd();
    // The first clip plays completely before the fault in the second one is met.
    EXPECT_EQ(g_played, Expected(2, 0));
    ASSERT_EQ(capture.Reports().size(), 1u);
    // The name must be that of the appended file, although playback was started with first.Demo.
    EXPECT_NE(capture.Reports()[0].text.find("second.Demo"), std::string::npos) << capture.Reports()[0].text;
    EXPECT_NE(capture.Reports()[0].text.find("!DemoRecorderTest::Foreign"), std::string::npos)
        << capture.Reports()[0].text;
}
} // namespace
