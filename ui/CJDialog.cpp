/*
 * Builds a framed window whose frame and opaque area come from a look object made by the skin
 * theme, and turns mouse drags into moves or resizes. Both constructors end in InitDialog, which
 * fixes the minimum size; the Add methods then attach the optional frame controls. A left drag
 * runs from OnMouseTrack through GetResizeEdges and ResizeByEdges into SetRect, which applies the
 * minimum and places the controls again. The resize grip is the switch for all of this: without it
 * no edge reacts and no minimum holds. It also stores the edges of the current drag. The tool
 * dialog reuses everything and adds a handle strip.
 */
#include "ui/CJDialog.h"

#include <algorithm>

#include "foundation/LocalizedText.h"
#include "foundation/StillHash.h"
#include "images/CFont.h"
#include "ui/CJButton.h"
#include "ui/CResizeControl.h"
#include "ui/CScreenWindow.h"
#include "ui/CSkinLook.h"
#include "ui/CSkinTheme.h"

namespace
{

// The frame controls sit in the top-right corner (buttons) and the
// bottom-right one (the grip), offsets in layout units.
constexpr int32_t kFrameButtonSize = 13;
// Pixels between the transparency toggle and the close button.
constexpr int32_t kToggleGap = 5;

const LocalizedText s_close("Close", "Tooltip of the button that closes a dialog");
const LocalizedText s_ok("OK", "Button that accepts a message box");
const LocalizedText s_english("English", "In the following line, do not localize the word English. Instead, replace "
                                         "English with the name of the local language.");

} // namespace

const DString& Dialog_CloseText()
{
    return s_close.GetText();
}

const DString& Dialog_OkText()
{
    return s_ok.GetText();
}

// ---- construction --------------------------------------------------------------------------------

CJDialog::CJDialog(CJWindow* parent) : CJWindow(parent)
{
    InitDialog();
}

CJDialog::CJDialog(CJWindow* parent, const DString& text) : CJWindow(parent, text)
{
    InitDialog();
}

// Shared by both constructors. It runs while the object is still a CJDialog, so virtual calls made
// here, or by the look created here, do not reach overrides of a derived class.
void CJDialog::InitDialog()
{
    m_movable = true;
    m_closeButton = nullptr;
    m_resizeGrip = nullptr;
    m_transparencyToggle = nullptr;
    if (CSkinTheme* theme = GetSkinTheme())
        m_look = theme->CreateDialogFrameLook(this);
    CFont* font = GetFont();
    // A dialog with a title grows until the text fits on one line; a size that is already larger
    // stays. Without text or font the size is left alone.
    if (!GetText().IsEmpty() && font)
    {
        const int32_t titleWidth = int32_t(font->GetTextWidthD(GetText(), -1)) + 3;
        const int32_t lineHeight = int32_t(font->GetLineHeight());
        SetSize(std::max(Width(), titleWidth), std::max(Height(), lineHeight));
    }
    SetBevelWidth(2);
    // The size reached here becomes the lower limit for later resizing, but never less than 10
    // pixels. It is taken after the title has widened the dialog, so a resize cannot make it
    // narrower than the title measured here.
    m_minimumWidth = uint32_t(std::max(Width(), 10));
    m_minimumHeight = uint32_t(std::max(Height(), 10));
}

// The dialog owns its look and deletes it here. The screen's tooltip is hidden too, so none stays
// up for a window that is going away.
CJDialog::~CJDialog()
{
    delete m_look;
    m_look = nullptr;
    if (CScreenWindow* screen = GetScreenWindow())
        screen->HideTooltip();
}

// ---- frame controls ------------------------------------------------------------------------------

void CJDialog::AddCloseButton()
{
    if (m_closeButton)
        return;
    auto* button = new CJButton(this, "X", nullptr);
    button->SetSize(kFrameButtonSize, kFrameButtonSize);
    button->SetTabStop(false);
    button->SetTooltip(Dialog_CloseText(), 1);
    m_closeButton = button;
    AddChild(button, WindowPlacement::kTopRightOverCaption, nullptr, 2, 2, kNoGrow);
}

