/*
 * Paints buttons and dialog frames from a set of stored fonts, colours, spacings and border
 * objects. The theme owns one such set, copies some values into a window in InitWindow, and hands
 * out look objects that draw for their control. A look keeps plain pointers to its control and
 * theme, so both must outlive it. Drawing asks the theme for the set afresh, so replaced borders
 * show at the next draw, while values copied earlier into a window, such as its font or bevel
 * width, stay until set again.
 */
#include "ui/CJWindowAlphaTheme.h"

#include "blit/BlitTypeRegistration.h"
#include "images/CBlitType.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/FrameList.h"
#include "images/TextAlign.h"
#include "objects/CBoolProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CMessage.h"
#include "objects/CObjectProperty.h"
#include "objects/ColorProperty.h"
#include "ui/CJButton.h"
#include "ui/CJDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CSkinBorder.h"
#include "ui/JWindowToolkit.h"
#include "ui/ScopedProxyClip.h"
#include "ui/TextFit.h"

IMPLEMENT_CLASS(CAlphaSkinData, CObject, 0.0f, &CAlphaSkinData::RegisterProperties);
IMPLEMENT_CLASS(CJWindowAlphaTheme, CSkinTheme, 0.0f, &CJWindowAlphaTheme::RegisterProperties);

namespace
{
constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
// How far above its window a dialog's heading may stand.
constexpr int32_t kHeadingRise = 100;

// Registered at load time, like the other message types.
const uint32_t s_removeButtonBorder = RegisterMessageType("Remove Button Border");

// The setting holds an index into FontList(), not a font pointer; FontItem turns it into a font
// whenever one is asked for.
CListItemProperty* FontProperty(const char* name, TypedMember<uint32_t> member)
{
    return new CListItemProperty(name, member, &FontList(), kShown, nullptr, {}, false);
}

// A null defaultClass, as for the pressed and hover borders, means no border of its own, and the
// button's Draw then keeps the ordinary one.
CObjectProperty* BorderProperty(const char* name, TypedMember<CObject*> member, CClassInfo* defaultClass)
{
    return new CObjectProperty(name, member, CSkinBorder::SGetClassInfo(), kShown, defaultClass, {});
}

// Index 0 stands for "no font chosen". With three fonts in the list, 1 and 2 give a font, while 0
// and 3 give null and send the caller to its fallback.
CFont* FontItem(uint32_t index)
{
    if (!index || index >= FontList().GetCount())
        return nullptr;
    return FontList().GetAt(index);
}

// Null, or an object of another class, comes back as null, which DrawSkinBorder takes as nothing
// to draw.
CSkinBorder* AsBorder(CObject* object)
{
    return dynamic_cast<CSkinBorder*>(object);
}

} // namespace

// The number is set during static initialisation, so another source file's static initialiser must
// not rely on this call.
uint32_t RemoveButtonBorderMessageType()
{
    return s_removeButtonBorder;
}

// --- skin data -----------------------------------------------------------------------------

