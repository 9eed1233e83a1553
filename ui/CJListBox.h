#pragma once
// The items of an item source as rows: a flat list or a tree whose branches
// open and close. The rows mirror the open part of the tree; the items stay
// in the source and are known here only by their ids. Typing searches the
// rows, the list scrolls smoothly with its own scroll bar, a header gives it
// columns and sorts it. Code 1 goes to the parent when the selected row
// changes, code 0 when a row is activated (double click).
#include <vector>

#include "ui/CJWindow.h"
#include "ui/ListControlSource.h"

class CJHeader;
class CJScrollBar;
class ListItemFilter;

class CJListBox : public CJWindow
{
public:
    // Replaces the text comparison when sorting: (column, a's text, b's
    // text, source, a's id, b's id) → negative, 0 or positive.
    using CompareFunction = int (*)(uint32_t column, const DString& a, const DString& b, ListControlSource* source,
                                    uint32_t idA, uint32_t idB);

    struct Row
    {
        uint32_t item = ListControlSource::kNoItem;
        bool expanded = false;
        bool hasChildren = false;
        uint32_t depth = 0;
        uint32_t parent = ListControlSource::kNoItem;
        // Bit d: at depth d this row or its ancestor is the last child; rows
        // deeper than 31 have no bit.
        uint32_t lastChildMask = 0;
    };

    CJListBox(CJWindow* parent, VirtualArrayBase* list, ListItemFilter* filter, int32_t widthUnits, int32_t sortMode);
    CJListBox(CJWindow* parent, ListControlSource* source, ListItemFilter* filter, int32_t widthUnits,
              int32_t sortMode);
    ~CJListBox() override;