void CJDialog::AddTransparencyToggle()
{
    if (m_transparencyToggle)
        return;
    auto* toggle = new CJSwitchButton(this, DString("T"), nullptr);
    toggle->SetSize(kFrameButtonSize, kFrameButtonSize);
    toggle->SetTabStop(false);
    toggle->SetChecked(IsTransparent() ? 1 : 0);
    toggle->SetTooltipText("Transparent Background Toggle", 1);
    m_transparencyToggle = toggle;
    // AddChild puts the toggle in the same corner spot as the close button; the next call moves it
    // left when that button exists.
    AddChild(toggle, WindowPlacement::kTopRightOverCaption, nullptr, 2, 2, kNoGrow);
    PlaceToggleBesideCloseButton();
}

void CJDialog::AddResizeGrip()
{
    if (m_resizeGrip)
        return;
    auto* grip = new CResizeControl(this);
    m_resizeGrip = grip;
    AddChild(grip, WindowPlacement::kBottomRight, nullptr, 1, 0, kNoGrow);
}

// With the close button's left edge at 85 and a toggle 13 wide, the toggle goes to 85 - 13 - 5 =
// 67. If either control is absent, nothing moves.
void CJDialog::PlaceToggleBesideCloseButton()
{
    if (m_closeButton && m_transparencyToggle)
        m_transparencyToggle->SetX(m_closeButton->GetRect().left - m_transparencyToggle->Width() - kToggleGap);
}

// ---- geometry ------------------------------------------------------------------------------------

void CJDialog::SetRect(const FrameRect& requested)
{
    FrameRect rect = requested;
    // The minimum pushes out the right and bottom edges and keeps left and top. ResizeByEdges
    // relies on that when it corrects a drag of the left or top edge.
    if (m_resizeGrip)
    {
        if (rect.right - rect.left < int32_t(m_minimumWidth))
            rect.right = rect.left + int32_t(m_minimumWidth);
        if (rect.bottom - rect.top < int32_t(m_minimumHeight))
            rect.bottom = rect.top + int32_t(m_minimumHeight);
    }
    // The size must be set before the controls are placed, because their corner positions depend
    // on it.
    CJWindow::SetRect(rect);
    if (m_closeButton)
        m_closeButton->Place(WindowPlacement::kTopRightOverCaption, nullptr, 2, 2, kNoGrow);
    if (m_transparencyToggle)
    {
        m_transparencyToggle->Place(WindowPlacement::kTopRightOverCaption, nullptr, 2, 2, kNoGrow);
        PlaceToggleBesideCloseButton();
        // Brings the switch back in line with the transparency flag, which may have changed
        // without a click on the toggle.
        m_transparencyToggle->SetChecked(IsTransparent() ? 1 : 0);
    }
    if (m_resizeGrip)
        m_resizeGrip->Place(WindowPlacement::kBottomRight, nullptr, 1, 0, kNoGrow);
}

// The title bar's height, or 0 without text or font. The division is a whole-number one: a line
// height of 14 gives 14 + 4 * 2 + 2 = 24, and one below 5 adds only the 2.
int32_t CJDialog::GetNonClientHeight()
{
    CFont* font = GetFont();
    if (GetText().IsEmpty() || !font)
        return 0;
    const int32_t l = int32_t(font->GetLineHeight());
    return l + 4 * (l / 5) + 2;
}

