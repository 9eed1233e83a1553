/*
 * Edits one line of text held in the window's own m_text. Keys and pasted characters go through
 * OnKeyDown and TypeCharacter, where the filters and the length limit act, and end in FinishEdit,
 * which runs the range check and either restores the earlier text or tells the parent. The caret
 * is the moving end of the selection and m_selectionStart its fixed end, and both must stay within
 * the text. Beside the text the box keeps the state it had when typing began, for CancelTyping,
 * and a short word that says why input was refused. Drawing also settles the horizontal scroll,
 * which PositionAt later uses to turn a mouse point into a character position.
 */
#include "ui/CJEditBox.h"

#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "foundation/StillHash.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/TextAlign.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "shell/Clipboard.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "ui/InterfaceSound.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/ScopedBlitOpacity.h"
#include "ui/ScopedClip.h"

namespace
{

constexpr int kPageSteps = 20;                    // characters PgUp and PgDn move
constexpr uint32_t kBlinkBit = 0x100;             // the caret shows while this tick bit is set
constexpr int32_t kSteadyCaretMs = 2 * kBlinkBit; // lit after typing or a move, then blinking again
constexpr int32_t kRefusalShownMs = 2000;         // how long the word for a refused character shows
constexpr int kTextCursor = 1;

// Shared by every edit box, so pressing Insert in one field changes how all of them type.
bool g_insertMode = true;

bool IsNumberCharacter(int c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// A typing's number, unique in the run.
uint32_t NewTypingRun()
{
    // The first run is number 1, so a box whose m_typingRun is still 0 has not begun one.
    static uint32_t s_typingRuns = 0;
    return ++s_typingRuns;
}

} // namespace

bool CJEditBox::IsInsertMode()
{
    return g_insertMode;
}

void CJEditBox::SetInsertMode(bool insert)
{
    g_insertMode = insert;
}

CJEditBox::CJEditBox(CJWindow* parent) : CJWindow(parent)
{
    Setup();
}

CJEditBox::CJEditBox(CJWindow* parent, const DString& text) : CJWindow(parent)
{
    // Set after the parsing is off, so an '&' stays in the text.
    SetParseAmpersand(false);
    // The base version is enough here, because Setup resets the scroll and selects the text
    // itself. It has to come before Setup, which measures m_text to choose a width.
    CJWindow::SetText(text);
    Setup();
}

void CJEditBox::Setup()
{
    m_password = false;
    m_editable = true;
    m_clipboard = true;
    m_showCaret = true;
    m_bevel = true;
    SetTabStop(true);
    SetOutlined(true);
    m_textScroll = 0;
    m_selectionStart = 0;
    m_selectionEnd = 0;
    m_maxLength = 0;
    m_minimum = 0.0f;
    m_maximum = 0.0f;
    SetParseAmpersand(false);
    if (m_font)
    {
        // Only a box without a width gets one: room for twelve X when empty, otherwise the text
        // plus four X of space to type in. The height is set from the font in either case.
        if (Width() == 0)
        {
            const int32_t width = m_text.IsEmpty() ? int32_t(m_font->GetTextWidth("XXXXXXXXXXXX", -1))
                                                   : int32_t(m_font->GetTextWidthD(m_text, -1)) + m_bevelWidth + 1 +
                                                         int32_t(m_font->GetTextWidth("XXXX", -1));
            SetWidth(width);
        }
        SetHeight(int32_t(m_font->GetLineSpacing()) + 2 * m_bevelWidth + 2);
    }
    SelectAll();
    m_digitsOnly = false;
    m_upperCase = false;
}

void CJEditBox::SetForbiddenCharacters(const char* characters)
{
    m_forbidden = characters ? characters : "";
}

// ---- caret and selection ------------------------------------------------------------------

void CJEditBox::MoveCaret(uint32_t position, bool extend)
{
    m_caretMoveTick = Clock_GetTickCount();
    m_caretMoved = true;
    m_caret = position;
    m_selectionEnd = position;
    if (!extend)
        m_selectionStart = position;
}

void CJEditBox::SelectAll()
{
    // Set directly and not through MoveCaret, so selecting the text does not count as a caret move
    // for the blinking.
    m_caret = m_text.GetLength();
    m_selectionEnd = m_caret;
    m_selectionStart = 0;
}

void CJEditBox::SetText(const DString& text)
{
    m_textScroll = 0;
    CJWindow::SetText(text);
    // Positions from the old text may lie beyond the end of the new one, and selecting everything
    // brings them back into range.
    SelectAll();
}

void CJEditBox::SetActive(bool active)
{
    // A field whose window went behind another (a box) and comes back keeps
    // its typing, caret and selection: the next key goes on with the text.
    const bool passedOn = JWindow_GetToolkit().activationPassing != 0;
    if (!active)
    {
        // The old flag is kept when a second deactivation arrives during the same kind of passing,
        // since the box is no longer active by then.
        m_leftWithWindow = passedOn && (IsActiveFlag() || m_leftWithWindow);
    }
    else
    {
        if (!(passedOn && m_leftWithWindow))
        {
            // Activating a field that is already active selects its text again but leaves
            // m_typingStart alone, so a cancel still goes back to where the typing began.
            if (!IsActiveFlag())
                AcceptTyping();
            SelectAll();
        }
        m_leftWithWindow = false;
    }
    CJWindow::SetActive(active);
}

void CJEditBox::AcceptTyping()
{
    m_typingStart = m_text;
    m_typingRun = NewTypingRun();
}

// Typed or pasted over the whole text, the text is begun afresh: a new
// typing run, so a check of each step starts from nothing.
void CJEditBox::BeginAfreshIfWholeSelected()
{
    if (HasSelection() && SelectionLow() == 0 && SelectionHigh() == m_text.GetLength())
        m_typingRun = NewTypingRun();
}

void CJEditBox::CancelTyping()
{
    if (!HasTyping())
        return;
    // SetText is silent, so the parent is told separately. Afterwards the text equals
    // m_typingStart, and a second cancel does nothing.
    SetText(m_typingStart);
    NotifyParent(WindowNotify::kChanged);
}

DString CJEditBox::DisplayedText() const
{
    // The mask has the length of the text, so a caret or selection position means the same
    // character in both.
    return m_password ? DString(u'*', m_text.GetLength()) : m_text;
}

uint32_t CJEditBox::PositionAt(const MousePoint& point)
{
    const int32_t x = point.x - m_screenRect.left;
    // Left of the box is the start, right of it the end.
    if (x < 0)
        return 0;
    const uint32_t length = m_text.GetLength();
    if (x >= Width())
        return length;
    if (!m_font)
        return 0;
    const uint32_t target = uint32_t(int64_t(x) + m_textScroll);
    const DString shown = DisplayedText();
    // Searches back from the end for the longest prefix whose width less 2 lies left of the
    // target. With three characters 8 pixels wide and no scroll, x = 15 gives position 2 (16 - 2 <
    // 15), while x = 14 gives position 1. A click therefore lands before a character until it
    // reaches that character's last pixels.
    for (uint32_t n = length; n >= 1; --n)
        if (m_font->GetTextWidthD(shown, int32_t(n)) - 2u < target)
            return n;
    return 0;
}

// ---- mouse --------------------------------------------------------------------------------------

bool CJEditBox::OnMouseDown(int button, const MousePoint& point)
{
    CJWindow::OnMouseDown(button, point);
    if (button != 0)
        return false;
    MoveCaret(PositionAt(point), GetKeyboardState().IsShiftDown());
    return true;
}

bool CJEditBox::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & 1u))
        return CJWindow::OnMouseTrack(point, delta, buttons, cursor);
    // Always extends, so the anchor set by the mouse press stays put while the caret follows the
    // pointer.
    MoveCaret(PositionAt(point), true);
    return true;
}

