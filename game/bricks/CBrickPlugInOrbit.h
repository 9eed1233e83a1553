#pragma once
// Circles its brick around a centre, which may move; the radius is taken
// at the first Start and kept by every later one.
#include "game/bricks/CBrickPlugIn.h"

class CBrickPlugInOrbit : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInOrbit)
public:
    CBrickPlugInOrbit();
    ~CBrickPlugInOrbit() override;
    // The centre defaults to (50, 0) from the brick's starting place.
    void ResetToDefaults() override;
    // The older "Center Point" (x,y) becomes a relative centre.
    void ReadCustomProperties(const DString& name, const DString& value, CFile* file) override;

    void Start(void* context) override;
    void Update(PlugInUpdateInfo* info) override;
    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;

    CObject* m_Center = nullptr; // owned CScriptPosition
    float m_SecondsPerRotation = 5.0f;
    float m_Stop = -2.0f;
    float m_Rotations = 0.0f;
    bool m_RadiusKnown = false;
    float m_Radius = 0.0f;
    float m_Angle = 0.0f;

private:
    static void RegisterProperties(CClassInfo& info);
};
