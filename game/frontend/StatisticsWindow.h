#pragma once
// The statistics window: the player profiles and the high-score tables, one
// tab each, over the statistics object. Players can be edited or deleted on
// the "Players" tab (never the guest, the last record). Opened from the
// menus and, at the end of a game, over the screen with the game's table
// shown, its row selected and a text about its placing under the list.
#include <cstdint>

#include "objects/CNamedValueList.h"
#include "ui/CJNavigableDialog.h"
#include "ui/WindowHandle.h"

class CGameStats;
class CJButton;
class CJHeader;
class CJListBox;
class CJStaticText;
class CJTabControl;
class ListControlSource;

// A column header over a list box whose rows are tab-separated cells, each
// row's value a player's index. Derived pages call Build from their
// constructor: AddColumns, then FillRows.
class CStatsTablePage : public CJWindow
{
public:
    static constexpr int32_t kTableWidth = 690;
    static constexpr int32_t kListHeight = 360;

    explicit CStatsTablePage(CJWindow* parent);
    ~CStatsTablePage() override;

    virtual void AddColumns() = 0;
    virtual void FillRows() = 0;
    // A table draws nothing of its own: its header and list say for themselves.
    bool MixOwnStillState(uint64_t&) override { return true; }

    // Empties the rows, fills them again and hands them to the list anew;
    // the selection is cleared (a row index may now name someone else).
    void Refill();
    // The player index of the selected row, or -1 with none selected.
    int32_t GetSelectedPlayer();

    CJHeader* GetHeader() const { return m_header; }
    CJListBox* GetList() const { return m_list; }
    CNamedValueList& GetRows() { return m_rows; }

protected:
    void Build();

    CJHeader* m_header = nullptr;
    CJListBox* m_list = nullptr;
    CNamedValueList m_rows;
};

class CStatsPlayersPage : public CStatsTablePage
{
public:
    JWINDOW_STILL_STATE(CStatsPlayersPage);
    explicit CStatsPlayersPage(CJWindow* parent);
    ~CStatsPlayersPage() override;

    void AddColumns() override;
    void FillRows() override;
    void OnChildNotify(CJWindow* child, int code) override;
    void SetActive(bool active) override;
    void OnVisibilityChanged(bool shown) override;

    // Opens the New Player dialog for the selected player (not the guest).
    void EditSelectedPlayer();
    // Asks first; "Delete Player" there deletes the player still selected.
    void AskToDeleteSelectedPlayer();
    void DeleteSelectedPlayer();
    // The edit dialog closed: the rows show the change at once.
    void OnEditClosed();

    bool IsRefreshNeeded() const { return m_refreshNeeded; }
    CJButton* GetEditButton() const { return m_edit; }
    CJButton* GetDeleteButton() const { return m_delete; }

private:
    // A selected row whose player may be changed here; -1 for the guest or none.
    int32_t EditablePlayer();

    CJButton* m_edit = nullptr;
    CJButton* m_delete = nullptr;
    bool m_refreshNeeded = false;
};

class CStatsHighScoresPage : public CStatsTablePage
{
public:
    JWINDOW_STILL_STATE(CStatsHighScoresPage);
    // difficulty 0..3, or -1 for every game. The game (compared by address
    // only, never read) and text belong to the page shown first.
    CStatsHighScoresPage(CJWindow* parent, int32_t difficulty, const CGameStats* highlighted, const char* text,
                         bool shownFirst);
    ~CStatsHighScoresPage() override;

    void AddColumns() override;
    void FillRows() override;

    // The list's comparator: difficulty order for "Difficulty", names
    // without case for "Player", the cells' integers for the rest. The list
    // reverses the result on descending columns.
    static int CompareRows(uint32_t column, const DString& a, const DString& b, ListControlSource* source, uint32_t idA,
                           uint32_t idB);

    int32_t GetDifficulty() const { return m_difficulty; }
    int32_t GetHighlightedRow() const { return m_highlightedRow; }
    CJStaticText* GetTextLabel() const { return m_textLabel; }

private:
    int32_t m_difficulty;
    const CGameStats* m_highlighted;
    int32_t m_highlightedRow = -1;
    CJStaticText* m_textLabel = nullptr;
};

class CStatisticsWindow : public CJNavigableDialog
{
public:
    static constexpr uint32_t kPageCount = 6;

    // difficulty -1 shows "Players"; 0..3 that difficulty's table, with the
    // game's row selected and the text under it. Either may be null.
    CStatisticsWindow(CJWindow* parent, int32_t difficulty, const CGameStats* highlighted, const char* text);
    ~CStatisticsWindow() override;

    bool Close() override;
    void OnChildNotify(CJWindow* child, int code) override;
    void RemoveChild(CJWindow* child) override;
    // Nothing here moves with the clock: an unchanged window needs no drawing.
    bool MixOwnStillState(uint64_t&) override { return true; }
    JWINDOW_STILL_STATE(CStatisticsWindow);

    // Opens the New Player dialog for a player, modal and centred here.
    void OpenEditDialog(uint32_t player);

    CJTabControl* GetTabs() const { return m_tabs; }
    CStatsPlayersPage* GetPlayersPage() const { return m_players; }
    CStatsHighScoresPage* GetHighScoresPage(int32_t difficulty) const;
    CJButton* GetCloseButtonOfPage() const { return m_close; }
    CJWindow* GetEditDialog() const { return m_editDialog.Get(); }

private:
    CJTabControl* m_tabs = nullptr;
    CStatsPlayersPage* m_players = nullptr;
    CStatsHighScoresPage* m_scores[5] = {};
    CJButton* m_close = nullptr;
    WindowHandle m_editDialog;
    bool m_closingSent = false;
};
