/*
 * Draws what lies behind and around a window from the properties of a border object: coloured
 * lines for the classic kind, corner images, repeated strips and decals for the alpha kind. The
 * exported drawing functions choose by the border's class and pass alpha borders to the helpers,
 * clipped to the window's parent. Image numbers become frames through SkinBorder_GetFrame, so a
 * lookup set there changes all that is drawn here. The rectangle's right and bottom serve as width
 * and height, so it must start at 0, 0. SkinBorder_GetOpaqueRect repeats the background's choices
 * without drawing and must change along with them.
 */
#include "ui/CSkinBorder.h"

#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/FrameList.h"
#include "images/PixelFormat.h"
#include "objects/CBoolProperty.h"
#include "objects/CIntProperty.h"
#include "objects/ColorProperty.h"
#include "ui/CJWindow.h"
#include "ui/ScopedProxyClip.h"
#include "ui/TestSeams.h"

IMPLEMENT_ABSTRACT_CLASS(CSkinBorder, CObject, 0.0f, &CSkinBorder::RegisterProperties);
IMPLEMENT_CLASS(CClassicSkinBorder, CSkinBorder, 0.0f, &CClassicSkinBorder::RegisterProperties);
IMPLEMENT_CLASS(CAlphaSkinBorder, CSkinBorder, 0.0f, &CAlphaSkinBorder::RegisterProperties);

