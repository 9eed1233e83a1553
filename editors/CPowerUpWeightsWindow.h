#pragma once
// "Power Up Weights": how likely each power-up of the "PowerUp" list is to
// drop in a round, as the round's computed weights and their percentages of
// the total, and how the drops split between good, neutral and bad
// power-ups. It only displays; the weights change through the round's
// properties.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/CJNavigableDialog.h"

class CBrickLayout;
class CJNumberEntry;
class CJStaticText;

class CPowerUpWeightsWindow : public CJNavigableDialog
{
public:
    // The round is asked of `round` at each use, never kept: the panel shows
    // the figures of whatever round that names then (none: all 0 %).
    CPowerUpWeightsWindow(CJWindow* parent, std::function<CBrickLayout*()> round);

    void OnChildNotify(CJWindow* child, int code) override;
    // Follows the round's weights as they change: what it shows is a
    // function of the weights alone, so it compares them with those shown,
    // whichever round they came from.
    void Update(float seconds) override;
    // Its rows show the weights as the last update read them.
    bool MixOwnStillState(uint64_t& hash) override { return MixFrameStillState(hash); }
    JWINDOW_STILL_STATE(CPowerUpWeightsWindow);
    // Shows the round's weights again.
    void UpdateWeights();

    CBrickLayout* GetRound() const { return m_round ? m_round() : nullptr; }
    uint32_t GetRowCount() const { return uint32_t(m_nameLabels.size()); }
    CJStaticText* GetNameLabel(uint32_t i) const { return m_nameLabels[i]; }
    CJNumberEntry* GetWeightEntry(uint32_t i) const { return m_weightEntries[i]; }
    CJStaticText* GetPercentLabel(uint32_t i) const { return m_percentLabels[i]; }
    CJStaticText* GetSummaryLabel() const { return m_summary; }
    // The pane holding the rows; it scrolls when they are taller than the screen.
    CJWindow* GetRowsPane() const { return m_rowsPane; }

private:
    // Cuts the rows' pane, which then scrolls, so that the panel fits the screen.
    void FitScreen();

    std::function<CBrickLayout*()> m_round;
    // The weights shown last (none: no round).
    std::vector<uint32_t> m_shownWeights;
    CJWindow* m_rowsPane = nullptr;
    // Children of the window, deleted with it.
    std::vector<CJStaticText*> m_nameLabels;
    std::vector<CJNumberEntry*> m_weightEntries;
    std::vector<CJStaticText*> m_percentLabels;
    CJStaticText* m_summary = nullptr;
};

// The panel of the level editor's round, opened centred in the editor, which
// owns it: it goes with the editor (a round switch, leaving, test play). A
// panel already open comes to the front instead. Nothing without an open
// editor on a round.
void OpenPowerUpWeightsWindow();
