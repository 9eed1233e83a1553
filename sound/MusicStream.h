#pragma once
// The global music stream: one stream player that plays the files of
// "Music/" one after another in shuffled order while it is enabled and the
// music volume is above -3333, and the list of those files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "objects/ShuffledFileList.h"
#include "sound/StreamPlayer.h"

class MusicFileList
{
public:
    // The wav and ogg files of "Music/", filled shuffled on the stream's first use.
    static ShuffledFileList& Get();
    // The index of the name; else of the name with the other of ".wav" and
    // ".ogg"; else of an alias's target. kNoIndex when none holds it.
    static uint32_t Find(const char* name);
    static void AddAlias(const char* alias, const char* name);
    static void ClearAliases();

private:
    static std::vector<std::pair<std::string, std::string>>& Aliases();
};

class MusicStream
{
public:
    static constexpr int32_t kOff = -3333;

    StreamPlayer& GetPlayer() { return m_player; }
    int32_t GetMusicVolume() const { return m_musicVolume; }
    void SetMusicVolume(int32_t volume) { m_musicVolume = volume; }
    bool IsEnabled() const { return m_enabled; }

    // The name (empty for null) becomes pending and the stream is enabled.
    void Reset(const char* name);
    // Services the player, then starts, keeps or stops the music to match
    // the enabled flag, the volume and the pending name.
    void ApplyState();
    void Update(float seconds);
    // Keeps the playing file when it is the named one, else starts the named
    // file (or the next of the shuffled order when the list lacks it).
    bool PlayFile(const char* name);
    // The sound system's shutdown handler: destroys the global stream.
    static void Shutdown();

private:
    StreamPlayer m_player;
    int32_t m_musicVolume = 0;
    std::string m_pending;
    bool m_enabled = false;
};

// The global stream, made on first use (and its shutdown handler registered).
MusicStream& GetMusicStream();
// Whether the global stream exists (shutdown removes it).
bool MusicStream_Exists();
