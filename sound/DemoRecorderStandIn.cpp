/*
 * Tracks whether a demo plays and into which frame, without reading file contents: a file counts
 * as playable or appendable when it opens, and appending changes no state.
 */
#include "sound/DemoRecorderStandIn.h"

#include "foundation/CFile.h"
#include "foundation/FileFlags.h"

namespace
{
bool Opens(const char* path, uint32_t flags)
{
    CFile file;
    return path && *path && file.Open(path, flags | kFileRead);
}
} // namespace

void CDemoRecorder::Reset()
{
    m_state = kIdle;
    m_stream.Clear();
    m_stream.ResetItemTables();
    m_target = nullptr;
}

bool CDemoRecorder::LoadAndPlay(CFrameInterface* frame, const char* path, uint32_t flags)
{
    // Tested before any member changes, so a failed open leaves the state and target as they were.
    if (!Opens(path, flags))
        return false;
    m_state = kPlayingBack;
    m_target = frame;
    return true;
}

bool CDemoRecorder::AppendFile(const char* path, uint32_t flags)
{
    return Opens(path, flags);
}

CDemoRecorder& GetDemoRecorder()
{
    static CDemoRecorder* recorder = new CDemoRecorder;
    return *recorder;
}
