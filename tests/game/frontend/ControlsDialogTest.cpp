// The controls dialog under the headless toolkit: pages per action group,
// captures through the screen window's frames, keeping or throwing away
// the changes, the controller list, and the joystick set-up message.
#include "tests/ui/UiTestFixture.h"

#include <string>

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/controls/CControlSet.h"
#include "game/frontend/ControlsDialog.h"
#include "game/play/BrickGameHooks.h"
#include "tools/playtest/PlayTestState.h"
#include "platform/JoystickDevice.h"
#include "platform/Keys.h"
#include "tests/support/TempFolder.h"
#include "tests/support/PlayTestReset.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "ui/TestSeams.h"

namespace
{

// Drives a real controls dialog on a screen window by feeding keyboard and mouse state and pumping
// frames, then checks three places: the widgets, the bindings held in the control set, and the
// text in a temporary INI file. Each test starts with three actions, of which two are bound, and
// opens the dialog over that shared set. A capture changes the set at once, while the file is
// written by OK, so the tests look at both separately. The controller choice is the exception: it
// reaches the file as soon as it is selected.
std::string Shown(CJComboBox* combo)
{
    DString text;
    combo->GetSelectedText(text);
    return text.CStr();
}

// Saved bindings are read back from this section. Their keys are the group and the action name
// joined by a space, as in "General Shoot".
constexpr const char* kSection = "NO JOYSTICK Control Configuration";

class ControlsDialogTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The settings must point at the temporary file before a dialog can save anything, or the
        // writes would land in the Config.INI that TearDown switches back to.
        SettingsFile::SetFileAndSection(file_.c_str(), "Options");
        ResetPlayTestStateAndLog();
        frame_.Create(800, 600, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
        set_ = std::make_unique<CControlSet>(true, 0, -1, 3);
        set_->DefineAction(0, "General", "Shoot", 1, 250, 0);
        set_->DefineAction(1, "General", "Timeout", 1, 250, 0);
        // Action 2 is the one in a second group, which gives the second tab, and it gets no
        // binding, which gives the empty label.
        set_->DefineAction(2, "Debug", "Step", 1, 250, 0);
        set_->SetBinding(0, KeyCode::Space, 0, 0x1, 0x1);
        set_->SetBinding(1, KeyCode::Pause, 0, 0x100, 0x2);
        // Taken after both bindings are set, so Space and Pause are what the Reset button goes
        // back to.
        set_->StoreDefaults();
        set_->Load(nullptr);
    }
    void TearDown() override
    {
        // The base teardown runs while the set still exists: dialogs hold a raw pointer to it, and
        // several tests end with one still open.
        UiTest::TearDown();
        set_.reset();
        ResetPlayTestStateAndLog();
        SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    }
    // The pointer returned is good for as long as the dialog is open. After a click that closes
    // it, use it for nothing but IsOpen.
    CControlsDialog* Open(bool capture = true)
    {
        auto* dialog = new CControlsDialog(screen_, set_.get(), capture);
        screen_->AddChildInFront(dialog, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset,
                                 CJWindow::kDefaultOffset, 0);
        return dialog;
    }
    // Compares addresses and does not follow the pointer, so it can be asked about a dialog that
    // has already been closed and destroyed.
    bool IsOpen(CJWindow* window) const
    {
        for (CJWindow* c = screen_->GetFirstChild(); c; c = c->GetNextSibling())
            if (c == window)
                return true;
        return false;
    }
    // Looks at the direct children of the screen and gives nullptr if none has the type. The
    // discard question and the set-up message are found this way because they open on the screen,
    // not inside the dialog.
    template <class T>
    T* Find() const
    {
        for (CJWindow* c = screen_->GetFirstChild(); c; c = c->GetNextSibling())
            if (auto* found = dynamic_cast<T*>(c))
                return found;
        return nullptr;
    }
    // One pumped frame: update, then draw (a capture runs in the draw).
    void Frame()
    {
        Step();
        screen_->Draw(&frame_);
    }
    void Click(CJWindow* window)
    {
        // The rectangle is a reference into the window, so it is read before the first frame: the
        // click may close the window.
        const FrameRect& r = window->GetScreenRect();
        Press(0, r.left + 2, r.top + 2);
        // Press and release get a frame each. With both in one frame the window would not see the
        // button go down and then up.
        Frame();
        Release(0);
        Frame();
    }
    // Shift, then A, then both released.
    void CaptureShiftA(CControlBindingButton* button)
    {
        Click(button);
        // A failed ASSERT leaves just this helper; the calling test goes on and may report
        // follow-up failures.
        ASSERT_TRUE(button->IsCapturing());
        GetKeyboardState().OnKeyDown(KeyCode::LeftShift);
        // This frame lets the capture see Shift held on its own before A arrives, which fixes the
        // order of the chord.
        Frame();
        GetKeyboardState().OnKeyDown(KeyCode::LetterA);
        Frame();
        GetKeyboardState().OnKeyUp(KeyCode::LetterA);
        GetKeyboardState().OnKeyUp(KeyCode::LeftShift);
        // The capture ends on release, not on the second key press, so this frame is needed before
        // the binding can be checked.
        Frame();
        ASSERT_FALSE(button->IsCapturing());
    }
    // An entry that is absent and one that is empty both read as "", which is what the "nothing
    // saved" checks compare with.
    std::string Read(const char* section, const char* key)
    {
        char buffer[128] = "";
        Ini_ReadString(file_.c_str(), section, key, buffer, sizeof buffer);
        return buffer;
    }

