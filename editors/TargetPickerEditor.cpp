/*
 * Lets a text property name bricks of the playfield, by typing or by picking them in the level
 * editor. The row writes its box into the property at each change and counts the bricks found
 * under that text. "Pick" opens a dialog that becomes the editor's pick listener: selecting bricks
 * rewrites the dialog's names, and typing names selects the bricks. Nothing reaches the property
 * from the dialog until Accept hands its text to the row. Row and dialog point at each other, so a
 * row that goes first makes the dialog forget it.
 */
#include "editors/TargetPickerEditor.h"

#include "editors/CPropertyWindow.h"
#include "foundation/LocalizationTable.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "objects/CPropertyDescriptor.h"
#include "objects/CStringProperty.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJStaticText.h"
#include "ui/CJWindow.h"

namespace
{

constexpr const char* kRowSample = "Max Edit Field Width Example Text WWW | Let's give them some room";
constexpr const char* kDialogSample = "Long long long long long long long long long string";
// Sizes the count controls, so a larger count still fits.
constexpr const char* kCountSample = "(Qty 9999)";
constexpr const char* kDialogTitle = "Select Layer Part";

} // namespace

// Gives an empty list for an empty name or without a playfield, so callers need not test for
// either.
std::vector<CBrickBase*> TargetPicker_FindBricks(const DString& name)
{
    std::vector<CBrickBase*> bricks;
    if (CPlayfield* field = GetPlayfield(); field && name.IsNotEmpty())
    {
        std::vector<PlayBrick*> found;
        field->FindBricksByName(name.CStr(), &found);
        for (PlayBrick* brick : found)
            bricks.push_back(GetBrickOf(brick));
    }
    return bricks;
}

// A count of 12 gives "(Qty 12)", and none found gives "(Qty 0)".
DString TargetPicker_CountText(std::size_t count)
{
    DString text;
    text.AppendFormat("(Qty %zu)", count);
    return text;
}

// --- the row ---------------------------------------------------------------------------------

CTargetPickerEditor::~CTargetPickerEditor()
{
    // The row goes with its window, however that ends (closed, or deleted
    // with a parent): the dialog it opened goes with it.
    CloseOwnWindows();
}

// Can be called repeatedly: once the dialog is gone or let go, there is nothing left to close.
void CTargetPickerEditor::CloseOwnWindows()
{
    if (CSelectLayerPartDialog* dialog = m_dialog.Get())
    {
        // Comes before Destroy, so the dialog cannot hand its text to a row that is being deleted.
        dialog->ForgetRow();
        dialog->Destroy();
    }
    m_dialog.Reset();
}

void CTargetPickerEditor::CreateControls(bool enabled)
{
    // Kept because the count button depends on both this and the number of bricks found, and
    // UpdateCount runs again long after this call.
    m_enabled = enabled;
    const DString text = GetDescriptor()->ToText(GetBase());
    m_box = new CJEditBox(GetPage(), DString(kRowSample));
    if (text.IsEmpty())
        m_box->ClearText();
    else
    {
        m_box->LimitWidthToText(text);
        m_box->SetText(text);
    }
    m_box->SetEnabled(enabled);
    AddControl(m_box);
    m_pick = new CJButton(GetPage(), "Pick", nullptr);
    m_pick->SetEnabled(enabled);
    AddControl(m_pick);
    m_count = new CJButton(GetPage(), kCountSample, nullptr);
    AddControl(m_count);
    UpdateCount();
}

bool CTargetPickerEditor::OnControlEvent(CJWindow* control, int event)
{
    if (control == m_box && event == WindowNotify::kChanged)
    {
        // The property is written before the count is renewed; each reads the box, so both follow
        // the same text.
        SetPropertyFromBox();
        UpdateCount();
        return true;
    }
    if (control == m_pick && event == WindowNotify::kChosen)
    {
        OpenDialog();
        return true;
    }
    if (control == m_count && event == WindowNotify::kChosen)
    {
        // Searches again instead of relying on the count shown, since bricks may have changed
        // since then. If none is found, selection and window stay as they are.
        const std::vector<CBrickBase*> bricks = TargetPicker_FindBricks(m_box->GetText());
        if (bricks.empty())
            return true;
        if (CLevelEditor* editor = CLevelEditor::Get())
            editor->SetSelection(bricks);
        // Comes last, because the row goes with its window and no member may be used after that.
        ClosePropertyWindow();
        return true;
    }
    return false;
}

void CTargetPickerEditor::SetPropertyFromBox()
{
    // Names typed here may look like localisation tokens; they are kept as typed.
    const bool check = Localization_SetTokenCheck(false);
    if (auto* text = dynamic_cast<CStringProperty*>(GetDescriptor()))
        text->SetValue(GetBase(), m_box->GetText());
    else
        SetValueFromText(m_box->GetText());
    // Restores the setting found on entry, which need not have been on.
    Localization_SetTokenCheck(check);
}

// Counts by the text in the box. The button works only in an enabled row with at least one brick
// found, so "(Qty 0)" cannot be pressed.
void CTargetPickerEditor::UpdateCount()
{
    const std::size_t count = TargetPicker_FindBricks(m_box->GetText()).size();
    m_count->SetText(TargetPicker_CountText(count));
    m_count->SetEnabled(m_enabled && count != 0);
}

