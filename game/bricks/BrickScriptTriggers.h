#pragma once
// The script plug-ins that fire an action: when their brick is destroyed,
// when it is hit, or every so many seconds. Each owns one action (may be
// none). Times in seconds count down by the update's 1/60 in 32-bit float;
// counts of updates are whole 1/60-second updates.
#include <cstdint>

#include "game/bricks/CAction.h"
#include "game/bricks/CBrickPlugIn.h"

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
