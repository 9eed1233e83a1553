#pragma once
// Skin borders: how the alpha theme draws the edge and the inside of a
// window or button. A classic border is a bevel of four translucent
// colours; an alpha border is a texture with alpha-masked corners,
// highlight strips, corner highlights and decals. Frame values are items of
// the frame list, 0 meaning none.
#include <cstdint>

#include "foundation/Color.h"
#include "objects/CListItemProperty.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CFrame;
class CFrameInterface;
class CJWindow;
struct FrameRect;

// Accepts frame-list items that the wrapped blit type can repeat: plain
// storage, power-of-two width and height.
class SkinTextureFilter final : public ListItemFilter
{
public:
    bool AcceptItem(VirtualArrayBase* list, uint32_t index) override;
    bool AcceptFolder(const char*) override { return true; }
    static bool AcceptFrame(CFrame* frame);
};
SkinTextureFilter& GetSkinTextureFilter();

class CSkinBorder : public CObject
{
    DECLARE_CLASS(CSkinBorder)
public:
    CSkinBorder();
    ~CSkinBorder() override;
    static void RegisterProperties(CClassInfo& info);

    uint32_t m_backgroundTexture = 0;
    CColor m_backgroundColor;
};

class CClassicSkinBorder : public CSkinBorder
{
    DECLARE_CLASS(CClassicSkinBorder)
public:
    CClassicSkinBorder();
    ~CClassicSkinBorder() override;
    static void RegisterProperties(CClassInfo& info);

    int32_t m_textureMargin = 0;
    CColor m_topOuterColor;
    CColor m_topInnerColor;
    CColor m_bottomInnerColor;
    CColor m_bottomOuterColor;
};

class CAlphaSkinBorder : public CSkinBorder
{
    DECLARE_CLASS(CAlphaSkinBorder)
public:
    CAlphaSkinBorder();
    ~CAlphaSkinBorder() override;
    static void RegisterProperties(CClassInfo& info);

    enum Corner
    {
        kTopLeft,
        kTopRight,
        kBottomLeft,
        kBottomRight
    };
    enum Highlight
    {
        kHTopLeft,
        kHTopCenter,
        kHTopRight,
        kHCenterLeft,
        kHCenterRight,
        kHBottomLeft,
        kHBottomCenter,
        kHBottomRight
    };
    enum Decal
    {
        kDTopCenter,
        kDBottomCenter,
        kDLeftCenter,
        kDRightCenter
    };

    uint32_t m_cornerAlpha[4] = {};
    int32_t m_leftSideOffset = 0;
    int32_t m_topSideOffset = 0;
    int32_t m_rightSideOffset = 0;
    int32_t m_bottomSideOffset = 0;
    uint32_t m_highlight[8] = {};
    bool m_overlapCorners = false;
    int32_t m_topOverlapAmount = 0;
    uint32_t m_specialTopRightHighlight = 0;
    uint32_t m_decal[4] = {};
};

// The frame-list item of a skin value (the list loads it on first use).
CFrame* SkinBorder_GetFrame(uint32_t index);

// The inside of the rectangle: texture or background colour.
void SkinBorder_DrawBackground(CJWindow* window, CFrameInterface* frame, const FrameRect& rect, CSkinBorder* border);
// Widens bounds (screen coordinates) to where an alpha border of the window
// may draw: over all of its parent.
void SkinBorder_IncludeDrawing(CJWindow& window, FrameRect& bounds);
// The part of the rectangle SkinBorder_DrawBackground paints over with
// pixels of its own at the screen's depth, whatever lies beneath: false when
// it leaves any of it showing through (no texture the screen's depth takes
// as it is, a translucent colour), or for a classic border.
bool SkinBorder_GetOpaqueRect(const FrameRect& rect, CSkinBorder* border, FrameRect* out);
// The lines of a classic border, the strips, corner highlights and decals of
// an alpha one; specialTopRight picks "Frame/Special Top Right Highlight".
void SkinBorder_DrawEdges(CJWindow* window, CFrameInterface* frame, const FrameRect& rect, CSkinBorder* border,
                          bool specialTopRight);
