#pragma once
// The toolkit's scroll bar: two arrow buttons, a track and a thumb over a
// floating-point range, vertical (orientation 1) or horizontal. A change by
// the user notifies the parent with code 1 and scrolls the owner, the
// window the bar belongs to. A bar whose owner is its parent docks itself
// to the owner's client edge.
#include "ui/CJWindow.h"

class CJScrollBar : public CJWindow
{
public:
    // Parts, as HitTest answers and the pressed part records them.
    enum Part : int32_t
    {
        kNone = 0,
        kThumb = 1,
        kFirstArrow = 2,
        kSecondArrow = 3,
        kTrackBefore = 4,
        kTrackAfter = 5,
    };
    static constexpr int32_t kMinimumThumb = 4;

    CJScrollBar(CJWindow* parent, int32_t orientation);

    void Draw(CFrameInterface* frame) override;
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJScrollBar);
    // Every press is taken, so nothing behind the bar gets it.
    bool OnMouseDown(int button, const MousePoint& point) override;
    // A double click on the bar is its second press, which follows it: the
    // owner (a list) never reads it as a double click on its choice.
    bool OnDoubleClick(int button, const MousePoint& point, bool* taken) override;
    bool OnMouseUp(int button, const MousePoint& point) override;
    bool OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor) override;
    bool OnMouseWheel(int steps, const MousePoint& point) override;
    void SetRect(const FrameRect& rect) override;
    void SetSize(int32_t width, int32_t height) override;
    CSequence* GetCursor(const MousePoint& point) override;

    virtual void DrawTrack(CFrameInterface* frame, const FrameRect& rect, const CColor& a, const CColor& b,
                           bool raised);
    virtual void DrawFirstArrow(CFrameInterface* frame, const FrameRect& rect, const DString& label, bool raised);
    virtual void DrawSecondArrow(CFrameInterface* frame, const FrameRect& rect, const DString& label, bool raised);
    virtual void DrawThumb(CFrameInterface* frame, const FrameRect& rect);
    // The arrows and the track, then the thumb.
    virtual void Layout();
    // The thumb and pixels per unit; an empty range fills the track.
    virtual void LayoutThumb();

    // The position is clamped silently.
    void SetRange(float minimum, float maximum);
    // Silent: the thumb moves, nobody is told and the owner stays.
    void SetPosition(float value, bool silent);
    // Range, position, page and step from the owner's scroll state.
    void AttachTo(CJWindow* owner);
    // Point in the bar's own coordinates.
    int32_t HitTest(const MousePoint& point) const;
    void ClampPosition();
    // Keeps a rectangle (of the origin's coordinates) off the bar.
    bool TrimRect(FrameRect* rect, const MousePoint& origin) const;

    void SetOwner(CJWindow* owner) { m_owner = owner; }
    CJWindow* GetOwner() const { return m_owner; }
    void SetAutoHide(bool on) { m_autoHide = on; }
    bool IsVertical() const { return m_orientation == 1; }
    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }
    float GetPosition() const { return m_position; }
    float GetStep() const { return m_step; }
    float GetPage() const { return m_page; }
    void SetStep(float step) { m_step = step; }
    void SetPage(float page) { m_page = page; }
    float GetPixelsPerUnit() const { return m_pixelsPerUnit; }
    int32_t GetPressedPart() const { return m_pressedPart; }
    const FrameRect& GetTrackRect() const { return m_track; }
    const FrameRect& GetFirstArrowRect() const { return m_firstArrow; }
    const FrameRect& GetSecondArrowRect() const { return m_secondArrow; }
    const FrameRect& GetThumbRect() const { return m_thumb; }

private:
    // The value the user chose, clamped: stored, the thumb laid out, the
    // parent told and the owner scrolled; nothing when it equals the position.
    void MoveBy(float newPosition);
    void ScrollOwner();
    // Keeps the bar at the owner's client edge, where UpdateScrollBars puts it.
    void Dock();
    void DrawPart(CFrameInterface* frame, const FrameRect& rect, const DString* label, bool raised, bool textureAtBar);
    float Clamped(float value) const;

    FrameRect m_track{0, 0, 0, 0};
    FrameRect m_firstArrow{0, 0, 0, 0};
    FrameRect m_secondArrow{0, 0, 0, 0};
    FrameRect m_thumb{0, 0, 0, 0};
    int32_t m_orientation = 0;
    float m_minimum = 0.0f;
    float m_maximum = 1000.0f;
    float m_position = 0.0f;
    float m_step = 1.0f;
    float m_page = 10.0f;
    float m_pixelsPerUnit = 0.0f;
    int32_t m_pressedPart = kNone;
    CJWindow* m_owner = nullptr;
    bool m_autoHide = false;
    bool m_docking = false;
};
