/*
 * Plays one song for each mix slot and cross-fades between slots. CMusicMixerData holds the song
 * of each slot and the switch time; SetSong and ApplyData change it and mark changed slots, but
 * the playing music follows only when SwitchTo runs. SwitchTo queues the new file in the player
 * and sets the switch timer to zero, and Update, which must be called regularly with the elapsed
 * seconds, moves the blend, ends the fade and then serves a waiting request. A timer below the
 * switch time means that a fade is running.
 */
#include "sound/MusicMixer.h"

#include <algorithm>
#include <string>

#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CUIntProperty.h"
#include "sound/MusicStream.h"
#include "sound/SoundSystem.h"

namespace
{

CMusicMixer* g_mixer = nullptr;

void DeleteMixer()
{
    // The pointer is nulled so that MusicMixer_Exists turns false and a later GetMusicMixer makes
    // a new mixer.
    delete g_mixer;
    g_mixer = nullptr;
}

// The music list, filled by the music stream on its first use.
ShuffledFileList& MusicList()
{
    // Called for its effect alone: without it the list could still be empty.
    GetMusicStream();
    return MusicFileList::Get();
}

} // namespace

// ---- the song property -------------------------------------------------------------

CMusicSongProperty::CMusicSongProperty(const char* name, TypedMember<uint32_t> member, uint32_t editorFlags)
    : CListItemPropertyBase(name, member, editorFlags, nullptr, {}, false)
{}

CPropertyDescriptor* CMusicSongProperty::Clone() const
{
    return new CMusicSongProperty(*this);
}

VirtualArrayBase* CMusicSongProperty::GetList() const
{
    return &MusicList();
}

// ---- the mixer data ------------------------------------------------------------------

IMPLEMENT_CLASS(CMusicMixerData, CObject, 1.0f, &CMusicMixerData::RegisterProperties);

void CMusicMixerData::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(new CFloatProperty("Num Seconds To Switch", Member(&CMusicMixerData::m_switchSeconds), kShown,
                                        5.0f, {}, 0.0f, 0.0f, 1.0f));
    info.AddProperty(new CMusicSongProperty("Full Mix Song", Member(&CMusicMixerData::m_fullMix), kShown));
    info.AddProperty(new CMusicSongProperty("Med Mix Song", Member(&CMusicMixerData::m_mediumMix), kShown));
    info.AddProperty(new CMusicSongProperty("Ambient Song", Member(&CMusicMixerData::m_ambient), kShown));
    // Applies to the property added last, so this line must directly follow the Ambient Song.
    info.GetLastProperty()->SetOldName("Ambiant Song");
}

CMusicMixerData::CMusicMixerData()
{
    ConstructOwnPropertyValues();
}

CMusicMixerData::~CMusicMixerData()
{
    DestructOwnPropertyValues();
}

uint32_t CMusicMixerData::GetSong(uint32_t slot) const
{
    switch (slot)
    {
    case kFullMix: return m_fullMix;
    case kMediumMix: return m_mediumMix;
    case kAmbient: return m_ambient;
    // An unknown slot reads as song 0, which cannot be told apart from a slot set to 0; SetSong
    // ignores such a slot.
    default: return 0;
    }
}

void CMusicMixerData::SetSong(uint32_t slot, uint32_t song)
{
    switch (slot)
    {
    case kFullMix: m_fullMix = song; break;
    case kMediumMix: m_mediumMix = song; break;
    case kAmbient: m_ambient = song; break;
    default: break;
    }
}

// ---- the mixer ----------------------------------------------------------------------------

IMPLEMENT_CLASS(CMusicMixer, CObject, 2.0f, &CMusicMixer::RegisterProperties);

void CMusicMixer::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
    constexpr uint32_t kReadOnly = CPropertyDescriptor::kEditorDisabled;
    info.AddProperty(new CEmbeddedObjectProperty("Mixer Data", Member(&CMusicMixer::m_data), kShown));
    info.AddProperty(
        new CUIntProperty("Debug/Cur Song Index", Member(&CMusicMixer::m_currentSlot), kReadOnly, 0, {}, 0, 0));
    info.AddProperty(
        new CUIntProperty("Debug/Qued Song Index", Member(&CMusicMixer::m_queuedSlot), kReadOnly, 0, {}, 0, 0));
}

CMusicMixer::CMusicMixer()
{
    ConstructOwnPropertyValues();
}

CMusicMixer::~CMusicMixer()
{
    DestructOwnPropertyValues();
}

