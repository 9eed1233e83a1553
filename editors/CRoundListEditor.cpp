/*
 * Shows the current round set as a table and turns the buttons into changes of that set. Each
 * change goes the same way: check that it is allowed, let the set do it, correct the playfield's
 * round index, then rebuild the rows with Refresh. The index must be corrected because rounds are
 * known by position, and the edited round may have moved. Row numbers and round indexes are the
 * same thing throughout, which holds because the rows are never sorted. The set is saved when the
 * dialog is destroyed, not after each change.
 */
#include "editors/CRoundListEditor.h"

#include <cstring>

#include "editors/CLevelEditor.h"
#include "editors/CRoundCheck.h"
#include "editors/EditorSave.h"
#include "editors/RoundAccess.h"
#include "foundation/LocalizedText.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "images/TextAlign.h"
#include "objects/EditorHooks.h"
#include "objects/ObjectClipboard.h"
#include "shell/GameBase.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"
#include "ui/CJStaticText.h"

namespace
{

const LocalizedText s_roundsTitle("Rounds", "Title of the level editor's round list");
const LocalizedText s_gameSetTitle(" (the game's: read only)",
                                   "After the round list's title: the set is the game's own");
const LocalizedText s_unwritableSetTitle(" (the file can not be written)",
                                         "After the round list's title: the set's file can not be written");
const LocalizedText s_numberColumn("#", "Round list column: the round's number");
const LocalizedText s_checkPointColumn("CP", "Round list column: a check point");
const LocalizedText s_roundNameColumn("Name", "Round list column: the round's name");
const LocalizedText s_environmentColumn("Environment", "Round list column: the round's background");
const LocalizedText s_errorsColumn("Errors", "Round list column: what the round checks found");
const LocalizedText s_editButton("Edit", "Round list: edit the selected round");
// The "%s[UpArrow]" parts are plain markers, not format arguments: ButtonText replaces them, so
// they must match the marker given to it letter for letter.
const LocalizedText s_moveUpButton("%s[UpArrow] Move Up %s[UpArrow]", "Round list: move the selected round up");
const LocalizedText s_moveDownButton("%s[DownArrow] Move Down %s[DownArrow]",
                                     "Round list: move the selected round down");
const LocalizedText s_insertButton("Insert", "Round list: insert a new round");
const LocalizedText s_deleteButton("Delete", "Round list: delete the selected round");
const LocalizedText s_copyButton("Copy", "Round list: copy the selected round");
const LocalizedText s_copyAllButton("Copy All", "Round list: copy the whole round set");
const LocalizedText s_pasteButton("Paste", "Round list: paste rounds");
const LocalizedText s_missingRings("missing rings", "Round list error: too few rings");
const LocalizedText s_noErrors("none", "Round list error: nothing found");
const LocalizedText s_checkPointLegend("* in CP: a check\npoint, where a\nnew game may\nstart (every\ntenth round)",
                                       "Round list: what the check point column's mark means");

// The five columns take 30 + 20 + 225 + 75 + 125 = 475 of this width.
constexpr int32_t kTableWidth = 500;
constexpr int32_t kTableHeight = 360;
// No selection. Being the largest index, it also fails every "less than the count" test.
constexpr uint32_t kNone = 0xFFFFFFFFu;

// Answers 0 without a playfield, the same as for the first round.
uint32_t PlayfieldRoundIndex()
{
    CPlayfield* field = GetPlayfield();
    return field ? field->GetRoundIndex() : 0;
}

// Renumbers the edited round after the set's order changed; it does not go to another round. The
// playfield and the level editor both hold on to the position, so both are told.
void SetPlayfieldRoundIndex(uint32_t index)
{
    if (CPlayfield* field = GetPlayfield())
        field->SetRoundIndex(index, false);
    if (CLevelEditor* editor = CLevelEditor::Get())
        editor->FollowMovedRound(index);
}

// Replaces every marker in the text, so one call fills in the arrows on both sides of the label.
DString ButtonText(const LocalizedText& text, const char* marker, const char16_t* arrow)
{
    DString out = text.GetText();
    out.ReplaceAll(marker, DString(arrow));
    return out;
}

// The item's name without its folders.
DString LastNamePart(const char* name)
{
    if (!name)
        return DString();
    // "a/b/Reef" gives "Reef"; a name without a slash is used whole.
    const char* slash = std::strrchr(name, '/');
    return DString(slash ? slash + 1 : name);
}

} // namespace

