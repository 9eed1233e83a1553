#pragma once
// The groups of actions: a group owns its actions and runs them together,
// one at random, or in turn (in order or shuffled); the property window's
// converters turn one kind of group into another.
#include <cstdint>

#include "game/bricks/CAction.h"

// A group of owned actions (entries may be none).
class CActionMultipleActions : public CAction
{
    DECLARE_CLASS(CActionMultipleActions)
public:
    CActionMultipleActions();
    ~CActionMultipleActions() override;

    void DrawEditorOverlay(const PlugInOverlayInfo& info) override;
    // The class's display name, then the members' kinds in parentheses.
    void GetDescription(DString* out, const char* word) override;

    // Takes ownership (may be null).
    void AddAction(CAction* action);
    // Takes the entry out without deleting it; the rest keep their order.
    CAction* TakeAction(uint32_t index);
    CAction* GetAction(uint32_t index) const { return index < m_ActionCount ? m_Actions[index] : nullptr; }
    uint32_t GetActionCount() const { return m_ActionCount; }

    CAction** m_Actions = nullptr;
    uint32_t m_ActionCount = 0;
    uint32_t m_ActionCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CActionSimultaneousActions : public CActionMultipleActions
{
    DECLARE_CLASS(CActionSimultaneousActions)
public:
    CActionSimultaneousActions();
    ~CActionSimultaneousActions() override;

    void DoExecute(ActionContext* context) override;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CActionRandomAction : public CActionMultipleActions
{
    DECLARE_CLASS(CActionRandomAction)
public:
    CActionRandomAction();
    ~CActionRandomAction() override;

    void DoExecute(ActionContext* context) override;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CActionSequence : public CActionMultipleActions
{
    DECLARE_CLASS(CActionSequence)
public:
    enum WhenDone : uint32_t
    {
        kRepeatSequence = 0,
        kRepeatLastAction = 1,
        kDoNothing = 2,
    };

    CActionSequence();
    ~CActionSequence() override;

    void DoExecute(ActionContext* context) override;
    // Called before the first action of every pass.
    virtual void OnSequenceRestart() {}

    uint32_t m_NextIndex = 0;
    uint32_t m_WhenDone = kRepeatSequence;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Each pass runs the held actions in a new random order; the saved array
// is reordered with it.
class CActionShuffledSequence : public CActionSequence
{
    DECLARE_CLASS(CActionShuffledSequence)
public:
    CActionShuffledSequence();
    ~CActionShuffledSequence() override;

    void OnSequenceRestart() override;

private:
    static void RegisterProperties(CClassInfo& info);
};
