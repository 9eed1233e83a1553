#pragma once
// A plug-in that logs what reaches it and an action that logs its runs,
// for the tests of the script plug-ins and actions.
#include <string>
#include <vector>

#include "game/bricks/CAction.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPlugIn.h"
#include "objects/CUIntProperty.h"

// Every entry: "<label>.<what>".
std::vector<std::string>& ScriptProbeLog();

// Logs its Start, its updates and the names of the messages it receives.
class CScriptProbePlugIn : public CBrickPlugIn
{
    DECLARE_CLASS(CScriptProbePlugIn)
public:
    CScriptProbePlugIn() { ConstructOwnPropertyValues(); }
    ~CScriptProbePlugIn() override { DestructOwnPropertyValues(); }

    void OnMessage(CMessage* message) override;
    void Start(void*) override;
    void Update(PlugInUpdateInfo*) override;

    uint32_t m_Label = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Logs "A<label>" when run; with a brick to reenter, first hands that brick
// a "BrickDestroyed" message (so a destroy trigger there runs again).
class CLoggingAction : public CAction
{
    DECLARE_CLASS(CLoggingAction)
public:
    CLoggingAction() { ConstructOwnPropertyValues(); }
    ~CLoggingAction() override { DestructOwnPropertyValues(); }
    static CLoggingAction* Make(uint32_t label)
    {
        auto* action = new CLoggingAction;
        action->m_Label = label;
        return action;
    }

    void DoExecute(ActionContext* context) override;

    uint32_t m_Label = 0;
    // The deepest nesting seen while running.
    static uint32_t s_deepest;
    static CBrickBase* s_reenter;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The action labels logged so far, in order.
std::vector<uint32_t> ActionRuns();
