/*
 * Registers the item object of the test lists, with one editable number, "Volume", kept in
 * m_volume, which starts at 0 and ranges from 0 to 100.
 */
#include "tests/editors/NamedTestList.h"

#include "objects/CIntProperty.h"
#include "objects/ClassRegistration.h"

CTestListItem::CTestListItem()
{
    ConstructOwnPropertyValues();
}

CTestListItem::~CTestListItem()
{
    DestructOwnPropertyValues();
}

void CTestListItem::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CIntProperty("Volume", Member(&CTestListItem::m_volume), CPropertyDescriptor::kEditorEditable,
                                      0, {}, 0, 100));
}

IMPLEMENT_CLASS(CTestListItem, CObject, 1.0f, &CTestListItem::RegisterProperties);
