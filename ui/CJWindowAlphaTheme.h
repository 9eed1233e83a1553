#pragma once
// The skin theme whose look is data: CAlphaSkinData names the fonts,
// colours, spacings and skin borders of windows and buttons, and the theme's
// looks draw those borders.
#include <cstdint>

#include "foundation/Color.h"
#include "ui/CSkinLook.h"
#include "ui/CSkinTheme.h"

class CFont;
class CSkinBorder;
struct FrameRect;

class CAlphaSkinData : public CObject
{
    DECLARE_CLASS(CAlphaSkinData)
public:
    CAlphaSkinData();
    ~CAlphaSkinData() override;
    static void RegisterProperties(CClassInfo& info);

    CSkinBorder* GetWindowBorder() const;
    CSkinBorder* GetButtonBorder() const;
    CSkinBorder* GetPressedButtonBorder() const;
    CSkinBorder* GetHoverButtonBorder() const;

    uint32_t m_generalFont = 0;
    CColor m_shortcutKeyHighlightColor;
    CColor m_backgroundColor;
    CColor m_selectColor;
    uint32_t m_staticTextFont = 0;
    uint32_t m_headingFont = 0;
    int32_t m_headingOffset = 0;
    int32_t m_spaceBetweenControls = 8;
    int32_t m_margin = 8;
    CObject* m_windowBorder = nullptr;
    CObject* m_listBoxBorder = nullptr;
    CObject* m_buttonBorder = nullptr;
    CObject* m_pressedButtonBorder = nullptr;
    CObject* m_hoverButtonBorder = nullptr;
    int32_t m_spaceAroundText = 2;
    bool m_applyTextOffsetWhenPressed = true;
};

// The general font (else the toolkit's default font), and the label and
// heading fonts (else the general font).
CFont* GetAlphaSkinGeneralFont(CAlphaSkinData* data);
CFont* GetAlphaSkinStaticTextFont(CAlphaSkinData* data);
CFont* GetAlphaSkinHeadingFont(CAlphaSkinData* data);

// The message type that takes a button's skin border away.
uint32_t RemoveButtonBorderMessageType();

class CJWindowAlphaTheme : public CSkinTheme
{
    DECLARE_CLASS(CJWindowAlphaTheme)
public:
    CJWindowAlphaTheme();
    ~CJWindowAlphaTheme() override;
    static void RegisterProperties(CClassInfo& info);

    void InitWindow(CJWindow* window, CJWindow* parent) override;
    // The window border's background texture, for active and inactive windows.
    CFrameInterface* GetWindowTexture(CJWindow* window) override;
    CSkinButtonLook* CreateButtonLook(CJButton* button) override;
    CSkinStaticTextLook* CreateStaticTextLook(CJStaticText* label) override;
    CSkinDialogFrameLook* CreateDialogFrameLook(CJDialog* dialog) override;

    // Background (when asked) and edges of the border over rect, which starts
    // at (0, 0) in the window's coordinates.
    static void DrawSkinBorder(CJWindow* window, CFrameInterface* frame, const FrameRect& rect, CSkinBorder* border,
                               bool drawBackground, bool specialTopRight);

    CAlphaSkinData* GetSkinData() const;
    // Replaces the skin data (owned); null restores the defaults.
    void SetSkinData(CAlphaSkinData* data);

private:
    CObject* m_options = nullptr;
};

class CAlphaButtonLook : public CSkinButtonLook
{
public:
    CAlphaButtonLook(CJButton* button, CJWindowAlphaTheme* theme);
    bool HandleMessage(CMessage& message) override;
    void Draw(CFrameInterface* frame) override;
    void FitToText() override;
    // The border over the parent.
    void IncludeDrawing(CJWindow& window, FrameRect& bounds) override;
    bool IsBorderRemoved() const { return m_borderRemoved; }

private:
    CJButton* m_button;
    CJWindowAlphaTheme* m_theme;
    bool m_borderRemoved = false;
};

class CAlphaStaticTextLook : public CSkinStaticTextLook
{
public:
    CAlphaStaticTextLook(CJStaticText* label, CJWindowAlphaTheme* theme);

private:
    [[maybe_unused]] CJStaticText* m_label;
    [[maybe_unused]] CJWindowAlphaTheme* m_theme;
};

class CAlphaDialogFrameLook : public CSkinDialogFrameLook
{
public:
    CAlphaDialogFrameLook(CJDialog* dialog, CJWindowAlphaTheme* theme) : m_dialog(dialog), m_theme(theme) {}
    void Draw(CFrameInterface* frame) override;
    CFont* GetTitleFont() override;
    // The window border's background, unless the dialog is see-through.
    bool GetOpaqueRect(FrameRect* out) override;
    // The border over the parent, the heading above the dialog.
    void IncludeDrawing(CJWindow& window, FrameRect& bounds) override;

private:
    CJDialog* m_dialog;
    CJWindowAlphaTheme* m_theme;
};
