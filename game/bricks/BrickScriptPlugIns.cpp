/*
 * Implements plug-ins that wait, remove or replace their brick, or run an action on a message or a
 * timer. Each class describes its editable values in RegisterProperties. In play, Start loads the
 * seconds-based timers, Update counts them down, and a finished wait reports through info->done.
 * Replacing a brick is left to LateUpdate, because it frees the old brick together with its
 * plug-ins. The triggers share RunAction and DrawActionOverlay, which both accept a missing
 * action.
 */
#include "game/bricks/BrickScriptPlugIns.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>

#include "foundation/FrameRect.h"
#include "foundation/Polygon2D.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/powerups/ShotStingerMissile.h"
#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CUIntProperty.h"

namespace
{


// Builds the property the three triggers share. It allows none, so m_Action may be null wherever
// it is used.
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
    // The context lives only for this call, so an action must not keep its address.
    ActionContext context;
    action->Execute(&context);
}

// The triggers hand their action a record that starts with their own.
void DrawActionOverlay(CAction* action, const PlugInOverlayInfo& info)
{
    if (action)
        action->DrawEditorOverlay(PlugInOverlayInfo{info.brick});
}

std::string FormatG(float value)
{
    // At most six significant digits are written, without trailing zeros: 2.0 reads 2 and 0.25
    // reads 0.25. Such a text fits the buffer for every float.
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}
} // namespace

uint32_t SecondsToUpdates(float seconds)
{
    // Rounds to the nearest update, unlike WaveGrowUpdates, which truncates: 0.5 seconds give 30
    // updates, 0.01 gives 1 (from 0.6) and 0.005 gives 0 (from 0.3).
    const float updates = std::round(seconds * 60.0f);
    // Negative, NaN or beyond the count's range: converting would be undefined.
    if (!(updates > 0.0f))
        return 0;
    // As a float this constant is 2 to the power of 32, so every value that gets past the test
    // fits the count.
    if (updates >= 4294967295.0f)
        return 0xFFFFFFFFu;
    return uint32_t(updates);
}

// ---- CBrickPlugInChangeSelfAfterDelay ----------------------------------------------------------

IMPLEMENT_CLASS(CBrickPlugInChangeSelfAfterDelay, CBrickPlugIn, 1.0f,
                &CBrickPlugInChangeSelfAfterDelay::RegisterProperties);

void CBrickPlugInChangeSelfAfterDelay::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Internal");
    info.SetDescription("Added automatically during play when a change-area brick is destroyed; not meant to be "
                        "placed in the level editor.");
    info.AddProperty(new CUIntProperty("Updates Until Change", "60ths of a second",
                                       Member(&CBrickPlugInChangeSelfAfterDelay::m_UpdatesUntilChange), kEditable, 10,
                                       {}, 0, 0));
    // The style is kept as an index into the style sheet list, the same index that Create takes
    // and CreateBrickSprite is given.
    info.AddProperty(new CListItemProperty("Change To Brick Style",
                                           Member(&CBrickPlugInChangeSelfAfterDelay::m_ChangeToStyle),
                                           &GetStyleSheetList(), kEditable, nullptr, {}, false));
}

CBrickPlugInChangeSelfAfterDelay::CBrickPlugInChangeSelfAfterDelay()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInChangeSelfAfterDelay::~CBrickPlugInChangeSelfAfterDelay()
{
    DestructOwnPropertyValues();
}

// Attaches the new plug-in to no brick; that is left to the caller.
CBrickPlugInChangeSelfAfterDelay* CBrickPlugInChangeSelfAfterDelay::Create(float delaySeconds, uint32_t styleIndex)
{
    auto* plugIn = new CBrickPlugInChangeSelfAfterDelay;
    // The defaults go in first, so that they cannot overwrite the two values set below.
    plugIn->ResetToDefaults();
    plugIn->m_ChangeToStyle = styleIndex;
    plugIn->m_UpdatesUntilChange = SecondsToUpdates(delaySeconds);
    return plugIn;
}

void CBrickPlugInChangeSelfAfterDelay::Update(PlugInUpdateInfo*)
{
    // Stops at 0, which is the value LateUpdate waits for; going on would wrap the count to its
    // maximum.
    if (m_UpdatesUntilChange > 0)
        --m_UpdatesUntilChange;
}

