/*
 * Runs, edits and converts groups of actions. A run enters through Execute and reaches the group's
 * DoExecute, which passes the same context on to the members it picks, so a member can mark it
 * handled. The group kinds inherit one owned array, which AddAction and TakeAction change through
 * its property descriptor; entries may be null, so a member is checked before it is run. The
 * sequence keeps its place in m_NextIndex between runs and calls a hook at index 0, where the
 * shuffled kind reorders the array. The converters at the end build on these methods.
 */
#include "game/bricks/CActionGroups.h"

#include "foundation/R250Random.h"
#include "objects/CArrayProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/PointerToBeNulled.h"
#include "objects/StaticNamedValueList.h"

namespace
{

StaticNamedValueList& WhenDoneNames()
{
    // The last row ends the table. Its value 0 equals kRepeatSequence, so only the null name tells
    // it from a real entry.
    static const NamedValueRow rows[] = {
        {CActionSequence::kRepeatSequence, "Repeat Sequence", nullptr},
        {CActionSequence::kRepeatLastAction, "Repeat Last Action", nullptr},
        {CActionSequence::kDoNothing, "Do Nothing", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}

CArrayProperty& ActionsArray()
{
    // Looked up once and kept. The name must stay equal to the one RegisterProperties gives the
    // array, because the result is dereferenced at once.
    static CArrayProperty& array =
        *static_cast<CArrayProperty*>(CActionMultipleActions::SGetClassInfo()->FindProperty("Action", nullptr));
    return array;
}
} // namespace

// ---- CActionMultipleActions --------------------------------------------------------------------

IMPLEMENT_ABSTRACT_CLASS(CActionMultipleActions, CAction, 1.0f, &CActionMultipleActions::RegisterProperties);

void CActionMultipleActions::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Script");
    auto* element =
        new CObjectProperty("Action", BlockMember<CObject*>(), CAction::SGetClassInfo(), kEditable, nullptr, {});
    element->SetAllowNone(true);
    info.AddProperty(new CArrayProperty(
        "Action", Member(&CActionMultipleActions::m_ActionCount), Member(&CActionMultipleActions::m_ActionCapacity),
        Member(&CActionMultipleActions::m_Actions), "m_pActions", false, element, kEditable));
}

CActionMultipleActions::CActionMultipleActions()
{
    ConstructOwnPropertyValues();
}

CActionMultipleActions::~CActionMultipleActions()
{
    DestructOwnPropertyValues();
}

// Ownership passes in with the call, whatever the outcome: the caller must not delete the action
// afterwards, nor assume that it still exists.
void CActionMultipleActions::AddAction(CAction* action)
{
    if (void* slot = ActionsArray().AppendElement(this))
        *static_cast<CAction**>(slot) = action;
    else
        delete action; // memory exhausted: the group stays as it was
}

CAction* CActionMultipleActions::TakeAction(uint32_t index)
{
    if (index >= m_ActionCount)
        return nullptr;
    CAction* action = m_Actions[index];
    // The slot is cleared before the array shrinks, so that removing the entry cannot delete the
    // action now handed to the caller.
    m_Actions[index] = nullptr;
    ActionsArray().SetCount(this, m_ActionCount - 1, index);
    return action;
}

void CActionMultipleActions::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    for (uint32_t i = 0; i < m_ActionCount; ++i)
        if (CAction* action = m_Actions[i])
            action->DrawEditorOverlay(info);
}

void CActionMultipleActions::GetDescription(DString* out, const char* word)
{
    GetClassInfo()->GetDisplayName(out, word);
    *out += "(";
    // Tracks whether a kind has been written, which the index cannot tell: with a null entry 0,
    // testing i > 0 would put a comma right after the parenthesis.
    bool first = true;
    for (uint32_t i = 0; i < m_ActionCount; ++i)
    {
        CAction* action = m_Actions[i];
        if (!action)
            continue;
        DString kind;
        action->GetClassInfo()->GetDisplayName(&kind, "Action");
        if (!first)
            *out += ",";
        *out += kind;
        first = false;
    }
    *out += ")";
}

// ---- CActionSimultaneousActions ----------------------------------------------------------------

IMPLEMENT_CLASS(CActionSimultaneousActions, CActionMultipleActions, 1.0f,
                &CActionSimultaneousActions::RegisterProperties);

void CActionSimultaneousActions::RegisterProperties(CClassInfo& info)
{
    info.SetDescription(
        "Execute two or more action in any spot that normally allows only a single action to be executed.");
}

