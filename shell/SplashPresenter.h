#pragma once
// Shows one picture centred on a black screen: a fade in, a wait the player
// can cut short with a key or a new mouse click, and a fade out. Pictures
// with a palette fade through the display palette instead.
#include <cstdint>

#include "foundation/FrameRect.h"

class CBlitType;
class CFrameInterface;
class CFrameOverlayOptions;

class CSplashPresenter
{
public:
    CSplashPresenter() = default;
    ~CSplashPresenter();
    CSplashPresenter(const CSplashPresenter&) = delete;
    CSplashPresenter& operator=(const CSplashPresenter&) = delete;

    // Shows a frame that the caller keeps owning, after dismissing the one
    // shown before. A missing frame or one without pixels is ignored.
    // An overlay is drawn onto a copy; textContext is its text macro list
    // (a TextMacroList) or null.
    void Show(CFrameInterface* frame, CFrameOverlayOptions* overlay = nullptr, void* textContext = nullptr);
    // Show, but returns once the fade-in has begun, with its first step on
    // the screen: the caller loads while it runs, moving it on with
    // ContinueFadeIn between steps of its work, and FinishFadeIn waits for
    // what is left. The player sees the same fade; the loading hides in it.
    // A picture with a palette fades in before the call returns.
    void ShowFadingIn(CFrameInterface* frame, CFrameOverlayOptions* overlay = nullptr, void* textContext = nullptr);
    bool IsFadingIn() const { return m_fadingIn != 0; }
    // Moves the fade-in on by the time passed since its last step (nothing
    // when under a few milliseconds have passed).
    void ContinueFadeIn();
    void FinishFadeIn();
    // Waits until the display time has passed since the picture started;
    // a new key press or a newly pressed mouse button ends it early.
    void WaitSkippable();
    // Waits, fades the picture out and drops it.
    void Dismiss();
    // Drops the picture without a fade.
    void Release();

    // The game's first picture: put up by ShowFirstPicture, which the game
    // base calls as soon as the display is open, before the sound starts
    // and the rest of the data loads. Called once; null shows nothing.
    using FirstPictureFunction = void (*)(CSplashPresenter& splash);
    void SetFirstPicture(FirstPictureFunction function) { m_firstPicture = function; }
    void ShowFirstPicture();

    void SetDisplayTime(float seconds) { m_displayTime = seconds; }
    // How long the next pictures fade in from black (0.5 s unless set).
    void SetFadeInTime(float seconds) { m_fadeInTime = seconds; }
    float GetFadeInTime() const { return m_fadeInTime; }
    float GetDisplayTime() const { return m_displayTime; }
    uint32_t GetStartTime() const { return m_startTime; }
    CFrameInterface* GetPicture() const { return m_picture; }

private:
    // Steps 1-3 of a show: false when there is nothing to show.
    bool TakePicture(CFrameInterface* frame, CFrameOverlayOptions* overlay, void* textContext);
    // Starts a fade-in from black (or fades a palette in at once); false
    // when done already.
    bool BeginFadeIn();
    void DrawCentred();
    void DrawPage();
    void DrawAllPages();
    void DropPicture();

    uint32_t m_startTime = 0;
    float m_displayTime = 3.0f;
    float m_fadeInTime = 0.5f;
    FrameRect m_sourceRect = {0, 0, 0, 0};
    FrameRect m_destRect = {0, 0, 0, 0};
    CBlitType* m_blitType = nullptr;
    CFrameInterface* m_picture = nullptr;
    uint8_t m_owned = 0;
    uint8_t m_fadingIn = 0;
    uint32_t m_fadeTick = 0;
    FirstPictureFunction m_firstPicture = nullptr;
};
