/*
 * Holds a date text and a growable array of object pointers, kept as three separate fields that
 * the class registers together as one array property.
 */
#pragma once
// A dated list of available module versions (see CModuleVersionInfo).
#include <cstdint>

#include "foundation/DString.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CModuleVersionInfo;

class CDownloadableModuleList : public CObject
{
    DECLARE_CLASS(CDownloadableModuleList)
public:
    CDownloadableModuleList();
    ~CDownloadableModuleList() override;

    DString m_LastUpdatedDate;
    CModuleVersionInfo** m_Info = nullptr; // owned
    // Entries in use; m_InfoCapacity counts the slots.
    uint32_t m_InfoCount = 0;
    uint32_t m_InfoCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};