void CTargetPickerEditor::OpenDialog()
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor)
        return;
    auto* dialog = new CSelectLayerPartDialog(editor, this, m_box->GetText());
    // Picking mode closes the tool window of before, which may be this row's
    // earlier dialog: it forgets this row as it goes.
    editor->BeginPickMode(dialog);
    editor->AttachToolWindow(dialog);
    // Set only after BeginPickMode, which may still be closing the earlier dialog this member
    // refers to.
    m_dialog = dialog;
    editor->AddChildInFront(dialog, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset,
                            CJWindow::kDefaultOffset, CJWindow::kNoGrow);
    dialog->LoadPlacement(kDialogTitle, false);
    // Starts with the bricks the row already names selected, so picking continues from them.
    dialog->SelectNamedBricks();
}

// The box is set first, because the property and the count are both taken from its text.
void CTargetPickerEditor::TakeText(const DString& text)
{
    m_box->SetText(text);
    SetPropertyFromBox();
    UpdateCount();
}

void CTargetPickerEditor::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_box->SetEnabled(enabled);
    m_pick->SetEnabled(enabled);
    UpdateCount();
}

// Reads the property back into the box; the count follows, as the text may now name other bricks.
void CTargetPickerEditor::Refresh()
{
    m_box->SetText(GetDescriptor()->ToText(GetBase()));
    UpdateCount();
}

// --- the dialog ------------------------------------------------------------------------------

CSelectLayerPartDialog::CSelectLayerPartDialog(CJWindow* parent, CTargetPickerEditor* row, const DString& text)
    : CJDialog(parent, DString(kDialogTitle)), m_row(row)
{
    AddCloseButton();
    AddTransparencyToggle();
    m_box = new CJEditBox(this, DString(kDialogSample));
    AddChild(m_box, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_ok = new CJButton(this, "OK", nullptr);
    AddChild(m_ok, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_countLabel = new CJStaticText(this, kCountSample);
    AddChild(m_countLabel, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    // The row's text replaces the sample before UpdateCount, which searches by what the box holds.
    m_box->SetText(text);
    BringChildToFront(m_box);
    UpdateCount();
}

CSelectLayerPartDialog::~CSelectLayerPartDialog()
{
    // Deleted without a close (its editor going).
    if (CLevelEditor* editor = CLevelEditor::Get(); editor && editor->GetPickListener() == this)
        editor->EndPickMode();
}

// Ends pick mode only while this dialog is still the listener; if another has taken over, its
// picking goes on undisturbed.
void CSelectLayerPartDialog::Destroy()
{
    if (CLevelEditor* editor = CLevelEditor::Get(); editor && editor->GetPickListener() == this)
        editor->EndPickMode();
    CJDialog::Destroy();
}

void CSelectLayerPartDialog::SelectNamedBricks()
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor)
        return;
    // Makes OnLevelEditorNotify ignore the selection change caused here. Otherwise typing "Wa"
    // with no such brick would select nothing, and that empty selection would clear the half-typed
    // name.
    m_selecting = true;
    editor->SetSelection(TargetPicker_FindBricks(m_box->GetText()));
    m_selecting = false;
}

void CSelectLayerPartDialog::UpdateCount()
{
    m_countLabel->SetText(TargetPicker_CountText(TargetPicker_FindBricks(m_box->GetText()).size()));
}

// A choice in the editor accepts the dialog, like OK. A changed selection replaces the whole text
// of the box, so an empty selection empties it.
void CSelectLayerPartDialog::OnLevelEditorNotify(CLevelEditor* editor, int code)
{
    if (code == WindowNotify::kChosen)
    {
        Accept();
        return;
    }
    if (code != WindowNotify::kChanged || m_selecting)
        return;
    DString names;
    std::vector<DString> seen;
    for (CBrickBase* brick : editor->GetSelection().ToVector())
    {
        if (!brick)
            continue;
        // The property refers to bricks by name, so a picked brick without one is given a name
        // here, which changes the brick itself.
        if (brick->m_Name.IsEmpty())
            LevelEditor_GiveUniqueName(brick);
        // Bricks may share a name, and names are compared without regard to case: "Door", "door"
        // and "Key" give "Door, Key".
        bool repeated = false;
        for (const DString& name : seen)
            repeated = repeated || name.CompareNoCase(brick->m_Name) == 0;
        if (repeated)
            continue;
        seen.push_back(brick->m_Name);
        names.AppendWithSeparator(", ", brick->m_Name.CStr());
    }
    m_box->SetText(names);
    UpdateCount();
}

void CSelectLayerPartDialog::Accept()
{
    // A second Enter or OK before the delayed close does nothing, so the text is handed over once.
    if (IsCloseRequested())
        return;
    // The row is null once it has gone; the dialog then just closes.
    if (m_row)
        m_row->TakeText(m_box->GetText());
    CloseLater();
}

bool CSelectLayerPartDialog::OnKeyDown(int key)
{
    if (key == TypedKey::kEnter)
    {
        Accept();
        return true;
    }
    if (key == TypedKey::kEscape)
    {
        // Closes without Accept, so the row and its property keep their text.
        CloseLater();
        return true;
    }
    return CJDialog::OnKeyDown(key);
}

void CSelectLayerPartDialog::OnChildNotify(CJWindow* child, int code)
{
    // The editor reports through the same call as the dialog's own controls, so it is sorted out
    // first.
    if (CLevelEditor* editor = CLevelEditor::Get(); editor && child == editor)
    {
        OnLevelEditorNotify(editor, code);
        return;
    }
    // The null test keeps a report without a child from matching a control that is not created
    // yet.
    if (child && child == m_ok && code == WindowNotify::kChosen)
    {
        Accept();
        return;
    }
    if (child && child == m_box && code == WindowNotify::kChanged)
    {
        UpdateCount();
        // Selects the bricks in the editor as their names are typed.
        SelectNamedBricks();
        return;
    }
    CJDialog::OnChildNotify(child, code);
}
