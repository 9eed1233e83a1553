// Window texts: the '&' markup, shortcut keys and hot keys given out.
#include "tests/ui/UiTestFixture.h"

#include "tests/support/TestWindow.h"

namespace
{

using WindowTextTest = UiTest;

// Checks how a window turns its text into a hot key and an underlined span, given as a position
// and a length. The first test feeds marked-up texts to the constructor, the second sets a
// shortcut key on a finished window, and the third lets a parent hand out keys among its children.
// Each test builds its own windows, so none depends on another's state.
TEST_F(WindowTextTest, AmpersandsMarkTheHotKeyAndTheUnderline)
{
    struct Case
    {
        const char* given;
        const char* text;
        int position;
        int length;
        int hotKey;
    };
    // A lone '&' underlines one letter and makes it the hot key in lower case. A second '&' closes
    // a span instead: "Cut &Ctrl+X&" underlines 6 characters from index 4 and gives no hot key.
    // Position 255 means no mark at all.
    const Case cases[] = {
        {"&Options", "Options", 0, 1, 'o'},
        {"Keep &Playing", "Keep Playing", 5, 1, 'p'},
        {"Cut &Ctrl+X&", "Cut Ctrl+X", 4, 6, 0},
        {"Test Play Round (&F6&)", "Test Play Round (F6)", 17, 2, 0},
        {"A&&B", "AB", 1, 0, 0},
        {"Plain", "Plain", 255, 0, 0},
        {"", "", 255, 0, 0},
    };
    for (const Case& c : cases)
    {
        TestWindow window(nullptr, c.given);
        EXPECT_STREQ(window.GetTextCStr(), c.text) << c.given;
        EXPECT_EQ(window.GetHotKeyPosition(), c.position) << c.given;
        EXPECT_EQ(window.GetHotKeyLength(), c.length) << c.given;
        EXPECT_EQ(window.GetHotKey(), c.hotKey) << c.given;
    }
    TestWindow window(nullptr, "&Go");
    window.SetText(DString("Stop"));
    EXPECT_EQ(window.GetHotKey(), 0) << "a new text clears the hot key";
}

TEST_F(WindowTextTest, ShortcutKeysUnderlineTheirLetterOrAppendTheirName)
{
    TestWindow enter(nullptr, "Start");
    enter.SetShortcutKey(13);
    EXPECT_STREQ(enter.GetTextCStr(), "Start (Enter)");
    // "Start" fills 0 to 4, then come the space and the bracket, so the name begins at 7.
    EXPECT_EQ(enter.GetHotKeyPosition(), 7);
    EXPECT_EQ(enter.GetHotKeyLength(), 5);
    EXPECT_EQ(enter.GetHotKey(), 13);

    TestWindow save(nullptr, "Save");
    save.SetShortcutKey('s');
    EXPECT_STREQ(save.GetTextCStr(), "Save");
    EXPECT_EQ(save.GetHotKeyPosition(), 0);
    EXPECT_EQ(save.GetHotKeyLength(), 1);
    EXPECT_EQ(save.GetHotKey(), 's');

    TestWindow plain(nullptr, "Go");
    // "Go" has no 'q', so the letter is appended and underlined at index 4.
    plain.SetShortcutKey('q');
    EXPECT_STREQ(plain.GetTextCStr(), "Go (q)");
    EXPECT_EQ(plain.GetHotKeyPosition(), 4);
}

TEST_F(WindowTextTest, AssignHotKeysGivesEachItsFirstFreeLetter)
{
    TestWindow dialog(nullptr);
    auto* load = new RecordingWindow(&dialog, "Load", nullptr);
    auto* list = new RecordingWindow(&dialog, "List", nullptr);
    auto* label = new RecordingWindow(&dialog, "Label", nullptr);
    // The label's flag is left alone, so it must be passed over.
    load->wantsHotKey = list->wantsHotKey = true;
    for (CJWindow* w : {static_cast<CJWindow*>(load), static_cast<CJWindow*>(list), static_cast<CJWindow*>(label)})
        dialog.AddChild(w, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    dialog.AssignHotKeys();
    EXPECT_EQ(load->GetHotKey(), 'l');
    // "Load" took 'l' first, so "List" falls back to its second letter.
    EXPECT_EQ(list->GetHotKey(), 'i');
    EXPECT_EQ(list->GetHotKeyPosition(), 1);
    EXPECT_EQ(label->GetHotKey(), 0) << "it does not want one";
}

} // namespace
