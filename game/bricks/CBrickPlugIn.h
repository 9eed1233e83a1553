#pragma once
// A brick's scripted behaviour is a tree of plug-ins. Every brick embeds a
// simultaneous block as the root of its tree; it drives the root once per
// update and passes hits, its destruction and named messages into it. The
// sequence and the simultaneous block give the tree its shape; the script
// types (movements, waits, triggers) are the leaves.
#include <cstdint>
#include <string>

#include "objects/CMessage.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CBrickBase;
class CFrameInterface;
class CSpriteAI;
struct BrickOverlayContext;

// What every update passes down the tree.
struct PlugInUpdateInfo
{
    float seconds = 1.0f / 60.0f;
    // A plug-in sets it to say that its work is finished.
    bool done = false;
};

// The editor overlay record: the brick's own overlay context first.
struct PlugInOverlayInfo
{
    const BrickOverlayContext* brick = nullptr;
};

struct PlugInDrawInfo
{
    CFrameInterface* target = nullptr;
};

// round(seconds x 60), clamped to what a count of updates can hold.
uint32_t SecondsToUpdates(float seconds);
// Seconds as the scripts' descriptions show them (printf's "%g").
std::string PlugInSecondsText(float seconds);

// The script messages' type ids, registered on first use.
uint32_t MessageType_BrickHitByBallOrShot();
uint32_t MessageType_BrickDestroyed();
uint32_t MessageType_AdvanceToNextItemInSequence();
uint32_t MessageType_Triggered();
// Registers the four at start-up, so their ids do not depend on which is used first.
void RegisterBrickScriptMessages();

// Sent into the tree when a ball or shot hits the brick, before the brick decides.
class CBrickHitByBallOrShotMessage : public CMessage
{
public:
    explicit CBrickHitByBallOrShotMessage(CSpriteAI* hitter)
        : CMessage(MessageType_BrickHitByBallOrShot()), m_Hitter(hitter)
    {}
    CSpriteAI* m_Hitter; // the ball's or shot's behaviour
};

class CBrickPlugIn : public CObject
{
    DECLARE_CLASS(CBrickPlugIn)
public:
    CBrickPlugIn();
    ~CBrickPlugIn() override;

    virtual void OnMessage(CMessage*) {}
    virtual void SetBrick(CBrickBase* brick) { m_Brick = brick; }
    virtual void Update(PlugInUpdateInfo*) {}
    // The context is opaque: no plug-in reads it.
    virtual void Start(void*) {}
    // A plug-in that deletes its brick or itself here sets removed; every
    // caller then stops touching the tree and the brick at once.
    virtual void LateUpdate(bool*) {}
    virtual void DrawEditorOverlay(const PlugInOverlayInfo&) {}
    virtual void Draw(const PlugInDrawInfo&) {}

    CBrickBase* GetBrick() const { return m_Brick; }

protected:
    CBrickBase* m_Brick = nullptr; // not owned
};

// A plug-in made of child plug-ins; it forwards every call to its children
// in index order, skipping empty entries.
class CBrickPlugInProxy : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInProxy)
public:
    CBrickPlugInProxy();
    ~CBrickPlugInProxy() override;

    virtual uint32_t GetChildCount() = 0;
    virtual CBrickPlugIn* GetChild(uint32_t index) = 0;
    // The children that run now.
    virtual uint32_t GetActiveChildCount() { return GetChildCount(); }
    virtual CBrickPlugIn* GetActiveChild(uint32_t index) { return GetChild(index); }

    void OnMessage(CMessage* message) override;
    void SetBrick(CBrickBase* brick) override;
    void Update(PlugInUpdateInfo* info) override;
    void Start(void* context) override;
    void LateUpdate(bool* removed) override;
    // Every child, running or not, so the editor shows every step.
    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;
    void Draw(const PlugInDrawInfo& info) override;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Runs its steps one after another; only the current step is active.
class CBrickPlugInSequence : public CBrickPlugInProxy
{
    DECLARE_CLASS(CBrickPlugInSequence)
public:
    enum WhenDone : uint32_t
    {
        kRepeatSequence = 0,
        kStop = 1,
    };

    CBrickPlugInSequence();
    ~CBrickPlugInSequence() override;

    uint32_t GetChildCount() override { return m_StepCount; }
    CBrickPlugIn* GetChild(uint32_t index) override { return index < m_StepCount ? m_Steps[index] : nullptr; }
    uint32_t GetActiveChildCount() override { return m_CurrentStep < m_StepCount ? 1 : 0; }
    // The current step whatever the index, or null.
    CBrickPlugIn* GetActiveChild(uint32_t) override { return GetChild(m_CurrentStep); }

    void Start(void* context) override;
    void Update(PlugInUpdateInfo* info) override;
    // The current step sees the message first, so a sequence nested in it
    // takes an advance before this one does.
    void OnMessage(CMessage* message) override;

    // Appends a step (owned; may be null).
    void AddStep(CBrickPlugIn* step);

    CBrickPlugIn** m_Steps = nullptr;
    uint32_t m_StepCount = 0;
    uint32_t m_StepCapacity = 0;
    uint32_t m_WhenDone = kRepeatSequence;
    uint32_t m_CurrentStep = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    // The next step, wrapping when repeating; the new step is started.
    void Advance();
};

// Runs all its plug-ins together; done as soon as any one of them is done.
class CBrickPlugInSimultaneous : public CBrickPlugInProxy
{
    DECLARE_CLASS(CBrickPlugInSimultaneous)
public:
    CBrickPlugInSimultaneous();
    ~CBrickPlugInSimultaneous() override;

    uint32_t GetChildCount() override { return m_PlugInCount; }
    CBrickPlugIn* GetChild(uint32_t index) override { return index < m_PlugInCount ? m_PlugIns[index] : nullptr; }

    // Takes ownership and hands the plug-in this container's brick; the
    // plug-in is not started.
    void AddPlugIn(CBrickPlugIn* plugIn);
    // Takes the first entry of that pointer out without deleting it.
    void RemovePlugIn(CBrickPlugIn* plugIn);
    // Deletes every child, then holds the given plug-in; a simultaneous
    // block given is emptied into this one and deleted.
    void ReplacePlugIns(CBrickPlugIn* plugIn);

    CBrickPlugIn** m_PlugIns = nullptr;
    uint32_t m_PlugInCount = 0;
    uint32_t m_PlugInCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};
