#include "sound/DemoRecorderStandIn.h"

void CDemoRecorder::Reset()
{
    m_state = kIdle;
    m_stream.Clear();
    m_stream.ResetItemTables();
    m_target = nullptr;
}

CDemoRecorder& GetDemoRecorder()
{
    static CDemoRecorder* recorder = new CDemoRecorder;
    return *recorder;
}
