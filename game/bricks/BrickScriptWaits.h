#pragma once
// The script plug-ins that wait: for a time, or until a named brick is gone.
// Times in seconds count down by the update's 1/60 in 32-bit float.
#include "game/bricks/CBrickPlugIn.h"
#include "game/bricks/CScriptReferenceToTarget.h"

class CBrickPlugInWaitXSeconds : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInWaitXSeconds)
public:
    CBrickPlugInWaitXSeconds();
    ~CBrickPlugInWaitXSeconds() override;

    void Start(void* context) override;
    void Update(PlugInUpdateInfo* info) override;
    void GetDescription(DString* out, const char* word) override;

    float m_TimeToWait = 2.0f;
    float m_TimeLeft = 0.0f;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Done once the playfield holds no brick that the reference names (an
// empty name names none).
class CBrickPlugInWaitForBrickToBeDestroyed : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInWaitForBrickToBeDestroyed)
public:
    CBrickPlugInWaitForBrickToBeDestroyed();
    ~CBrickPlugInWaitForBrickToBeDestroyed() override;

    void Update(PlugInUpdateInfo* info) override;
    // Takes the older key "Trigger Brick Name" as the reference's name.
    void ReadCustomProperties(const DString& name, const DString& value, CFile* file) override;

    CScriptReferenceToTarget m_TriggerBrick;

private:
    static void RegisterProperties(CClassInfo& info);
};
