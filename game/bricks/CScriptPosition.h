#pragma once
// A point in playfield coordinates that a movement plug-in asks for in
// every update: fixed, following a named brick, or relative to the asking
// brick's starting place.
#include "foundation/Vector2D.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CBrickBase;

class CScriptPosition : public CObject
{
    DECLARE_CLASS(CScriptPosition)
public:
    CScriptPosition();
    ~CScriptPosition() override;

    // Shifts the stored point; most kinds store none.
    virtual void MoveBy(const Vector2D&) {}
    // The brick is the one whose plug-in asks.
    virtual void GetPosition(Vector2D* out, CBrickBase* brick) = 0;
};
