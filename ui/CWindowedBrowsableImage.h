#pragma once
// A window that shows one preview (a browsable image): sized to the
// preview's bounds, the preview centred in it, clicks offered to the
// preview and otherwise told to the parent. The property window's previews,
// the tutorial's art and the front end's pictures use it.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/FrameRect.h"
#include "ui/CJWindow.h"

class CListener;
class VirtualArrayBase;

class CWindowedBrowsableImage : public CJWindow
{
public:
    explicit CWindowedBrowsableImage(CJWindow* parent);
    ~CWindowedBrowsableImage() override;

    // A window showing the preview that the list's registered maker makes
    // of item index; no preview when the list is not registered.
    static CWindowedBrowsableImage* CreateForObject(CJWindow* parent, VirtualArrayBase* list, uint32_t index);

    // Takes the image (null for none) and deletes the one before. The window
    // takes the size of the image's bounds, the origin at their negated
    // top-left; without bounds it is 300 x 300 with the origin at its centre.
    void SetImage(CListener* image);
    CListener* GetImage() const { return m_image; }
    // Shown while the pointer rests on the window; mode 0 a plain tooltip.
    void SetTooltip(const DString& text, int mode);
    // On: a left press the image does not take notifies the parent (code 0).
    void SetNotifyOnClick(bool on) { m_notifyOnClick = on; }
    void SetCentering(bool horizontal, bool vertical);

    const FrameRect& GetImageBounds() const { return m_bounds; }
    int32_t GetOriginX() const { return m_originX; }
    int32_t GetOriginY() const { return m_originY; }
    const DString& GetTooltipText() const { return m_tooltip; }

    void Update(float seconds) override;
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool UpdateTooltip(const MousePoint& point) override;

private:
    // Where the image's origin lies in the window: origin plus centring.
    int32_t DrawX();
    int32_t DrawY();

    CListener* m_image = nullptr;
    FrameRect m_bounds{0, 0, 0, 0};
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    DString m_tooltip;
    int m_tooltipMode = 0;
    bool m_centreHorizontally = true;
    bool m_centreVertically = true;
    bool m_notifyOnClick = true;
};
