#pragma once
// Pages under a strip of tabs, one page shown at a time. The pages are the
// control's children; each tab shows its page's text. Tabs that do not fit
// the width overlap evenly. Clicks and Ctrl+Tab switch with a sound; the
// owner reads the selected page when it needs it.
#include <vector>

#include "ui/CJWindow.h"

class CJTabControl : public CJWindow
{
public:
    explicit CJTabControl(CJWindow* parent);

    void Draw(CFrameInterface* frame) override;
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJTabControl);
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    void SetRect(const FrameRect& rect) override;

    // The newest page shows; returns its index.
    uint32_t AddTab(CJWindow* page);
    // No sound and no notification; an index past the pages does nothing.
    void SelectTab(uint32_t index);
    void SelectPage(CJWindow* page);
    // The control grows to take every page in.
    void FitPages();
    // Pages already added keep their places.
    void SetTabsVisible(bool shown);

    uint32_t GetSelected() const { return m_selected; }
    uint32_t GetPageCount() const { return uint32_t(m_pages.size()); }
    CJWindow* GetPage(uint32_t index) const { return index < m_pages.size() ? m_pages[index] : nullptr; }
    CJWindow* GetSelectedPage() const { return GetPage(m_selected); }
    const FrameRect& GetTabRect(uint32_t index) const { return m_tabRects.at(index); }
    int32_t GetOverlap() const { return m_overlap; }
    int32_t GetStripHeight() const { return m_stripHeight; }

private:
    void LayoutTabs();
    // The user's switch: the sound, then the page.
    void SwitchTo(uint32_t index);
    int32_t StripHeightFor(bool shown);
    // The tab hit at a point of the control's coordinates, searched from the
    // last (the right one of two overlapping tabs wins); -1 for none.
    int32_t TabAt(const MousePoint& point) const;
    void DrawTab(CFrameInterface* frame, uint32_t index);

    bool m_tabsShown = true;
    std::vector<CJWindow*> m_pages;
    std::vector<FrameRect> m_tabRects;
    int32_t m_stripHeight = 0;
    uint32_t m_selected = 0;
    int32_t m_overlap = 0;
};
