#pragma once
// Moves its brick once, eased, from where it stood at Start to a point.
#include "foundation/Vector2D.h"
#include "game/bricks/CBrickPlugIn.h"

class CBrickPlugInMoveToPoint : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInMoveToPoint)
public:
    CBrickPlugInMoveToPoint();
    ~CBrickPlugInMoveToPoint() override;
    // The end point defaults to (100, 0) from the brick's starting place.
    void ResetToDefaults() override;

    void Start(void* context) override;
    void Update(PlugInUpdateInfo* info) override;
    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;

    CObject* m_EndPoint = nullptr; // owned CScriptPosition
    float m_Ease = 20.0f;
    float m_Time = 2.0f;
    float m_T = 0.0f;
    Vector2D m_StartPosition{0.0f, 0.0f};

private:
    static void RegisterProperties(CClassInfo& info);
};
