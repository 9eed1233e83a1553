#pragma once
// Before a new game: the difficulty and the checkpoint (a group of ten
// rounds) to start from, the round within a completed group, and the
// prompt to resume a suspended game instead.
#include <cstdint>
#include <vector>

#include "ui/CJButton.h"
#include "ui/CJNavigableDialog.h"

class CJStaticText;
class CJToggleButton;

// A round thumbnail with its round number in the bottom-right corner.
class CStartingRoundButton : public CJButton
{
public:
    CStartingRoundButton(CJWindow* parent, const DString& text);

    void Draw(CFrameInterface* frame) override;
    // The thumbnail is the round's, made again when its layout changes.
    bool MixOwnStillState(uint64_t&) override { return false; }
};

class CNewGameOptionsDialog : public CJNavigableDialog
{
public:
    explicit CNewGameOptionsDialog(CJWindow* parent);
    ~CNewGameOptionsDialog() override;

    void OnChildNotify(CJWindow* child, int code) override;
    // Stores the choices, then starts at the chosen checkpoint's first
    // round or, when its last round is completed, asks for the round.
    void StartFromCheckpoint();

    CJToggleButton* GetDifficultyButton(uint32_t difficulty) const { return m_difficulty[difficulty]; }
    CJButton* GetChangeButton() const { return m_change; }
    CJStaticText* GetRoundSetLabel() const { return m_roundSetLabel; }
    const std::vector<CStartingRoundButton*>& GetGroupButtons() const { return m_groups; }

private:
    CJToggleButton* m_difficulty[4] = {};
    CJStaticText* m_roundSetLabel = nullptr;
    CJButton* m_change = nullptr;
    std::vector<CStartingRoundButton*> m_groups;
    uint32_t m_checkpoint = 0;
};

class CStartingRoundDialog : public CJNavigableDialog
{
public:
    // The last round is clamped to the set's last.
    CStartingRoundDialog(CJWindow* parent, uint32_t firstRound, uint32_t lastRound);
    // Tooltips float again.
    ~CStartingRoundDialog() override;

    void StartFromRound(uint32_t round);

    uint32_t GetFirstRound() const { return m_first; }
    uint32_t GetLastRound() const { return m_last; }
    const std::vector<CStartingRoundButton*>& GetRoundButtons() const { return m_rounds; }
    CJStaticText* GetTooltipArea() const { return m_tooltipArea; }

private:
    uint32_t m_first;
    uint32_t m_last;
    std::vector<CStartingRoundButton*> m_rounds;
    CJStaticText* m_tooltipArea = nullptr;
};

class CResumeGameDialog : public CJNavigableDialog
{
public:
    // roundSet: the suspended game is the round set's, else the player's.
    CResumeGameDialog(CJWindow* parent, bool roundSet);
    ~CResumeGameDialog() override;

    void OnChildNotify(CJWindow* child, int code) override;

    CJButton* GetCancelButtonOfPrompt() const { return m_cancel; }
    CJButton* GetResumeButton() const { return m_resume; }
    bool HasRoundSetWording() const { return m_roundSet; }

private:
    bool m_roundSet;
    CJButton* m_cancel = nullptr;
    CJButton* m_resume = nullptr;
};
