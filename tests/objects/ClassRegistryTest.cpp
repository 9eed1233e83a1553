/*
 * Tests class records and the registry that finds them by name. The test classes sit in the global
 * registry and form a tree through their parents, with inherited properties cloned into each
 * subclass. Tests of adding, replacing and sorting use a registry of their own with loose records,
 * which leaves the global one alone. Creating an object by name joins the two parts: the name is
 * looked up and the record makes the object, or a report is raised that quotes the current object
 * file name.
 */
#include "objects/ClassRegistry.h"

#include <gtest/gtest.h>

#include "objects/DataErrorPolicy.h"

#include <memory>
#include <string>

#include "tests/objects/TestClasses.h"
#include "objects/CClassInfo.h"
#include "objects/CClassThatCanNotBeConstructedOrDerivedFrom.h"
#include "objects/CIntProperty.h"
#include "objects/CurrentObjectFileName.h"
#include "tests/support/ReportCapture.h"

namespace
{
constexpr uint32_t kNone = VirtualArrayBase::kNoIndex;

// A record outside the class tree, for registries of the test's own.
struct LooseRecord
{
    // This struct never deletes the record: a registry that accepts it becomes its owner, and a
    // record that was refused, replaced or never added must be deleted by the test.
    explicit LooseRecord(const char* name, float version = 1.0f)
        : record(new CClassInfo(&slot, name, version, nullptr, 8, false, ClassFactories{}, nullptr))
    {}
    // Must stay declared before record. Members are initialised in this order, so slot is already
    // null when its address goes to CClassInfo, and no later initialiser can overwrite what is
    // stored there.
    CClassInfo* slot = nullptr;
    CClassInfo* record;
};

std::string DisplayName(const CClassInfo& info, const char* word)
{
    DString out;
    info.GetDisplayName(&out, word);
    return out.CStr();
}

TEST(ClassRegistryTest, SchemaNumbersFollowVersionPropertiesAndAncestry)
{
    struct Case
    {
        CClassInfo* info;
        float version;
    };
    // The number is the class's own version, plus 7 for each property it adds, plus 3 times the
    // parent's number. For CTestBrickBasicDestructible that is 2 + 14 + 129 = 145. A change to a
    // class therefore also changes the numbers of the classes below it.
    const Case cases[] = {
        {CObject::SGetClassInfo(), 7.0f},                                     // 0 + 7 x 1
        {CClassThatCanNotBeConstructedOrDerivedFrom::SGetClassInfo(), 21.0f}, // 0 + 3 x 7
        {CTestBallAI::SGetClassInfo(), 21.0f},
        {CTestShape::SGetClassInfo(), 43.0f},                   // 1 + 7 x 3 + 3 x 7
        {CTestBrickBasicDestructible::SGetClassInfo(), 145.0f}, // 2 + 7 x 2 + 3 x 43
        {CTestSiblingShape::SGetClassInfo(), 136.0f},           // 0 + 7 + 3 x 43
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.info->GetVersion(), c.version) << c.info->GetName();
}

TEST(ClassRegistryTest, RegistrarsRegisterEveryClassWhateverTheirOrder)
{
    ClassRegistry& registry = ClassRegistry_Get();
    for (const char* name : {"CObject", "CTestShape", "CTestBrickBasicDestructible", "CTestSiblingShape", "CTestBallAI",
                             "CClassThatCanNotBeConstructedOrDerivedFrom"})
    {
        uint32_t index = kNone;
        // A match also writes its index through the pointer; GetClassAt and IndexOf must agree
        // with that index in both directions.
        CClassInfo* record = registry.FindByName(name, &index);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_STREQ(record->GetName(), name);
        EXPECT_EQ(registry.GetClassAt(index), record);
        EXPECT_EQ(registry.IndexOf(record), index);
    }

    CClassInfo* shape = CTestShape::SGetClassInfo();
    CClassInfo* brick = CTestBrickBasicDestructible::SGetClassInfo();
    EXPECT_EQ(brick->GetParent(), shape);
    EXPECT_EQ(shape->GetParent(), CObject::SGetClassInfo());
    EXPECT_EQ(CObject::SGetClassInfo()->GetParent(), nullptr);
    ASSERT_EQ(shape->GetChildCount(), 2u);
    EXPECT_EQ(shape->GetChild(0), brick);
    EXPECT_EQ(shape->GetChild(1), CTestSiblingShape::SGetClassInfo());
    EXPECT_EQ(brick->GetInstanceSize(), sizeof(CTestBrickBasicDestructible));
    EXPECT_TRUE(CObject::SGetClassInfo()->IsAbstract());
    EXPECT_TRUE(shape->IsAbstract());
    EXPECT_FALSE(brick->IsAbstract());
    EXPECT_EQ(CTestBallAI::SGetClassInfo()->GetCategory().CompareText("Miscellaneous"), 0);
}

TEST(ClassRegistryTest, LooksUpWithoutTheLeadingCAndByOldNames)
{
    ClassRegistry& registry = ClassRegistry_Get();
    CClassInfo* brick = CTestBrickBasicDestructible::SGetClassInfo();
    // A name that is not found as given is tried again with a "C" in front. Old names take part as
    // well, so "TestOldBrick" reaches the record through its old name "CTestOldBrick".
    EXPECT_EQ(registry.FindByName("TestBrickBasicDestructible"), brick);
    EXPECT_EQ(registry.FindByName("ctestbrickbasicdestructible"), brick);
    EXPECT_EQ(registry.FindByName("CTestOldBrick"), brick);
    EXPECT_EQ(registry.FindByName("TestOldBrick"), brick);
    // Starts at a valid index, so that the check below proves a failed search overwrites it with
    // the no-index value.
    uint32_t index = 0;
    EXPECT_EQ(registry.FindByName("NoSuchTestClass", &index), nullptr);
    EXPECT_EQ(index, kNone);

    std::unique_ptr<CObject> made(registry.CreateObjectByName("TestOldBrick", 0, kNone));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassInfo(), brick);
}