// Replaces the brick once the count has reached 0. The plug-in then leaves the tree and frees
// itself even if ReplaceBrick finds that it can change nothing, so there is no second try. The
// flag removed tells the caller that this plug-in is gone and must not be touched again.
void CBrickPlugInChangeSelfAfterDelay::LateUpdate(bool* removed)
{
    if (m_UpdatesUntilChange > 0 || !m_Brick)
        return;
    CBrickBase* brick = m_Brick;
    // Only a child of the root can take itself out. Deeper down (a hand-made
    // round file) the new brick would copy it and the old tree would delete
    // it a second time: it does nothing there.
    bool inRoot = false;
    for (uint32_t i = 0; i < brick->m_PlugIns.m_PlugInCount; ++i)
        inRoot = inRoot || brick->m_PlugIns.m_PlugIns[i] == this;
    if (!inRoot)
        return;
    *removed = true;
    // Must come before the replacement: the new brick would otherwise copy this plug-in, and
    // deleting the old brick would free it ahead of the delete below.
    brick->m_PlugIns.RemovePlugIn(this);
    ReplaceBrick(brick);
    // Outside the tree nobody else frees the plug-in. This stays the last statement, since no
    // member may be used after it.
    delete this;
}

// Puts a brick of the new style in the old one's place. The new sprite and brick are made and
// checked before anything is exchanged, so each early return leaves the old brick standing. After
// a full run the brick passed in no longer exists, and the caller must not use it.
void CBrickPlugInChangeSelfAfterDelay::ReplaceBrick(CBrickBase* brick)
{
    CLayeredSprite* oldSprite = brick->m_Sprite;
    CSpriteList* list = oldSprite ? oldSprite->m_List : nullptr;
    // Without a list nobody would own the new sprite: the brick stays as it is.
    if (!list)
        return;
    CLayeredSprite* newSprite = GetStyleSheetList().CreateBrickSprite(m_ChangeToStyle);
    CBrickBase* newBrick = newSprite ? GetBrickOfSprite(newSprite) : nullptr;
    if (!newBrick)
    {
        delete newSprite; // a style that makes no brick: nothing changes
        return;
    }
    // The style is set after the copy, so that values taken from the old brick cannot override it.
    newBrick->CopyFrom(brick);
    newBrick->SetStyleSheet(m_ChangeToStyle);
    // The stinger missiles aiming at the old brick stay with it and are nulled with it.
    SetTargetedByCount(newBrick, 0);
    // Both the exact and the whole-pixel position are carried over, so the two agree from the
    // start.
    newSprite->m_Position = oldSprite->m_Position;
    newSprite->m_IntPosition = oldSprite->m_IntPosition;
    // The exchange comes before the delete, so that the list is not left holding a freed sprite.
    list->Replace(oldSprite, newSprite);
    delete oldSprite; // and with it the old brick
    // The copied plug-ins must belong to the new brick, because the one they were copied from has
    // just been deleted.
    newBrick->m_PlugIns.SetBrick(newBrick);
}

// ---- CBrickPlugInWaitXSeconds ------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickPlugInWaitXSeconds, CBrickPlugIn, 1.0f, &CBrickPlugInWaitXSeconds::RegisterProperties);

void CBrickPlugInWaitXSeconds::RegisterProperties(CClassInfo& info)
{
    info.AddOldClassName("CBrickPlugInWait");
    info.AddProperty(new CFloatProperty("Time To Wait", "Seconds", Member(&CBrickPlugInWaitXSeconds::m_TimeToWait),
                                        kEditable, 2.0f, {}, 0.0f, 9999999.0f, 1.0f));
}

CBrickPlugInWaitXSeconds::CBrickPlugInWaitXSeconds()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInWaitXSeconds::~CBrickPlugInWaitXSeconds()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInWaitXSeconds::Start(void*)
{
    // Loads the full time, so a plug-in that is started again waits all of it again.
    m_TimeLeft = m_TimeToWait;
}

void CBrickPlugInWaitXSeconds::Update(PlugInUpdateInfo* info)
{
    // A wait of 2 seconds with steps of 0.5 is done on the fourth update, and a wait of 0 on the
    // first. Without a new Start, later updates go on reporting done.
    m_TimeLeft -= info->seconds;
    if (m_TimeLeft <= 0.0f)
        info->done = true;
}

