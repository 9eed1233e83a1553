#pragma once
// Frame profiler: named code sections bracketed by Start/Stop. Profiling is
// off for the whole run unless a developer requests it, so Start and Stop cost
// one test of a global byte and may stay in the hottest code.
#include <cstdint>

class ProfileSection
{
public:
    static constexpr uint32_t kHistoryFrames = 90;

    ProfileSection(const char* name, uint32_t flags, float scale);
    ProfileSection(const ProfileSection&) = delete;
    ProfileSection& operator=(const ProfileSection&) = delete;

    inline void Start();
    inline void Stop();
    void EndFrame();

    // The frame counters and histories, for tests and developer displays.
    const char* GetName() const { return m_name; }
    uint32_t GetFlags() const { return m_flags; }
    float GetScale() const { return m_scale; }
    uint32_t GetInclusiveTicks() const { return m_inclusiveTicks; }
    uint32_t GetExclusiveTicks() const { return m_exclusiveTicks; }
    uint32_t GetCalls() const { return m_calls; }
    uint32_t GetNesting() const { return m_nesting; }
    uint32_t GetHistoryCount() const { return m_historyCount; }
    uint32_t GetHistoryPosition() const { return m_historyPosition; }
    uint64_t GetExclusiveSum() const { return m_exclusiveSum; }
    uint64_t GetInclusiveSum() const { return m_inclusiveSum; }
    uint64_t GetCallSum() const { return m_callSum; }
    void RequestFocus(bool on) { m_requestedFocus = on ? 1 : 0; }
    bool HasFocus() const { return m_focus != 0; }

private:
    friend void Profiler_EndFrame();
    friend void Profiler_BeginFrame();
    void StartMeasured();
    void StopMeasured();
    void ClearHistory();

    const char* m_name;
    uint32_t m_flags;
    uint64_t m_startTime = 0;
    uint32_t m_inclusiveTicks = 0;
    uint64_t m_resumeTime = 0;
    uint32_t m_exclusiveTicks = 0;
    uint32_t m_calls = 0;
    uint32_t m_nesting = 0;
    ProfileSection* m_parent = nullptr;
    uint32_t m_historyCount = 0;
    uint32_t m_historyPosition = 0;
    uint64_t m_exclusiveHistory[kHistoryFrames] = {};
    uint64_t m_exclusiveSum = 0;
    uint64_t m_inclusiveHistory[kHistoryFrames] = {};
    uint64_t m_inclusiveSum = 0;
    uint64_t m_callHistory[kHistoryFrames] = {};
    uint64_t m_callSum = 0;
    float m_scale;
    uint8_t m_requestedFocus = 0;
    uint8_t m_focus = 0;
};

// The global switch; read inline by Start and Stop.
extern bool g_profilingOn;

inline void ProfileSection::Start()
{
    if (g_profilingOn)
        StartMeasured();
}

inline void ProfileSection::Stop()
{
    if (g_profilingOn)
        StopMeasured();
}

// Brackets a scope with a section's Start and Stop.
class ProfileScope
{
public:
    explicit ProfileScope(ProfileSection& s) : m_section(s) { m_section.Start(); }
    ~ProfileScope() { m_section.Stop(); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    ProfileSection& m_section;
};

void Profiler_BeginFrame();
void Profiler_EndFrame();

// Asks the next frame end to switch profiling on or off (a developer hook; the
// game never calls it).
void Profiler_RequestSwitch(bool on);
bool Profiler_IsOn();

// The registered sections in order of construction.
uint32_t Profiler_GetSectionCount();
ProfileSection* Profiler_GetSection(uint32_t index);
ProfileSection* Profiler_FindSection(const char* name);
