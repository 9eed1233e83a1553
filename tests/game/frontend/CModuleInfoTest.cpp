// Module records: the start-up step that gives the game's record the
// program's build and version in memory, and the files of the module
// version lists.
#include "game/frontend/CModuleInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "foundation/FileFlags.h"
#include "game/frontend/CDownloadableModuleList.h"
#include "game/frontend/CModuleVersionInfo.h"
#include "objects/CClassInfo.h"
#include "objects/CPropertyDescriptor.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ObjectRoundTrip.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// Checks the start-up step for module records and the reading of module version lists.
// SetUpModuleInfo fills a global list from .modinfo files in the data folder, and the tests look
// up the record named TheGame in it, whose build and version must come from the program while its
// display name comes from the file. A version list is read from text through
// CObject::CreateFromFile, with defaults filling what the text leaves out. The last test checks
// the class descriptions alone and needs no data folder.
constexpr const char* kGamePath = "Resources/TheGame.modinfo";

class ModuleInfoTest : public ::testing::Test
{
protected:
    // The list is global and outlives the fixture, so records left in it would be found by the
    // next test.
    void TearDown() override { GetModuleInfoList().RemoveAll(); }

    // Gives null when the list has no such record, so that kNoIndex is not used as an index. The
    // pointer is the list's item and must not be used after RemoveAll.
    CModuleInfo* TheGame()
    {
        VirtualArrayOf<CModuleInfo>& list = GetModuleInfoList();
        const uint32_t index = list.Find("TheGame", VirtualArrayBase::kNoIndex);
        return index == VirtualArrayBase::kNoIndex ? nullptr : list.GetAt(index);
    }

    TempFolder folder_;
    // Declared after folder_, whose path it takes.
    ScopedDataFolder data_{folder_.Path()};
};

TEST_F(ModuleInfoTest, StartUpGivesTheGameTheProgramsBuildInMemoryOnly)
{
    // One file's build is below the program's 29 and the other's is above it (5 and 40). Both must
    // end as 29, so the program's number replaces the file's rather than the higher one winning.
    struct Case
    {
        const char* file;
        const char* name;
    } cases[] = {
        {"CModuleInfo\r\n{\r\n\tModule Display Name=Vaults\r\n\tBuild Number=5\r\n\tDisplay Version "
         "Number=0.9\r\n}\r\n",
         "Vaults"},
        {"CModuleInfo\r\n{\r\n\tModule Display Name=The Game\r\n\tBuild Number=40\r\n\tDisplay Version "
         "Number=2.0\r\n}\r\n",
         "The Game"},
    };
    for (const Case& c : cases)
    {
        folder_.WriteText(kGamePath, c.file);
        SetUpModuleInfo();
        CModuleInfo* game = TheGame();
        ASSERT_NE(game, nullptr) << c.file;
        EXPECT_EQ(game->m_BuildNumber, 29u) << c.file;
        EXPECT_STREQ(game->m_DisplayVersionNumber.CStr(), "1.1 Build 29") << c.file;
        EXPECT_STREQ(game->m_ModuleDisplayName.CStr(), c.name) << c.file;
        // The file must still hold its own build and version, as the change is made to the loaded
        // record alone.
        EXPECT_EQ(folder_.ReadText(kGamePath), c.file);
        GetModuleInfoList().RemoveAll();
    }
}

TEST_F(ModuleInfoTest, WithoutTheGamesRecordStartUpEndsWithTheNotFoundReport)
{
    // Another module's record is present, so the list has something to load and the failure is
    // about the missing name.
    folder_.WriteText("Resources/Other Module.modinfo", "CModuleInfo\r\n{\r\n}\r\n");
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { SetUpModuleInfo(); }), kProcessExitDataError);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("TheGame"), std::string::npos) << capture.Reports()[0].text;
}