// A time of 2.5 reads "Wait 2.5 Seconds"; a time of 0 shows X in place of the number.
void CBrickPlugInWaitXSeconds::GetDescription(DString* out, const char*)
{
    *out = "Wait ";
    *out += m_TimeToWait != 0.0f ? FormatG(m_TimeToWait).c_str() : "X";
    *out += " Seconds";
}

// ---- CBrickPlugInWaitForBrickToBeDestroyed ----------------------------------------------------

IMPLEMENT_CLASS(CBrickPlugInWaitForBrickToBeDestroyed, CBrickPlugIn, 1.0f,
                &CBrickPlugInWaitForBrickToBeDestroyed::RegisterProperties);

void CBrickPlugInWaitForBrickToBeDestroyed::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CEmbeddedObjectProperty("Trigger Brick",
                                                 Member(&CBrickPlugInWaitForBrickToBeDestroyed::m_TriggerBrick),
                                                 CScriptReferenceToTarget::SGetClassInfo(), kEditable));
}

CBrickPlugInWaitForBrickToBeDestroyed::CBrickPlugInWaitForBrickToBeDestroyed()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInWaitForBrickToBeDestroyed::~CBrickPlugInWaitForBrickToBeDestroyed()
{
    DestructOwnPropertyValues();
}

// Looks the trigger brick up again on each update and keeps no pointer to it, since the brick may
// be freed in between. A missing playfield, or a reference that finds no brick, ends the wait at
// once.
void CBrickPlugInWaitForBrickToBeDestroyed::Update(PlugInUpdateInfo* info)
{
    CPlayfield* field = GetPlayfield();
    if (!field || !field->FindBrickByReference(&m_TriggerBrick))
        info->done = true;
}

void CBrickPlugInWaitForBrickToBeDestroyed::ReadCustomProperties(const DString& name, const DString& value,
                                                                 CFile* file)
{
    // This key carries only a name, which goes straight into the embedded reference; other keys
    // are left to the base class.
    if (name.CompareTextNoCase("Trigger Brick Name") == 0)
        m_TriggerBrick.m_Name = value;
    else
        CBrickPlugIn::ReadCustomProperties(name, value, file);
}

// ---- self-removal ------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickPlugInDestroySelf, CBrickPlugIn, 1.0f, &CBrickPlugInDestroySelf::RegisterProperties);

void CBrickPlugInDestroySelf::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Script");
    info.SetDescription("Destroys the brick with its normal destruction behaviour (a power-up brick still drops its "
                        "power-up). Cannot destroy indestructible bricks such as ball deflectors and teleporters.");
}

CBrickPlugInDestroySelf::CBrickPlugInDestroySelf()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInDestroySelf::~CBrickPlugInDestroySelf()
{
    DestructOwnPropertyValues();
}

// A brick that refuses is asked again next update.
void CBrickPlugInDestroySelf::Update(PlugInUpdateInfo*)
{
    if (m_Brick)
        m_Brick->Destroy({});
}

IMPLEMENT_CLASS(CBrickPlugInDestroySelfIfOffScreen, CBrickPlugIn, 1.0f,
                &CBrickPlugInDestroySelfIfOffScreen::RegisterProperties);

void CBrickPlugInDestroySelfIfOffScreen::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Script");
    info.SetDescription("Meant to run beside a movement that follows a leader brick: destroys the brick, with its "
                        "normal destruction behaviour, when that movement carries it off screen.");
}

CBrickPlugInDestroySelfIfOffScreen::CBrickPlugInDestroySelfIfOffScreen()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInDestroySelfIfOffScreen::~CBrickPlugInDestroySelfIfOffScreen()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInDestroySelfIfOffScreen::Update(PlugInUpdateInfo*)
{
    // A brick without a sprite or a collision polygon has no bounds to test and is left alone.
    CLayeredSprite* sprite = m_Brick ? m_Brick->m_Sprite : nullptr;
    Polygon2D* polygon = sprite ? sprite->GetCollisionPolygon() : nullptr;
    if (!polygon)
        return;
    // The bounds are those of the collision polygon at the sprite's position. The brick must lie
    // wholly outside: a right edge at 10 is out, while one at 11 still touches the field and keeps
    // the brick.
    FrameRect bounds;
    polygon->GetBoundsAt(sprite->m_Position, &bounds);
    // The playfield's rectangle (11, 10)-(626, 600).
    if (bounds.right < 11 || bounds.left > 626 || bounds.bottom < 10 || bounds.top > 600)
        m_Brick->Destroy({});
}

