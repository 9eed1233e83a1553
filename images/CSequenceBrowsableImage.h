#pragma once
// The preview of a sequence: it plays the sequence, optionally with a dot
// on the hot spot and one on the frame's designer coordinate, and, paused
// with the coordinates shown, stores a click as the current frame's
// coordinate. The sequence list's preview maker.
#include <cstdint>

#include "foundation/CListener.h"

class CSequence;

class CSequenceBrowsableImage final : public CListener
{
public:
    CSequenceBrowsableImage(void* owner, uint32_t index, CSequence* sequence);

    // Owner null, index 0; playing, no dots, position 0.
    static CSequenceBrowsableImage* CreateForSequence(CSequence* sequence);
    // The sequence list's maker: its item at index (item 0 for an index
    // past the count, none for an empty list), loaded and marked used.
    static CListener* CreateForListItem(void* owner, uint32_t index);

    void Play() { m_playing = true; }
    void Pause() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }
    void SetShowHotSpot(bool on) { m_showHotSpot = on; }
    void SetShowCoordinates(bool on) { m_showCoordinates = on; }
    bool IsShowingHotSpot() const { return m_showHotSpot; }
    bool IsShowingCoordinates() const { return m_showCoordinates; }
    // The frame before the current one, the last after frame 0.
    void PreviousFrame();
    // The frame after the current one, frame 0 after the last.
    void NextFrame();
    // The frame shown is its whole part.
    float GetPosition() const { return m_position; }
    void SetPosition(float position) { m_position = position; }
    CSequence* GetSequence() const { return m_sequence; }

    // The current frame at (x, y) with the sequence's blit type, then the dots.
    void Draw(CFrameInterface* target, int32_t x, int32_t y) override;
    // Playing: on at the sequence's effective rate, wrapping at the frame
    // count. A sequence without frames stays at 0.
    void Update(float elapsedSeconds) override;
    // With the coordinates shown and paused, button 0 stores the point as
    // the current frame's coordinate (the record grown to the frame count).
    bool OnClick(int button, int32_t x, int32_t y) override;
    // The sequence's bounding rectangle; out unchanged without a sequence.
    FrameRect* GetRect(FrameRect* out) override;

private:
    uint32_t FrameCount() const;
    uint32_t CurrentFrame() const;

    bool m_playing = true;
    bool m_showHotSpot = false;
    bool m_showCoordinates = false;
    CSequence* m_sequence; // not owned
    float m_position = 0.0f;
};
