#pragma once
// The base of every window and control of the toolkit. Windows form a tree:
// a window owns its children, kept front (asked first for input, drawn last)
// to back. A window's rectangle lies in its parent's content coordinates;
// the screen, visible and content rectangles derived from it follow every
// SetRect. Mouse points are screen coordinates.
//
// A handler may close its own window (or an ancestor): it then answers
// true, and every walk stops at the first true. Closing unlinks the window
// at once and deletes it when the pass is over (ui/WindowHandle.h), so
// nothing a pass still holds is freed under it.
#include <cstddef>
#include <cstdint>
#include <new>
#include <typeinfo>

#include "foundation/Color.h"
#include "foundation/DString.h"
#include "foundation/FrameRect.h"
#include "images/TextAlign.h"
#include "shell/MouseState.h"
#include "ui/WindowPlacement.h"

class CFont;
class CFrameInterface;
class CJScrollBar;
class COffsetClippedProxyFrame;
class CScreenWindow;
class CSequence;
class CSkinTheme;
class VirtualArrayBase;

// The codes a window sends its parent (NotifyParent, OnChildNotify).
namespace WindowNotify
{
enum Code : int
{
    kChosen = 0,     // a button pressed, an entry chosen
    kChanged = 1,    // the value changed
    kFirstPaint = 2, // to the window itself (child null); it goes no further
};
} // namespace WindowNotify

