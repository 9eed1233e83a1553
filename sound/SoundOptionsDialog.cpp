/*
 * Builds the sound options window and turns its notifications into calls that store and apply
 * settings. The constructor lays out three rows, then loads the stored values into them. From then
 * on OnChildNotify finds which control spoke and passes its row number on as the SoundVolumeKind,
 * so the control arrays must keep the order of that enum. Tracking flags are copies of the mute
 * boxes and have to be refreshed after each change to a box.
 */
#include "sound/SoundOptionsDialog.h"

#include "foundation/LocalizedText.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJSlider.h"
#include "ui/CJStaticText.h"

namespace
{

const LocalizedText s_title("Sound Options", "Title of the sound options window");
const LocalizedText s_master("Master Volume", "Label of the slider for the volume of all sounds");
const LocalizedText s_effects("Sfx Volume", "Label of the slider for the volume of the sound effects");
const LocalizedText s_music("Music Volume", "Label of the slider for the volume of the music");
const LocalizedText s_mute("Mute", "Check box that silences one volume");
const LocalizedText s_done("DONE", "Button that closes the sound options window");

// Registered for the translators; no window shows them.
const LocalizedText s_voiceovers("Voiceovers", "Voiceover selection");
const LocalizedText s_on("On", "Voiceovers are played");
const LocalizedText s_off("Off", "Voiceovers are not played");
const LocalizedText s_stereo("Stereo", "Sound output selection");
const LocalizedText s_stereophonic("Stereophonic", "sounds come from the left and the right");
const LocalizedText s_mono("Mono", "every sound comes from the middle");
const LocalizedText s_mixing("Sound Mixing", "Sound mixing quality selection");
const LocalizedText s_best("Best", "more accurate, but more sluggish");
const LocalizedText s_faster("Faster", "less accurate, but less sluggish");

constexpr int32_t kSliderWidth = 125;
// Layout units between the last slider and the DONE button.
constexpr int32_t kButtonGap = 8;

// A slider whose tracking flag the dialog sets.
class CSoundOptionsSlider : public CJSlider
{
public:
    // Passes 3333 + 1 = 3334, the number of values from 0 to 3333 with both ends included.
    explicit CSoundOptionsSlider(CJWindow* parent) : CJSlider(parent, uint32_t(kSoundSliderRange) + 1, 0) {}
    bool IsTracking() override { return m_tracking; }
    void SetTracking(bool tracking) { m_tracking = tracking; }

private:
    bool m_tracking = false;
};

// The index of the child among the three, or -1.
template <class Window>
int IndexIn(Window* const (&windows)[3], const CJWindow* child)
{
    // A null child matches nothing, not even an array entry that is still null.
    for (int i = 0; i < 3; ++i)
        if (child && child == windows[i])
            return i;
    return -1;
}

} // namespace

SoundOptionsDialog::SoundOptionsDialog(CJWindow* parent) : CJNavigableDialog(parent, s_title.GetText())
{
    // Same order as SoundVolumeKind, because the row index is later cast to that type.
    const LocalizedText* const labels[3] = {&s_master, &s_effects, &s_music};
    CJWindow* previousLabel = nullptr;
    for (uint32_t i = 0; i < 3; ++i)
    {
        // Labels form a column, each placed below the one before. The box and the slider then go
        // to the right of whatever was added last, so the order of the AddChild calls decides the
        // layout.
        auto* label = new CJStaticText(this, labels[i]->GetText());
        if (previousLabel)
            AddChild(label, WindowPlacement::kBelowRightAligned, previousLabel, kDefaultOffset, kDefaultOffset, 0);
        else
            AddChild(label, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
        previousLabel = label;

        m_muteBoxes[i] = new CJCheckBox(this, s_mute.GetText(), nullptr);
        AddChild(m_muteBoxes[i], WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);

        m_sliders[i] = new CSoundOptionsSlider(this);
        // Later sliders copy the first one's width before they are placed, by which time it
        // already has its final value.
        if (i > 0)
            m_sliders[i]->SetWidth(m_sliders[0]->Width());
        AddChild(m_sliders[i], WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
        if (i == 0)
        {
            // The first slider is widened only after AddChild has placed it, so the dialog must be
            // made to fit it again.
            m_sliders[0]->SetWidth(kSliderWidth);
            GrowToFit(m_sliders[0], kDefaultOffset);
        }
    }

    auto* done = new CJButton(this, s_done.GetText(), nullptr);
    AddChild(done, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kButtonGap, 0);
    m_doneButton = done;
    // Enter and Escape both close it: every change is already kept.
    SetDefaultButton(done);
    SetCancelButton(done);
    AssignHotKeys();

    const SoundOptionsView view = SoundOptions_Read();
    for (uint32_t i = 0; i < 3; ++i)
    {
        // The cast to unsigned keeps the value, since the reads limit each volume to its range: a
        // music volume of -3333 becomes 0, never less.
        m_sliders[i]->SetValue(uint32_t(view.slider[i]), true);
        m_muteBoxes[i]->SetChecked(view.muted[i] ? 1 : 0);
    }
    // Must come after the boxes are set, as the flags are taken from them.
    UpdateTrackingFlags();
}

void SoundOptionsDialog::UpdateTrackingFlags()
{
    // The downcast holds because the constructor puts nothing but CSoundOptionsSlider objects into
    // m_sliders.
    for (uint32_t i = 0; i < 3; ++i)
        static_cast<CSoundOptionsSlider*>(m_sliders[i])->SetTracking(m_muteBoxes[i]->GetChecked() != 0);
}

void SoundOptionsDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChosen && child && child == m_doneButton)
    {
        // Closing destroys the dialog.
        Close();
        // Leaves before the base handler below, since neither members nor base class may be used
        // once the dialog is gone.
        return;
    }
    if (const int box = IndexIn(m_muteBoxes, child); code == WindowNotify::kChosen && box >= 0)
    {
        // The box's present state is what gets stored; the slider's value goes along so that
        // unmuting can restore the volume.
        SoundOptions_SetMuted(SoundVolumeKind(box), m_muteBoxes[box]->GetChecked() != 0,
                              int32_t(m_sliders[box]->GetValue()));
        UpdateTrackingFlags();
    }
    else if (const int slider = IndexIn(m_sliders, child); code == WindowNotify::kChanged && slider >= 0)
    {
        SoundOptions_MoveSlider(SoundVolumeKind(slider), int32_t(m_sliders[slider]->GetValue()));
        // SoundOptions_MoveSlider has cleared the stored mute, so the box is unchecked to agree
        // with the file, and then the flags follow the box.
        m_muteBoxes[slider]->SetChecked(0);
        UpdateTrackingFlags();
    }
    // Box and slider notifications reach the base class too, after they have been handled here.
    CJNavigableDialog::OnChildNotify(child, code);
}
