// Contained objects: the class is saved with the object and checked in
// every form.
#include <gtest/gtest.h>

#include <string>

#include "tests/objects/MemoryObjectFile.h"
#include "tests/objects/ObjectFileClasses.h"
#include "objects/ClassRegistration.h"
#include "objects/CObjectProperty.h"
#include "objects/MessageStream.h"
#include "tests/support/ReportCapture.h"

namespace
{
class CTestGun : public CObject
{
    DECLARE_CLASS(CTestGun)
public:
    CTestGun() { ConstructOwnPropertyValues(); }
    ~CTestGun() override { DestructOwnPropertyValues(); }

    CObject* m_shot = nullptr;

    static CObjectProperty* Shot()
    {
        return static_cast<CObjectProperty*>(SGetClassInfo()->FindProperty("Shot Type", nullptr));
    }

private:
    static void RegisterProperties(CClassInfo& info)
    {
        info.AddProperty(new CObjectProperty("Shot Type", Member(&CTestGun::m_shot), CTestNote::SGetClassInfo(),
                                             CPropertyDescriptor::kEditorEditable, nullptr, {}));
    }
};

CTestNote* NoteOf(const CTestGun& gun)
{
    return static_cast<CTestNote*>(gun.m_shot);
}
} // namespace

IMPLEMENT_CLASS(CTestGun, CObject, 1.0f, &CTestGun::RegisterProperties);

TEST(ObjectPropertyTest, TextFormKeepsOrReplacesTheObject)
{
    CTestGun gun;
    MemoryObjectFile empty;
    CTestGun::Shot()->WriteName(&gun, &empty);
    CTestGun::Shot()->WriteValueLine(&gun, &empty);
    EXPECT_EQ(empty.Bytes(), "Shot Type=\r\n");

    auto* note = new CTestThumbnailNote;
    note->ResetToDefaults();
    note->m_count = 5;
    CTestGun::Shot()->SetValue(&gun, note);
    MemoryObjectFile file;
    gun.WriteAscii(&file, true);
    EXPECT_NE(file.Bytes().find("Shot Type=CTestThumbnailNote\r\n"), std::string::npos) << file.Bytes();
    file.Seek(0);
    CTestGun back;
    ASSERT_TRUE(back.ReadAscii(&file, false));
    EXPECT_TRUE(back.IsEqual(&gun));
    EXPECT_EQ(NoteOf(back)->GetClassInfo(), CTestThumbnailNote::SGetClassInfo());

    // The same class again: the same object, reset before it reads.
    CObject* kept = back.m_shot;
    MemoryObjectFile again("{\r\nTitle=Again\r\n}\r\n");
    CTestGun::Shot()->FromText(&back, DString("ctestthumbnailnote"), &again);
    EXPECT_EQ(back.m_shot, kept);
    EXPECT_EQ(NoteOf(back)->m_count, 0);
    EXPECT_STREQ(NoteOf(back)->m_title.CStr(), "Again");

    CTestGun::Shot()->FromText(&back, DString(""), nullptr);
    EXPECT_EQ(back.m_shot, nullptr);
}

TEST(ObjectPropertyTest, BadClassesAreFatalInEveryForm)
{
    CTestGun gun;
    ReportCapture capture;
    const struct
    {
        const char* name;
        const char* report;
    } cases[] = {
        {"CNoSuchThing", "Tried to use an unknown class \"CNoSuchThing\" for a \"Shot Type\" (CTestNote)"},
        {"CTestGun", "Tried to use a CTestGun for a Shot Type when a CTestNote is expected"},
    };
    for (const auto& c : cases)
    {
        MemoryObjectFile text("{\r\n}\r\n");
        EXPECT_EQ(capture.Run([&] { CTestGun::Shot()->FromText(&gun, DString(c.name), &text); }), 255);
        std::string bytes(4, '\0');
        bytes[0] = char(std::strlen(c.name));
        MemoryObjectFile binary(bytes + c.name);
        EXPECT_EQ(capture.Run([&] { CTestGun::Shot()->ReadBinary(&gun, &binary); }), 255);
    }
    ASSERT_EQ(capture.Reports().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(capture.Reports()[i].title, "Invalid class type");
        EXPECT_NE(capture.Reports()[i].text.find(cases[i / 2].report), std::string::npos) << capture.Reports()[i].text;
    }
}

TEST(ObjectPropertyTest, BinaryAndStreamForms)
{
    CTestGun gun;
    auto* note = new CTestNote;
    note->ResetToDefaults();
    note->m_count = 9;
    CTestGun::Shot()->SetValue(&gun, note);
    MemoryObjectFile file;
    CTestGun::Shot()->WriteBinary(&gun, &file);
    file.Seek(0);
    CTestGun back;
    ASSERT_TRUE(CTestGun::Shot()->ReadBinary(&back, &file));
    EXPECT_TRUE(back.IsEqual(&gun));
    MemoryObjectFile none(std::string(4, '\0'));
    ASSERT_TRUE(CTestGun::Shot()->ReadBinary(&back, &none));
    EXPECT_EQ(back.m_shot, nullptr);

    MessageStream stream;
    CTestGun::Shot()->WriteToStream(&gun, stream, nullptr);
    CTestGun received;
    CTestGun::Shot()->ReadFromStream(&received, stream);
    ASSERT_NE(received.m_shot, nullptr);
    EXPECT_EQ(NoteOf(received)->m_count, 9);
}

// A line handed to the contained object that it gives straight back is
// dropped: the owner would otherwise hand it over again forever.
TEST(ObjectPropertyTest, ALineTheContainedObjectDoesNotTakeIsDropped)
{
    CTestGun gun;
    MemoryObjectFile file("Stray=1\r\nTitle=Next\r\n");
    CTestGun::Shot()->ReadValue(&gun, DString("Stray"), DString("1"), &file, 0);
    ASSERT_NE(gun.m_shot, nullptr);
    EXPECT_EQ(file.Tell(), 9u);
    DString next;
    ASSERT_TRUE(file.ReadLine(next));
    EXPECT_STREQ(next.CStr(), "Title=Next");
}
