/*
 * Two script plug-ins hold a script back by leaving the update's done flag alone until their
 * condition is met. The timed one loads its countdown in Start and spends it in Update, so Start
 * must run before each wait. The brick one keeps no progress of its own and asks the playfield
 * again on every update.
 */
#include "game/bricks/BrickScriptWaits.h"

#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CFloatProperty.h"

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
    // Reloads the countdown from the designer's value, which stays untouched, so a plug-in that is
    // started again waits the full time.
    m_TimeLeft = m_TimeToWait;
}

void CBrickPlugInWaitXSeconds::Update(PlugInUpdateInfo* info)
{
    m_TimeLeft -= info->seconds;
    // Tested after the subtraction: a wait of 0 is done on its first update, and 2 seconds at 1/60
    // take about 120 updates.
    if (m_TimeLeft <= 0.0f)
        info->done = true;
}

// A time of 0 is shown as "Wait X Seconds".
void CBrickPlugInWaitXSeconds::GetDescription(DString* out, const char*)
{
    *out = "Wait ";
    *out += m_TimeToWait != 0.0f ? PlugInSecondsText(m_TimeToWait).c_str() : "X";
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

void CBrickPlugInWaitForBrickToBeDestroyed::Update(PlugInUpdateInfo* info)
{
    CPlayfield* field = GetPlayfield();
    // Having no playfield also counts as done, and so does a reference that never matched a brick,
    // so the script moves on instead of waiting for something that cannot happen.
    if (!field || !field->FindBrickByReference(&m_TriggerBrick))
        info->done = true;
}

void CBrickPlugInWaitForBrickToBeDestroyed::ReadCustomProperties(const DString& name, const DString& value, CFile* file)
{
    if (name.CompareTextNoCase("Trigger Brick Name") == 0)
        m_TriggerBrick.m_Name = value;
    else
        CBrickPlugIn::ReadCustomProperties(name, value, file);
}