TEST(ClassRegistryTest, SearchesOfAnOwnRegistry)
{
    ClassRegistry registry;
    // Except for "calpha", these records have version 1. "calpha" differs from "CAlpha" only in
    // case, so the two compete for one place.
    LooseRecord zeta("CZeta"), alpha("CAlpha"), again("calpha", 2.0f), prefixed("CCName");
    ASSERT_TRUE(registry.Add(zeta.record));
    ASSERT_TRUE(registry.Add(alpha.record));
    ASSERT_TRUE(registry.Add(prefixed.record));

    // Equal version: refused; newer: replaces the older record.
    LooseRecord same("CZETA");
    // A refused record stays with the caller, hence the delete that follows. The version 2 record
    // accepted afterwards takes the place of the version 1 one, so the count stays at 3.
    EXPECT_FALSE(registry.Add(same.record));
    delete same.record;
    EXPECT_EQ(registry.FindByName("CZeta"), zeta.record);
    EXPECT_TRUE(registry.Add(again.record));
    EXPECT_EQ(registry.GetCount(), 3u);
    EXPECT_EQ(registry.FindByName("CAlpha"), again.record);

    // A name beginning with "C" gets no "C" retry.
    EXPECT_EQ(registry.FindByName("CName"), nullptr);
    // "Name" is retried once as "CName", which is not registered either; no second "C" is added to
    // reach "CCName".
    EXPECT_EQ(registry.FindByName("Name"), nullptr);
    EXPECT_EQ(registry.FindByName("Zeta"), zeta.record);

    // The order ignores case. By plain character codes the lower-case "calpha" would come after
    // both names that begin with a capital.
    registry.Sort();
    EXPECT_TRUE(registry.IsSorted());
    EXPECT_STREQ(registry.GetItemName(0), "calpha");
    EXPECT_STREQ(registry.GetItemName(1), "CCName");
    EXPECT_STREQ(registry.GetItemName(2), "CZeta");
    EXPECT_EQ(registry.GetItemName(3), nullptr);
    EXPECT_EQ(registry.FindByName("CZETA"), zeta.record);
    EXPECT_EQ(registry.FindByName("alpha"), again.record);
    LooseRecord beta("CBeta");
    // "CBeta" belongs between "calpha" and "CCName", but Add does not keep the order, so the
    // registry counts as unsorted until the next Sort.
    EXPECT_TRUE(registry.Add(beta.record));
    EXPECT_FALSE(registry.IsSorted());

    // The replaced record is no longer the registry's to delete.
    delete alpha.record;
}