void CAlphaSkinData::RegisterProperties(CClassInfo& info)
{
    using D = CAlphaSkinData;
    info.AddProperty(FontProperty("General Font", Member(&D::m_generalFont)));
    info.AddProperty(new ColorProperty("Shortcut Key Highlight Color", Member(&D::m_shortcutKeyHighlightColor), kShown,
                                       63, 154, 255, 255, nullptr));
    info.AddProperty(
        new ColorProperty("Background Color", Member(&D::m_backgroundColor), kShown, 0, 0, 0, 255, nullptr));
    info.AddProperty(new ColorProperty("Select Color", Member(&D::m_selectColor), kShown, 101, 91, 85, 255, nullptr));
    info.AddProperty(FontProperty("Static Text Control", Member(&D::m_staticTextFont)));
    info.AddProperty(FontProperty("Window/Window Heading Font", Member(&D::m_headingFont)));
    info.AddProperty(
        new CIntProperty("Window/Window Heading Offset", Member(&D::m_headingOffset), kShown, 0, {}, 0, 0));
    info.AddProperty(new CIntProperty("Window/Space Between Controls", "Pixels", Member(&D::m_spaceBetweenControls),
                                      kShown, 8, {}, 0, 0));
    info.AddProperty(new CIntProperty("Window/Margin", "Pixels", Member(&D::m_margin), kShown, 8, {}, 0, 0));
    info.AddProperty(
        BorderProperty("Window/Window Border", Member(&D::m_windowBorder), CAlphaSkinBorder::SGetClassInfo()));
    info.AddProperty(
        BorderProperty("ListBox/ListBox Border", Member(&D::m_listBoxBorder), CClassicSkinBorder::SGetClassInfo()));
    info.AddProperty(
        BorderProperty("Button/Button Border", Member(&D::m_buttonBorder), CClassicSkinBorder::SGetClassInfo()));
    info.AddProperty(BorderProperty("Button/Pressed Button Border", Member(&D::m_pressedButtonBorder), nullptr));
    info.AddProperty(BorderProperty("Button/Hover Button Border", Member(&D::m_hoverButtonBorder), nullptr));
    info.AddProperty(new CIntProperty("Button/Space Around Text", "Dialog Pixels", Member(&D::m_spaceAroundText),
                                      kShown, 2, {}, 0, 0));
    info.AddProperty(new CBoolProperty("Button/Apply Button Text Offset When Pressed",
                                       Member(&D::m_applyTextOffsetWhenPressed), kShown, true, {}));
}

// These colours, the member initialisers in the header and the defaults in RegisterProperties
// repeat the same values; change them together.
CAlphaSkinData::CAlphaSkinData()
    : m_shortcutKeyHighlightColor(63, 154, 255), m_backgroundColor(0, 0, 0), m_selectColor(101, 91, 85)
{
    ConstructOwnPropertyValues();
    m_windowBorder = new CAlphaSkinBorder;
    m_listBoxBorder = new CClassicSkinBorder;
    m_buttonBorder = new CClassicSkinBorder;
}

CAlphaSkinData::~CAlphaSkinData()
{
    DestructOwnPropertyValues();
}

CSkinBorder* CAlphaSkinData::GetWindowBorder() const
{
    return AsBorder(m_windowBorder);
}

CSkinBorder* CAlphaSkinData::GetButtonBorder() const
{
    return AsBorder(m_buttonBorder);
}

CSkinBorder* CAlphaSkinData::GetPressedButtonBorder() const
{
    return AsBorder(m_pressedButtonBorder);
}

CSkinBorder* CAlphaSkinData::GetHoverButtonBorder() const
{
    return AsBorder(m_hoverButtonBorder);
}

// Null data is allowed. The toolkit's default font is passed on unchecked, so callers still test
// the result for null.
CFont* GetAlphaSkinGeneralFont(CAlphaSkinData* data)
{
    CFont* font = data ? FontItem(data->m_generalFont) : nullptr;
    return font ? font : JWindow_GetToolkit().defaultFont;
}

CFont* GetAlphaSkinStaticTextFont(CAlphaSkinData* data)
{
    CFont* font = data ? FontItem(data->m_staticTextFont) : nullptr;
    return font ? font : GetAlphaSkinGeneralFont(data);
}

// Falls back in steps: heading font, general font, toolkit default. Draw and GetTitleFont both
// come here, so they agree on the font.
CFont* GetAlphaSkinHeadingFont(CAlphaSkinData* data)
{
    CFont* font = data ? FontItem(data->m_headingFont) : nullptr;
    return font ? font : GetAlphaSkinGeneralFont(data);
}

// --- theme ---------------------------------------------------------------------------------

void CJWindowAlphaTheme::RegisterProperties(CClassInfo& info)
{
    CObjectProperty* options =
        new CObjectProperty("Options", Member(&CJWindowAlphaTheme::m_options), CAlphaSkinData::SGetClassInfo(), kShown,
                            CAlphaSkinData::SGetClassInfo(), {});
    options->SetAllowNone(false);
    info.AddProperty(options);
}

