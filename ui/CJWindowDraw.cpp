// Drawing of the window base: the children in their own coordinates, clip
// and opacity, the focus and plain outlines, texts with their hot-key
// underline, and bevels.
#include <algorithm>
#include <cstring>

#include "blit/BlitTypeRegistration.h"
#include "images/CBlitType.h"
#include "images/CFont.h"
#include "images/COffsetClippedProxyFrame.h"
#include "images/COpacityProxyFrame.h"
#include "images/PixelFormat.h"
#include "images/TextAlign.h"
#include "ui/CJWindow.h"

#include "ui/TextFit.h"
#include "ui/JWindowToolkit.h"
#include "ui/ScopedBlitOpacity.h"

namespace
{

// A proxy's offset and clip rectangle (in its own coordinates), to put back.
struct ProxyState
{
    int32_t x;
    int32_t y;
    FrameRect clip;

    explicit ProxyState(COffsetClippedProxyFrame& proxy) : x(proxy.GetOffsetX()), y(proxy.GetOffsetY())
    {
        proxy.GetRect(&clip);
    }
    // The offset goes back first, because the clip is expressed in the coordinates that the offset
    // defines.
    void Restore(COffsetClippedProxyFrame& proxy) const
    {
        proxy.SetOffset(x, y);
        proxy.SetClipRect(&clip);
    }
};

// A new target keeps the clip: the proxy would take the target's rectangle.
void Retarget(COffsetClippedProxyFrame& proxy, CFrameInterface* target)
{
    FrameRect clip;
    proxy.GetRect(&clip);
    proxy.SetTarget(target);
    proxy.SetClipRect(&clip);
}

// Wide text never matches, so it is drawn as ordinary text even when it spells one of the shapes.
bool TextIs(const DString& text, const char* shape)
{
    return !text.IsWide() && std::strcmp(text.CStr(), shape) == 0;
}

} // namespace

void CJWindow::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    // Nested windows receive the parent's proxy and go on using it, with DrawChildren moving its
    // offset and clip for each child.
    if (auto* own = dynamic_cast<COffsetClippedProxyFrame*>(frame))
    {
        DrawChildren(*own);
    }
    else
    {
        // A plain frame stands for the screen.
        COffsetClippedProxyFrame proxy(frame);
        DrawChildren(proxy);
    }
    DrawScrollBarCorner(frame);
}

// Joins the window's own drawing with that of its visible children, at all depths, since a child
// may paint outside its parent's rectangle.
FrameRect CJWindow::GetDrawingBounds()
{
    FrameRect bounds = m_screenRect;
    IncludeOwnDrawing(bounds);
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        if (child->m_visible)
            bounds.Include(child->GetDrawingBounds());
    return bounds;
}

// Walks from the last child to the first, so the first child ends up on top. The proxy leaves with
// the offset, clip and target it came with.
void CJWindow::DrawChildren(COffsetClippedProxyFrame& proxy)
{
    const bool focusVisible = JWindow_GetToolkit().focusVisible;
    // What the frame can change (as while it redraws one area), in the
    // target's coordinates, which are the screen's.
    FrameRect reach;
    proxy.GetTarget()->GetChangeableRect(&reach);
    for (CJWindow* child = m_lastChild; child; child = child->m_prev)
    {
        if (!child->m_firstPaintDone)
        {
            // Set before the call, so drawing again from inside the notification does not repeat
            // it. Hidden children are notified too, as the visibility test comes later.
            child->m_firstPaintDone = true;
            child->OnChildNotify(nullptr, WindowNotify::kFirstPaint);
        }
        if (child->m_visibleScreenRect.right < 1 || child->m_visibleScreenRect.bottom < 1 || !child->m_visible)
            continue;
        if (!RectsOverlap(child->GetDrawingBounds(), reach))
        {
            // The ring lies one pixel outside the child, where its drawing bounds need not reach,
            // so it is drawn even when the child is skipped.
            DrawChildOutline(proxy, *child, focusVisible);
            continue;
        }
        const ProxyState own(proxy);
        // A child at screen x 100, scrolled by 20, gets an offset of -80, so its content x 20
        // lands on screen x 100.
        proxy.SetOffset(child->ScrollX() - child->m_screenRect.left, child->ScrollY() - child->m_screenRect.top);
        proxy.SetClipRect(&child->m_visibleContentRect);
        if (child->m_opacity != 1.0f)
        {
            COpacityProxyFrame faded;
            faded.SetTarget(proxy.GetTarget());
            faded.SetOpacity(child->m_opacity);
            Retarget(proxy, &faded);
            child->Draw(&proxy);
            // The proxy must let go of faded before that local object is destroyed at the end of
            // the block.
            Retarget(proxy, faded.GetTarget());
        }
        else
        {
            child->Draw(&proxy);
        }
        // Must come before the outline, which is given in the parent's coordinates.
        own.Restore(proxy);
        DrawChildOutline(proxy, *child, focusVisible);
    }
}

