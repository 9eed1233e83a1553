#pragma once
// Runs its brick along a path polygon brick named by reference, looping or
// back and forth, starting where the brick already lies along the path.
#include "game/bricks/CBrickPlugIn.h"
#include "game/bricks/CScriptReferenceToTarget.h"

class CBrickPathPolygon;

class CBrickPlugInMoveAlongPath : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInMoveAlongPath)
public:
    enum LoopType : uint32_t
    {
        kLoopForward = 0,
        kLoopBackwards = 1,
        kBackAndForth = 2,
        kForthAndBack = 3,
    };

    CBrickPlugInMoveAlongPath();
    ~CBrickPlugInMoveAlongPath() override;
    // The older key "Path Name" names the path brick.
    void ReadCustomProperties(const DString& name, const DString& value, CFile* file) override;

    void Start(void* context) override;
    void Update(PlugInUpdateInfo* info) override;
    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;

    // The path brick of the reference; null when there is none of that class.
    CBrickPathPolygon* FindPath() const;
    bool IsBackAndForth() const { return m_LoopType >= kBackAndForth; }

    CScriptReferenceToTarget m_Path;
    float m_LoopTime = 5.0f;
    uint32_t m_LoopType = kLoopForward;
    float m_Stop = -2.0f;
    float m_Ease = 20.0f;
    float m_T = 0.0f;
    float m_Direction = 1.0f;
    float m_Loops = 0.0f;

private:
    static void RegisterProperties(CClassInfo& info);
};
