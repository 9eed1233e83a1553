/*
 * Implements the inner nodes of a brick's script tree, along with the times and message ids that
 * scripts share. Calls travel from the root to the children, and the done flag in the update
 * record travels back up, where a sequence uses it to start its next step. The children sit in
 * arrays described by class properties, and code that adds or removes one uses the same property
 * objects. Children are owned, so an entry is nulled before its slot goes if the plug-in must live
 * on.
 */
#include "game/bricks/CBrickPlugIn.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/play/GameMessages.h"
#include "objects/CArrayProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/StaticNamedValueList.h"

namespace
{

StaticNamedValueList& WhenDoneNames()
{
    static const NamedValueRow rows[] = {
        {CBrickPlugInSequence::kRepeatSequence, "Repeat Sequence", nullptr},
        {CBrickPlugInSequence::kStop, "Stop", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}

// An array of owned plug-ins of any class, entries may be none.
CArrayProperty* NewPlugInArray(const char* name, const char* elementName, TypedMember<uint32_t> count,
                               TypedMember<uint32_t> capacity, PropertyMember storage)
{
    auto* element = new CObjectProperty(elementName, BlockMember<CObject*>(), CBrickPlugIn::SGetClassInfo(), kEditable,
                                        nullptr, {});
    element->SetAllowNone(true);
    return new CArrayProperty(name, count, capacity, storage, "m_PlugIns", false, element, kEditable);
}

// The name must match one given in that class's RegisterProperties, and the property must be an
// array: the result is cast and dereferenced without a test.
CArrayProperty& ArrayOf(CClassInfo* info, const char* name)
{
    return *static_cast<CArrayProperty*>(info->FindProperty(name, nullptr));
}

CArrayProperty& StepsArray()
{
    static CArrayProperty& array = ArrayOf(CBrickPlugInSequence::SGetClassInfo(), "Steps");
    return array;
}

CArrayProperty& SimultaneousArray()
{
    static CArrayProperty& array = ArrayOf(CBrickPlugInSimultaneous::SGetClassInfo(), "Simultaneous PlugIns");
    return array;
}

// Ownership of the plug-in passes here in both outcomes: the array holds it, or it is deleted. A
// null plug-in makes an empty entry.
void Append(CArrayProperty& array, CObject* owner, CBrickPlugIn* plugIn)
{
    if (void* slot = array.AppendElement(owner))
        *static_cast<CBrickPlugIn**>(slot) = plugIn;
    else
        delete plugIn; // memory exhausted: the container stays as it was
}

// Takes the entry at index out of the array without deleting it.
void TakeOut(CArrayProperty& array, CObject* owner, CBrickPlugIn** entries, uint32_t index)
{
    // SetCount drops the slot at index; with the entry nulled first there is no plug-in left for
    // it to delete.
    entries[index] = nullptr;
    array.SetCount(owner, array.GetCount(owner) - 1, index);
}
} // namespace

// ---- script times ----------------------------------------------------------------------------

uint32_t SecondsToUpdates(float seconds)
{
    // Rounds to the nearest update: 0.5 s gives 30, 0.01 s gives 0.6 and so 1, 0.008 s gives 0.48
    // and so 0.
    const float updates = std::round(seconds * 60.0f);
    // Negative, NaN or beyond the count's range: converting would be undefined.
    if (!(updates > 0.0f))
        return 0;
    // The constant becomes 4294967296 as a float, one more than the count can hold; the next
    // smaller float, 4294967040, still converts.
    if (updates >= 4294967295.0f)
        return 0xFFFFFFFFu;
    return uint32_t(updates);
}

std::string PlugInSecondsText(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(seconds));
    return text;
}

// ---- messages ----------------------------------------------------------------------------------

uint32_t MessageType_BrickHitByBallOrShot()
{
    static const uint32_t id = RegisterMessageType(GameMessage::kBrickHitByBallOrShot);
    return id;
}

uint32_t MessageType_BrickDestroyed()
{
    static const uint32_t id = RegisterMessageType(GameMessage::kBrickDestroyed);
    return id;
}

uint32_t MessageType_AdvanceToNextItemInSequence()
{
    static const uint32_t id = RegisterMessageType(GameMessage::kAdvanceToNextItemInSequence);
    return id;
}

uint32_t MessageType_Triggered()
{
    static const uint32_t id = RegisterMessageType(GameMessage::kTriggered);
    return id;
}

void RegisterBrickScriptMessages()
{
    MessageType_BrickHitByBallOrShot();
    MessageType_BrickDestroyed();
    MessageType_AdvanceToNextItemInSequence();
    MessageType_Triggered();
}

// ---- CBrickPlugIn ------------------------------------------------------------------------------

IMPLEMENT_ABSTRACT_CLASS(CBrickPlugIn, CObject, 1.0f, nullptr);

CBrickPlugIn::CBrickPlugIn()
{
    ConstructOwnPropertyValues();
}

CBrickPlugIn::~CBrickPlugIn()
{
    DestructOwnPropertyValues();
}

// ---- CBrickPlugInProxy -------------------------------------------------------------------------

IMPLEMENT_ABSTRACT_CLASS(CBrickPlugInProxy, CBrickPlugIn, 1.0f, &CBrickPlugInProxy::RegisterProperties);

void CBrickPlugInProxy::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Script");
}