CJWindowAlphaTheme::CJWindowAlphaTheme()
{
    ConstructOwnPropertyValues();
    m_options = new CAlphaSkinData;
}

CJWindowAlphaTheme::~CJWindowAlphaTheme()
{
    DestructOwnPropertyValues();
}

CAlphaSkinData* CJWindowAlphaTheme::GetSkinData() const
{
    return dynamic_cast<CAlphaSkinData*>(m_options);
}

// Takes ownership of data, which must not be the object already held, since that one is deleted
// first. Pointers got earlier from GetSkinData are dead afterwards.
void CJWindowAlphaTheme::SetSkinData(CAlphaSkinData* data)
{
    delete m_options;
    m_options = data ? data : new CAlphaSkinData;
}

void CJWindowAlphaTheme::InitWindow(CJWindow* window, CJWindow*)
{
    CAlphaSkinData* data = GetSkinData();
    if (!window || !data)
        return;
    window->SetFont(GetAlphaSkinGeneralFont(data));
    window->SetTextColor(data->m_shortcutKeyHighlightColor);
    window->SetColor1(data->m_backgroundColor);
    // Only three channels are handed over, so the alpha of the select colour has no effect here.
    window->SetColor5(data->m_selectColor.red, data->m_selectColor.green, data->m_selectColor.blue);
    // The signed 8-bit fields keep the low byte: 255 is the base's marker.
    window->SetMargin(data->m_margin);
    // In a signed 8-bit field 255 reads back as -1, and 300 would keep only 44.
    window->SetSpacing(data->m_spaceBetweenControls);
}

CFrameInterface* CJWindowAlphaTheme::GetWindowTexture(CJWindow*)
{
    CAlphaSkinData* data = GetSkinData();
    CSkinBorder* border = data ? data->GetWindowBorder() : nullptr;
    if (!border || !border->m_backgroundTexture)
        return nullptr;
    return SkinBorder_GetFrame(border->m_backgroundTexture);
}

CSkinButtonLook* CJWindowAlphaTheme::CreateButtonLook(CJButton* button)
{
    return new CAlphaButtonLook(button, this);
}

CSkinStaticTextLook* CJWindowAlphaTheme::CreateStaticTextLook(CJStaticText* label)
{
    return new CAlphaStaticTextLook(label, this);
}

CSkinDialogFrameLook* CJWindowAlphaTheme::CreateDialogFrameLook(CJDialog* dialog)
{
    return new CAlphaDialogFrameLook(dialog, this);
}

// The background goes first, since the edges are painted over it. Being static, it serves the
// looks without touching theme state.
void CJWindowAlphaTheme::DrawSkinBorder(CJWindow* window, CFrameInterface* frame, const FrameRect& rect,
                                        CSkinBorder* border, bool drawBackground, bool specialTopRight)
{
    // Without a border there is nothing to draw, background included.
    if (!border)
        return;
    if (drawBackground)
        SkinBorder_DrawBackground(window, frame, rect, border);
    SkinBorder_DrawEdges(window, frame, rect, border, specialTopRight);
}

// --- looks ---------------------------------------------------------------------------------

CAlphaButtonLook::CAlphaButtonLook(CJButton* button, CJWindowAlphaTheme* theme) : m_button(button), m_theme(theme)
{
    // The skin border marks the button's edge, so the plain ring drawn round outlined windows is
    // switched off.
    button->SetOutlined(false);
    CAlphaSkinData* data = theme->GetSkinData();
    // The space around the text lives on as the bevel width, which Draw and FitToText use as their
    // inset. It is copied once, when the look is made.
    button->SetBevelWidth(data ? data->m_spaceAroundText : 2);
}

// Returning false leaves other messages unhandled. Nothing here clears the flag again, so a
// removed border stays away for the life of this look.
bool CAlphaButtonLook::HandleMessage(CMessage& message)
{
    if (message.GetTypeId() != s_removeButtonBorder)
        return false;
    m_borderRemoved = true;
    m_button->SetTransparent(true);
    return true;
}

