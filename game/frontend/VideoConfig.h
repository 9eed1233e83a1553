#pragma once
// The "Configure Video" dialog: the screen brightness, the background
// detail level, and what the display is (pixel format, back buffers).
#include <cstdint>

#include "ui/CJNavigableDialog.h"

class CJButton;
class CJComboBox;
class CJSlider;
class CJStaticText;
class CJTabControl;
class CNamedValueList;

// 0 "No Background Image", 1 "Still Background Image", 2 "Animated
// Background", filled on first use.
CNamedValueList& GetBackgroundDetailLevelNames();

// Brightness b from 1.0 to 1.5 on a slider of 0 to 100.
float VideoBrightnessFromSlider(uint32_t value);
uint32_t VideoSliderFromBrightness(float brightness);

class CVideoOptionsPanel : public CJNavigableDialog
{
public:
    explicit CVideoOptionsPanel(CJWindow* parent);
    ~CVideoOptionsPanel() override;

    void OnChildNotify(CJWindow* child, int code) override;

    CJSlider* GetBrightnessSlider() const { return m_slider; }
    CJTabControl* GetTabControl() const { return m_tabs; }
    CJWindow* GetGeneralPage() const { return m_general; }
    CJWindow* GetInfoPage() const { return m_info; }
    CJStaticText* GetPixelFormatText() const { return m_pixelFormatValue; }
    CJStaticText* GetBackBufferText() const { return m_backBufferValue; }
    CJButton* GetDoneButton() const { return m_done; }

protected:
    // Builds the General page's brightness row; FinishLayout builds the
    // rest, after a derived dialog's rows on the General page.
    CVideoOptionsPanel(CJWindow* parent, bool finish);
    void FinishLayout();

private:
    void BuildGeneralPage();
    void BuildInfoPage();

    CJStaticText* m_brightnessText = nullptr;
    CJSlider* m_slider = nullptr;
    CJTabControl* m_tabs = nullptr;
    CJWindow* m_general = nullptr;
    CJWindow* m_info = nullptr;
    CJStaticText* m_backBuffersText = nullptr;
    CJStaticText* m_backBufferValue = nullptr;
    CJStaticText* m_pixelFormatText = nullptr;
    CJStaticText* m_pixelFormatValue = nullptr;
    CJButton* m_done = nullptr;
};

// The panel with the background detail level: what the options menu opens.
class CVideoConfigDialog : public CVideoOptionsPanel
{
public:
    explicit CVideoConfigDialog(CJWindow* parent);
    ~CVideoConfigDialog() override;

    void OnChildNotify(CJWindow* child, int code) override;

    CJComboBox* GetBackgroundCombo() const { return m_backgroundCombo; }
    CJStaticText* GetBackgroundText() const { return m_backgroundText; }

private:
    CJStaticText* m_backgroundText = nullptr;
    CJComboBox* m_backgroundCombo = nullptr;
};

// Shows the video dialog in the menu's place, centred; the menu must have
// a parent. Returns the dialog (null without a menu or parent).
CVideoConfigDialog* OpenVideoConfig(CJNavigableDialog* menu);
