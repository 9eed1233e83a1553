#pragma once
// Actions: instant deeds of brick scripts (play a sound, advance another
// brick's sequence) and the groups that run several of them together, at
// random or in turn. The trigger plug-ins own one each; groups own theirs.
#include <cstdint>

#include "game/bricks/CBrickPlugIn.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

struct ActionContext
{
    // Cleared by the caller; set by an action whose deed took effect.
    bool handled = false;
};

class CAction : public CObject
{
    DECLARE_CLASS(CAction)
public:
    // How often one action object may be running at once: an action that
    // reaches itself again through brick messages is cut off below this.
    static constexpr uint32_t kMaxNesting = 4;

    CAction();
    ~CAction() override;

    virtual void DoExecute(ActionContext* context) = 0;
    // The only way to run an action: the nesting guard around DoExecute.
    virtual void Execute(ActionContext* context);
    virtual void DrawEditorOverlay(const PlugInOverlayInfo&) {}

    uint32_t GetNesting() const { return m_Nesting; }

private:
    static void RegisterProperties(CClassInfo& info);

    uint32_t m_Nesting = 0; // not saved
};

class CActionPlaySound : public CAction
{
    DECLARE_CLASS(CActionPlaySound)
public:
    CActionPlaySound();
    ~CActionPlaySound() override;

    void DoExecute(ActionContext* context) override;

    uint32_t m_Sound = 0; // index into the sound list

private:
    static void RegisterProperties(CClassInfo& info);
};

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

class ObjectConverter;
// The first converter (of the property window's ".Convert to...") that
// offers exactly this label for the object, with its result class; null
// when none does.
ObjectConverter* FindActionConverter(CObject* object, const char* label, CClassInfo** targetClass);