CSequence* CJEditBox::GetCursor(const MousePoint& point)
{
    return IsEnabled() ? GetWindowCursor(kTextCursor) : CJWindow::GetCursor(point);
}

// ---- keys -------------------------------------------------------------------------------------------

bool CJEditBox::OnKeyDown(int key)
{
    // Copied before anything changes, because FinishEdit needs the earlier text both to restore it
    // and to see whether the edit changed anything.
    const DString before = m_text;
    if (key >= 32)
        return TypeCharacter(key, before);
    const bool shift = GetKeyboardState().IsShiftDown();
    const uint32_t length = m_text.GetLength();
    switch (key)
    {
    case TypedKey::kSelectAll: SelectAll(); return true;
    case TypedKey::kHome: MoveCaret(0, shift); return true;
    case TypedKey::kPageUp:
        // Each step is a full key press, so Shift extends the selection here too, and steps past
        // the start leave the caret at 0.
        for (int i = 0; i < kPageSteps; ++i)
            OnKeyDown(TypedKey::kLeft);
        return true;
    case TypedKey::kBackspace:
        if (m_caret == 0)
            return true;
        // Steps over the previous character so that DeleteSteps removes it: in "abc" with the
        // caret at 3, the caret goes to 2 and 'c' is deleted. With Shift held the step selects
        // that character instead, and the same one goes.
        if (!HasSelection())
            MoveCaret(m_caret - 1, shift);
        // Silent here, since FinishEdit tells the parent once the range check has passed.
        DeleteSteps(false);
        return FinishEdit(before);
    case TypedKey::kLeft: MoveCaret(m_caret > 0 ? m_caret - 1 : 0, shift); return true;
    case TypedKey::kRight: MoveCaret(m_caret < length ? m_caret + 1 : m_caret, shift); return true;
    case TypedKey::kEnd: MoveCaret(length, shift); return true;
    case TypedKey::kPageDown:
        for (int i = 0; i < kPageSteps; ++i)
            OnKeyDown(TypedKey::kRight);
        return true;
    case TypedKey::kInsert:
        // Shift+Insert and Ctrl+Insert are left to the screen window's paste and copy.
        if (shift)
            return !m_editable;
        if (GetKeyboardState().IsControlDown())
            return false;
        g_insertMode = !g_insertMode;
        return true;
    case TypedKey::kDelete: DeleteSteps(false); return FinishEdit(before);
    default: return false;
    }
}