// Works in two passes: the first finds edges within a narrow band, the second widens the corners
// so that a diagonal drag is easier to catch. With a unit of 1 the band is 2 and the corner 6, so
// the point (5, 1) first sets the top edge and then the left one as well.
uint32_t CJDialog::GetResizeEdges(const MousePoint& point)
{
    const int32_t u = GetUnit();
    const int32_t band = 2 * u;
    const int32_t corner = 6 * u;
    const int32_t w = Width();
    const int32_t h = Height();
    uint32_t edges = 0;
    if (point.x <= band)
        edges |= kEdgeLeft;
    if (point.y <= band)
        edges |= kEdgeTop;
    if (point.x >= w - band)
        edges |= kEdgeRight;
    if (point.y >= h - band)
        edges |= kEdgeBottom;
    // Near a corner the neighbouring edge joins in; each test sees the bits
    // the earlier ones set.
    if (point.x <= corner && (edges & (kEdgeTop | kEdgeBottom)))
        edges |= kEdgeLeft;
    if (point.y <= corner && (edges & (kEdgeLeft | kEdgeRight)))
        edges |= kEdgeTop;
    if (point.x >= w - corner && (edges & (kEdgeTop | kEdgeBottom)))
        edges |= kEdgeRight;
    if (point.y >= h - corner && (edges & (kEdgeLeft | kEdgeRight)))
        edges |= kEdgeBottom;
    return edges;
}

int CJDialog::HoverCursorIndex(uint32_t edges)
{
    switch (edges)
    {
    case kEdgeLeft:
    case kEdgeRight: return 7;
    case kEdgeTop:
    case kEdgeBottom: return 9;
    case kEdgeLeft | kEdgeTop:
    case kEdgeRight | kEdgeBottom: return 11;
    case kEdgeTop | kEdgeRight:
    case kEdgeLeft | kEdgeBottom: return 13;
    // Reached for no edge at all and for masks with opposite edges, which a dialog small enough
    // for its bands to overlap can produce.
    default: return -1;
    }
}

// Each dragging cursor follows its hovering one in the table: the left edge gives 7 and 8. The
// test keeps -1 from turning into the valid index 0.
int CJDialog::DragCursorIndex(uint32_t edges)
{
    const int hover = HoverCursorIndex(edges);
    return hover < 0 ? -1 : hover + 1;
}

void CJDialog::ResizeByEdges(const FrameRect& rect, uint32_t edges, MousePoint* point)
{
    // The copy keeps the request intact even if the caller passed a reference to the dialog's own
    // rectangle, which SetRect changes.
    const FrameRect requested = rect;
    SetRect(requested);
    const FrameRect& set = GetRect();
    if (set.left == requested.left && set.top == requested.top && set.right == requested.right &&
        set.bottom == requested.bottom)
        return;
    // Both differences are negative when the minimum stopped the drag. With a minimum width of
    // 100, dragging the left edge of 0..200 to 150 asks for 150..200; SetRect makes it 150..250
    // and dw is 50 - 100 = -50. SetX(100) then gives 100..200, so the right edge has not moved,
    // and the pointer goes back by 50 as well.
    const int32_t dw = (requested.right - requested.left) - Width();
    const int32_t dh = (requested.bottom - requested.top) - Height();
    MousePoint m = point ? *point : MousePoint{0, 0};
    // A stopped left or top edge: the whole dialog moves so that the edge
    // across from it stays where the drag asked for it.
    if (edges & kEdgeLeft)
    {
        SetX(GetRect().left + dw);
        m.x += dw;
    }
    if (edges & kEdgeTop)
    {
        SetY(GetRect().top + dh);
        m.y += dh;
    }
    // Here the dialog is already in place and only the pointer is off. Subtracting a negative
    // difference moves it outward, onto the edge where the minimum stopped it.
    if (edges & kEdgeRight)
        m.x -= dw;
    if (edges & kEdgeBottom)
        m.y -= dh;
    if (CScreenWindow* screen = GetScreenWindow())
        screen->WarpPointer(m.x, m.y);
    else
        GetMouseState().SetPosition(m.x, m.y);
    if (point)
        *point = m;
}

// ---- input ---------------------------------------------------------------------------------------