namespace
{
constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;

// One element of a member array of frame items.
template <size_t N>
TypedMember<uint32_t> Element(TypedMember<uint32_t[N]> array, size_t i)
{
    // Describes a single entry so that it can be registered as a property of its own: entry 2 lies
    // 8 bytes past the start of the array.
    TypedMember<uint32_t> element;
    element.offset = array.offset + uint32_t(i * sizeof(uint32_t));
    element.size = sizeof(uint32_t);
    return element;
}

CListItemProperty* FrameProperty(const char* name, TypedMember<uint32_t> member)
{
    return new CListItemProperty(name, member, &GetFrameList(), kShown, nullptr, {}, false);
}

ColorProperty* AlphaColor(const char* name, TypedMember<CColor> member, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    ColorProperty* color = new ColorProperty(name, member, kShown, r, g, b, a, nullptr);
    color->SetHasAlpha(true);
    return color;
}

CIntProperty* Pixels(const char* name, TypedMember<int32_t> member)
{
    return new CIntProperty(name, "Pixels", member, kShown, 0, {}, 0, 0);
}

SkinFrameLookup s_lookup = nullptr;

// In most members 0 stands for no image, although the list has an item at 0. The highlights bypass
// this check and ask SkinBorder_GetFrame directly.
CFrame* FrameItem(uint32_t index)
{
    return index ? SkinBorder_GetFrame(index) : nullptr;
}

// A missing image gives an all-zero rectangle, so callers can compute with the result unchecked.
// The rectangle is relative to the point the image is drawn at, which is why images for right and
// bottom edges are expected to have a negative left or top.
FrameRect RectOf(CFrameInterface* image)
{
    FrameRect r{0, 0, 0, 0};
    if (image)
        image->GetRect(&r);
    return r;
}

// A plain 32-bit image: "Normal" would copy its transparent pixels and the
// tiled type has no record for it, so such images blend by their alpha.
bool IsPlain32(CFrameInterface* image)
{
    // Null, or an image that is not a CFrame, fails the cast and so counts as not plain.
    CFrame* frame = dynamic_cast<CFrame*>(image);
    return frame && !frame->IsCompressed() && frame->GetBitDepth() == 32;
}

// x and y place the image's origin, not its top left corner: an image spanning -16 to 0 drawn at x
// 200 covers columns 184 to 199. A null image is skipped, so callers pass lookups straight in.
void DrawImage(CFrameInterface* frame, CFrameInterface* image, int32_t x, int32_t y)
{
    if (image)
        frame->DrawAt(image, x, y, IsPlain32(image) ? GetTransparentMaskBlitType() : GetNormalBlitType());
}

// Copies of the image over dest, the first at or before dest's edges so that
// the phase is source's left and top modulo the image's size. Copies that
// could change nothing (outside what the frame can change) are left out:
// a strip of narrow images is many copies.
void DrawCopies(CFrameInterface* frame, CFrameInterface* image, const FrameRect& source, const FrameRect& dest,
                CBlitType* type)
{
    const FrameRect r = RectOf(image);
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    FrameRect reach;
    frame->GetChangeableRect(&reach);
    if (!ClipRect(&dest, &reach) || reach.IsEmpty())
        return;
    // The % operator keeps the sign of its left side: -3 % 8 is -3, which would start the first
    // copy after dest's edge and leave a gap. This gives 5 instead, so the first copy starts 5
    // pixels before the edge.
    auto floorMod = [](int32_t a, int32_t m) { return ((a % m) + m) % m; };
    // The first copy of each way that reaches into reach, in dest's phase.
    const int32_t firstX = dest.left - floorMod(source.left, w);
    const int32_t firstY = dest.top - floorMod(source.top, h);
    // reach now lies within dest, so the distance from the first copy is not negative and the
    // division rounds down to whole copies. With firstY 5, h 8 and reach.top 30, 25 / 8 * 8 is 24
    // and the loop starts at 29, the copy that holds row 30.
    for (int32_t y = firstY + (reach.top - firstY) / h * h; y < reach.bottom; y += h)
        for (int32_t x = firstX + (reach.left - firstX) / w * w; x < reach.right; x += w)
        {
            FrameRect copy{std::max(x, dest.left), std::max(y, dest.top), std::min(x + w, dest.right),
                           std::min(y + h, dest.bottom)};
            if (copy.right <= copy.left || copy.bottom <= copy.top)
                continue;
            // The same cut in the image's own coordinates, which need not start at 0: for an image
            // spanning -4 to 4 placed at x 29 and cut at 30, the tile starts at -3.
            FrameRect tile{r.left + copy.left - x, r.top + copy.top - y, r.left + copy.right - x,
                           r.top + copy.bottom - y};
            frame->Blit(image, &tile, &copy, type);
        }
}

// The wrapped type has no record for 32-bit sources, which is what a plain
// texture is at 32 bits: there its opaque texels are copied tile by tile in
// the same phase.
void DrawWrapped(CFrameInterface* frame, CFrameInterface* texture, FrameRect rect)
{
    if (IsPlain32(texture))
    {
        // Source and destination are the same rectangle, so a texel depends only on its place in
        // the window. Separate calls for neighbouring pieces of a background therefore join
        // without a seam.
        DrawCopies(frame, texture, rect, rect, GetNormalBlitType());
        return;
    }
    // The wrapped type copies texels by where they land: cut to what the
    // frame can change, the rectangle keeps its phase and its pixels.
    FrameRect source = rect;
    FrameRect reach;
    frame->GetChangeableRect(&reach);
    if (!ClipRectPair(&reach, &source, &rect) || rect.IsEmpty())
        return;
    frame->Blit(texture, &source, &rect, GetWrappedBlitType());
}

// Repeats the image over dest with the tiled-normal type's phase and order;
// plain 32-bit images are repeated copy by copy with "Transparent Mask".
void DrawStrip(CFrameInterface* frame, CFrameInterface* image, FrameRect source, FrameRect dest)
{
    if (IsPlain32(image))
        DrawCopies(frame, image, source, dest, GetTransparentMaskBlitType());
    else
        frame->Blit(image, &source, &dest, GetTiledNormalBlitType());
}

// Alpha borders may draw outside their window but not outside its parent
// (the parent's visible area in the window's coordinates); a window without
// a parent keeps the frame's clip.
void ClipToParent(CJWindow* window, ScopedProxyClip& clip)
{
    CJWindow* parent = window ? window->GetParent() : nullptr;
    if (!parent)
        return;
    // The parent's scroll position is the first visible point of its content, and taking off the
    // window's own position turns it into window coordinates. With a scroll of 30, a window at 50
    // and a parent 200 wide, the clip runs from -20 to 180.
    const FrameRect& own = window->GetRect();
    const FrameRect& parentRect = parent->GetRect();
    const int32_t sx = parent->GetScrollX() - own.left;
    const int32_t sy = parent->GetScrollY() - own.top;
    clip.Set(FrameRect{sx, sy, sx + (parentRect.right - parentRect.left), sy + (parentRect.bottom - parentRect.top)});
}

// Only a 16-bit run-length corner with alpha can take the texture's colours
// (the wrapped type rewrites that pair alone); any other corner is drawn as
// it is.
bool CanRetexture(CFrame* corner)
{
    return corner->GetStorageKind() == CFrame::kStorageRleAlpha && corner->GetBitDepth() == 16;
}

// The rows an alpha background fills from side to side: those between its
// corners.
void RowsBetweenCorners(const FrameRect& rect, CFrame* const (&corners)[4], int32_t& top, int32_t& bottom)
{
    using C = CAlphaSkinBorder;
    // The taller corner of each pair decides. With a height of 100, top corners reaching down to
    // 16 and 20 and bottom corners starting at -12, the rows are 20 to 88. Tall corners in a low
    // window can leave bottom at or above top, so callers must check for an empty band.
    top = 0;
    bottom = rect.bottom;
    if (corners[C::kTopLeft])
        top = std::max(top, RectOf(corners[C::kTopLeft]).bottom);
    if (corners[C::kTopRight])
        top = std::max(top, RectOf(corners[C::kTopRight]).bottom);
    if (corners[C::kBottomLeft])
        bottom = std::min(bottom, rect.bottom + RectOf(corners[C::kBottomLeft]).top);
    if (corners[C::kBottomRight])
        bottom = std::min(bottom, rect.bottom + RectOf(corners[C::kBottomRight]).top);
}

// Fills all four entries, null where the border names no image, and returns whether at least one
// was found. With none, the callers treat the whole rectangle as plain background.
bool LoadCorners(const CAlphaSkinBorder& border, CFrame* (&corners)[4])
{
    bool any = false;
    for (int i = 0; i < 4; ++i)
    {
        corners[i] = FrameItem(border.m_cornerAlpha[i]);
        any = any || corners[i];
    }
    return any;
}

// A texture's copies stand for what lies beneath when the screen's depth
// takes the plain frame as it is (DrawWrapped's types have no record for
// other pairs, which then draw nothing).
bool CoversAtScreenDepth(CFrame* texture)
{
    if (!texture || texture->IsCompressed())
        return false;
    const uint32_t depth = GetScreenBitDepth();
    const uint32_t own = texture->GetBitDepth();
    return own == depth || (own == 24 && depth == 32);
}

void DrawAlphaBackground(CFrameInterface* frame, const FrameRect& rect, CAlphaSkinBorder& border, CFrame* texture)
{
    const int32_t W = rect.right;
    const int32_t H = rect.bottom;
    CFrame* corners[4];
    const bool anyCorner = LoadCorners(border, corners);
    // The corner layout needs both a texture and a corner. Otherwise one fill covers exactly the
    // rectangle, and the side offsets have no effect.
    if (!texture || !anyCorner)
    {
        if (texture)
            DrawWrapped(frame, texture, rect);
        else
            frame->FillRect(&rect, border.m_backgroundColor);
        return;
    }
    // Indexed like the corner array: top left, top right, bottom left, bottom right. Each corner
    // hangs from its own corner point of the window.
    const int32_t cornerX[4] = {0, W, 0, W};
    const int32_t cornerY[4] = {0, 0, H, H};
    FrameRect cr[4];
    for (int i = 0; i < 4; ++i)
    {
        cr[i] = RectOf(corners[i]);
        if (!corners[i])
            continue;
        if (CanRetexture(corners[i]))
        {
            // The wrapped blit writes into the corner image itself, so it must come before the
            // corner is drawn. The source is moved to where the corner will land: one spanning -16
            // to 0 in a window 200 wide takes texture columns 184 to 200, in line with the pieces
            // below. Since that depends on the window's size, it is done again at each draw.
            FrameRect dest = cr[i];
            FrameRect source = cr[i];
            source.Offset(cornerX[i], cornerY[i]);
            corners[i]->Blit(texture, &source, &dest, GetWrappedBlitType());
        }
        DrawImage(frame, corners[i], cornerX[i], cornerY[i]);
    }
    using C = CAlphaSkinBorder;
    int32_t top = 0;
    int32_t bottom = H;
    RowsBetweenCorners(rect, corners, top, bottom);

    const int32_t lo = border.m_leftSideOffset;
    const int32_t to = border.m_topSideOffset;
    const int32_t ro = border.m_rightSideOffset;
    const int32_t bo = border.m_bottomSideOffset;
    // A positive side offset pushes the band out past the window's edge and a negative one pulls
    // it in. The tests here and below drop pieces that the offsets or large corners have turned
    // inside out.
    if (bottom > top && W + ro > -lo)
        DrawWrapped(frame, texture, FrameRect{-lo, top, W + ro, bottom});
    // The piece above the band runs only between the corner images, so that their transparent
    // texels are not filled in. With corners 16 wide in a window 200 wide it spans 16 to 184; a
    // missing corner lets it run to the window's edge.
    int32_t a = corners[C::kTopLeft] ? cr[C::kTopLeft].right : 0;
    int32_t c = W + (corners[C::kTopRight] ? cr[C::kTopRight].left : 0);
    if (top > -to && c > a)
        DrawWrapped(frame, texture, FrameRect{a, -to, c, top});
    a = corners[C::kBottomLeft] ? cr[C::kBottomLeft].right : 0;
    c = W + (corners[C::kBottomRight] ? cr[C::kBottomRight].left : 0);
    if (H + bo > bottom && c > a)
        DrawWrapped(frame, texture, FrameRect{a, bottom, c, H + bo});
}

void DrawAlphaEdges(CFrameInterface* frame, const FrameRect& rect, CAlphaSkinBorder& border, bool specialTopRight)
{
    using C = CAlphaSkinBorder;
    // The top left highlight switches the whole set: without it the other highlights and the
    // decals are not drawn either.
    if (!border.m_highlight[C::kHTopLeft])
        return;
    const int32_t W = rect.right;
    const int32_t H = rect.bottom;
    // A highlight left at 0 names the list's first item.
    CFrame* h[8];
    for (int i = 0; i < 8; ++i)
        h[i] = SkinBorder_GetFrame(border.m_highlight[i]);
    // Replaced before the rectangles are read, so the top and right strips end where the special
    // corner begins.
    if (specialTopRight && border.m_specialTopRightHighlight)
        h[C::kHTopRight] = FrameItem(border.m_specialTopRightHighlight);
    FrameRect r[8];
    for (int i = 0; i < 8; ++i)
        r[i] = RectOf(h[i]);
    const bool ov = border.m_overlapCorners;
    const int32_t k = border.m_topOverlapAmount;

    // Without overlap the strip starts one pixel under the left corner, which is drawn over it
    // later. With corners 16 wide, a width of 200 and k 0 it spans 15 to 184; k 4 widens that to
    // 11 to 188. With overlap it runs the full width, widened by k, beneath both corners. The
    // other three strips ignore k.
    int32_t a = (ov ? 0 : r[C::kHTopLeft].right - 1) - k;
    int32_t c = W + (ov ? 0 : r[C::kHTopRight].left) + k;
    const FrameRect& tc = r[C::kHTopCenter];
    if (h[C::kHTopCenter] && tc.bottom > tc.top && c > a)
        DrawStrip(frame, h[C::kHTopCenter], FrameRect{a, tc.top, c, tc.bottom}, FrameRect{a, tc.top, c, tc.bottom});

    a = ov ? 0 : r[C::kHBottomLeft].right - 1;
    c = W + (ov ? 0 : r[C::kHBottomRight].left);
    const FrameRect& bc = r[C::kHBottomCenter];
    // The source keeps the image's own rows and only the destination moves down by H, so the
    // vertical phase does not change with the window's height. For an image on rows -8 to 0 and H
    // 100 the strip lands on 92 to 100; sampling from 92 would begin at the image's row 4.
    if (h[C::kHBottomCenter] && bc.bottom > bc.top && c > a)
        DrawStrip(frame, h[C::kHBottomCenter], FrameRect{a, bc.top, c, bc.bottom},
                  FrameRect{a, H + bc.top, c, H + bc.bottom});

    int32_t t = ov ? 0 : r[C::kHTopLeft].bottom - 1;
    int32_t u = H + (ov ? 0 : r[C::kHBottomLeft].top);
    const FrameRect& cl = r[C::kHCenterLeft];
    if (h[C::kHCenterLeft] && u > t && cl.right > cl.left)
        DrawStrip(frame, h[C::kHCenterLeft], FrameRect{cl.left, t, cl.right, u}, FrameRect{cl.left, t, cl.right, u});

    t = ov ? 0 : r[C::kHTopRight].bottom - 1;
    u = H + (ov ? 0 : r[C::kHBottomRight].top);
    const FrameRect& crr = r[C::kHCenterRight];
    // This strip begins one column further left than its image, in source and destination alike,
    // and the test allows for that extra column.
    if (h[C::kHCenterRight] && u > t && crr.right > crr.left - 1)
        DrawStrip(frame, h[C::kHCenterRight], FrameRect{crr.left - 1, t, crr.right, u},
                  FrameRect{W + crr.left - 1, t, W + crr.right, u});

    // Corners come after the strips to cover their ends, and the decals after the corners so that
    // they stay on top.
    DrawImage(frame, h[C::kHTopLeft], 0, 0);
    DrawImage(frame, h[C::kHTopRight], W, 0);
    DrawImage(frame, h[C::kHBottomLeft], 0, H);
    DrawImage(frame, h[C::kHBottomRight], W, H);

    // The decals are hung from the middle of each side; how far they reach to either side of that
    // point is up to the image's own rectangle.
    DrawImage(frame, FrameItem(border.m_decal[C::kDTopCenter]), W / 2, 0);
    DrawImage(frame, FrameItem(border.m_decal[C::kDBottomCenter]), W / 2, H);
    DrawImage(frame, FrameItem(border.m_decal[C::kDLeftCenter]), 0, H / 2);
    DrawImage(frame, FrameItem(border.m_decal[C::kDRightCenter]), W, H / 2);
}

} // namespace

