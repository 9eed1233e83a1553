// Contained objects: the class is saved with the object and checked in
// every form.
#include <gtest/gtest.h>

#include <string>

#include "objects/TestSeams.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/objects/ObjectFileClasses.h"
#include "objects/ClassRegistration.h"
#include "objects/CObjectProperty.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/DataErrorPolicy.h"
#include "objects/MessageStream.h"
#include "objects/ObjectFileReads.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// The owner in these tests. Its one property expects a CTestNote, so a CTestThumbnailNote fits in
// it and another CTestGun does not.
class CTestGun : public CObject
{
    DECLARE_CLASS(CTestGun)
public:
    CTestGun() { ConstructOwnPropertyValues(); }
    ~CTestGun() override { DestructOwnPropertyValues(); }

    // Declared as the base class because the property is bound to a CObject* member. The property
    // checks the class at run time, the compiler does not, hence the cast in NoteOf.
    CObject* m_shot = nullptr;

    // Fetches the registered descriptor by name, so the tests use the one that loading and saving
    // go through. The string must match the one in RegisterProperties, and the cast is unchecked.
    static CObjectProperty* Shot()
    {
        return static_cast<CObjectProperty*>(SGetClassInfo()->FindProperty("Shot Type", nullptr));
    }

private:
    static void RegisterProperties(CClassInfo& info)
    {
        // The class given here is the least a contained object must be. Its name also appears in
        // the reports checked in BadClassesAreFatalInEveryForm.
        info.AddProperty(new CObjectProperty("Shot Type", Member(&CTestGun::m_shot), CTestNote::SGetClassInfo(),
                                             CPropertyDescriptor::kEditorEditable, nullptr, {}));
    }
};

// The cast is unchecked and relies on the property having refused other classes. A null m_shot
// comes back as null.
CTestNote* NoteOf(const CTestGun& gun)
{
    return static_cast<CTestNote*>(gun.m_shot);
}

// An object that holds another of its kind: files nest it as deep as they like.
class CTestLink : public CObject
{
    DECLARE_CLASS(CTestLink)
public:
    CTestLink() { ConstructOwnPropertyValues(); }
    ~CTestLink() override { DestructOwnPropertyValues(); }

    // Null ends the chain, which is how LinkDepth knows where to stop.
    CObject* m_next = nullptr;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        // The expected class is the one being registered, so a link may hold a link to any depth.
        info.AddProperty(new CObjectProperty("Next", Member(&CTestLink::m_next), CTestLink::SGetClassInfo(),
                                             CPropertyDescriptor::kEditorEditable, nullptr, {}));
    }
};

// A chain of depth links in text: the link k (from 1) opens on line 2k - 1.
std::string LinkChainText(uint32_t depth)
{
    // The outermost link opens with its bare class name, as a file's top object does. The links
    // inside it are property values and carry "Next=".
    std::string text = "CTestLink\r\n{\r\n";
    // An inner link takes 22 bytes (16 for its "Next=" line and 3 for each brace line), so 24 per
    // link is enough to avoid regrowing the string at a depth of 100,000.
    text.reserve(size_t(depth) * 24);
    // Starts at 1 because the outermost link is already written, while the closing loop starts at
    // 0. A depth of 3 gives two "Next=" lines and three closing braces.
    for (uint32_t i = 1; i < depth; ++i)
        text += "Next=CTestLink\r\n{\r\n";
    for (uint32_t i = 0; i < depth; ++i)
        text += "}\r\n";
    return text;
}

// Walks in a loop, so the depth costs no stack. A null link counts as 0, which makes a refused
// file differ from the expected depth without a crash.
uint32_t LinkDepth(const CObject* link)
{
    uint32_t depth = 0;
    for (; link; link = static_cast<const CTestLink*>(link)->m_next)
        ++depth;
    return depth;
}
} // namespace

// The function passed last is what puts "Shot Type" into the class info, where Shot() looks it up.
IMPLEMENT_CLASS(CTestGun, CObject, 1.0f, &CTestGun::RegisterProperties);
IMPLEMENT_CLASS(CTestLink, CObject, 1.0f, &CTestLink::RegisterProperties);

