#pragma once
// A one-line text field: the window text is the edited text, with a caret,
// a selection, insert and overwrite modes, the clipboard, a password display
// and input filters. Refused input plays the error sound; every accepted
// change tells the parent with code 1, a text set by SetText tells nobody.
#include "ui/CJWindow.h"

class CJEditBox : public CJWindow
{
public:
    explicit CJEditBox(CJWindow* parent);
    CJEditBox(CJWindow* parent, const DString& text);

    void Draw(CFrameInterface* frame) override;
    // The text as shown, its scroll and the note; false while the caret
    // blinks or a refusal shows for its moment.
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJEditBox);
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    bool OnKeyDown(int key) override;
    bool TakesTypedCharacters() const override { return true; }
    // Focus selects the whole text and starts a typing that CancelTyping
    // can take back.
    void SetActive(bool active) override;
    // A password box never puts its text on the clipboard.
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    // Types the text's characters one by one through the filters, as Paste
    // types the clipboard's.
    void TypeText(const DString& text);
    bool Delete(bool doIt) override;
    // Taken literally (no '&' hot key); selects the whole text.
    void SetText(const DString& text) override;
    CSequence* GetCursor(const MousePoint& point) override;

    // The range check of the whole text; a refusal plays the error sound.
    virtual bool Validate(const DString& text);

    void SetForbiddenCharacters(const char* characters);
    void SetEditable(bool editable) { m_editable = editable; }
    void SetDigitsOnly(bool on) { m_digitsOnly = on; }
    void SetUpperCase(bool on) { m_upperCase = on; }
    // 0: no limit.
    void SetMaxLength(uint8_t length) { m_maxLength = length; }
    // Both 0: no range check.
    void SetRange(float minimum, float maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    void SetClipboardEnabled(bool on) { m_clipboard = on; }
    void SetShowCaret(bool on) { m_showCaret = on; }
    void SetBevel(bool on) { m_bevel = on; }
    void SetPassword(bool on) { m_password = on; }

    // Whether the text differs from what it was when the box took the focus
    // (or at the last AcceptTyping).
    bool HasTyping() const { return m_text.Compare(m_typingStart) != 0; }
    // The text as it was when the box took the focus, the parent told (code 1).
    void CancelTyping();
    // The text as it is becomes what a cancel goes back to.
    void AcceptTyping();
    // Which typing the box is in: a new number, unique in the run, each time
    // one starts (the focus taken, AcceptTyping, a key typed or a text
    // pasted over the whole text).
    uint32_t GetTypingRun() const { return m_typingRun; }

    // The word shown for the last refused character while it shows (a
    // moment after the refusal, until an accepted edit; the later characters
    // of a paste keep it), else empty.
    const DString& GetRefusal() const;
    // A word its owner puts beside the field until it takes it back (a
    // value refused whole: why), shown while no refusal word shows.
    void SetNote(const DString& note) { m_note = note; }
    const DString& GetNote() const { return m_note; }
    // The refusal word while the field has the focus, else the note.
    const DString& GetShownWord() const;
    // Where that word shows, in screen coordinates: whole, just below the
    // field (above it where the screen ends), moved in to fit `screen`.
    FrameRect GetWordBox(const FrameRect& screen) const;
    // Drawn by the screen window over the tree, in its coordinates, so that
    // a narrow field or the edge of its window does not cut it off.
    void DrawWord(CFrameInterface* frame, const FrameRect& screen);

    bool IsEditable() const { return m_editable; }
    bool IsPassword() const { return m_password; }
    uint32_t GetCaret() const { return m_caret; }
    uint32_t GetSelectionStart() const { return m_selectionStart; }
    uint32_t GetSelectionEnd() const { return m_selectionEnd; }
    int32_t GetTextScroll() const { return m_textScroll; }

    // One mode for every edit box of the run; true (insert) at start.
    static bool IsInsertMode();
    static void SetInsertMode(bool insert);

private:
    void Setup();
    bool HasSelection() const { return m_selectionStart != m_selectionEnd; }
    uint32_t SelectionLow() const { return m_selectionStart < m_selectionEnd ? m_selectionStart : m_selectionEnd; }
    uint32_t SelectionHigh() const { return m_selectionStart < m_selectionEnd ? m_selectionEnd : m_selectionStart; }
    // Caret and selection end at `position`; the start follows unless the
    // selection is being extended.
    void MoveCaret(uint32_t position, bool extend);
    void SelectAll();
    // A new typing run when the selection holds the whole text.
    void BeginAfreshIfWholeSelected();
    // The text as drawn and measured: one '*' per character in password mode.
    DString DisplayedText() const;
    // The character position under a screen point.
    uint32_t PositionAt(const MousePoint& point);
    // Removes the selection, or the character at the caret; notifies when told.
    void DeleteSteps(bool notify);
    // The end of an edit by key: the previous text back when the range
    // check refuses the new one, else the notice.
    bool FinishEdit(const DString& before);
    // The error sound, and the word shown for a moment.
    void Refuse(const DString& word);
    bool TypeCharacter(int key, const DString& before);
    // Moves the scroll offset so that the caret's extent [x, x + width) shows.
    void KeepCaretVisible(int32_t caretX, int32_t caretWidth, int32_t textWidth, int32_t innerWidth);
    // Selection, text and caret laid out in the inner rectangle.
    void DrawContent(CFrameInterface* frame, const FrameRect& inner);

    uint32_t m_caret = 0;
    uint32_t m_selectionStart = 0;
    uint32_t m_selectionEnd = 0;
    int32_t m_textScroll = 0;
    bool m_digitsOnly = false;
    DString m_forbidden;
    DString m_typingStart;
    uint32_t m_typingRun = 0;
    DString m_refusal;
    uint32_t m_refusalTick = 0;
    DString m_note;
    // Deactivated with its window while it had the window's focus.
    bool m_leftWithWindow = false;
    uint8_t m_maxLength = 0;
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
    bool m_upperCase = false;
    bool m_clipboard = true;
    bool m_editable = true;
    bool m_showCaret = true;
    // When typing or a caret move last happened; the caret stays lit a blink
    // period after it, so it never hides under the hands of a typist.
    uint32_t m_caretMoveTick = 0;
    bool m_caretMoved = false;
    bool m_bevel = true;
    bool m_password = false;
    // While Paste types the clipboard's characters.
    bool m_pasting = false;
};