// Each image number used in drawing is resolved here, at the time of drawing, so a changed lookup
// takes effect with the next draw.
CFrame* SkinBorder_GetFrame(uint32_t index)
{
    return s_lookup ? s_lookup(index) : GetFrameList().GetAt(index);
}

// Null brings back the frame list. The caller gets the previous lookup and can restore it
// afterwards.
SkinFrameLookup SkinBorder_SetFrameLookup(SkinFrameLookup lookup)
{
    const SkinFrameLookup previous = s_lookup;
    s_lookup = lookup;
    return previous;
}

// An index past the end of the list, or an item that is not a CFrame, is refused.
bool SkinTextureFilter::AcceptItem(VirtualArrayBase* list, uint32_t index)
{
    if (!list || index >= list->GetCount())
        return false;
    return AcceptFrame(dynamic_cast<CFrame*>(list->GetAt(index)));
}

bool SkinTextureFilter::AcceptFrame(CFrame* frame)
{
    if (!frame || frame->IsCompressed())
        return false;
    const uint32_t w = frame->GetWidth();
    const uint32_t h = frame->GetHeight();
    const uint32_t lw = frame->GetLog2Width();
    const uint32_t lh = frame->GetLog2Height();
    // Accepts only sizes that are powers of two on both sides. 256 by 128 passes with logarithms 8
    // and 7; a width of 100 equals no power of two and fails. The limits are tested first, which
    // keeps the shifts within 32 bits.
    return lw < 16 && lh < 16 && (1u << lw) == w && (1u << lh) == h;
}

