#pragma once
// Choosing the round set a game is played through (its rounds and how far
// the current player came in it), a link to more sets on the web, and a new
// set of the player's own.
#include <cstdint>
#include <vector>

#include "game/rounds/CRoundSet.h"
#include "objects/CNamedValueList.h"
#include "ui/CJDialog.h"
#include "ui/CJNavigableDialog.h"

class BoundMethodAction;
class CJButton;
class CJEditBox;
class CJHeader;
class CJListBox;
class ListControlSource;

class CSelectRoundSetDialog : public CJNavigableDialog
{
public:
    // "New" shows only with showNew (the level editor's way).
    CSelectRoundSetDialog(CJWindow* parent, bool showNew);
    ~CSelectRoundSetDialog() override;

    // Run after Select instead of the next screen; replaces (deletes) the
    // one set before. Null: none.
    void SetListener(BoundMethodAction* listener);
    void OnChildNotify(CJWindow* child, int code) override;

    // The rows again from the round-set list, the player's set selected.
    void FillList();
    // The list box's comparator: the sets' sort ranks first, smaller first
    // in either direction, then the column's cells.
    static int CompareRows(uint32_t column, const DString& a, const DString& b, ListControlSource* source, uint32_t idA,
                           uint32_t idB);

    void OnSelect();
    void OnNew();
    void OnDownload();

    CNamedValueList& GetRows() { return m_rows; }
    CJHeader* GetHeader() const { return m_header; }
    CJListBox* GetListBox() const { return m_list; }
    CJButton* GetSelectButton() const { return m_select; }
    CJButton* GetNewButton() const { return m_new; }
    CJButton* GetDownloadButton() const { return m_download; }
    const DString& GetDownloadUrl() const { return m_url; }

private:
    CNamedValueList m_rows;
    // Each row's set's sort rank, taken as the rows are made: a sort
    // compares rows n log n times and must not look a set up each time.
    std::vector<int32_t> m_rowRanks;
    CJHeader* m_header = nullptr;
    CJListBox* m_list = nullptr;
    CJButton* m_select = nullptr;
    CJButton* m_new = nullptr;
    CJButton* m_download = nullptr;
    DString m_buttonName;
    DString m_toolTip;
    DString m_url;
    BoundMethodAction* m_listener = nullptr;
};

class CNewRoundSetDialog : public CJDialog
{
public:
    // The listener (owned, may be null) runs after a set was made.
    CNewRoundSetDialog(CJWindow* parent, BoundMethodAction* listener);
    ~CNewRoundSetDialog() override;

    bool OnKeyDown(int key) override;
    void OnChildNotify(CJWindow* child, int code) override;

    // Makes the set of "./Rounds/<name>.PellorinUV" (its name taken from the
    // path), lists it and opens all its rounds to the current player.
    NewRoundSetResult CreateRoundSetFile(const DString& path);
    // The save: the name checked, the set made; a refusal shows why and
    // keeps the dialog open with the name. True when the set was made (the
    // dialog is then closed).
    bool CreateUserRoundSet();

    CJEditBox* GetNameBox() const { return m_name; }
    CJButton* GetSaveButton() const { return m_save; }
    CJButton* GetCancelButtonWindow() const { return m_cancel; }

    // The nine characters a name box refuses; '/' is typed, and the save
    // says why a name may not hold it.
    static constexpr const char* kForbiddenCharacters = "\\:;*?\"><|";

private:
    CJEditBox* m_name = nullptr;
    CJButton* m_save = nullptr;
    CJButton* m_cancel = nullptr;
    BoundMethodAction* m_listener;
    DString m_whyRefused; // of the last refused name
};

// Whether the download button may hand the text to the opener: a web
// address ("http://" or "https://", any case) without blanks or control
// characters.
bool IsOpenableWebAddress(const DString& url);