TEST(ClassRegistryTest, UnsortedSearchKeepsTheLastMatchAndLongNamesGetNoRetry)
{
    // The "C" retry is made for names of at most 98 characters.
    const std::string name98(98, 'x'), name99(99, 'x');
    const std::string prefixed98 = "C" + name98, prefixed99 = "C" + name99;
    ClassRegistry registry;
    LooseRecord first("CTwin"), second("CThing");
    registry.Add(first.record);
    registry.Add(second.record);
    // Sets up two conflicts: "CTwin" is the real name of one record and an old name of the other,
    // while "COld" is an old name of both.
    second.record->AddOldClassName("CTwin");
    first.record->AddOldClassName("COld");
    second.record->AddOldClassName("COld");
    EXPECT_EQ(registry.FindByName("CTwin"), first.record); // a real name wins over an old name
    // With two equal claims the record added later wins, so in an unsorted registry the answer
    // depends on the order of the Add calls.
    EXPECT_EQ(registry.FindByName("COld"), second.record);

    LooseRecord record98(prefixed98.c_str()), record99(prefixed99.c_str());
    registry.Add(record98.record);
    registry.Add(record99.record);
    // The limit applies to the retry alone. The full name of 100 characters is found as given, and
    // 98 characters still get their "C"; 99 characters find nothing although the record with the
    // "C" exists.
    EXPECT_EQ(registry.FindByName(prefixed99.c_str()), record99.record);
    EXPECT_EQ(registry.FindByName(name98.c_str()), record98.record);
    EXPECT_EQ(registry.FindByName(name99.c_str()), nullptr);
}

TEST(ClassRegistryTest, DisplayAndShortNames)
{
    struct Case
    {
        const char* name;
        const char* displayName;
        const char* word;
        const char* shortName;
        const char* expected;
    };
    // The leading "C" goes only when a capital follows, so "Class" and "C" stay whole. Each
    // further capital starts a word, which turns "BallAI" into "Ball A I". The given word is cut
    // out whatever its case, but one equal to the whole short name removes nothing. In a display
    // name set by hand the spaces on both sides of the word remain, hence the two in "Fancy  Of
    // Doom".
    const Case cases[] = {
        {"CBrickBasicDestructible", "", "Brick", "BrickBasicDestructible", "Basic Destructible"},
        {"CBrickBase", "", nullptr, "BrickBase", "Brick Base"},
        {"CBallAI", "", nullptr, "BallAI", "Ball A I"},
        {"CBrickBase", "", "base", "BrickBase", "Brick"},
        {"CBrickBase", "", "BrickBase", "BrickBase", "Brick Base"},
        {"Class", "", nullptr, "Class", "Class"},
        {"C", "", nullptr, "C", "C"},
        {"CBrickFancy", "Fancy Brick Of Doom", "Brick", "BrickFancy", "Fancy  Of Doom"},
    };
    for (const Case& c : cases)
    {
        LooseRecord loose(c.name);
        loose.record->SetDisplayName(c.displayName);
        EXPECT_STREQ(loose.record->GetShortName(), c.shortName) << c.name;
        EXPECT_EQ(DisplayName(*loose.record, c.word), c.expected) << c.name;
        // No registry has taken this record, so it is freed here.
        delete loose.record;
    }
}