SkinTextureFilter& GetSkinTextureFilter()
{
    // A single static object, because the registered texture property keeps a pointer to it as
    // user data.
    static SkinTextureFilter filter;
    return filter;
}

void CSkinBorder::RegisterProperties(CClassInfo& info)
{
    CListItemProperty* texture = FrameProperty("Texture/Background Texture", Member(&CSkinBorder::m_backgroundTexture));
    texture->SetUserData(&GetSkinTextureFilter());
    info.AddProperty(texture);
    // The same default is written again in the constructor's initialiser, so the two must be
    // changed together. This goes for the classic border's four colours as well.
    info.AddProperty(AlphaColor("Background Color", Member(&CSkinBorder::m_backgroundColor), 255, 255, 255, 24));
}

CSkinBorder::CSkinBorder() : m_backgroundColor(255, 255, 255, 24)
{
    // Each class of the family makes this call in its own constructor and the matching Destruct
    // call in its destructor.
    ConstructOwnPropertyValues();
}

CSkinBorder::~CSkinBorder()
{
    DestructOwnPropertyValues();
}

void CClassicSkinBorder::RegisterProperties(CClassInfo& info)
{
    using B = CClassicSkinBorder;
    info.AddProperty(Pixels("Texture Margin", Member(&B::m_textureMargin)));
    info.AddProperty(AlphaColor("Top Outer Color", Member(&B::m_topOuterColor), 255, 255, 255, 24));
    info.AddProperty(AlphaColor("Top Inner Color", Member(&B::m_topInnerColor), 255, 255, 255, 24));
    info.AddProperty(AlphaColor("Bottom Inner Color", Member(&B::m_bottomInnerColor), 0, 0, 0, 128));
    info.AddProperty(AlphaColor("Bottom Outer Color", Member(&B::m_bottomOuterColor), 0, 0, 0, 128));
}