CBrickPlugInProxy::CBrickPlugInProxy()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInProxy::~CBrickPlugInProxy()
{
    DestructOwnPropertyValues();
}

// The counts are asked again before every step: a child may change them.
void CBrickPlugInProxy::OnMessage(CMessage* message)
{
    for (uint32_t i = 0; i < GetActiveChildCount(); ++i)
        if (CBrickPlugIn* child = GetActiveChild(i))
            child->OnMessage(message);
}

// Walks all children, not only the active ones, so a step that is still waiting already knows its
// brick when it is started.
void CBrickPlugInProxy::SetBrick(CBrickBase* brick)
{
    m_Brick = brick;
    for (uint32_t i = 0; i < GetChildCount(); ++i)
        if (CBrickPlugIn* child = GetChild(i))
            child->SetBrick(brick);
}

// The children share one record, and a done set by one stays set for those after it. That is how a
// simultaneous block reports done when one child does.
void CBrickPlugInProxy::Update(PlugInUpdateInfo* info)
{
    for (uint32_t i = 0; i < GetActiveChildCount(); ++i)
        if (CBrickPlugIn* child = GetActiveChild(i))
            child->Update(info);
}

void CBrickPlugInProxy::Start(void* context)
{
    for (uint32_t i = 0; i < GetActiveChildCount(); ++i)
        if (CBrickPlugIn* child = GetActiveChild(i))
            child->Start(context);
}

// The caller passes removed as false: the walk stops after the first child that leaves it true.
void CBrickPlugInProxy::LateUpdate(bool* removed)
{
    for (uint32_t i = 0; i < GetActiveChildCount(); ++i)
        if (CBrickPlugIn* child = GetActiveChild(i))
        {
            child->LateUpdate(removed);
            if (*removed)
                return; // this container may be gone with its brick
        }
}

void CBrickPlugInProxy::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    for (uint32_t i = 0; i < GetChildCount(); ++i)
        if (CBrickPlugIn* child = GetChild(i))
            child->DrawEditorOverlay(info);
}

void CBrickPlugInProxy::Draw(const PlugInDrawInfo& info)
{
    for (uint32_t i = 0; i < GetActiveChildCount(); ++i)
        if (CBrickPlugIn* child = GetActiveChild(i))
            child->Draw(info);
}

// ---- CBrickPlugInSequence ------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickPlugInSequence, CBrickPlugInProxy, 1.0f, &CBrickPlugInSequence::RegisterProperties);

void CBrickPlugInSequence::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(NewPlugInArray("Steps", "Step", Member(&CBrickPlugInSequence::m_StepCount),
                                    Member(&CBrickPlugInSequence::m_StepCapacity),
                                    Member(&CBrickPlugInSequence::m_Steps)));
    auto* index = new CUIntProperty("Current Step Index", "0 based", Member(&CBrickPlugInSequence::m_CurrentStep),
                                    kEditable, 0, {}, 0, 0);
    index->SetSkipWhenDefault(true);
    info.AddProperty(index);
    auto* whenDone = new CListItemProperty("When Done", Member(&CBrickPlugInSequence::m_WhenDone), &WhenDoneNames(),
                                           kEditable, "Repeat Sequence", {}, false);
    whenDone->SetSkipWhenDefault(true);
    info.AddProperty(whenDone);
}

CBrickPlugInSequence::CBrickPlugInSequence()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInSequence::~CBrickPlugInSequence()
{
    DestructOwnPropertyValues();
}

// The step is not handed a brick here, so SetBrick must reach this sequence after the step was
// added and before it runs.
void CBrickPlugInSequence::AddStep(CBrickPlugIn* step)
{
    Append(StepsArray(), this, step);
}

