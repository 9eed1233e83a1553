#pragma once
// New game options and the resume prompt (minimal stand-in until the real
// screens land).
#include "ui/CJNavigableDialog.h"

class CNewGameOptionsDialog : public CJNavigableDialog
{
public:
    explicit CNewGameOptionsDialog(CJWindow* parent);
    ~CNewGameOptionsDialog() override;
};

class CResumeGameDialog : public CJNavigableDialog
{
public:
    // The round-set wording when the prompt follows the round-set choice,
    // else the player wording.
    CResumeGameDialog(CJWindow* parent, bool roundSetWording);
    ~CResumeGameDialog() override;

    bool HasRoundSetWording() const { return m_roundSetWording; }

private:
    bool m_roundSetWording;
};