CClassicSkinBorder::CClassicSkinBorder()
    : m_topOuterColor(255, 255, 255, 24), m_topInnerColor(255, 255, 255, 24), m_bottomInnerColor(0, 0, 0, 128),
      m_bottomOuterColor(0, 0, 0, 128)
{
    ConstructOwnPropertyValues();
}

CClassicSkinBorder::~CClassicSkinBorder()
{
    DestructOwnPropertyValues();
}

void CAlphaSkinBorder::RegisterProperties(CClassInfo& info)
{
    using B = CAlphaSkinBorder;
    static const char* const kCorners[] = {"Texture/Top Left Alpha", "Texture/Top Right Alpha",
                                           "Texture/Bottom Left Alpha", "Texture/Bottom Right Alpha"};
    // Name i labels array entry i, and the drawing code reads the entries by the class's
    // constants, so the order of the names must follow those constants. The highlights and decals
    // below depend on this in the same way.
    for (size_t i = 0; i < 4; ++i)
        info.AddProperty(FrameProperty(kCorners[i], Element(Member(&B::m_cornerAlpha), i)));
    info.AddProperty(Pixels("Texture/Left Side Offset", Member(&B::m_leftSideOffset)));
    info.AddProperty(Pixels("Texture/Top Side Offset", Member(&B::m_topSideOffset)));
    info.AddProperty(Pixels("Texture/Right Side Offset", Member(&B::m_rightSideOffset)));
    info.AddProperty(Pixels("Texture/Bottom Side Offset", Member(&B::m_bottomSideOffset)));
    static const char* const kHighlights[] = {"Frame/Top Left Highlight",      "Frame/Top Center Highlight",
                                              "Frame/Top Right Highlight",     "Frame/Center Left Highlight",
                                              "Frame/Center Right Highlight",  "Frame/Bottom Left Highlight",
                                              "Frame/Bottom Center Highlight", "Frame/Bottom Right Highlight"};
    for (size_t i = 0; i < 8; ++i)
        info.AddProperty(FrameProperty(kHighlights[i], Element(Member(&B::m_highlight), i)));
    info.AddProperty(new CBoolProperty("Frame/Overlap Corners", Member(&B::m_overlapCorners), kShown, false, {}));
    info.AddProperty(
        new CIntProperty("Frame/Top Overlap Ammount", Member(&B::m_topOverlapAmount), kShown, 0, {}, 0, 0));
    info.AddProperty(FrameProperty("Frame/Special Top Right Highlight", Member(&B::m_specialTopRightHighlight)));
    static const char* const kDecals[] = {"Decals/Top Center Decal", "Decals/Bottom Center Decal",
                                          "Decals/Left Center Decal", "Decals/Right Center Decal"};
    for (size_t i = 0; i < 4; ++i)
    {
        CListItemProperty* decal = FrameProperty(kDecals[i], Element(Member(&B::m_decal), i));
        if (i == 0)
            decal->SetOldName("Title Plate");
        info.AddProperty(decal);
    }
}