bool CJEditBox::TypeCharacter(int key, const DString& before)
{
    // A read-only field still claims the key.
    if (!m_editable)
        return true;
    char16_t c = char16_t(key);
    // Raised before the filters run, so with upper case on, the forbidden list is compared with
    // 'A' and not with 'a'.
    if (m_upperCase && c >= 'a' && c <= 'z')
        c = char16_t(c - 'a' + 'A');
    const bool forbidden = m_forbidden.FindChar(c) >= 0;
    if (forbidden || (m_digitsOnly && !IsNumberCharacter(c)))
    {
        DString word;
        if (forbidden)
            word.Format("no \"%c\" here", char(c));
        else
            word = "digits only";
        Refuse(word);
        return false;
    }
    const uint32_t length = m_text.GetLength();
    if (HasSelection())
    {
        // A paste began its run already, before its first character.
        if (!m_pasting)
            BeginAfreshIfWholeSelected();
        const uint32_t low = SelectionLow();
        // At least one character leaves for the one that enters, so the text cannot grow and the
        // length limit is not consulted.
        m_text.ReplaceRange(low, SelectionHigh() - low, DString(c, 1));
        MoveCaret(low + 1, false);
    }
    else if (!g_insertMode && m_caret < length)
    {
        m_text.SetAt(m_caret, c);
        MoveCaret(m_caret + 1, false);
    }
    else if (m_maxLength != 0 && length >= m_maxLength)
    {
        // The text stays as it was, so FinishEdit sees no change and leaves the word "full"
        // standing.
        Refuse(DString("full"));
    }
    else
    {
        m_text.InsertChar(m_caret, c);
        MoveCaret(m_caret + 1, false);
    }
    return FinishEdit(before);
}

void CJEditBox::Refuse(const DString& word)
{
    JWindow_PlayErrorSound();
    m_refusal = word;
    m_refusalTick = Clock_GetTickCount();
}

const DString& CJEditBox::GetRefusal() const
{
    // A static empty string, because the function returns a reference that must outlive the call.
    static const DString none;
    const bool shown =
        m_refusal.IsNotEmpty() && Clock_TickDifference(Clock_GetTickCount(), m_refusalTick) < kRefusalShownMs;
    return shown ? m_refusal : none;
}

const DString& CJEditBox::GetShownWord() const
{
    const DString& refusal = GetRefusal();
    return refusal.IsNotEmpty() && m_active && IsEnabled() ? refusal : m_note;
}

FrameRect CJEditBox::GetWordBox(const FrameRect& screen) const
{
    // Placed below the field first, then corrected. With a field from 580 to 598, a box 20 high
    // and a screen ending at 600, the box would span 599 to 619; it moves by 580 - 1 - 619 = -40
    // to 559 to 579. The left edge is corrected last, so a word wider than the screen shows its
    // beginning.
    const DString& word = GetShownWord();
    if (word.IsEmpty() || !m_font)
        return FrameRect{0, 0, 0, 0};
    const FrameRect& field = GetScreenRect();
    const int32_t width = int32_t(m_font->GetTextWidthD(word, -1)) + 4;
    const int32_t height = int32_t(m_font->GetLineHeight()) + 2 * m_bevelWidth + 2;
    FrameRect box{field.left, field.bottom + 1, field.left + width, field.bottom + 1 + height};
    if (box.bottom > screen.bottom)
        box.Offset(0, field.top - 1 - box.bottom);
    if (box.right > screen.right)
        box.Offset(screen.right - box.right, 0);
    if (box.left < screen.left)
        box.Offset(screen.left - box.left, 0);
    return box;
}