TEST(ObjectPropertyTest, TextFormKeepsOrReplacesTheObject)
{
    CTestGun gun;
    MemoryObjectFile empty;
    // The two calls make up one line: the name with its "=", then the value and the line end. A
    // null object leaves the value empty.
    CTestGun::Shot()->WriteName(&gun, &empty);
    CTestGun::Shot()->WriteValueLine(&gun, &empty);
    EXPECT_EQ(empty.Bytes(), "Shot Type=\r\n");

    // A class derived from the expected one, so that reading has to go by the class name in the
    // file and not by the class the property declares.
    auto* note = new CTestThumbnailNote;
    note->ResetToDefaults();
    // Set after the reset, which would put the count back to 0.
    note->m_count = 5;
    CTestGun::Shot()->SetValue(&gun, note);
    MemoryObjectFile file;
    gun.WriteAscii(&file, true);
    EXPECT_NE(file.Bytes().find("Shot Type=CTestThumbnailNote\r\n"), std::string::npos) << file.Bytes();
    // The same buffer is written and then read, so it has to be rewound first.
    file.Seek(0);
    CTestGun back;
    ASSERT_TRUE(back.ReadAscii(&file, false));
    EXPECT_TRUE(back.IsEqual(&gun));
    // NoteOf would accept a plain CTestNote too, so the exact class is compared as well.
    EXPECT_EQ(NoteOf(back)->GetClassInfo(), CTestThumbnailNote::SGetClassInfo());

    // The same class again: the same object, reset before it reads.
    CObject* kept = back.m_shot;
    // The text begins at the brace because FromText gets the class name separately. It sets no
    // count, so the 5 read earlier can become 0 only through the reset.
    MemoryObjectFile again("{\r\nTitle=Again\r\n}\r\n");
    // The lower-case name shows that class names match whatever their case.
    CTestGun::Shot()->FromText(&back, DString("ctestthumbnailnote"), &again);
    EXPECT_EQ(back.m_shot, kept);
    EXPECT_EQ(NoteOf(back)->m_count, 0);
    EXPECT_STREQ(NoteOf(back)->m_title.CStr(), "Again");

    // An empty text names no class, so the pointer becomes null. There is no body to read, hence
    // no file.
    CTestGun::Shot()->FromText(&back, DString(""), nullptr);
    EXPECT_EQ(back.m_shot, nullptr);
}

// Tries a class that does not exist and one that exists but is of the wrong kind, both as text and
// as bytes.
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
        // The body is well formed, which leaves the class name as the one thing to object to.
        MemoryObjectFile text("{\r\n}\r\n");
        // Run gives 255 here, while the damaged-file tests below expect a false result: a wrong
        // class is fatal, damage in a file is not.
        EXPECT_EQ(capture.Run([&] { CTestGun::Shot()->FromText(&gun, DString(c.name), &text); }), 255);
        // The binary form is a four-byte length, low byte first, and then the name with no
        // terminator. "CTestGun" has 8 letters and starts with 08 00 00 00.
        std::string bytes(4, '\0');
        bytes[0] = char(std::strlen(c.name));
        MemoryObjectFile binary(bytes + c.name);
        EXPECT_EQ(capture.Run([&] { CTestGun::Shot()->ReadBinary(&gun, &binary); }), 255);
    }
    // An assertion that stops the test, as the loop below indexes four reports.
    ASSERT_EQ(capture.Reports().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(capture.Reports()[i].title, "Invalid class type");
        // Both forms of a case give the same report, so i / 2 maps reports 0 and 1 to the first
        // case and 2 and 3 to the second.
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
    // Four zero bytes are a name of length 0, meaning no object. That is a successful read, and it
    // clears the object back got from the read before.
    MemoryObjectFile none(std::string(4, '\0'));
    ASSERT_TRUE(CTestGun::Shot()->ReadBinary(&back, &none));
    EXPECT_EQ(back.m_shot, nullptr);

    MessageStream stream;
    CTestGun::Shot()->WriteToStream(&gun, stream, nullptr);
    CTestGun received;
    CTestGun::Shot()->ReadFromStream(&received, stream);
    // Stops the test on null, since NoteOf would pass the null on to the next line.
    ASSERT_NE(received.m_shot, nullptr);
    EXPECT_EQ(NoteOf(received)->m_count, 9);
}

// A line handed to the contained object that it gives straight back is
// dropped: the owner would otherwise hand it over again forever.
TEST(ObjectPropertyTest, ALineTheContainedObjectDoesNotTakeIsDropped)
{
    CTestGun gun;
    MemoryObjectFile file("Stray=1\r\nTitle=Next\r\n");
    // The name and value are passed in already split, while the file still stands at the start of
    // that same line. The gun holds no note yet, so the call has to make one.
    CTestGun::Shot()->ReadValue(&gun, DString("Stray"), DString("1"), &file, 0);
    ASSERT_NE(gun.m_shot, nullptr);
    // "Stray=1" with its line end is 9 bytes, so the position is just past the dropped line. At 0
    // the owner would meet the line again.
    EXPECT_EQ(file.Tell(), 9u);
    DString next;
    ASSERT_TRUE(file.ReadLine(next));
    EXPECT_STREQ(next.CStr(), "Title=Next");
}

