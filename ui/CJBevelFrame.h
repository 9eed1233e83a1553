#pragma once
// A sunken 3-D frame, or a separator line when one side is a pixel. A
// fixed size of 0 stretches the frame to its parent in that direction.
#include "ui/CJWindow.h"

class CJBevelFrame : public CJWindow
{
public:
    CJBevelFrame(CJWindow* parent, uint32_t width, uint32_t height);

    void Draw(CFrameInterface* frame) override;
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJBevelFrame);
    void SetRect(const FrameRect& rect) override;
    void FitToParent();

private:
    uint32_t m_fixedWidth;
    uint32_t m_fixedHeight;
};
