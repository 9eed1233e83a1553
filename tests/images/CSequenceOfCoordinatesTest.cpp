// The designer's list of points on a sequence: present only once added,
// made empty on first request, and kept in the sequence's object file.
#include "images/CSequenceOfCoordinates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/images/FrameTestHelpers.h"
#include "images/CSequence.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectProperty.h"

TEST(CSequenceOfCoordinates, OnlyAnAddedPropertyGivesAListAndItTravelsWithTheSequence)
{
    PrepareFrameTests();
    CSequence sequence;
    EXPECT_EQ(CSequenceOfCoordinates::GetForObject(&sequence), nullptr) << "not added by the designer";

    // Adding the property is what lets GetForObject answer: the next call returns an empty list,
    // and later calls return that same one.
    sequence.AddDynamicValue(&CSequenceOfCoordinates::Property());
    CSequenceOfCoordinates* list = CSequenceOfCoordinates::GetForObject(&sequence);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_EQ(CSequenceOfCoordinates::GetForObject(&sequence), list) << "the same list afterwards";

    // The points are appended through the property's descriptor, which returns the address of each
    // new element to be filled in.
    auto* coordinates =
        static_cast<CArrayProperty*>(CSequenceOfCoordinates::SGetClassInfo()->FindProperty("Coordinates", nullptr));
    ASSERT_NE(coordinates, nullptr);
    *static_cast<IntPoint*>(coordinates->AppendElement(list)) = {3, -4};
    *static_cast<IntPoint*>(coordinates->AppendElement(list)) = {10, 20};

    uint32_t size = 0;
    uint8_t* data = sequence.SaveToMemory(&size);
    ASSERT_NE(data, nullptr);
    std::unique_ptr<CObject> copy(CObject::CreateFromMemory(data, size));
    // The buffer is released before the copy is read, so the copy must hold its own points.
    std::free(data);
    ASSERT_NE(copy, nullptr);
    CSequenceOfCoordinates* read = CSequenceOfCoordinates::GetForObject(copy.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 2u);
    EXPECT_EQ(read->GetPoints()[0].x, 3);
    EXPECT_EQ(read->GetPoints()[0].y, -4);
    // The second point shows that the elements are read back in their order and not only the first
    // one.
    EXPECT_EQ(read->GetPoints()[1].y, 20);
}

TEST(CSequenceOfCoordinates, GrowingKeepsThePointsAddsZerosAndTakesOnePointTwoTimesTheStorage)
{
    CSequenceOfCoordinates list;
    auto* points = static_cast<CArrayProperty*>(list.GetClassInfo()->FindProperty("Coordinates", nullptr));
    ASSERT_NE(points, nullptr);
    ASSERT_TRUE(list.GrowTo(10));
    // The first growth takes exactly the room asked for. Going to 11 then takes 10 * 1.2 = 12, so
    // there is one spare place while the count is 11.
    EXPECT_EQ(points->GetCapacity(&list), 10u);
    list.SetPoint(9, IntPoint{4, -2});
    list.SetPoint(10, IntPoint{7, 7}); // past the count: nothing
    ASSERT_TRUE(list.GrowTo(11));
    EXPECT_EQ(list.GetCount(), 11u);
    EXPECT_EQ(points->GetCapacity(&list), 12u);
    EXPECT_EQ(list.GetPoints()[9].x, 4);
    EXPECT_EQ(list.GetPoints()[9].y, -2);
    // The new entry must be zero although its storage was just allocated.
    EXPECT_EQ(list.GetPoints()[10].x, 0);
    EXPECT_EQ(list.GetPoints()[10].y, 0);
    ASSERT_TRUE(list.GrowTo(3)); // never shrinks
    EXPECT_EQ(list.GetCount(), 11u);
}

TEST(CSequenceOfCoordinates, OnlyClassesCarryingThePropertyGetARecordAttached)
{
    PrepareFrameTests();
    CSequence sequence;
    // The class can carry the property although this object has no record yet, so GetForObject
    // still answers null. GetOrAttach makes the record, and from then on both return the same one.
    EXPECT_TRUE(CSequenceOfCoordinates::ClassCarriesProperty(&sequence));
    EXPECT_EQ(CSequenceOfCoordinates::GetForObject(&sequence), nullptr);
    CSequenceOfCoordinates* record = CSequenceOfCoordinates::GetOrAttach(&sequence);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCount(), 0u);
    EXPECT_EQ(CSequenceOfCoordinates::GetForObject(&sequence), record);
    EXPECT_EQ(CSequenceOfCoordinates::GetOrAttach(&sequence), record);

    // A coordinate list serves as an object whose class lacks the property: GetOrAttach refuses it
    // with null, just as it does for a null object.
    CSequenceOfCoordinates other;
    EXPECT_FALSE(CSequenceOfCoordinates::ClassCarriesProperty(&other));
    EXPECT_EQ(CSequenceOfCoordinates::GetOrAttach(&other), nullptr);
    EXPECT_EQ(CSequenceOfCoordinates::GetOrAttach(nullptr), nullptr);
}