    TempFolder folder_;
    // Built from folder_, so it has to stay declared after it: members are initialised in order of
    // declaration.
    std::string file_ = folder_.File("Config.INI");
    std::unique_ptr<CControlSet> set_;
};

TEST_F(ControlsDialogTest, ThreeActionsInTwoGroupsMakeTwoTabsInIndexOrder)
{
    CControlsDialog* dialog = Open();
    EXPECT_STREQ(dialog->GetTextCStr(), "Controls Configuration");
    CJTabControl* tabs = dialog->GetTabControl();
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_STREQ(tabs->GetPage(0)->GetTextCStr(), "General");
    EXPECT_STREQ(tabs->GetPage(1)->GetTextCStr(), "Debug");
    EXPECT_EQ(tabs->GetSelected(), 0u);
    ASSERT_EQ(dialog->GetActionCount(), 3u);
    CControlBindingButton* shoot = dialog->GetBindingButton(0);
    CControlBindingButton* timeout = dialog->GetBindingButton(1);
    // Actions 0 and 1 share the group "General" and so share a page; action 2 is alone on the
    // second.
    EXPECT_EQ(shoot->GetParent(), tabs->GetPage(0));
    EXPECT_EQ(timeout->GetParent(), tabs->GetPage(0));
    EXPECT_EQ(dialog->GetBindingButton(2)->GetParent(), tabs->GetPage(1));
    EXPECT_STREQ(shoot->GetTextCStr(), "Shoot");
    EXPECT_LT(shoot->GetRect().top, timeout->GetRect().top) << "index order, top down";
    EXPECT_EQ(shoot->Width(), timeout->Width()) << "one column width";
    // Wide enough for the longest name, as a button made with it would be.
    CJButton named(nullptr, DString("Timeout"), nullptr);
    EXPECT_GE(timeout->Width(), named.Width());
    // Shows that the name really widens a button, so the check before it is not met merely by the
    // width of an empty one.
    EXPECT_GT(named.Width(), CJButton(nullptr).Width());
    // Labels beside the buttons show the bindings.
    CJStaticText* label = shoot->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->GetRect().left, shoot->GetRect().right);
    DString description;
    set_->DescribeBinding(0, description);
    EXPECT_STREQ(label->GetTextCStr(), description.CStr());
    EXPECT_FALSE(description.IsEmpty());
    EXPECT_TRUE(dialog->GetBindingButton(2)->GetLabel()->GetText().IsEmpty());
    EXPECT_EQ(dialog->GetDefaultButton(), dialog->GetOkButton());
    EXPECT_EQ(dialog->GetCancelButton(), dialog->GetCancelButtonWindow());
    // The game is asked for an extra window and gives none.
    ASSERT_EQ(GetGameMessageLog().size(), 1u);
    EXPECT_EQ(GetGameMessageLog()[0].typeId, CGetConfigControlWindowPluginMessage::TypeId());
}

