/*
 * Takes a picture through drawing, fade in, timed wait and fade out, with loops that run inside
 * the calls. TakePicture dismisses what is on the screen and stores the new frame or a copy of it;
 * BeginFadeIn then starts the fade, which ContinueFadeIn or FinishFadeIn carries to full level.
 * Those two share m_fadingIn, which says whether steps are left, and m_fadeTick, the time of the
 * last one. DrawCentred sets the rectangles and blit type that the palette fades reuse, so a
 * picture must be drawn before it is faded.
 */
#include "shell/SplashPresenter.h"

#include "blit/BlitTypeRegistration.h"
#include "images/CFrame.h"
#include "images/FrameOverlay.h"
#include "images/TextMacroList.h"
#include "images/Palette.h"
#include "platform/Clock.h"
#include "shell/KeyboardState.h"
#include "shell/MessagePump.h"
#include "shell/MouseState.h"
#include "shell/ScreenFrame.h"

namespace
{

bool HasPalette(CFrameInterface* frame)
{
    CPalette* palette = frame->GetPalette();
    return frame->GetBitDepth() == 8 && palette && palette->HasTable();
}

// Seconds since `previous`, which moves on; waits a moment when no time has
// passed, so the loops never spin.
float TakeElapsedSeconds(uint32_t& previous)
{
    uint32_t now = Clock_GetTickCount();
    if (Clock_TickDifference(now, previous) <= 0)
    {
        Clock_Sleep(1);
        now = Clock_GetTickCount();
    }
    // Can still be 0 after the sleep if the counter has not moved. From 1000 to 1016 the result is
    // 0.016.
    const int32_t elapsed = Clock_TickDifference(now, previous);
    previous = now;
    return elapsed > 0 ? float(elapsed) / 1000.0f : 0.0f;
}

} // namespace

void CSplashPresenter::ShowFirstPicture()
{
    const FirstPictureFunction function = m_firstPicture;
    // Cleared before the call, so a second call, even from inside the function, shows nothing.
    m_firstPicture = nullptr;
    if (function)
        function(*this);
}

CSplashPresenter::~CSplashPresenter()
{
    DropPicture();
}

void CSplashPresenter::DropPicture()
{
    // Only a copy made by TakePicture is deleted; a caller's frame is merely forgotten.
    if (m_owned)
        delete m_picture;
    m_picture = nullptr;
    m_owned = 0;
}

void CSplashPresenter::Release()
{
    // With the flag left set, a later ContinueFadeIn or FinishFadeIn would draw through the null
    // picture.
    m_fadingIn = 0;
    DropPicture();
}

void CSplashPresenter::DrawCentred()
{
    CScreenFrame& screen = GetScreenFrame();
    m_picture->GetRect(&m_sourceRect);
    m_destRect = m_sourceRect;
    // A 640 x 480 picture on an 800 x 600 screen moves by 80 and 60. A larger one gets a negative
    // offset and loses equal parts on both sides.
    m_destRect.Offset((int(screen.GetWidth()) - int(m_picture->GetWidth())) / 2,
                      (int(screen.GetHeight()) - int(m_picture->GetHeight())) / 2);
    // A picture that covers the screen leaves nothing of it to clear.
    if (m_destRect.left > 0 || m_destRect.top > 0 || m_destRect.right < int(screen.GetWidth()) ||
        m_destRect.bottom < int(screen.GetHeight()))
        screen.Clear();
    m_blitType = GetNormalBlitType();
    // Blit gets copies, so the members keep their values for the later palette fades.
    FrameRect source = m_sourceRect, dest = m_destRect;
    screen.Blit(m_picture, &source, &dest, m_blitType);
}

void CSplashPresenter::DrawPage()
{
    CScreenFrame& screen = GetScreenFrame();
    screen.LockSurface();
    DrawCentred();
    screen.UnlockSurface();
    screen.Present();
}

void CSplashPresenter::DrawAllPages()
{
    // One draw more than there are back buffers: a count of 2 gives three presents.
    for (uint32_t page = 0; page <= GetScreenFrame().GetBackBufferCount(); ++page)
        DrawPage();
}

bool CSplashPresenter::TakePicture(CFrameInterface* frame, CFrameOverlayOptions* overlay, void* textContext)
{
    if (!frame || !frame->GetBits())
        return false;
    FinishFadeIn();
    // Dismiss restarts m_startTime through WaitSkippable, before its fade out; only a first
    // picture needs it set here. The display time therefore includes the fade in.
    if (m_picture)
        Dismiss();
    else
        m_startTime = Clock_GetTickCount();

    CScreenFrame& screen = GetScreenFrame();
    m_picture = frame;
    // A plain frame without an overlay is used directly and has to stay alive until it is dropped.
    m_owned = 0;
    if ((frame->GetFlags() & CFrame::kStorageMask) != CFrame::kStoragePlain || overlay)
    {
        // Run-length pictures, and pictures that get an overlay (the caller
        // keeps its own unchanged), are drawn once into a plain copy of the
        // screen's depth.
        auto* copy = new CFrame;
        copy->Create(frame->GetWidth(), frame->GetHeight(), screen.GetBitDepth() ? screen.GetBitDepth() : 16);
        copy->DrawAt(frame, frame->GetXOffset(), frame->GetYOffset(), GetNormalBlitType());
        m_picture = copy;
        m_owned = 1;
    }
    if (overlay)
        overlay->Draw(m_picture, static_cast<const TextMacroList*>(textContext));
    return true;
}

