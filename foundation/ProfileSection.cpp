/*
 * Measures nested sections of code in clock ticks and keeps rolling per-frame sums for each.
 * Sections add themselves to one shared state, which also holds the innermost running section and
 * a depth that decides whether starts are measured. Starting a section pauses the one around it
 * and stopping resumes it, so starts and stops must pair up in strict nesting. The frame end files
 * each section's ticks into its history, then applies pending focus changes and on/off requests.
 */
#include "foundation/ProfileSection.h"

#include <cstring>
#include <vector>

#include "foundation/TestSeams.h"
#include "platform/Clock.h"

bool g_profilingOn = false;

namespace
{

struct ProfilerState
{
    bool requestedOn = false;
    bool requestPending = false;
    // Measuring happens only above 0: it rests at 1 with no focus, or at 0 when some section has
    // focus, and each running focused section adds 1.
    int depth = 1;
    ProfileSection* running = nullptr;
    ProfilerCounterFn counter = nullptr;
    std::vector<ProfileSection*> sections;
};

// Built on first use: sections are static objects in many files and may be
// constructed before this file's statics.
ProfilerState& State()
{
    // Never deleted, so code running during static destruction can still reach it.
    static ProfilerState* s = new ProfilerState;
    return *s;
}

uint64_t Now()
{
    ProfilerState& st = State();
    return st.counter ? st.counter() : Clock_GetCounter();
}

ProfileSection& Everything()
{
    static ProfileSection s("Everything", 0, 0.0f);
    return s;
}

ProfileSection& Nothing()
{
    static ProfileSection s("Nothing", 0, 0.0f);
    return s;
}

// The two built-in sections come first in the list.
void EnsureBuiltIns()
{
    Everything();
    Nothing();
}

} // namespace

ProfileSection::ProfileSection(const char* name, uint32_t flags, float scale)
    : m_name(name), m_flags(flags), m_scale(scale == 0.0f ? 1000.0f : scale)
{
    ProfilerState& st = State();
    // The name test stops recursion: the first section to register builds Everything, whose own
    // constructor finds the list still empty.
    if (st.sections.empty() && std::strcmp(name, "Everything") != 0)
        EnsureBuiltIns();
    // The list keeps a bare pointer that is never removed, so a section must outlive all use of
    // the profiler.
    st.sections.push_back(this);
    EndFrame();
}

// Example: an outer section runs from 100 to 180 and an inner one from 130 to 150. The outer gets
// 80 inclusive and 30 + 30 = 60 exclusive ticks, the inner 20 of both.
void ProfileSection::StartMeasured()
{
    ProfilerState& st = State();
    if (m_focus)
        ++st.depth;
    if (st.depth > 0)
    {
        // Recursive starts only raise the nesting count, so the outermost pair alone counts as a
        // call and adds time.
        if (m_nesting == 0)
        {
            const uint64_t now = Now();
            m_startTime = m_resumeTime = now;
            ++m_calls;
            if (st.running)
            {
                st.running->m_exclusiveTicks += static_cast<uint32_t>(now - st.running->m_resumeTime);
                st.running->m_resumeTime = 0;
            }
            m_parent = st.running;
            st.running = this;
        }
        ++m_nesting;
    }
}

void ProfileSection::StopMeasured()
{
    ProfilerState& st = State();
    if (st.depth > 0 && m_nesting > 0)
    {
        if (--m_nesting == 0)
        {
            const uint64_t now = Now();
            m_inclusiveTicks += static_cast<uint32_t>(now - m_startTime);
            m_exclusiveTicks += static_cast<uint32_t>(now - m_resumeTime);
            m_startTime = m_resumeTime = 0;
            st.running = m_parent;
            if (m_parent)
                m_parent->m_resumeTime = now;
        }
    }
    // Lowered after the test above, mirroring the start, so a focused section measures itself.
    if (m_focus)
        --st.depth;
}

