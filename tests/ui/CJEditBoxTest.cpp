// The edit box: keys typed through the keyboard state and the screen window,
// the clipboard commands, the mouse, and what it draws.
#include <algorithm>
#include <string>

#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"

#include "images/CBlitType.h"
#include "images/CFont.h"
#include "images/CSequence.h"
#include "tests/images/FrameTestHelpers.h"
#include "platform/Keys.h"
#include "shell/Clipboard.h"
#include "shell/TypedKeys.h"
#include "ui/CJEditBox.h"
#include "ui/TestSeams.h"

namespace
{

// What sounds_.sounds holds after exactly one refused key.
const std::vector<std::string> kOneError{"Player Error.wav"};

class EditBoxTest : public ControlTest
{
protected:
    // Insert mode is static, shared by all edit boxes, so a test that presses Insert would change
    // the next one. It is therefore set before each test and put back after it.
    void SetUp() override
    {
        ControlTest::SetUp();
        CJEditBox::SetInsertMode(true);
    }
    void TearDown() override
    {
        CJEditBox::SetInsertMode(true);
        ControlTest::TearDown();
    }

    // A focused box at (10, 10), 100 wide; the letters of the test font are 10 wide.
    CJEditBox* MakeBox(const char* text)
    {
        auto* box = Place(new CJEditBox(holder_, DString(text)), 10, 10);
        box->SetWidth(100);
        // Coming to the front gives the box the focus, which selects the whole text and leaves the
        // caret at its end. The first key typed therefore replaces the text unless the test moves
        // the caret first.
        holder_->BringChildToFront(box);
        return box;
    }
    // Shift is held in the keyboard state only around this one key, so the keys that follow are
    // plain again.
    void ShiftKey(int key)
    {
        GetKeyboardState().OnKeyDown(KeyCode::LeftShift);
        Key(key);
        GetKeyboardState().OnKeyUp(KeyCode::LeftShift);
    }
    static std::string Text(CJEditBox* box) { return box->GetTextCStr(); }
    // A selection made leftwards can have its start after its end, so the two are put in order
    // before the length b - a is taken; the unsigned difference would wrap otherwise.
    static std::string Selected(CJEditBox* box)
    {
        const uint32_t a = std::min(box->GetSelectionStart(), box->GetSelectionEnd());
        const uint32_t b = std::max(box->GetSelectionStart(), box->GetSelectionEnd());
        return box->GetText().MidN(a, b - a).CStr();
    }
    static std::string ClipboardText()
    {
        DString text;
        return Clipboard_GetText(text) ? text.CStr() : "<none>";
    }
};

// ---- keys -----------------------------------------------------------------------------------------

TEST_F(EditBoxTest, TypingReplacesTheSelectionFocusMakesAndNotifiesEachChange)
{
    CJEditBox* box = MakeBox("hello");
    EXPECT_EQ(Selected(box), "hello") << "focus selects the whole text";
    Type("hi");
    EXPECT_EQ(Text(box), "hi");
    EXPECT_EQ(box->GetCaret(), 2u);
    EXPECT_EQ(holder_->notices, (std::vector<std::string>{"h:1", "hi:1"}));

    box->SetText(DString("set"));
    EXPECT_EQ(holder_->notices.size(), 2u) << "SetText tells nobody";
    EXPECT_EQ(Selected(box), "set");

    // '&' is text, not a hot key.
    auto* literal = new CJEditBox(holder_, DString("a&b"));
    EXPECT_EQ(std::string(literal->GetTextCStr()), "a&b");
    literal->SetText(DString("&c"));
    EXPECT_EQ(std::string(literal->GetTextCStr()), "&c");
    UiTestSeams::DeleteWindow(literal);
}

// Which typing a text belongs to (what a number row's refused text falls
// back from): a new one where the text is begun afresh (the focus taken, a
// key typed or a paste over the whole text, Return's AcceptTyping), the
// same one while keys go on after it.
TEST_F(EditBoxTest, ATypingBeginsWhereTheTextIsBegunAfresh)
{
    CJEditBox* box = MakeBox("75");
    // Run numbers are compared only with one another; apart from not being 0 after the focus,
    // their values do not matter.
    const uint32_t focused = box->GetTypingRun();
    EXPECT_NE(focused, 0u) << "the focus starts a typing";
    Type("2");
    const uint32_t typedOver = box->GetTypingRun();
    EXPECT_NE(typedOver, focused) << "a key over the whole text";
    Type("50");
    EXPECT_EQ(Text(box), "250");
    EXPECT_EQ(box->GetTypingRun(), typedOver) << "keys going on";
    Key(TypedKey::kBackspace);
    EXPECT_EQ(box->GetTypingRun(), typedOver);
    // Accepting starts a new run although the text, "25" by now, does not change.
    box->AcceptTyping();
    const uint32_t accepted = box->GetTypingRun();
    EXPECT_NE(accepted, typedOver);
    Key(TypedKey::kSelectAll);
    ASSERT_TRUE(Clipboard_SetText(DString("31")));
    Key(TypedKey::kCtrlV);
    EXPECT_EQ(Text(box), "31");
    EXPECT_NE(box->GetTypingRun(), accepted) << "a paste over the whole text";
    EXPECT_TRUE(box->HasTyping()) << "Escape still goes back to the text accepted";
}

// The limit counts the text after the key. At 8 of 8 characters a plain 'z' is refused with a
// sound. With "gh" selected the same key takes two away and adds one, which leaves 7, so it passes
// and no second sound is played.
TEST_F(EditBoxTest, AFullBoxRefusesInsertionsButNotReplacements)
{
    CJEditBox* box = MakeBox("abcdefgh");
    box->SetMaxLength(8);
    Key(TypedKey::kEnd);
    Key('z');
    EXPECT_EQ(Text(box), "abcdefgh");
    EXPECT_EQ(sounds_.sounds, kOneError);
    EXPECT_EQ(holder_->notices, std::vector<std::string>{"abcdefgh:1"}) << "the end step runs for a full box";

    ShiftKey(TypedKey::kLeft);
    ShiftKey(TypedKey::kLeft);
    Key('z');
    EXPECT_EQ(Text(box), "abcdefz");
    EXPECT_EQ(sounds_.sounds.size(), 1u);
}

// With "abc" and the caret at 0, 'x' and 'y' replace 'a' and 'b'. Then 'z' replaces 'c', which
// brings the caret to the end, and 'w' is inserted as the fourth character. 'v' would be the fifth
// and is refused.
TEST_F(EditBoxTest, OverwriteModeReplacesBeforeTheEndAndInsertsAtIt)
{
    CJEditBox* box = MakeBox("abc");
    box->SetMaxLength(4);
    Key(TypedKey::kInsert);
    EXPECT_FALSE(CJEditBox::IsInsertMode());
    Key(TypedKey::kHome);
    Type("xy");
    EXPECT_EQ(Text(box), "xyc");
    Type("zw");
    EXPECT_EQ(Text(box), "xyzw") << "at the end it inserts";
    Key('v');
    EXPECT_EQ(Text(box), "xyzw") << "and the insertion is checked against the maximum length";
    EXPECT_EQ(sounds_.sounds, kOneError);

    // Shift+Insert and Ctrl+Insert are left to the screen window.
    GetKeyboardState().OnKeyDown(KeyCode::LeftControl);
    // OnKeyDown() is called directly because its result matters here: false leaves the key for
    // somebody else to handle.
    EXPECT_FALSE(box->OnKeyDown(TypedKey::kInsert));
    GetKeyboardState().OnKeyUp(KeyCode::LeftControl);
    GetKeyboardState().OnKeyDown(KeyCode::LeftShift);
    EXPECT_FALSE(box->OnKeyDown(TypedKey::kInsert));
    box->SetEditable(false);
    EXPECT_TRUE(box->OnKeyDown(TypedKey::kInsert)) << "a box that cannot take a paste swallows it";
    GetKeyboardState().OnKeyUp(KeyCode::LeftShift);
    // None of the combinations with Ctrl or Shift may toggle the mode, so it is still the
    // overwrite mode set at the top of the test.
    EXPECT_FALSE(CJEditBox::IsInsertMode());
}

// The notices at the end list the four keys that removed something. Backspace at the start, the
// caret moves and the selecting keys must add none.
TEST_F(EditBoxTest, BackspaceAndDelete)
{
    CJEditBox* box = MakeBox("abcdefgh");
    Key(TypedKey::kHome);
    Key(TypedKey::kBackspace);
    EXPECT_EQ(Text(box), "abcdefgh");
    EXPECT_TRUE(holder_->notices.empty()) << "Backspace at 0 sends nothing";

    Key(TypedKey::kEnd);
    ShiftKey(TypedKey::kBackspace);
    EXPECT_EQ(Text(box), "abcdefg") << "with Shift and no selection it removes the character left of the caret";
    Key(TypedKey::kBackspace);
    EXPECT_EQ(Text(box), "abcdef");

    // Shift+Left from caret 5 selects one character; Delete removes it.
    for (int i = 0; i < 1; ++i)
        Key(TypedKey::kLeft);
    ASSERT_EQ(box->GetCaret(), 5u);
    ShiftKey(TypedKey::kLeft);
    EXPECT_EQ(Selected(box), "e");
    Key(TypedKey::kDelete);
    EXPECT_EQ(Text(box), "abcdf");
    EXPECT_EQ(box->GetCaret(), 4u);
    // With no selection left, Delete takes the character right of the caret: at 4 in "abcdf" that
    // is 'f'.
    Key(TypedKey::kDelete);
    EXPECT_EQ(Text(box), "abcd");
    EXPECT_EQ(holder_->notices, (std::vector<std::string>{"abcdefg:1", "abcdef:1", "abcdf:1", "abcd:1"}))
        << "one notice per key";
}

// The text has 30 characters and the caret starts at 30. PgUp goes to 10 and then stops at 0
// instead of passing it; PgDn goes from 0 to 20. A selection start equal to the caret means that
// nothing is selected.
TEST_F(EditBoxTest, NavigationKeys)
{
    CJEditBox* box = MakeBox("abcdefghijklmnopqrstuvwxyz0123");
    Key(TypedKey::kPageUp);
    EXPECT_EQ(box->GetCaret(), 10u) << "PgUp moves 20 characters left";
    EXPECT_EQ(box->GetSelectionStart(), 10u);
    Key(TypedKey::kPageUp);
    EXPECT_EQ(box->GetCaret(), 0u);
    Key(TypedKey::kPageDown);
    EXPECT_EQ(box->GetCaret(), 20u);
    ShiftKey(TypedKey::kEnd);
    EXPECT_EQ(Selected(box), "uvwxyz0123");
    // The caret is at the end already, so Right only drops the selection.
    Key(TypedKey::kRight);
    EXPECT_EQ(box->GetCaret(), 30u);
    EXPECT_EQ(Selected(box), "");
    Key(TypedKey::kSelectAll);
    EXPECT_EQ(Selected(box), "abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_FALSE(box->OnKeyDown(13)) << "Enter is not taken";
    EXPECT_TRUE(holder_->notices.empty());
}

// The check looks at the text a key would produce. "55" is above 10, so "5" comes back. "05" reads
// as 5 and passes.
TEST_F(EditBoxTest, TheRangeCheckPutsThePreviousTextBack)
{
    CJEditBox* box = MakeBox("5");
    box->SetRange(0.0f, 10.0f);
    Key(TypedKey::kEnd);
    Key('5');
    EXPECT_EQ(Text(box), "5");
    EXPECT_EQ(Selected(box), "5") << "put back through SetText";
    EXPECT_EQ(sounds_.sounds, kOneError);
    EXPECT_TRUE(holder_->notices.empty()) << "a refused value is never announced";

    Key(TypedKey::kHome);
    Key('0');
    EXPECT_EQ(Text(box), "05");
    holder_->notices.clear();
    // The lower limit of 1 makes a deletion fail: taking the '1' from "10" leaves "0". Taking the
    // '0' instead leaves "1", which is just within the range.
    box->SetRange(1.0f, 10.0f);
    box->SetText(DString("10"));
    Key(TypedKey::kHome);
    Key(TypedKey::kDelete);
    EXPECT_EQ(Text(box), "10") << "a deletion is checked too";
    EXPECT_TRUE(holder_->notices.empty());
    Key(TypedKey::kEnd);
    Key(TypedKey::kBackspace);
    EXPECT_EQ(Text(box), "1");
    Key(TypedKey::kBackspace);
    EXPECT_EQ(Text(box), "") << "an empty text passes";
    EXPECT_EQ(holder_->notices, (std::vector<std::string>{"1:1", ":1"}));
    // The lower limit goes back to 0 because a text without a number reads as 0; with 1 as the
    // limit the letters would be refused.
    box->SetRange(0.0f, 10.0f);
    Type("nan");
    EXPECT_EQ(Text(box), "nan") << "a text without a number reads as 0, and \"nan\" is no number either";
}

// The two sounds belong to ':' and 'b', the refused keys. The filters look at the character typed
// and not at the text already there, so the 'A' stays when the box turns to digits only.
TEST_F(EditBoxTest, FiltersAndAFixedBox)
{
    CJEditBox* box = MakeBox("");
    box->SetForbiddenCharacters("\\:");
    box->SetUpperCase(true);
    EXPECT_FALSE(box->OnKeyDown(':')) << "a forbidden character is not taken";
    EXPECT_TRUE(box->OnKeyDown('a'));
    EXPECT_EQ(Text(box), "A");
    box->SetDigitsOnly(true);
    EXPECT_FALSE(box->OnKeyDown('b'));
    for (int c : {'7', '.', '-'})
        EXPECT_TRUE(box->OnKeyDown(c));
    EXPECT_EQ(Text(box), "A7.-");
    EXPECT_EQ(sounds_.sounds, std::vector<std::string>(2, "Player Error.wav"));

    box->SetEditable(false);
    // The count grows by two, one each for Backspace and Delete. The '5' is reported as taken, yet
    // it changes no text and sends no notice.
    const size_t notices = holder_->notices.size();
    EXPECT_TRUE(box->OnKeyDown('5')) << "takes typed characters";
    Key(TypedKey::kBackspace);
    Key(TypedKey::kDelete);
    EXPECT_EQ(Text(box), "A7.-");
    EXPECT_EQ(holder_->notices.size(), notices + 2) << "the end step of the deletion keys still runs";
}

// ---- the clipboard ----------------------------------------------------------------------------------

TEST_F(EditBoxTest, PasteTypesEachCharacterThroughTheFilters)
{
    CJEditBox* box = MakeBox("old");
    ASSERT_TRUE(Clipboard_SetText(DString("a\nb")));
    Key(TypedKey::kCtrlV);
    EXPECT_EQ(Text(box), "ab") << "the line feed is not typed";
    EXPECT_EQ(holder_->notices, (std::vector<std::string>{":1", "a:1", "ab:1"}));

    box->SetDigitsOnly(true);
    box->SetText(DString(""));
    ASSERT_TRUE(Clipboard_SetText(DString("1a2.-b")));
    Key(TypedKey::kCtrlV);
    EXPECT_EQ(Text(box), "12.-");
    EXPECT_EQ(sounds_.sounds, std::vector<std::string>(2, "Player Error.wav"));

    // Control characters in a pasted text run no editing keys.
    box->SetDigitsOnly(false);
    box->SetText(DString(""));
    // 0x08 is the ASCII backspace; run as a key it would remove the 'y'. The letters after the
    // escapes must not be hex digits, since a \x escape takes in as many of those as follow it.
    ASSERT_TRUE(Clipboard_SetText(DString("x\x01y\x08z")));
    Key(TypedKey::kCtrlV);
    EXPECT_EQ(Text(box), "xyz");
}

// The second selection grows from the first: its fixed end stays at 6 while Shift+Home takes the
// caret from 4 to 0, so the whole text is cut. Cutting sends one notice, however many characters
// go.
TEST_F(EditBoxTest, CopyAndCutTakeTheSelection)
{
    CJEditBox* box = MakeBox("abcdef");
    Key(TypedKey::kEnd);
    EXPECT_FALSE(box->Copy(false)) << "nothing selected";
    ShiftKey(TypedKey::kLeft);
    ShiftKey(TypedKey::kLeft);
    Key(TypedKey::kCtrlC);
    EXPECT_EQ(ClipboardText(), "ef");
    EXPECT_EQ(Text(box), "abcdef");
    ShiftKey(TypedKey::kHome);
    Key(TypedKey::kCtrlX);
    EXPECT_EQ(ClipboardText(), "abcdef");
    EXPECT_EQ(Text(box), "");
    EXPECT_EQ(holder_->notices, std::vector<std::string>{":1"});

    // SetText() selects the new text, so the refusals that follow come from the disabled clipboard
    // and not from an empty selection. They hold for asking and for doing alike.
    box->SetText(DString("keep"));
    box->SetClipboardEnabled(false);
    for (bool doIt : {false, true})
    {
        EXPECT_FALSE(box->Copy(doIt));
        EXPECT_FALSE(box->Cut(doIt));
        EXPECT_FALSE(box->Paste(doIt));
    }
    EXPECT_EQ(Text(box), "keep");
    EXPECT_EQ(ClipboardText(), "abcdef");
}

// The whole text is selected by the focus, so a copy would have something to take. The clipboard
// is filled with a known text beforehand, so that a password reaching it would show in the
// comparison.
TEST_F(EditBoxTest, APasswordBoxNeverPutsItsTextOnTheClipboard)
{
    CJEditBox* box = MakeBox("secret");
    box->SetPassword(true);
    ASSERT_TRUE(Clipboard_SetText(DString("before")));
    Key(TypedKey::kCtrlC);
    Key(TypedKey::kCtrlX);
    EXPECT_FALSE(box->Copy(false));
    EXPECT_FALSE(box->Cut(true));
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(Text(box), "secret");

    // Pasting and typing work as in any box.
    Key(TypedKey::kCtrlV);
    EXPECT_EQ(Text(box), "before");
    Key('!');
    EXPECT_EQ(Text(box), "before!");
}

// ---- the mouse ------------------------------------------------------------------------------------------

TEST_F(EditBoxTest, ClicksAndDragsPlaceTheCaretAndTheSelection)
{
    CJEditBox* box = MakeBox("abcdef");
    Press(0, 10 + 90, 15);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(box->GetCaret(), 6u) << "past the end of the text";
    EXPECT_EQ(Selected(box), "");

    // A character's position is taken from its width less 2: 12 px in is position 1.
    Press(0, 10 + 12, 15);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(box->GetCaret(), 1u);
    // The plain click left the fixed end at 1. The click at 42 moves the caret to 4, so characters
    // 1 to 3 are selected.
    GetKeyboardState().OnKeyDown(KeyCode::RightShift);
    Press(0, 10 + 42, 15);
    Step();
    Release(0);
    Step();
    GetKeyboardState().OnKeyUp(KeyCode::RightShift);
    EXPECT_EQ(Selected(box), "bcd") << "Shift+click extends";

    // This press sets the fixed end at 2, and it stays there while the pointer leaves the box on
    // both sides: back to 0 the selection is "ab", on to 6 it is "cdef".
    Press(0, 10 + 22, 15);
    Step();
    MoveMouse(3, 15);
    Step();
    EXPECT_EQ(box->GetCaret(), 0u);
    EXPECT_EQ(Selected(box), "ab") << "left of the box is position 0";
    MoveMouse(150, 40);
    Step();
    EXPECT_EQ(box->GetCaret(), 6u);
    EXPECT_EQ(Selected(box), "cdef") << "right of the box is the text's end";
    Release(0);
    Step();
    EXPECT_EQ(Selected(box), "cdef");

    // Other buttons leave the caret.
    EXPECT_FALSE(box->OnMouseDown(1, MousePoint{15, 15}));
    EXPECT_EQ(box->GetCaret(), 6u);
}

// The toolkit slots are told apart by address. Only the holder is disabled, not the box, yet the
// box must answer with the cursor of slot 0.
TEST_F(EditBoxTest, TheTextCursorShowsOnAnEnabledBox)
{
    CSequence arrow, text;
    JWindow_GetToolkit().cursors[0] = &arrow;
    JWindow_GetToolkit().cursors[1] = &text;
    CJEditBox* box = MakeBox("abc");
    EXPECT_EQ(box->GetCursor(MousePoint{2, 2}), &text);
    holder_->SetEnabled(false);
    EXPECT_EQ(box->GetCursor(MousePoint{2, 2}), &arrow);
}

// ---- drawing ---------------------------------------------------------------------------------------------

class EditBoxDrawTest : public EditBoxTest
{
protected:
    // Draws the screen with the caret's blink phase shown or hidden.
    void Draw(bool caretPhase)
    {
        while (bool(clock_.GetTickCount() & 0x100) != caretPhase)
            clock_.AdvanceMilliseconds(16);
        frame_.Fill(CColor(0, 0, 0));
        screen_->DrawAll();
    }
    // The pixel at (x, y) of the box at (10, 10).
    uint32_t At(int32_t x, int32_t y) { return Pixel32(frame_, uint32_t(10 + x), uint32_t(10 + y)); }
    static uint32_t Value(const CColor& c) { return 0xFF000000u | c.red << 16 | c.green << 8 | c.blue; }
    // The test font draws each character in a colour whose low byte is the character's code, so
    // one pixel tells which letter was drawn. The cast keeps a negative char from spreading into
    // the upper bytes.
    static uint32_t Glyph(char c) { return 0xFF000000u | uint8_t(c); }
};

// Three letters of 10 pixels from x 1 fill x 1 to 30, so the caret line stands at x 31, one pixel
// wide. Row 1 lies above the glyphs and shows band and caret without letters in the way.
TEST_F(EditBoxDrawTest, TheSelectionBandTheTextAndTheCaretLine)
{
    CJEditBox* box = MakeBox("abc");
    const uint32_t band = Value(box->GetColor5());
    const uint32_t caret = Value(box->GetTextColor());
    // The text stands at (1, 1 + bevel width); the glyphs are 8 rows high.
    const int32_t textTop = 1 + box->GetBevelWidth();
    Draw(true);
    EXPECT_EQ(At(1 + 5, textTop + 1), Glyph('a'));
    EXPECT_EQ(At(1 + 25, textTop + 1), Glyph('c'));
    EXPECT_EQ(At(1 + 5, 1), band) << "above the glyphs the band shows";
    EXPECT_EQ(At(1 + 29, 1), band);
    EXPECT_EQ(At(1 + 30, 1), caret) << "the caret line after the text";
    EXPECT_NE(At(1 + 31, 1), caret);
    EXPECT_NE(At(1 + 31, 1), band);
    Draw(false);
    EXPECT_NE(At(1 + 30, 1), caret) << "hidden for the other 256 ms";

    // Without focus there is no band and no caret.
    holder_->BringChildToFront(Add(*holder_, "other", 150, 100, 10, 10));
    ASSERT_FALSE(box->IsActiveFlag());
    Draw(true);
    EXPECT_NE(At(1 + 5, 1), band);
    EXPECT_NE(At(1 + 30, 1), caret);
    EXPECT_EQ(At(1 + 5, textTop + 1), Glyph('a'));
}

// The caret blinks, but not under the hands of a typist: after a typed key or
// a caret move it stays lit for a whole blink period.
TEST_F(EditBoxDrawTest, TheCaretStaysLitWhileTypingAndBlinksAgainAfterwards)
{
    CJEditBox* box = MakeBox("");
    const uint32_t caret = Value(box->GetTextColor());
    // The two steps put the caret in different places: typing "a" moves it to x 1 + 10, Home
    // brings it back to x 1.
    for (const char* step : {"type", "move"})
    {
        if (std::string(step) == "type")
            Type("a");
        else
            Key(TypedKey::kHome);
        const int32_t x = std::string(step) == "type" ? 1 + 10 : 1;
        // Draw() may move the clock on by up to 256 ms to reach the hidden half, which is still
        // within the time the caret stays lit. The 600 ms afterwards are longer than a full period
        // of 512 ms, so the same half hides it again.
        Draw(false);
        EXPECT_EQ(At(x, 1), caret) << step << ": lit in the hidden half of the blink";
        clock_.AdvanceMilliseconds(600);
        Draw(false);
        EXPECT_NE(At(x, 1), caret) << step << ": blinking again";
        Draw(true);
        EXPECT_EQ(At(x, 1), caret) << step;
    }
}

// With the caret at 1 the block covers the second letter, x 11 to 20, including both end columns,
// and leaves 'a' and 'c' alone. The stars have the same 10 pixel pitch in this font, so the same
// columns can be read for them.
TEST_F(EditBoxDrawTest, OverwriteShowsABlockAndPasswordsShowStars)
{
    CJEditBox* box = MakeBox("abc");
    const uint32_t caret = Value(box->GetTextColor());
    const int32_t textTop = 1 + box->GetBevelWidth();
    Key(TypedKey::kInsert);
    Key(TypedKey::kHome);
    Key(TypedKey::kRight);
    Draw(true);
    EXPECT_EQ(At(1 + 5, textTop + 1), Glyph('a'));
    for (int32_t x : {11, 15, 20})
        EXPECT_EQ(At(x, textTop + 1), caret) << "the block covers the character under the caret, x " << x;
    EXPECT_EQ(At(1 + 25, textTop + 1), Glyph('c'));

    box->SetPassword(true);
    Key(TypedKey::kEnd);
    Draw(false);
    for (int32_t x : {1 + 5, 1 + 15, 1 + 25})
        EXPECT_EQ(At(x, textTop + 1), Glyph('*')) << x;
    EXPECT_EQ(box->GetCaret(), 3u);
}

TEST_F(EditBoxDrawTest, ALongTextScrollsToTheCaretAndStaysInsideTheBevel)
{
    CJEditBox* box = MakeBox("abcdefghjk");
    box->SetWidth(50);
    Key(TypedKey::kEnd);
    Draw(true);
    // Inner width 48: the caret after 100 pixels of text needs a scroll of 100 + 1 - 48 + 1.
    EXPECT_EQ(box->GetTextScroll(), 54);
    const int32_t textTop = 1 + box->GetBevelWidth();
    // At a scroll of 54 the first visible column is column 54 of the text, in the sixth letter,
    // 'f'. Column 53 is also 'f', so its absence at x 0 shows the clipping and not a gap between
    // letters.
    EXPECT_EQ(At(1, textTop + 1), Glyph('f'));
    EXPECT_NE(At(0, textTop + 1), Glyph('f')) << "the text is cut at the inner rectangle";
    EXPECT_EQ(At(1 + 100 - 54, 1), Value(box->GetTextColor()));

    Key(TypedKey::kHome);
    Draw(true);
    EXPECT_EQ(box->GetTextScroll(), 0);
    box->SetText(DString("abcdefghjk"));
    Key(TypedKey::kEnd);
    Draw(true);
    box->SetText(DString("ab"));
    // Read without a Draw() in between, so SetText() itself has to put the scroll back to 0.
    EXPECT_EQ(box->GetTextScroll(), 0) << "SetText resets the scroll";
}

// The text must be cut at the view's edge and not shifted into it. At() cannot be used here
// because the box has left (10, 10).
TEST_F(EditBoxDrawTest, ABoxPartlyOutsideItsParentsViewKeepsItsTextInPlace)
{
    CJEditBox* box = MakeBox("abc");
    box->SetPosition(-20, 10);
    const int32_t textTop = 1 + box->GetBevelWidth();
    Draw(false);
    // The holder starts at the screen's left edge: box x 25 ('c') is screen x 5.
    EXPECT_EQ(Pixel32(frame_, 5, uint32_t(10 + textTop + 1)), Glyph('c'));
}

// The word for a refused character is far wider than a narrow field: it
// shows whole beside the field, on the screen wherever the field stands, and
// leaves the field's own text alone.
TEST_F(EditBoxDrawTest, TheWordForARefusedCharacterShowsWholeOnTheScreenBesideANarrowField)
{
    struct Case
    {
        int32_t x, y; // the field's place on the 200 x 150 screen
    };
    // One place near each corner of the screen, so that the word has to give way on each side in
    // turn. At x 175 the field, 24 wide, ends one pixel short of the edge.
    const Case cases[] = {{10, 10}, {175, 10}, {10, 136}, {175, 136}};
    const FrameRect screen{0, 0, 200, 150};
    for (const Case& c : cases)
    {
        CJEditBox* box = MakeBox("7");
        box->SetPosition(c.x, c.y);
        box->SetWidth(24);
        box->SetDigitsOnly(true);
        // The '7' is selected by the focus, but a refused character must not replace it; the last
        // pixel check of the field depends on that.
        Key('x');
        ASSERT_STREQ(box->GetRefusal().CStr(), "digits only");
        const FrameRect word = box->GetWordBox(screen);
        const FrameRect& field = box->GetScreenRect();
        CFont* font = box->GetFont();
        EXPECT_GE(word.right - word.left, int32_t(font->GetTextWidthD(DString("digits only"), -1)))
            << c.x << "," << c.y << ": the whole word";
        EXPECT_TRUE(word.left >= 0 && word.top >= 0 && word.right <= 200 && word.bottom <= 150)
            << c.x << "," << c.y << ": on the screen";
        EXPECT_TRUE(word.bottom <= field.top || word.top >= field.bottom) << c.x << "," << c.y << ": over the field";
        Draw(true);
        const uint32_t textY = uint32_t(word.top + 1 + box->GetBevelWidth() + 1);
        EXPECT_EQ(Pixel32(frame_, uint32_t(word.left + 2 + 5), textY), Glyph('d')) << c.x << "," << c.y;
        // The width of the text without its last letter, plus 5, lands inside the 'y'. Finding it
        // there shows that the word is drawn to its end and not only given a wide enough box.
        const int32_t lastX = word.left + 2 + int32_t(font->GetTextWidthD(DString("digits onl"), -1)) + 5;
        EXPECT_EQ(Pixel32(frame_, uint32_t(lastX), textY), Glyph('y')) << c.x << "," << c.y;
        EXPECT_EQ(Pixel32(frame_, uint32_t(field.left + 1 + 5), uint32_t(field.top + 1 + box->GetBevelWidth() + 1)),
                  Glyph('7'))
            << "the field's own text";
        clock_.AdvanceMilliseconds(5000);
        Draw(true);
        EXPECT_NE(Pixel32(frame_, uint32_t(word.left + 2 + 5), textY), Glyph('d')) << "gone after a moment";
        // The box is closed and deleted in each round, so that the next field is drawn without the
        // earlier one and takes the focus itself.
        box->Close();
        DeleteClosed();
    }
}

// The opacities belong to blit types that other drawing gets from the same functions, so a value
// left dimmed would carry over to whatever is drawn next. The box had the focus before it was
// disabled, so caret and band would show if being disabled did not hide them.
TEST_F(EditBoxDrawTest, ADisabledBoxDrawsDimmedAndGivesTheOpacitiesBack)
{
    CJEditBox* box = MakeBox("abc");
    box->SetEnabled(false);
    Draw(true);
    EXPECT_FLOAT_EQ(GetTransparentMaskBlitType()->GetOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(GetBlendBlackBiasBlitType()->GetOpacity(), 1.0f);
    EXPECT_NE(At(1 + 30, 1), Value(box->GetTextColor())) << "no caret";
    EXPECT_NE(At(1 + 5, 1), Value(box->GetColor5())) << "no selection band";
}

} // namespace
