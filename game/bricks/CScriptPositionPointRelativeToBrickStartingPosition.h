#pragma once
// A point relative to the asking brick's starting centre: anchored where the
// brick was placed in the round, not following it as it moves.
#include "game/bricks/CScriptPosition.h"

class CScriptPositionPointRelativeToBrickStartingPosition : public CScriptPosition
{
    DECLARE_CLASS(CScriptPositionPointRelativeToBrickStartingPosition)
public:
    CScriptPositionPointRelativeToBrickStartingPosition();
    CScriptPositionPointRelativeToBrickStartingPosition(float x, float y);
    ~CScriptPositionPointRelativeToBrickStartingPosition() override;

    void MoveBy(const Vector2D& offset) override;
    // (0, 0) plus the point without a brick.
    void GetPosition(Vector2D* out, CBrickBase* brick) override;

    Vector2D m_Point{0.0f, 0.0f};

private:
    static void RegisterProperties(CClassInfo& info);
};
