/*
 * Hosts one preview image inside an ordinary window and translates between window and image
 * coordinates. SetImage takes ownership, measures the image and fixes the origin and window size.
 * DrawX and DrawY then combine that origin with the centring for the current size. Draw and
 * OnMouseDown both go through them, so a press lands on the spot where the image was painted.
 */
#include "ui/CWindowedBrowsableImage.h"

#include "foundation/CListener.h"
#include "images/CFrameInterface.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"
#include "objects/VirtualArrayBase.h"

namespace
{

// GetRect may leave the rectangle as it was: these values mean "no bounds".
constexpr int32_t kUnsetBound = -9999;
constexpr int32_t kUnboundedSize = 300;

} // namespace

CWindowedBrowsableImage::CWindowedBrowsableImage(CJWindow* parent) : CJWindow(parent, "~CWindowedBrowsableImage")
{
    // Alpha 0: no background.
    SetColor1(CColor(0, 0, 0, 0));
}

CWindowedBrowsableImage::~CWindowedBrowsableImage()
{
    delete m_image;
}

CWindowedBrowsableImage* CWindowedBrowsableImage::CreateForObject(CJWindow* parent, VirtualArrayBase* list,
                                                                  uint32_t index)
{
    auto* window = new CWindowedBrowsableImage(parent);
    // A null list, or one of another array type, casts to null and counts as unregistered.
    // SetImage is then never called, so the window gets neither an image nor the 300 x 300
    // fallback size.
    auto* tracked = dynamic_cast<TrackedVirtualArray*>(list);
    if (ListRegistryEntry* entry = tracked ? ListRegistry_Get()->FindEntry(tracked) : nullptr)
    {
        const ListPreviewFactory maker = entry->previewFactory ? entry->previewFactory : &MakeEmptyPreview;
        window->SetImage(maker(list, index));
    }
    return window;
}

void CWindowedBrowsableImage::SetImage(CListener* image)
{
    // Passing the current image again keeps it alive and just measures it anew.
    if (image != m_image)
        delete m_image;
    m_image = image;
    FrameRect bounds{kUnsetBound, kUnsetBound, kUnsetBound, kUnsetBound};
    if (m_image)
        m_image->GetRect(&bounds);
    // Right and bottom alone decide: if either still holds the unset value, the image counts as
    // having no bounds.
    if (m_image && bounds.right > kUnsetBound && bounds.bottom > kUnsetBound)
    {
        m_bounds = bounds;
        // Bounds of (-50, -50, 250, 150) give the origin (50, 50) and a size of 300 x 200.
        // Inverted bounds give a size of 0 instead of a negative one.
        m_originX = -bounds.left;
        m_originY = -bounds.top;
        const int32_t width = bounds.right - bounds.left;
        const int32_t height = bounds.bottom - bounds.top;
        SetSize(width > 0 ? width : 0, height > 0 ? height : 0);
    }
    else
    {
        // Taken as the image's extent, so that centring keeps the origin in
        // the middle of the window.
        constexpr int32_t half = kUnboundedSize / 2;
        m_bounds = FrameRect{-half, -half, half, half};
        m_originX = m_originY = half;
        SetSize(kUnboundedSize, kUnboundedSize);
    }
}

void CWindowedBrowsableImage::SetTooltip(const DString& text, int mode)
{
    m_tooltip = text;
    m_tooltipMode = mode;
}

void CWindowedBrowsableImage::SetCentering(bool horizontal, bool vertical)
{
    m_centreHorizontally = horizontal;
    m_centreVertically = vertical;
}

int32_t CWindowedBrowsableImage::DrawX()
{
    // Zero while the window has the image's size. For a 300 wide image, a window widened to 400
    // shifts it by 50, and one narrowed to 200 by -50, which crops both sides equally.
    const int32_t centring = m_centreHorizontally ? (Width() - (m_bounds.right - m_bounds.left)) / 2 : 0;
    return m_originX + centring;
}

int32_t CWindowedBrowsableImage::DrawY()
{
    const int32_t centring = m_centreVertically ? (Height() - (m_bounds.bottom - m_bounds.top)) / 2 : 0;
    return m_originY + centring;
}

void CWindowedBrowsableImage::Update(float seconds)
{
    if (m_image)
        m_image->Update(seconds);
    CJWindow::Update(seconds);
}

void CWindowedBrowsableImage::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    if (m_color1.alpha != 0)
    {
        const FrameRect all{0, 0, Width(), Height()};
        frame->FillRect(&all, m_color1);
    }
    // Painted after the background and before the base class, whose drawing therefore ends up on
    // top of the image.
    if (m_image)
        m_image->Draw(frame, DrawX(), DrawY());
    CJWindow::Draw(frame);
}

bool CWindowedBrowsableImage::OnMouseDown(int button, const MousePoint& point)
{
    // A press that WalkPress takes reaches neither the image nor the parent notification below.
    if (WalkPress(button, point, nullptr, true))
        return true;
    if (m_image)
    {
        // Screen to image coordinates: with the window's left at 20, no scrolling and DrawX at 50,
        // a press at 130 becomes 60. The image may get values outside its bounds, since nothing is
        // clipped here.
        const int32_t x = point.x - m_screenRect.left + ScrollX() - DrawX();
        const int32_t y = point.y - m_screenRect.top + ScrollY() - DrawY();
        if (m_image->OnClick(button, x, y))
            return true;
    }
    if (m_notifyOnClick && button == 0)
    {
        // The parent may delete this window: nothing of it is touched after.
        NotifyParent(WindowNotify::kChosen);
        return true;
    }
    return false;
}

bool CWindowedBrowsableImage::UpdateTooltip(const MousePoint& point)
{
    if (m_tooltip.IsEmpty())
        return CJWindow::UpdateTooltip(point);
    ShowTooltip(m_tooltipMode != 0, -1, m_tooltip, -1, -1, 0);
    return true;
}
