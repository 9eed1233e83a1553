/*
 * Runs a modal tutorial page from opening to close. OpenTutorialPageWindow builds the window under
 * a temporary themed root, then hands it to the game or to the current screen window. From then on
 * Update drives it by elapsed seconds: the opacity, the continue countdown and the pointer. Mouse
 * and key presses go to Continue, which sets m_closing once the countdown has run out; Update
 * turns that flag into a fade and at last into CloseLater. The options are looked up again at each
 * use, and each user has a fallback for a null result.
 */
#include "game/play/CTutorialPageWindow.h"

#include <algorithm>
#include <string>

#include "game/play/GeneralObjectList.h"
#include "game/play/Tutorial.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"
#include "shell/GameBase.h"
#include "shell/MouseState.h"
#include "shell/UiTrace.h"
#include "sound/SoundList.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"
#include "ui/CWindowedBrowsableImage.h"
#include "ui/SkinThemeList.h"
#include "ui/WindowHandle.h"

namespace
{

// Index kept between calls of GetTutorialDisplayOptions; kNoIndex means the object has to be
// searched for by name.
uint32_t g_optionsIndex = VirtualArrayBase::kNoIndex;

// The result refers to a string inside the pair, so it must not outlive the pair.
const DString& Shown(const LocalizedStringPair& text)
{
    // A text without a translation is shown in its plain form rather than as an empty line.
    return text.localized.IsEmpty() ? text.text : text.localized;
}
} // namespace

// ---- CTutorialDisplayOptions ---------------------------------------------------------------------

IMPLEMENT_CLASS(CTutorialDisplayOptions, CObject, 0.0f, &CTutorialDisplayOptions::RegisterProperties);

CTutorialDisplayOptions::CTutorialDisplayOptions()
{
    ConstructOwnPropertyValues();
}

CTutorialDisplayOptions::~CTutorialDisplayOptions()
{
    DestructOwnPropertyValues();
}

