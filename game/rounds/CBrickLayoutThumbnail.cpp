// The round's thumbnail: captured from the screen while the round plays,
// kept in the round as a JPEG block and shown by the new-game options.
#include <cstdio>
#include <cstdlib>

#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/Color.h"
#include "foundation/Crc32.h"
#include "foundation/DString.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/CMegOVision.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/FilteredResize.h"
#include "images/FrameConverter.h"
#include "images/FrameList.h"
#include "images/JpegIO.h"
#include "images/PixelFormat.h"
#include "objects/DataErrorPolicy.h"
#include "objects/EditorHooks.h"
#include "objects/PropertyEditorHooks.h"

namespace
{
constexpr FrameRect kPlayRect{11, 10, 626, 600};

uint32_t FeedU32(uint32_t crc, uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return Crc32Update(crc, bytes, 4);
}

// The filtered resize draws 8, 16 and 24 bits into the same depth and 32
// into 24, so a 32-bit screen gets a 24-bit thumbnail.
uint32_t ThumbnailDepth()
{
    const uint32_t depth = GetScreenBitDepth();
    return depth == 32 ? 24 : depth;
}

CFrame* NewThumbnailFrame()
{
    auto* frame = new CFrame;
    frame->Create(CBrickLayout::kThumbnailWidth, CBrickLayout::kThumbnailHeight, ThumbnailDepth());
    return frame;
}

// The object that holds the round's file when the round is the current
// set's round at the playfield's index; else null. The index is -1 for a
// round played from the round list.
CObject* FileObjectOfCurrentRound(const CBrickLayout* round)
{
    CPlayfield* playfield = GetPlayfield();
    CRoundSet* set = playfield ? GetCurrentRoundSet() : nullptr;
    if (!set)
        return nullptr;
    const uint32_t index = playfield->GetRoundIndex();
    if (set->GetRound(index) != round)
        return nullptr;
    return set->GetObjectHoldingRound(index);
}
// Where a round's thumbnail came from, for reports: the round's number and
// name and the current set's file (the thumbnails shown are its rounds'). The set
// list is short; the round list, searched for the round's own file, is not.
DString ThumbnailSourceName(const CBrickLayout* round)
{
    DString file;
    CRoundSet* set = GetCurrentRoundSet();
    if (!set || !GetObjectFileName(set, &file))
        file = "?";
    // The number too where the set holds its rounds (a designer's set): the
    // game's set would read every round of its list to find it.
    DString number;
    auto* own = set && set->IsKindOf(CRoundSetUserMade::SGetClassInfo()) ? set : nullptr;
    for (uint32_t i = 0; own && i < own->GetRoundCount(); ++i)
        if (own->GetRound(i) == round)
        {
            number.Format(" %u", unsigned(i + 1));
            break;
        }
    DString name;
    name.Format("the thumbnail of round%s \"%s\" of \"%s\"", number.CStr(), round->m_DisplayName.text.CStr(),
                file.CStr());
    return name;
}
} // namespace

bool CBrickLayout::IsWritableRoundOfCurrentSet() const
{
    if (m_ReadWithWarnings)
        return false;
    // The game's own rounds keep the thumbnails the data tools gave them:
    // F9 there must not rewrite the game's data, whoever may write its files.
    CObject* holder = FileObjectOfCurrentRound(this);
    return holder && IsObjectEditable(holder);
}

uint32_t CBrickLayout::GetLayoutCrc() const
{
    uint32_t crc = Crc32_Init();
    crc = FeedU32(crc, uint32_t(m_CaptureCenter.x));
    crc = FeedU32(crc, uint32_t(m_CaptureCenter.y));
    crc = FeedU32(crc, m_CaptureWidth);
    crc = FeedU32(crc, m_ThumbnailQuality);
    crc = FeedU32(crc, m_BrickCount);
    for (uint32_t i = 0; i < m_BrickCount; ++i)
        if (const CBrickBase* brick = m_InitialBrickLayout[i])
            crc = brick->FeedLayoutCrc(crc);
    return Crc32_Final(crc);
}

FrameRect CBrickLayout::GetCaptureRect() const
{
    const int32_t width = int32_t(m_CaptureWidth);
    const int32_t height = int32_t(m_CaptureWidth * kThumbnailHeight / kThumbnailWidth);
    FrameRect rect;
    rect.left = m_CaptureCenter.x - width / 2;
    rect.top = m_CaptureCenter.y - height / 2;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    const auto moveX = [&rect](int32_t by) {
        rect.left += by;
        rect.right += by;
    };
    const auto moveY = [&rect](int32_t by) {
        rect.top += by;
        rect.bottom += by;
    };
    if (rect.left < kPlayRect.left)
        moveX(kPlayRect.left - rect.left);
    if (rect.right > kPlayRect.right)
        moveX(kPlayRect.right - rect.right);
    if (rect.top < kPlayRect.top)
        moveY(kPlayRect.top - rect.top);
    if (rect.bottom > kPlayRect.bottom)
        moveY(kPlayRect.bottom - rect.bottom);
    return rect;
}

