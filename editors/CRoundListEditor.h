#pragma once
// The level editor's list of the current round set's rounds: a table of
// number, check point, name, environment and the round checks' findings,
// with buttons that reorder, insert, delete, copy and paste rounds and one
// that moves the editor to another round. The set does the list work; the
// dialog keeps the playfield's round index on the edited round.
#include <cstdint>

#include "objects/CNamedValueList.h"
#include "objects/ObjectWatchers.h"
#include "ui/CJDialog.h"

class CBrickLayout;
class CJButton;
class CJHeader;
class CJListBox;
class CJStaticText;
class CRoundSet;

class CRoundListEditor : public CJDialog
{
public:
    explicit CRoundListEditor(CJWindow* parent);
    // Saves the round set, unless the program is ending.
    ~CRoundListEditor() override;

    void OnChildNotify(CJWindow* child, int code) override;
    // Return edits the selected round, as a double click on its row does;
    // Escape closes the dialog.
    bool OnKeyDown(int key) override;

    // The buttons' work; each does nothing where it does not apply. Insert
    // and Paste apply to a set that embeds its rounds only (their buttons
    // are disabled in another).
    void EditSelected();
    void MoveUp();
    void MoveDown();
    void InsertRound();
    void DeleteSelected();
    void CopySelected();
    void CopyAll();
    void Paste();

    CJListBox* GetList() const { return m_list; }
    CNamedValueList& GetRows() { return m_rows; }
    bool IsWritable() const { return m_writable; }
    CJButton* GetEditButton() const { return m_edit; }
    CJButton* GetMoveUpButton() const { return m_moveUp; }
    CJButton* GetMoveDownButton() const { return m_moveDown; }
    CJButton* GetInsertButton() const { return m_insert; }
    CJButton* GetDeleteButton() const { return m_delete; }
    CJButton* GetCopyButton() const { return m_copy; }
    CJButton* GetCopyAllButton() const { return m_copyAll; }
    CJButton* GetPasteButton() const { return m_paste; }
    // The lines under the buttons saying what a "*" of the check point column means.
    CJStaticText* GetLegend() const { return m_legend; }

    // The row text of round index of the set, columns split by TAB.
    static DString RowText(CRoundSet* set, uint32_t index, bool withErrors);
    // "missing rings" first, then the error check's text; "none" when clean.
    static DString ErrorsText(CBrickLayout* round);

private:
    // Told when the set changes, by whatever changes it (a property window,
    // the play driver): the table shows the set as it is.
    class SetWatcher final : public ObjectWatcher
    {
    public:
        explicit SetWatcher(CRoundListEditor& dialog) : m_dialog(dialog) {}
        void ObjectGoing(CObject*) override {}
        void ObjectChanged(CObject* object) override;

    private:
        CRoundListEditor& m_dialog;
    };
    // Rebuilds every row from the round set and refills the list.
    void Refresh();
    // The selected row, or none.
    uint32_t SelectedIndex();
    void SwapWithNeighbour(uint32_t selected, uint32_t other);
    // Whether the current set embeds its rounds, so that Insert and Paste
    // can give it rounds of their own.
    static bool TakesRounds();
    // Inserts round at position; the set takes it.
    void InsertTaken(uint32_t position, CBrickLayout* round);
    // The index follows the edited round past count new rounds at position.
    void ShiftIndexForInsert(uint32_t position, uint32_t count);

    CNamedValueList m_rows;
    CJHeader* m_header = nullptr;
    CJListBox* m_list = nullptr;
    CJStaticText* m_legend = nullptr;
    CJButton* m_moveUp = nullptr;
    CJButton* m_moveDown = nullptr;
    CJButton* m_insert = nullptr;
    CJButton* m_delete = nullptr;
    CJButton* m_edit = nullptr;
    CJButton* m_copy = nullptr;
    CJButton* m_copyAll = nullptr;
    CJButton* m_paste = nullptr;
    bool m_writable = false;
    bool m_showErrors = true;
    SetWatcher m_setWatcher{*this};
};

// Opens the dialog modal and centred in front of the editor (or the screen
// window when no editor is open).
CRoundListEditor* OpenRoundListEditor();