void CTutorialDisplayOptions::RegisterProperties(CClassInfo& info)
{
    using O = CTutorialDisplayOptions;
    // The numeric defaults below repeat the member initialisers in the header, so a change to one
    // belongs in both.
    info.AddProperty(new CListItemProperty("JWindow Skin Theme", Member(&O::m_JWindowSkinTheme), &GetSkinThemeList(),
                                           kEditable, nullptr, {}, false));
    info.AddProperty(new CStringProperty("Continue Text", Member(&O::m_ContinueText), kEditable,
                                         "Click mouse or press any key to continue", {}));
    info.AddProperty(
        new CFloatProperty("Continue Delay", Member(&O::m_ContinueDelay), kEditable, 1.0f, {}, 0.0f, 0.0f, 0.0f));
    info.AddProperty(new CUIntProperty("Maximum Text Width", Member(&O::m_MaximumTextWidth), kEditable, 500, {}, 0, 0));
    info.AddProperty(new CUIntProperty("Horizontal Center Position", Member(&O::m_HorizontalCenterPosition), kEditable,
                                       300, {}, 0, 0));
    info.AddProperty(
        new CUIntProperty("Vertical Center Position", Member(&O::m_VerticalCenterPosition), kEditable, 300, {}, 0, 0));
    info.AddProperty(
        new CFloatProperty("Fade In Time", "Seconds", Member(&O::m_FadeInTime), kEditable, 0.3f, {}, 0.0f, 0.0f, 0.0f));
    info.AddProperty(
        new CListItemProperty("Open Sound", Member(&O::m_OpenSound), &GetSoundList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CFloatProperty("Fade Out Time", "Seconds", Member(&O::m_FadeOutTime), kEditable, 0.3f, {},
                                        0.0f, 0.0f, 0.0f));
    info.AddProperty(
        new CListItemProperty("Close Sound", Member(&O::m_CloseSound), &GetSoundList(), kEditable, nullptr, {}, true));
}

CTutorialDisplayOptions* GetTutorialDisplayOptions()
{
    constexpr const char* kName = "Tutorial Display Options";
    GeneralObjectList& list = GetGeneralObjectList();
    // Found once; found again should the list have been read anew since
    // (another data folder in the same process) and the index moved.
    if (g_optionsIndex != VirtualArrayBase::kNoIndex &&
        (g_optionsIndex >= list.GetCount() || DString(list.GetItemName(g_optionsIndex)).CompareTextNoCase(kName) != 0))
        g_optionsIndex = VirtualArrayBase::kNoIndex;
    // Reached on the first call and after the check above dropped an outdated index; other calls
    // skip the search by name.
    if (g_optionsIndex == VirtualArrayBase::kNoIndex)
        g_optionsIndex = list.FindOrReportMissing(kName, VirtualArrayBase::kNoIndex);
    if (g_optionsIndex == VirtualArrayBase::kNoIndex)
        return nullptr; // the report returned: data errors fail reads (tests)
    // An object of another class under this name gives null as well, so callers have to handle
    // null.
    return dynamic_cast<CTutorialDisplayOptions*>(list.GetAtOrFirst(g_optionsIndex));
}

// ---- CTutorialPageWindow -------------------------------------------------------------------------

CTutorialPageWindow::CTutorialPageWindow(CJWindow* parent, CTutorial* page) : CJDialog(parent)
{
    SetModal(true);
    CTutorialDisplayOptions* options = GetTutorialDisplayOptions();
    if (options)
        GetSoundList().PlayById(options->m_OpenSound);
    // Starts fully transparent; Update raises the opacity from here.
    SetOpacity(0.0f);
    // The position at opening is the one Update puts the pointer back to while the page is in
    // front.
    GetMouseState().GetPosition(&m_mouseX, &m_mouseY);
    // Without options there is no delay: the countdown is 0 and Continue accepts the first press.
    m_countdown = options ? options->m_ContinueDelay : 0.0f;

    // An art of 0 makes no picture. Creation may also leave m_art null, so the layout below tests
    // m_art and not the page.
    if (page && page->m_Art != 0)
    {
        m_art = CWindowedBrowsableImage::CreateForObject(this, &GetSequenceList(), page->m_Art);
        if (m_art)
            AddChild(m_art, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    }
    m_text = new CJStaticText(this, "x");
    // The unsigned option is capped before the cast: 0xFFFFFFFF would otherwise become -1, the
    // value passed when there are no options.
    m_text->SetTextLimits(options ? int32_t(std::min<uint32_t>(options->m_MaximumTextWidth, 0x7FFFFFFF)) : -1, -1);
    m_text->SetText(page ? Shown(page->m_Text) : DString());
    // Placement depends on the order of the AddChild calls: the text goes below the art if there
    // is any, and the continue line below the text.
    AddChild(m_text, m_art ? WindowPlacement::kBelowPrevious : WindowPlacement::kTopLeft, nullptr, 10, kDefaultOffset,
             0);

    m_continue = new CJStaticText(this, options ? Shown(options->m_ContinueText) : DString());
    // Hidden until the countdown ends, but placed now, so the window need not be laid out again
    // when Update shows it.
    m_continue->SetVisible(false, false);
    AddChild(m_continue, WindowPlacement::kCentredBelowPrevious, nullptr, 10, kDefaultOffset, 0);

    // Centred in a narrower window the continue line would start left of the
    // window and lose its first words: the window grows to hold it whole.
    if (m_continue->GetRect().left < 0)
    {
        const int32_t margin = m_text->GetRect().left;
        m_continue->SetX(margin);
        GrowToFit(m_continue, kDefaultOffset);
        m_continue->CenterHorizontallyInParent();
    }
    // Centred after any growth, since the middle moves with the width.
    if (m_art)
        m_art->CenterHorizontallyInParent();
    const int32_t x = options ? int32_t(options->m_HorizontalCenterPosition) : 300;
    const int32_t y = options ? int32_t(options->m_VerticalCenterPosition) : 300;
    // The options give the centre, so half the final size is taken off: a 400 by 200 window
    // centred on 300, 300 has its corner at 100, 200.
    SetPosition(x - Width() / 2, y - Height() / 2);
}

CTutorialPageWindow::~CTutorialPageWindow() = default;

void CTutorialPageWindow::Update(float seconds)
{
    CTutorialDisplayOptions* options = GetTutorialDisplayOptions();
    const float fadeOut = options ? options->m_FadeOutTime : 0.0f;
    const float fadeIn = options ? options->m_FadeInTime : 0.0f;
    // Opacity moves by seconds / fade time: with a fade of 0.3, a step of 0.06 seconds changes it
    // by 0.2, so about five steps make a whole fade. Closing starts from the current opacity, so a
    // page dismissed during its fade-in does not jump to full first.
    if (m_closing)
    {
        // A fade time of 0 or less ends the fade at once (no division by it).
        const float opacity = fadeOut > 0.0f ? GetOpacity() - seconds / fadeOut : 0.0f;
        if (opacity <= 0.0f)
            CloseLater();
        else
            SetOpacity(std::min(opacity, 1.0f));
    }
    else if (GetOpacity() < 1.0f)
    {
        const float opacity = fadeIn > 0.0f ? GetOpacity() + seconds / fadeIn : 1.0f;
        SetOpacity(std::clamp(opacity, 0.0f, 1.0f));
    }
    // The pointer stays still while the page is in front; a box opened over
    // it needs the pointer to reach its buttons.
    MouseState& mouse = GetMouseState();
    if (IsActiveFlag())
    {
        mouse.HideSoftwareCursor();
        mouse.SetPosition(m_mouseX, m_mouseY);
    }
    else
    {
        // Follows the pointer while another window is in front, so that the page later holds it
        // where the player left it instead of pulling it back.
        mouse.GetPosition(&m_mouseX, &m_mouseY);
    }
    if (m_countdown > 0.0f)
        m_countdown -= seconds;
    // Also at the first update when there is no delay at all.
    if (m_countdown <= 0.0f && !m_continue->IsVisible())
    {
        // Cuts off the overshoot of the last step, so GetContinueCountdown reports 0 and not a
        // small negative number.
        m_countdown = 0.0f;
        m_continue->SetVisible(true, false);
    }
    CJDialog::Update(seconds); // may delete this window
}

void CTutorialPageWindow::Draw(CFrameInterface* frame)
{
    // The cursor is hidden here under the same condition as in Update, which covers a draw that
    // had no update before it.
    CJDialog::Draw(frame);
    if (IsActiveFlag())
        GetMouseState().HideSoftwareCursor();
}

void CTutorialPageWindow::Continue()
{
    // Presses during the delay are dropped, not remembered. Those during the fade-out are ignored,
    // so the close sound plays once.
    if (m_countdown > 0.0f || m_closing)
        return;
    if (CTutorialDisplayOptions* options = GetTutorialDisplayOptions())
        GetSoundList().PlayById(options->m_CloseSound);
    m_closing = true;
}

// Reports true for each button whether or not Continue acted on it, as OnKeyDown does for keys.
bool CTutorialPageWindow::OnMouseDown(int, const MousePoint&)
{
    Continue();
    return true;
}

bool CTutorialPageWindow::OnKeyDown(int)
{
    Continue();
    return true;
}

// ---- opening -------------------------------------------------------------------------------------

bool TutorialPageWindow_CanOpen()
{
    CGameBase* game = GetGameObject();
    // Tests the same two places, in the same order, as OpenTutorialPageWindow tries.
    return (game && game->GetScreenWindow()) || GetScreenWindowInstance();
}

void OpenTutorialPageWindow(CTutorial* page)
{
    if (!page || !TutorialPageWindow_CanOpen())
        return;
    CTutorialDisplayOptions* options = GetTutorialDisplayOptions();
    CTutorialPageWindow* window = nullptr;
    {
        // The page window and its children take the theme of this window,
        // which the skin-theme list keeps after the window is gone.
        CJThemeRootWindow root(options ? options->m_JWindowSkinTheme : 0);
        window = new CTutorialPageWindow(&root, page);
    }
    CGameBase* game = GetGameObject();
    if (game && game->GetScreenWindow())
        game->OpenWindow(window, false);
    else if (CScreenWindow* screen = GetScreenWindowInstance())
        screen->OpenWindow(window, WindowPlacement::kNone);
    // The parent tells whether either OpenWindow call took the window; the temporary root that was
    // its first parent ended with the scope above.
    if (!window->GetParent())
    {
        // Nothing took it (no window system): closed as any window is.
        window->Destroy();
        // The window pointer must not be used after this call.
        JWindow_DeleteClosedWindows();
        return;
    }
    VirtualArrayOf<CTutorial>& list = GetTutorialList();
    const uint32_t index = list.IndexOfObject(page);
    std::string line = "Tutorial: ";
    // A page that is not in the tutorial list is still traced, with an empty name.
    line += index < list.GetCount() ? list.GetItemName(index) : "";
    UiTrace_Write(line.c_str());
}
