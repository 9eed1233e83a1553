// Who takes a typed key: a field keeps the characters it refuses from the
// hot keys (Alt, or no field with the keyboard, lets them through), a box
// takes no key typed before it opened and the field behind it goes on with
// its typing afterwards, Escape presses a question's cancel button, and a
// window waiting for a press lets keys past it until one lands in it.
#include <string>
#include <vector>

#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"

#include "platform/Keys.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJMessageDialog.h"
#include "ui/TestSeams.h"

namespace
{

class KeyboardOwnerTest : public ControlTest
{
protected:
    // A focused field at (10, 10), 100 wide.
    CJEditBox* MakeField(const char* text)
    {
        auto* box = Place(new CJEditBox(holder_, DString(text)), 10, 10);
        box->SetWidth(100);
        holder_->BringChildToFront(box);
        return box;
    }
    bool IsOpen(CJWindow* window) const
    {
        for (CJWindow* c = screen_->GetFirstChild(); c; c = c->GetNextSibling())
            if (c == window)
                return true;
        return false;
    }
};

// Letters, digits and symbols typed into a number field beside a button
// whose hot key is any of them: each is the field's, taken or refused with
// its word; none presses the button.
TEST_F(KeyboardOwnerTest, ACharacterAFieldRefusesPressesNoHotKeyButAltOrAFocusedButtonDoes)
{
    ActionCounter pressed;
    auto* button = Place(new CJButton(holder_, "Apply #@ 7-.", nullptr), 10, 40);
    button->SetAction(pressed.Make());
    CJEditBox* field = MakeField("");
    field->SetDigitsOnly(true);
    struct Case
    {
        int key;
        const char* text;    // the field's text after the key
        const char* refusal; // the word shown, or ""
    };
    const Case cases[] = {
        {'a', "", "digits only"},
        {'A', "", "digits only"},
        {'#', "", "digits only"},
        {'@', "", "digits only"},
        {' ', "", "digits only"},
        {'7', "7", ""},
        {'-', "7-", ""},
        {'.', "7-.", ""},
        {'p', "7-.", "digits only"},
        {0xE9, "7-.", "digits only"},
    };
    for (const Case& c : cases)
    {
        button->SetHotKey(c.key);
        Key(c.key);
        EXPECT_EQ(pressed.runs, 0) << "key " << c.key << " pressed the button";
        EXPECT_STREQ(field->GetTextCStr(), c.text) << "key " << c.key;
        EXPECT_STREQ(field->GetRefusal().CStr(), c.refusal) << "key " << c.key;
        EXPECT_EQ(holder_->GetFirstChild(), field) << "the field keeps the keyboard";
    }
    clock_.AdvanceMilliseconds(5000);
    EXPECT_STREQ(field->GetRefusal().CStr(), "") << "the word shows for a moment";

    // With Alt the hot key acts over the field.
    button->SetHotKey('a');
    GetKeyboardState().OnKeyDown(KeyCode::LeftAlt);
    Key('a');
    GetKeyboardState().OnKeyUp(KeyCode::LeftAlt);
    EXPECT_EQ(pressed.runs, 1);
    // Alt let go before the next update: the key was typed with it, so it is
    // still the hot key, and the field takes no letter.
    holder_->BringChildToFront(field);
    GetKeyboardState().OnKeyDown(KeyCode::RightAlt);
    GetKeyboardState().DeliverTypedKey('a');
    GetKeyboardState().OnKeyUp(KeyCode::RightAlt);
    Step();
    EXPECT_EQ(pressed.runs, 2) << "an Alt let go within one frame";
    EXPECT_STREQ(field->GetTextCStr(), "7-.") << "the hot key's letter was typed";
    // Alt pressed only after the letter was typed: the letter is the field's.
    holder_->BringChildToFront(field);
    GetKeyboardState().DeliverTypedKey('7');
    GetKeyboardState().OnKeyDown(KeyCode::LeftAlt);
    button->SetHotKey('7');
    Step();
    GetKeyboardState().OnKeyUp(KeyCode::LeftAlt);
    EXPECT_EQ(pressed.runs, 2) << "a key typed before Alt went down pressed the button";
    EXPECT_STREQ(field->GetTextCStr(), "7") << "typed over the text the focus selected";
    button->SetHotKey('a');
    // With no field holding the keyboard, the letter alone.
    holder_->BringChildToFront(button);
    Key('a');
    EXPECT_EQ(pressed.runs, 3);
}

// Keys still in the ring when a box opens were typed for the field: the box
// does not take them (a Return among them would press its OK), and once it
// is gone the field goes on with the text it had, not selected anew.
TEST_F(KeyboardOwnerTest, ABoxTakesNoKeyTypedBeforeItOpenedAndTheFieldGoesOnAfterIt)
{
    CJEditBox* field = MakeField("");
    Type("hi");
    ASSERT_STREQ(field->GetTextCStr(), "hi");
    ActionCounter ok;
    GetKeyboardState().DeliverTypedKey(' ');
    GetKeyboardState().DeliverTypedKey(TypedKey::kEnter);
    auto* box =
        new CJMessageDialog(screen_, DString("Report"), DString("Something."), screen_, nullptr, ok.Make(), false);
    ASSERT_EQ(screen_->GetFirstChild(), box);
    Step();
    EXPECT_EQ(ok.runs, 0) << "a key typed before the box opened pressed its OK";
    EXPECT_TRUE(IsOpen(box));
    EXPECT_STREQ(field->GetTextCStr(), "hi") << "nor did the key reach the field behind the box";
    Key(TypedKey::kEnter);
    EXPECT_EQ(ok.runs, 1) << "a key typed after it opened is the box's";
    UiTestSeams::DeleteWindow(box);
    Type(" there");
    EXPECT_STREQ(field->GetTextCStr(), "hi there");
    EXPECT_TRUE(field->HasTyping()) << "the same typing: Escape still takes it all back";
}

// An input method commits a whole text between two updates: the field takes
// every character of it. Keys left unread until the queue is full lose
// their oldest, and the screen window says so with the error sound.
TEST_F(KeyboardOwnerTest, AWholeTextTypedWithinOneFrameReachesTheField)
{
    CJEditBox* field = MakeField("");
    const std::string commit = "Pellorin Umbervaults, a commit of more than one line";
    for (const char c : commit)
        GetKeyboardState().DeliverTypedKey(uint8_t(c));
    Step();
    EXPECT_EQ(std::string(field->GetTextCStr()), commit);
    EXPECT_TRUE(sounds_.sounds.empty());

    for (uint32_t i = 0; i <= KeyboardState::kMaxQueuedKeys; ++i)
        GetKeyboardState().DeliverTypedKey(TypedKey::kHome);
    Step();
    EXPECT_EQ(sounds_.sounds, std::vector<std::string>{"Player Error.wav"});
}

// Keys typed right after the key or the click that opens a box, before the
// next update, are the box's: a Return there presses its OK. Keys typed
// before that click are not.
TEST_F(KeyboardOwnerTest, KeysTypedRightAfterWhatOpenedABoxAreTheBoxs)
{
    struct Opener
    {
        CJWindow* screen = nullptr;
        ActionCounter ok;
        CJMessageDialog* box = nullptr;
        void Run()
        {
            box = new CJMessageDialog(screen, DString("Report"), DString("Something."), screen, nullptr, ok.Make(),
                                      false);
        }
    };
    struct Case
    {
        const char* how;
        bool byClick;
        bool enterBeforeClick;
        int okRuns;
    };
    const Case cases[] = {
        {"a hot key", false, false, 1},
        {"a click", true, false, 1},
        {"a Return typed before the click", true, true, 0},
    };
    for (const Case& c : cases)
    {
        Opener opener;
        opener.screen = screen_;
        auto* button = Place(new CJButton(holder_, "Open", nullptr), 10, 40);
        button->SetSize(60, 20);
        button->SetAction(new BoundMethodActionOf<Opener>(&opener, &Opener::Run, nullptr));
        button->SetHotKey('o');
        holder_->BringChildToFront(button);
        if (c.enterBeforeClick)
            GetKeyboardState().DeliverTypedKey(TypedKey::kEnter);
        if (c.byClick)
        {
            Press(0, 20, 45);
            Release(0);
        }
        else
        {
            GetKeyboardState().DeliverTypedKey('o');
        }
        if (!c.enterBeforeClick)
            GetKeyboardState().DeliverTypedKey(TypedKey::kEnter);
        Step();
        ASSERT_NE(opener.box, nullptr) << c.how << " opened no box";
        EXPECT_EQ(opener.ok.runs, c.okRuns) << c.how;
        if (IsOpen(opener.box))
            UiTestSeams::DeleteWindow(opener.box);
        button->Close();
        Step();
        DeleteClosed();
    }
}

// A question's Escape is its Cancel, whichever button is the default; a box
// with one button (or no named cancel) keeps Escape on its default button.
TEST_F(KeyboardOwnerTest, EscapePressesTheCancelButtonOfAQuestion)
{
    ActionCounter thisBrick;
    ActionCounter everyBrick;
    ActionCounter cancel;
    const DString first("This Brick");
    for (const int key : {TypedKey::kEscape, TypedKey::kEnter})
    {
        auto* box =
            new CJMessageDialog(screen_, DString("Copy"), DString("Which?"), screen_, &first, thisBrick.Make(), false);
        box->AddButton(DString("Every Brick"), everyBrick.Make());
        box->SetCancelButton(box->AddButton(DString("Cancel"), cancel.Make()));
        Key(key);
        Step();
        // The added buttons close it after their action; the default one here does not.
        if (IsOpen(box))
            UiTestSeams::DeleteWindow(box);
    }
    EXPECT_EQ(cancel.runs, 1) << "Escape";
    EXPECT_EQ(thisBrick.runs, 1) << "Return";
    EXPECT_EQ(everyBrick.runs, 0);
}

// The window a selection opens shows in front, but the keys (and hot keys)
// go past it to its parent until a press lands in it.
TEST_F(KeyboardOwnerTest, AWindowWaitingForAPressLetsKeysPastItUntilAPressLandsInIt)
{
    RecordingWindow* editor = Add(*screen_, "editor", 0, 0, 200, 150);
    screen_->BringChildToFront(editor);
    RecordingWindow* window = Add(*editor, "window", 100, 0, 100, 50);
    RecordingWindow* button = Add(*window, "button", 10, 10, 20, 10);
    button->SetHotKeyOnItself(true);
    button->SetHotKey('q');
    window->takesKeys = true;
    editor->BringChildToFront(window);
    window->SetKeysWaitForPress(true);
    ASSERT_TRUE(window->IsActiveFlag());
    EXPECT_EQ(screen_->GetKeyboardWindow(), editor);

    Key('q');
    EXPECT_EQ(log_, CallLog{}) << "its hot key waits too";
    editor->takesKeys = true;
    Key(TypedKey::kDelete);
    EXPECT_EQ(log_, (CallLog{"editor:key17"}));

    log_.clear();
    Press(0, 150, 40);
    Step();
    Release(0);
    Step();
    EXPECT_FALSE(window->KeysWaitForPress());
    EXPECT_EQ(screen_->GetKeyboardWindow(), button) << "its focused child";
    log_.clear();
    Key(TypedKey::kDelete);
    EXPECT_EQ(log_, (CallLog{"window:key17"}));
}

} // namespace
