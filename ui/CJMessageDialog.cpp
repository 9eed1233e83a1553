/*
 * Builds a modal box from a label and a row of buttons, and routes each way of answering it to one
 * of those buttons. Build makes the label and the first button and opens the box last; AddButton
 * appends more and lays the row out again. A button with an action closes the box through the
 * action list made by ClosingAfter, while one without an action reports to OnChildNotify, which
 * closes it at once.
 */
#include "ui/CJMessageDialog.h"

#include <algorithm>

#include "images/CFont.h"
#include "objects/BoundMethodAction.h"
#include "shell/TypedKeys.h"
#include "ui/CJActionList.h"
#include "ui/CJButton.h"
#include "ui/CJStaticText.h"

namespace
{} // namespace

CJMessageDialog::CJMessageDialog(CJWindow* parent, const DString& title, const DString& text, CJWindow* openIn,
                                 const DString* buttonText, BoundMethodAction* action, bool closeAfterAction)
    : CJDialog(parent, title)
{
    Build(text, openIn, buttonText, action, closeAfterAction);
}

CJMessageDialog::CJMessageDialog(const char* title, CJWindow* parent, const char* text)
    : CJDialog(parent, DString(title ? title : ""))
{
    // The parent doubles as the window to open in; with a null parent the dialog is built but not
    // opened.
    Build(DString(text ? text : ""), parent, nullptr, nullptr, false);
}

void CJMessageDialog::Build(const DString& text, CJWindow* openIn, const DString* buttonText, BoundMethodAction* action,
                            bool closeAfterAction)
{
    m_equalWidths = true;
    SetModal(true);

    DString shown = text;
    // A text exactly 500 wide stays on its line, one of 501 is wrapped, and without a font nothing
    // is measured or wrapped.
    if (CFont* font = GetFont(); font && int32_t(font->GetTextWidthD(text, -1)) > kWrapWidth)
    {
        if (text.IsWide())
            font->WrapText(&shown, text, kWrapWidth);
        else
            font->WrapTextA(&shown, text.CStr(), kWrapWidth);
    }
    auto* label = new CJStaticText(this, shown);
    AddChild(label, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);

    auto* button = new CJButton(this, buttonText ? *buttonText : Dialog_OkText(), nullptr);
    if (action)
        button->SetAction(closeAfterAction ? ClosingAfter(action) : action);
    AddChild(button, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    button->SetHotKey(TypedKey::kEnter);
    m_defaultButton = button;
    m_buttons.push_back(button);

    if (openIn)
    {
        openIn->AddChild(this, WindowPlacement::kCentred, nullptr, kDefaultOffset, kDefaultOffset, 0);
        openIn->BringChildToFront(this);
    }
}

BoundMethodAction* CJMessageDialog::ClosingAfter(BoundMethodAction* action)
{
    auto* list = new CJActionList(action);
    // Closing waits for a later update because the dialog, its button and this list are all still
    // in use while the list runs.
    list->Add(new BoundMethodActionOf<CJWindow>(this, &CJWindow::CloseLater));
    return list;
}

CJButton* CJMessageDialog::AddButton(const DString& text, BoundMethodAction* action)
{
    auto* button = new CJButton(this, text, nullptr);
    if (action)
        button->SetAction(ClosingAfter(action));
    // The corner is only a provisional place; LayOutButtons moves the button into the row.
    AddChild(button, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_buttons.push_back(button);
    LayOutButtons();
    return button;
}

// Centres the row above the bottom margin. In a dialog 300 wide, buttons of 60 and 80 with a
// spacing of 10 both become 80, the total is 170, and they start at 65 and 155.
void CJMessageDialog::LayOutButtons()
{
    if (m_buttons.empty())
        return;
    int32_t widest = 0;
    for (CJButton* button : m_buttons)
        widest = std::max(widest, button->Width());
    const int32_t spacing = GetSpacing();
    int32_t total = 0;
    for (CJButton* button : m_buttons)
    {
        if (m_equalWidths)
            button->SetSize(widest, button->Height());
        total += button->Width();
    }
    total += spacing * int32_t(m_buttons.size() - 1);
    int32_t x = (Width() - total) / 2;
    const int32_t top = Height() - GetMargin() - m_defaultButton->Height();
    for (CJButton* button : m_buttons)
    {
        button->SetPosition(x, top);
        x += button->Width() + spacing;
    }
}

// The base window gets the key first, then the hot keys, so Enter and Escape reach the fallback
// below only when neither took them.
bool CJMessageDialog::OnKeyDown(int key)
{
    if (CJWindow::OnKeyDown(key))
        return true;
    if (CJWindow::OnHotKey(key))
        return true;
    CJButton* button = key == TypedKey::kEnter    ? m_defaultButton
                       : key == TypedKey::kEscape ? (m_cancelButton ? m_cancelButton : m_defaultButton)
                                                  : nullptr;
    if (!button)
        return false;
    // The press may close the dialog: nothing of it is touched afterwards.
    button->ActivateByHotKey();
    return true;
}

void CJMessageDialog::OnChildNotify(CJWindow* child, int code)
{
    // A button without an action ends the dialog.
    if (code == WindowNotify::kChosen)
    {
        // The base handler is skipped on this path, since the dialog may not outlast Close.
        Close();
        return;
    }
    CJWindow::OnChildNotify(child, code);
}
