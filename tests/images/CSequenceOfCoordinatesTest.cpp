// The designer's list of points on a sequence: present only once added,
// made empty on first request, and kept in the sequence's object file.
#include "images/CSequenceOfCoordinates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "FrameTestHelpers.h"
#include "images/CSequence.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectProperty.h"

TEST(CSequenceOfCoordinates, OnlyAnAddedPropertyGivesAListAndItTravelsWithTheSequence)
{
    PrepareFrameTests();
    CSequence sequence;
    EXPECT_EQ(CSequenceOfCoordinates::GetForObject(&sequence), nullptr) << "not added by the designer";

    sequence.AddDynamicValue(&CSequenceOfCoordinates::Property());
    CSequenceOfCoordinates* list = CSequenceOfCoordinates::GetForObject(&sequence);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_EQ(CSequenceOfCoordinates::GetForObject(&sequence), list) << "the same list afterwards";

    auto* coordinates =
        static_cast<CArrayProperty*>(CSequenceOfCoordinates::SGetClassInfo()->FindProperty("Coordinates", nullptr));
    ASSERT_NE(coordinates, nullptr);
    *static_cast<IntPoint*>(coordinates->AppendElement(list)) = {3, -4};
    *static_cast<IntPoint*>(coordinates->AppendElement(list)) = {10, 20};

    uint32_t size = 0;
    uint8_t* data = sequence.SaveToMemory(&size);
    ASSERT_NE(data, nullptr);
    std::unique_ptr<CObject> copy(CObject::CreateFromMemory(data, size));
    std::free(data);
    ASSERT_NE(copy, nullptr);
    CSequenceOfCoordinates* read = CSequenceOfCoordinates::GetForObject(copy.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 2u);
    EXPECT_EQ(read->GetPoints()[0].x, 3);
    EXPECT_EQ(read->GetPoints()[0].y, -4);
    EXPECT_EQ(read->GetPoints()[1].y, 20);
}
