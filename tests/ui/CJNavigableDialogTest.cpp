// Navigable dialogs: taking the place of another window and giving it back,
// handing the replaced window on, discarding the chain, the keyboard
// navigation, and the picture window.
#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"

#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJNavigableDialog.h"
#include "ui/TestSeams.h"

namespace
{

// A navigable dialog that notes its deletion.
class Screen : public CJNavigableDialog
{
public:
    // Passing the parent does not put the window among its children; that takes AddChild or a
    // replacement. The log is borrowed and must outlive the window.
    Screen(CJWindow* parent, const char* name, CallLog* log) : CJNavigableDialog(parent, name), m_log(log) {}
    // Runs before the base destructor, so the window's text can still be read and its own entry
    // comes before that of a window deleted as a result of its going.
    ~Screen() override { m_log->push_back(std::string(GetTextCStr()) + ":deleted"); }

private:
    CallLog* m_log;
};

class NavigableDialogTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        MakeScreen();
    }
    // Puts the window on the screen at once with a known rectangle, which makes it fit to be the
    // one that is replaced.
    Screen* AddScreen(const char* name, int32_t x, int32_t y)
    {
        auto* screen = new Screen(screen_, name, &log_);
        screen->SetRectXYWH(x, y, 60, 40);
        screen_->AddChild(screen, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                          CJWindow::kNoGrow);
        return screen;
    }
    // Stays outside the child list: ReplaceWith or HandOverReplaced puts it on the screen. Its 80
    // by 50 differs from AddScreen's 60 by 40, so a mixed-up rectangle shows.
    Screen* MakeScreenDialog(const char* name)
    {
        auto* screen = new Screen(screen_, name, &log_);
        screen->SetSize(80, 50);
        return screen;
    }
    // Calls the key handler directly, without the keyboard state or a Step, because the return
    // value is what is tested: true means the dialog used the key, false leaves it to others.
    static void Type(CJWindow& dialog, int key, bool expected) { EXPECT_EQ(dialog.OnKeyDown(key), expected) << key; }
};

TEST_F(NavigableDialogTest, AReplacedDialogComesBackWhereItWasWhenItsSuccessorGoes)
{
    RecordingWindow* other = Add(*screen_, "other", 0, 0, 10, 10);
    Screen* a = AddScreen("A", 15, 25);
    screen_->BringChildToFront(a);
    a->SetModal(true);
    EXPECT_FALSE(a->IsMovable());
    Screen* b = MakeScreenDialog("B");
    // True asks for the successor to be centred; false leaves it at its own rectangle.
    a->ReplaceWith(b, true);

    EXPECT_EQ(screen_->GetFirstChild(), b);
    // The replaced dialog leaves the child list and is hidden, but it stays alive, held by its
    // successor.
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_EQ(b->GetReplacedWindow(), a);
    EXPECT_TRUE(b->IsModal()) << "modal as the dialog it replaced";
    EXPECT_EQ(b->GetRect().left, (200 - 80) / 2) << "centred";
    EXPECT_TRUE(b->IsActive());

    // Moves the dialog while it is held. Coming back at 15,25 with width 60 then proves that the
    // rectangle was remembered at the replacement and not read on return.
    a->SetRectXYWH(0, 0, 5, 5);
    UiTestSeams::DeleteWindow(b);
    EXPECT_EQ(screen_->GetFirstChild(), a);
    EXPECT_EQ(a->GetRect().left, 15);
    EXPECT_EQ(a->GetRect().top, 25);
    EXPECT_EQ(a->Width(), 60);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(a->IsActive());
    // The focus goes back to A and not to the sibling that stayed on the screen all along.
    EXPECT_FALSE(other->IsActiveFlag());
    // A has no entry: giving a window back must not delete it.
    EXPECT_EQ(log_, (CallLog{"B:deleted"}));
}