bool CJDialog::OnDoubleClick(int button, const MousePoint& point, bool* taken)
{
    if (CJWindow::OnDoubleClick(button, point, taken))
        return true;
    // A double click that the base leaves unhandled counts as an ordinary press if it lies on the
    // dialog. It is then reported as handled even when the base takes no press, so it does not
    // reach what is behind.
    if (!m_screenRect.Contains(point.x, point.y))
        return false;
    // Any of these calls may delete the dialog: only the caller's flag is
    // written afterwards.
    if (CJWindow::OnMouseDown(button, point) && taken)
        *taken = true;
    return true;
}

bool CJDialog::OnMouseDown(int button, const MousePoint& point)
{
    if (CJWindow::OnMouseDown(button, point))
        return true;
    // Nothing behind the dialog gets a press on it.
    return m_screenRect.Contains(point.x, point.y);
}

bool CJDialog::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor)
{
    constexpr uint32_t kLeft = 1;
    if (!(buttons & kLeft))
        return CJWindow::OnMouseTrack(point, delta, buttons, cursor);
    // The edges are chosen only while the left button is not yet captured and then kept in the
    // grip for the rest of the drag. Choosing them on every move would let a resize change its
    // edges, or become a move, as the pointer travels. The point is converted from screen to
    // window coordinates first.
    if (!(m_capturedButtons & kLeft))
    {
        if (!m_screenRect.Contains(point.x, point.y))
            return false;
        if (m_resizeGrip)
            m_resizeGrip->SetEdges(GetResizeEdges(
                MousePoint{point.x - m_screenRect.left + ScrollX(), point.y - m_screenRect.top + ScrollY()}));
    }
    if (m_resizeGrip && m_resizeGrip->GetEdges())
    {
        const uint32_t edges = m_resizeGrip->GetEdges();
        const int index = DragCursorIndex(edges);
        if (cursor && index >= 0)
            *cursor = GetWindowCursor(index);
        // Only the edges in the mask follow the pointer, so the opposite ones stay where they are.
        // The rectangle may come out too small or even inverted here; SetRect enforces the
        // minimum.
        FrameRect rect = m_rect;
        if (edges & kEdgeLeft)
            rect.left += delta.x;
        if (edges & kEdgeRight)
            rect.right += delta.x;
        if (edges & kEdgeTop)
            rect.top += delta.y;
        if (edges & kEdgeBottom)
            rect.bottom += delta.y;
        // The point parameter is const, so the corrected position goes into a local copy;
        // ResizeByEdges moves the real pointer itself.
        MousePoint pointer = point;
        ResizeByEdges(rect, edges, &pointer);
        return true;
    }
    // Reached when no edge was caught or there is no grip. A dialog that is not movable can
    // therefore still be resized.
    if (m_movable)
    {
        SetPosition(m_rect.left + delta.x, m_rect.top + delta.y);
        return true;
    }
    return CJWindow::OnMouseTrack(point, delta, buttons, cursor);
}

CSequence* CJDialog::GetCursor(const MousePoint& point)
{
    if (m_resizeGrip)
    {
        const int index = HoverCursorIndex(GetResizeEdges(point));
        if (index >= 0)
            return GetWindowCursor(index);
    }
    return CJWindow::GetCursor(point);
}

bool CJDialog::UpdateTooltip(const MousePoint&)
{
    ShowTooltipText(false, DString(), -1, -1);
    return true;
}

void CJDialog::OnChildNotify(CJWindow* child, int code)
{
    // The test for a null child matters: without it, a notification with no child would match a
    // close button that was never added.
    if (code == WindowNotify::kChosen && child && child == m_closeButton)
    {
        // Nothing of the dialog is used after Close, and the notification is not passed on to the
        // base.
        Close();
        return;
    }
    if (code == WindowNotify::kChosen && child && child == m_transparencyToggle)
    {
        SetTransparent(!IsTransparent());
        return;
    }
    CJWindow::OnChildNotify(child, code);
}

// The four editing commands go to the first child alone and return its answer, or false when the
// dialog has no children. The doIt flag is handed on unchanged.
bool CJDialog::Cut(bool doIt)
{
    return m_firstChild && m_firstChild->Cut(doIt);
}

