/*
 * Runs an owned action on one of three occasions: a destruction message, a hit message or a timer
 * running out. The first two work from OnMessage, and the hit trigger also needs its Update to
 * count down the pause before it can fire again. The timed trigger works wholly in Update, but
 * Start must first load its time and count; it then reports done through the update info once its
 * repeats are used up. All three share the helpers that register, run and draw the action, each of
 * which accepts having none.
 */
#include "game/bricks/BrickScriptTriggers.h"

#include <string>

#include "game/bricks/CBrickBase.h"
#include "objects/CFloatProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CUIntProperty.h"

namespace
{

// Builds the "Action" property for all three triggers. The class info passed in names CAction as
// the property's class, and "none" is a permitted value, so users of m_Action must expect null.
CObjectProperty* NewActionProperty(TypedMember<CObject*> member)
{
    auto* action = new CObjectProperty("Action", member, CAction::SGetClassInfo(), kEditable, nullptr, {});
    action->SetAllowNone(true);
    return action;
}

void RunAction(CAction* action)
{
    if (!action)
        return;
    // Each firing gets a new context, which ends when Execute returns, so an action must not keep
    // a pointer to it.
    ActionContext context;
    action->Execute(&context);
}

// The triggers hand their action a record that starts with their own.
void DrawActionOverlay(CAction* action, const PlugInOverlayInfo& info)
{
    if (action)
        action->DrawEditorOverlay(PlugInOverlayInfo{info.brick});
}
} // namespace

IMPLEMENT_CLASS(CBrickPlugInTriggerActionWhenDestroyed, CBrickPlugIn, 1.0f,
                &CBrickPlugInTriggerActionWhenDestroyed::RegisterProperties);

void CBrickPlugInTriggerActionWhenDestroyed::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Trigger Action");
    info.AddProperty(NewActionProperty(OwnedObjectMember(&CBrickPlugInTriggerActionWhenDestroyed::m_Action)));
}

CBrickPlugInTriggerActionWhenDestroyed::CBrickPlugInTriggerActionWhenDestroyed()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInTriggerActionWhenDestroyed::~CBrickPlugInTriggerActionWhenDestroyed()
{
    DestructOwnPropertyValues();
}

// Keeps no record of having fired: every destruction message that arrives runs the action again.
void CBrickPlugInTriggerActionWhenDestroyed::OnMessage(CMessage* message)
{
    if (message->GetTypeId() == MessageType_BrickDestroyed())
        RunAction(m_Action);
}

void CBrickPlugInTriggerActionWhenDestroyed::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    DrawActionOverlay(m_Action, info);
}

IMPLEMENT_CLASS(CBrickPlugInTriggerActionWhenHit, CBrickPlugIn, 1.0f,
                &CBrickPlugInTriggerActionWhenHit::RegisterProperties);

void CBrickPlugInTriggerActionWhenHit::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Trigger Action");
    info.AddProperty(NewActionProperty(OwnedObjectMember(&CBrickPlugInTriggerActionWhenHit::m_Action)));
    info.AddProperty(new CFloatProperty("Retrigger Disallow Time", "Seconds",
                                        Member(&CBrickPlugInTriggerActionWhenHit::m_RetriggerDisallowTime), kEditable,
                                        0.5f, {}, 0.0f, 1e9f, 0.1f));
}

CBrickPlugInTriggerActionWhenHit::CBrickPlugInTriggerActionWhenHit()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInTriggerActionWhenHit::~CBrickPlugInTriggerActionWhenHit()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInTriggerActionWhenHit::OnMessage(CMessage* message)
{
    // Without an action the hit is ignored entirely, so no countdown starts and the brick is not
    // told "Triggered". Hits during the countdown are dropped, not saved for later.
    if (message->GetTypeId() != MessageType_BrickHitByBallOrShot() || !m_Action || m_RetriggerCountdown > 0)
        return;
    RunAction(m_Action);
    // The default 0.5 seconds gives 0.5 x 60 = 30 updates. A time of 0 gives no countdown, so
    // every hit fires. The countdown is set before the brick is told, so a hit caused by that
    // message already finds it running.
    m_RetriggerCountdown = SecondsToUpdates(m_RetriggerDisallowTime);
    if (m_Brick)
    {
        CMessage triggered(MessageType_Triggered());
        m_Brick->OnMessage(&triggered);
    }
}