TEST_F(NavigableDialogTest, ReplacingByADialogThatHeldAWindowDeletesThatWindowFirst)
{
    Screen* a = AddScreen("A", 0, 0);
    Screen* b = MakeScreenDialog("B");
    Screen* held = AddScreen("Held", 0, 0);
    held->ReplaceWith(b, false);
    ASSERT_EQ(b->GetReplacedWindow(), held);
    // Taking B off the screen does not make it let go of its held window, so B enters the next
    // replacement with a window already in hand.
    screen_->RemoveChild(b);
    a->ReplaceWith(b, false);
    // The old held window can still be read here. It has been closed, but its deletion waits for
    // DeleteClosed.
    EXPECT_EQ(held->GetParent(), nullptr);
    DeleteClosed();
    EXPECT_EQ(log_, (CallLog{"Held:deleted"}));
    EXPECT_EQ(b->GetReplacedWindow(), a);
}

TEST_F(NavigableDialogTest, AHandOverPassesTheReplacedWindowOnAndClosesItself)
{
    Screen* a = AddScreen("A", 15, 25);
    Screen* b = MakeScreenDialog("B");
    a->ReplaceWith(b, true);
    Screen* c = MakeScreenDialog("C");
    // B gives A to C and closes. If B still held A while closing, A would come back to the screen
    // beside C.
    b->HandOverReplaced(c, false);
    DeleteClosed();
    // Just B is gone; A must survive the change of holder.
    EXPECT_EQ(log_, (CallLog{"B:deleted"}));
    EXPECT_EQ(screen_->GetFirstChild(), c);
    EXPECT_EQ(c->GetReplacedWindow(), a);
    EXPECT_EQ(c->GetRect().left, 0) << "placement 0 keeps its rectangle";

    // A is back as soon as C closes, without waiting for DeleteClosed, and with the rectangle from
    // its replacement two dialogs earlier.
    c->Close();
    EXPECT_EQ(screen_->GetFirstChild(), a);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(a->GetRect().left, 15);
    EXPECT_EQ(a->GetReplacedWindow(), nullptr);
}