bool CSplashPresenter::BeginFadeIn()
{
    CScreenFrame& screen = GetScreenFrame();
    if (HasPalette(m_picture))
    {
        // Drawn first because this sets the rectangles and blit type passed below. m_fadeInTime
        // plays no part in this branch.
        DrawAllPages();
        FrameRect source = m_sourceRect, dest = m_destRect;
        screen.FadePalette(m_picture, &source, &dest, m_blitType, m_picture->GetPalette(), 500);
        return false;
    }
    // The fade out is moved on a whole second with nothing drawn, so the fade in starts from dark.
    screen.FadeOut(1.0f, 5.0f, 0);
    screen.UpdateFade(1.0f);
    screen.FadeIn(m_fadeInTime, 0);
    m_fadeTick = Clock_GetTickCount();
    m_fadingIn = 1;
    DrawAllPages();
    return true;
}

void CSplashPresenter::Show(CFrameInterface* frame, CFrameOverlayOptions* overlay, void* textContext)
{
    if (TakePicture(frame, overlay, textContext) && BeginFadeIn())
        FinishFadeIn();
}

void CSplashPresenter::ShowFadingIn(CFrameInterface* frame, CFrameOverlayOptions* overlay, void* textContext)
{
    if (TakePicture(frame, overlay, textContext))
        BeginFadeIn();
}

void CSplashPresenter::ContinueFadeIn()
{
    // A step is a whole-screen draw and present: not more often than a
    // display shows them.
    constexpr int32_t kStepMilliseconds = 10;
    if (!m_fadingIn)
        return;
    const uint32_t now = Clock_GetTickCount();
    const int32_t elapsed = Clock_TickDifference(now, m_fadeTick);
    // m_fadeTick stays as it was, so short gaps add up: with calls 4 ms apart, the third one draws
    // a 12 ms step.
    if (elapsed < kStepMilliseconds)
        return;
    m_fadeTick = now;
    CScreenFrame& screen = GetScreenFrame();
    screen.UpdateFade(float(elapsed) / 1000.0f);
    // A step's picture is the next one shown: one page of it is enough.
    // The last, at full level, stands on every page.
    if (screen.GetFadeLevel() < 1.0f)
    {
        DrawPage();
        return;
    }
    m_fadingIn = 0;
    DrawAllPages();
}

void CSplashPresenter::FinishFadeIn()
{
    if (!m_fadingIn)
        return;
    CScreenFrame& screen = GetScreenFrame();
    for (;;)
    {
        // Counts from the last step, so time spent loading since then moves the fade on at once.
        screen.UpdateFade(TakeElapsedSeconds(m_fadeTick));
        if (screen.GetFadeLevel() >= 1.0f)
            break;
        DrawPage();
    }
    m_fadingIn = 0;
    DrawAllPages();
}

void CSplashPresenter::WaitSkippable()
{
    KeyboardState& keyboard = GetKeyboardState();
    MouseState& mouse = GetMouseState();
    keyboard.ClearAll(false);
    // Buttons already down do not end the wait. Releasing one removes it from heldButtons, so
    // pressing it again counts as new.
    uint32_t heldButtons = mouse.GetButtons();
    if (m_startTime != 0)
    {
        const int32_t wait = int32_t(m_displayTime * 1000.0f);
        while (Clock_TickDifference(Clock_GetTickCount(), m_startTime) < wait)
        {
            ProcessSystemEvents();
            if (keyboard.TakeAnyKeyHit() != 0)
                break;
            const uint32_t buttons = mouse.GetButtons();
            heldButtons &= buttons;
            if ((buttons & ~heldButtons) != 0)
                break;
            Clock_Sleep(1);
        }
    }
    keyboard.ClearAll(false);
    // The next picture's display time is measured from here.
    m_startTime = Clock_GetTickCount();
}

void CSplashPresenter::Dismiss()
{
    FinishFadeIn();
    WaitSkippable();
    CScreenFrame& screen = GetScreenFrame();
    if (!m_picture)
    {
        screen.FadePaletteToBlack(nullptr, nullptr, nullptr, nullptr, 500);
    }
    else if (HasPalette(m_picture))
    {
        FrameRect source = m_sourceRect, dest = m_destRect;
        screen.FadePaletteToBlack(m_picture, &source, &dest, m_blitType, 500);
    }
    else
    {
        screen.FadeOut(0.5f, 5.0f, 0);
        uint32_t previous = Clock_GetTickCount();
        while (screen.GetFadeLevel() > 0.0f)
        {
            screen.UpdateFade(TakeElapsedSeconds(previous));
            DrawAllPages();
        }
        DrawAllPages();
    }
    // Dropped last, since each fade above still draws from the picture.
    DropPicture();
}
