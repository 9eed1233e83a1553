#pragma once
// The demo recorder: records a game as the drawing and sound calls that play
// makes (messages to named stream handlers, each frame closed by an
// end-of-frame message) and plays such a recording back by dispatching the
// messages again. A demo file is the stream's bytes, nothing else.
#include <cstdint>
#include <string>
#include <vector>

#include "objects/MessageStream.h"

class BoundMethodAction;
class CFrameInterface;

// The full redraw the recorder asks for when recording or playback starts or
// stops. The game lies above this folder: it installs its request while it
// exists; null (the default) asks nothing.
using DemoRecorderRedrawFn = void (*)();
void DemoRecorder_SetHooks(DemoRecorderRedrawFn hook);

class CDemoRecorder
{
public:
    enum State : uint32_t
    {
        kRecording = 0,
        kPlayingBack = 1,
        kIdle = 2
    };

    // Idle, no listener, the stream bound to every registered handler.
    CDemoRecorder();
    ~CDemoRecorder();
    CDemoRecorder(const CDemoRecorder&) = delete;
    CDemoRecorder& operator=(const CDemoRecorder&) = delete;

    // From idle only: an emptied stream that starts with the re-init message.
    void StartRecording();
    // From recording only; the recorded bytes stay.
    void StopRecording();
    // Idle only, a path given: the stream's bytes up to its write position,
    // saved through a temporary file (a failed save leaves the old file).
    bool SaveToFile(const char* path, uint32_t flags);
    // Starts playing the file into frame, from any state; false (and nothing
    // changed) when the file does not open or would not fit the stream.
    bool LoadAndPlay(CFrameInterface* frame, const char* path, uint32_t flags);
    // Queues the file behind what is being played, without its handler count
    // while unread bytes remain; the state does not change.
    bool AppendFile(const char* path, uint32_t flags);
    // The game's draw step: plays one frame's messages while playing.
    void PlayFrame();
    // The game's draw step after its drawing: ends the frame while recording.
    void EndFrame();
    // Idle from any state; the listener is told and a redraw asked.
    void StopPlayback();
    // Owned; the old listener is deleted (after a notification in progress).
    void SetListener(BoundMethodAction* listener);

    State GetState() const { return m_state; }
    bool IsRecording() const { return m_state == kRecording; }
    bool IsPlayingBack() const { return m_state == kPlayingBack; }

    // Recorded calls are written here; playback reads them back from it.
    MessageStream& GetStream() { return m_stream; }
    // The stream while recording, else null: what a recorded call writes to.
    MessageStream* GetRecordingStream() { return IsRecording() ? &m_stream : nullptr; }

    // The playback frame, where replayed drawing lands; null when no
    // playback runs.
    CFrameInterface* GetTargetFrame() const { return m_target; }
    void SetTargetFrame(CFrameInterface* frame) { m_target = frame; }

    // Idle, stream emptied, item tables reset, no playback frame, no
    // listener (deleted): the state at start-up, handlers still bound.
    void Reset();

    // How often a listener was told that playback ended, since the last Reset.
    uint32_t GetListenerCalls() const { return m_listenerCalls; }

    // The end-of-frame handler's mark.
    void MarkEndOfFrame() { m_endOfFrame = true; }

private:
    friend struct SoundTestSeams;

    struct Clip
    {
        uint32_t start;
        std::string path;
    };

    // Reads the whole file; false when it does not open, is read short or
    // is longer than a stream can hold.
    static bool ReadClip(const char* path, uint32_t flags, std::vector<uint8_t>& bytes);
    void EndPlayback();
    void TellListener();
    void ReportBadClip(uint32_t messageStart);

    State m_state = kIdle;
    MessageStream m_stream;
    CFrameInterface* m_target = nullptr;
    BoundMethodAction* m_listener = nullptr;
    // Listeners replaced during a notification, deleted when it returns.
    std::vector<BoundMethodAction*> m_retired;
    uint32_t m_telling = 0;
    uint32_t m_listenerCalls = 0;
    bool m_endOfFrame = false;
    // Where each loaded or appended file starts in the stream, for reports.
    std::vector<Clip> m_clips;
};

// The one recorder of the program, made on first use and freed at exit.
CDemoRecorder& GetDemoRecorder();
