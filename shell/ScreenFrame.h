#pragma once
// The display as a frame: the game draws into the screen frame like into
// any frame, and the screen shows it on Present. The pixels are the
// display's own buffer in the mode's depth, which keeps its content between
// presents; the frame has a pixel buffer only while it is locked, and none
// at all before a display mode is set or after ReleaseDisplay, when drawing
// does nothing. Every "Normal" blit onto the screen is swapped for a
// brightening or darkening blit type while the fade level or the brightness
// differs from 1, and onto a 5-5-5 display for a converting one.
#include <cstdint>
#include <vector>

#include "images/CFrame.h"
#include "platform/Display.h"

class CBlitType;
class CPalette;

class CScreenFrame : public CFrame
{
    DECLARE_CLASS(CScreenFrame)
public:
    enum FadeState : uint32_t
    {
        kFadingIn = 0,
        kFadingOut = 1,
        kFadeDone = 2,
    };
    static constexpr uint32_t kMaxModes = 100;

    CScreenFrame();
    ~CScreenFrame() override;

    // ---- drawing: each locks around the frame's own operation -----------------
    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    void Clear() override;
    void Fill(const CColor& color) override;
    // Opaque colours fill the clipped rectangle with the colour in the
    // display's own pixel form; others blend as on any frame.
    void FillRect(const FrameRect* rect, const CColor& color) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    bool GetPixelColor(int x, int y, CColor* out) override;
    uint32_t GetPixel(int x, int y) override;
    void SetPixel(int x, int y, const CColor& color) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;
    // These note where the pixels may change, so that a present compares
    // only there with what the window shows: blits their rectangle, a
    // pointer handed out the whole buffer. A present after none of them
    // compares and sends nothing.
    uint8_t* GetBits() override;
    uint8_t* GetBitsForRect(const FrameRect* rect) override;
    bool BlitX(BlitXParams* params) override;
    bool RenderShape2D(const Shape2D* shape, Shape2DOptions* options) override;
    void ClearRect(const FrameRect* rect) override;
    void FillWithByte(uint8_t value) override;
    void BlitPreclipped(CFrameInterface* source, const FrameRect* sourceRect, const FrameRect* destRect,
                        CBlitType* type) override;
    void DrawRectOutline(const FrameRect* rect, const CColor& color);
    void DrawBevelRect(const FrameRect* rect, const CColor& first, const CColor& second);
    // Fills the rectangle, clipped to the frame, with pixel value 0.
    void ClearRectHardware(const FrameRect* rect);

    // ---- the display ---------------------------------------------------------
    // Sets the display up; on success the three values hold the mode in use,
    // on failure all is released and width and height are 0. A windowed
    // display takes the desktop's depth; a requested depth the desktop cannot
    // show in a window ends the process with "BAD SCREEN MODE".
    bool SetDisplayMode(int* width, int* height, int* depth, int requestedDepth);
    // Releases the display and sets 800 x 600 at the current screen depth in
    // the given kind.
    bool SetDefaultMode(bool fullScreen);
    bool IsFullScreen() const { return m_fullScreen != 0; }
    // The kind the next SetDisplayMode sets up.
    void SetFullScreenFlag(bool fullScreen) { m_fullScreen = fullScreen ? 1 : 0; }
    void ReleaseDisplay();
    bool HasDisplay() const;

    // Points the frame's pixels at the display buffer (nothing when already
    // locked or without a display) / takes them away again.
    void LockSurface();
    void UnlockSurface();
    bool IsLocked() const { return m_locked != 0; }
    // Ends any lock and shows the buffer; false while handed over, or
    // without a display.
    bool Present();
    // Clears every page: the buffer, presented as often as there are pages.
    void ClearAllPages();
    // Copies what the buffer holds into copy (made at the frame's size and
    // depth); false without a display.
    bool CopyPicture(CFrame& copy);
    // While handed over nothing is presented.
    void HandOverToGDI();
    void TakeBackFromGDI();
    bool IsHandedOver() const { return m_handedOver != 0; }

