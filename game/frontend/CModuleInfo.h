#pragma once
// The record of one installed module (the game itself is "TheGame"): its
// name, build number and version text, one object file per module in the
// "Module Info" list. Start-up gives the game's record the program's build
// and version in memory.
#include <cstdint>

#include "foundation/DString.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "objects/VirtualArrayOf.h"

class CModuleInfo : public CObject
{
    DECLARE_CLASS(CModuleInfo)
public:
    CModuleInfo();
    ~CModuleInfo() override;

    DString m_ModuleDisplayName;
    uint32_t m_BuildNumber = 1;
    DString m_DisplayVersionNumber;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The "Module Info" list (extension "modinfo").
VirtualArrayOf<CModuleInfo>& GetModuleInfoList();
// Start-up: sets the list up over "Resources" and gives its item "TheGame"
// (found or reported missing, which ends the program) the program's build
// number and version text. The file is not written.
void SetUpModuleInfo();