bool CMusicMixer::SetSong(uint32_t slot, uint32_t song)
{
    if (slot >= CMusicMixerData::kSlots)
        return false;
    // Setting the song a slot already has also clears its mark, so SwitchTo then treats the slot
    // as unchanged.
    if (m_data.GetSong(slot) == song)
    {
        m_changed[slot] = false;
        return false;
    }
    m_data.SetSong(slot, song);
    m_changed[slot] = true;
    return true;
}

void CMusicMixer::ApplyData(const CMusicMixerData& data)
{
    // Goes through SetSong rather than assigning the data whole, so that each slot whose song
    // differs gets marked.
    for (uint32_t slot = 0; slot < CMusicMixerData::kSlots; ++slot)
        SetSong(slot, data.GetSong(slot));
    m_data.SetSwitchSeconds(data.GetSwitchSeconds());
}

bool CMusicMixer::SwitchTo(uint32_t slot)
{
    ShuffledFileList& list = MusicList();
    if (list.GetCount() == 0)
        return false;
    if (m_switchTimer < SwitchSeconds())
    {
        // A cross-fade runs: the request waits for its end (a later one replaces it).
        m_queuedSlot = slot;
        return true;
    }
    const uint32_t song = SongOf(slot);
    const bool changed = slot < CMusicMixerData::kSlots && m_changed[slot];
    const char* found = list.GetPath(song);
    // Holds the path in a string of its own, independent of the list's memory; a song without a
    // path becomes an empty one.
    const std::string path = found ? found : "";
    m_player.SetVolume(GetMusicStream().GetMusicVolume());
    if (m_player.IsPlaying())
    {
        if (SongOf(m_currentSlot) == song && !changed)
        {
            // The same song goes on; only the slot it stands for changes.
            if (slot == m_currentSlot && m_queuedSlot == m_currentSlot)
                return false;
            m_currentSlot = m_queuedSlot = slot;
            return true;
        }
        if (m_player.QueueFile(path.c_str(), 1.0f, changed))
        {
            if (changed)
                m_changed[slot] = false;
            // Zero starts the fade: from now on Update blends, and further requests are queued
            // until the switch time has passed.
            m_switchTimer = 0.0f;
            m_currentSlot = m_queuedSlot = slot;
            return true;
        }
        // Another format cannot be blended: it replaces the playing song at once.
        m_player.Stop();
    }
    m_player.Start(path.c_str(), 0, true);
    // Marks the fade as finished, since a directly started song has nothing to blend with.
    m_switchTimer = SwitchSeconds();
    m_currentSlot = m_queuedSlot = slot;
    return true;
}

void CMusicMixer::Update(float seconds)
{
    m_player.Service();
    if (MusicList().GetCount() == 0)
        return;
    // The blend uses the time before this step, so the first update of a fade sets exactly 1. With
    // a switch time of 5 seconds, a timer of 2 gives 0.6. The division is reached only when the
    // timer is below the switch time, so with a timer of zero or more the divisor is above zero.
    const float before = m_switchTimer;
    m_switchTimer = before + seconds;
    const float switchSeconds = SwitchSeconds();
    if (before < switchSeconds)
    {
        // The new song rises from silence to full over the switch time.
        m_player.SetBlend(std::clamp(1.0f - before / switchSeconds, 0.0f, 1.0f));
        // Reached once for each fade, as the next update starts at or past the switch time. A
        // request queued meanwhile is therefore served one update later, in the branch below.
        if (m_switchTimer >= switchSeconds)
            m_player.PromoteQueued();
    }
    else if (m_queuedSlot != m_currentSlot)
        SwitchTo(m_queuedSlot);
    if (!m_player.IsPlaying())
    {
        // The timer is set to the end of the fade first; otherwise SwitchTo would only queue the
        // request and the silence would go on. The current slot's song then starts again.
        m_switchTimer = switchSeconds;
        SwitchTo(m_currentSlot);
    }
    const int32_t volume = GetMusicStream().GetMusicVolume();
    // Checked on each update, so a changed music volume reaches a song that is already playing.
    if (!m_player.IsVolumeApplied(volume))
        m_player.SetVolume(volume);
}

CMusicMixer& GetMusicMixer()
{
    if (!g_mixer)
    {
        g_mixer = new CMusicMixer;
        // Registered together with each creation, so the mixer is deleted when the sound system
        // shuts down.
        GetSoundSystem()->AddShutdownHandler(&DeleteMixer);
    }
    return *g_mixer;
}

bool MusicMixer_Exists()
{
    return g_mixer != nullptr;
}