TEST(ClassRegistryTest, PropertiesAsTheRecordsItems)
{
    CClassInfo* brick = CTestBrickBasicDestructible::SGetClassInfo();
    // One property comes from CObject and three from CTestShape. Inherited ones stand before the
    // class's own two, which makes six and puts "Coins Needed" at index 4.
    EXPECT_EQ(brick->GetInheritedPropertyCount(), 4u);
    ASSERT_EQ(brick->GetCount(), 6u);
    const char* names[] = {"Dynamic Properties", "Hits", "Speed", "Visible", "Coins Needed", "Flags"};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_STREQ(brick->GetItemName(i), names[i]);
    EXPECT_EQ(brick->GetItemName(6), nullptr);
    EXPECT_EQ(brick->GetPropertyName(6), nullptr);
    EXPECT_EQ(brick->GetProperty(4)->GetGroup().CompareText("Extra Life"), 0);

    // Inherited descriptors are the subclass's own clones.
    EXPECT_NE(brick->GetProperty(1), CTestShape::SGetClassInfo()->GetProperty(1));
    // The clone keeps the offset of the original, so a member of the base class leads to the
    // subclass's own descriptor.
    EXPECT_EQ(brick->FindPropertyByOffset(Member(&CTestShape::m_hits).offset), brick->GetProperty(1));
    EXPECT_EQ(brick->FindPropertyByOffset(0xFFFF), nullptr);

    uint32_t index = kNone;
    // "Flags" has the old name "Hits", but a property of that name wins.
    EXPECT_EQ(brick->FindProperty("hits", &index), brick->GetProperty(1));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(brick->FindProperty("Flags", &index), brick->GetProperty(5));
    EXPECT_EQ(brick->FindProperty("Speed", &index), brick->GetProperty(2));
    EXPECT_EQ(brick->FindProperty("coins", &index), brick->GetProperty(4));
    EXPECT_EQ(index, 4u);
    // The index still holds 4 from the search before, so this also shows that a miss resets it.
    EXPECT_EQ(brick->FindProperty("Nothing", &index), nullptr);
    EXPECT_EQ(index, kNone);
    EXPECT_EQ(brick->FindPropertyClaimingName("Hits"), nullptr);
}

TEST(ClassRegistryTest, KindsIgnoredNamesAndDynamicProperties)
{
    CClassInfo* shape = CTestShape::SGetClassInfo();
    CClassInfo* brick = CTestBrickBasicDestructible::SGetClassInfo();
    // A null class counts as no restriction, so every class passes.
    EXPECT_TRUE(brick->IsKindOf(nullptr));
    EXPECT_TRUE(brick->IsKindOf(brick));
    EXPECT_TRUE(brick->IsKindOf(shape));
    EXPECT_TRUE(brick->IsKindOf(CObject::SGetClassInfo()));
    EXPECT_FALSE(shape->IsKindOf(brick));
    EXPECT_FALSE(brick->IsKindOf(CTestSiblingShape::SGetClassInfo()));

    EXPECT_TRUE(brick->IsIgnoredPropertyName("jpeg quality"));
    EXPECT_FALSE(CObject::SGetClassInfo()->IsIgnoredPropertyName("JPEG Quality"));
    // An old name belongs to the one record it was added to; the parent does not answer to it.
    EXPECT_TRUE(brick->HasOldClassName("ctestoldbrick"));
    EXPECT_FALSE(shape->HasOldClassName("CTestOldBrick"));

    // Registered on the parent before one subclass was built and after the
    // other: both have it, the root does not.
    CIntProperty* bonus = &CTestShape::BonusProperty();
    EXPECT_TRUE(bonus->IsDynamic());
    EXPECT_EQ(bonus->GetHelpText().CompareText("Extra points for the shape"), 0);
    // The very same pointer is expected in all three lists: dynamic descriptors are shared down
    // the tree, unlike ordinary ones, which are cloned for each subclass.
    for (CClassInfo* info : {shape, brick, CTestSiblingShape::SGetClassInfo()})
        EXPECT_EQ(info->GetDynamicPropertyList().FindByName("BONUS"), bonus) << info->GetName();
    EXPECT_EQ(CObject::SGetClassInfo()->GetDynamicPropertyList().FindByName("Bonus"), nullptr);
}

