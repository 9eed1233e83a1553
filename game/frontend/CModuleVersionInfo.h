#pragma once
// One entry of a list of available module versions, as a server would
// offer them: the module's name, where to download it and its record. The
// game reads and edits such files as objects; nothing else uses them.
#include "foundation/DString.h"
#include "game/frontend/CModuleInfo.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CModuleVersionInfo : public CObject
{
    DECLARE_CLASS(CModuleVersionInfo)
public:
    CModuleVersionInfo();
    ~CModuleVersionInfo() override;

    DString m_ModuleName;
    DString m_DownloadURL;
    CModuleInfo m_ModuleInfo;

private:
    static void RegisterProperties(CClassInfo& info);
};