TEST_F(ControlsDialogTest, WithoutChangesCancelClosesAtOnce)
{
    // The first round makes no capture at all; the second captures Space over Space. Neither may
    // count as a change, so a finished capture alone must not bring up the question.
    for (bool captureSameBinding : {false, true})
    {
        SCOPED_TRACE(captureSameBinding);
        CControlsDialog* dialog = Open();
        if (captureSameBinding)
        {
            // A capture that ends with the binding it had.
            Click(dialog->GetBindingButton(0));
            GetKeyboardState().OnKeyDown(KeyCode::Space);
            Frame();
            GetKeyboardState().OnKeyUp(KeyCode::Space);
            Frame();
            ASSERT_FALSE(dialog->GetBindingButton(0)->IsCapturing());
        }
        Click(dialog->GetCancelButtonWindow());
        EXPECT_FALSE(IsOpen(dialog));
        EXPECT_EQ(Find<CDiscardControlChangesDialog>(), nullptr);
    }
}

TEST_F(ControlsDialogTest, ACaptureThenCancelAsksAndYesPutsTheOldBindingsBack)
{
    CControlsDialog* dialog = Open();
    CControlBindingButton* shoot = dialog->GetBindingButton(0);
    CaptureShiftA(shoot);
    // A is the main key although Shift went down first; Shift becomes the second key.
    EXPECT_EQ(set_->GetBinding(0).key, uint32_t(KeyCode::LetterA));
    EXPECT_NE(shoot->GetLabel()->GetText().FindChar(u'+'), -1) << "the label shows the chord";
    Click(dialog->GetCancelButtonWindow());
    ASSERT_TRUE(IsOpen(dialog)) << "the dialog waits for the answer";
    CDiscardControlChangesDialog* question = Find<CDiscardControlChangesDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_STREQ(question->GetTextCStr(), "Controls Configuration") << "the question's title bar names its dialog";
    EXPECT_TRUE(question->IsModal());
    EXPECT_EQ(question->GetDefaultButton(), question->GetNoButton());
    EXPECT_EQ(question->GetCancelButton(), question->GetNoButton());
    // No: only the question goes.
    Click(question->GetNoButton());
    EXPECT_EQ(Find<CDiscardControlChangesDialog>(), nullptr);
    ASSERT_TRUE(IsOpen(dialog));
    // Closing directly must ask just as Cancel does, and the answer No must have left the change
    // pending for it to ask about.
    dialog->Close();
    // Searched for again because the first question is gone and its pointer with it.
    question = Find<CDiscardControlChangesDialog>();
    ASSERT_NE(question, nullptr);
    Click(question->GetYesButton());
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(Find<CDiscardControlChangesDialog>(), nullptr);
    EXPECT_EQ(set_->GetBinding(0).key, uint32_t(KeyCode::Space));
    // The chord had filled the second key, so restoring the main key alone would leave Shift +
    // Space.
    EXPECT_EQ(set_->GetBinding(0).secondKey, 0u);
    EXPECT_EQ(Read(kSection, "General Shoot"), "") << "nothing saved";
}

TEST_F(ControlsDialogTest, ShiftThenAForShootAndOkSavesTheChord)
{
    CControlsDialog* dialog = Open();
    CaptureShiftA(dialog->GetBindingButton(0));
    Click(dialog->GetOkButton());
    EXPECT_FALSE(IsOpen(dialog));
    // The order is key, second key, then the two masks: 30 is A and 42 is left Shift. The masks
    // stay 1 and 1 from SetUp, since a keyboard capture replaces just the keys.
    EXPECT_EQ(Read(kSection, "General Shoot"), "30,42,1,1");
}

