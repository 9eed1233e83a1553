/*
 * Tests the parts of a property that do not depend on the type of its value: the offset and size
 * of a member, the split of a display name, the tag used for nesting and the handling of value
 * blocks. Offsets count from the CObject part of a class, which need not be at its start, so that
 * a CObject pointer plus the offset reaches the field. CIntProperty serves as the concrete
 * descriptor, with BlockMember for a value that stands alone in its block at offset 0.
 */
#include "objects/CPropertyDescriptor.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/objects/TestClasses.h"
#include "objects/CIntProperty.h"

namespace
{
// Has no CObject part, so its offsets count from the start, as offsetof does. The char before the
// uint32_t forces padding, so an offset is not just the sum of the sizes before it.
struct Plain
{
    int32_t a;
    double b;
    char c;
    uint32_t d;
};

// A class whose CObject part is not at its start.
struct Interface
{
    virtual ~Interface() = default;
    int64_t tag = 0;
};

// Interface is the first base, so its data lies ahead of the CObject part and converting a CMixed
// pointer to CObject changes the address.
class CMixed : public Interface, public CObject
{
public:
    int32_t m_first = 0;
    float m_second = 0.0f;
};

// Reaches CObject through one more level, so that both inherited and own members are measured from
// the same place.
class CMixedChild : public CMixed
{
public:
    int32_t m_third = 0;
};

// Works out the expected offset from real addresses, independently of Member. The object must be
// passed as its CObject part; the address of the whole object would give a different distance.
ptrdiff_t OffsetInObject(const CObject* object, const void* member)
{
    return static_cast<const char*>(member) - reinterpret_cast<const char*>(object);
}

TEST(PropertyMemberTest, OffsetsAreMeasuredFromTheCObjectPart)
{
    EXPECT_EQ(Member(&Plain::a).offset, offsetof(Plain, a));
    EXPECT_EQ(Member(&Plain::b).offset, offsetof(Plain, b));
    EXPECT_EQ(Member(&Plain::d).offset, offsetof(Plain, d));
    EXPECT_EQ(Member(&Plain::b).size, sizeof(double));
    EXPECT_EQ(BlockMember<int64_t>().offset, 0u);
    EXPECT_EQ(BlockMember<int64_t>().size, 8u);

    CMixedChild mixed;
    const CObject* root = &mixed;
    ASSERT_NE(static_cast<const void*>(root), static_cast<const void*>(&mixed)); // the case worth testing
    EXPECT_EQ(Member(&CMixedChild::m_first).offset, uint32_t(OffsetInObject(root, &mixed.m_first)));
    EXPECT_EQ(Member(&CMixedChild::m_second).offset, uint32_t(OffsetInObject(root, &mixed.m_second)));
    EXPECT_EQ(Member(&CMixedChild::m_third).offset, uint32_t(OffsetInObject(root, &mixed.m_third)));
    EXPECT_EQ(Member(&CMixedChild::m_third).size, sizeof(int32_t));

    CTestBrickBasicDestructible brick;
    const CObject* brickRoot = &brick;
    EXPECT_EQ(Member(&CTestBrickBasicDestructible::m_flags).offset,
              uint32_t(OffsetInObject(brickRoot, &brick.m_flags)));
    EXPECT_EQ(Member(&CTestShape::m_speed).offset, uint32_t(OffsetInObject(brickRoot, &brick.m_speed)));
}

TEST(CPropertyDescriptorTest, DisplayNamesSplitIntoGroupAndName)
{
    struct Case
    {
        const char* displayName;
        const char* group;
        const char* name;
    };
    const Case cases[] = {
        {"Speed", "", "Speed"},
        {"Extra Life/Coins Needed For Extra Life", "Extra Life", "Coins Needed For Extra Life"},
        {"Ball/Physics/Max Speed", "Ball/Physics", "Max Speed"},
        {"Trailing/", "Trailing", ""},
    };
    for (const Case& c : cases)
    {
        // The last slash divides: "Ball/Physics/Max Speed" gives the group "Ball/Physics" and the
        // name "Max Speed". Without a slash the group is empty, and after a trailing slash the
        // name is.
        CIntProperty p(c.displayName, "Pixels", BlockMember<int32_t>(), 1, 0, nullptr, 0, 0);
        EXPECT_STREQ(p.GetGroup().CStr(), c.group) << c.displayName;
        EXPECT_STREQ(p.GetName(), c.name) << c.displayName;
        EXPECT_STREQ(p.GetMemberName().CStr(), c.name);
        EXPECT_STREQ(p.GetUnitLabel().CStr(), "Pixels");
        EXPECT_TRUE(p.GetSaveWhenDefault());
        EXPECT_FALSE(p.GetSkipWhenDefault());
        EXPECT_FALSE(p.IsDynamic());
        for (auto flag : {CPropertyDescriptor::kSaveInText, CPropertyDescriptor::kSaveInBinary,
                          CPropertyDescriptor::kSaveUntracked, CPropertyDescriptor::kSaveTracked})
            EXPECT_TRUE(p.GetSaveFlag(flag));
    }
}

TEST(CPropertyDescriptorTest, NestedTagsReplaceAwkwardCharacters)
{
    CIntProperty dist("Max Dist From Center", BlockMember<int32_t>(), 1, 0, nullptr, 0, 0);
    EXPECT_STREQ(dist.GetNestedTag().CStr(), "Max_Dist_From_Center");
    CIntProperty odd("Group/Rock & Roll? Don't", BlockMember<int32_t>(), 1, 0, nullptr, 0, 0);
    // Each awkward character becomes one underscore and runs are not merged: " & " gives three and
    // "? " gives two. The group is left out of the tag.
    EXPECT_STREQ(odd.GetNestedTag().CStr(), "Rock___Roll__Don_t");
}

TEST(CPropertyDescriptorTest, ValueBlocksAndRawCopies)
{
    CIntProperty count("Count", BlockMember<int32_t>(), 1, 5, nullptr, 0, 10);
    // Memory and value are handled in separate steps: allocate, init, then set; at the end destroy
    // before freeing. An array is freed with the same count it was made with.
    void* block = count.NewValueBlock();
    ASSERT_NE(block, nullptr);
    count.InitValue(block);
    count.SetToDefault(block);
    EXPECT_EQ(*static_cast<int32_t*>(block), 5);
    int32_t* array = static_cast<int32_t*>(count.NewValueArray(3, 0, 0xFFFFFFFFu));
    ASSERT_NE(array, nullptr);
    count.CopyValueBytes(array + 2, block);
    EXPECT_EQ(array[2], 5);
    count.FreeValueArray(array, 3);
    count.DestroyValue(block);
    count.FreeValueBlock(block);
}
} // namespace