CAlphaSkinBorder::CAlphaSkinBorder()
{
    ConstructOwnPropertyValues();
}

CAlphaSkinBorder::~CAlphaSkinBorder()
{
    DestructOwnPropertyValues();
}

// A texture, when the border names one, takes the place of the background colour. Only alpha
// borders get the parent's clip, since they may reach past the window.
void SkinBorder_DrawBackground(CJWindow* window, CFrameInterface* frame, const FrameRect& rect, CSkinBorder* border)
{
    if (!frame || !border)
        return;
    CFrame* texture = FrameItem(border->m_backgroundTexture);
    if (auto* alpha = dynamic_cast<CAlphaSkinBorder*>(border))
    {
        ScopedProxyClip clip(frame);
        ClipToParent(window, clip);
        DrawAlphaBackground(frame, rect, *alpha, texture);
        return;
    }
    auto* classic = static_cast<CClassicSkinBorder*>(border);
    const int32_t m = classic->m_textureMargin;
    // The margin is taken off all four sides: with 2, a window of 100 by 40 is filled from 2, 2 to
    // 98, 38.
    const FrameRect inside{m, m, rect.right - m, rect.bottom - m};
    if (texture)
        DrawWrapped(frame, texture, inside);
    else
        frame->FillRect(&inside, border->m_backgroundColor);
}

