#include "sound/CDemoRecorder.h"

#include <string>

#include "foundation/CFile.h"
#include "foundation/DataError.h"
#include "foundation/DString.h"
#include "objects/BoundMethodAction.h"
#include "objects/StreamHandlerRegistration.h"

namespace
{
// A stream's length is 32-bit; a recording never comes near this.
constexpr uint64_t kMaxStreamBytes = uint64_t(1) << 31;

DemoRecorderRedrawFn g_redraw = nullptr;

void RequestRedraw()
{
    if (g_redraw)
        g_redraw();
}

void EndOfFrameFromStream(MessageStream&)
{
    GetDemoRecorder().MarkEndOfFrame();
}

// The first message of every recording: the reader forgets what it knew, as
// the writer did after writing it.
void ReInitFromStream(MessageStream&)
{
    GetDemoRecorder().GetStream().ResetItemTables();
}

StreamHandlerFunction s_endOfFrameHandler("!EndOfFrameBlockReader", StreamHandlerRegistration::kDemoHandlerFlags,
                                          &EndOfFrameFromStream);
StreamHandlerFunction s_reInitHandler("!CDemoRecorder::ReInitFromStream", StreamHandlerRegistration::kDemoHandlerFlags,
                                      &ReInitFromStream);

// Bad data in a played clip fails the read instead of ending the program,
// whatever way the dispatch loop is left.
class FailingModeScope
{
public:
    explicit FailingModeScope(MessageStream& stream) : m_stream(stream)
    {
        m_stream.ClearFailure();
        m_stream.SetFailingMode(true);
    }
    ~FailingModeScope() { m_stream.SetFailingMode(false); }
    FailingModeScope(const FailingModeScope&) = delete;
    FailingModeScope& operator=(const FailingModeScope&) = delete;

private:
    MessageStream& m_stream;
};
} // namespace

void DemoRecorder_SetHooks(DemoRecorderRedrawFn hook)
{
    g_redraw = hook;
}

CDemoRecorder& GetDemoRecorder()
{
    // Made after the static registrations, so every handler gets bound.
    static CDemoRecorder recorder;
    return recorder;
}

CDemoRecorder::CDemoRecorder()
{
    StreamHandlerRegistry::Bind(m_stream, 0);
}

CDemoRecorder::~CDemoRecorder()
{
    delete m_listener;
    for (BoundMethodAction* retired : m_retired)
        delete retired;
}

// --- recording ------------------------------------------------------------------------------

void CDemoRecorder::StartRecording()
{
    if (m_state != kIdle)
        return;
    m_state = kRecording;
    m_stream.Clear();
    m_stream.ResetItemTables();
    m_stream.BeginMessage(&s_reInitHandler, 4);
    // The reader resets here too, so the first recorded call announces the
    // handler list again.
    m_stream.ResetItemTables();
    m_clips.clear();
    RequestRedraw();
}

void CDemoRecorder::StopRecording()
{
    if (m_state != kRecording)
        return;
    m_state = kIdle;
    RequestRedraw();
}

void CDemoRecorder::EndFrame()
{
    if (m_state == kRecording)
        m_stream.BeginMessage(&s_endOfFrameHandler, 4);
}

bool CDemoRecorder::SaveToFile(const char* path, uint32_t flags)
{
    if (m_state != kIdle || !path || !*path)
        return false;
    CFile file;
    if (!file.Open(path, flags | kFileCreate | kFileWrite))
        return false;
    const uint32_t length = m_stream.GetLength();
    if (length && file.Write(m_stream.GetData(), length) != length)
    {
        file.Abandon();
        return false;
    }
    return file.Close();
}

// --- playback -------------------------------------------------------------------------------

bool CDemoRecorder::ReadClip(const char* path, uint32_t flags, std::vector<uint8_t>& bytes)
{
    if (!path)
        return false;
    CFile file;
    if (!file.Open(path, flags | kFileRead))
        return false;
    const uint32_t size = file.GetSize();
    if (size > kMaxStreamBytes)
        return false;
    bytes.resize(size);
    return size == 0 || file.Read(bytes.data(), size) == size;
}

