#include "game/frontend/CScoreBoardAds.h"

#include <algorithm>
#include <cmath>

#include "blit/BlitTypeRegistration.h"
#include "foundation/Color.h"
#include "foundation/DString.h"
#include "foundation/FileFlags.h"
#include "foundation/Path.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CUILayout.h"
#include "game/play/ChannelSettings.h"
#include "game/play/Playfield.h"
#include "images/CFrame.h"
#include "images/FrameList.h"
#include "images/JpegIO.h"
#include "images/PixelFormat.h"

namespace
{
constexpr uint32_t kSkipNames = 4;

// Reads a JPEG file named as written (not under the data folder); null when
// it does not open or decode.
CFrame* ReadPictureFile(const char* name)
{
    auto* picture = new CFrame;
    if (!JpegIO_ReadFrameFile(*picture, name, kFileNameAsIs))
    {
        delete picture;
        return nullptr;
    }
    return picture;
}

// A frame of the list is an advertisement when its name says so and its
// file-name part is none of the channel's skip names.
bool IsShownAdvertisement(const char* itemName, const DString (&skip)[kSkipNames])
{
    if (DString(itemName).FindTextNoCase("Advertisement") < 0)
        return false;
    const DString fileName(Path_GetFileName(itemName));
    for (const DString& name : skip)
        if (fileName.CompareNoCase(name) == 0)
            return false;
    return true;
}

// How a strip of the wipe looks at a fade: where the old picture gives way
// to the new and the shade of each part. Equal looks draw equal pixels.
struct StripLook
{
    int32_t split;
    long previousShade;
    long currentShade;
    bool operator==(const StripLook&) const = default;
};

StripLook StripLookAt(int32_t strip, float fade)
{
    const float t = 1.0f - fade;
    const float s = 1.0f - std::clamp(2.0f * (t - float(strip) / 12.0f), 0.0f, 1.0f);
    const int32_t stripLeft = CScoreBoardAds::kStripWidth * strip;
    return {int32_t(std::lrintf(float(stripLeft) + float(CScoreBoardAds::kStripWidth) * s)),
            std::lrintf((1.0f - s) * 255.0f), std::lrintf(s * 255.0f)};
}
} // namespace

CScoreBoardAds::CScoreBoardAds()
{
    LoadScoreBoardAds();
}

CScoreBoardAds::~CScoreBoardAds()
{
    DeletePictures();
}

void CScoreBoardAds::DeletePictures()
{
    while (!m_Pictures.empty())
    {
        delete m_Pictures.back();
        m_Pictures.pop_back();
    }
}

uint32_t CScoreBoardAds::GetPictureDepth()
{
    const uint32_t depth = GetScreenBitDepth();
    return depth == 32 ? 24 : depth;
}

FrameRect CScoreBoardAds::GetPanelRect()
{
    const CScoreBoardAdvertisementLayout* layout = GetScoreBoardAdvertisementLayout();
    if (!layout)
        return FrameRect{0, 0, 0, 0};
    const int32_t left = layout->m_Position.x;
    const int32_t top = layout->m_Position.y;
    return FrameRect{left, top, left + kWidth, top + kHeight};
}

void CScoreBoardAds::RequestPanelRedraw(int32_t left, int32_t right)
{
    // Behind a backdrop without the score board (the main menu's) the panel
    // is not on the screen: a wipe there would redraw the background for
    // nothing. Showing the board again redraws the whole screen.
    if (const CPlayfield* field = GetPlayfield(); field && !field->ShowsScoreboard())
        return;
    const FrameRect panel = GetPanelRect();
    if (!panel.IsEmpty())
        BrickGame_InvalidateRect(FrameRect{panel.left + left, panel.top, panel.left + right, panel.bottom});
}

void CScoreBoardAds::AddPicture(CFrameInterface* source)
{
    auto* picture = new CFrame;
    picture->Create(kWidth, kHeight, GetPictureDepth());
    FrameRect rect;
    source->GetRect(&rect);
    // Centred; C++ division rounds toward zero, as the layout expects.
    const int32_t x = (rect.left - rect.right + kWidth) / 2 - rect.left;
    const int32_t y = (rect.top - rect.bottom + kHeight) / 2 - rect.top;
    picture->DrawAt(source, x, y, GetNormalBlitType());
    // The array grows by a fifth at least, as the engine's pools do.
    if (m_Pictures.size() == m_Pictures.capacity())
        m_Pictures.reserve(std::max(m_Pictures.size() + 1, m_Pictures.capacity() * 6 / 5));
    m_Pictures.push_back(picture);
}

