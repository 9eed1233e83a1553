#pragma once
// Keeps its brick at its place between two moving points: the fraction of
// the line and the offset from it are taken at Start; "Rotate" turns the
// offset as the line turns.
#include "foundation/Vector2D.h"
#include "game/bricks/CBrickPlugIn.h"

class CBrickPlugInBlendPositions : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInBlendPositions)
public:
    CBrickPlugInBlendPositions();
    ~CBrickPlugInBlendPositions() override;

    void Start(void* context) override;
    void Update(PlugInUpdateInfo* info) override;
    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;

    CObject* m_Point1 = nullptr; // owned CScriptPosition
    CObject* m_Point2 = nullptr; // owned CScriptPosition
    bool m_Rotate = false;
    Vector2D m_Offset{-99999.0f, -99999.0f};
    float m_T = 0.0f;
    float m_StartAngle = 0.0f;
    bool m_Same = false;

private:
    static void RegisterProperties(CClassInfo& info);
};
