#pragma once
// The classic theme's looks: bevelled buttons over the parent's texture, a
// label look that changes nothing, and a bevelled dialog frame with a title
// band.
#include "ui/CSkinLook.h"

class CJButton;
class CJWindow;
class CSkinTheme;

class CClassicButtonLook : public CSkinButtonLook
{
public:
    CClassicButtonLook(CJButton* button, CSkinTheme* theme) : m_button(button), m_theme(theme) {}
    void Draw(CFrameInterface* frame) override;
    void FitToText() override;

private:
    CJButton* m_button;
    CSkinTheme* m_theme;
};

class CClassicStaticTextLook : public CSkinStaticTextLook
{
public:
    CClassicStaticTextLook(CJWindow* label, CSkinTheme* theme) : m_label(label), m_theme(theme) {}

private:
    [[maybe_unused]] CJWindow* m_label;
    [[maybe_unused]] CSkinTheme* m_theme;
};

// Draws from the dialog's window fields only, so it serves any window.
class CClassicDialogFrameLook : public CSkinDialogFrameLook
{
public:
    CClassicDialogFrameLook(CJWindow* dialog, CSkinTheme* theme) : m_dialog(dialog), m_theme(theme) {}
    void Draw(CFrameInterface* frame) override;
    CFont* GetTitleFont() override;

private:
    CJWindow* m_dialog;
    [[maybe_unused]] CSkinTheme* m_theme;
};
