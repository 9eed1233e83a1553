#pragma once
// Framed, movable windows. A dialog has a title bar sized from its font and
// a frame its theme's dialog-frame look draws; it moves when dragged
// anywhere on its own surface and, once it has a resize grip, resizes from
// its edges and corners and keeps a minimum size. Optional frame controls:
// a close button "X", a transparency toggle "T" and the resize grip. The
// tool dialog adds a handle strip along its left or top edge.
#include "ui/CJWindow.h"

class CJButton;
class CJSwitchButton;
class CResizeControl;
class CSkinDialogFrameLook;

class CJDialog : public CJWindow
{
public:
    // Edge mask bits.
    enum : uint32_t
    {
        kEdgeLeft = 1,
        kEdgeTop = 2,
        kEdgeRight = 4,
        kEdgeBottom = 8,
    };

    explicit CJDialog(CJWindow* parent);
    CJDialog(CJWindow* parent, const DString& text);
    ~CJDialog() override;

    void Draw(CFrameInterface* frame) override;
    bool OnDoubleClick(int button, const MousePoint& point, bool* taken) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    void OnChildNotify(CJWindow* child, int code) override;
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    bool Delete(bool doIt) override;
    // The dialog's own flag: a dialog is active when it is its parent's front child
    // and does not wait for a press (KeysWaitForPress).
    bool IsActive() override { return m_active && !KeysWaitForPress(); }
    // With a resize grip the minimum size applies first; the frame controls
    // are placed again afterwards.
    void SetRect(const FrameRect& rect) override;
    int32_t GetNonClientHeight() override;
    CSequence* GetCursor(const MousePoint& point) override;
    // A dialog ends the tooltip question: it shows no tooltip of its own.
    bool UpdateTooltip(const MousePoint& point) override;
    // Frame, title bar and background.
    virtual void DrawDecoration(CFrameInterface* frame);
    virtual CFont* GetTitleFont();
    // What the frame look paints opaque, while the dialog is drawn whole
    // (neither hidden nor faded).
    bool GetOpaqueScreenRect(FrameRect* out) override;
    // Where the frame look draws beyond the dialog.
    void IncludeOwnDrawing(FrameRect& bounds) override;

    // Each adds its control once.
    void AddCloseButton();
    void AddResizeGrip();
    void AddTransparencyToggle();
    // Sets the rectangle (parent coordinates) for a drag of the edges in the
    // mask; when the minimum size stopped it, the dragged edge stays where the
    // pointer asked for it and the pointer is moved back onto the edge, the
    // new pointer position returned through point.
    void ResizeByEdges(const FrameRect& rect, uint32_t edges, MousePoint* point);
    // The edges whose resize band holds the point (window coordinates).
    uint32_t GetResizeEdges(const MousePoint& point);

    void SetMovable(bool movable) { m_movable = movable; }
    bool IsMovable() const { return m_movable; }
    uint32_t GetMinimumWidth() const { return m_minimumWidth; }
    uint32_t GetMinimumHeight() const { return m_minimumHeight; }
    CJButton* GetCloseButton() const { return m_closeButton; }
    CResizeControl* GetResizeGrip() const { return m_resizeGrip; }
    CJSwitchButton* GetTransparencyToggle() const { return m_transparencyToggle; }

    // The cursor-table entries of an edge mask: hovering, dragging; -1 for a
    // mask without a cursor of its own.
    static int HoverCursorIndex(uint32_t edges);
    static int DragCursorIndex(uint32_t edges);

protected:
    void InitDialog();
    // The frame's part of a still state (its look, the title bar's activity),
    // for a dialog class that knows what else it draws: the base's own part
    // stays "not still", so a dialog with drawing of its own is never taken
    // for still by inheritance.
    bool MixFrameStillState(uint64_t& hash);

    CJButton* m_closeButton = nullptr;
    CResizeControl* m_resizeGrip = nullptr;
    CJSwitchButton* m_transparencyToggle = nullptr;
    bool m_movable = true;
    uint32_t m_minimumWidth = 10;
    uint32_t m_minimumHeight = 10;
    CSkinDialogFrameLook* m_look = nullptr;

private:
    // Puts the transparency toggle beside the close button, when both exist.
    void PlaceToggleBesideCloseButton();
};

// A dialog with a handle strip: 0 along the left edge, 1 along the top.
class CJToolDialog : public CJDialog
{
public:
    CJToolDialog(CJWindow* parent, int handleSide);

    int32_t GetNonClientHeight() override;
    int32_t GetNonClientWidth() override;
    // The frame look, then the two grip lines of the handle.
    void DrawDecoration(CFrameInterface* frame) override;

    int GetHandleSide() const { return m_handleSide; }

private:
    int m_handleSide;
};

// The dialog module's localised texts: the close button's tooltip and the
// message box's default button.
const DString& Dialog_CloseText();
const DString& Dialog_OkText();
