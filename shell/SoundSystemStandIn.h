#pragma once
// Stand-ins for the sound system, the music stream and the sound list
// "Sounds": recorders of what the shell asks of them, until the sound
// library replaces them. Tests read the counts and the names.
#include <string>
#include <vector>

class SoundSystemStandIn
{
public:
    void Init() { ++m_inits; }
    void ApplySavedSettings() { ++m_settingsApplied; }
    void AdvanceFrame() { ++m_frames; }
    void RunShutdownHandlers() { ++m_shutdownHandlers; }
    void Shutdown() { ++m_shutdowns; }
    void StopAllSounds();

    int GetInitCount() const { return m_inits; }
    int GetSettingsAppliedCount() const { return m_settingsApplied; }
    int GetFrameCount() const { return m_frames; }
    int GetShutdownHandlersCount() const { return m_shutdownHandlers; }
    int GetShutdownCount() const { return m_shutdowns; }
    int GetStopAllSoundsCount() const { return m_stopAllSounds; }
    // Called on every StopAllSounds, so a test can see it from a process
    // that is about to end.
    void SetStopAllSoundsObserver(void (*observer)()) { m_observer = observer; }
    void Reset() { *this = SoundSystemStandIn(); }

private:
    int m_inits = 0;
    int m_settingsApplied = 0;
    int m_frames = 0;
    int m_shutdownHandlers = 0;
    int m_shutdowns = 0;
    int m_stopAllSounds = 0;
    void (*m_observer)() = nullptr;
};

SoundSystemStandIn& GetSoundSystem();

class MusicStreamStandIn
{
public:
    // Whether the music file list holds the name; it holds what tests put
    // there (nothing by default).
    bool HasFile(const char* name) const;
    void Reset(const char* name) { m_pending = name ? name : ""; }
    void ApplyState() { ++m_applied; }
    void Update(float seconds) { m_time += seconds; }

    const std::string& GetPendingFile() const { return m_pending; }
    int GetApplyCount() const { return m_applied; }
    double GetTime() const { return m_time; }
    void AddFile(const char* name) { m_files.emplace_back(name); }
    void Clear() { *this = MusicStreamStandIn(); }

private:
    std::vector<std::string> m_files;
    std::string m_pending;
    int m_applied = 0;
    double m_time = 0.0;
};

MusicStreamStandIn& GetMusicStream();

class SoundListStandIn
{
public:
    void Reload(const char* name, const char* folder, const char* extension1, const char* extension2);
    // False: no sound is ever present; the name is recorded.
    bool PlayByName(const char* name);

    int GetReloadCount() const { return m_reloads; }
    const std::string& GetReloadText() const { return m_reloadText; }
    const std::vector<std::string>& GetPlayed() const { return m_played; }
    void Clear() { *this = SoundListStandIn(); }

private:
    int m_reloads = 0;
    std::string m_reloadText;
    std::vector<std::string> m_played;
};

SoundListStandIn& GetSoundList();