bool CJDialog::Copy(bool doIt)
{
    return m_firstChild && m_firstChild->Copy(doIt);
}

bool CJDialog::Paste(bool doIt)
{
    return m_firstChild && m_firstChild->Paste(doIt);
}

bool CJDialog::Delete(bool doIt)
{
    return m_firstChild && m_firstChild->Delete(doIt);
}

// ---- drawing -------------------------------------------------------------------------------------

void CJDialog::Draw(CFrameInterface* frame)
{
    DrawDecoration(frame);
    CJWindow::Draw(frame);
}

// Mixes in what the frame's appearance depends on here: which look draws it, whether the dialog is
// active, and one colour. A frame that comes to depend on further state needs that state added as
// well.
bool CJDialog::MixFrameStillState(uint64_t& hash)
{
    StillHash_Mix(hash, m_look);
    StillHash_Mix(hash, IsActive());
    StillHash_MixColor(hash, m_color4);
    return true;
}

void CJDialog::DrawDecoration(CFrameInterface* frame)
{
    if (m_look && frame)
        m_look->Draw(frame);
}

bool CJDialog::GetOpaqueScreenRect(FrameRect* out)
{
    FrameRect own;
    if (!out || !m_look)
        return false;
    // One hidden or partly faded window anywhere up the parent chain means that the dialog does
    // not fully cover what lies behind it.
    for (CJWindow* window = this; window; window = window->GetParent())
        if (!window->IsVisible() || window->GetOpacity() != 1.0f)
            return false;
    if (!m_look->GetOpaqueRect(&own))
        return false;
    // The look answers in the dialog's own coordinates. They are shifted to the screen and cut to
    // the visible part; if nothing remains the result is false, although out has already been
    // written.
    own.Offset(m_screenRect.left - ScrollX(), m_screenRect.top - ScrollY());
    *out = own;
    return ClipRect(&m_visibleScreenRect, out) && !out->IsEmpty();
}

void CJDialog::IncludeOwnDrawing(FrameRect& bounds)
{
    if (m_look)
        m_look->IncludeDrawing(*this, bounds);
}

CFont* CJDialog::GetTitleFont()
{
    return m_look ? m_look->GetTitleFont() : GetFont();
}

// ---- tool dialog ---------------------------------------------------------------------------------

CJToolDialog::CJToolDialog(CJWindow* parent, int handleSide) : CJDialog(parent), m_handleSide(handleSide)
{
    const int32_t u = GetUnit();
    SetMargin(2 * u);
    SetSpacing(u);
}

// Only a handle along the top takes height; GetNonClientWidth does the same for one along the
// left. Both replace the title bar height of the base dialog.
int32_t CJToolDialog::GetNonClientHeight()
{
    return m_handleSide == 1 ? 8 * GetUnit() : 0;
}

int32_t CJToolDialog::GetNonClientWidth()
{
    return m_handleSide == 0 ? 8 * GetUnit() : 0;
}

void CJToolDialog::DrawDecoration(CFrameInterface* frame)
{
    CJDialog::DrawDecoration(frame);
    if (!frame)
        return;
    const int32_t w = Width();
    const int32_t h = Height();
    // Each grip line is 6 pixels thick with 1 pixel between them, at 3..9 and 10..16 across the
    // strip, and stops 1 pixel short of both ends.
    const FrameRect first = m_handleSide == 1 ? FrameRect{1, 3, w - 1, 9} : FrameRect{3, 1, 9, h - 1};
    const FrameRect second = m_handleSide == 1 ? FrameRect{1, 10, w - 1, 16} : FrameRect{10, 1, 16, h - 1};
    DrawBevel(GetFont(), frame, first, GetTextColor(), GetColor4(), true, 15, false);
    DrawBevel(GetFont(), frame, second, GetTextColor(), GetColor4(), true, 15, false);
}
