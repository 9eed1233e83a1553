// References to list items: names in files, indices in members.
#include <gtest/gtest.h>

#include <string>

#include "tests/objects/MemoryObjectFile.h"
#include "tests/objects/TestLists.h"
#include "objects/CListItemProperty.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/ObjectVisitor.h"
#include "tests/support/ReportCapture.h"

namespace
{
struct Ship
{
    // 77 lies outside the three-item list, so a valid index found later must have been set by the
    // property.
    uint32_t art = 77;
};

struct ListItemPropertyTest : ::testing::Test
{
    // The order matters: the default's name is at index 1, which keeps it apart from index 0, the
    // result for blank text and for a property without a default.
    NameList ships{"Blue", "Default Player Ship", "Red"};
    CListItemProperty art{
        "Ship Art", Member(&Ship::art), &ships, CPropertyDescriptor::kEditorEditable, "Default Player Ship", nullptr,
        false};
    // Same member and list as the property above, but with no default name, so its default is item
    // 0.
    CListItemProperty plain{"Plain", Member(&Ship::art), &ships, CPropertyDescriptor::kEditorEditable, nullptr, nullptr,
                            false};
};

TEST_F(ListItemPropertyTest, TextFormAndDefaults)
{
    Ship s;
    const struct
    {
        CListItemProperty* property;
        const char* text;
        uint32_t index;
        const char* written;
    } cases[] = {
        {&art, "Red", 2, "Red"},
        {&art, " \t", 0, "Blue"}, // blank is the first item
        {&plain, "Default Player Ship", 1, "Default Player Ship"},
    };
    for (const auto& c : cases)
    {
        c.property->FromText(&s, DString(c.text), nullptr);
        EXPECT_EQ(s.art, c.index) << c.text;
        EXPECT_EQ(c.property->ToText(&s).CStr(), std::string(c.written));
    }
    s.art = 9; // past the end: written empty, read back as item 0
    EXPECT_EQ(art.ToText(&s).CStr(), std::string());
    art.FromText(&s, art.ToText(&s), nullptr);
    EXPECT_EQ(s.art, 0u);

    // The default is given as a name and looked up in the list, which yields index 1.
    art.SetToDefault(&s);
    EXPECT_EQ(s.art, 1u);
    EXPECT_TRUE(art.IsDefault(&s));
    plain.SetToDefault(&s);
    EXPECT_EQ(s.art, 0u);
    EXPECT_TRUE(plain.IsDefault(&s));
    // With this off, a member equal to its default is left out of the file: index 1 is skipped,
    // index 2 is saved.
    art.SetSaveWhenDefault(false);
    s.art = 1;
    EXPECT_FALSE(art.ShouldSave(&s));
    s.art = 2;
    EXPECT_TRUE(art.ShouldSave(&s));
}

TEST_F(ListItemPropertyTest, MissingItemIsReportedOrFallsBack)
{
    Ship s;
    ReportCapture capture;
    ScopedObjectFileName naming("Ships/Mine.txt");
    // An unknown name ends the run with exit value 255 after one report, unless falling back is
    // switched on.
    EXPECT_EQ(capture.Run([&] { art.FromText(&s, DString("Green"), nullptr); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    // The report locates the fault as file name, colon, property name; the file name is the one
    // set by the scoped object above.
    EXPECT_NE(capture.Reports()[0].text.find("Ships/Mine.txt:Ship Art"), std::string::npos)
        << capture.Reports()[0].text;
    EXPECT_STREQ(CurrentObjectFileName().CStr(), "Ships/Mine.txt");

    art.SetFallBackToDefault(true);
    art.FromText(&s, DString("Green"), nullptr);
    EXPECT_EQ(s.art, 1u);
    // Still the one report from before: falling back to the default is silent.
    EXPECT_EQ(capture.Reports().size(), 1u);
}

TEST_F(ListItemPropertyTest, BinaryFormFailsOnMissingOrCutNames)
{
    Ship s;
    s.art = 2;
    MemoryObjectFile file;
    art.WriteBinary(&s, &file);
    // The binary form is a four-byte little-endian length and then the characters without a
    // terminator. The literal contains zero bytes, so its size of 4 + 3 = 7 must be given.
    EXPECT_EQ(file.Bytes(), std::string("\x03\x00\x00\x00Red", 7));
    file.Seek(0);
    Ship back;
    ASSERT_TRUE(art.ReadBinary(&back, &file));
    EXPECT_EQ(back.art, 2u);

    MemoryObjectFile missing(std::string("\x05\x00\x00\x00Green", 9));
    EXPECT_FALSE(plain.ReadBinary(&back, &missing));
    // The length promises nine characters but three follow.
    MemoryObjectFile cut(std::string("\x09\x00\x00\x00Red", 7));
    EXPECT_FALSE(plain.ReadBinary(&back, &cut));
    // Both failed reads left the member at its earlier value.
    EXPECT_EQ(back.art, 2u);

    art.SetFallBackToDefault(true);
    // The failed read above has moved the position, so the file is rewound before the second
    // attempt.
    missing.Seek(0);
    ASSERT_TRUE(art.ReadBinary(&back, &missing));
    EXPECT_EQ(back.art, 1u);
}

TEST_F(ListItemPropertyTest, VisitorSeesTheItemIndexAndTheProperty)
{
    // This visitor overrides only the call that takes an index and is still reached, so a visitor
    // needs the wider VisitItemReference only if it wants the property as well.
    struct Recorder : ObjectVisitor
    {
        void Visit(CObject*) override {}
        void VisitItem(uint32_t index) override { seen = index; }
        uint32_t seen = 0;
    } recorder;
    Ship s;
    s.art = 2;
    art.AcceptVisitor(&s, &recorder);
    EXPECT_EQ(recorder.seen, 2u);

    struct WithProperty : ObjectVisitor
    {
        void Visit(CObject*) override {}
        void VisitItemReference(uint32_t index, CListItemPropertyBase* property) override
        {
            seen = index;
            holder = property;
        }
        uint32_t seen = 0;
        CListItemPropertyBase* holder = nullptr;
    } withProperty;
    art.AcceptVisitor(&s, &withProperty);
    EXPECT_EQ(withProperty.seen, 2u);
    EXPECT_EQ(withProperty.holder, &art);
}

} // namespace
