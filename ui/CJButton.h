#pragma once
// Push buttons. A button tracks a left press and clicks when it is
// released over it; a click plays the interface sound and runs the button's
// action or, without one, notifies the parent with code 0. Buttons may form
// radio groups (a ring through the group-next links) of which at most one
// member is checked. The theme's look draws the button.
#include "ui/CJWindow.h"

class BoundMethodAction;
class CMessage;
class CSkinButtonLook;

class CJButton : public CJWindow
{
public:
    explicit CJButton(CJWindow* parent);
    CJButton(CJWindow* parent, const char* text, CJButton* groupPartner);
    CJButton(CJWindow* parent, const DString& text, CJButton* groupPartner);
    ~CJButton() override;

    void Draw(CFrameInterface* frame) override;
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJButton);
    // Where the look draws beyond the button.
    void IncludeOwnDrawing(FrameRect& bounds) override;
    bool OnDoubleClick(int button, const MousePoint& point, bool* taken) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnMouseUp(int button, const MousePoint& point) override;
    void OnMouseRepeat(int button, const MousePoint& point) override;
    bool OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor) override;
    bool OnKeyDown(int key) override;
    bool ActivateByHotKey() override;
    void UpdateEnabledState() override;
    bool UpdateTooltip(const MousePoint& point) override;
    bool WantsHotKey() override { return true; }

    virtual bool HandleLookMessage(CMessage& message);
    virtual void SizeToText();
    virtual void SetTextAlignment(int alignment) { m_textAlignment = alignment; }
    virtual void SetChecked(int value);
    virtual int GetChecked() { return m_checked; }
    // True once after each press.
    virtual bool ConsumePress();
    virtual void Click();
    virtual void Press();
    // Whether the frame's pixel at the point (button coordinates) is opaque.
    virtual bool HitTestImage(const MousePoint& point, CFrameInterface* frame);
    virtual void PlayClickSound();
    virtual void OnPointerEnter() {}

    // The button owns the actions and deletes the ones replaced.
    void SetAction(BoundMethodAction* action);
    void SetDoubleClickAction(BoundMethodAction* action);
    void SetRightClickAction(BoundMethodAction* action);
    // A null frame clears that image and keeps the size.
    void SetImage(CFrameInterface* frame, bool pressedImage, bool centre);
    void SetBorderImage(CFrameInterface* frame) { m_borderImage = frame; }
    void SetDisabledImage(CFrameInterface* frame) { m_disabledImage = frame; }
    void SetTooltip(const DString& text, int mode);
    void SetTooltipText(const char* text, int mode);
    void SetAutoRepeat(bool on) { m_autoRepeat = on; }
    void SetDragStart(bool on) { m_dragStart = on; }
    void SetShowTextWithImage(bool on) { m_showTextWithImage = on; }
    void SetImageHitTest(bool on) { m_imageHitTest = on; }

    // What the looks read.
    bool IsPressed() const { return m_pressed; }
    bool IsPointerInside() const { return m_pointerInside; }
    // Drawn as under the pointer without it: the button a key would press.
    // Once told, the highlight alone draws it: a window that keeps one
    // highlighted button shows no second one under a pointer that rests.
    void SetHighlighted(bool on)
    {
        m_highlighted = on;
        m_highlightTold = true;
    }
    bool IsShownHovered() const { return m_highlightTold ? m_highlighted : m_pointerInside; }
    bool IsFlashing() const { return m_flash; }
    // Pressed with the pointer inside, flashing, or checked.
    bool IsShownDown();
    int GetTextAlignment() const { return m_textAlignment; }
    CFrameInterface* GetNormalImage() const { return m_normalImage; }
    CFrameInterface* GetPressedImage() const { return m_pressedImage; }
    CFrameInterface* GetBorderImage() const { return m_borderImage; }
    CFrameInterface* GetDisabledImage() const { return m_disabledImage; }
    bool IsImageCentred() const { return m_centreImage; }
    bool ShowsTextWithImage() const { return m_showTextWithImage; }
    CJButton* GetGroupNext() const { return m_groupNext; }
    const DString& GetTooltipText() const { return m_tooltipText; }
    BoundMethodAction* GetAction() const { return m_action; }

protected:
    // Press pending, flash when shown, then the action or NotifyParent(WindowNotify::kChosen).
    void PressSteps();
    // Broadcasts the named interface sound.
    static void BroadcastSound(const char* name);
    // The point (screen) inside the button, with the image hit test.
    bool IsInside(const MousePoint& point);
    CJButton* GetGroupPrevious();

    CSkinButtonLook* m_look = nullptr;

private:
    void Setup(CJButton* groupPartner);

    MousePoint m_buttonPressPoint{0, 0};
    bool m_dragStart = false;
    bool m_pressed = false;
    bool m_pointerInside = false;
    bool m_highlighted = false;
    bool m_highlightTold = false;
    bool m_pressPending = false;
    bool m_flash = false;
    int m_checked = 0;
    int m_textAlignment = 1;
    CJButton* m_groupNext = nullptr;
    CFrameInterface* m_normalImage = nullptr;
    CFrameInterface* m_pressedImage = nullptr;
    CFrameInterface* m_borderImage = nullptr;
    CFrameInterface* m_disabledImage = nullptr;
    bool m_centreImage = false;
    DString m_tooltipText;
    int m_tooltipMode = 1;
    int m_tooltipUnderline = -1;
    int m_tooltipUnderlineLength = 0;
    bool m_autoRepeat = false;
    BoundMethodAction* m_action = nullptr;
    BoundMethodAction* m_doubleClickAction = nullptr;
    BoundMethodAction* m_rightClickAction = nullptr;
    bool m_showTextWithImage = false;
    bool m_imageHitTest = true;
};

// Stays down while checked; in a group it is a radio button that a click
// cannot uncheck.
class CJToggleButton : public CJButton
{
public:
    JWINDOW_STILL_STATE(CJToggleButton);
    CJToggleButton(CJWindow* parent, const char* text, CJButton* groupPartner);
    CJToggleButton(CJWindow* parent, const DString& text, CJButton* groupPartner);

    bool ActivateByHotKey() override;
    void Click() override;
    void PlayClickSound() override;
};

// Flips on every click, also inside a group.
class CJSwitchButton : public CJButton
{
public:
    JWINDOW_STILL_STATE(CJSwitchButton);
    CJSwitchButton(CJWindow* parent, const DString& text, CJButton* groupPartner);

    void Click() override;
    void PlayClickSound() override;
};
