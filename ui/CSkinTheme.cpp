/*
 * Supplies the theme used when there is no skin data. Each Create method returns a new classic
 * look bound to the control and to this theme, while GetDefaultSkinTheme hands every caller the
 * same instance.
 */
#include "ui/CSkinTheme.h"

#include "ui/CClassicLooks.h"
#include "ui/CJButton.h"
#include "ui/CJDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CJWindow.h"

IMPLEMENT_ABSTRACT_CLASS(CSkinTheme, CObject, 0.0f, nullptr);
IMPLEMENT_CLASS(CJWindowClassicTheme, CSkinTheme, 0.0f, nullptr);

CSkinTheme::CSkinTheme()
{
    ConstructOwnPropertyValues();
}

CSkinTheme::~CSkinTheme()
{
    DestructOwnPropertyValues();
}

CJWindowClassicTheme::CJWindowClassicTheme()
{
    ConstructOwnPropertyValues();
}

CJWindowClassicTheme::~CJWindowClassicTheme()
{
    // Runs before the base destructor, so the calls of the two class levels unwind in the reverse
    // order of their constructors.
    DestructOwnPropertyValues();
}

void CJWindowClassicTheme::InitWindow(CJWindow* window, CJWindow* parent)
{
    // Only the font is inherited. Without a parent the window keeps the font it already has.
    if (window && parent)
        window->SetFont(parent->GetFont());
}

CFrameInterface* CJWindowClassicTheme::GetWindowTexture(CJWindow*)
{
    return nullptr;
}

CSkinButtonLook* CJWindowClassicTheme::CreateButtonLook(CJButton* button)
{
    return new CClassicButtonLook(button, this);
}

CSkinStaticTextLook* CJWindowClassicTheme::CreateStaticTextLook(CJStaticText* label)
{
    return new CClassicStaticTextLook(label, this);
}

CSkinDialogFrameLook* CJWindowClassicTheme::CreateDialogFrameLook(CJDialog* dialog)
{
    return new CClassicDialogFrameLook(dialog, this);
}

CSkinTheme* GetDefaultSkinTheme()
{
    // Never destroyed: windows may still point at it while the process ends.
    static CJWindowClassicTheme* theme = new CJWindowClassicTheme;
    return theme;
}
