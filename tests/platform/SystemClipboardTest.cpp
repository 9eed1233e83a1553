#include "platform/Events.h"
#include "platform/SystemClipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> Get(const char* format)
{
    std::vector<uint8_t> block;
    SystemClipboard_Get(format, block);
    return block;
}

// A block in its own allocation of exactly `size` bytes, so reading past it
// is caught.
bool PutExact(const char* format, const std::string& bytes)
{
    auto block = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    return SystemClipboard_Put(format, block.get(), bytes.size());
}

TEST(SystemClipboardTest, TextIsLatin1AndUnicodeTextIsUtf16OfTheSameClipboard)
{
    ASSERT_TRUE(SystemClipboard_Put("Text", "Caf\xE9", 5));
    EXPECT_EQ(Get("Text"), Bytes(std::string("Caf\xE9\0", 5)));
    EXPECT_EQ(Get("UnicodeText"), Bytes(std::string("C\0a\0f\0\xE9\0\0\0", 10)));

    // A wide character that 8 bits cannot hold reads as '?' in "Text".
    ASSERT_TRUE(PutExact("unicodeTEXT", std::string("A\0\xAC\x20\0\0", 6)));
    EXPECT_EQ(Get("TEXT"), Bytes(std::string("A?\0", 3)));
    EXPECT_EQ(Get("UnicodeText"), Bytes(std::string("A\0\xAC\x20\0\0", 6)));
}

TEST(SystemClipboardTest, BlocksAreReadByTheirSizeWithOrWithoutATerminator)
{
    ASSERT_TRUE(PutExact("Text", "abc"));
    EXPECT_EQ(Get("Text"), Bytes(std::string("abc\0", 4)));

    // An odd size: the last half unit is no character.
    ASSERT_TRUE(PutExact("UnicodeText", std::string("A\0B\0C", 5)));
    EXPECT_EQ(Get("Text"), Bytes(std::string("AB\0", 3)));

    // Text stops at its terminator.
    ASSERT_TRUE(PutExact("Text", std::string("x\0yz", 4)));
    EXPECT_EQ(Get("Text"), Bytes(std::string("x\0", 2)));

    // An empty clipboard holds no text.
    ASSERT_TRUE(SystemClipboard_Put("Text", "", 0));
    std::vector<uint8_t> block{1};
    EXPECT_FALSE(SystemClipboard_Get("Text", block));
    EXPECT_TRUE(block.empty());
    EXPECT_FALSE(SystemClipboard_Put(nullptr, "a", 1));
    EXPECT_FALSE(SystemClipboard_Put("Text", nullptr, 1));
}

TEST(SystemClipboardTest, APutReplacesEveryFormat)
{
    const std::string object("\x01\x00\xFF\x7F", 4);
    ASSERT_TRUE(PutExact("CJObjectData", object));
    EXPECT_EQ(Get("cjobjectdata"), Bytes(object));
    // Other programs no longer see the earlier text.
    EXPECT_TRUE(Get("Text").empty());
    EXPECT_TRUE(Get("Other Format").empty());

    ASSERT_TRUE(PutExact("Second Format", "2"));
    EXPECT_TRUE(Get("CJObjectData").empty());

    ASSERT_TRUE(PutExact("Text", "plain"));
    EXPECT_TRUE(Get("Second Format").empty());
    EXPECT_EQ(Get("Text"), Bytes(std::string("plain\0", 6)));
}

TEST(SystemClipboardTest, AnUpdateEchoingOurOwnPutKeepsInProcessFormats)
{
    ASSERT_TRUE(PutExact("CJObjectData", "data"));
    Events_InjectClipboardUpdate();
    PlatformEvent event;
    while (Events_Poll(event))
    {}
    EXPECT_EQ(Get("CJObjectData"), Bytes("data"));
}

} // namespace