CActionSimultaneousActions::CActionSimultaneousActions()
{
    ConstructOwnPropertyValues();
}

CActionSimultaneousActions::~CActionSimultaneousActions()
{
    DestructOwnPropertyValues();
}

void CActionSimultaneousActions::DoExecute(ActionContext* context)
{
    // The count is taken once, so actions added during the run wait for the next one, while the
    // live count stops the loop if a member shrinks the group: if the first action cuts 3 entries
    // to 1, the loop ends at i = 1.
    const uint32_t count = m_ActionCount;
    for (uint32_t i = 0; i < count && i < m_ActionCount; ++i)
        if (CAction* action = m_Actions[i])
            action->Execute(context);
}

// ---- CActionRandomAction -----------------------------------------------------------------------

IMPLEMENT_CLASS(CActionRandomAction, CActionMultipleActions, 1.0f, &CActionRandomAction::RegisterProperties);

void CActionRandomAction::RegisterProperties(CClassInfo& info)
{
    info.SetDescription("Executes one of its actions, picked at random each time: the same one may come twice or "
                        "more in a row, and another may never come.");
}

CActionRandomAction::CActionRandomAction()
{
    ConstructOwnPropertyValues();
}

CActionRandomAction::~CActionRandomAction()
{
    DestructOwnPropertyValues();
}

void CActionRandomAction::DoExecute(ActionContext* context)
{
    // An empty group has no index to draw. A drawn entry that is null still uses up the run, and
    // nothing executes.
    if (m_ActionCount == 0)
        return;
    if (CAction* action = m_Actions[GameRandom.NextInt(m_ActionCount)])
        action->Execute(context);
}

// ---- CActionSequence ---------------------------------------------------------------------------

IMPLEMENT_CLASS(CActionSequence, CActionMultipleActions, 2.0f, &CActionSequence::RegisterProperties);

void CActionSequence::RegisterProperties(CClassInfo& info)
{
    info.SetDescription("Executes a different one of its actions each time, in order.");
    info.AddProperty(new CListItemProperty("When Done", Member(&CActionSequence::m_WhenDone), &WhenDoneNames(),
                                           kEditable, "Repeat Sequence", {}, false));
    info.AddProperty(
        new CUIntProperty("Debug/Next Action Index", Member(&CActionSequence::m_NextIndex), kEditable, 0, {}, 0, 0));
}

CActionSequence::CActionSequence()
{
    ConstructOwnPropertyValues();
}

CActionSequence::~CActionSequence()
{
    DestructOwnPropertyValues();
}

// Runs at most one member per call. With three members the index goes 0, 1, 2 and then rests at 3;
// the next call turns 3 into 0 when repeating the sequence, into 2 when repeating the last action,
// and otherwise returns with the index still at 3.
void CActionSequence::DoExecute(ActionContext* context)
{
    const uint32_t count = m_ActionCount;
    if (m_NextIndex >= count)
    {
        switch (m_WhenDone)
        {
        case kRepeatSequence: m_NextIndex = 0; break;
        case kRepeatLastAction:
            // Without this an empty group would compute 0 - 1, which wraps to the largest
            // uint32_t.
            if (count == 0)
                return;
            m_NextIndex = count - 1;
            break;
        default: return;
        }
    }
    // The hook runs before the member is fetched, because a shuffle changes which action sits at
    // index 0. With a single member, repeating the last action also lands on 0 and calls the hook
    // again.
    if (m_NextIndex == 0)
        OnSequenceRestart();
    // A member may have emptied the group meanwhile: look again.
    if (CAction* action = GetAction(m_NextIndex))
        action->Execute(context);
    // Advances past a null entry too, so an empty slot costs one run.
    ++m_NextIndex;
}

// ---- CActionShuffledSequence -------------------------------------------------------------------

IMPLEMENT_CLASS(CActionShuffledSequence, CActionSequence, 2.0f, &CActionShuffledSequence::RegisterProperties);

void CActionShuffledSequence::RegisterProperties(CClassInfo& info)
{
    info.SetDescription("Executes its actions in a random order, each once before any repeats.");
}

CActionShuffledSequence::CActionShuffledSequence()
{
    ConstructOwnPropertyValues();
}

CActionShuffledSequence::~CActionShuffledSequence()
{
    DestructOwnPropertyValues();
}