// Builds the table first and the buttons after it, each placed against the one before, so the
// order of the AddChild calls is the layout. The last steps disable what the current set does not
// allow.
CRoundListEditor::CRoundListEditor(CJWindow* parent) : CJDialog(parent, s_roundsTitle.GetText())
{
    AddCloseButton();
    CRoundSet* set = GetCurrentRoundSet();
    // Without a set the dialog still opens, with an empty table and its change buttons disabled.
    m_writable = set && IsObjectEditable(set);

    m_header = new CJHeader(this);
    m_header->SetWidth(kTableWidth);
    m_header->AddColumn(s_numberColumn.GetText(), 30, nullptr, 2, 0, 0);
    m_header->AddColumn(s_checkPointColumn.GetText(), 20, nullptr, 0, 1, 0);
    m_header->AddColumn(s_roundNameColumn.GetText(), 225, nullptr, 0, 1, 0);
    m_header->AddColumn(s_environmentColumn.GetText(), 75, nullptr, 0, 1, 0);
    // Refresh passes the same flag to RowText: the header and the rows must agree on the number of
    // columns.
    if (m_showErrors)
        m_header->AddColumn(s_errorsColumn.GetText(), 125, nullptr, 0, 1, 0);
    m_header->LayoutColumns();
    AddChild(m_header, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);

    // Unsorted: the rows are the set's order.
    m_list = new CJListBox(this, static_cast<VirtualArrayBase*>(nullptr), nullptr, 0, 0);
    m_list->SetHeader(m_header);
    // Needs m_list to exist, and must come before the selection below, which is checked against
    // the number of rows.
    Refresh();
    m_list->SetSize(kTableWidth, kTableHeight);
    AddChild(m_list, WindowPlacement::kBelowPrevious, m_header, 0, 1, 0);
    // The dialog opens with the edited round selected.
    const uint32_t index = PlayfieldRoundIndex();
    if (index < m_rows.GetCount())
        m_list->SelectItem(index, true);

    m_edit = new CJButton(this, s_editButton.GetText(), nullptr);
    AddChild(m_edit, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_moveUp = new CJButton(this, ButtonText(s_moveUpButton, "%s[UpArrow]", u"\u25B2"), nullptr);
    AddChild(m_moveUp, WindowPlacement::kBelowPrevious, m_edit, kDefaultOffset, kDefaultOffset, 0);
    m_moveDown = new CJButton(this, ButtonText(s_moveDownButton, "%s[DownArrow]", u"\u25BC"), nullptr);
    AddChild(m_moveDown, WindowPlacement::kBelowPrevious, m_moveUp, kDefaultOffset, kDefaultOffset, 0);
    m_insert = new CJButton(this, s_insertButton.GetText(), nullptr);
    AddChild(m_insert, WindowPlacement::kBelowPrevious, m_moveDown, kDefaultOffset, kDefaultOffset, 0);
    m_delete = new CJButton(this, s_deleteButton.GetText(), nullptr);
    AddChild(m_delete, WindowPlacement::kBelowPrevious, m_insert, kDefaultOffset, kDefaultOffset, 0);
    m_copy = new CJButton(this, s_copyButton.GetText(), nullptr);
    AddChild(m_copy, WindowPlacement::kBelowPrevious, m_delete, kDefaultOffset, kDefaultOffset, 0);
    m_copyAll = new CJButton(this, s_copyAllButton.GetText(), nullptr);
    AddChild(m_copyAll, WindowPlacement::kBelowPrevious, m_copy, kDefaultOffset, kDefaultOffset, 0);
    m_paste = new CJButton(this, s_pasteButton.GetText(), nullptr);
    AddChild(m_paste, WindowPlacement::kBelowPrevious, m_copyAll, kDefaultOffset, kDefaultOffset, 0);
    AlignColumns(m_edit, m_paste, TextAlign::kLeft);
    // Under the buttons, beside the table: the dialog keeps its size.
    m_legend = new CJStaticText(this, s_checkPointLegend.GetText());
    AddChild(m_legend, WindowPlacement::kBelow, m_paste, kDefaultOffset, kDefaultOffset, 0);
    // A set of separate round files can only repeat its first round's file:
    // a new or pasted round there would be no round of its own.
    if (!TakesRounds())
    {
        m_insert->SetEnabled(false);
        m_paste->SetEnabled(false);
    }
    // A set that may not be changed (the game's own, an unwritable file)
    // offers no change, and its title says why.
    if (!m_writable)
    {
        // Edit, Copy and Copy All stay enabled, as they leave the set's order and contents alone.
        for (CJButton* change : {m_moveUp, m_moveDown, m_insert, m_delete, m_paste})
            change->SetEnabled(false);
        DString title(s_roundsTitle.GetText());
        // A missing set gets the "can not be written" title as well.
        title += set && IsObjectGameData(set) ? s_gameSetTitle.GetText() : s_unwritableSetTitle.GetText();
        SetText(title);
    }
}

// Asks for the class of the set. The cast of a null set gives null, so no set takes no rounds.
bool CRoundListEditor::TakesRounds()
{
    return dynamic_cast<CRoundSetUserMade*>(GetCurrentRoundSet()) != nullptr;
}

CRoundListEditor::~CRoundListEditor()
{
    // Through the reporting save: a failure is shown, not dropped.
    if (!IsShuttingDown())
        SaveObjectOrReport(GetCurrentRoundSet(), false);
}

void CRoundListEditor::OnChildNotify(CJWindow* child, int code)
{
    // Choosing a row in the table and pressing Edit are the same action. Every other button has
    // its own branch, and codes other than kChosen go to the base class.
    if (code == WindowNotify::kChosen && (child == m_list || child == m_edit))
        EditSelected();
    else if (code == WindowNotify::kChosen && child == m_moveUp)
        MoveUp();
    else if (code == WindowNotify::kChosen && child == m_moveDown)
        MoveDown();
    else if (code == WindowNotify::kChosen && child == m_insert)
        InsertRound();
    else if (code == WindowNotify::kChosen && child == m_delete)
        DeleteSelected();
    else if (code == WindowNotify::kChosen && child == m_copy)
        CopySelected();
    else if (code == WindowNotify::kChosen && child == m_copyAll)
        CopyAll();
    else if (code == WindowNotify::kChosen && child == m_paste)
        Paste();
    else
        CJDialog::OnChildNotify(child, code);
}

bool CRoundListEditor::OnKeyDown(int key)
{
    // Handled before the base class sees the key, so that Return edits the selected round whatever
    // the base class would do with it.
    if (key == TypedKey::kEnter)
    {
        EditSelected();
        return true;
    }
    // Escape is looked at only after this, when the base class has not used the key.
    if (CJDialog::OnKeyDown(key))
        return true;
    // Escape closes the dialog alone, as the close button does; left to the
    // editor behind, it would leave the editor.
    if (key == TypedKey::kEscape)
    {
        CloseLater();
        return true;
    }
    return false;
}

// Runs both checks afresh on each call, so a row costs a full walk over the round's bricks. Of the
// ring check only the flag is used, of the error check only the text. A null round has no rings
// and gives "missing rings".
DString CRoundListEditor::ErrorsText(CBrickLayout* round)
{
    CRoundRingCheck rings;
    CRoundErrorCheck errors;
    const bool ringsOk = rings.Run(round);
    errors.Run(round);
    DString text;
    if (!ringsOk)
        text = s_missingRings.GetText();
    if (errors.GetText().IsNotEmpty())
    {
        if (text.IsNotEmpty())
            text += ", ";
        text += errors.GetText();
    }
    if (text.IsEmpty())
        text = s_noErrors.GetText();
    return text;
}

// The TABs must match the header's columns. A null round still gets its number, its check point
// mark and all its TABs, so the errors stay in their own column.
DString CRoundListEditor::RowText(CRoundSet* set, uint32_t index, bool withErrors)
{
    CBrickLayout* round = set ? set->GetRound(index) : nullptr;
    DString row;
    // The number shown counts from 1, while IsCheckPoint takes the index from 0.
    row.Format("%u\t%s\t", unsigned(index + 1), IsCheckPoint(index) ? "*" : "");
    if (round)
    {
        row += round->m_DisplayName.text;
        row += "\t";
        BackgroundDefinitionList& backgrounds = GetBackgroundList();
        // A background index past the list's end leaves the column empty.
        if (round->m_BackgroundType < backgrounds.GetCount())
            row += LastNamePart(backgrounds.GetItemName(round->m_BackgroundType));
    }
    else
        row += "\t";
    if (withErrors)
    {
        row += "\t";
        row += ErrorsText(round);
    }
    return row;
}

void CRoundListEditor::SetWatcher::ObjectChanged(CObject* object)
{
    CRoundSet* set = GetCurrentRoundSet();
    // Changes of other objects are ignored. The watcher is made before the constructor's body
    // runs, so the list may not exist yet.
    if (!set || object != static_cast<CObject*>(set) || !m_dialog.m_list)
        return;
    // Read before Refresh replaces the rows. Afterwards the same position is selected again, if
    // the set still reaches that far; the selection does not follow a round that moved.
    const uint32_t selected = m_dialog.SelectedIndex();
    m_dialog.Refresh();
    if (selected < m_dialog.m_rows.GetCount())
        m_dialog.m_list->SelectItem(selected, true);
}

void CRoundListEditor::Refresh()
{
    m_rows.RemoveAll();
    CRoundSet* set = GetCurrentRoundSet();
    const uint32_t count = set ? set->GetRoundCount() : 0;
    // Each row carries its round's index as its id, which is what SelectedIndex gets back from the
    // list.
    for (uint32_t i = 0; i < count; ++i)
        m_rows.Add(RowText(set, i, m_showErrors), i);
    m_list->SetList(&m_rows, nullptr);
}

uint32_t CRoundListEditor::SelectedIndex()
{
    const uint32_t row = m_list->GetSelectedItemId();
    // Also turns an id that no longer has a row into kNone, so callers need only the one test.
    return row < m_rows.GetCount() ? row : kNone;
}

void CRoundListEditor::EditSelected()
{
    const uint32_t selected = SelectedIndex();
    // A refused round leaves the dialog open, so that another can be picked.
    if (selected == kNone || !RoundAccess_CheckOrSay(this, selected))
        return;
    // Asked for before the comparison below: picking the round already being edited just closes
    // the dialog.
    CloseLater();
    if (selected == PlayfieldRoundIndex())
        return;
    if (CLevelEditor* editor = CLevelEditor::Get())
    {
        // The selected brick belongs to the round being left, so it is let go before the switch.
        editor->SelectBrick(nullptr, false);
        editor->SwitchToRound(selected);
    }
}

// Shared by both move buttons. The callers make sure that both indexes are rows of the table.
void CRoundListEditor::SwapWithNeighbour(uint32_t selected, uint32_t other)
{
    CRoundSet* set = GetCurrentRoundSet();
    if (!set || !m_writable)
        return;
    set->SwapRounds(selected, other);
    // The index stays on the edited round.
    const uint32_t index = PlayfieldRoundIndex();
    // With round 3 being edited, swapping 3 and 2 sets the index to 2; swapping 2 and 3 when 2 is
    // edited sets it to 3. A swap that leaves the edited round alone changes nothing.
    if (index == selected)
        SetPlayfieldRoundIndex(other);
    else if (index == other)
        SetPlayfieldRoundIndex(selected);
    Refresh();
    // The selection goes with the moved round, so pressing the button again moves it on.
    m_list->SelectItem(other, true);
}

void CRoundListEditor::MoveUp()
{
    const uint32_t selected = SelectedIndex();
    // The first row has no neighbour above, and 0 - 1 would wrap round to a huge index.
    if (selected != kNone && selected > 0)
        SwapWithNeighbour(selected, selected - 1);
}

void CRoundListEditor::MoveDown()
{
    const uint32_t selected = SelectedIndex();
    // The test for kNone is needed: kNone + 1 wraps to 0 and would pass the second one.
    if (selected != kNone && selected + 1 < m_rows.GetCount())
        SwapWithNeighbour(selected, selected + 1);
}

void CRoundListEditor::ShiftIndexForInsert(uint32_t position, uint32_t count)
{
    // At the edited round's own position too: the index stays on that round,
    // which the new ones push down.
    const uint32_t index = PlayfieldRoundIndex();
    // With the index at 4, two rounds inserted at 4 move it to 6; inserted at 5 they leave it at
    // 4.
    if (count > 0 && position <= index)
        SetPlayfieldRoundIndex(index + count);
}

void CRoundListEditor::InsertRound()
{
    CRoundSet* set = GetCurrentRoundSet();
    if (!set || !m_writable || !TakesRounds())
        return;
    const uint32_t selected = SelectedIndex();
    // The new round goes in above the selected one, or at the end when nothing is selected.
    const uint32_t position = selected == kNone ? m_rows.GetCount() : selected;
    // The set does not say whether it took the round, so the counts before and after tell.
    const uint32_t before = set->GetRoundCount();
    set->InsertRound(position, nullptr);
    ShiftIndexForInsert(position, set->GetRoundCount() - before); // none once the set is full
    Refresh();
}

void CRoundListEditor::DeleteSelected()
{
    CRoundSet* set = GetCurrentRoundSet();
    const uint32_t selected = SelectedIndex();
    // Read before the deletion, while it still matches the set's order.
    const uint32_t index = PlayfieldRoundIndex();
    // The last round can not be deleted: a set keeps at least one.
    if (!set || selected == kNone || !m_writable || m_rows.GetCount() < 2)
        return;
    // The round being edited is refused with a message, as the editor is still working on it.
    if (selected == index)
    {
        LevelEditor_RefusesTakingEditedRound(set->GetRound(selected));
        return;
    }
    set->DeleteRound(selected);
    // Deleting round 2 while 5 is edited moves the index to 4; deleting one after it changes
    // nothing.
    if (selected < index)
        SetPlayfieldRoundIndex(index - 1);
    Refresh();
}

// Does not ask for a writable set: copying out of the game's own rounds is allowed.
void CRoundListEditor::CopySelected()
{
    CRoundSet* set = GetCurrentRoundSet();
    const uint32_t selected = SelectedIndex();
    // The set is asked as well as the table, since the rows are only as new as the last Refresh.
    if (!set || selected == kNone || selected >= set->GetRoundCount())
        return;
    if (CBrickLayout* round = set->GetRound(selected))
        ObjectClipboard_Get().PutObject(round);
}

void CRoundListEditor::CopyAll()
{
    if (CRoundSet* set = GetCurrentRoundSet())
        ObjectClipboard_Get().PutObject(set);
}

// Every pasted round goes through here. The round belongs to the set afterwards, so the caller
// must not delete it.
void CRoundListEditor::InsertTaken(uint32_t position, CBrickLayout* round)
{
    GetCurrentRoundSet()->InsertRound(position, round);
}

// Takes either a single round or a whole set from the clipboard and puts it above the selected
// row, or at the end without a selection. Anything else on the clipboard changes nothing.
void CRoundListEditor::Paste()
{
    CRoundSet* set = GetCurrentRoundSet();
    if (!set || !m_writable || !TakesRounds())
        return;
    const uint32_t selected = SelectedIndex();
    const uint32_t position = selected == kNone ? m_rows.GetCount() : selected;
    // The object is this method's to delete, unless the set takes it. With nothing there it is
    // null: both casts then fail and the delete does nothing.
    CObject* object = ObjectClipboard_Get().GetObject(false);
    const uint32_t before = set->GetRoundCount();
    if (auto* round = dynamic_cast<CBrickLayout*>(object))
    {
        // The set takes the round itself, so the delete at the end must not reach it.
        object = nullptr;
        InsertTaken(position, round);
    }
    else if (auto* copied = dynamic_cast<CRoundSet*>(object))
    {
        const uint32_t count = copied->GetRoundCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            CBrickLayout* source = copied->GetRound(i);
            // Clones are inserted because the copied set keeps its own rounds and is deleted
            // below.
            auto* clone = source ? dynamic_cast<CBrickLayout*>(source->Clone(0, 0)) : nullptr;
            if (!clone)
                continue;
            // Counts what the set really took, so the rounds keep their order without gaps: three
            // pasted at 2 land at 2, 3 and 4, and one that could not be cloned leaves no hole.
            InsertTaken(position + (set->GetRoundCount() - before), clone);
        }
    }
    delete object;
    // A full set takes no more: what was not taken is not counted.
    ShiftIndexForInsert(position, set->GetRoundCount() - before);
    Refresh();
}

// Without an open level editor no dialog is made and the answer is null. Otherwise the editor is
// both the dialog's parent and the window it is centred in.
CRoundListEditor* OpenRoundListEditor()
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor)
        return nullptr;
    auto* dialog = new CRoundListEditor(editor);
    dialog->SetModal(true);
    editor->AddChildInFront(dialog, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset,
                            CJWindow::kDefaultOffset, 0);
    return dialog;
}