    // --- window operations --------------------------------------------------------------
    void Draw(CFrameInterface* frame) override;
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJListBox);
    bool IsTracking() override { return false; }
    bool OnDoubleClick(int button, const MousePoint& point, bool* taken) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    bool OnMouseWheel(int steps, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    // Typed characters search the rows.
    bool TakesTypedCharacters() const override { return true; }
    void OnChildNotify(CJWindow* child, int code) override;
    void SetRect(const FrameRect& rect) override;
    bool UpdateTooltip(const MousePoint& point) override;

    // --- the list's own slots -------------------------------------------------------------
    virtual void DrawList(CFrameInterface* frame, bool raisedBorder);
    virtual uint32_t GetSelectedItemId();
    virtual void GetSelectedText(DString& out);
    virtual uint32_t GetSelectionValue() { return GetSelectedItemId(); }
    // Opens the item's ancestors when it has no row; kNoItem clears the selection.
    virtual void SelectItem(uint32_t id, bool silent);
    virtual void DrawRow(CFrameInterface* frame, int32_t x, int32_t y, int32_t textOffset, int32_t halfSpacing,
                         const Row& row);
    virtual void DrawRowText(CFrameInterface* frame, int32_t x, int32_t y, const DString& text);
    virtual void GetRowText(DString& out, uint32_t row);
    virtual int32_t GetRowHeight();
    virtual int32_t GetRowSpacing() { return m_rowSpacing; }
    virtual int32_t GetIndentWidth() { return 4 * GetUnit(); }
    virtual void ExpandRow(int32_t row);
    virtual void DrawCornerLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t level, bool leaf);
    virtual void DrawDownCornerLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t level, bool leaf);
    virtual void DrawTeeLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t level, bool leaf);
    virtual void DrawVerticalLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t level, bool leaf);
    virtual void DrawSelectionBar(CFrameInterface* frame, int32_t y);
    virtual void DrawFolderOpenIcon(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawFolderClosedIcon(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawFileIcon(CFrameInterface* frame, int32_t x, int32_t y);
    virtual int32_t GetIconWidth();
    virtual CJScrollBar* CreateScrollBar();

    // --- rows -----------------------------------------------------------------------------------------
    // Rebuilds every row; the selected item stays selected (silently) when
    // its id is below the new row count.
    void SetSource(ListControlSource* source, ListItemFilter* filter, bool rootAsRow);
    void SetList(VirtualArrayBase* list, ListItemFilter* filter);
    void CollapseRow(int32_t row);
    // Selecting a row by index (Code 1 unless silent when it changed).
    void SelectRow(int32_t row, bool silent);
    // -1 when the item has no row.
    int32_t FindRow(uint32_t id) const;
    // Sorts every group of sibling rows again (the header's click).
    void SortAllRows();
    void SetHeader(CJHeader* header);
    void SetHeightInRows(uint32_t rows);
    // The text between the column-th tab character and the next.
    static DString CellText(const DString& text, uint32_t column);
    // The widest row text with the tree additions.
    void MeasureContentWidth();

    ListControlSource* GetSource() const { return m_source; }
    ListItemFilter* GetFilter() const { return m_filter; }
    uint32_t GetRowCount() const { return uint32_t(m_rows.size()); }
    const Row& GetRow(uint32_t index) const { return m_rows[index]; }
    // The raw index; it may stand past the last row after a collapse.
    int32_t GetSelectedRow() const { return m_selected; }
    // The selected index when it names a row, else -1.
    int32_t GetValidSelectedRow() const;
    uint32_t GetVisibleRows() const { return m_visibleRows; }
    uint32_t GetPageRows() const { return m_pageRows; }
    void SetPageRows(uint32_t rows) { m_pageRows = rows; }
    void SetVisibleRows(uint32_t rows) { m_visibleRows = rows; }
    uint32_t GetScrollPosition() const { return m_scrollPosition; }
    uint32_t GetScrollTarget() const { return m_scrollTarget; }
    // Position and target at once, the target kept within the scroll range.
    void JumpTo(uint32_t position);
    uint32_t GetLargestScroll();
    int32_t GetRowsWidth() const { return m_rowsWidth; }
    int32_t GetMaximumWidth() const { return m_maximumWidth; }
    void SetMaximumWidth(int32_t width) { m_maximumWidth = width; }
    int32_t GetSortMode() const { return m_sortMode; }
    void SetSortMode(int32_t mode) { m_sortMode = mode; }
    bool IsTreeMode() const { return m_treeMode; }
    CJHeader* GetHeader() const { return m_header; }
    CJScrollBar* GetScrollBar() const { return m_scrollBar; }
    const DString& GetSearchText() const { return m_searchText; }
    int32_t GetMatchOffset() const { return m_matchOffset; }
    void SetFieldLook(bool on) { m_fieldLook = on; }
    void SetFieldMode(bool on) { m_fieldMode = on; }
    bool HasFieldLook() const { return m_fieldLook; }
    void SetAutoRows(bool on) { m_autoRows = on; }
    void SetIndentOffset(uint32_t levels) { m_indentOffset = levels; }
    void SetLeafIconAsOpenFolder(bool on) { m_leafIconAsOpenFolder = on; }
    void SetCompareFunction(CompareFunction compare) { m_compare = compare; }
    void SetTooltips(bool on) { m_tooltips = on; }
    void SetBorder(bool on) { m_border = on; }
    void SetErrorSound(bool on) { m_errorSound = on; }

protected:
    // The list's scroll bar: kept exactly while it is needed.
    void UpdateScrollBar(); // NOLINT(bugprone-virtual-near-miss): its own bar, not the window's pair
    // Smooth scrolling: one step of the position towards the target.
    void StepScroll();
    int32_t ViewHeight();

private:
    void Construct(ListControlSource* source, ListItemFilter* filter, int32_t widthUnits, int32_t sortMode);
    // Inserts the accepted children of an item at a position; returns how many.
    uint32_t AddChildren(uint32_t parent, uint32_t depth, uint32_t position, uint32_t lastChildMask);
    bool Accepts(uint32_t child);
    void SortRows(uint32_t begin, uint32_t end);
    // The sort key of an item: its text, cut to the sort column.
    void SortKey(DString& out, uint32_t id);
    int CompareKeys(const DString& a, const DString& b, uint32_t idA, uint32_t idB);
    void OpenPathTo(uint32_t id, uint32_t depth);
    void ClampTarget();
    void UpdateVisibleRows();
    // Keyboard parts.
    bool OnTreeKey(int key);
    bool OnMoveKey(int key);
    int32_t FirstSelectable(int32_t from, int step);
    bool TypeKey(int key);
    // The steps a-d of the search; true when something was selected.
    bool Search(uint32_t firstListItem);
    bool SearchByNames(uint32_t firstListItem);
    void ClearSearch();
    void PlayErrorSound();
    // Icons of the toolkit's icon list, looked up once.
    void DrawIcon(CFrameInterface* frame, int which, int32_t x, int32_t y);

    std::vector<Row> m_rows;
    int32_t m_selected = -1;
    uint32_t m_scrollPosition = 0;
    uint32_t m_scrollTarget = 0;
    uint32_t m_visibleRows = 1;
    uint32_t m_pageRows = 1;
    int32_t m_sortMode = 0;
    ListControlSource* m_source = nullptr;
    int32_t m_rowsWidth = 0;
    ListItemFilter* m_filter = nullptr;
    DString m_searchText;
    int32_t m_matchOffset = 0;
    uint32_t m_lastKeyTime = 0;
    int32_t m_maximumWidth = 0;
    bool m_fieldLook = false;
    bool m_fieldMode = false;
    bool m_autoRows = false;
    bool m_treeMode = false;
    uint32_t m_indentOffset = 0;
    int32_t m_rowSpacing = 0;
    bool m_leafIconAsOpenFolder = false;
    CompareFunction m_compare = nullptr;
    CJHeader* m_header = nullptr;
    CJScrollBar* m_scrollBar = nullptr;
    ListControlAdapter m_adapter;
    bool m_tooltips = true;
    bool m_border = true;
    bool m_errorSound = true;
    bool m_inDoubleClick = false;
};
