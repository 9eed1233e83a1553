#pragma once
// Stand-in for the front end's demo recorder, which the "Front end" issues
// of the demo recorder replace (this file goes then). Sound and play only
// ask it whether a demo is being recorded or played back, write their calls
// into its stream, and draw replayed calls into its target frame.

#include <cstdint>

#include "objects/MessageStream.h"

class CFrameInterface;

class CDemoRecorder
{
public:
    enum State : int { kRecording = 0, kPlayingBack = 1, kIdle = 2 };

    State GetState() const { return m_state; }
    void SetState(State state) { m_state = state; }
    bool IsRecording() const { return m_state == kRecording; }
    bool IsPlayingBack() const { return m_state == kPlayingBack; }

    // Recorded calls are written here; playback reads them back from it.
    MessageStream& GetStream() { return m_stream; }
    // The stream while recording, else null: what a recorded call writes to.
    MessageStream* GetRecordingStream() { return IsRecording() ? &m_stream : nullptr; }

    // Where replayed drawing lands during playback; null otherwise.
    CFrameInterface* GetTargetFrame() const { return m_target; }
    void SetTargetFrame(CFrameInterface* frame) { m_target = frame; }

    // Idle, empty stream, no target: the state at start-up (tests call it).
    void Reset();

    // The stand-in's file calls, for the commercials: LoadAndPlay opens the
    // file (read added to the flags) and, when it opens, plays into the
    // frame; AppendFile says whether its file opens. Neither reads a byte.
    bool LoadAndPlay(CFrameInterface* frame, const char* path, uint32_t flags);
    bool AppendFile(const char* path, uint32_t flags);

private:
    State m_state = kIdle;
    MessageStream m_stream;
    CFrameInterface* m_target = nullptr;
};

// The one recorder of the program, made on first use.
CDemoRecorder& GetDemoRecorder();