void CAlphaButtonLook::Draw(CFrameInterface* frame)
{
    CJButton& button = *m_button;
    CAlphaSkinData* data = m_theme->GetSkinData();
    const FrameRect& rect = button.GetRect();
    // The button draws in its own coordinates: a rectangle from (10, 20) to (90, 44) becomes (0,
    // 0) to (80, 24).
    const FrameRect r{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    const int32_t w = button.GetContentWidth();
    const int32_t h = button.GetContentHeight();
    const int32_t b = button.GetBevelWidth();
    // Serves both as the pressed state and as the one-pixel shift of picture and text.
    const int32_t p = button.IsShownDown() ? 1 : 0;
    CFrameInterface* normal = button.GetNormalImage();
    CFrameInterface* pressed = button.GetPressedImage();
    CFrameInterface* borderImage = button.GetBorderImage();
    CBlitType* normalType = GetNormalBlitType();

    if (!m_borderRemoved && !borderImage && data)
    {
        // Pressed wins over hover. A pressed button without a pressed border falls back to the
        // ordinary border, not to the hover one.
        CSkinBorder* border = data->GetButtonBorder();
        if (p && data->GetPressedButtonBorder())
            border = data->GetPressedButtonBorder();
        else if (!p && button.IsShownHovered() && button.IsEnabledFlag() && data->GetHoverButtonBorder())
            border = data->GetHoverButtonBorder();
        CJWindowAlphaTheme::DrawSkinBorder(&button, frame, r, border, !button.IsTransparent(), false);
    }

    if (normal || pressed)
    {
        if (!button.IsEnabled())
        {
            // Drawn before the opacity is lowered; the faded normal picture, if there is one, then
            // goes over it.
            if (CFrameInterface* disabled = button.GetDisabledImage())
                frame->DrawAt(disabled, b, b, normalType);
            normalType->SetOpacity(0.4f);
        }
        // A pressed picture replaces the normal one and is not shifted. Without it, the normal
        // picture moves by p to show the press.
        if (pressed && p)
            frame->DrawAt(pressed, b, b, normalType);
        if (normal && (!pressed || !p))
        {
            if (button.IsImageCentred())
            {
                // Subtracting the picture's own centre also suits pictures whose rectangle does
                // not start at 0. For a width of 40 and a picture from 0 to 16, x is 20 - 8 = 12,
                // or 13 when pressed.
                FrameRect ir;
                normal->GetRect(&ir);
                frame->DrawAt(normal, w / 2 - (ir.left + ir.right) / 2 + p, h / 2 - (ir.top + ir.bottom) / 2 + p,
                              normalType);
            }
            else
                frame->DrawAt(normal, b + p, b + p, normalType);
        }
        // The same blit type draws the border image below, which would otherwise come out faded on
        // a disabled button.
        normalType->SetOpacity(1.0f);
    }

    CFont* font = button.GetFont();
    if ((!normal || button.ShowsTextWithImage()) && font)
    {
        // The setting governs the text alone; a picture shifts regardless.
        const int32_t o = (data ? data->m_applyTextOffsetWhenPressed : true) ? p : 0;
        const int32_t textHeight = int32_t(font->GetTextHeightD(button.GetText(), 2));
        const int32_t y = (h - textHeight) / 2 + o;
        const int alignment = button.GetTextAlignment();
        // x is an anchor that DrawText moves by the text's width: left edge, middle or right edge.
        // With w = 80, b = 2 and no offset, it is 3, 40 or 77. Other alignments draw no text.
        const int32_t x = alignment == 0 ? b + o + 1 : alignment == 1 ? w / 2 + o : w - b + o - 1;
        if (alignment >= 0 && alignment <= 2)
            button.DrawText(frame, x, y, alignment);
    }

    // Laid over everything else, and only under the pointer, though merely having this image
    // already suppresses the skin border above.
    if (borderImage && button.IsShownHovered())
        frame->DrawAt(borderImage, b, b, normalType);
}

void CAlphaButtonLook::IncludeDrawing(CJWindow& window, FrameRect& bounds)
{
    SkinBorder_IncludeDrawing(window, bounds);
}

// Sizes the button so that Draw has room for the text inside the bevel. Text of 50 by 14 with a
// bevel of 2 gives 56 by 20; the last 2 leave the one pixel at each side that Draw keeps. Without
// a font the size stays as it is.
void CAlphaButtonLook::FitToText()
{
    CJButton& button = *m_button;
    CFont* font = button.GetFont();
    if (!font)
        return;
    CFont::BoxParams box;
    // Wide enough that no line is wrapped for lack of room.
    box.width = 9999999;
    box.gap = 2;
    const int32_t w = font->GetWrappedTextWidth(button.GetText(), box);
    const int32_t h = int32_t(font->GetTextHeightD(button.GetText(), 2));
    const int32_t b = button.GetBevelWidth();
    button.SetSize(w + 2 * b + 2, h + 2 * b + 2);
}

CAlphaStaticTextLook::CAlphaStaticTextLook(CJStaticText* label, CJWindowAlphaTheme* theme)
    : m_label(label), m_theme(theme)
{
    // The label's font is chosen once, here; later changes to the skin data do not reach it
    // through this look.
    label->SetFontQuiet(GetAlphaSkinStaticTextFont(theme->GetSkinData()));
}

void CAlphaDialogFrameLook::Draw(CFrameInterface* frame)
{
    CJDialog& dialog = *m_dialog;
    CAlphaSkinData* data = m_theme->GetSkinData();
    const FrameRect& rect = dialog.GetRect();
    const FrameRect r{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    if (data)
        CJWindowAlphaTheme::DrawSkinBorder(&dialog, frame, r, data->GetWindowBorder(), !dialog.IsTransparent(),
                                           dialog.GetCloseButton() != nullptr);
    // Works without skin data too: the heading then uses the default font and an offset of 0.
    CFont* font = GetAlphaSkinHeadingFont(data);
    if (dialog.GetText().IsEmpty() || !font || !frame)
        return;
    // The heading may stand above the window.
    ScopedProxyClip clip(frame);
    FrameRect widened;
    frame->GetRect(&widened);
    widened.top -= kHeadingRise;
    clip.Set(widened);
    // An offset of -30 puts the heading at y = -25, above the window, which is why the clip was
    // raised first.
    font->DrawText(frame, r.right / 2, (data ? data->m_headingOffset : 0) + 5, TextFit_Title(dialog, font, r.right),
                   TextAlign::kCentred, 0);
}

// Must widen by the same kHeadingRise as the clip in Draw, or a redraw of the strip above the
// dialog could miss the heading. A visible top of 200 becomes 100, whether or not there is a
// heading.
void CAlphaDialogFrameLook::IncludeDrawing(CJWindow& window, FrameRect& bounds)
{
    SkinBorder_IncludeDrawing(window, bounds);
    FrameRect heading = window.GetVisibleScreenRect();
    heading.top -= kHeadingRise;
    bounds.Include(heading);
}

// Answers in the dialog's own coordinates. A transparent dialog draws no background, so it claims
// no opaque area and leaves out untouched.
bool CAlphaDialogFrameLook::GetOpaqueRect(FrameRect* out)
{
    CAlphaSkinData* data = m_theme->GetSkinData();
    if (!data || m_dialog->IsTransparent())
        return false;
    const FrameRect& rect = m_dialog->GetRect();
    return SkinBorder_GetOpaqueRect(FrameRect{0, 0, rect.right - rect.left, rect.bottom - rect.top},
                                    data->GetWindowBorder(), out);
}

CFont* CAlphaDialogFrameLook::GetTitleFont()
{
    return GetAlphaSkinHeadingFont(m_theme->GetSkinData());
}