bool CDemoRecorder::LoadAndPlay(CFrameInterface* frame, const char* path, uint32_t flags)
{
    std::vector<uint8_t> bytes;
    if (!ReadClip(path, flags, bytes))
        return false;
    m_stream.ResetItemTables();
    m_state = kPlayingBack;
    RequestRedraw();
    m_stream.Clear();
    m_target = frame;
    // Short of memory the stream stays empty and the playback ends at once.
    m_stream.WriteBytes(bytes.data(), uint32_t(bytes.size()));
    m_clips.assign(1, Clip{0, path});
    m_endOfFrame = false;
    return true;
}

bool CDemoRecorder::AppendFile(const char* path, uint32_t flags)
{
    std::vector<uint8_t> bytes;
    if (!ReadClip(path, flags, bytes))
        return false;
    // The handler list is announced already while the first clip is read.
    uint32_t skip = 0;
    if (m_stream.HasBytes(1))
        skip = bytes.size() < 4 ? uint32_t(bytes.size()) : 4;
    const uint32_t added = uint32_t(bytes.size()) - skip;
    if (uint64_t(m_stream.GetLength()) + added > kMaxStreamBytes)
        return false;
    m_clips.push_back(Clip{m_stream.GetLength(), path});
    m_stream.WriteBytes(bytes.data() + skip, added);
    return true;
}

void CDemoRecorder::PlayFrame()
{
    if (m_state != kPlayingBack)
        return;
    m_endOfFrame = false;
    bool failed = false;
    uint32_t messageStart = 0;
    {
        FailingModeScope failing(m_stream);
        while (m_state == kPlayingBack && m_stream.HasBytes(1))
        {
            messageStart = m_stream.GetReadPosition();
            m_stream.DispatchNext();
            // A message of this program reads at least its handler's index:
            // one that reads nothing would play forever.
            if (m_stream.HasFailed() || m_stream.GetReadPosition() == messageStart)
            {
                failed = true;
                break;
            }
            if (m_endOfFrame)
                break;
        }
    }
    if (m_state != kPlayingBack)
        return; // a handler ended it
    if (failed)
    {
        ReportBadClip(messageStart);
        return;
    }
    if (!m_stream.HasBytes(1))
        EndPlayback();
}

void CDemoRecorder::StopPlayback()
{
    EndPlayback();
}

void CDemoRecorder::EndPlayback()
{
    m_state = kIdle;
    // The frame belongs to the game, which may go before the recorder.
    m_target = nullptr;
    TellListener();
    RequestRedraw();
}

void CDemoRecorder::ReportBadClip(uint32_t messageStart)
{
    const char* clip = "(recording)";
    for (const Clip& candidate : m_clips)
        if (candidate.start <= messageStart)
            clip = candidate.path.c_str();
    DString text;
    text.Format("The demo \"%s\" cannot be played on: %s.", clip,
                m_stream.HasFailed() ? m_stream.GetFailure().CStr() : "a message without data");
    m_stream.ClearFailure();
    EndPlayback();
    ShowMessageBox("Demo Playback", text.CStr());
}

// --- the listener ----------------------------------------------------------------------------

void CDemoRecorder::SetListener(BoundMethodAction* listener)
{
    BoundMethodAction* old = m_listener;
    m_listener = listener;
    if (!old || old == listener)
        return;
    // The one being told may be this one: it goes when the telling is over.
    if (m_telling)
        m_retired.push_back(old);
    else
        delete old;
}

void CDemoRecorder::TellListener()
{
    BoundMethodAction* listener = m_listener;
    if (!listener)
        return;
    ++m_listenerCalls;
    ++m_telling;
    listener->Invoke();
    if (--m_telling == 0)
    {
        for (BoundMethodAction* retired : m_retired)
            delete retired;
        m_retired.clear();
    }
}

void CDemoRecorder::Reset()
{
    m_state = kIdle;
    m_stream.Clear();
    m_stream.ResetItemTables();
    m_stream.ClearFailure();
    m_stream.SetFailingMode(false);
    m_target = nullptr;
    SetListener(nullptr);
    m_clips.clear();
    m_endOfFrame = false;
    m_listenerCalls = 0;
}
