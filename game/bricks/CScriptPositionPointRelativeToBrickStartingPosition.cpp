/*
 * Keeps an offset and adds it to the asking brick's starting centre on each request. Because the
 * sum is not stored, one position object gives different points to bricks that started in
 * different places. MoveBy changes the offset itself, so its effect lasts and adds up over
 * repeated calls.
 */
#include "game/bricks/CScriptPositionPointRelativeToBrickStartingPosition.h"

#include "game/bricks/CBrickBase.h"
#include "objects/CPointProperty.h"

IMPLEMENT_CLASS(CScriptPositionPointRelativeToBrickStartingPosition, CScriptPosition, 1.0f,
                &CScriptPositionPointRelativeToBrickStartingPosition::RegisterProperties);

void CScriptPositionPointRelativeToBrickStartingPosition::RegisterProperties(CClassInfo& info)
{
    info.SetDisplayName("Relative Point");
    // Registers the earlier class name as another name for this class.
    info.AddOldClassName("CScriptedPosition");
    info.AddProperty(new CFloatPointProperty("Position",
                                             Member(&CScriptPositionPointRelativeToBrickStartingPosition::m_Point),
                                             CPropertyDescriptor::kEditorEditable, 0.0f, 0.0f, {}));
}

CScriptPositionPointRelativeToBrickStartingPosition::CScriptPositionPointRelativeToBrickStartingPosition()
{
    ConstructOwnPropertyValues();
}

CScriptPositionPointRelativeToBrickStartingPosition::CScriptPositionPointRelativeToBrickStartingPosition(float x,
                                                                                                         float y)
{
    ConstructOwnPropertyValues();
    ResetToDefaults();
    // Set after ResetToDefaults, so that the reset cannot overwrite the given coordinates.
    m_Point = {x, y};
}

CScriptPositionPointRelativeToBrickStartingPosition::~CScriptPositionPointRelativeToBrickStartingPosition()
{
    DestructOwnPropertyValues();
}

void CScriptPositionPointRelativeToBrickStartingPosition::MoveBy(const Vector2D& offset)
{
    m_Point.x += offset.x;
    m_Point.y += offset.y;
}

void CScriptPositionPointRelativeToBrickStartingPosition::GetPosition(Vector2D* out, CBrickBase* brick)
{
    // A start of (100, 50) and a stored point of (10, -5) give (110, 45).
    const Vector2D start = brick ? brick->GetStartingCentre() : Vector2D{0.0f, 0.0f};
    *out = {start.x + m_Point.x, start.y + m_Point.y};
}
