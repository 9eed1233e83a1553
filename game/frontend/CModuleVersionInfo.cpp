/*
 * Registers the fields of one version entry: two texts and a complete module record nested inside
 * the entry.
 */
#include "game/frontend/CModuleVersionInfo.h"

#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CStringProperty.h"

IMPLEMENT_CLASS(CModuleVersionInfo, CObject, 0.0f, &CModuleVersionInfo::RegisterProperties);

void CModuleVersionInfo::RegisterProperties(CClassInfo& info)
{
    using V = CModuleVersionInfo;
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(new CStringProperty("Module Name", Member(&V::m_ModuleName), kEditable, "game", {}));
    // No code reads the address, so it names no server.
    info.AddProperty(new CStringProperty("Download URL", Member(&V::m_DownloadURL), kEditable, "", {}));
    // The record is a member held by value, so it lives and dies with the entry and there is no
    // null case, unlike a property that holds an object pointer.
    info.AddProperty(
        new CEmbeddedObjectProperty("Module Info", Member(&V::m_ModuleInfo), CModuleInfo::SGetClassInfo(), kEditable));
}

CModuleVersionInfo::CModuleVersionInfo()
{
    ConstructOwnPropertyValues();
}

CModuleVersionInfo::~CModuleVersionInfo()
{
    DestructOwnPropertyValues();
}
