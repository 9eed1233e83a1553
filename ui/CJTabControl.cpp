/*
 * Keeps a strip of tabs above a set of child pages and decides which page shows. m_pages holds the
 * pages in tab order, while selecting reorders the child list, so a tab index is valid for m_pages
 * alone. LayoutTabs turns page texts and the font into m_tabRects, which hit testing and drawing
 * then read in the control's own coordinates. Those rectangles must match the pages in number
 * while the strip shows, and they are empty while it is hidden. Mouse and keyboard switch through
 * SwitchTo, which ends in SelectTab.
 */
#include "ui/CJTabControl.h"

#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "images/CFont.h"
#include "images/COffsetClippedProxyFrame.h"
#include "images/TextAlign.h"
#include "objects/CoreMessages.h"
#include "objects/MessageListener.h"
#include "platform/Keys.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "ui/ScopedBlitOpacity.h"
#include "ui/ScopedClip.h"
#include "foundation/StillHash.h"

CJTabControl::CJTabControl(CJWindow* parent) : CJWindow(parent, "~CJTabControl")
{
    SetMargin(0);
    SetTabStop(true);
    // The base constructor has already set the font and bevel width that this height is worked out
    // from.
    m_stripHeight = StripHeightFor(true);
}

int32_t CJTabControl::StripHeightFor(bool shown)
{
    if (!shown)
        return 0;
    // A line height of 16 and a bevel of 2 give 16 + 4 + 2 = 22 pixels.
    return (m_font ? int32_t(m_font->GetLineHeight()) : 0) + 2 * GetBevelWidth() + 2;
}

void CJTabControl::SetTabsVisible(bool shown)
{
    m_tabsShown = shown;
    m_stripHeight = StripHeightFor(shown);
    if (shown)
    {
        // LayoutTabs gives up when the counts differ, so the rectangles must exist before it runs.
        m_tabRects.assign(m_pages.size(), FrameRect{0, 0, 0, 0});
        LayoutTabs();
    }
    else
    {
        m_tabRects.clear();
    }
}

uint32_t CJTabControl::AddTab(CJWindow* page)
{
    const uint32_t index = uint32_t(m_pages.size());
    // The index returned for a null page equals the page count, so SelectTab ignores it and
    // GetPage answers null.
    if (!page)
        return index;
    m_pages.push_back(page);
    m_tabRects.clear();
    if (m_tabsShown)
        m_tabRects.assign(m_pages.size(), FrameRect{0, 0, 0, 0});
    AddChild(page, WindowPlacement::kAtOffset, nullptr, 0, m_stripHeight, kPixelOffsets);
    if (m_pages.size() >= 2)
        m_pages[index - 1]->SetVisible(false, false);
    m_selected = index;
    if (m_tabsShown)
        LayoutTabs();
    AlignColumns(GetFirstChild(), GetLastChild(), TextAlign::kLeft);
    return index;
}

void CJTabControl::LayoutTabs()
{
    // Stays 0 when the tabs fit, and DrawTab then keeps the full text indent.
    m_overlap = 0;
    if (m_tabRects.size() != m_pages.size())
        return;
    int32_t x = 0;
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        const int32_t textWidth = m_font ? int32_t(m_font->GetTextWidthD(m_pages[i]->GetText(), -1)) : 0;
        const int32_t w = textWidth + 2 * GetBevelWidth() + 2;
        m_tabRects[i] = FrameRect{x, 0, x + w, m_stripHeight};
        x += w;
    }
    const uint32_t count = uint32_t(m_pages.size());
    if (count < 2 || Width() <= 0 || m_tabRects.back().right <= Width())
        return;
    // The tabs overlap evenly so that the last ends at the right edge.
    const uint32_t excess = uint32_t(m_tabRects.back().right - Width());
    // Three tabs of 60 in a width of 150 end at 180: the excess of 30 over 2 gaps moves the second
    // tab by 15 and the third by 30, to end at 150.
    const uint32_t gaps = count - 1u;
    m_overlap = int32_t(excess / gaps);
    for (uint32_t i = 1; i < count; ++i)
    {
        // Multiplying before dividing spreads the remainder: an excess of 31 over 2 gaps shifts by
        // 15 and 31, so the last tab still lands exactly on the edge.
        const int32_t shift = int32_t(uint64_t(i) * uint64_t(excess) / uint64_t(gaps));
        m_tabRects[i].left -= shift;
        m_tabRects[i].right -= shift;
    }
}

void CJTabControl::SetRect(const FrameRect& rect)
{
    // Must come first, since the layout and page sizes below read the new Width() and Height().
    CJWindow::SetRect(rect);
    if (m_pages.empty())
        return;
    if (m_tabsShown)
        LayoutTabs();
    // Hidden pages are sized too, so SelectTab can show one without laying it out.
    for (CJWindow* page : m_pages)
        page->SetSize(Width(), Height() - m_stripHeight);
}

void CJTabControl::SelectTab(uint32_t index)
{
    if (index >= m_pages.size() || index == m_selected)
        return;
    CJWindow* previous = GetPage(m_selected);
    CJWindow* page = m_pages[index];
    // With passFocus false, SetVisible leaves the child order alone; the next call changes it
    // openly.
    page->SetVisible(true, false);
    BringChildToFront(page);
    if (previous)
        previous->SetVisible(false, false);
    m_selected = index;
}

