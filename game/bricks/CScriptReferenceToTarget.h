#pragma once
// Names the bricks of the round that a script waits for, advances or
// follows, by their "Name".
#include "foundation/DString.h"
#include "game/play/PlayBrick.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CScriptReferenceToTarget : public CObject, public PlayBrickReference
{
    DECLARE_CLASS(CScriptReferenceToTarget)
public:
    CScriptReferenceToTarget();
    ~CScriptReferenceToTarget() override;

    // The brick's name equals the referenced one, ASCII case folded; an
    // empty name matches nothing.
    bool Matches(const PlayBrick* brick) const override;
    const DString& GetTargetName() const override { return m_Name; }

    DString m_Name;

private:
    static void RegisterProperties(CClassInfo& info);
};