void CBrickPlugInSequence::Start(void* context)
{
    // Reset before the forwarding, since the base class starts the active child and m_CurrentStep
    // selects it. A step index read from a file is replaced by 0 here.
    m_CurrentStep = 0;
    CBrickPlugInProxy::Start(context);
}

void CBrickPlugInSequence::Advance()
{
    // With three steps, leaving step 2 gives 3: repeating wraps to 0, stopping keeps 3, where
    // GetChild returns null and no child is active. A repeating sequence of one step starts that
    // step again.
    ++m_CurrentStep;
    if (m_CurrentStep >= m_StepCount && m_WhenDone == kRepeatSequence)
        m_CurrentStep = 0;
    if (CBrickPlugIn* step = GetChild(m_CurrentStep))
        step->Start(nullptr);
}

// A step started here gets its first update next time. An empty step never sets done, so the
// sequence stays on it until an advance message comes.
void CBrickPlugInSequence::Update(PlugInUpdateInfo* info)
{
    // The step's own result decides the advance, not a sibling's done
    // flag that came in with the record.
    const bool doneBefore = info->done;
    info->done = false;
    CBrickPlugInProxy::Update(info);
    if (info->done)
        Advance();
    // A stopped sequence of two steps stands at 2 and reports done on each update from then on. A
    // repeating one wraps below the count and does not report an end, unless it has no steps at
    // all.
    info->done = doneBefore || m_CurrentStep >= m_StepCount;
}

void CBrickPlugInSequence::OnMessage(CMessage* message)
{
    CBrickPlugInProxy::OnMessage(message);
    // Tested after the forwarding, because a nested sequence may have handled the message by now.
    // Marking it handled keeps outer sequences from advancing as well.
    if (message->GetTypeId() == MessageType_AdvanceToNextItemInSequence() && !message->IsHandled())
    {
        Advance();
        message->SetHandled();
    }
}

// ---- CBrickPlugInSimultaneous -------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickPlugInSimultaneous, CBrickPlugInProxy, 1.0f, &CBrickPlugInSimultaneous::RegisterProperties);

void CBrickPlugInSimultaneous::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(NewPlugInArray(
        "Simultaneous PlugIns", "Simultaneous PlugIn", Member(&CBrickPlugInSimultaneous::m_PlugInCount),
        Member(&CBrickPlugInSimultaneous::m_PlugInCapacity), Member(&CBrickPlugInSimultaneous::m_PlugIns)));
}

CBrickPlugInSimultaneous::CBrickPlugInSimultaneous()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInSimultaneous::~CBrickPlugInSimultaneous()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInSimultaneous::AddPlugIn(CBrickPlugIn* plugIn)
{
    Append(SimultaneousArray(), this, plugIn);
    if (plugIn)
        plugIn->SetBrick(m_Brick);
}

void CBrickPlugInSimultaneous::RemovePlugIn(CBrickPlugIn* plugIn)
{
    for (uint32_t i = 0; i < m_PlugInCount; ++i)
        if (m_PlugIns[i] == plugIn)
        {
            TakeOut(SimultaneousArray(), this, m_PlugIns, i);
            return;
        }
}

// Only a direct child can be given back; a plug-in deeper in this tree would be deleted with its
// parent. The brick is not passed on, so new children that lack it need a SetBrick afterwards.
void CBrickPlugInSimultaneous::ReplacePlugIns(CBrickPlugIn* plugIn)
{
    if (plugIn == this)
        return;
    // A child given back must survive the clearing.
    if (plugIn)
        RemovePlugIn(plugIn);
    // Goes from the end, so no entry has to move up. TakeOut nulls the deleted pointer, which
    // keeps the array from deleting it again.
    while (m_PlugInCount > 0)
    {
        delete m_PlugIns[m_PlugInCount - 1];
        TakeOut(SimultaneousArray(), this, m_PlugIns, m_PlugInCount - 1);
    }
    if (plugIn && plugIn->IsKindOf(SGetClassInfo()))
    {
        auto* block = static_cast<CBrickPlugInSimultaneous*>(plugIn);
        for (uint32_t i = 0; i < block->m_PlugInCount; ++i)
        {
            Append(SimultaneousArray(), this, block->m_PlugIns[i]);
            // The entry now belongs to this container, or was deleted by a failed Append; either
            // way the block must not delete it too.
            block->m_PlugIns[i] = nullptr;
        }
        delete block;
        return;
    }
    // None replaces them by nothing: no empty slot is left for the file.
    if (plugIn)
        Append(SimultaneousArray(), this, plugIn);
}