// The colours are the parent's. The focus ring wins over the plain one, and a tab stop that is
// neither active nor outlined gets no ring.
void CJWindow::DrawChildOutline(CFrameInterface& frame, CJWindow& child, bool focusVisible)
{
    if (!child.m_tabStop && !child.m_outlined)
        return;
    if (child.m_active && focusVisible)
        child.DrawOutline(&frame, m_color4);
    else if (child.m_outlined)
        child.DrawOutline(&frame, m_color6);
}

bool CJWindow::GetOpaqueScreenRect(FrameRect*)
{
    return false;
}

void CJWindow::DrawOutline(CFrameInterface* frame, const CColor& color)
{
    // A child from (10, 10) to (50, 30) is ringed from (9, 9) to (51, 31).
    const FrameRect ring{m_rect.left - 1, m_rect.top - 1, m_rect.right + 1, m_rect.bottom + 1};
    frame->DrawRectOutline(&ring, color);
}

// x is the left edge, middle or right edge of the text for alignment 0, 1 or 2. The room follows
// from it: in a window 100 wide, centred text at x = 40 may take 2 * 40 = 80 pixels, and
// left-aligned text at 3 may take 97.
void CJWindow::DrawText(CFrameInterface* frame, int32_t x, int32_t y, int alignment)
{
    const bool dimmed = !IsEnabled() || IsTracking();
    CBlitType* mask = GetTransparentMaskBlitType();
    const ScopedBlitOpacity maskOpacity(mask, dimmed, 0.4f);
    const ScopedBlitOpacity biasOpacity(GetBlendBlackBiasBlitType(), dimmed, 0.6f);
    if (m_text.IsEmpty() || !frame)
        return;
    if (TextIs(m_text, "/\\") || TextIs(m_text, "\\/"))
    {
        // Four pixels form the stem and one at each side the head. At y = 10 the stem covers rows
        // 8 to 11, with the side pixels on row 9 for up and row 10 for down.
        const int32_t side = TextIs(m_text, "/\\") ? y - 1 : y;
        for (int32_t row = y - 2; row <= y + 1; ++row)
            frame->SetPixel(x, row, m_textColor);
        frame->SetPixel(x - 1, side, m_textColor);
        frame->SetPixel(x + 1, side, m_textColor);
        return;
    }
    if (TextIs(m_text, "><"))
    {
        frame->DrawLine(x - 3, y - 2, x + 1, y + 2, m_textColor);
        frame->DrawLine(x + 1, y - 2, x - 3, y + 2, m_textColor);
        return;
    }
    if (!m_font)
        return;
    // What runs past the window's edge is shortened at a word, never cut.
    const int32_t room = alignment == 1 ? 2 * std::min(x, Width() - x) : alignment == 2 ? x : Width() - x;
    uint32_t first = 0;
    // If "Open file" were shortened to "Open...", comparing it with the first seven characters,
    // "Open fi", would fail, and 7 - 3 = 4 characters would count as the text's own.
    const DString shown = TextFit_ToWidth(m_font, m_text, room, &first);
    // How many of the text's characters are shown, from first on (none of
    // the "..." that ends a shortened text).
    const uint32_t fromText =
        shown.Compare(m_text.MidN(first, shown.GetLength())) == 0 ? shown.GetLength() : shown.GetLength() - 3;
    // The text is drawn left-aligned at the end, so x is turned into its left edge here.
    if (alignment == 1)
        x -= int32_t(m_font->GetWidestLineWidth(shown) / 2);
    else if (alignment == 2)
        x -= int32_t(m_font->GetTextWidthD(shown, -1));
    // The hot key counted in the shown text, which may have lost its padding.
    const int32_t hotKey = m_hotKeyPosition == kNoHotKeyPosition ? -1 : int32_t(m_hotKeyPosition) - int32_t(first);
    // A negative value means there is no hot key or it precedes the shown part. One that reaches
    // into the "..." gets no underline either.
    if (hotKey >= 0 && !dimmed && uint32_t(hotKey) + m_hotKeyLength <= fromText)
    {
        const int32_t left = x + int32_t(m_font->GetTextWidthD(shown, hotKey)) + 1;
        int32_t top = y + int32_t(m_font->GetLineSpacing()) + m_bevelWidth / 2;
        // Keeps the line on the last row when it would fall below the window; the unsigned
        // comparison catches a negative top as well.
        if (uint32_t(top) >= uint32_t(Height()))
            top = Height() - 1;
        // With the extra pixel in left, this insets the line by one at each end: a character 8
        // wide gets a line of 6.
        int32_t width = -2;
        for (uint32_t i = 0; i < m_hotKeyLength; ++i)
            width += int32_t(m_font->GetCharWidth(m_text.GetAt(m_hotKeyPosition + i)));
        // The fill is not given the mask blit type, so the mask's opacity is passed on as the
        // colour's alpha.
        const float opacity = mask ? mask->GetOpacity() : 1.0f;
        const FrameRect line{left, top, left + width, top + 1};
        frame->FillRect(&line, CColor(m_textColor.red, m_textColor.green, m_textColor.blue, uint8_t(opacity * 255.0f)));
    }
    m_font->DrawMultiLineText(frame, x, y, shown, 0, TextAlign::kLeft, nullptr);
}