void CBrickPlugInTriggerActionWhenHit::Update(PlugInUpdateInfo*)
{
    // The test for 0 matters because the count is unsigned and would otherwise wrap to a huge
    // value and block further hits.
    if (m_RetriggerCountdown > 0)
        --m_RetriggerCountdown;
}

void CBrickPlugInTriggerActionWhenHit::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    DrawActionOverlay(m_Action, info);
}

IMPLEMENT_CLASS(CBrickPlugInTriggerActionEveryXSeconds, CBrickPlugIn, 1.0f,
                &CBrickPlugInTriggerActionEveryXSeconds::RegisterProperties);

void CBrickPlugInTriggerActionEveryXSeconds::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Trigger Action");
    info.AddProperty(new CFloatProperty("Time To Wait", "Seconds",
                                        Member(&CBrickPlugInTriggerActionEveryXSeconds::m_TimeToWait), kEditable, 2.0f,
                                        {}, 0.0f, 9999999.0f, 1.0f));
    info.AddProperty(NewActionProperty(OwnedObjectMember(&CBrickPlugInTriggerActionEveryXSeconds::m_Action)));
    // The range begins at 1; 0 is offered separately as the named value "Unlimited".
    auto* limit = new CUIntProperty("Repeat Limit", Member(&CBrickPlugInTriggerActionEveryXSeconds::m_RepeatLimit),
                                    kEditable, 1, {}, 1, 9999999);
    limit->AddNamedValue(0, "Unlimited");
    limit->SetHelpText("How many times to trigger before signalling done to a sequence or simultaneous block; also "
                       "stops triggering when it is a brick's root plug-in. 0 never stops.");
    info.AddProperty(limit);
}

CBrickPlugInTriggerActionEveryXSeconds::CBrickPlugInTriggerActionEveryXSeconds()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInTriggerActionEveryXSeconds::~CBrickPlugInTriggerActionEveryXSeconds()
{
    DestructOwnPropertyValues();
}

// Calling this again restarts the full wait and the full count, even after the trigger has
// finished.
void CBrickPlugInTriggerActionEveryXSeconds::Start(void*)
{
    m_Finished = false;
    m_TimeLeft = m_TimeToWait;
    m_TriggersLeft = m_RepeatLimit;
}

void CBrickPlugInTriggerActionEveryXSeconds::Update(PlugInUpdateInfo* info)
{
    if (!m_Finished)
    {
        m_TimeLeft -= info->seconds;
        // At most one firing happens per update, so a wait of 0 fires once in each update and does
        // not use up all its repeats at once. The default 2 seconds takes about 120 updates.
        if (m_TimeLeft <= 0.0f)
        {
            RunAction(m_Action);
            // The count still includes the firing just made, so below 2 means it was the last.
            // With a limit of 3 the count goes 3, 2, 1 and the third firing finishes. A missing
            // action still uses up repeats.
            if (m_TriggersLeft < 2 && m_RepeatLimit != 0)
                m_Finished = true;
            else
            {
                m_TimeLeft = m_TimeToWait; // the overshoot is not carried over
                // With no limit the count starts at 0 and wraps here, which is well defined for an
                // unsigned value and has no effect, as the test above also requires a nonzero
                // limit.
                --m_TriggersLeft;
            }
        }
    }
    // Checked after the firing, so done is reported in the same update as the last one, and again
    // in each later update until Start is called.
    if (m_Finished)
        info->done = true;
}

void CBrickPlugInTriggerActionEveryXSeconds::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    DrawActionOverlay(m_Action, info);
}

void CBrickPlugInTriggerActionEveryXSeconds::GetDescription(DString* out, const char*)
{
    // A wait of exactly 0 has no interval worth showing, so the text gives the repeat count
    // instead.
    if (m_TimeToWait == 0.0f)
    {
        *out = "Trigger Action ";
        *out += std::to_string(m_RepeatLimit).c_str();
        *out += " Times.";
    }
    else
    {
        *out = "Trigger Action Every ";
        *out += PlugInSecondsText(m_TimeToWait).c_str();
        *out += " Sec.";
    }
}