TEST_F(ControlsDialogTest, ResetToDefaultsIsSavedByOkOnlyWhenDifferentFromTheOpening)
{
    // Different: the stored bindings go back to the defaults.
    set_->SetBinding(0, KeyCode::LetterA, 0, 0x1, 0x1);
    CControlsDialog* dialog = Open();
    // Reset works on the set and the labels at once; the file has to wait for OK.
    Click(dialog->GetResetButton());
    EXPECT_EQ(set_->GetBinding(0).key, uint32_t(KeyCode::Space));
    EXPECT_STREQ(dialog->GetBindingButton(0)->GetLabel()->GetTextCStr(),
                 [&] {
                     DString d;
                     set_->DescribeBinding(0, d);
                     // Copied into a std::string because d ends with the lambda. The temporary
                     // lives until the comparison is done, so its c_str() stays valid that long.
                     return std::string(d.CStr());
                 }()
                     .c_str());
    EXPECT_EQ(Read(kSection, "General Shoot"), "") << "not saved before OK";
    Click(dialog->GetOkButton());
    EXPECT_FALSE(IsOpen(dialog));
    // 57 is Space, with no second key and the masks from SetUp.
    EXPECT_EQ(Read(kSection, "General Shoot"), "57,0,1,1");
    // The same as at opening: nothing written.
    Ini_WriteString(file_.c_str(), kSection, "General Shoot", "");
    // The set now holds the defaults, so Reset changes nothing against this opening. The entry was
    // blanked first: if OK wrote after all, "57,0,1,1" would be back.
    dialog = Open();
    Click(dialog->GetResetButton());
    Click(dialog->GetOkButton());
    EXPECT_EQ(Read(kSection, "General Shoot"), "");
}

TEST_F(ControlsDialogTest, ADialogClosedDuringACaptureLeavesTheSetPollingWithItsOldBinding)
{
    CControlsDialog* dialog = Open();
    Click(dialog->GetBindingButton(0));
    // Shift alone leaves the capture waiting for more, so the dialog is destroyed in the middle of
    // it.
    GetKeyboardState().OnKeyDown(KeyCode::LeftShift);
    Frame();
    ASSERT_TRUE(set_->IsCapturing());
    // Deletes the window directly, without the closing path and its question. The set outlives the
    // dialog, so the capture must end here or the set would stay in capture mode.
    UiTestSeams::DeleteWindow(dialog);
    EXPECT_FALSE(set_->IsCapturing());
    EXPECT_EQ(set_->GetBinding(0).key, uint32_t(KeyCode::Space));
    GetKeyboardState().OnKeyUp(KeyCode::LeftShift);
    GetKeyboardState().OnKeyDown(KeyCode::Space);
    // Polled by hand, as no dialog is left to do anything in a frame. Space must count for action
    // 0 again.
    set_->Poll(false);
    EXPECT_TRUE(set_->IsPressed(0));
}

TEST_F(ControlsDialogTest, DeleteOrBackspaceOnAFocusedButtonUnbinds)
{
    CControlsDialog* dialog = Open();
    // Each code goes to a different action, so both start from a button that is still bound.
    for (int key : {17, 8})
    {
        const uint32_t action = key == 17 ? 0 : 1;
        CControlBindingButton* button = dialog->GetBindingButton(action);
        // The front child has the focus. Bringing the button forward focuses it without a click,
        // which would start a capture.
        button->GetParent()->BringChildToFront(button);
        EXPECT_TRUE(button->OnKeyDown(key));
        EXPECT_EQ(set_->GetBinding(action).key, 0u);
        // Unbinding clears the masks too; SetUp gave both actions non-zero ones, so zero here
        // means something.
        EXPECT_EQ(set_->GetBinding(action).joystickMask, 0u);
        EXPECT_EQ(set_->GetBinding(action).mouseMask, 0u);
        EXPECT_TRUE(button->GetLabel()->GetText().IsEmpty());
        EXPECT_FALSE(button->IsCapturing());
    }
    EXPECT_FALSE(dialog->GetBindingButton(2)->OnKeyDown('q')) << "other keys are not the button's";
}