void CJWindow::FillWithBackgroundTexture(CFrameInterface* frame, const FrameRect& rect)
{
    if (m_transparent || !frame)
        return;
    if (CFrameInterface* texture = GetBackgroundTexture())
    {
        // Reading the texture at the same coordinates ties the pattern to the window's origin, so
        // a part painted alone matches its surroundings.
        FrameRect source = rect;
        FrameRect dest = rect;
        frame->Blit(texture, &source, &dest, GetWrappedBlitType());
    }
}

// The two colour parameters are ignored; strong picks the shades instead. A line height of 16
// gives 16 / 5 = 3 rings, and one below 5 gives none.
void CJWindow::DrawBevel(CFont* font, CFrameInterface* frame, const FrameRect& rect, const CColor&, const CColor&,
                         bool raised, uint32_t sides, bool strong)
{
    if (!font || !frame)
        return;
    const int32_t rings = int32_t(font->GetLineHeight() / 5);
    if (rings == 0)
        return;
    const JWindowToolkit& toolkit = JWindow_GetToolkit();
    const bool shaded = GetScreenBitDepth() == 8;
    if (!shaded && (rect.left >= rect.right || rect.top >= rect.bottom))
        return;
    const CColor& lightColor = strong ? WindowLighterColor : WindowLightColor;
    const CColor& darkColor = strong ? WindowDarkerColor : WindowDarkColor;
    const CPalette* lightShade = strong ? toolkit.shadeLightest : toolkit.shadeLight;
    const CPalette* darkShade = strong ? toolkit.shadeDarkest : toolkit.shadeDark;
    // A sunken bevel is a raised one with light and dark exchanged.
    const CColor& topLeftColor = raised ? lightColor : darkColor;
    const CColor& bottomRightColor = raised ? darkColor : lightColor;
    const CPalette* topLeftShade = raised ? lightShade : darkShade;
    const CPalette* bottomRightShade = raised ? darkShade : lightShade;
    // At 8 bits per pixel, existing pixels are shaded through a table, and a side without a table
    // is left out. Otherwise the side is filled with a plain colour.
    auto paint = [&](int32_t l, int32_t t, int32_t r, int32_t b, bool light) {
        if (shaded)
        {
            if (const CPalette* table = light ? topLeftShade : bottomRightShade)
                frame->ShadeRectXY(l, t, r, b, table);
        }
        else
            frame->FillRectXY(l, t, r, b, light ? topLeftColor : bottomRightColor);
    };
    int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    for (int32_t ring = 1;; ++ring)
    {
        // The bits of sides are 1 left, 2 top, 4 right and 8 bottom. The top-right and bottom-left
        // corners belong to the top and left sides.
        if (sides & 2)
            paint(l, t, r, t + 1, true);
        if (sides & 1)
            paint(l, t, l + 1, b, true);
        if (sides & 4)
            paint(r - 1, t + 1, r, b - 1, false);
        if (sides & 8)
            paint(l + 1, b - 1, r, b, false);
        // Stops before the rectangle would shrink to nothing. A 4 by 4 area gets two rings, the
        // second being 2 by 2.
        if (r - l < 3 || b - t < 3 || ring >= rings)
            break;
        ++l;
        ++t;
        --r;
        --b;
    }
}
