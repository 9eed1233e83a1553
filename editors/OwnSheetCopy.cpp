/*
 * Makes an own copy of a game style sheet and moves one brick, or every brick of the set that uses
 * the sheet, over to it. The offer checks the selection and counts the users, a message box asks
 * for the scope, and a Save-As dialog asks for the name. Only then is the sheet cloned and listed,
 * the chosen bricks switched and the changed rounds' holders saved. The steps run from button
 * actions, so what they share is kept in one static flow object between them.
 */
#include "editors/OwnSheetCopy.h"

#include <memory>
#include <vector>

#include "editors/CLevelEditor.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/EditorSave.h"
#include "game/bricks/BrickPolygonEditing.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "objects/BoundMethodAction.h"
#include "objects/EditorHooks.h"
#include "ui/CJButton.h"
#include "ui/CJMessageDialog.h"
#include "ui/CScreenWindow.h"

namespace
{

// The sheet's item name split at its last '/': the sub-folder (its
// background) and the file name.
void SplitItemName(const DString& item, DString* folder, DString* leaf)
{
    Path_SplitText(item.CStr(), folder, leaf);
    // Path_SplitText keeps the separator on the folder.
    const unsigned length = folder->GetLength();
    // Either kind of separator is dropped, so "Common/Wall" gives "Common" and "Wall"; an empty
    // folder is left alone. AssignLeft gets a copy as its source because it writes to the folder
    // itself.
    if (length && (folder->CStr()[length - 1] == '/' || folder->CStr()[length - 1] == '\\'))
        folder->AssignLeft(DString(*folder), length - 1);
}

// The question, then the Save-As dialog; one at a time, while the editor
// is open. Its request lives until the next question.
class CopyFlow
{
public:
    void Ask(CBrickStyleSheet* sheet, const DString& item, uint32_t users);

private:
    void ForThisBrick() { Name(SheetCopyScope::kThisBrick); }
    void ForEveryBrick() { Name(SheetCopyScope::kEveryBrickOfTheSet); }
    void Name(SheetCopyScope scope);
    void Saved();

    // Filled by Name and read back by Saved, so it has to outlive the dialog.
    std::unique_ptr<SaveAsRequest> m_request;
    DString m_item;
    SheetCopyScope m_scope = SheetCopyScope::kThisBrick;
};

CopyFlow& Flow()
{
    // Static, because the button and save actions hold a pointer to it and run after the function
    // that created them has returned.
    static CopyFlow flow;
    return flow;
}

void CopyFlow::Ask(CBrickStyleSheet* sheet, const DString& item, uint32_t users)
{
    CScreenWindow* screen = GetScreenWindowInstance();
    if (!screen || !sheet)
        return;
    // Kept for Name, which runs only when a button is pressed.
    m_item = item;
    DString text;
    text.Format("The style sheet \"%s\" belongs to the game, whose rounds share it: its polygon is not changed "
                "here. Make a copy of your own (in \"%s\") and edit that: for this brick alone (t), or for "
                "every brick of your set that uses the sheet (e: %u brick%s)?",
                item.CStr(), GetStyleSheetList().NewItemFolder().CStr(), unsigned(users), users == 1 ? "" : "s");
    const DString thisBrick("This Brick");
    auto* box = new CJMessageDialog(screen, DString("Copy Style Sheet"), text, nullptr, &thisBrick,
                                    new BoundMethodActionOf<CopyFlow>(this, &CopyFlow::ForThisBrick), true);
    // The hot keys must match the letters named in the question's text.
    box->GetDefaultButton()->SetHotKey('t');
    box->AddButton(DString("Every Brick"), new BoundMethodActionOf<CopyFlow>(this, &CopyFlow::ForEveryBrick))
        ->SetHotKey('e');
    // Cancelling only closes the box; up to here no sheet or brick has been changed.
    box->SetCancelButton(
        box->AddButton(DString("Cancel"), new BoundMethodActionOf<CJWindow>(box, &CJWindow::CloseLater)));
    box->SetModal(true);
    screen->OpenWindow(box, WindowPlacement::kCentred);
}

void CopyFlow::Name(SheetCopyScope scope)
{
    CScreenWindow* screen = GetScreenWindowInstance();
    // Asked for again, since this runs later than the offer's own test of the folder.
    const DString base = GetStyleSheetList().NewItemFolder();
    if (!screen || base.IsEmpty())
        return;
    m_scope = scope;
    m_request = std::make_unique<SaveAsRequest>();
    DString folder, leaf;
    // The suggestion follows the original: "Common/Wall" gives the location "Common" and the name
    // "Wall Copy", below the folder for new items.
    SplitItemName(m_item, &folder, &leaf);
    m_request->title =
        scope == SheetCopyScope::kThisBrick ? "Own Style Sheet for This Brick" : "Own Style Sheet for Every Brick";
    m_request->baseFolder = base;
    m_request->location = folder;
    m_request->name = leaf;
    m_request->name += " Copy";
    m_request->extension = ".BrickStyleSheet";
    m_request->makesFolders = true;
    m_request->SetObject(new BoundMethodActionOf<CopyFlow>(this, &CopyFlow::Saved));
    if (CJWindow* dialog = m_request->CreateSaveAsWindow(screen))
        screen->OpenModalWindow(dialog, WindowPlacement::kCentred);
}

void CopyFlow::Saved()
{
    // The editor and the brick are looked up anew instead of being held since the question, so no
    // stale pointer is used. Without exactly one selected brick nothing is made.
    CLevelEditor* editor = CLevelEditor::Get();
    CBrickBase* brick = editor ? editor->GetSoleSelectedBrick() : nullptr;
    if (!brick || !m_request)
        return;
    // Base folder, location and name are joined to the item's full name; the extension is not
    // added here.
    DString name = m_request->baseFolder;
    name.AppendPathString(m_request->location);
    name.AppendPathString(m_request->name);
    if (OwnSheetCopy_Make(editor, brick, name, m_scope) == VirtualArrayBase::kNoIndex)
        return;
    // The copy is the designer's: the polygon tool opens on it.
    CLevelEditorStatusWindow* status = editor->GetStatusWindow();
    if (!status)
        return;
    // The palette offers the copy beside the game's sheets.
    status->RebuildPalette();
    // A tool that is already checked is not clicked again.
    if (CJButton* tool = status->GetPolygonTool(); tool && !tool->GetChecked())
    {
        tool->SetEnabled(true);
        tool->Click();
    }
}

// Every round of the set (the editor's round alone without a set).
std::vector<CBrickLayout*> RoundsOf(CLevelEditor* editor, std::vector<CObject*>* holders)
{
    // Both lists grow together, so holders[r] belongs to rounds[r]. Null rounds are skipped, which
    // means r need not be the round's number in the set.
    std::vector<CBrickLayout*> rounds;
    CRoundSet* set = editor->GetRoundSet();
    const uint32_t count = set ? set->GetRoundCount() : 0;
    for (uint32_t i = 0; i < count; ++i)
        if (CBrickLayout* round = set->GetRound(i))
        {
            rounds.push_back(round);
            holders->push_back(set->GetObjectHoldingRound(i));
        }
    // Also reached when there is a set but it yields no round.
    if (rounds.empty() && editor->GetRound())
    {
        rounds.push_back(editor->GetRound());
        holders->push_back(editor->GetObjectHoldingRound());
    }
    return rounds;
}

} // namespace

