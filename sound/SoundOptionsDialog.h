#pragma once
// The "Sound Options" dialog: a slider of 0..3333 with a mute box for each
// of the master, effects and music volumes, and a DONE button. It shows the
// stored settings when it opens; every change is stored and applied at
// once, so closing it keeps everything (there is no cancel). A slider
// counts as tracking while its volume is muted.
#include "sound/SoundOptions.h"
#include "ui/CJNavigableDialog.h"

class CJCheckBox;
class CJSlider;

class SoundOptionsDialog : public CJNavigableDialog
{
public:
    // The dialog is built but not opened.
    explicit SoundOptionsDialog(CJWindow* parent);

    void OnChildNotify(CJWindow* child, int code) override;

    CJSlider* GetSlider(SoundVolumeKind kind) const { return m_sliders[uint32_t(kind)]; }
    CJCheckBox* GetMuteBox(SoundVolumeKind kind) const { return m_muteBoxes[uint32_t(kind)]; }
    CJWindow* GetDoneButton() const { return m_doneButton; }

private:
    // Each slider's tracking flag follows its mute box.
    void UpdateTrackingFlags();

    CJSlider* m_sliders[3] = {};
    CJCheckBox* m_muteBoxes[3] = {};
    CJWindow* m_doneButton = nullptr;
};