void CJEditBox::DrawWord(CFrameInterface* frame, const FrameRect& screen)
{
    const FrameRect box = GetWordBox(screen);
    // An empty box also stands for a missing font, so m_font can be used below without another
    // check.
    if (box.IsEmpty())
        return;
    frame->FillRect(&box, m_color5);
    frame->DrawRectOutline(&box, m_textColor);
    m_font->DrawText(frame, box.left + 2, box.top + 1 + m_bevelWidth, GetShownWord(), TextAlign::kLeft, 0);
}

bool CJEditBox::FinishEdit(const DString& before)
{
    // Only an edit that really changed the text clears the word. During a paste it stays, or the
    // next good character would wipe out the reason for a refused one.
    if (m_text.Compare(before) != 0 && !m_pasting)
        m_refusal.Empty();
    // With a range of 1 to 100, typing '1' after "10" makes "101": the error sounds, "10" comes
    // back and is selected whole.
    if (!Validate(m_text))
        SetText(before);
    else
        NotifyParent(WindowNotify::kChanged);
    return true;
}

bool CJEditBox::Validate(const DString& text)
{
    // Empty text passes whatever the range, so a field can be cleared before a new value is typed.
    if ((m_minimum == 0.0f && m_maximum == 0.0f) || text.IsEmpty())
        return true;
    const float value = float(text.ToFloat());
    // Written so that a text that is no number (NaN) is refused too.
    if (value >= m_minimum && value <= m_maximum)
        return true;
    JWindow_PlayErrorSound();
    return false;
}

// ---- editing commands --------------------------------------------------------------------------

void CJEditBox::DeleteSteps(bool notify)
{
    if (HasSelection())
    {
        const uint32_t low = SelectionLow();
        // In a read-only field the text stays, but the selection still collapses to its lower end.
        if (m_editable)
            m_text.Delete(low, SelectionHigh() - low);
        MoveCaret(low, false);
    }
    else if (m_caret < m_text.GetLength() && m_editable)
    {
        m_text.Delete(m_caret, 1);
    }
    else
    {
        return;
    }
    if (notify)
        NotifyParent(WindowNotify::kChanged);
}

bool CJEditBox::Delete(bool doIt)
{
    // As with Copy, Cut and Paste, a call with doIt false changes nothing and only answers whether
    // the command is available.
    if (doIt)
        DeleteSteps(true);
    return true;
}

bool CJEditBox::Copy(bool doIt)
{
    // Cut relies on this refusal: when nothing may be copied, it deletes nothing either.
    if (!m_clipboard || !HasSelection() || m_password)
        return false;
    if (doIt)
    {
        const uint32_t low = SelectionLow();
        Clipboard_SetText(m_text.MidN(low, SelectionHigh() - low));
    }
    return true;
}

bool CJEditBox::Cut(bool doIt)
{
    if (!m_clipboard || !Copy(doIt))
        return false;
    if (doIt)
        Delete(true);
    return true;
}

bool CJEditBox::Paste(bool doIt)
{
    DString text;
    if (!m_clipboard || !Clipboard_GetText(text))
        return false;
    if (doIt)
        TypeText(text);
    return true;
}

void CJEditBox::TypeText(const DString& text)
{
    // Has to come before the deletion, which removes the selection this looks at.
    BeginAfreshIfWholeSelected();
    Delete(true);
    // A refused character's word stays after the paste: the result is not
    // what was pasted.
    m_refusal.Empty();
    // While set, accepted characters do not clear the refusal word and a replaced selection starts
    // no new run. Pasting "12a3" into a digits-only field enters "123" and leaves "digits only"
    // showing, although '3' was accepted after the 'a'.
    m_pasting = true;
    const uint32_t length = text.GetLength();
    for (uint32_t i = 0; i < length; ++i)
    {
        // Control characters in the pasted text would run editing keys.
        const char16_t c = text.GetAt(i);
        if (c >= 32)
            OnKeyDown(c);
    }
    m_pasting = false;
}

// ---- drawing ------------------------------------------------------------------------------------

