#pragma once
// Gives a window's drawing proxy another clip rectangle for a scope and the
// rectangle it had back when the scope ends, however the drawing leaves.
// Frames that are not an offset clipped proxy are left alone.
#include "images/COffsetClippedProxyFrame.h"

class ScopedProxyClip
{
public:
    explicit ScopedProxyClip(CFrameInterface* frame) : m_proxy(dynamic_cast<COffsetClippedProxyFrame*>(frame))
    {
        if (m_proxy)
            m_proxy->GetRect(&m_saved);
    }
    ~ScopedProxyClip()
    {
        if (m_proxy)
            m_proxy->SetClipRect(&m_saved);
    }
    ScopedProxyClip(const ScopedProxyClip&) = delete;
    ScopedProxyClip& operator=(const ScopedProxyClip&) = delete;

    bool IsProxy() const { return m_proxy != nullptr; }
    // The clip rectangle at the start, in the proxy's coordinates.
    const FrameRect& Saved() const { return m_saved; }
    void Set(const FrameRect& clip)
    {
        if (m_proxy)
            m_proxy->SetClipRect(&clip);
    }

private:
    COffsetClippedProxyFrame* m_proxy;
    FrameRect m_saved{0, 0, 0, 0};
};
