#pragma once
// The row of column titles above a multi-column list. Column edges can be
// dragged to resize; a click on a title notifies the parent (code 0) and
// runs the click action, flipping the sort direction when the title was the
// sort column already. The widths live in the window settings file, in the
// section under which the parent keeps its placement.
#include <vector>

#include "ui/CJWindow.h"

class BoundMethodAction;

class CJHeader : public CJWindow
{
public:
    static constexpr int32_t kMinimumWidth = 4;

    struct Column
    {
        int32_t left = 0;
        int32_t width = 0;
        float widthFraction = 0.0f;
        DString title;
        CFont* font = nullptr;
        CFrameInterface* image = nullptr; // owned; drawn centred instead of the title
        bool resizable = true;
        bool styleFlag = false; // the list draws the cells with fixed-width digits
        int32_t alignment = 0;  // 0 left, 1 centred, 2 right
        int32_t textSort = 1;   // 1 texts, 0 numbers
        int32_t descending = 0;
    };

    explicit CJHeader(CJWindow* parent);
    ~CJHeader() override;

    void Draw(CFrameInterface* frame) override;
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJHeader);
    bool OnMouseUp(int button, const MousePoint& point) override;
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    void OnCaptureCancelled(uint32_t buttons) override;
    CSequence* GetCursor(const MousePoint& point) override;

    // A null font takes the header's.
    void AddColumn(const DString& title, int32_t width, CFont* font, int32_t alignment, int32_t textSort,
                   int32_t descending);
    // With limit: at least 4 pixels, and the columns stay inside the fill width.
    void ResizeColumn(uint32_t index, int32_t width, bool limit);
    void LayoutColumns();
    void SaveColumnWidths();
    void LoadColumnWidths();
    void SetColumnFlag(uint32_t index, bool resizable);
    void SetColumnStyleFlag(uint32_t index, bool on);
    // The header owns the image from now on.
    void SetColumnImage(uint32_t index, CFrameInterface* image);
    // The header owns the actions and deletes the ones replaced.
    void SetClickAction(BoundMethodAction* action);
    void SetResizeAction(BoundMethodAction* action);
    void SetFillWidth(int32_t width) { m_fillWidth = width; }
    void SetLocked(bool locked) { m_locked = locked; }
    // The column the list sorts by until a title is clicked.
    void SetSortColumn(uint32_t index) { m_sortColumn = index; }

    uint32_t GetColumnCount() const { return uint32_t(m_columns.size()); }
    const Column* GetColumn(uint32_t index) const { return index < m_columns.size() ? m_columns[index] : nullptr; }
    int32_t GetColumnWidth(uint32_t index) const;
    bool GetColumnStyleFlag(uint32_t index) const;
    bool IsNumericSort(uint32_t index) const;
    int32_t GetDescending(uint32_t index) const;
    uint32_t GetSortColumn() const { return m_sortColumn; }
    int32_t GetTextMargin() const { return m_textMargin; }
    int32_t GetFillWidth() const { return m_fillWidth; }
    int32_t GetResizingColumn() const { return m_resizingColumn; }
    int32_t GetPressedColumn() const { return m_pressedColumn; }

private:
    // The first resizable column whose right edge is within 3 pixels of x.
    int32_t EdgeAt(int32_t x) const;
    // The first column whose right edge is at or right of x.
    int32_t ColumnAt(int32_t x) const;
    // The key of a column's width: its title and " Column Width".
    static DString WidthKey(const Column& column);
    // The parent's placement section, or null when it loaded none.
    const DString* SettingsSection() const;

    std::vector<Column*> m_columns;
    CColor m_lineColor{175, 146, 54, 255};
    int32_t m_resizingColumn = -1;
    int32_t m_fillWidth = 0;
    int32_t m_textMargin = 3;
    uint32_t m_sortColumn = 0;
    bool m_overPressedColumn = false;
    bool m_columnPressed = false;
    bool m_locked = false;
    int32_t m_pressedColumn = -1;
    BoundMethodAction* m_clickAction = nullptr;
    BoundMethodAction* m_resizeAction = nullptr;
};
