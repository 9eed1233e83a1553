#pragma once
// Narrows a window painter's clip rectangle for one scope and gives the old
// one back. Frames that are not the painter's proxy are drawn unclipped.
#include <algorithm>

#include "images/COffsetClippedProxyFrame.h"

class ScopedClip
{
public:
    // The rectangle is in the frame's own coordinates; the new clip is its
    // overlap with the current one.
    ScopedClip(CFrameInterface* frame, const FrameRect& rect)
        : m_proxy(dynamic_cast<COffsetClippedProxyFrame*>(frame))
    {
        if (!m_proxy)
            return;
        m_proxy->GetRect(&m_saved);
        const FrameRect cut{std::max(rect.left, m_saved.left), std::max(rect.top, m_saved.top),
                            std::min(rect.right, m_saved.right), std::min(rect.bottom, m_saved.bottom)};
        m_empty = cut.left >= cut.right || cut.top >= cut.bottom;
        if (!m_empty)
            m_proxy->SetClipRect(&cut);
    }
    ~ScopedClip()
    {
        if (m_proxy && !m_empty)
            m_proxy->SetClipRect(&m_saved);
    }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

    // Nothing of the rectangle is visible: the caller draws nothing.
    bool IsEmpty() const { return m_empty; }

private:
    COffsetClippedProxyFrame* m_proxy;
    FrameRect m_saved{0, 0, 0, 0};
    bool m_empty = false;
};
