/*
 * Shows the chosen tutorial page when the action executes; the choice is stored as an item of the
 * same tutorial list that the property offers.
 */
#include "game/bricks/CActionDisplayTutialPage.h"

#include "game/play/Tutorial.h"
#include "objects/CListItemProperty.h"

IMPLEMENT_CLASS(CActionDisplayTutialPage, CAction, 1.0f, &CActionDisplayTutialPage::RegisterProperties);

CActionDisplayTutialPage::CActionDisplayTutialPage()
{
    ConstructOwnPropertyValues();
}

CActionDisplayTutialPage::~CActionDisplayTutialPage()
{
    DestructOwnPropertyValues();
}

void CActionDisplayTutialPage::RegisterProperties(CClassInfo& info)
{
    // The class name stays as data files spell it; the designer reads this.
    info.SetDisplayName("Display Tutorial Page");
    info.AddProperty(new CListItemProperty("Tutorial", Member(&CActionDisplayTutialPage::m_Tutorial),
                                           &GetTutorialList(), kEditable, nullptr, {}, false));
}

// The context is ignored, so handled stays as the caller left it.
void CActionDisplayTutialPage::DoExecute(ActionContext*)
{
    ShowTutorialPage(m_Tutorial, false);
}
