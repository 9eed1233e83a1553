/*
 * Puts objects on the shared clipboard, reads them back, and checks both the raw bytes of a format
 * and the objects rebuilt from it. An ordinary object travels as object text, a wrapped string as
 * plain or wide text, and an unknown class name ends in a fatal report. The tests use the one
 * clipboard that ObjectClipboard_Get returns, so a test must put its own content there before it
 * looks at anything.
 */
#include "objects/ObjectClipboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/objects/ObjectFileClasses.h"
#include "tests/objects/TestClasses.h"
#include "objects/CStringWrappedInAnObject.h"
#include "objects/CurrentObjectFileName.h"
#include "tests/support/ReportCapture.h"

namespace
{
std::string Held(const char* format)
{
    std::vector<uint8_t> bytes;
    if (!ObjectClipboard_GetFormat(format, bytes))
        return "<none>";
    return std::string(bytes.begin(), bytes.end());
}
} // namespace

TEST(ObjectClipboardTest, ObjectsTravelInTheirMemoryForm)
{
    ObjectClipboard& clipboard = ObjectClipboard_Get();
    CTestBrickBasicDestructible brick;
    brick.m_hits = 9;
    ASSERT_TRUE(clipboard.PutObject(&brick));

    // The memory form: the location line names where the id list begins.
    const std::string data = Held("cobject");
    const size_t list = data.find("Referenced Objects\r\n");
    ASSERT_NE(list, std::string::npos);
    char location[64];
    // The expected line is built from the position just found, as eight uppercase hex digits: a
    // list at 90 gives 0x0000005A. A change in the text before the list therefore needs no change
    // here.
    std::snprintf(location, sizeof(location), "Referenced Object List Location=0x%08X\r\n", unsigned(list));
    EXPECT_NE(data.find(location), std::string::npos) << data;
    EXPECT_EQ(data.find("Coins Needed"), std::string::npos); // defaults are left out

    EXPECT_EQ(clipboard.PeekClass(), CTestBrickBasicDestructible::SGetClassInfo());
    EXPECT_TRUE(clipboard.HoldsKindOf(CTestShape::SGetClassInfo()));
    EXPECT_FALSE(clipboard.HoldsKindOf(CTestSiblingShape::SGetClassInfo()));
    // The caller owns the returned object. The argument false leaves plain text out, as the next
    // test shows.
    std::unique_ptr<CObject> pasted(clipboard.GetObject(false));
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(pasted->IsEqual(&brick));
}

TEST(ObjectClipboardTest, TextTravelsAsPlainTextAndReplacesObjects)
{
    ObjectClipboard& clipboard = ObjectClipboard_Get();
    CTestNote note;
    ASSERT_TRUE(clipboard.PutObject(&note));
    CStringWrappedInAnObject text;
    text.m_string = "plain words";
    ASSERT_TRUE(clipboard.PutObject(&text));
    // The length 12 counts the 11 letters and the zero after them; without it the string would end
    // before the terminator.
    EXPECT_EQ(Held("Text"), std::string("plain words", 12)); // with its terminator
    EXPECT_EQ(Held("CObject"), "<none>");
    EXPECT_EQ(clipboard.PeekClass(), nullptr);
    EXPECT_EQ(clipboard.GetObject(false), nullptr);

    std::unique_ptr<CObject> pasted(clipboard.GetObject(true));
    ASSERT_TRUE(pasted && pasted->IsKindOf(CStringWrappedInAnObject::SGetClassInfo()));
    DString description;
    pasted->GetDescription(&description, "ignored");
    EXPECT_STREQ(description.CStr(), "plain words");

    const char16_t wide[] = {u'a', 0x263A, 0};
    text.m_string = DString(wide);
    ASSERT_TRUE(clipboard.PutObject(&text));
    // The bytes are UTF-16 with the low byte first: 'a' is 61 00, 0x263A is 3A 26, and two zeros
    // end the text.
    EXPECT_EQ(Held("UnicodeText"), std::string("a\0\x3A\x26\0\0", 6));
    pasted.reset(clipboard.GetObject(true));
    ASSERT_TRUE(pasted);
    EXPECT_EQ(static_cast<CStringWrappedInAnObject*>(pasted.get())->m_string.Compare(DString(wide)), 0);
}

TEST(ObjectClipboardTest, AnUnknownClassIsReportedAgainstTheClipboard)
{
    const char data[] = "CNoSuchThing\r\n{\r\n}\r\n";
    // One is taken off the size so that the array's own terminator stays out of the data.
    ObjectClipboard_PutFormat("CObject", data, sizeof(data) - 1);
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { delete ObjectClipboard_Get().GetObject(true); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("Your Clipboard!!!!!!"), std::string::npos);
    EXPECT_STREQ(CurrentObjectFileName().CStr(), "Program.EXE");
}
