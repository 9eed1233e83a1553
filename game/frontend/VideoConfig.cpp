/*
 * Builds the tabbed video dialog and applies its choices as they are made. A slider change is
 * turned into a brightness, written to the settings file, set on the screen and announced to the
 * game in a message; a background choice goes straight to the game. The Info page is filled from
 * the screen's state once, while the dialog is built. Construction has two stages: the panel
 * creates the tabs and the brightness row, a derived dialog may add rows, and FinishLayout must
 * then run once to size the pages and add the Done button.
 */
#include "game/frontend/VideoConfig.h"

#include <cmath>

#include "foundation/Ini.h"
#include "foundation/LocalizedText.h"
#include "foundation/SettingsFile.h"
#include "game/play/BrickGameHooks.h"
#include "images/PixelFormat.h"
#include "images/TextAlign.h"
#include "objects/CNamedValueList.h"
#include "objects/CoreMessages.h"
#include "shell/ScreenFrame.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJSlider.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"

namespace
{

const LocalizedText s_title("Configure Video", "Title of the video dialog");
const LocalizedText s_brightness("   Brightness:", "Label of the video dialog's brightness slider");
const LocalizedText s_general("General", "Tab of the video dialog");
const LocalizedText s_info("Info", "Tab of the video dialog");
const LocalizedText s_backBuffers("Back Buffers:", "Label of the video dialog's Info page");
const LocalizedText s_pixelFormat("Pixel Format:", "Label of the video dialog's Info page");
// The leading space separates it from the format it is appended to, as in "565 Legacy Mode".
const LocalizedText s_legacy(" Legacy Mode", "After the 16-bit pixel format when the legacy colour mode is on");
const LocalizedText s_videoMemory("In Video memory", "Where the display's back buffers are");
const LocalizedText s_systemMemory("In System memory", "Where the display's back buffers are");
const LocalizedText s_done(" Done ", "Button that closes the video dialog");
const LocalizedText s_background("Background:", "Label of the video dialog's background detail choice");
const LocalizedText s_noBackground("No Background Image", "Background detail level 0");
const LocalizedText s_stillBackground("Still Background Image", "Background detail level 1");
const LocalizedText s_animatedBackground("Animated Background", "Background detail level 2");

constexpr uint32_t kSliderRange = 100;
constexpr uint32_t kSliderStep = 5;
constexpr int32_t kComboWidthUnits = 60;

const char* Settings()
{
    return SettingsFile::GetFileName();
}

const char* Section()
{
    return SettingsFile::GetSection();
}

// Only creates the label; the caller still has to place it with AddChild.
CJStaticText* RightAligned(CJWindow* parent, const DString& text)
{
    auto* label = new CJStaticText(parent, text);
    label->SetAlignment(TextAlign::kRight);
    return label;
}

} // namespace

CNamedValueList& GetBackgroundDetailLevelNames()
{
    // Built on the first call and never deleted, so the address given to a combo box stays valid.
    // The entries must stay in the order of their levels: the dialog selects an item by the level
    // itself, but reads the choice back through the entry's value.
    static CNamedValueList* names = [] {
        auto* list = new CNamedValueList;
        list->Add(s_noBackground.GetText(), kDetailNoBackground);
        list->Add(s_stillBackground.GetText(), kDetailStillBackground);
        list->Add(s_animatedBackground.GetText(), kDetailAnimatedBackground);
        return list;
    }();
    return *names;
}

float VideoBrightnessFromSlider(uint32_t value)
{
    // Each slider unit adds 0.005: 0 gives 1.0, 50 gives 1.25 and 100 gives 1.5.
    return float(1.0 + value * 0.5 * 0.01);
}

uint32_t VideoSliderFromBrightness(float brightness)
{
    // The inverse scale, 200 units per 1.0 of brightness, with the fraction cut off: 1.25 gives
    // 50, 1.3125 gives 62.5 and so 62. The negated test below also sends a NaN to 0, before the
    // cast to unsigned, which could not represent it.
    const double value = std::trunc((double(brightness) - 1.0) * 200.0);
    // A stored brightness outside 1.0 - 1.5 opens the slider at its end.
    if (!(value > 0.0))
        return 0;
    return value >= kSliderRange ? kSliderRange : uint32_t(value);
}

// ---- the panel --------------------------------------------------------------------------------

CVideoOptionsPanel::CVideoOptionsPanel(CJWindow* parent) : CVideoOptionsPanel(parent, true) {}

// With finish false the caller must call FinishLayout itself, once its own rows are on the General
// page. Until then the pages are not yet tabs and m_done is null.
CVideoOptionsPanel::CVideoOptionsPanel(CJWindow* parent, bool finish) : CJNavigableDialog(parent, s_title.GetText())
{
    m_tabs = new CJTabControl(this);
    m_general = new CJWindow(m_tabs, s_general.GetText());
    m_info = new CJWindow(m_tabs, s_info.GetText());
    BuildGeneralPage();
    if (finish)
        FinishLayout();
}

CVideoOptionsPanel::~CVideoOptionsPanel() = default;

