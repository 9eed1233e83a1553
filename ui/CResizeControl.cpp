/*
 * Draws a dialog's resize grip and turns a left-button drag on it into new right and bottom edges
 * for the dialog.
 */
#include "ui/CResizeControl.h"

#include "images/CFont.h"
#include "images/TextAlign.h"
#include "ui/CJDialog.h"

namespace
{

// The grip's glyph, a fraction slash.
constexpr char16_t kGripGlyph = 0x2044;
constexpr int kHoverCursor = 11;
constexpr int kDragCursor = 12;

} // namespace

CResizeControl::CResizeControl(CJDialog* dialog) : CJWindow(dialog, "Resize Control"), m_dialog(dialog)
{
    CFont* font = GetFont();
    // The grip is a square as wide as its glyph. Without a font it has size 0.
    const int32_t side = font ? int32_t(font->GetCharWidth(kGripGlyph)) : 0;
    SetSize(side, side);
}

void CResizeControl::Draw(CFrameInterface* frame)
{
    if (CFont* font = GetFont(); font && frame)
        font->DrawText(frame, 0, 0, DString(kGripGlyph, 1), TextAlign::kLeft, 0);
    CJWindow::Draw(frame);
}

bool CResizeControl::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons,
                                  CSequence** cursor)
{
    if (!(buttons & 1) || !m_dialog)
        return false;
    if (cursor)
        *cursor = GetWindowCursor(kDragCursor);
    // Starts from the dialog's present rectangle each time, so only the movement since the last
    // call is added and no drag origin is kept.
    FrameRect rect = m_dialog->GetRect();
    rect.right += delta.x;
    rect.bottom += delta.y;
    MousePoint pointer = point;
    m_dialog->ResizeByEdges(rect, CJDialog::kEdgeRight | CJDialog::kEdgeBottom, &pointer);
    return true;
}

CSequence* CResizeControl::GetCursor(const MousePoint&)
{
    return GetWindowCursor(kHoverCursor);
}