// Reports quote the global current object file name. The fixture saves it before each test and
// puts it back afterwards, so a name set here does not reach other tests.
class ClassRegistryReportTest : public testing::Test
{
protected:
    void SetUp() override { saved_ = CurrentObjectFileName(); }
    void TearDown() override { CurrentObjectFileName() = saved_; }

    // Runs a creation that must end with code 255 and returns its report. With no report or more
    // than one it returns an empty one, so the caller's checks on the title fail without reading
    // past the end of the list.
    CapturedReport Create(const char* name)
    {
        ReportCapture capture;
        EXPECT_EQ(capture.Run([&] { ClassRegistry_Get().CreateObjectByName(name, 0, kNone); }), 255);
        return capture.Reports().size() == 1 ? capture.Reports()[0] : CapturedReport{};
    }

    DString saved_;
};

// What a designer can act on: the file and the name, in one sentence; a
// class line of a damaged file is quoted only in part, however long.
TEST_F(ClassRegistryReportTest, UnknownClassNamesTheObjectFile)
{
    CurrentObjectFileName() = "Rounds/Round 1.txt";
    const CapturedReport report = Create("CNoSuchBrick");
    EXPECT_EQ(report.title, "FATAL ERROR!");
    EXPECT_EQ(report.text, "The file \"Rounds/Round 1.txt\" names a kind of object \"CNoSuchBrick\" that this "
                           "version of the game does not know: a misspelt name, or a file made for another version.");

    // The name is 17 + 1,048,576 characters long, while the whole report must stay under 300. The
    // start of the name is kept, and three dots before the closing quote mark the cut.
    const std::string huge = "CRoundSetUserMade" + std::string(1 << 20, 'x');
    const CapturedReport cut = Create(huge.c_str());
    EXPECT_LT(cut.text.size(), 300u);
    EXPECT_NE(cut.text.find("\"CRoundSetUserMadexxx"), std::string::npos) << cut.text;
    EXPECT_NE(cut.text.find("xxx...\""), std::string::npos) << cut.text;
}

TEST_F(ClassRegistryReportTest, AbstractClassAndUnknownLocation)
{
    // An empty file name stands for an unknown origin and changes the opening of the sentence.
    // "TestShape" is found through the retry with "C", yet the report quotes it as it was asked
    // for.
    CurrentObjectFileName() = "";
    const CapturedReport report = Create("TestShape");
    EXPECT_EQ(report.title, "FATAL ERROR!");
    EXPECT_EQ(report.text, "An object of unknown origin names the kind of object \"TestShape\", which can not be made "
                           "on its own.");
    EXPECT_EQ(Create("CClassThatCanNotBeConstructedOrDerivedFrom").title, "FATAL ERROR!");
}

// A file the game goes on without (a player's set) is not reported as the
// end of the program.
TEST_F(ClassRegistryReportTest, UnderAReadThatSurvivesTheTitleIsNoFatalOne)
{
    CurrentObjectFileName() = "Rounds/Mine.PellorinUV";
    // While this object is alive, a data error fails the read instead of ending the program: the
    // creation returns null and the report is kept here. It must therefore exist before the call.
    ScopedDataErrorsFailRead tolerant;
    EXPECT_EQ(ClassRegistry_Get().CreateObjectByName("CNoSuchBrick", 0, kNone), nullptr);
    EXPECT_TRUE(tolerant.Failed());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(tolerant.FirstReport().rfind("Unknown Kind of Object\r\n\r\nThe file \"Rounds/Mine.PellorinUV\"", 0), 0u)
        << tolerant.FirstReport();
}
} // namespace