void CVideoOptionsPanel::BuildGeneralPage()
{
    m_brightnessText = RightAligned(m_general, s_brightness.GetText());
    m_general->AddChild(m_brightnessText, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_slider = new CJSlider(m_general, kSliderRange, kSliderStep);
    m_general->AddChild(m_slider, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_slider->SetValue(VideoSliderFromBrightness(GetScreenFrame().GetBrightness()), true);
    // The slider takes the label's width, so it varies with the translated text.
    m_slider->SetWidth(m_brightnessText->Width());
}

void CVideoOptionsPanel::BuildInfoPage()
{
    // The pixel format matters only to 16-bit displays.
    if (GetScreenBitDepth() == 16)
    {
        // Created at 16 bits only; at other depths both pixel format pointers stay null, which the
        // back buffer row below and users of GetPixelFormatText must allow for.
        m_pixelFormatText = RightAligned(m_info, s_pixelFormat.GetText());
        m_info->AddChild(m_pixelFormatText, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
        m_pixelFormatValue = new CJStaticText(m_info, "xxxxxxxxx");
        m_pixelFormatValue->SetAutoSize(false);
        m_info->AddChild(m_pixelFormatValue, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset,
                         0);
        DString format(GetScreenFrame().Is565() ? "565" : "555");
        if (Ini_ReadSwitch(Settings(), Section(), "Use Legacy Color Mode", false))
            format += s_legacy.GetText();
        m_pixelFormatValue->SetText(format);
    }
    m_backBuffersText = RightAligned(m_info, s_backBuffers.GetText());
    // The row goes under the pixel format label if there is one, otherwise it starts the page.
    if (m_pixelFormatText)
        m_info->AddChild(m_backBuffersText, WindowPlacement::kBelowRightAligned, m_pixelFormatText, kDefaultOffset,
                         kDefaultOffset, 0);
    else
        m_info->AddChild(m_backBuffersText, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    CScreenFrame& screen = GetScreenFrame();
    DString buffers;
    // The count and its trailing space come before the place: two buffers in video memory read "2
    // In Video memory" in English.
    buffers.Format("%u ", screen.GetBackBufferCount());
    buffers += screen.AreSurfacesInVideoMemory() ? s_videoMemory.GetText() : s_systemMemory.GetText();
    m_backBufferValue = new CJStaticText(m_info, buffers);
    m_info->AddChild(m_backBufferValue, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_info->AssignHotKeys();
}

void CVideoOptionsPanel::FinishLayout()
{
    // Both pages must have their contents before FitPages measures them, so rows added to a page
    // later would not be counted.
    BuildInfoPage();
    m_tabs->AddTab(m_general);
    m_tabs->AddTab(m_info);
    m_tabs->FitPages();
    m_tabs->SelectTab(0);
    AddChild(m_tabs, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_done = new CJButton(this, s_done.GetText(), nullptr);
    AddChild(m_done, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, 6, 0);
    // One button serves as default and cancel: changes have already been applied, so there is
    // nothing to confirm or take back.
    SetDefaultButton(m_done);
    SetCancelButton(m_done);
    AssignHotKeys();
}

void CVideoOptionsPanel::OnChildNotify(CJWindow* child, int code)
{
    // The test for a null child matters because m_done is null until FinishLayout, and a null
    // child would otherwise match it. After Close the handler returns without calling the base
    // class.
    if (code == WindowNotify::kChosen && child && child == m_done)
    {
        Close();
        return;
    }
    if (code == WindowNotify::kChanged && child && child == m_slider)
    {
        const float brightness = VideoBrightnessFromSlider(m_slider->GetValue());
        Ini_WriteFloat(Settings(), Section(), "Screen Brightness", brightness);
        GetScreenFrame().SetBrightness(brightness);
        // The message lives on the stack, so it is valid only during this call.
        CChangedGammaMessage changed(brightness);
        BrickGame_HandleMessage(changed);
    }
    CJNavigableDialog::OnChildNotify(child, code);
}

// ---- the dialog the options menu opens -----------------------------------------------------------

CVideoConfigDialog::CVideoConfigDialog(CJWindow* parent) : CVideoOptionsPanel(parent, false)
{
    CJWindow* general = GetGeneralPage();
    m_backgroundText = new CJStaticText(general, s_background.GetText());
    general->AddChild(m_backgroundText, WindowPlacement::kBelowPreviousRightAligned, nullptr, kDefaultOffset,
                      kDefaultOffset, 0);
    m_backgroundCombo = new CJComboBox(general, &GetBackgroundDetailLevelNames(), nullptr, kComboWidthUnits);
    m_backgroundCombo->FitToItems();
    general->AddChild(m_backgroundCombo, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    // Uses the current level directly as the item to select.
    m_backgroundCombo->SelectItem(BrickGame_GetBackgroundDetailLevel(), true);
    FinishLayout();
}

CVideoConfigDialog::~CVideoConfigDialog() = default;

void CVideoConfigDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChanged && child && child == m_backgroundCombo)
    {
        // An id outside the list is ignored; a valid one is translated to its level. The
        // notification then still goes to the panel, which handles the slider and Done.
        const uint32_t entry = m_backgroundCombo->GetSelectedItemId();
        if (entry < GetBackgroundDetailLevelNames().GetCount())
            BrickGame_ApplyBackgroundDetailLevel(GetBackgroundDetailLevelNames().GetValue(entry));
    }
    CVideoOptionsPanel::OnChildNotify(child, code);
}

CVideoConfigDialog* OpenVideoConfig(CJNavigableDialog* menu)
{
    if (!menu || !menu->GetParent())
        return nullptr;
    // The dialog is created under the menu's parent, as the menu's sibling, because it takes the
    // menu's place there.
    auto* dialog = new CVideoConfigDialog(menu->GetParent());
    menu->ReplaceWith(dialog, true);
    return dialog;
}
