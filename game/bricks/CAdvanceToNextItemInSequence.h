#pragma once
// The action that steps the running sequences of the named bricks, as if
// their current steps had finished.
#include "game/bricks/CAction.h"
#include "game/bricks/CScriptReferenceToTarget.h"

class CAdvanceToNextItemInSequence : public CAction
{
    DECLARE_CLASS(CAdvanceToNextItemInSequence)
public:
    CAdvanceToNextItemInSequence();
    ~CAdvanceToNextItemInSequence() override;

    // Sets handled when some brick's sequence took the advance.
    void DoExecute(ActionContext* context) override;

    CScriptReferenceToTarget m_BrickWithSequence;

private:
    static void RegisterProperties(CClassInfo& info);
};
