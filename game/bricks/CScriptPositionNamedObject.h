#pragma once
// The current place of the first brick a reference names; once that brick
// is gone, the place it was last seen, and (-1, -1) when none was ever seen.
#include "game/bricks/CScriptPosition.h"
#include "game/bricks/CScriptReferenceToTarget.h"

class CScriptPositionNamedObject : public CScriptPosition
{
    DECLARE_CLASS(CScriptPositionNamedObject)
public:
    CScriptPositionNamedObject();
    ~CScriptPositionNamedObject() override;

    void GetPosition(Vector2D* out, CBrickBase* brick) override;
    // The older key "Position Name" names the brick.
    void ReadCustomProperties(const DString& name, const DString& value, CFile* file) override;

    CScriptReferenceToTarget m_Reference;
    Vector2D m_LastKnown{-1.0f, -1.0f};

private:
    static void RegisterProperties(CClassInfo& info);
};
