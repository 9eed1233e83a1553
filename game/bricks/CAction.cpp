/*
 * Runs an action's DoExecute inside a profiling scope and a nesting count kept per object.
 */
#include "game/bricks/CAction.h"

#include "foundation/ProfileSection.h"

namespace
{

ProfileSection s_executeSection("Action_Execute", 0, 0.0f);
} // namespace

IMPLEMENT_ABSTRACT_CLASS(CAction, CObject, 1.0f, &CAction::RegisterProperties);

void CAction::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Miscellaneous");
}

CAction::CAction()
{
    ConstructOwnPropertyValues();
}

CAction::~CAction()
{
    DestructOwnPropertyValues();
}

void CAction::Execute(ActionContext* context)
{
    ProfileScope profile(s_executeSection);
    // With a limit of 4, a fifth nested run of the same object returns without doing anything;
    // other actions count separately.
    if (m_Nesting >= kMaxNesting)
        return;
    ++m_Nesting;
    DoExecute(context);
    --m_Nesting;
}