TEST_F(ControlsDialogTest, WithoutCaptureAClickOnABindingButtonDoesNothingAndTheDialogSaysWhereKeysAreSet)
{
    // This first dialog stays open; the clicks below go to the second, which is added in front of
    // it.
    EXPECT_EQ(Open(true)->GetBindNote(), nullptr);
    CControlsDialog* dialog = Open(false);
    ASSERT_NE(dialog->GetBindNote(), nullptr);
    EXPECT_NE(std::string(dialog->GetBindNote()->GetText().CStr()).find("press F1"), std::string::npos);
    EXPECT_LE(dialog->GetBindNote()->GetRect().right, dialog->Width()) << "the note lies inside the dialog";
    // Must exist before the click, so that a sound made by starting a capture would be recorded.
    SoundRecorder sounds;
    Click(dialog->GetBindingButton(0));
    EXPECT_FALSE(dialog->GetBindingButton(0)->IsCapturing());
    EXPECT_FALSE(set_->IsCapturing());
    EXPECT_TRUE(sounds.sounds.empty());
    GetKeyboardState().OnKeyDown(KeyCode::LetterA);
    Frame();
    GetKeyboardState().OnKeyUp(KeyCode::LetterA);
    Frame();
    EXPECT_EQ(set_->GetBinding(0).key, uint32_t(KeyCode::Space));
}

// Opened from Options the dialog only shows the keys: nothing in it may
// change one, and what would looks it.
TEST_F(ControlsDialogTest, ADialogThatOnlyShowsTheKeysChangesNoneAndLooksIt)
{
    // Differs from the default on purpose: a Reset that got through would turn A back into Space
    // and show up in the comparison.
    set_->SetBinding(0, KeyCode::LetterA, 0, 0x1, 0x1);
    // Flattens the bindings into one string for a before-and-after comparison; action 0 gives
    // "30,1,1;" here.
    const auto bindings = [&] {
        std::string all;
        for (uint32_t action = 0; action < set_->GetActionCount(); ++action)
        {
            const auto& binding = set_->GetBinding(action);
            all += std::to_string(binding.key) + "," + std::to_string(binding.joystickMask) + "," +
                   std::to_string(binding.mouseMask) + ";";
        }
        return all;
    };
    const std::string before = bindings();
    CControlsDialog* dialog = Open(false);
    EXPECT_FALSE(dialog->GetResetButton()->IsEnabled());
    for (uint32_t action = 0; action < dialog->GetActionCount(); ++action)
        EXPECT_FALSE(dialog->GetBindingButton(action)->IsEnabled()) << "action " << action;
    EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
    EXPECT_TRUE(dialog->GetCancelButtonWindow()->IsEnabled());

    Click(dialog->GetResetButton());
    // Sends the notification past the disabled button, so the dialog itself has to refuse the
    // reset and not rely on the button being disabled.
    dialog->OnChildNotify(dialog->GetResetButton(), WindowNotify::kChosen);
    for (int key : {17, 8})
    {
        CControlBindingButton* button = dialog->GetBindingButton(0);
        EXPECT_FALSE(button->OnKeyDown(key)) << key;
    }
    EXPECT_EQ(bindings(), before);
    // The SetBinding made before opening does not count as a change, so Cancel has nothing to ask
    // about.
    EXPECT_FALSE(set_->HasChanges());
    Click(dialog->GetCancelButtonWindow());
    EXPECT_FALSE(IsOpen(dialog)) << "nothing changed: no question";

    // The dialog F1 opens still changes them.
    dialog = Open(true);
    EXPECT_TRUE(dialog->GetResetButton()->IsEnabled());
    EXPECT_TRUE(dialog->GetBindingButton(0)->IsEnabled());
    Click(dialog->GetResetButton());
    EXPECT_EQ(set_->GetBinding(0).key, uint32_t(KeyCode::Space));
}