void ProfileSection::EndFrame()
{
    if (m_historyCount < kHistoryFrames)
    {
        ++m_historyCount;
    }
    else
    {
        // Once the ring is full, the oldest entry leaves the sums before its slot is overwritten.
        m_exclusiveSum -= m_exclusiveHistory[m_historyPosition];
        m_inclusiveSum -= m_inclusiveHistory[m_historyPosition];
        m_callSum -= m_callHistory[m_historyPosition];
    }
    m_exclusiveHistory[m_historyPosition] = m_exclusiveTicks;
    m_inclusiveHistory[m_historyPosition] = m_inclusiveTicks;
    m_callHistory[m_historyPosition] = m_calls;
    m_exclusiveSum += m_exclusiveTicks;
    m_inclusiveSum += m_inclusiveTicks;
    m_callSum += m_calls;
    m_historyPosition = (m_historyPosition + 1) % kHistoryFrames;

    m_startTime = m_resumeTime = 0;
    m_inclusiveTicks = m_exclusiveTicks = m_calls = m_nesting = 0;
}

void ProfileSection::ClearHistory()
{
    // Old slots may keep their values: with the count back at 0, they are overwritten before being
    // subtracted.
    m_historyCount = m_historyPosition = 0;
    m_exclusiveSum = m_inclusiveSum = m_callSum = 0;
}

void Profiler_BeginFrame()
{
    EnsureBuiltIns();
    ProfilerState& st = State();
    if (!g_profilingOn)
        return;
    const int saved = st.depth;
    // Forced above 0 so that Everything is measured even when focus lies elsewhere.
    st.depth = Everything().m_focus ? 2 : 1;
    Everything().Start();
    st.depth = saved;
}

void Profiler_EndFrame()
{
    EnsureBuiltIns();
    ProfilerState& st = State();
    bool focusChanged = false;
    bool anyFocus = false;
    if (g_profilingOn)
    {
        const int saved = st.depth;
        st.depth = 1;
        Everything().Stop();
        st.depth = saved;
        for (ProfileSection* s : st.sections)
        {
            s->EndFrame();
            if (s->m_requestedFocus != s->m_focus)
            {
                // Changed only between frames, since a change between a start and its stop would
                // unbalance the depth.
                s->m_focus = s->m_requestedFocus;
                focusChanged = true;
            }
        }
    }
    for (ProfileSection* s : st.sections)
        anyFocus = anyFocus || s->m_focus;
    st.depth = anyFocus ? 0 : 1;

    auto resetAll = [&st] {
        for (ProfileSection* s : st.sections)
        {
            s->EndFrame();
            s->ClearHistory();
        }
    };

    if (st.requestPending)
    {
        st.requestPending = false;
        g_profilingOn = st.requestedOn;
        if (!g_profilingOn)
            return;
        Everything().Start();
        Nothing().Start();
        Nothing().Stop();
        Everything().Stop();
        Nothing().EndFrame();
        Nothing().ClearHistory();
        resetAll();
    }
    else if (focusChanged)
    {
        resetAll();
    }
}

// Takes effect at the next frame end; the last request before it wins.
void Profiler_RequestSwitch(bool on)
{
    State().requestedOn = on;
    State().requestPending = true;
}

bool Profiler_IsOn()
{
    return g_profilingOn;
}

uint32_t Profiler_GetSectionCount()
{
    EnsureBuiltIns();
    return static_cast<uint32_t>(State().sections.size());
}

ProfileSection* Profiler_GetSection(uint32_t index)
{
    EnsureBuiltIns();
    const auto& v = State().sections;
    return index < v.size() ? v[index] : nullptr;
}

ProfileSection* Profiler_FindSection(const char* name)
{
    EnsureBuiltIns();
    for (ProfileSection* s : State().sections)
        if (std::strcmp(s->GetName(), name) == 0)
            return s;
    return nullptr;
}

// Null returns to the platform clock. Switching while a section runs would subtract readings of
// two different counters.
void Profiler_SetCounterSource(ProfilerCounterFn fn)
{
    State().counter = fn;
}
