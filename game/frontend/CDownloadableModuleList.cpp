/*
 * Registers the list's date text and its array of version entries as editable properties. The
 * array is described in two layers: one property for a single element, and one that ties the
 * elements to the count, capacity and pointer fields.
 */
#include "game/frontend/CDownloadableModuleList.h"

#include "game/frontend/CModuleVersionInfo.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"

IMPLEMENT_CLASS(CDownloadableModuleList, CObject, 0.0f, &CDownloadableModuleList::RegisterProperties);

void CDownloadableModuleList::RegisterProperties(CClassInfo& info)
{
    using D = CDownloadableModuleList;
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(
        new CStringProperty("Last Updated Date", Member(&D::m_LastUpdatedDate), kEditable, "Sep 26, 2001", {}));
    // Describes one element, not a field of the list, so it is bound to a plain object pointer and
    // limited to CModuleVersionInfo.
    auto* entry = new CObjectProperty("Version Info", BlockMember<CObject*>(), CModuleVersionInfo::SGetClassInfo(),
                                      kEditable, CModuleVersionInfo::SGetClassInfo(), {});
    info.AddProperty(new CArrayProperty("Version Info", Member(&D::m_InfoCount), Member(&D::m_InfoCapacity),
                                        Member(&D::m_Info), "m_Info", false, entry, kEditable));
}

CDownloadableModuleList::CDownloadableModuleList()
{
    ConstructOwnPropertyValues();
}

CDownloadableModuleList::~CDownloadableModuleList()
{
    DestructOwnPropertyValues();
}