TEST_F(ControlsDialogTest, AControllerThatIsNotConnectedIsListedAndSelected)
{
    // Nothing is attached in this test, so device 1 can be in the list solely because it is the
    // chosen one.
    set_->SetController(1);
    ASSERT_EQ(set_->GetControllerId(), 1);
    CControlsDialog* dialog = Open();
    CNamedValueList& list = dialog->GetControllerList();
    // Entry 0 is the mouse and entry 1 the chosen device. Device 0, neither connected nor chosen,
    // gets no entry.
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(list.GetItemName(0), "Mouse");
    EXPECT_STREQ(list.GetItemName(1), "2: Joystick #2");
    // Turns a position in the list into a device number. The name shows the device number plus
    // one, hence "2:" for device 1.
    EXPECT_EQ(dialog->GetControllerDevice(1), 1);
    EXPECT_EQ(dialog->GetSelectedController(), 1u);
    CJComboBox* combo = dialog->GetControllerCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetSelectedItemId(), 1u);
    EXPECT_EQ(Shown(combo), "2: Joystick #2");
    EXPECT_EQ(combo->GetRect().right, dialog->GetTabControl()->GetRect().right);
}

TEST_F(ControlsDialogTest, AnotherControllerIsWrittenAtOnceEvenWhenCancelled)
{
    const int pad = JoystickDevice_AttachVirtual("Pad A", 2, 4, 0);
    ASSERT_GE(pad, 0);
    {
        CControlsDialog* dialog = Open();
        CNamedValueList& list = dialog->GetControllerList();
        // One entry for the mouse plus those for devices 0 to pad. With pad 0 that makes two, and
        // the pad is entry 1, named "1: Pad A".
        ASSERT_EQ(list.GetCount(), uint32_t(pad) + 2);
        EXPECT_EQ(std::string(list.GetItemName(uint32_t(pad) + 1)), std::to_string(pad + 1) + ": Pad A");
        EXPECT_EQ(dialog->GetSelectedController(), 0u);
        dialog->GetControllerCombo()->SelectItem(uint32_t(pad) + 1, false);
        EXPECT_EQ(dialog->GetSelectedController(), uint32_t(pad) + 1);
        // The file gets the device number plus one, so pad 0 is stored as 1, and it is there
        // before any button is clicked.
        EXPECT_EQ(Read("Options", "Controler ID Number"), std::to_string(pad + 1));
        Click(dialog->GetCancelButtonWindow());
        EXPECT_FALSE(IsOpen(dialog));
        EXPECT_EQ(Read("Options", "Controler ID Number"), std::to_string(pad + 1));
    }
    JoystickDevice_CloseAll();
    // The test attached the pad itself, so it also removes it; one left behind could add an entry
    // to lists that other tests count.
    JoystickDevice_DetachVirtual(pad);
}

TEST_F(ControlsDialogTest, JoystickSetupOpensAMessageAndStartsNothing)
{
    CControlsDialog* dialog = Open();
    Click(dialog->GetJoystickSetupButton());
    auto* message = Find<CJMessageDialog>();
    ASSERT_NE(message, nullptr);
    bool found = false;
    // Looks for a child whose text begins with these words: FindText gives the position, and 0 is
    // the start. Only the beginning is compared because line breaks may fall later in the text.
    for (CJWindow* c = message->GetFirstChild(); c; c = c->GetNextSibling())
        found = found || c->GetText().FindText("Joysticks are set up and calibrated") == 0; // wrapped
    EXPECT_TRUE(found);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_FALSE(set_->HasChanges());
}

} // namespace
