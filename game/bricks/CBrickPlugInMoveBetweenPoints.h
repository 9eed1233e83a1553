#pragma once
// Moves its brick back and forth, eased, along the line between two points
// that may move, keeping the brick's offset from the line taken at Start.
#include "foundation/Vector2D.h"
#include "game/bricks/CBrickPlugIn.h"

class CBrickPlugInMoveBetweenPoints : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInMoveBetweenPoints)
public:
    enum StartType : uint32_t
    {
        kStartFromRelativePosition = 0,
        kStayInSync = 1,
        kStartFromPoint1 = 2,
    };

    CBrickPlugInMoveBetweenPoints();
    ~CBrickPlugInMoveBetweenPoints() override;
    // The points default to (0, 0) and (100, 0) from the brick's starting place.
    void ResetToDefaults() override;

    void Start(void* context) override;
    void Update(PlugInUpdateInfo* info) override;
    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;

    CObject* m_Point1 = nullptr; // owned CScriptPosition
    CObject* m_Point2 = nullptr; // owned CScriptPosition
    float m_Ease = 20.0f;
    float m_LegTime = 2.0f;
    uint32_t m_StartType = kStartFromRelativePosition;
    float m_Stop = -2.0f;
    float m_Legs = 0.0f;
    float m_T = 0.0f;
    float m_Direction = 1.0f;
    Vector2D m_Offset{-99999.0f, -99999.0f};

private:
    static void RegisterProperties(CClassInfo& info);
};
