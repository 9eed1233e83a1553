/*
 * Checks who owns a property descriptor and how a list finds one by name. MakeProperty builds bare
 * descriptors that the tests put straight into lists. One added to a non-owning list also enters
 * the shared master list, once however many lists hold it, while an owning list keeps its own out
 * of there. The master list outlives a test, so its count is compared with the count on entry.
 */
#include <gtest/gtest.h>

#include "objects/CIntProperty.h"
#include "objects/OwnedObjectList.h"
#include "tests/objects/TestClasses.h"

namespace
{

// The result belongs to no one until it is added to a list. The former name stays unset when
// oldName is null.
CPropertyDescriptor* MakeProperty(const char* name, const char* oldName = nullptr)
{
    auto* property = new CIntProperty(name, Member(&CTestShape::m_hits), 0, 0, {}, 0, 10);
    if (oldName)
        property->SetOldName(oldName);
    return property;
}

TEST(OwnedObjectListTest, DescriptorsOfNonOwningListsAreOwnedOnceByTheMasterList)
{
    OwnedObjectList& master = OwnedObjectList::GetMasterList();
    const uint32_t before = master.GetCount();
    // The master list deletes these at exit.
    CPropertyDescriptor* shared = MakeProperty("Shared Test Value");
    OwnedObjectList first(false), second(false);
    ASSERT_TRUE(first.Add(shared, 1));
    ASSERT_TRUE(second.Add(shared, 2));
    EXPECT_EQ(master.GetCount(), before + 1);
    EXPECT_TRUE(master.Contains(shared));

    OwnedObjectList owning(true);
    ASSERT_TRUE(owning.Add(MakeProperty("Owned Test Value"), 0));
    EXPECT_EQ(master.GetCount(), before + 1) << "an owning list keeps its own";
}

TEST(OwnedObjectListTest, TheFormerNameCountsOnlyWhenNoCurrentNameMatches)
{
    OwnedObjectList list(true);
    CPropertyDescriptor* renamed = MakeProperty("Title Plate Image", "Title Plate");
    CPropertyDescriptor* current = MakeProperty("Title Plate");
    ASSERT_TRUE(list.Add(renamed, 0));
    // With no current name to match, the former name is found, whatever its case.
    EXPECT_EQ(list.FindByName("title plate"), renamed);
    ASSERT_TRUE(list.Add(current, 0));
    // Now both descriptors answer to this name. The current name wins although its descriptor was
    // added later.
    EXPECT_EQ(list.FindByName("TITLE PLATE"), current);
    EXPECT_EQ(list.FindByName("No Such Value"), nullptr);
}

} // namespace
