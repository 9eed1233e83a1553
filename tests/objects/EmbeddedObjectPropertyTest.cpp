// An object stored inside its owner: nested text block, binary form,
// comparison and defaults through the embedded object's own properties.
#include <gtest/gtest.h>

#include <string>

#include "tests/objects/MemoryObjectFile.h"
#include "tests/objects/ObjectFileClasses.h"
#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CIntProperty.h"

namespace
{
// An owner with a plain integer beside an object held by value, so the tests can tell a change in
// the owner itself from one inside the embedded object.
class CTestEnvelope : public CObject
{
    DECLARE_CLASS(CTestEnvelope)
public:
    CTestEnvelope() { ConstructOwnPropertyValues(); }
    ~CTestEnvelope() override { DestructOwnPropertyValues(); }

    int32_t m_stamps = 0;
    CTestNote m_letter;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
        info.AddProperty(new CIntProperty("Stamps", Member(&CTestEnvelope::m_stamps), kShown, 1, {}, 0, 10));
        // The embedded object's class info is handed over with the member, which lets the property
        // work through the properties of CTestNote.
        info.AddProperty(new CEmbeddedObjectProperty("Letter", Member(&CTestEnvelope::m_letter),
                                                     CTestNote::SGetClassInfo(), kShown));
    }
};
} // namespace

IMPLEMENT_CLASS(CTestEnvelope, CObject, 1.0f, &CTestEnvelope::RegisterProperties);

TEST(EmbeddedObjectPropertyTest, NestedBlockReadBackInPlace)
{
    CTestEnvelope envelope;
    envelope.ResetToDefaults();
    // Resetting the owner reaches into the embedded object and sets its title as well.
    EXPECT_STREQ(envelope.m_letter.m_title.CStr(), "Untitled");
    CPropertyDescriptor* letter = CTestEnvelope::SGetClassInfo()->FindProperty("Letter", nullptr);
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(letter->IsDefault(&envelope));
    envelope.m_stamps = 3;
    // Changing a sibling member does not matter here: the property judges only the embedded
    // object.
    EXPECT_TRUE(letter->IsDefault(&envelope));
    envelope.m_letter.m_title = "Dear";
    envelope.m_letter.m_count = 7;
    EXPECT_FALSE(letter->IsDefault(&envelope));

    MemoryObjectFile file;
    envelope.WriteAscii(&file, true);
    const std::string text = file.Bytes();
    // The property's line carries the class name of the embedded object as its value; the object's
    // own properties, such as Title, follow in the text.
    EXPECT_NE(text.find("Letter=CTestNote\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Title=Dear"), std::string::npos) << text;

    file.Seek(0);
    // This object is not reset first, so the 3, "Dear" and 7 checked below must come from the
    // text.
    CTestEnvelope back;
    ASSERT_TRUE(back.ReadAscii(&file, false)) << text;
    EXPECT_EQ(back.m_stamps, 3);
    EXPECT_STREQ(back.m_letter.m_title.CStr(), "Dear");
    EXPECT_EQ(back.m_letter.m_count, 7);
    EXPECT_TRUE(back.IsEqual(&envelope));
    back.m_letter.m_count = 8;
    EXPECT_FALSE(back.IsEqual(&envelope)); // a change inside the embedded object counts

    CTestEnvelope copy;
    copy.CopyFrom(&envelope);
    // The copy takes in the embedded object too, since a difference inside it would make IsEqual
    // false.
    EXPECT_TRUE(copy.IsEqual(&envelope));
}

TEST(EmbeddedObjectPropertyTest, BinaryForm)
{
    CTestEnvelope envelope;
    envelope.ResetToDefaults();
    envelope.m_letter.m_title = "Binary";
    MemoryObjectFile file;
    envelope.WriteBinary(&file);
    file.Seek(0);
    CTestEnvelope back;
    ASSERT_TRUE(back.ReadBinary(&file));
    EXPECT_TRUE(back.IsEqual(&envelope));

    const std::string bytes = file.Bytes();
    // Three bytes short, the data ends before the last value is complete, and the read has to
    // report that instead of returning a partly filled object as a success.
    MemoryObjectFile cut(bytes.substr(0, bytes.size() - 3));
    EXPECT_FALSE(back.ReadBinary(&cut));
}