TEST_F(ModuleInfoTest, AVersionListReadsItsEntriesWithTheirRecordsAndDefaults)
{
    // The first entry's nested record gives just a build number, and the second entry gives just a
    // name. What they leave out, and the list's own date, must come from the defaults checked
    // below.
    folder_.WriteText("Modules.txt", "CDownloadableModuleList\r\n{\r\n"
                                     "\tVersion Info=Array\r\n\t{\r\n\t\tItem Count=2\r\n"
                                     "\t\tVersion Info=CModuleVersionInfo\r\n\t\t{\r\n"
                                     "\t\t\tModule Name=vaults\r\n"
                                     "\t\t\tDownload URL=http://example.invalid/vaults.zip\r\n"
                                     "\t\t\tModule Info=\r\n\t\t\t{\r\n\t\t\t\tBuild Number=7\r\n\t\t\t}\r\n"
                                     "\t\t}\r\n"
                                     "\t\tVersion Info=CModuleVersionInfo\r\n\t\t{\r\n"
                                     "\t\t\tModule Name=extras\r\n"
                                     "\t\t}\r\n"
                                     "\t}\r\n}\r\n");
    std::unique_ptr<CObject> object(CObject::CreateFromFile("Modules.txt", 0, false, nullptr, false));
    ASSERT_NE(object, nullptr);
    // The file's text decides which class is created, so the kind is checked before the cast
    // relies on it.
    ASSERT_TRUE(object->IsKindOf(CDownloadableModuleList::SGetClassInfo()));
    auto& list = static_cast<CDownloadableModuleList&>(*object);
    EXPECT_STREQ(list.m_LastUpdatedDate.CStr(), "Sep 26, 2001");
    ASSERT_EQ(list.m_InfoCount, 2u);
    ASSERT_NE(list.m_Info[0], nullptr);
    ASSERT_NE(list.m_Info[1], nullptr);
    const CModuleVersionInfo& first = *list.m_Info[0];
    const CModuleVersionInfo& second = *list.m_Info[1];
    EXPECT_STREQ(first.m_ModuleName.CStr(), "vaults");
    EXPECT_STREQ(first.m_DownloadURL.CStr(), "http://example.invalid/vaults.zip");
    EXPECT_EQ(first.m_ModuleInfo.m_BuildNumber, 7u);
    EXPECT_STREQ(first.m_ModuleInfo.m_DisplayVersionNumber.CStr(), "1.0");
    EXPECT_STREQ(second.m_ModuleName.CStr(), "extras");
    EXPECT_STREQ(second.m_DownloadURL.CStr(), "");
    EXPECT_STREQ(second.m_ModuleInfo.m_ModuleDisplayName.CStr(), "The Game");
    EXPECT_EQ(second.m_ModuleInfo.m_BuildNumber, 1u);
    ExpectRoundTrips(list);
}

// Declared version 0 (the schema number then counts only the properties
// and the parent), and every property shown and editable.
TEST(ModuleInfoClasses, AreVersionZeroWithEveryPropertyEditable)
{
    const float parent = CObject::SGetClassInfo()->GetVersion();
    CClassInfo* classes[] = {CModuleInfo::SGetClassInfo(), CModuleVersionInfo::SGetClassInfo(),
                             CDownloadableModuleList::SGetClassInfo()};
    for (CClassInfo* info : classes)
    {
        // The property count includes the inherited ones, so they are taken off to leave the
        // class's own.
        const uint32_t own = info->GetPropertyCount() - info->GetInheritedPropertyCount();
        ASSERT_GT(own, 0u) << info->GetName();
        // Each own property adds 7 and the parent's version counts three times. For example, three
        // own properties over a parent at version 1 would give 21 + 3 = 24. A declared version
        // other than 0 would break the equality.
        EXPECT_EQ(info->GetVersion(), float(7 * own) + 3.0f * parent) << info->GetName();
        for (uint32_t i = info->GetInheritedPropertyCount(); i < info->GetPropertyCount(); ++i)
            EXPECT_EQ(info->GetProperty(i)->GetEditorFlags(), CPropertyDescriptor::kEditorEditable)
                << info->GetName() << " " << info->GetProperty(i)->GetName();
    }
}

} // namespace
