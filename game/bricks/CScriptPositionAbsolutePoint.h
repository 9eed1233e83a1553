/*
 * Stores one editable point and returns it unchanged to whichever brick asks.
 */
#pragma once
// A fixed playfield point.
#include "game/bricks/CScriptPosition.h"

class CScriptPositionAbsolutePoint : public CScriptPosition
{
    DECLARE_CLASS(CScriptPositionAbsolutePoint)
public:
    CScriptPositionAbsolutePoint();
    ~CScriptPositionAbsolutePoint() override;

    // The asking brick is ignored, so it may be null; out must not be.
    void GetPosition(Vector2D* out, CBrickBase*) override { *out = m_Point; }

    Vector2D m_Point{0.0f, 0.0f};

private:
    static void RegisterProperties(CClassInfo& info);
};