void CJTabControl::SelectPage(CJWindow* page)
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    if (found != m_pages.end())
        SelectTab(uint32_t(found - m_pages.begin()));
}

void CJTabControl::SwitchTo(uint32_t index)
{
    CPlaySoundMessage sound(DString("UI/Button Switch.wav"));
    MessageListenerList_Get().Broadcast(sound);
    SelectTab(index);
}

void CJTabControl::FitPages()
{
    for (CJWindow* child = GetFirstChild(); child; child = child->GetNextSibling())
        GrowToFit(child, kDefaultOffset);
}

int32_t CJTabControl::TabAt(const MousePoint& point) const
{
    for (size_t i = m_tabRects.size(); i-- > 0;)
        if (m_tabRects[i].Contains(point.x, point.y))
            return int32_t(i);
    return -1;
}

bool CJTabControl::OnMouseDown(int button, const MousePoint& point)
{
    // Screen point to control coordinates, scrolling included. The base class still gets the
    // untouched screen point.
    const MousePoint local{point.x - m_screenRect.left + ScrollX(), point.y - m_screenRect.top + ScrollY()};
    if (m_tabsShown && button == 0 && local.y < m_stripHeight && !m_pages.empty())
    {
        const int32_t hit = TabAt(local);
        if (hit >= 0)
        {
            if (uint32_t(hit) != m_selected)
                SwitchTo(uint32_t(hit));
            // A press on the tab already selected is taken as well, but without sound or switch.
            return true;
        }
    }
    return CJWindow::OnMouseDown(button, point);
}

bool CJTabControl::OnKeyDown(int key)
{
    if (m_tabsShown && key == TypedKey::kTab && !m_pages.empty() && GetKeyboardState().IsControlDown())
    {
        const uint32_t count = uint32_t(m_pages.size());
        const bool back = GetKeyboardState().IsShiftDown();
        // Wraps both ways: with 3 pages, forward from 2 gives 0 and back from 0 gives 2. With one
        // page the key is taken and nothing switches.
        const uint32_t next = back ? (m_selected == 0 ? count - 1u : m_selected - 1u) : (m_selected + 1u) % count;
        if (next != m_selected)
            SwitchTo(next);
        return true;
    }
    return CJWindow::OnKeyDown(key);
}

void CJTabControl::DrawTab(CFrameInterface* frame, uint32_t index)
{
    const bool selected = index == m_selected;
    FrameRect r = m_tabRects[index];
    int32_t indent = GetBevelWidth();
    if (!selected)
    {
        r.top += 1;
        // The overlap eats into the indent, so a bevel of 4 and an overlap of 3 leave 1.
        indent = std::max(GetBevelWidth() - m_overlap, 0);
    }
    const ScopedBlitOpacity mask(GetTransparentMaskBlitType(), !selected, 0.8f);
    FrameRect clip = r;
    // An unselected tab lies under its right neighbour; the selected one
    // lies on both its neighbours.
    if (!selected && index + 1 < m_tabRects.size())
        clip.right = std::min(clip.right, m_tabRects[index + 1].left);
    // The left neighbour was already cut at the selected tab's left edge above; this cuts the
    // right neighbour where the selected tab ends.
    if (index == m_selected + 1)
        clip.left = std::max(clip.left, m_tabRects[m_selected].right);
    const ScopedClip scope(frame, clip);
    if (scope.IsEmpty())
        return;
    DrawBevel(m_font, frame, r, m_textColor, m_color4, true, 1 | 2 | 4, selected);
    if (m_font)
        m_font->DrawMultiLineText(frame, r.left + indent + 1, r.top + GetBevelWidth() + 1, m_pages[index]->GetText(), 0,
                                  TextAlign::kLeft, nullptr);
}

bool CJTabControl::MixOwnStillState(uint64_t& hash)
{
    // The selection needs no entry here: switching changes the pages' visibility, which
    // MixStillState mixes for each child.
    StillHash_Mix(hash, m_tabsShown);
    StillHash_Mix(hash, m_pages.size());
    for (const FrameRect& tab : m_tabRects)
        StillHash_Mix(hash, tab);
    return true;
}

void CJTabControl::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    // DrawTab indexes m_tabRects by page, so unequal counts must skip the strip.
    const bool strip = m_tabsShown && m_tabRects.size() == m_pages.size();
    if (strip)
        for (uint32_t i = 0; i < m_pages.size(); ++i)
            DrawTab(frame, i);
    CJWindow::Draw(frame);
    if (!m_tabsShown)
        return;
    const int32_t w = Width();
    const int32_t h = Height();
    DrawBevel(m_font, frame, FrameRect{0, m_stripHeight, w, h}, m_textColor, m_color4, true, 1 | 4 | 8, false);
    // The top edge leaves the selected tab open; without pages it is closed.
    int32_t openLeft = w;
    // With both at w, the first piece below spans the whole width and the second is skipped.
    int32_t openRight = w;
    if (!m_pages.empty() && strip)
    {
        openLeft = m_tabRects[m_selected].left;
        openRight = m_tabRects[m_selected].right;
    }
    if (openLeft > 0)
        DrawBevel(m_font, frame, FrameRect{0, m_stripHeight, std::min(openLeft, w), h}, m_textColor, m_color4, true, 2,
                  false);
    if (openRight < w)
        DrawBevel(m_font, frame, FrameRect{openRight, m_stripHeight, w, h}, m_textColor, m_color4, true, 2, false);
}
