#pragma once
// A number field: a digits-only edit box with an up and a down arrow beside
// it. The arrows (held: repeated), Up and Down, the wheel and a drag with the
// right button step the value, clamped to optional limits. The entry's text
// is its edit box's text; every change runs the change action, then tells
// the parent with code 1.
#include "ui/CJWindow.h"

class BoundMethodAction;
class CJButton;
class CJEditBox;

class CJNumberEntry : public CJWindow
{
public:
    // The sample text sets the edit box's width ("19999" by default).
    explicit CJNumberEntry(CJWindow* parent);
    CJNumberEntry(CJWindow* parent, const char* text, const char* sample);
    CJNumberEntry(CJWindow* parent, const DString& text, const char* sample);
    ~CJNumberEntry() override;

    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    bool OnMouseWheel(int steps, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    void OnChildNotify(CJWindow* child, int code) override;
    // Its edit box and arrows draw it.
    bool MixOwnStillState(uint64_t&) override { return true; }
    JWINDOW_STILL_STATE(CJNumberEntry);
    // The edit box's paste, its characters typed one by one through its
    // filters, announced as one change: the whole pasted number is checked,
    // not each of its beginnings. A character the box refuses refuses the
    // paste: the text goes back, and the box's word says why.
    bool Paste(bool doIt) override;
    // The same for a text given: what a paste of it would do.
    void PasteText(const DString& text);
    // The focus inside the entry stays on the edit box, whatever is given.
    void BringChildToFront(CJWindow* child) override;
    void SetText(const DString& text) override;
    const char* GetTextCStr() override;
    const DString& GetText() override;
    int GetTextAsInt() override;
    float GetTextAsFloat() override;
    bool UpdateTooltip(const MousePoint& point) override;

    // The value plus delta, clamped to the limits with the error sound.
    void AddStep(float delta);

    // Both 0: no limits.
    void SetLimits(float minimum, float maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    void SetStep(float step) { m_step = step; }
    float GetStep() const { return m_step; }
    // The entry owns the action and deletes the one replaced.
    void SetChangeAction(BoundMethodAction* action);
    void SetTooltip(const DString& text, int mode);

    CJEditBox* GetEditBox() const { return m_editBox; }
    CJButton* GetUpButton() const { return m_upButton; }
    CJButton* GetDownButton() const { return m_downButton; }

private:
    void Build(const char* sample);
    // The change action, then the notice.
    void AnnounceChange();

    CJEditBox* m_editBox = nullptr;
    CJButton* m_upButton = nullptr;
    CJButton* m_downButton = nullptr;
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
    float m_step = 1.0f;
    BoundMethodAction* m_changeAction = nullptr;
    // While a paste types: changes are held, then announced once.
    bool m_holdingChanges = false;
    bool m_changeHeld = false;
    DString m_tooltipText;
    int m_tooltipMode = 0;
};
