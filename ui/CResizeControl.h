#pragma once
// The resize grip of a dialog: a small square at the dialog's lower right
// corner showing the glyph U+2044. Dragging it with the left button grows or
// shrinks the dialog at its right and bottom edges. It also keeps the edge
// mask of the drag its dialog has in progress.
#include "ui/CJWindow.h"

class CJDialog;

class CResizeControl : public CJWindow
{
public:
    explicit CResizeControl(CJDialog* dialog);

    void Draw(CFrameInterface* frame) override;
    // The glyph alone: nothing of its own changes.
    bool MixOwnStillState(uint64_t&) override { return true; }
    JWINDOW_STILL_STATE(CResizeControl);
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    CSequence* GetCursor(const MousePoint& point) override;

    uint32_t GetEdges() const { return m_edges; }
    void SetEdges(uint32_t edges) { m_edges = edges; }

private:
    CJDialog* m_dialog;
    uint32_t m_edges = 0;
};