IMPLEMENT_CLASS(CBrickPlugInDeleteSelf, CBrickPlugIn, 1.0f, &CBrickPlugInDeleteSelf::RegisterProperties);

void CBrickPlugInDeleteSelf::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Script");
    info.SetDescription("Removes the brick without any destruction behaviour.");
}

CBrickPlugInDeleteSelf::CBrickPlugInDeleteSelf()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInDeleteSelf::~CBrickPlugInDeleteSelf()
{
    DestructOwnPropertyValues();
}

// The playfield deletes dead sprites after its update.
void CBrickPlugInDeleteSelf::Update(PlugInUpdateInfo*)
{
    // Only a mark is set, because deleting the sprite here would free the brick, and this plug-in
    // with it, in the middle of its own Update.
    if (m_Brick && m_Brick->m_Sprite)
        m_Brick->m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
}

// ---- triggers ----------------------------------------------------------------------------------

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

void CBrickPlugInTriggerActionWhenDestroyed::OnMessage(CMessage* message)
{
    // The message is read without a null check, so callers must pass a real one. Other message
    // types are ignored.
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
    // Hits during the lock time are dropped, not saved up for later. Without an action the method
    // stops here as well, so neither the lock nor the Triggered message follows.
    if (message->GetTypeId() != MessageType_BrickHitByBallOrShot() || !m_Action || m_RetriggerCountdown > 0)
        return;
    RunAction(m_Action);
    // The default of 0.5 seconds locks the trigger for 30 updates; a time of 0 sets no lock, so
    // every hit triggers.
    m_RetriggerCountdown = SecondsToUpdates(m_RetriggerDisallowTime);
    if (m_Brick)
    {
        // Tells the brick that the trigger fired. The type differs from the hit message, so this
        // method ignores it if the brick passes it on to its plug-ins.
        CMessage triggered(MessageType_Triggered());
        m_Brick->OnMessage(&triggered);
    }
}

void CBrickPlugInTriggerActionWhenHit::Update(PlugInUpdateInfo*)
{
    // The lock is counted in updates, not in elapsed seconds, and stops at 0, where OnMessage
    // accepts hits again.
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
    auto* limit = new CUIntProperty("Repeat Limit", Member(&CBrickPlugInTriggerActionEveryXSeconds::m_RepeatLimit),
                                    kEditable, 1, {}, 1, 9999999);
    // 0 lies below the range of 1 to 9999999 and is offered as a named value; Update takes it as
    // no limit.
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

// Resets all the running state, so a plug-in that is started again goes through its whole number
// of triggers once more.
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
        // Fires at most once per update, however much time has passed. With a wait of 0 it fires
        // on every update until the limit is reached.
        if (m_TimeLeft <= 0.0f)
        {
            RunAction(m_Action);
            // With a limit of 3 the count is 3, 2 and 1 at the three firings, and the third one
            // finishes. With a limit of 0 the second test fails, so the trigger goes on whatever
            // the count says.
            if (m_TriggersLeft < 2 && m_RepeatLimit != 0)
                m_Finished = true;
            else
            {
                m_TimeLeft = m_TimeToWait; // the overshoot is not carried over
                --m_TriggersLeft;
            }
        }
    }
    // Stands outside the block above so that done is reported on the finishing update and on each
    // later one until Start.
    if (m_Finished)
        info->done = true;
}

void CBrickPlugInTriggerActionEveryXSeconds::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    DrawActionOverlay(m_Action, info);
}

void CBrickPlugInTriggerActionEveryXSeconds::GetDescription(DString* out, const char*)
{
    // Without a wait there is no period to name, so the text gives the count: a limit of 3 reads
    // "Trigger Action 3 Times." A wait of 2.5 reads "Trigger Action Every 2.5 Sec." and leaves the
    // limit out.
    if (m_TimeToWait == 0.0f)
    {
        *out = "Trigger Action ";
        *out += std::to_string(m_RepeatLimit).c_str();
        *out += " Times.";
    }
    else
    {
        *out = "Trigger Action Every ";
        *out += FormatG(m_TimeToWait).c_str();
        *out += " Sec.";
    }
}