TEST_F(NavigableDialogTest, AHandOverFromAButtonOfTheDialogItselfDeletesItSafely)
{
    Screen* a = AddScreen("A", 15, 25);
    Screen* b = MakeScreenDialog("B");
    a->ReplaceWith(b, true);

    struct HandOver
    {
        Screen* from;
        Screen* to;
        // Runs from inside a button of the dialog being closed, so that dialog and its button must
        // stay alive until the handler has returned.
        void Run() { from->HandOverReplaced(to, true); }
    } handOver{b, MakeScreenDialog("C")};
    auto* next = new CJButton(b, "Next", nullptr);
    next->SetAction(new BoundMethodActionOf<HandOver>(&handOver, &HandOver::Run));
    b->AddChild(next, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
    b->SetDefaultButton(next);
    // A copy, since the button goes with its dialog during the steps below.
    const FrameRect r = next->GetScreenRect();
    Press(0, r.left + 2, r.top + 2);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(log_, (CallLog{"B:deleted"}));
    EXPECT_EQ(screen_->GetFirstChild(), handOver.to);
    EXPECT_EQ(handOver.to->GetReplacedWindow(), a);

    // The same through the keyboard (the default key) from the successor.
    log_.clear();
    // The same object serves the second round: the successor C becomes the one that hands over,
    // and D is the new target. Both buttons' actions point at this object, so it has to outlive
    // the input steps.
    handOver.from = handOver.to;
    handOver.to = MakeScreenDialog("D");
    auto* again = new CJButton(handOver.from, "Next", nullptr);
    again->SetAction(new BoundMethodActionOf<HandOver>(&handOver, &HandOver::Run));
    handOver.from->AddChild(again, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset,
                            CJWindow::kDefaultOffset, 0);
    handOver.from->SetDefaultButton(again);
    // This key presses the default button, so the hand-over now starts inside key handling and not
    // in a mouse release.
    GetKeyboardState().DeliverTypedKey(TypedKey::kDefaultButton);
    Step();
    EXPECT_EQ(log_, (CallLog{"C:deleted"}));
    EXPECT_EQ(screen_->GetFirstChild(), handOver.to);
}

TEST_F(NavigableDialogTest, DiscardingDeletesTheWholeChainAndAnOrphanDeletesWhatItReplaced)
{
    Screen* a = AddScreen("A", 0, 0);
    Screen* b = MakeScreenDialog("B");
    a->ReplaceWith(b, false);
    Screen* c = MakeScreenDialog("C");
    // The chain is now C holding B and B holding A, with C alone on the screen.
    b->ReplaceWith(c, false);
    c->CloseDiscardingReplaced();
    EXPECT_EQ(screen_->GetFirstChild(), nullptr) << "gone from the screen at once";
    DeleteClosed();
    // The chain goes from the oldest window to the newest, and none of them returns to the screen
    // on the way.
    EXPECT_EQ(log_, (CallLog{"A:deleted", "B:deleted", "C:deleted"}));
    EXPECT_EQ(screen_->GetFirstChild(), nullptr);

    log_.clear();
    Screen* d = AddScreen("D", 0, 0);
    Screen* e = MakeScreenDialog("E");
    d->ReplaceWith(e, false);
    // Without a parent E has no place to give D back to, so D is deleted instead of being left
    // without a holder.
    screen_->RemoveChild(e);
    UiTestSeams::DeleteWindow(e);
    DeleteClosed();
    // The holder comes first here, the reverse of the discarded chain above.
    EXPECT_EQ(log_, (CallLog{"E:deleted", "D:deleted"}));
    EXPECT_EQ(screen_->GetFirstChild(), nullptr);

    // The screen window going with a chain held leaves nothing behind.
    Screen* f = AddScreen("F", 0, 0);
    f->ReplaceWith(MakeScreenDialog("G"), false);
}

// A held window deleted by someone else (the game closing its main menu
// under a dialog): its holder lets go and later gives nothing back, whether
// the deleted one is the oldest of the chain or holds one itself.
TEST_F(NavigableDialogTest, AHeldWindowDeletedElsewhereIsLetGoByItsHolder)
{
    // A new dialog in the held one's place.
    auto replace = [this](Screen* held, const char* name) {
        Screen* next = MakeScreenDialog(name);
        held->ReplaceWith(next, false);
        return next;
    };
    Screen* a = AddScreen("A", 0, 0);
    Screen* b = replace(a, "B");
    Screen* c = replace(b, "C");
    a->Close();
    // Closing A told its holder, so B does not keep a pointer to a window that is about to be
    // freed.
    EXPECT_EQ(b->GetReplacedWindow(), nullptr);
    c->Close();
    // B had lost A but was itself still held by C, so it comes back as usual.
    EXPECT_EQ(screen_->GetFirstChild(), b);
    // Nothing is held any more, and discarding must cope with that.
    b->DiscardReplacedWindows();
    b->Close();
    DeleteClosed();
    EXPECT_EQ(log_, (CallLog{"A:deleted", "C:deleted", "B:deleted"}));
    EXPECT_EQ(screen_->GetFirstChild(), nullptr);

    // The middle one goes with what it held; its holder has nothing left.
    log_.clear();
    Screen* e = replace(AddScreen("D", 0, 0), "E");
    Screen* f = replace(e, "F");
    // E is off the screen, held by F and holding D. It cannot give D back, so D goes with it, and
    // F must forget E.
    UiTestSeams::DeleteWindow(e);
    EXPECT_EQ(f->GetReplacedWindow(), nullptr);
    f->Close();
    DeleteClosed();
    EXPECT_EQ(log_, (CallLog{"E:deleted", "D:deleted", "F:deleted"}));
    EXPECT_EQ(screen_->GetFirstChild(), nullptr);

    // A hand-over passes the holding on: the new holder is told.
    log_.clear();
    Screen* g = AddScreen("G", 0, 0);
    Screen* i = MakeScreenDialog("I");
    // H takes G's place and at once passes G on to I, so H is closed while G lives on.
    replace(g, "H")->HandOverReplaced(i, false);
    DeleteClosed();
    // G must now notify I. Had it kept H as its holder, it would reach for a window already
    // deleted.
    UiTestSeams::DeleteWindow(g);
    EXPECT_EQ(i->GetReplacedWindow(), nullptr);
    i->Close();
    DeleteClosed();
    EXPECT_EQ(log_, (CallLog{"H:deleted", "G:deleted", "I:deleted"}));
}

// Back (Escape) from a dialog whose held dialog was closed by someone else,
// before the key or by the same handler just before it closes: nothing
// comes back, and nothing freed is touched.
TEST_F(NavigableDialogTest, BackAfterTheHeldDialogClosedGivesNothingBack)
{
    // The two turns differ in when the menu closes: a full Step before the key, or within the same
    // handler, where its deletion may still be pending as the dialog closes.
    for (const bool sameHandler : {false, true})
    {
        SCOPED_TRACE(sameHandler ? "closed by the Back handler" : "closed before Back");
        Screen* menu = AddScreen("Menu", 0, 0);
        Screen* dialog = MakeScreenDialog("Dialog");
        menu->ReplaceWith(dialog, true);
        struct Back
        {
            Screen* menu;
            Screen* dialog;
            bool closesMenu;
            void Run()
            {
                // The order matters: the menu closes while the dialog still holds it, so the
                // dialog must let go before its own Close looks for something to give back.
                if (closesMenu)
                    menu->Close();
                dialog->Close();
            }
        } back{menu, dialog, sameHandler};
        auto* button = new CJButton(dialog, "Back", nullptr);
        button->SetAction(new BoundMethodActionOf<Back>(&back, &Back::Run));
        dialog->AddChild(button, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                         0);
        // Escape presses the cancel button, which is how the key reaches Back::Run.
        dialog->SetCancelButton(button);
        if (!sameHandler)
        {
            menu->Close(); // the game closing its main menu under the dialog
            Step();
            EXPECT_EQ(log_, (CallLog{"Menu:deleted"}));
        }
        GetKeyboardState().DeliverTypedKey(TypedKey::kEscape);
        Step();
        EXPECT_EQ(screen_->GetFirstChild(), nullptr);
        // Both turns must end with the same log, the menu first and each window deleted once.
        EXPECT_EQ(log_, (CallLog{"Menu:deleted", "Dialog:deleted"}));
        log_.clear();
    }
}

TEST_F(NavigableDialogTest, KeysNavigatePressAndCancel)
{
    Screen* dialog = AddScreen("A", 0, 0);
    // With neither a default nor a cancel button, the dialog leaves these keys unused.
    Type(*dialog, 13, false);
    Type(*dialog, 27, false);
    Type(*dialog, TypedKey::kDefaultButton, false);

    // One counter for each button, so a key that presses the wrong one shows up.
    ActionCounter first, second, fallback, cancel;
    auto addButton = [&](const char* text, ActionCounter& counter) {
        auto* button = new CJButton(dialog, text, nullptr);
        button->SetAction(counter.Make());
        dialog->AddChild(button, WindowPlacement::kBelowPrevious, nullptr, CJWindow::kDefaultOffset,
                         CJWindow::kDefaultOffset, 0);
        return button;
    };
    CJButton* one = addButton("One", first);
    CJButton* two = addButton("Two", second);
    dialog->SetDefaultButton(addButton("Def", fallback));
    dialog->SetCancelButton(addButton("Esc", cancel));
    // A child that does nothing with Enter, for the fallback case further down.
    auto* plain = new CJWindow(dialog);
    dialog->AddChild(plain, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                     CJWindow::kNoGrow);

    // The first child is the focused one, so bringing a button to the front decides what Enter
    // presses.
    dialog->BringChildToFront(one);
    Type(*dialog, 13, true);
    EXPECT_EQ(first.runs, 1) << "Enter presses the focused push button";
    EXPECT_EQ(fallback.runs, 0);
    // Down moves the focus to the next child by making it the first, and Up undoes the step.
    // Neither presses anything.
    Type(*dialog, TypedKey::kDown, true);
    EXPECT_EQ(dialog->GetFirstChild(), two);
    Type(*dialog, TypedKey::kUp, true);
    EXPECT_EQ(dialog->GetFirstChild(), one);
    Type(*dialog, TypedKey::kDefaultButton, true);
    EXPECT_EQ(fallback.runs, 1);
    EXPECT_EQ(first.runs, 1) << "key 250 does not ask the focused child";
    Type(*dialog, 27, true);
    EXPECT_EQ(cancel.runs, 1);
    Type(*dialog, 'q', false);

    // A focused child that does not act: the default button.
    dialog->BringChildToFront(plain);
    // The focused child did not act, so Enter goes on to the default button, whose count rises
    // from 1 to 2.
    Type(*dialog, 13, true);
    EXPECT_EQ(fallback.runs, 2);
    EXPECT_EQ(first.runs, 1);
    dialog->SetDefaultButton(nullptr);
    // A cancel button is still set, but Enter does not fall back to it.
    Type(*dialog, 13, false);
    dialog->SetCancelButton(nullptr);
    Type(*dialog, 27, false);
}

TEST_F(NavigableDialogTest, EnterFallsToTheDefaultButtonWhenTheFocusedButtonIsDisabled)
{
    Screen* dialog = AddScreen("A", 0, 0);
    ActionCounter focused, fallback;
    auto* off = new CJButton(dialog, "Off", nullptr);
    off->SetAction(focused.Make());
    dialog->AddChild(off, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
    auto* def = new CJButton(dialog, "Def", nullptr);
    def->SetAction(fallback.Make());
    dialog->AddChild(def, WindowPlacement::kBelowPrevious, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                     0);
    dialog->SetDefaultButton(def);
    dialog->BringChildToFront(off);
    // Disabled after it was brought to the front, so it is still the first child when Enter
    // arrives.
    off->SetEnabled(false);
    // Still true: the key was used, by the default button.
    Type(*dialog, 13, true);
    EXPECT_EQ(focused.runs, 0);
    EXPECT_EQ(fallback.runs, 1);
}

TEST_F(NavigableDialogTest, APictureWindowDrawsItsPictureAtItsPointAndNoFrame)
{
    CFrame picture;
    picture.Create(6, 4, 32);
    picture.Fill(CColor(200, 10, 10));
    // The last two numbers are where the picture stands inside the window; the window takes its
    // first size, 6 by 4, from the picture.
    auto* window = new CJPictureWindow(screen_, &picture, 3, 2);
    EXPECT_STREQ(window->GetTextCStr(), "CJPictureWindow");
    EXPECT_EQ(window->Width(), 6);
    EXPECT_EQ(window->Height(), 4);
    // The window still reports a bevel width although the checks below find none drawn.
    EXPECT_EQ(window->GetBevelWidth(), 4);
    // Much larger than the picture, so that the window's own area around it can be checked for
    // stray drawing.
    window->SetRectXYWH(20, 30, 40, 30);
    screen_->AddChild(window, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                      CJWindow::kNoGrow);

    frame_.Fill(CColor(0, 0, 80));
    screen_->DrawAll();
    // Masks off the top byte and compares just the three colour channels.
    auto colour = [&](int x, int y) { return frame_.GetPixel(x, y) & 0xFFFFFFu; };
    // The picture's first pixel is at 20 + 3, 30 + 2. The fill of 200, 10, 10 reads as C8, 0A, 0A.
    EXPECT_EQ(colour(23, 32), 0xC80A0Au);
    // Its last pixel: 23 + 5 across and 32 + 3 down.
    EXPECT_EQ(colour(28, 35), 0xC80A0Au);
    // One pixel to the left, to the right and below, the background of 0, 0, 80 shows through, so
    // the picture is neither stretched nor repeated.
    EXPECT_EQ(colour(22, 32), 0x000050u);
    EXPECT_EQ(colour(29, 35), 0x000050u);
    EXPECT_EQ(colour(23, 36), 0x000050u);
    // Two opposite corners of the 40 by 30 window, a point near its top edge and one in the
    // middle.
    for (const auto& [x, y] : {std::pair{20, 30}, {59, 59}, {40, 31}, {40, 45}})
        EXPECT_EQ(colour(x, y), 0x000050u) << "no frame, bevel or title at " << x << "," << y;

    // It does not move when dragged.
    Press(0, 40, 45);
    Step();
    MoveMouse(60, 60);
    Step();
    Release(0);
    Step();
    // The drag went 20 right and 15 down, which would have put the left edge at 40.
    EXPECT_EQ(window->GetRect().left, 20);
}

} // namespace