void CJEditBox::KeepCaretVisible(int32_t caretX, int32_t caretWidth, int32_t textWidth, int32_t innerWidth)
{
    const int32_t caretRight = caretX + caretWidth;
    const int32_t edge = std::max(caretRight, textWidth);
    if (m_textScroll != 0 && edge - m_textScroll < innerWidth)
        m_textScroll = edge - innerWidth;
    if (caretX < m_textScroll)
        m_textScroll = caretX;
    if (caretRight - m_textScroll >= innerWidth)
        m_textScroll = caretRight - innerWidth + 1;
    if (textWidth < innerWidth)
        m_textScroll = 0;
}

void CJEditBox::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    const bool enabled = IsEnabled();
    {
        const ScopedBlitOpacity maskOpacity(GetTransparentMaskBlitType(), !enabled, 0.4f);
        const ScopedBlitOpacity biasOpacity(GetBlendBlackBiasBlitType(), !enabled, 0.6f);
        if (m_bevel)
            DrawBevel(m_font, frame, FrameRect{0, 0, Width(), Height()}, m_textColor, m_color4, false, 15, false);
        FrameRect visible;
        if (!GetVisibleClientRect(1, 1, &visible))
            return;
        // Laid out in the whole inner area and cut to its visible part, so a
        // box partly outside its parent's view keeps its text in place.
        const FrameRect inner{ScrollX() + 1, ScrollY() + 1, ScrollX() + GetClientWidth() - 1,
                              ScrollY() + GetClientHeight() - 1};
        // Drawn even when nothing shows: drawing keeps the caret in view.
        const ScopedClip clip(frame, visible);
        DrawContent(frame, inner);
    }
    CJWindow::Draw(frame);
}

bool CJEditBox::MixOwnStillState(uint64_t& hash)
{
    const bool caretShown = IsEnabled() && m_active && m_showCaret && IsActive();
    // The blinking caret and the timed refusal word change with the clock alone, so no hash of the
    // state could stand for them. The selection needs no mixing, as it is drawn only while the
    // caret is shown.
    if (caretShown || GetRefusal().IsNotEmpty())
        return false;
    const DString shown = DisplayedText();
    StillHash_MixBytes(hash, shown.CStr(), shown.GetLength());
    StillHash_MixBytes(hash, m_note.CStr(), m_note.GetLength());
    StillHash_Mix(hash, m_textScroll);
    StillHash_Mix(hash, m_bevel);
    StillHash_MixColor(hash, m_color4);
    StillHash_MixColor(hash, m_color5);
    return true;
}

void CJEditBox::DrawContent(CFrameInterface* frame, const FrameRect& inner)
{
    if (!m_font)
        return;
    const DString shown = DisplayedText();
    const bool caretShown = IsEnabled() && m_active && m_showCaret && IsActive();
    auto widthTo = [&](uint32_t n) { return int32_t(m_font->GetTextWidthD(shown, int32_t(n))); };
    const int32_t caretX = widthTo(m_caret);
    // In overwrite mode the caret covers the character it would replace. At the end of the text
    // there is none, so it is the one-pixel bar again.
    const bool block = !g_insertMode && m_caret < shown.GetLength();
    const int32_t caretWidth = block ? int32_t(m_font->GetCharWidth(shown.GetAt(m_caret))) : 1;
    // Scrolled before anything is drawn, so text and caret agree in this frame.
    if (caretShown)
        KeepCaretVisible(caretX, caretWidth, widthTo(shown.GetLength()), inner.right - inner.left);
    // Filled before the text is drawn, so the characters lie on top of the highlight.
    if (caretShown && HasSelection())
        frame->FillRectXY(widthTo(SelectionLow()) - m_textScroll + inner.left, inner.top,
                          widthTo(SelectionHigh()) - m_textScroll + inner.left, inner.bottom, m_color5);
    m_font->DrawText(frame, inner.left - m_textScroll, inner.top + m_bevelWidth, shown, TextAlign::kLeft, 0);
    // The word for a refused character (for a moment, while the field is
    // typed in) or the owner's note shows beside the field, drawn over
    // every window.
    if (GetShownWord().IsNotEmpty())
        if (CScreenWindow* screen = GetScreenWindow())
            screen->ShowFieldWord(this);
    const uint32_t now = Clock_GetTickCount();
    // m_caretMoved tells a real move from the initial tick of 0. Once the 512 ms are over, the
    // tick bit decides: dark for 256 ms, lit for the next 256.
    const bool steady = m_caretMoved && Clock_TickDifference(now, m_caretMoveTick) < kSteadyCaretMs;
    if (!caretShown || !(steady || (now & kBlinkBit)))
        return;
    const int32_t left = caretX - m_textScroll + inner.left;
    frame->FillRectXY(left, inner.top, left + caretWidth, inner.bottom, m_textColor);
}