void CScoreBoardAds::LoadScoreBoardAds()
{
    DeletePictures();

    if (CFrame* banner = ReadPictureFile("ChannelB.jpg"))
    {
        AddPicture(banner);
        delete banner;
    }

    const ChannelSettings& channel = GetChannelSettings();
    for (uint32_t n = 1;; ++n)
    {
        const DString name = channel.GetAdditionalAdvertisement(n);
        if (name.IsEmpty())
            break;
        CFrame* picture = ReadPictureFile(name.CStr());
        if (!picture)
            break;
        AddPicture(picture);
        delete picture;
    }

    DString skip[kSkipNames];
    for (uint32_t i = 0; i < kSkipNames; ++i)
        skip[i] = channel.GetNameOfAdvertisementToSkip(i + 1);
    FrameList& frames = GetFrameList();
    for (uint32_t i = 0; i < frames.GetCount(); ++i)
    {
        if (!IsShownAdvertisement(frames.GetItemName(i), skip))
            continue;
        if (CFrame* frame = frames.GetAt(i))
            AddPicture(frame);
    }
}

void CScoreBoardAds::StartChange()
{
    m_PreviousIndex = m_CurrentIndex;
    m_TimeLeft = kPeriodSeconds;
    m_Fade = m_DrawnFade = 1.0f;
    ++m_RotationCounter;
    if (m_RotationCounter >= m_Pictures.size())
        m_RotationCounter = 0;
    m_CurrentIndex = m_RotationCounter;
    RequestPanelRedraw();
}

void CScoreBoardAds::ShowNext()
{
    StartChange();
}

void CScoreBoardAds::Update(float seconds)
{
    m_TimeLeft -= seconds;
    if (m_TimeLeft <= 0.0f)
        StartChange();
    if (m_Fade <= 0.0f)
        return;
    const float old = m_Fade;
    const float fade = std::clamp(old - seconds / kWipeSeconds, 0.0f, 1.0f);
    m_Fade = fade;
    if (fade <= 0.0f)
    {
        // Its end draws the new picture whole.
        m_DrawnFade = fade;
        RequestPanelRedraw();
        return;
    }
    // Only when the wipe visibly moved, and then only the strips that look
    // different since the last redraw: half of them move at a time, and
    // none over the wipe's last twelfth.
    const bool sameStep = int32_t(fade * 24.0f) == int32_t(old * 24.0f);
    const bool sameShade = std::lrintf(fade * 255.0f) == std::lrintf(old * 255.0f);
    if (sameStep && sameShade)
        return;
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t k = 0; k < kWidth / kStripWidth; ++k)
    {
        if (StripLookAt(k, fade) == StripLookAt(k, m_DrawnFade))
            continue;
        if (first < 0)
            first = k;
        last = k;
    }
    if (first < 0)
        return;
    m_DrawnFade = fade;
    RequestPanelRedraw(first * kStripWidth, (last + 1) * kStripWidth);
}

void CScoreBoardAds::Draw(CFrameInterface* destination)
{
    if (m_Pictures.empty() || !destination)
        return;
    const FrameRect panel = GetPanelRect();
    if (panel.IsEmpty())
        return;
    const int32_t x = panel.left;
    const int32_t y = panel.top;
    CFrame* current = GetPicture(m_CurrentIndex);
    CFrame* previous = GetPicture(m_PreviousIndex);
    if (!current || !previous)
        return;
    if (m_Fade <= 0.0f)
    {
        destination->DrawAt(current, x, y, GetNormalBlitType());
        return;
    }
    CBlitType* scale = GetNormalScaleBlitType();
    for (int32_t k = 0; k < kWidth / kStripWidth; ++k)
    {
        const int32_t stripLeft = kStripWidth * k;
        const int32_t stripRight = stripLeft + kStripWidth;
        const StripLook look = StripLookAt(k, m_Fade);
        const int32_t split = look.split;
        if (split != stripLeft)
        {
            FrameRect source{stripLeft, 0, stripRight, kHeight};
            FrameRect part{x + stripLeft, y, x + split, y + kHeight};
            const FrameRect shaded = part;
            destination->Blit(previous, &source, &part, scale);
            destination->FillRect(&shaded, CColor(0, 0, 0, uint8_t(look.previousShade)));
        }
        if (split != stripRight)
        {
            FrameRect source{stripLeft, 0, stripRight, kHeight};
            FrameRect part{x + split, y, x + stripRight, y + kHeight};
            const FrameRect shaded = part;
            destination->Blit(current, &source, &part, scale);
            destination->FillRect(&shaded, CColor(0, 0, 0, uint8_t(look.currentShade)));
        }
    }
}