// Lines inside an object that are no property (no "=") are skipped and
// said once per object with their count and the first one's line, however
// many there are; the properties around them are read.
TEST(ObjectPropertyTest, LinesThatAreNoPropertyAreReportedOnceWithTheirCount)
{
    TempFolder dir;
    // None must stay silent, one is the smallest count reported, and 200,000 shows that the number
    // of reports does not grow with the lines.
    for (const uint32_t stray : {0u, 1u, 200000u})
    {
        SCOPED_TRACE(stray);
        // The rounds share one file name, so a warning remembered from an earlier round could hide
        // the one expected now.
        DataErrors_ForgetWarningsShown();
        std::string text = "CTestNote\r\n{\r\nTitle=First\r\n";
        // A stray line is 16 characters and a two-byte line end, hence 18.
        text.reserve(text.size() + size_t(stray) * 18 + 64);
        for (uint32_t i = 0; i < stray; ++i)
            text += "no property here\r\n";
        // Comes after the stray lines, so a count of 7 proves that reading went on past them.
        text += "Count=7\r\n}\r\n";
        const std::string path = dir.File("Stray.txt");
        dir.WriteText("Stray.txt", text);
        ReportCapture capture;
        CObject* read = nullptr;
        EXPECT_FALSE(capture.Run([&] { read = CObject::CreateFromFile(path.c_str(), 0, false, nullptr, false); }));
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(static_cast<CTestNote*>(read)->m_title.CStr(), "First");
        EXPECT_EQ(static_cast<CTestNote*>(read)->m_count, 7);
        delete read;
        if (stray == 0)
        {
            EXPECT_TRUE(capture.Reports().empty());
            continue;
        }
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Damaged File");
        const std::string& report = capture.Reports()[0].text;
        EXPECT_NE(report.find("\"" + path + "\" has " + std::to_string(stray) + " line(s)"), std::string::npos)
            << report;
        EXPECT_NE(report.find("the first at line 4: \"no property here\""), std::string::npos) << report;
    }
}

// Objects nested deeper than any real file are damage: the file is reported
// (name and line) and not used, however deep it goes, and the program goes
// on with the name it had.
TEST(ObjectPropertyTest, ObjectsNestedTooDeepRefuseTheFile)
{
    TempFolder dir;
    const uint32_t limit = kObjectFileMaxNesting;
    // The deepest chain allowed, the first one refused, and one so deep that reading it to the end
    // by recursion could use up the stack.
    for (const uint32_t depth : {limit, limit + 1, 100000u})
    {
        SCOPED_TRACE(depth);
        DataErrors_ForgetWarningsShown();
        const std::string path = dir.File("Chain.txt");
        dir.WriteText("Chain.txt", LinkChainText(depth));
        ReportCapture capture;
        CObject* read = nullptr;
        EXPECT_FALSE(capture.Run([&] { read = CObject::CreateFromFile(path.c_str(), 0, false, nullptr, false); }));
        // Checked for accepted and refused files alike: the current name must be put back on both
        // ways out.
        EXPECT_STREQ(CurrentObjectFileName().CStr(), "Program.EXE");
        if (depth <= limit)
        {
            EXPECT_EQ(LinkDepth(read), depth);
            EXPECT_TRUE(capture.Reports().empty());
            delete read;
            continue;
        }
        EXPECT_EQ(read, nullptr);
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Damaged File");
        const std::string& text = capture.Reports()[0].text;
        EXPECT_NE(text.find("\"" + path + "\" is damaged"), std::string::npos) << text;
        EXPECT_NE(text.find("more than " + std::to_string(limit) + " deep at line " + std::to_string(2 * limit + 1)),
                  std::string::npos)
            << text;
    }

    // The binary form: refused as well (the read fails, the report names no line).
    for (const uint32_t depth : {limit, limit + 1})
    {
        SCOPED_TRACE(depth);
        DataErrors_ForgetWarningsShown();
        CTestLink top;
        CTestLink* last = &top;
        // top is the first link, so the loop adds depth - 1 more.
        for (uint32_t i = 1; i < depth; ++i)
        {
            auto* next = new CTestLink;
            last->m_next = next;
            last = next;
        }
        MemoryObjectFile file;
        top.WriteBinary(&file);
        file.Seek(0);
        CTestLink back;
        ReportCapture capture;
        bool read = false;
        EXPECT_FALSE(capture.Run([&] { read = back.ReadBinary(&file); }));
        EXPECT_EQ(read, depth <= limit);
        EXPECT_EQ(capture.Reports().size(), depth <= limit ? 0u : 1u);
        // The count above is checked without stopping the test, so the list may still be empty
        // here and must not be indexed blindly.
        if (depth > limit && !capture.Reports().empty())
        {
            // The full stop straight after "deep" shows that no line number follows in the binary
            // form.
            EXPECT_NE(capture.Reports()[0].text.find("more than " + std::to_string(limit) + " deep."),
                      std::string::npos)
                << capture.Reports()[0].text;
        }
        EXPECT_STREQ(CurrentObjectFileName().CStr(), "Program.EXE");
    }
}
