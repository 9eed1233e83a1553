#pragma once
// Skin themes decide how the toolkit's windows look: a theme sets up every
// new window (fonts, colours, spacing), supplies its background texture and
// makes the look objects that draw buttons, labels and dialog frames.
// CSkinTheme is the interface; CJWindowClassicTheme is the built-in theme
// that needs no data.
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CFrameInterface;
class CJButton;
class CJDialog;
class CJStaticText;
class CJWindow;
class CSkinButtonLook;
class CSkinDialogFrameLook;
class CSkinStaticTextLook;

class CSkinTheme : public CObject
{
    DECLARE_CLASS(CSkinTheme)
public:
    CSkinTheme();
    ~CSkinTheme() override;

    // Called once for every window, after its default font and colours are
    // set; what it leaves alone keeps the window's defaults.
    virtual void InitWindow(CJWindow* window, CJWindow* parent) = 0;
    // Null lets the window fall back to the toolkit's window textures.
    virtual CFrameInterface* GetWindowTexture(CJWindow* window) = 0;
    // New looks, owned by the control that asked.
    virtual CSkinButtonLook* CreateButtonLook(CJButton* button) = 0;
    virtual CSkinStaticTextLook* CreateStaticTextLook(CJStaticText* label) = 0;
    virtual CSkinDialogFrameLook* CreateDialogFrameLook(CJDialog* dialog) = 0;
};

class CJWindowClassicTheme : public CSkinTheme
{
    DECLARE_CLASS(CJWindowClassicTheme)
public:
    CJWindowClassicTheme();
    ~CJWindowClassicTheme() override;

    // A window with a parent takes the parent's font.
    void InitWindow(CJWindow* window, CJWindow* parent) override;
    // Always null: classic windows use the toolkit's textures.
    CFrameInterface* GetWindowTexture(CJWindow* window) override;
    // The classic looks.
    CSkinButtonLook* CreateButtonLook(CJButton* button) override;
    CSkinStaticTextLook* CreateStaticTextLook(CJStaticText* label) override;
    CSkinDialogFrameLook* CreateDialogFrameLook(CJDialog* dialog) override;
};

// The classic theme, made on the first call and kept to the end.
CSkinTheme* GetDefaultSkinTheme();