    // 5-6-5 (true) or 5-5-5 16-bit pixels.
    bool Is565() const { return m_is565 != 0; }
    uint32_t GetBackBufferCount() const { return m_backBufferCount; }
    uint32_t GetPageCount() const { return m_pageCount; }
    // The display's surfaces live in system memory here, never in video memory.
    bool AreSurfacesInVideoMemory() const { return false; }
    // The modes of the last set-up's depth, sorted, as kept by the mode rule.
    const std::vector<DisplayMode>& GetModeList() const { return m_modes; }

    // Sets the display palette from an 8-bit palette (entry 0 black, 255
    // white, brightened by the brightness) and rebuilds the 8-to-16-bit
    // lookup.
    void ApplyPalette(const CPalette* palette);

    // ---- fades and brightness ---------------------------------------------------
    void FadeOut(float duration, float holdTime, int wait);
    void FadeIn(float duration, int wait);
    void UpdateFade(float seconds);
    void SetBrightness(float brightness);
    float GetBrightness() const { return m_brightness; }
    float GetEffectiveBrightness() const { return m_fadeLevel * m_brightness; }
    float GetFadeLevel() const { return m_fadeLevel; }
    uint32_t GetFadeState() const { return m_fadeState; }
    float GetHoldTime() const { return m_holdTime; }
    // Mixes a copy of the screen (CopyPicture's) over what the screen holds:
    // weight 1 shows the copy alone, 0 leaves the screen. An 8-bit screen
    // has no mix of its palette indices: it shows the heavier of the two.
    void BlendPicture(CFrame& picture, float weight);
    // Palette fades of 8-bit pictures: the display palette moves to the
    // target over the given time while the frame (when given, on displays
    // of more than 8 bits) is drawn and presented.
    void FadePalette(CFrameInterface* frame, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type,
                     const CPalette* target, uint32_t milliseconds);
    void FadePaletteToBlack(CFrameInterface* frame, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type,
                            uint32_t milliseconds);

private:
    // Locks when not locked; true when this call did the locking.
    bool LockIfNeeded();
    void ClearPage();
    // Runs the fade to its end, drawing the snapshot of the screen.
    void RunFadeLoop();
    void FillClipped(const FrameRect* rect, uint32_t value);

    uint32_t m_pageCount = 0;
    uint32_t m_backBufferCount = 0;
    std::vector<DisplayMode> m_modes;
    uint8_t m_is565 = 1;
    float m_brightness = 1.0f;
    uint8_t m_fullScreen = 1;
    uint32_t m_fadeState = kFadeDone;
    float m_fadeLevel = 1.0f;
    float m_fadeDuration = 0.0f;
    float m_fadeTimeLeft = 0.0f;
    float m_holdTime = 5.0f;
    uint8_t m_locked = 0;
    uint8_t m_handedOver = 0;
    // Where the pixels may have changed since the last present.
    uint8_t m_touchedAll = 1;
    std::vector<DisplayRect> m_touched;
    uint32_t m_blitting = 0;        // inside a blit, whose rectangle is noted
    uint32_t* m_rowTable = nullptr; // kept while unlocked, handed to plane 0 when locked
};

// The one screen frame, made on first use.
CScreenFrame& GetScreenFrame();
// Set by SetDisplayMode, cleared when the screen goes.
bool IsDisplayReady();
void ReleaseDisplay();

// The mode rule: from the modes offered, those of the depth asked for (32 as
// well for 24) whose width / height lies strictly between 1.233333 and
// 1.433333, at least 640 x 480, at most 100; sorted by width then height,
// and of two neighbours of the same size only the later kept.
std::vector<DisplayMode> FilterDisplayModes(const std::vector<DisplayMode>& offered, uint32_t depth);
// The full-screen choice from a filtered list: the exact mode, else the
// first at least as wide and as high, whose values replace the asked ones.
// False when there is none.
bool ChooseDisplayMode(const std::vector<DisplayMode>& modes, uint32_t& width, uint32_t& height, uint32_t& depth);

// Which blit type the screen draws a "Normal" blit with, for an effective
// brightness, on a 5-6-5 or a 5-5-5 display.
struct ScreenBlitChoice
{
    enum Kind
    {
        kNormal,
        kLighten,
        kDarken,
        kLighten555,
        kDarken555,
        kPlain555,
    };
    Kind kind;
    int level; // the level handed to the type (positive)
};
ScreenBlitChoice ChooseScreenBlit(float effectiveBrightness, bool rgb565);
