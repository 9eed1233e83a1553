/*
 * Registers a module record's fields as properties, owns the program-wide list of such records and
 * fills in the game's own record at start-up. SetUpModuleInfo sets the list up before it looks
 * anything up in it.
 */
#include "game/frontend/CModuleInfo.h"

#include "foundation/Version.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"

IMPLEMENT_CLASS(CModuleInfo, CObject, 0.0f, &CModuleInfo::RegisterProperties);

void CModuleInfo::RegisterProperties(CClassInfo& info)
{
    using M = CModuleInfo;
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(
        new CStringProperty("Module Display Name", Member(&M::m_ModuleDisplayName), kEditable, "The Game", {}));
    info.AddProperty(new CUIntProperty("Build Number", Member(&M::m_BuildNumber), kEditable, 1, {}, 0, 0));
    info.AddProperty(
        new CStringProperty("Display Version Number", Member(&M::m_DisplayVersionNumber), kEditable, "1.0", {}));
}

CModuleInfo::CModuleInfo()
{
    ConstructOwnPropertyValues();
}

CModuleInfo::~CModuleInfo()
{
    DestructOwnPropertyValues();
}

VirtualArrayOf<CModuleInfo>& GetModuleInfoList()
{
    // Built on the first call and shared by later ones, so callers do not depend on the order in
    // which globals are constructed.
    static VirtualArrayOf<CModuleInfo> list("modinfo");
    return list;
}

void SetUpModuleInfo()
{
    VirtualArrayOf<CModuleInfo>& list = GetModuleInfoList();
    list.Setup("Module Info", "Resources", 0);
    CModuleInfo* game = list.GetAt(list.FindOrReportMissing("TheGame", VirtualArrayBase::kNoIndex));
    if (!game)
        return;
    // These replace the registered defaults, 1 and "1.0", in the record itself.
    game->m_BuildNumber = uint32_t(GetBuildNumber());
    GetVersionText(game->m_DisplayVersionNumber);
}
