#pragma once
// Narrows a window painter's clip rectangle for one scope and gives the old
// one back. Frames that are not the painter's proxy are drawn unclipped.
#include <algorithm>

#include "ui/ScopedProxyClip.h"

class ScopedClip
{
public:
    // The rectangle is in the frame's own coordinates; the new clip is its
    // overlap with the current one, which may be empty.
    ScopedClip(CFrameInterface* frame, const FrameRect& rect) : m_clip(frame)
    {
        if (!m_clip.IsProxy())
            return;
        const FrameRect& saved = m_clip.Saved();
        const FrameRect cut{std::max(rect.left, saved.left), std::max(rect.top, saved.top),
                            std::min(rect.right, saved.right), std::min(rect.bottom, saved.bottom)};
        m_empty = cut.left >= cut.right || cut.top >= cut.bottom;
        m_clip.Set(cut);
    }

    // Nothing of the rectangle is visible: the caller draws nothing.
    bool IsEmpty() const { return m_empty; }

private:
    ScopedProxyClip m_clip;
    bool m_empty = false;
};