void CActionShuffledSequence::OnSequenceRestart()
{
    const uint32_t count = m_ActionCount;
    for (uint32_t i = 0; i < count; ++i)
    {
        // j may equal i, which leaves the entry in place. Swaps only rearrange the pointers, so
        // each action stays in the array exactly once and ownership is unaffected.
        const uint32_t j = GameRandom.NextInt(count);
        CAction* held = m_Actions[i];
        m_Actions[i] = m_Actions[j];
        m_Actions[j] = held;
    }
}

// ---- converters offered by the property window -------------------------------------------------

namespace
{
bool IsGroup(CObject* object)
{
    return object && object->IsKindOf(CActionMultipleActions::SGetClassInfo());
}

// A group of another kind into a new group of class T, with every property
// both have (the held actions move over); the old group is deleted.
template <class T>
class GroupToGroup : public ObjectConverter
{
public:
    explicit GroupToGroup(const char* label) : m_Label(label) {}
    const char* GetConversion(CObject* object, CClassInfo** targetClass) override
    {
        // Compares the exact class, not kinship: a shuffled sequence is a CActionSequence too, yet
        // can still be converted to a plain one.
        if (!IsGroup(object) || object->GetClassInfo() == T::SGetClassInfo())
            return nullptr;
        *targetClass = T::SGetClassInfo();
        return m_Label;
    }
    CObject* Convert(CObject* object) override
    {
        auto* group = new T;
        // Defaults come first, for the properties the old group lacks: a simultaneous group made
        // into a sequence starts with "Repeat Sequence" at index 0.
        group->ResetToDefaults();
        group->CopyFrom(object);
        delete object;
        return group;
    }

private:
    const char* m_Label;
};

GroupToGroup<CActionSimultaneousActions> s_toSimultaneous("Simultaneous Actions");
GroupToGroup<CActionSequence> s_toSequence("ActionSequence");
GroupToGroup<CActionShuffledSequence> s_toShuffled("ActionShuffledSequence");
GroupToGroup<CActionRandomAction> s_toRandom("ActionRandomAction");

// Any action into a simultaneous group holding it as its only member.
class WrapInSimultaneous : public ObjectConverter
{
public:
    const char* GetConversion(CObject* object, CClassInfo** targetClass) override
    {
        if (!object || !object->IsKindOf(CAction::SGetClassInfo()) ||
            object->GetClassInfo() == CActionSimultaneousActions::SGetClassInfo())
            return nullptr;
        // The text lives in a member because the returned pointer must outlast this call; the next
        // call overwrites it.
        m_Label = "Simultaneous Actions(";
        const CClassInfo* info = object->GetClassInfo();
        m_Label += info->DisplayNameOr(info->GetShortName());
        m_Label += ", ...)";
        *targetClass = CActionSimultaneousActions::SGetClassInfo();
        return m_Label.CStr();
    }
    CObject* Convert(CObject* object) override
    {
        auto* group = new CActionSimultaneousActions;
        group->ResetToDefaults();
        // The group now owns the object, so unlike the group-to-group conversion this one must not
        // delete it.
        group->AddAction(static_cast<CAction*>(object));
        return group;
    }

private:
    DString m_Label;
};

WrapInSimultaneous s_wrap;

// A group of at most one action into that action (none when empty).
class UnwrapSingle : public ObjectConverter
{
public:
    const char* GetConversion(CObject* object, CClassInfo** targetClass) override
    {
        if (!IsGroup(object))
            return nullptr;
        auto* group = static_cast<CActionMultipleActions*>(object);
        if (group->GetActionCount() > 1)
            return nullptr;
        // Null both for an empty group and for a single entry that is none; Convert then gives
        // back null, so the target is just the base class CAction.
        CAction* held = group->GetAction(0);
        if (!held)
        {
            m_Label = "Single Action";
            *targetClass = CAction::SGetClassInfo();
            return m_Label.CStr();
        }
        DString kind;
        held->GetClassInfo()->GetDisplayName(&kind, "Action");
        m_Label = "Single ";
        m_Label += kind;
        m_Label += " action";
        *targetClass = held->GetClassInfo();
        return m_Label.CStr();
    }
    CObject* Convert(CObject* object) override
    {
        auto* group = static_cast<CActionMultipleActions*>(object);
        // Taken out before the delete, since the group would otherwise still own the action when
        // it is destroyed.
        CAction* held = group->TakeAction(0);
        delete group;
        return held;
    }

private:
    DString m_Label;
};

UnwrapSingle s_unwrap;
} // namespace
