#pragma once
// The window that shows a tutorial page: it fades in over the game, shows
// the page's art and text, swallows input for a moment, then asks the player
// to continue; the next key or click fades it out and closes it. The general
// object "Tutorial Display Options" sets its look, place, timing and sounds.
#include <cstdint>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "objects/LocalizedStringPair.h"
#include "ui/CJDialog.h"

class CJStaticText;
class CTutorial;
class CWindowedBrowsableImage;

class CTutorialDisplayOptions : public CObject
{
    DECLARE_CLASS(CTutorialDisplayOptions)
public:
    CTutorialDisplayOptions();
    ~CTutorialDisplayOptions() override;

    uint32_t m_JWindowSkinTheme = 0; // item of "Skin Themes"
    LocalizedStringPair m_ContinueText;
    float m_ContinueDelay = 1.0f;
    uint32_t m_MaximumTextWidth = 500;
    uint32_t m_HorizontalCenterPosition = 300;
    uint32_t m_VerticalCenterPosition = 300;
    float m_FadeInTime = 0.3f;
    uint32_t m_OpenSound = 0; // item of the sound list
    float m_FadeOutTime = 0.3f;
    uint32_t m_CloseSound = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The general object "Tutorial Display Options"; its index is found once,
// and again when the list was read anew (a missing object is the list's
// fatal report).
CTutorialDisplayOptions* GetTutorialDisplayOptions();

class CTutorialPageWindow : public CJDialog
{
public:
    CTutorialPageWindow(CJWindow* parent, CTutorial* page);
    ~CTutorialPageWindow() override;

    void Update(float seconds) override;
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnKeyDown(int key) override;

    CWindowedBrowsableImage* GetArtWindow() const { return m_art; }
    CJStaticText* GetTextLabel() const { return m_text; }
    CJStaticText* GetContinueLabel() const { return m_continue; }
    float GetContinueCountdown() const { return m_countdown; }
    bool IsClosing() const { return m_closing; }

private:
    // The player continues: the close sound, then the fade-out.
    void Continue();

    CWindowedBrowsableImage* m_art = nullptr;
    CJStaticText* m_text = nullptr;
    CJStaticText* m_continue = nullptr;
    float m_countdown = 0.0f;
    int32_t m_mouseX = 0;
    int32_t m_mouseY = 0;
    bool m_closing = false;
};

// Whether a page window has somewhere to open: the game object's screen
// window, or else the current screen window.
bool TutorialPageWindow_CanOpen();
// Makes the page's window in the options' skin theme and opens it in front,
// not centred; writes "Tutorial: <page name>" to the interface trace. Does
// nothing when it has nowhere to open.
void OpenTutorialPageWindow(CTutorial* page);