// Grows bounds by the parent's whole screen rectangle rather than by the border's exact reach:
// offsets and images can carry the drawing anywhere up to the clip that ClipToParent sets.
void SkinBorder_IncludeDrawing(CJWindow& window, FrameRect& bounds)
{
    // As ClipToParent: without a parent the border keeps the frame's clip.
    if (CJWindow* parent = window.GetParent())
        bounds.Include(parent->GetScreenRect());
}

// Reports an area of the window that the background surely covers. Any border that is not an alpha
// border, and null, gives false. The early exits leave out unwritten, while an empty result is
// written but still returns false, so out counts only after true.
bool SkinBorder_GetOpaqueRect(const FrameRect& rect, CSkinBorder* border, FrameRect* out)
{
    auto* alpha = dynamic_cast<CAlphaSkinBorder*>(border);
    if (!alpha || !out)
        return false;
    CFrame* texture = FrameItem(alpha->m_backgroundTexture);
    // A texture decides by its format alone and the colour is then ignored. Without one the colour
    // must be fully opaque; the default alpha of 24 is not.
    if (texture ? !CoversAtScreenDepth(texture) : alpha->m_backgroundColor.alpha != 255)
        return false;
    CFrame* corners[4];
    // The same condition under which DrawAlphaBackground fills the whole rectangle in one go.
    if (!texture || !LoadCorners(*alpha, corners))
    {
        *out = rect;
        return !rect.IsEmpty();
    }
    // The band between the corners, from side to side (the sides' offsets
    // may take it inside the rectangle).
    int32_t top = 0;
    // The corner images may be transparent, so the rows they occupy are left out entirely. Offsets
    // can only narrow the band: in a window 200 wide, -3 on both sides gives 3 to 197, while
    // positive offsets leave it at 0 to 200.
    int32_t bottom = rect.bottom;
    RowsBetweenCorners(rect, corners, top, bottom);
    *out = FrameRect{std::max(0, -alpha->m_leftSideOffset), top,
                     std::min(rect.right, rect.right + alpha->m_rightSideOffset), bottom};
    return !out->IsEmpty();
}

void SkinBorder_DrawEdges(CJWindow* window, CFrameInterface* frame, const FrameRect& rect, CSkinBorder* border,
                          bool specialTopRight)
{
    if (!frame || !border)
        return;
    if (auto* alpha = dynamic_cast<CAlphaSkinBorder*>(border))
    {
        ScopedProxyClip clip(frame);
        ClipToParent(window, clip);
        DrawAlphaEdges(frame, rect, *alpha, specialTopRight);
        return;
    }
    auto* classic = dynamic_cast<CClassicSkinBorder*>(border);
    if (!classic)
        return;
    const int32_t W = rect.right;
    const int32_t H = rect.bottom;
    // Two nested one-pixel frames. In each, the top and left lines share one colour and the right
    // and bottom lines another, which gives a raised or sunken look depending on the colours.
    frame->FillRectXY(0, 0, W, 1, classic->m_topOuterColor);
    frame->FillRectXY(0, 0, 1, H, classic->m_topOuterColor);
    // The right line leaves out the first and last rows, which belong to the top and bottom lines.
    // Its end pixels are so filled once, which matters when the colours are partly transparent.
    frame->FillRectXY(W - 1, 1, W, H - 1, classic->m_bottomOuterColor);
    frame->FillRectXY(1, H - 1, W, H, classic->m_bottomOuterColor);
    frame->FillRectXY(1, 1, W - 1, 2, classic->m_topInnerColor);
    frame->FillRectXY(1, 1, 2, H - 1, classic->m_topInnerColor);
    // The inner frame follows the same pattern one pixel further in: at 100 by 40 this line is
    // column 98 on rows 2 to 37, and the bottom line takes row 38.
    frame->FillRectXY(W - 2, 2, W - 1, H - 2, classic->m_bottomInnerColor);
    frame->FillRectXY(2, H - 2, W - 1, H - 1, classic->m_bottomInnerColor);
}