// Said in the body of a window class whose MixOwnStillState (its own, or its
// base's when that covers all the class draws) answers for it: the class is
// listed (JWindow_GetStillStateClasses, ui/TestSeams.h), and a test shows
// that each listed class's drawn state moves its hash.
#define JWINDOW_STILL_STATE(Class)                                                                                     \
    const std::type_info& StillStateClass() const override                                                             \
    {                                                                                                                  \
        (void)s_stillStateListed;                                                                                      \
        return typeid(Class);                                                                                          \
    }                                                                                                                  \
    static bool ListStillStateClass()                                                                                  \
    {                                                                                                                  \
        return JWindow_ListStillStateClass(typeid(Class), #Class, __FILE__);                                           \
    }                                                                                                                  \
    inline static const bool s_stillStateListed = ListStillStateClass()

// Lists a class for JWINDOW_STILL_STATE; true.
bool JWindow_ListStillStateClass(const std::type_info& type, const char* name, const char* file);

class CJWindow
{
public:
    // Flags of AddChild, AddChildInFront and Place.
    enum : uint32_t
    {
        kNoGrow = 1,       // the parent keeps its size
        kPixelOffsets = 2, // x and y are pixels, not layout units
        kGrowNoMargin = 4, // the parent grows with margin 0
        kKeepInParent = 8, // kAtOffset keeps the window inside the parent
    };
    static constexpr int32_t kDefaultOffset = -1000;
    static constexpr uint8_t kNoHotKeyPosition = 255;

    // The parent gives the theme and the transparent flag; AddChild links.
    explicit CJWindow(CJWindow* parent);
    CJWindow(CJWindow* parent, const DString& text);
    CJWindow(CJWindow* parent, const char* text);
    CJWindow(const CJWindow&) = delete;
    CJWindow& operator=(const CJWindow&) = delete;

    // --- theme, update, drawing -----------------------------------------------------
    virtual void SetSkinTheme(CSkinTheme* theme) { m_theme = theme; }
    virtual CSkinTheme* GetSkinTheme() { return m_theme; }
    // Updates the children front to back, then closes when asked to.
    virtual void Update(float seconds);
    // The base draws the children.
    virtual void Draw(CFrameInterface* frame);
    // Mixes what this window and its shown children draw from (place, size,
    // text, colours, opacity, activity, order) into `hash`. False when one of
    // them may draw differently with no input and no change of that state (a
    // caret, an animation, a clock), or is not known not to: then the game
    // draws every frame.
    bool MixStillState(uint64_t& hash);
    // The window's own part of MixStillState: false unless a class knows it
    // draws the same while nothing changes; such a class mixes in what else it
    // draws from, and says so with JWINDOW_STILL_STATE.
    virtual bool MixOwnStillState(uint64_t& hash);
    // The class that answers for the window's still state: MixStillState
    // mixes only while it is the window's own class. A class that draws more
    // than its base, or otherwise, is drawn every frame until it says how its
    // picture stands still (JWINDOW_STILL_STATE), never left stale by its
    // base's answer.
    virtual const std::type_info& StillStateClass() const { return typeid(CJWindow); }
    // True: the text draws dimmed.
    virtual bool IsTracking() { return false; }
    // Closes at the end of the next Update.
    virtual void CloseLater() { m_closeRequested = true; }
    // Destroy; a derived window may refuse with false.
    virtual bool Close();
    // Cancels captured buttons and unlinks the window; it is deleted once
    // the passes are over (JWindow_DeleteClosedWindows). Once only.
    virtual void Destroy();
    // Destroy has run: the window waits for deletion.
    bool IsClosed() const { return m_closed; }
    // It or a window it lies in is closed.
    bool IsInClosedWindow() const;
    // The id its handles keep (ui/WindowHandle.h); never reused.
    uint64_t GetWindowId() const { return m_windowId; }
    // Closes the children back to front; false when one refuses.
    virtual bool CloseAllChildren();
    // A one-pixel ring just outside the rectangle, in the parent's coordinates.
    virtual void DrawOutline(CFrameInterface* frame, const CColor& color);

    // --- input (button 0-4, points on the screen) ----------------------------------------------------
    // The children are asked front to back; a shown modal child ends the
    // walk and takes the press, release, wheel or key whether it used it or
    // not, so nothing beneath it (its parent's own handling included) acts.
    virtual bool OnDoubleClick(int button, const MousePoint& point, bool* taken);
    virtual bool OnMouseDown(int button, const MousePoint& point);
    virtual bool OnMouseUp(int button, const MousePoint& point);
    virtual void OnMouseRepeat(int button, const MousePoint& point) { OnMouseDown(button, point); }
    virtual bool OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor);
    // True captures the button: moves then come here until the release.
    virtual bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor);
    // The release of a captured button.
    virtual void OnClick(const MousePoint& point, uint32_t buttons);
    virtual void OnCaptureCancelled(uint32_t buttons);
    virtual bool BroadcastToChildren(uint32_t a, uint32_t b);
    virtual bool OnMouseWheel(int steps, const MousePoint& point);
    virtual bool OnKeyDown(int key);
    virtual bool OnHotKey(int key);
    virtual bool ActivateByHotKey() { return false; }
    virtual void SetActive(bool active);
    virtual void OnVisibilityChanged(bool) {}
    // Codes: WindowNotify.
    virtual void OnChildNotify(CJWindow* child, int code);
    // doIt 0 only asks whether the command could run.
    virtual bool Cut(bool doIt);
    virtual bool Copy(bool doIt);
    virtual bool Paste(bool doIt);
    virtual bool Delete(bool doIt);
    virtual void SetVisible(bool show, bool passFocus);
    virtual bool IsVisible() { return m_visible; }
    // The part of the screen the window paints over with pixels of its own
    // when it is drawn, whatever was drawn beneath it (within its visible
    // rectangle, when the window and its ancestors are drawn whole: shown and
    // not faded); false when there is none.
    virtual bool GetOpaqueScreenRect(FrameRect* out);
    // The screen rectangle the window's drawing stays inside, its shown
    // children's included: its rectangle, widened where a look draws beyond.
    FrameRect GetDrawingBounds();
    // Widens bounds to where the window's own drawing reaches beyond its
    // rectangle.
    virtual void IncludeOwnDrawing(FrameRect&) {}
    virtual bool IsShown();
    virtual void UpdateEnabledState();
    virtual bool IsActive();

    // --- the tree ------------------------------------------------------------------------
    // While one lives, the window's rectangle changes (as it grows to take in
    // each new row) are not passed down to the children it already has; its
    // end passes the rectangle down once. Adding N rows under one costs N
    // placements, not N². The window's own size stays current throughout,
    // and each new child is placed against it as it is added.
    class ChildLayoutBatch
    {
    public:
        explicit ChildLayoutBatch(CJWindow* window);
        ~ChildLayoutBatch();
        ChildLayoutBatch(const ChildLayoutBatch&) = delete;
        ChildLayoutBatch& operator=(const ChildLayoutBatch&) = delete;

    private:
        CJWindow* m_window;
    };
    virtual void AddChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                          uint32_t flags);
    virtual void AddChildInFront(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                                 uint32_t flags);
    virtual void RemoveChild(CJWindow* child);
    virtual void BringChildToFront(CJWindow* child);
    virtual void SendChildToBack(CJWindow* child);
    // Moves a child in the sibling order (the Tab order) to just before
    // another, or to the back when that is null or the front child; which
    // child is active does not change, so the front child itself stays.
    void MoveChildBefore(CJWindow* child, CJWindow* before);
    virtual CJWindow* GetNextTabStop();
    virtual CJWindow* GetPreviousTabStop();
    virtual void NotifyParent(int code);
    virtual bool IsScreenWindow() { return false; }
    // The name the interface trace gives the window: its text.
    virtual DString GetTraceTitle() { return m_text; }

    // --- text and hot keys ------------------------------------------------------------------
    virtual void SetHotKey(int character);
    virtual void SetHotKeyFromText(int character);
    virtual void SetShortcutKey(int key);
    virtual int GetHotKey() { return m_hotKey; }
    virtual void ClearHotKey();
    // '&' before a character makes it the hot key and underlines it; a
    // second '&' ends an underline without a hot key.
    virtual void SetText(const DString& text);
    virtual const char* GetTextCStr() { return m_text.CStr(); }
    virtual const DString& GetText() { return m_text; }
    virtual CFont* GetFont() { return m_font; }
    virtual void SetFont(CFont* font) { m_font = font; }
    virtual int GetTextAsInt() { return m_text.ToInt(); }
    virtual float GetTextAsFloat() { return float(m_text.ToFloat()); }
    virtual void SetTextFromInt(int value);
    virtual void SetTextFromFloat(float value);

    // --- colours -------------------------------------------------------------------------------
    virtual void SetColor1(const CColor& color) { m_color1 = color; }
    virtual void SetColor1RGB(uint8_t red, uint8_t green, uint8_t blue) { m_color1.Set(red, green, blue, 255); }
    virtual const CColor& GetColor1() { return m_color1; }
    virtual void SetColor2(uint8_t red, uint8_t green, uint8_t blue) { m_color2.Set(red, green, blue, 255); }
    virtual void SetTextColor(const CColor& color) { m_textColor = color; }
    virtual const CColor& GetTextColor() { return m_textColor; }
    virtual void SetColor4(uint8_t red, uint8_t green, uint8_t blue) { m_color4.Set(red, green, blue, 255); }
    virtual void SetColor5(uint8_t red, uint8_t green, uint8_t blue) { m_color5.Set(red, green, blue, 255); }
    virtual void SetColor6(uint8_t red, uint8_t green, uint8_t blue) { m_color6.Set(red, green, blue, 255); }

    // --- geometry ---------------------------------------------------------------------------
    // Stores the rectangle, derives the others and passes the change down.
    virtual void SetRect(const FrameRect& rect);
    virtual const FrameRect& GetRect() { return m_rect; }
    virtual void SetSize(int32_t width, int32_t height);
    // Heights and widths of the decoration the placements leave free.
    virtual int32_t GetNonClientHeight() { return 0; }
    virtual int32_t GetNonClientWidth() { return 0; }
    virtual void Place(WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y, uint32_t flags);
    // Grows (never shrinks) to take the child in, with the margin in units
    // (-1000: the window's margin).
    virtual void GrowToFit(CJWindow* child, int32_t margin);
    virtual bool HasChildren() { return m_firstChild != nullptr; }
    virtual void DiscardReplacedWindows() {}
    virtual void NotifyChildrenWhileVisible();
    // Point in the window's own coordinates.
    virtual CSequence* GetCursor(const MousePoint& point);
    // Asks the parent; the screen window ends the question.
    virtual bool UpdateTooltip(const MousePoint& point);
    virtual CFrameInterface* GetBackgroundTexture();
    virtual bool WantsHotKey() { return false; }
    virtual bool IsNavigable() { return false; }
    // Alignment: TextAlign.
    virtual void DrawText(CFrameInterface* frame, int32_t x, int32_t y, int alignment);

    // --- scrolling and saved placement -------------------------------------------------------
    // Creates, docks and removes the bars the content needs and keeps their
    // ranges and positions with the scroll state.
    virtual void UpdateScrollBars();
    // Section null: the window's text. The destructor saves what was loaded.
    virtual void LoadPlacement(const char* section, bool withSize);
    virtual void SavePlacement(const char* section, bool withSize);
    // Whether a window below, other than except and its subtree, has exactly
    // this screen rectangle.
    virtual bool IsPlaceTaken(const FrameRect& rect, CJWindow* except);
    // The section LoadPlacement was given (or took), null before it ran.
    const DString* GetPlacementSection() const { return m_hasPlacement ? &m_placementSection : nullptr; }

    // --- plain operations -----------------------------------------------------------------------
    // A content size of 0 is the window's own size in that direction.
    void SetScrollRange(int32_t contentWidth, int32_t contentHeight);
    // Clamped so that the view stays within the content.
    void SetScrollPosition(int32_t x, int32_t y);
    void SetScrollX(int32_t x);
    void SetScrollY(int32_t y);
    void SetScrollBarsEnabled(bool enable);
    int32_t GetClientWidth();
    int32_t GetClientHeight();
    // The visible part of the client area less the insets, measured from the
    // client area's top-left plus the scroll offset; false when none shows.
    bool GetVisibleClientRect(int32_t insetX, int32_t insetY, FrameRect* out);
    bool HasScrollState() const { return m_scroll != nullptr; }
    bool AreScrollBarsEnabled() const { return m_scroll && m_scroll->barsEnabled; }
    int32_t GetScrollX() const { return ScrollX(); }
    int32_t GetScrollY() const { return ScrollY(); }
    // The stored content size (0: not set).
    int32_t GetScrollContentWidth() const { return m_scroll ? m_scroll->contentWidth : 0; }
    int32_t GetScrollContentHeight() const { return m_scroll ? m_scroll->contentHeight : 0; }
    CJScrollBar* GetVerticalScrollBar() const { return m_scroll ? m_scroll->vertical : nullptr; }
    CJScrollBar* GetHorizontalScrollBar() const { return m_scroll ? m_scroll->horizontal : nullptr; }
    static constexpr int32_t kScrollBarThickness = 15;

    void ClearText() { SetText(DString()); }
    void SetTextCStr(const char* text) { SetText(DString(text)); }
    int SetTextString(const DString& text)
    {
        SetText(text);
        return 0;
    }
    void SetTextChar(char16_t character) { SetText(DString(character, 1)); }

    void SetWidth(int32_t width) { SetSize(width, Height()); }
    void SetHeight(int32_t height) { SetSize(Width(), height); }
    void SetPosition(int32_t x, int32_t y);
    void SetX(int32_t x) { SetPosition(x, m_rect.top); }
    void SetY(int32_t y) { SetPosition(m_rect.left, y); }
    void SetRectXYWH(int32_t x, int32_t y, int32_t width, int32_t height);
    void CenterHorizontallyInParent();
    void AlignRightInParent();
    // Narrows the window to the text's width; never widens.
    void LimitWidthToText(const DString& text);
    // Puts the run first .. last side by side in one row.
    void LayoutChildrenInRows(CJWindow* first, CJWindow* last, int32_t leftMargin, bool atBottom, bool equalWidths,
                              int32_t spacing);
    // Widens the run first .. last to its widest, keeping the edges the
    // TextAlign mode names (the last always keeps its left).
    static void AlignColumns(CJWindow* first, CJWindow* last, int mode);
    static bool RectsOverlap(const FrameRect& a, const FrameRect& b);

    CJWindow* GetParent() const { return m_parent; }
    CJWindow* GetFirstChild() const { return m_firstChild; }
    CJWindow* GetLastChild() const { return m_lastChild; }
    CJWindow* GetNextSibling() const { return m_next; }
    CJWindow* GetPreviousSibling() const { return m_prev; }
    CJWindow* GetRootWindow();
    // The root when it is a screen window, else null.
    CScreenWindow* GetScreenWindow();
    CJWindow* FindChildByText(const DString& text);
    // Point in this window's content coordinates.
    CJWindow* FindChildAt(const MousePoint& point);

    void OpenWindow(CJWindow* window, WindowPlacement placement);
    void OpenModalWindow(CJWindow* window, WindowPlacement placement);
    // A modal message dialog with one "OK", made with the owner as its
    // parent and opened centred as the owner's OpenWindow opens windows.
    // The mode has no effect.
    static void OpenMessageBox(CJWindow* owner, const DString& title, const DString& text, int mode);
    void OpenModalMessageBox(const DString& title, const DString& text);

    // Whether the visible part of the window holds the screen point.
    bool HoldsScreenPoint(const MousePoint& point) const;
    const FrameRect& GetScreenRect() const { return m_screenRect; }
    const FrameRect& GetVisibleScreenRect() const { return m_visibleScreenRect; }
    const FrameRect& GetVisibleContentRect() const { return m_visibleContentRect; }
    int32_t GetContentWidth() const { return m_contentWidth; }
    int32_t GetContentHeight() const { return m_contentHeight; }
    int32_t Width() const { return m_rect.right - m_rect.left; }
    int32_t Height() const { return m_rect.bottom - m_rect.top; }
    // The layout unit: the font's line height / 5.
    int32_t GetUnit();
    int32_t GetMargin() const { return m_margin; }
    int32_t GetSpacing() const { return m_spacing; }
    int32_t GetBevelWidth() const { return m_bevelWidth; }
    void SetMargin(int32_t margin) { m_margin = int8_t(margin); }
    void SetSpacing(int32_t spacing) { m_spacing = int8_t(spacing); }
    // n units, also as the toolkit's default.
    void SetBevelWidth(int32_t n);
    uint32_t GetDefaultFlags() const { return m_defaultFlags; }
    void SetDefaultFlags(uint32_t flags) { m_defaultFlags = flags; }

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabledFlag() const { return m_enabled; }
    // Also false when the direct parent is disabled.
    bool IsEnabled() const { return m_enabled && (!m_parent || m_parent->m_enabled); }
    bool IsActiveFlag() const { return m_active; }
    void SetModal(bool modal) { m_modal = modal; }
    bool IsModal() const { return m_modal; }
    // A window opened beside the work (a selection's property window) in
    // front but without the keyboard: keys and hot keys pass it by until a
    // press lands in it.
    void SetKeysWaitForPress(bool wait) { m_keysWaitForPress = wait; }
    bool KeysWaitForPress() const { return m_keysWaitForPress; }
    // A window that takes typed characters as text (a field): while it has
    // the keyboard, a character it refuses presses no hot key.
    virtual bool TakesTypedCharacters() const { return false; }
    // The deepest window of the active front chain that takes keys: this
    // window when no child of it has the keyboard.
    CJWindow* GetKeyboardWindow();
    // True when the typed key of that number (KeyboardState) was typed
    // before this window was made, or before the key or click that made it
    // (KeyboardState::SetInputMark): a box does not take it.
    bool CameAfterKey(uint32_t keyNumber) const { return keyNumber <= m_typedKeysAtStart; }
    // The window and everything below it.
    void SetTransparent(bool transparent);
    bool IsTransparent() const { return m_transparent; }
    void SetTabStop(bool on) { m_tabStop = on; }
    bool IsTabStop() const { return m_tabStop; }
    void SetOutlined(bool on) { m_outlined = on; }
    void SetMovesWhileDisabled(bool on) { m_movesWhileDisabled = on; }
    void SetTooltipWithChildren(bool on) { m_tooltipWithChildren = on; }
    void SetHotKeyOnItself(bool on) { m_hotKeyOnItself = on; }
    void SetParseAmpersand(bool on) { m_parseAmpersand = on; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    float GetOpacity() const { return m_opacity; }
    bool IsFirstPaintDone() const { return m_firstPaintDone; }
    bool IsCloseRequested() const { return m_closeRequested; }
    uint8_t GetHotKeyPosition() const { return m_hotKeyPosition; }
    uint8_t GetHotKeyLength() const { return m_hotKeyLength; }
    uint32_t GetCapturedButtons() const { return m_capturedButtons; }
    const CColor& GetColor2() const { return m_color2; }
    const CColor& GetColor4() const { return m_color4; }
    const CColor& GetColor5() const { return m_color5; }
    const CColor& GetColor6() const { return m_color6; }

    // Drags that begin only past a squared distance from the press point.
    bool GetDragOffset(const MousePoint& point, const MousePoint& delta, MousePoint* offset, uint32_t threshold);
    // Ends the capture: pointer back on the press point, a move dispatched,
    // OnCaptureCancelled.
    void ReleaseMouse();
    // Repeats of the button being delivered; 0 takes the system's setting.
    void ScheduleMouseRepeat(uint32_t delayMs, uint32_t rateMs);
    bool IsMouseRepeatDue();
    // False without children or when no tab stop is found.
    bool FocusNextChild() { return FocusChild(true); }
    bool FocusPreviousChild() { return FocusChild(false); }
    // Gives each child that wants one a free letter of its own text.
    void AssignHotKeys();

    void ShowTooltip(bool preferBox, int32_t underlineStart, const DString& text, int32_t x, int32_t y,
                     int32_t underlineLength);
    void ShowTooltipText(bool preferBox, const DString& text, int32_t x, int32_t y);

    // Unless the window is transparent: the background texture tiled over
    // the rectangle (own coordinates), lined up with the window's origin.
    void FillWithBackgroundTexture(CFrameInterface* frame, const FrameRect& rect);

    // A bevel of (line height / 5) rings inside the rectangle; sides: 2 top,
    // 1 left, 4 right, 8 bottom. The two colours are not used.
    static void DrawBevel(CFont* font, CFrameInterface* frame, const FrameRect& rect, const CColor& a, const CColor& b,
                          bool raised, uint32_t sides, bool strong);

    // The cursor table (23 entries). The list defaults to the sequence list.
    static void RegisterCursor(int index, const char* sequenceName, VirtualArrayBase* list);
    // The entry, or entry 0 when it is empty or out of range.
    static CSequence* GetWindowCursor(int index);
    static CSequence* GetDefaultWindowCursor() { return GetWindowCursor(0); }

    // The pair a new-expression uses (the delete only for a constructor
    // that throws); no window ends through it.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }

protected:
    // A window ends through Close or Destroy alone: the closed windows'
    // queue deletes it (JWindow_DeleteClosedWindows), or its parent as the
    // parent goes. Every delete of a window of any class calls the operator
    // below, so the compiler refuses one outside the window classes and the
    // queue, however the pointer is spelt or held (a std::unique_ptr too).
    virtual ~CJWindow();
    static void operator delete(CJWindow* window, std::destroying_delete_t);
    friend void JWindow_DeleteClosedWindows();
    // The root, which deletes the tree as it goes.
    friend class CScreenWindow;
    // Tests end their own windows at once (ui/TestSeams.h).
    friend struct UiTestSeams;

    void Init(CJWindow* parent, const DString* text);
    // Draws the children back to front through the offset-clipped proxy.
    void DrawChildren(COffsetClippedProxyFrame& proxy);
    // The focus or plain outline a child has, in this window's coordinates.
    void DrawChildOutline(CFrameInterface& frame, CJWindow& child, bool focusVisible);
    // The steps shared by the mouse-down and double-click walks.
    bool WalkPress(int button, const MousePoint& point, bool* taken, bool bringToFront);
    // The keyboard-focus step of AddChild and AddChildInFront.
    static void FocusFirstTabStopOf(CJWindow* child);
    // The first visible tab stop along `step`, then from wrapStart up to
    // this window.
    CJWindow* FindTabStop(CJWindow* CJWindow::*step, CJWindow* wrapStart);
    // The focus-visible flag set, the front child's next (or previous) tab
    // stop brought to the front.
    bool FocusChild(bool forward);
    // The common part of AddChild and AddChildInFront: the focus step, the
    // link at the back or the front, and the placement.
    void LinkChild(CJWindow* child, bool inFront, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                   uint32_t flags);
    // The last step of LinkChild: the child placed as asked.
    void PlaceLinkedChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                          uint32_t flags);
    // Links the child just behind `before`, a child of this window.
    void LinkChildBehind(CJWindow* child, CJWindow* before);
    // Takes the child out of the sibling list; its parent stays set.
    void UnlinkChild(CJWindow* child);
    // The modal stack: the shown modal children at the front (hidden ones
    // skipped, `except` left out). Its last window, or null when the front
    // shown child is not modal. Nothing but a modal window goes in front of
    // it, so a modal dialog keeps the front and the input whatever opens,
    // closes or hides beneath it, and a close hands the front to the next.
    CJWindow* LastOfModalStack(const CJWindow* except) const;
    // kAtMouse: at the mouse, kept inside the parent.
    void PlaceAtMouse(int32_t dx, int32_t dy, int32_t pw, int32_t ph, int32_t* outLeft, int32_t* outTop);

    // Made on first need and deleted whenever every field is 0 or null.
    struct ScrollState
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t contentWidth = 0;
        int32_t contentHeight = 0;
        bool barsEnabled = false;
        CJScrollBar* vertical = nullptr;
        CJScrollBar* horizontal = nullptr;

        bool IsEmpty() const
        {
            return !x && !y && !contentWidth && !contentHeight && !barsEnabled && !vertical && !horizontal;
        }
    };

    int32_t ScrollX() const { return m_scroll ? m_scroll->x : 0; }
    int32_t ScrollY() const { return m_scroll ? m_scroll->y : 0; }
    ScrollState& EnsureScrollState();
    void DeleteScrollStateIfEmpty();
    // The steps of UpdateScrollBars for one bar: made or deleted as shown,
    // then docked with its range and position.
    void MakeOrDropScrollBar(bool vertical, bool shown);
    void PlaceScrollBar(bool vertical);
    // The scroll-bar corner of a window with both bars.
    void DrawScrollBarCorner(CFrameInterface* frame);

    FrameRect m_rect{0, 0, 0, 0};
    FrameRect m_visibleScreenRect{0, 0, 0, 0};
    FrameRect m_screenRect{0, 0, 0, 0};
    int32_t m_contentWidth = 0;
    int32_t m_contentHeight = 0;
    FrameRect m_visibleContentRect{0, 0, 0, 0};
    uint32_t m_defaultFlags = 0;
    uint32_t m_childLayoutBatches = 0; // ChildLayoutBatch
    CSkinTheme* m_theme = nullptr;
    DString m_text;
    uint8_t m_hotKeyPosition = kNoHotKeyPosition;
    uint8_t m_hotKeyLength = 0;
    uint8_t m_hotKey = 0;
    bool m_active = false;
    bool m_tabStop = false;
    bool m_tooltipWithChildren = false;
    bool m_hotKeyOnItself = false;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_movesWhileDisabled = false;
    bool m_outlined = false;
    bool m_modal = false;
    bool m_keysWaitForPress = false;
    uint32_t m_typedKeysAtStart = 0;
    bool m_transparent = false;
    bool m_firstPaintDone = false;
    uint8_t m_capturedButtons = 0;
    float m_opacity = 1.0f;
    MousePoint m_pressPoint{0, 0};
    uint32_t m_dragDistance = 0;
    int8_t m_margin = -1;
    int8_t m_spacing = -1;
    int8_t m_bevelWidth = 0;
    bool m_parseAmpersand = true;
    CFont* m_font = nullptr;
    CColor m_color1;
    CColor m_color2;
    CColor m_textColor;
    CColor m_color4;
    CColor m_color5;
    CColor m_color6;
    CJWindow* m_parent = nullptr;
    CJWindow* m_firstChild = nullptr;
    CJWindow* m_lastChild = nullptr;
    CJWindow* m_next = nullptr;
    CJWindow* m_prev = nullptr;
    bool m_closeRequested = false;
    bool m_closed = false;
    uint64_t m_windowId = 0;
    ScrollState* m_scroll = nullptr;
    // Set by LoadPlacement; the destructor saves under it.
    DString m_placementSection;
    bool m_hasPlacement = false;
    bool m_placementWithSize = false;
};

// The INI file the windows' placements live in (".\Pellorin Editor.ini" in the game).
void SetWindowSettingsFile(const char* file);
const char* GetWindowSettingsFile();

// Lower case of a typed character (ASCII letters).
int JWindow_ToLower(int character);

// Whether a window inside this one (not the window itself) is modal and
// shown: a dialog or a report box that has the keys until it is answered.
bool JWindow_HoldsModal(CJWindow* window);