bool OwnSheetCopy_Offer(CLevelEditor* editor)
{
    CBrickBase* brick = editor ? editor->GetSoleSelectedBrick() : nullptr;
    CBrickStyleSheet* sheet = BrickPolygonEditing_GameSheetOf(brick);
    // Everything a copy needs is tested before the designer is asked: a game sheet, a writable
    // round and a folder for new items.
    if (!sheet || !editor->IsWritable() || GetStyleSheetList().NewItemFolder().IsEmpty())
        return false;
    DString item;
    GetStyleSheetList().GetNameAt(&item, brick->m_StyleSheetIndex);
    std::vector<CObject*> holders;
    // Counts bricks, not rounds: three users in one round and two in another make 5.
    uint32_t users = 0;
    for (CBrickLayout* round : RoundsOf(editor, &holders))
        for (uint32_t i = 0; i < round->GetBrickCount(); ++i)
            if (round->GetBricks()[i] && round->GetBricks()[i]->m_StyleSheetIndex == brick->m_StyleSheetIndex)
                ++users;
    Flow().Ask(sheet, item, users);
    return true;
}

uint32_t OwnSheetCopy_Make(CLevelEditor* editor, CBrickBase* brick, const DString& name, SheetCopyScope scope)
{
    BrickStyleSheetList& sheets = GetStyleSheetList();
    CBrickStyleSheet* sheet = brick ? brick->GetStyleSheet() : nullptr;
    if (!editor || !sheet)
        return VirtualArrayBase::kNoIndex;
    // Remembered before the loop below, which changes the brick's own index. Comparing with the
    // brick itself would miss every user that comes after it.
    const uint32_t from = brick->m_StyleSheetIndex;
    auto* copy = static_cast<CBrickStyleSheet*>(sheet->Clone(0, 0xFFFFFFFFu));
    if (!copy)
        return VirtualArrayBase::kNoIndex;
    // The palette and the lists show the copy by its own name.
    DString folder, leaf;
    SplitItemName(name, &folder, &leaf);
    // The clone starts with the source's names, so the localized one is cleared as well as the
    // text replaced.
    copy->m_Name.text = leaf;
    copy->m_Name.localized.Clear();
    // The bricks are switched only once the copy has an index in the list; if adding fails they
    // all stay on the old sheet.
    const uint32_t index = sheets.AddItemObject(name, copy, true);
    if (index == VirtualArrayBase::kNoIndex)
        return index;

    std::vector<CObject*> holders;
    std::vector<CBrickLayout*> rounds = RoundsOf(editor, &holders);
    std::vector<CObject*> changed;
    for (size_t r = 0; r < rounds.size(); ++r)
        for (uint32_t i = 0; i < rounds[r]->GetBrickCount(); ++i)
        {
            CBrickBase* other = rounds[r]->GetBricks()[i];
            // Empty brick slots are not chosen in either scope: the brick is known not to be null
            // here, and the other case tests the slot first.
            const bool chosen =
                scope == SheetCopyScope::kThisBrick ? other == brick : other && other->m_StyleSheetIndex == from;
            // A brick that refuses the sheet does not mark its holder as changed.
            if (!chosen || !other->SetStyleSheet(index))
                continue;
            // A holder is listed once however many of its bricks changed, so three switched bricks
            // under one holder cause a single save.
            bool listed = false;
            for (CObject* holder : changed)
                listed = listed || holder == holders[r];
            if (!listed)
                changed.push_back(holders[r]);
        }
    // The set names the copy on disk at once: the sheet is never left
    // without the rounds that use it.
    for (CObject* holder : changed)
        SaveObjectOrReport(holder, true);
    // Comes after all bricks are switched, so it runs once for the whole change.
    editor->ReplaceBricks();
    return index;
}
