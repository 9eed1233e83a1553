/*
 * Checks the shell's clipboard calls by putting text or raw blocks and reading them back through
 * the text, pointer and copy functions. The tests cover when text comes back narrow or wide, that
 * a block's size bounds what is read, and that new text drops an earlier custom format.
 */
#include "tests/shell/ShellTestFixture.h"

#include <cstring>

#include "shell/Clipboard.h"

namespace
{

using ClipboardTest = ShellInputTest;

TEST_F(ClipboardTest, TextComesBackNarrowWheneverItFits)
{
    DString text, out;
    text.AssignText("caf\xE9 au lait");
    ASSERT_TRUE(Clipboard_SetText(text));
    ASSERT_TRUE(Clipboard_GetText(out));
    EXPECT_FALSE(out.IsWide());
    EXPECT_STREQ(out.CStr(), "caf\xE9 au lait");

    text.AssignWide(u"na\u00EFve");
    ASSERT_TRUE(text.IsWide());
    ASSERT_TRUE(Clipboard_SetText(text));
    ASSERT_TRUE(Clipboard_GetText(out));
    EXPECT_FALSE(out.IsWide()) << "every character fits in 8 bits";
    EXPECT_STREQ(out.CStr(), "na\xEFve");

    // U+03A9 is 937, above the 255 that 8 bits can hold, so this one character keeps the whole
    // string wide.
    text.AssignWide(u"\u03A9 ohm");
    ASSERT_TRUE(Clipboard_SetText(text));
    ASSERT_TRUE(Clipboard_GetText(out));
    ASSERT_TRUE(out.IsWide());
    EXPECT_EQ(std::u16string(out.WStr()), u"\u03A9 ohm");
}

TEST_F(ClipboardTest, UnicodeBlocksAreReadByTheirSize)
{
    // Three bytes and no terminator: one whole unit, nothing past the block.
    const uint8_t odd[3] = {'h', 0, 'i'};
    ASSERT_TRUE(Clipboard_Put("UnicodeText", odd, sizeof odd));
    DString out;
    ASSERT_TRUE(Clipboard_GetText(out));
    EXPECT_STREQ(out.CStr(), "h");
}

TEST_F(ClipboardTest, OwnFormatsStayUntilTextReplacesThem)
{
    // The 0 before the last byte shows that the size counts, not a terminator: a copy that stopped
    // there would lose the 5.
    const uint8_t data[5] = {1, 2, 3, 0, 5};
    ASSERT_TRUE(Clipboard_SetData("Brick Layout", data, sizeof data));
    uint32_t size = 0;
    const void* read = Clipboard_GetData("Brick Layout", &size);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(size, 5u);
    EXPECT_EQ(std::memcmp(read, data, 5), 0);
    auto copy = Clipboard_Get("brick layout", &size);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy[4], 5);

    DString text;
    text.AssignText("plain");
    ASSERT_TRUE(Clipboard_SetText(text));
    // Putting text replaces the whole clipboard, so the custom block can no longer be read.
    EXPECT_EQ(Clipboard_GetData("Brick Layout", &size), nullptr);
    const char* asText = static_cast<const char*>(Clipboard_GetData("tExT", &size));
    ASSERT_NE(asText, nullptr);
    EXPECT_STREQ(asText, "plain") << "the name Text is the standard text format in any case";
}

} // namespace
