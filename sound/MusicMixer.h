#pragma once
// The in-game music: three slots (full mix, medium mix, ambient), each
// naming a song of the music file list, and a mixer that cross-fades from
// the playing song to the song of the slot the game asks for. A switch
// starts the new song at the position the playing one has reached, so that
// a change between mixes of one piece does not restart it; only a song
// newly set in its slot starts from its beginning.
#include <cstdint>

#include "objects/CListItemProperty.h"
#include "objects/CObject.h"
#include "sound/StreamPlayer.h"

// A song: an index of the music file list, written by name. Asking for the
// list makes sure the music stream (which fills it) exists.
class CMusicSongProperty : public CListItemPropertyBase
{
public:
    CMusicSongProperty(const char* name, TypedMember<uint32_t> member, uint32_t editorFlags);

    CPropertyDescriptor* Clone() const override;
    VirtualArrayBase* GetList() const override;
};

// The music of a background definition and of the mixer.
class CMusicMixerData : public CObject
{
    DECLARE_CLASS(CMusicMixerData)
public:
    // The slots.
    static constexpr uint32_t kFullMix = 0;
    static constexpr uint32_t kMediumMix = 1;
    static constexpr uint32_t kAmbient = 2;
    static constexpr uint32_t kSlots = 3;

    // 0 seconds and item 0 in every slot; a file read replaces them.
    CMusicMixerData();
    ~CMusicMixerData() override;

    float GetSwitchSeconds() const { return m_switchSeconds; }
    void SetSwitchSeconds(float seconds) { m_switchSeconds = seconds; }
    // Item 0 for a slot out of range.
    uint32_t GetSong(uint32_t slot) const;
    void SetSong(uint32_t slot, uint32_t song);

private:
    static void RegisterProperties(CClassInfo& info);

    float m_switchSeconds = 0.0f;
    uint32_t m_fullMix = 0;
    uint32_t m_mediumMix = 0;
    uint32_t m_ambient = 0;
};

class CMusicMixer : public CObject
{
    DECLARE_CLASS(CMusicMixer)
public:
    CMusicMixer();
    ~CMusicMixer() override;

    // Stores a different song in the slot and marks the slot changed (true);
    // the same song clears the mark (false). Other slots change nothing.
    bool SetSong(uint32_t slot, uint32_t song);
    // SetSong for every slot, then the data's switch time.
    void ApplyData(const CMusicMixerData& data);
    // Cross-fades to the slot's song (see the .cpp); false when the music
    // list is empty or there is nothing to do.
    bool SwitchTo(uint32_t slot);
    // Once per frame: services the player, advances a running cross-fade,
    // carries out a request made during it, restarts a player that stopped
    // and follows the music volume.
    void Update(float seconds);

    uint32_t GetCurrentSlot() const { return m_currentSlot; }
    uint32_t GetQueuedSlot() const { return m_queuedSlot; }
    float GetSwitchTimer() const { return m_switchTimer; }
    bool IsSlotChanged(uint32_t slot) const { return slot < CMusicMixerData::kSlots && m_changed[slot]; }
    const CMusicMixerData& GetData() const { return m_data; }
    StreamPlayer& GetPlayer() { return m_player; }

private:
    static void RegisterProperties(CClassInfo& info);
    uint32_t SongOf(uint32_t slot) const { return m_data.GetSong(slot); }
    float SwitchSeconds() const { return m_data.GetSwitchSeconds(); }

    CMusicMixerData m_data;
    uint32_t m_currentSlot = 2;
    uint32_t m_queuedSlot = 2;
    float m_switchTimer = 0.0f;
    bool m_changed[CMusicMixerData::kSlots] = {};
    StreamPlayer m_player;
};

// The game's mixer, made on first use; the sound system's shutdown handlers
// delete it (its player stops its timer first).
CMusicMixer& GetMusicMixer();
bool MusicMixer_Exists();
