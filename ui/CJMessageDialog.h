#pragma once
// A modal box with a text, wrapped past 500 pixels, and a row of buttons.
// The first button is the default one, pressed by Enter; Escape presses the
// cancel button, the default one unless another is named. A
// button without an action closes the dialog at once; one with an action
// runs it and, when asked, closes the dialog at its next update. What the
// user chose is known only through the action that ran.
#include <vector>

#include "ui/CJDialog.h"

class BoundMethodAction;

class CJMessageDialog : public CJDialog
{
public:
    // Opens in openIn (centred, in front) when it is given. A null button
    // text gives "OK"; the dialog owns the action.
    CJMessageDialog(CJWindow* parent, const DString& title, const DString& text, CJWindow* openIn,
                    const DString* buttonText, BoundMethodAction* action, bool closeAfterAction);
    // Opens in the parent with "OK" and no action.
    CJMessageDialog(const char* title, CJWindow* parent, const char* text);

    bool OnKeyDown(int key) override;
    void OnChildNotify(CJWindow* child, int code) override;

    // One more button in the row; with an action, the dialog closes after it.
    CJButton* AddButton(const DString& text, BoundMethodAction* action);

    CJButton* GetDefaultButton() const { return m_defaultButton; }
    // The button Escape presses, one of the row.
    void SetCancelButton(CJButton* button) { m_cancelButton = button; }

    // Texts wider than this are wrapped.
    static constexpr int32_t kWrapWidth = 500;

private:
    void Build(const DString& text, CJWindow* openIn, const DString* buttonText, BoundMethodAction* action,
               bool closeAfterAction);
    // The action, followed by this dialog's CloseLater.
    BoundMethodAction* ClosingAfter(BoundMethodAction* action);
    void LayOutButtons();

    CJButton* m_defaultButton = nullptr;
    CJButton* m_cancelButton = nullptr;
    bool m_equalWidths = true;
    // The buttons in the order they were added: the focus rotates the
    // children, so the row is not a run of siblings.
    std::vector<CJButton*> m_buttons;
};