void CBrickLayout::DrawCaptureRect(CFrameInterface* frame) const
{
    if (!m_ShowCaptureRect || !frame)
        return;
    const FrameRect rect = GetCaptureRect();
    frame->DrawRectOutline(&rect, CColor(100, 255, 100));
}

bool CBrickLayout::CompressThumbnail()
{
    if (!m_ThumbnailFrame)
        return false;
    CFile memory;
    memory.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
    if (!WriteFrameAsJpeg(*m_ThumbnailFrame, memory, int(m_ThumbnailQuality)))
        return false;
    const uint32_t size = memory.Tell();
    uint8_t* bytes = memory.DetachData();
    if (!bytes)
        return false;
    std::free(m_CompressedThumbnail);
    m_CompressedThumbnail = bytes;
    m_CompressedThumbnailSize = size;
    return true;
}

void CBrickLayout::DecompressThumbnail()
{
    delete m_ThumbnailFrame;
    m_ThumbnailFrame = nullptr;
    if (!m_CompressedThumbnail || !m_CompressedThumbnailSize)
        return;
    CFile block;
    block.AttachStream(new CFileBuf(m_CompressedThumbnail, m_CompressedThumbnailSize, false), kFileRead);
    // A downloaded set's thumbnail larger than the ones the game makes
    // would be laid out at its own size: refused from its header, and the
    // round shows "no picture".
    const PictureLimit thumbnail{kThumbnailWidth, kThumbnailHeight};
    const DString name = ThumbnailSourceName(this);
    auto* frame = new CFrame;
    DString why;
    if (!JpegIO_ReadFrame(*frame, block, name.CStr(), thumbnail, &why))
    {
        delete frame;
        DString report;
        report.Format("The picture %s can not be read (%s). The round is shown without it.", name.CStr(), why.CStr());
        DataErrors_Warn("Damaged Picture", report.CStr());
        return;
    }
    FrameConverter chain;
    chain.AddStep(ConverterStep::kDepth);
    chain.AddStep(ConverterStep::kRunLength);
    chain.Apply(*frame);
    m_ThumbnailFrame = frame;
}

void CBrickLayout::AddCustomEditorControls(CPropertyWindow* window)
{
    PropertyWindow_AddPreview(window, this);
}

CFrame* CBrickLayout::GetThumbnailFrame()
{
    if (m_ThumbnailFrame)
        return m_ThumbnailFrame;
    if (m_CompressedThumbnail && m_CompressedThumbnailSize)
        DecompressThumbnail();
    if (!m_ThumbnailFrame)
    {
        m_ThumbnailFrame = NewThumbnailFrame();
        FrameList& frames = GetFrameList();
        if (CFrame* folder = frames.GetAt(frames.FindOrReportMissing("Large Folder", VirtualArrayBase::kNoIndex)))
        {
            FrameRect source{0, 0, int32_t(folder->GetWidth()), int32_t(folder->GetHeight())};
            FrameRect dest = source;
            m_ThumbnailFrame->Blit(folder, &source, &dest, BlitType_GetNormal());
        }
    }
    return m_ThumbnailFrame;
}

void CBrickLayout::UpdateThumbnail(bool force)
{
    CFrameInterface* screen = BrickGame_GetScreenFrame();
    if (!screen)
        return;
    if (!IsWritableRoundOfCurrentSet())
    {
        // Asked for (F9): the board says why nothing happened.
        if (force)
        {
            CMegOVision* board = GetMegOVision();
            board->ShowMessage("Thumbnail Not Saved", CMegOVision::kMainText, 4.0f, false);
            board->AddText("the round's file can not be written", CMegOVision::kSmallText);
        }
        return;
    }
    if (force)
        m_AutomaticThumbnail = false;
    else if (!m_AutomaticThumbnail || GetLayoutCrc() == m_LayoutCrcAtLastCapture)
        return;
    m_LayoutCrcAtLastCapture = GetLayoutCrc();

    FrameRect source = GetCaptureRect();
    delete m_ThumbnailFrame;
    m_ThumbnailFrame = NewThumbnailFrame();
    FrameRect dest{0, 0, int32_t(kThumbnailWidth), int32_t(kThumbnailHeight)};
    m_ThumbnailFrame->Blit(screen, &source, &dest, GetFilteredResizeBlitType());
    CompressThumbnail();

    // Saving the round may have made it another round's turn; save only ours.
    if (CObject* stillHolder = FileObjectOfCurrentRound(this))
        SaveObject(stillHolder);
    DecompressThumbnail();

    CMegOVision* board = GetMegOVision();
    board->ShowFrame(m_ThumbnailFrame, 10.0f, 0);
    board->AddText("Thumbnail Updated", 0);
    char bytes[32];
    std::snprintf(bytes, sizeof bytes, "%u bytes", unsigned(m_CompressedThumbnailSize));
    board->AddText(bytes, 0);
}
