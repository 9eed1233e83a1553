#pragma once
// The advertisement panel of the score board: a rotation of 144 x 146
// pictures (the "ChannelB.jpg" banner, the channel settings' additional
// advertisements, then the frames whose name holds "Advertisement"), changed
// every 10 seconds by a wipe of six vertical strips that lasts 1.5 seconds.
// The game object owns one for the run; it updates it every frame and draws
// it with the score board's background. Redraw requests for the panel go to
// the game (BrickGame_InvalidateRect).
#include <cstdint>
#include <vector>

#include "foundation/FrameRect.h"

class CFrame;
class CFrameInterface;

class CScoreBoardAds
{
public:
    static constexpr int32_t kWidth = 144;
    static constexpr int32_t kHeight = 146;
    static constexpr int32_t kStripWidth = 24;
    static constexpr float kPeriodSeconds = 10.0f;
    static constexpr float kWipeSeconds = 1.5f;

    // Loads the pictures; picture 0 shows until the first change, 10 s on.
    CScoreBoardAds();
    ~CScoreBoardAds();
    CScoreBoardAds(const CScoreBoardAds&) = delete;
    CScoreBoardAds& operator=(const CScoreBoardAds&) = delete;

    void Update(float seconds);
    // Starts the change to the next picture now; the period starts again.
    void ShowNext();
    // The panel into the frame at the layout's "Position"; nothing without
    // pictures.
    void Draw(CFrameInterface* destination);
    // Rebuilds the pictures from the banner, the channel settings and the
    // frames list.
    void LoadScoreBoardAds();

    // The panel on the screen: the advertisement layout's "Position", 144 x
    // 146 (empty without a layout).
    static FrameRect GetPanelRect();
    // The depth the pictures are kept at: the screen's, but 24 where the
    // screen has 32 bits, since "Normal Scale" (the wipe) draws no 32-bit
    // source.
    static uint32_t GetPictureDepth();

    float GetFade() const { return m_Fade; }
    float GetTimeLeft() const { return m_TimeLeft; }
    uint32_t GetCurrentIndex() const { return m_CurrentIndex; }
    uint32_t GetPreviousIndex() const { return m_PreviousIndex; }
    uint32_t GetPictureCount() const { return uint32_t(m_Pictures.size()); }
    CFrame* GetPicture(uint32_t index) const { return index < m_Pictures.size() ? m_Pictures[index] : nullptr; }

private:
    void StartChange();
    void DeletePictures();
    // A new panel-sized picture with the source centred in it.
    void AddPicture(CFrameInterface* source);
    // The panel's columns [left, right) (offsets in the panel) to draw again.
    static void RequestPanelRedraw(int32_t left = 0, int32_t right = kWidth);

    float m_Fade = 0.0f;
    float m_DrawnFade = 0.0f; // the fade of the last redraw asked for
    float m_TimeLeft = kPeriodSeconds;
    uint32_t m_CurrentIndex = 0;
    uint32_t m_PreviousIndex = 0;
    std::vector<CFrame*> m_Pictures; // owned
    uint32_t m_RotationCounter = 0;
};
