#pragma once
// The script plug-ins that wait, fire actions and remove their own brick.
// Times in seconds count down by the update's 1/60 in 32-bit float; counts
// of updates are whole 1/60-second updates.
#include <cstdint>

#include "game/bricks/CAction.h"
#include "game/bricks/CBrickPlugIn.h"
#include "game/bricks/CScriptReferenceToTarget.h"

// round(seconds x 60), clamped to what a count of updates can hold.
uint32_t SecondsToUpdates(float seconds);

// Added during play by the change-area brick: after its countdown the
// brick becomes a brick of another style, keeping everything else.
class CBrickPlugInChangeSelfAfterDelay : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInChangeSelfAfterDelay)
public:
    CBrickPlugInChangeSelfAfterDelay();
    ~CBrickPlugInChangeSelfAfterDelay() override;

    // Defaults, the style, and the delay rounded to whole updates.
    static CBrickPlugInChangeSelfAfterDelay* Create(float delaySeconds, uint32_t styleIndex);

    void Update(PlugInUpdateInfo* info) override;
    // At 0: takes itself out of its brick's root, replaces the brick and
    // deletes itself, with removed set.
    void LateUpdate(bool* removed) override;

    uint32_t m_UpdatesUntilChange = 10;
    uint32_t m_ChangeToStyle = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    void ReplaceBrick(CBrickBase* brick);
};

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

// Destroys the brick with its normal destruction behaviour, every update.
class CBrickPlugInDestroySelf : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInDestroySelf)
public:
    CBrickPlugInDestroySelf();
    ~CBrickPlugInDestroySelf() override;

    void Update(PlugInUpdateInfo* info) override;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Destroys the brick once its collision bounds lie wholly off the play area.
class CBrickPlugInDestroySelfIfOffScreen : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInDestroySelfIfOffScreen)
public:
    CBrickPlugInDestroySelfIfOffScreen();
    ~CBrickPlugInDestroySelfIfOffScreen() override;

    void Update(PlugInUpdateInfo* info) override;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Removes the brick without score, effect or destruction message.
class CBrickPlugInDeleteSelf : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInDeleteSelf)
public:
    CBrickPlugInDeleteSelf();
    ~CBrickPlugInDeleteSelf() override;

    void Update(PlugInUpdateInfo* info) override;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The triggers own one action (may be none).
class CBrickPlugInTriggerActionWhenDestroyed : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInTriggerActionWhenDestroyed)
public:
    CBrickPlugInTriggerActionWhenDestroyed();
    ~CBrickPlugInTriggerActionWhenDestroyed() override;

    void OnMessage(CMessage* message) override;
    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;

    CAction* m_Action = nullptr;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickPlugInTriggerActionWhenHit : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInTriggerActionWhenHit)
public:
    CBrickPlugInTriggerActionWhenHit();
    ~CBrickPlugInTriggerActionWhenHit() override;

    // Fires, starts the retrigger countdown and tells its brick "Triggered".
    void OnMessage(CMessage* message) override;
    void Update(PlugInUpdateInfo* info) override;
    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;

    CAction* m_Action = nullptr;
    float m_RetriggerDisallowTime = 0.5f;
    uint32_t m_RetriggerCountdown = 0; // updates; not reset by Start

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickPlugInTriggerActionEveryXSeconds : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInTriggerActionEveryXSeconds)
public:
    CBrickPlugInTriggerActionEveryXSeconds();
    ~CBrickPlugInTriggerActionEveryXSeconds() override;

    void Start(void* context) override;
    void Update(PlugInUpdateInfo* info) override;
    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;
    void GetDescription(DString* out, const char* word) override;

    float m_TimeToWait = 2.0f;
    CAction* m_Action = nullptr;
    uint32_t m_RepeatLimit = 1; // 0: unlimited
    float m_TimeLeft = 0.0f;
    uint32_t m_TriggersLeft = 0;
    // Set until the first Start, so a plug-in never started does nothing.
    bool m_Finished = true;

private:
    static void RegisterProperties(CClassInfo& info);
};
