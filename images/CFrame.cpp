/*
 * Stores an image's pixels and draws other frames and shapes onto them. A plain frame keeps one
 * buffer in plane 0 and a table of row starts counted in pixels; the pitch is read back from that
 * table, so the size is set first, then the buffer, then the table. Blit takes both rectangles
 * from offset space to pixel space, and BlitPreclipped looks up the routine for that pair of
 * frames. BlitX picks between this path and the transforming renderer. FreePixels, SetPlane and
 * TrimPlanes first drop the forms derived from the old planes.
 */
#include "images/CFrame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "foundation/DataError.h"
#include "foundation/ProfileSection.h"
#include "images/BlitXTintTypes.h"
#include "images/CBlitType.h"
#include "images/CPaletteHolder.h"
#include "images/CSmallSpriteFormProperty.h"
#include "images/FrameCaches.h"
#include "images/FrameDrawingHooks.h"
#include "images/FrameRenderer.h"
#include "images/OwnedObjectValueProperty.h"
#include "objects/PropertyEditorHooks.h"

IMPLEMENT_CLASS(CFrame, CFrameInterface, 2.0f, nullptr);

namespace
{
ProfileSection s_constructSection("CFrame_CFrame", 0, 1.0f);

// Runs during static initialisation. The descriptor is fetched through a function that builds it
// on first use, so it exists here whatever order the statics are set up in.
const DynamicPropertyRegistrar s_paletteRegistrar(&CFrame::PaletteProperty(), CFrame::SGetClassInfo(), 0, nullptr);

// Rounds down: 100 is halved six times (50, 25, 12, 6, 3, 1) and gives 6. Both 0 and 1 give 0.
uint8_t Log2Of(uint32_t value)
{
    uint8_t result = 0;
    while (value > 1)
    {
        value >>= 1;
        ++result;
    }
    return result;
}

// The 0 for an unsupported depth is a signal: AllocatePixels and GetVisibleBounds stop on it.
uint32_t BytesPerPixelForDepth(uint32_t depth)
{
    switch (depth)
    {
    case 8: return 1;
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
    }
}
} // namespace

uint32_t* BuildRowOffsetTable(uint32_t pitch, uint32_t rows)
{
    // GetPitch reads entry 1, so even a frame one row high needs a second entry: pitch 64 with one
    // row gives {0, 64}.
    const uint32_t count = rows < 2 ? 2 : rows;
    uint32_t* table = static_cast<uint32_t*>(std::malloc(size_t(count) * sizeof(uint32_t)));
    if (!table)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i)
        table[i] = i * pitch;
    return table;
}

// A null block is fine, since std::free ignores it, and the stored null makes a second call
// harmless.
void FreeAndNull(void** pointer)
{
    std::free(*pointer);
    *pointer = nullptr;
}

void FillBytes(void* destination, uint32_t pattern, uint32_t count)
{
    uint8_t* d = static_cast<uint8_t*>(destination);
    const uint8_t byte = uint8_t(pattern);
    // Single bytes up to a four-byte boundary, then whole words, then the rest. With an address
    // ending in 1 and a count of 10, that is 3 bytes, one word and 3 bytes. The words do not start
    // at the pattern's own phase, which is why its four bytes must be equal.
    while (count && (reinterpret_cast<uintptr_t>(d) & 3))
    {
        *d++ = byte;
        --count;
    }
    while (count >= 4)
    {
        std::memcpy(d, &pattern, 4);
        d += 4;
        count -= 4;
    }
    while (count--)
        *d++ = byte;
}

CPropertyDescriptor& CFrame::PaletteProperty()
{
    // Owned by the master descriptor list once it is a dynamic property.
    static OwnedObjectValueProperty* palette = new OwnedObjectValueProperty("Palette");
    return *palette;
}

CFrame::CFrame()
{
    ProfileScope scope(s_constructSection);
    ConstructOwnPropertyValues();
}

// Borrowed planes are only let go here, because FreePixels nulls those pointers before it reaches
// its freeing loops.
CFrame::~CFrame()
{
    DetachPaletteHolder();
    FreePixels();
    DestructOwnPropertyValues();
}

void CFrame::AddCustomEditorControls(CPropertyWindow* window)
{
    PropertyWindow_AddPreview(window, this);
}

uint32_t CFrame::DepthFlagFor(uint32_t depth)
{
    switch (depth)
    {
    case 8: return kDepth8;
    case 16: return kDepth16;
    case 24: return kDepth24;
    case 32: return kDepth32;
    default: return 0;
    }
}

uint32_t CFrame::GetBitDepth()
{
    // Exactly one depth bit must be set; no bit, or two together, reads as depth 0.
    switch (m_flags & kDepthMask)
    {
    case kDepth8: return 8;
    case kDepth16: return 16;
    case kDepth24: return 24;
    case kDepth32: return 32;
    default: return 0;
    }
}

uint32_t CFrame::GetBytesPerPixel()
{
    return BytesPerPixelForDepth(GetBitDepth());
}

// In pixels, not bytes: multiply by GetBytesPerPixel for a byte stride. A frame without a row
// table has pitch 0.
uint32_t CFrame::GetPitch()
{
    return m_rows[0] ? m_rows[0][1] : 0;
}

// Right and bottom are exclusive: a 4 x 3 frame at offset (10, 20) gives (10, 20, 14, 23).
void CFrame::GetRect(FrameRect* out)
{
    out->Set(m_xOffset, m_yOffset, m_xOffset + m_width, m_yOffset + m_height);
}

void CFrame::UpdateLog2Sizes()
{
    m_log2Width = Log2Of(m_width);
    m_log2Height = Log2Of(m_height);
}

void CFrame::SetSize(uint16_t width, uint16_t height)
{
    m_width = width;
    m_height = height;
    UpdateLog2Sizes();
}

// Takes the row count from m_height, so the new height must be stored before this is called.
void CFrame::ReplaceRowTable(uint32_t pitch)
{
    FreeAndNull(reinterpret_cast<void**>(&m_rows[0]));
    m_rows[0] = BuildRowOffsetTable(pitch, m_height);
}

uint64_t CFrame::GetPixelBufferSize()
{
    return uint64_t(GetPitch()) * m_height * GetBytesPerPixel();
}

// Changes size, depth and buffer but neither the row table nor the log2 sizes; Create and
// CopyRectFrom bring those up to date afterwards. If the buffer cannot be had, the size still
// stands and plane 0 is null, so test the plane and not the returned pitch.
uint32_t CFrame::AllocatePixels(uint32_t width, uint32_t height, uint32_t depth)
{
    // A matching plain frame keeps its buffer with the old pixels in it, so a caller wanting a
    // blank image has to clear it, as CopyRectFrom does. The existing pitch is returned because it
    // may differ from the width.
    if (m_planes[0] && GetStorageKind() == kStoragePlain && m_width == width && m_height == height &&
        GetBitDepth() == depth && DepthFlagFor(depth))
        return GetPitch() ? GetPitch() : width;
    // FreePixels zeroes the size and clears the depth and storage bits, so the new values can only
    // be stored after it. It also leaves the frame marked as plain.
    FreePixels();
    m_width = uint16_t(width);
    m_height = uint16_t(height);
    m_flags = (m_flags & ~kDepthMask) | DepthFlagFor(depth);
    const uint32_t bytesPerPixel = BytesPerPixelForDepth(depth);
    if (!bytesPerPixel)
        return 0;
    // Uses the stored 16-bit sizes, so the buffer agrees with the fields even if a larger argument
    // was cut down. A zero width or height leaves plane 0 null.
    const uint64_t size = uint64_t(m_width) * m_height * bytesPerPixel;
    if (size)
        m_planes[0] = static_cast<uint8_t*>(std::calloc(size_t(size), 1));
    return m_width;
}

void CFrame::Create(uint32_t width, uint32_t height, uint32_t depth)
{
    const uint32_t pitch = AllocatePixels(width, height, depth);
    m_xOffset = 0;
    m_yOffset = 0;
    UpdateLog2Sizes();
    if (m_height)
        ReplaceRowTable(pitch);
}

// For a frame whose planes and size were set separately: resets the offset and refreshes the log2
// sizes. The row table is rebuilt only when rebuild is exactly 1; otherwise the present one stays.
void CFrame::SetupRows(uint32_t pitch, uint32_t rebuild)
{
    m_xOffset = 0;
    m_yOffset = 0;
    UpdateLog2Sizes();
    if (m_height && rebuild == 1)
        ReplaceRowTable(pitch);
}

// Changes only the flag bits; pixels already stored are not converted.
void CFrame::SetBitDepth(uint32_t depth)
{
    m_flags = (m_flags & ~kDepthMask) | DepthFlagFor(depth);
}

void CFrame::FreePixels()
{
    DropSmallSpriteForm();
    // Borrowed blocks belong to another owner. Nulling the pointers first turns the freeing loops
    // below into no-ops for them.
    if (m_flags & kBorrowed)
    {
        m_flags &= ~kBorrowed;
        for (uint32_t p = 0; p < 5; ++p)
        {
            m_planes[p] = nullptr;
            m_rows[p] = nullptr;
        }
    }
    m_width = 0;
    m_height = 0;
    for (uint32_t p = 0; p < 5; ++p)
        FreeAndNull(reinterpret_cast<void**>(&m_planes[p]));
    for (uint32_t p = 0; p < 5; ++p)
        FreeAndNull(reinterpret_cast<void**>(&m_rows[p]));
    // 0x01E6 is kDepthMask (0x01E0) together with kStorageMask (0x0006); other flags survive.
    m_flags &= ~0x01E6u;
}

void CFrame::DropSmallSpriteForm()
{
    // A new block may come at an old one's address: the form must not outlive
    // the planes it was made from.
    if (HasDynamicValue(&SmallSpriteFormProperty()))
        RemoveDynamicValue(&SmallSpriteFormProperty());
    DropOpaqueRuns(this);
}

// Overwrites the old pointers without freeing them, so a caller replacing blocks the frame owns
// must release those first.
void CFrame::SetPlane(uint32_t plane, uint8_t* data, uint32_t* rows)
{
    DropSmallSpriteForm();
    m_planes[plane] = data;
    m_rows[plane] = rows;
}

void CFrame::SetOffset(int16_t x, int16_t y)
{
    m_xOffset = x;
    m_yOffset = y;
}

// The sum is cut back to 16 bits, so it wraps past the range: 32767 moved by 1 becomes -32768.
void CFrame::MoveOffset(int16_t dx, int16_t dy)
{
    m_xOffset = int16_t(m_xOffset + dx);
    m_yOffset = int16_t(m_yOffset + dy);
}

// The rectangle from GetRect includes the source's offset, which CopyRectFrom subtracts again.
// CopyRectFrom leaves this frame at offset (0, 0), so the offset is put back last.
void CFrame::CopyFrom(CFrameInterface* source)
{
    FrameRect rect;
    source->GetRect(&rect);
    const int16_t x = int16_t(source->GetXOffset());
    const int16_t y = int16_t(source->GetYOffset());
    CopyRectFrom(source, &rect);
    SetOffset(x, y);
}

// The rectangle is in the source's offset space. The result takes the source's depth, has its
// offset at (0, 0), and is plain even when the source is run-length coded.
void CFrame::CopyRectFrom(CFrameInterface* source, const FrameRect* rect)
{
    const uint32_t w = uint32_t(rect->right - rect->left);
    const uint32_t h = uint32_t(rect->bottom - rect->top);
    const uint32_t pitch = AllocatePixels(w, h, source->GetBitDepth());
    m_xOffset = 0;
    m_yOffset = 0;
    UpdateLog2Sizes();
    if (h)
        ReplaceRowTable(pitch);
    if (w && h && m_planes[0])
    {
        // AllocatePixels may have kept the previous image, and a blit can leave some pixels
        // untouched; without this the old ones would show through.
        Clear();
        FrameRect sourceRect = *rect;
        // From offset space to the source's pixels: with the source at (10, 20), the rectangle
        // (12, 25, 16, 28) becomes (2, 5, 6, 8).
        sourceRect.Offset(-source->GetXOffset(), -source->GetYOffset());
        const FrameRect destRect{0, 0, int32_t(w), int32_t(h)};
        if (CBlitType* normal = BlitType_GetNormal())
            BlitPreclipped(source, &sourceRect, &destRect, normal);

        // A plain 16-bit source may carry one alpha byte per pixel in plane 4.
        if (source->GetBitDepth() == 16 && (source->GetFlags() & kStorageMask) == 0 && source->GetPlane4Bits() &&
            source->GetPlane0RowOffsets())
        {
            // The copy is packed at w bytes a row, while the source is read through its row table.
            // Those entries count pixels, and at one alpha byte per pixel they serve as byte
            // offsets too.
            uint8_t* alpha = static_cast<uint8_t*>(std::malloc(size_t(w) * h));
            if (alpha)
            {
                const uint8_t* sourceAlpha = source->GetPlane4Bits();
                const uint32_t* rows = source->GetPlane0RowOffsets();
                for (uint32_t y = 0; y < h; ++y)
                    std::memcpy(alpha + size_t(y) * w, sourceAlpha + rows[sourceRect.top + y] + sourceRect.left, w);
                // An alpha plane from an earlier image is still here if AllocatePixels kept the
                // buffer.
                FreeAndNull(reinterpret_cast<void**>(&m_planes[4]));
                m_planes[4] = alpha;
            }
        }
    }
    if (source->IsKindOf(SGetClassInfo()))
    {
        if (CPalette* palette = static_cast<CFrame*>(source)->GetPalette())
            SetPalette(palette);
    }
}

// The result is in pixel space, without the frame's offset, and right and bottom are exclusive: a
// single visible pixel at (3, 5) gives (3, 5, 4, 6). Compressed, missing or wholly invisible
// pixels give an empty rectangle.
void CFrame::GetVisibleBounds(FrameRect* out)
{
    out->Set(0, 0, 0, 0);
    if (!m_planes[0] || IsCompressed() || !m_rows[0])
        return;
    const uint32_t bpp = GetBytesPerPixel();
    if (!bpp)
        return;
    // With 32 bits only alpha counts, and values below 8 are taken as invisible. At other depths
    // any nonzero byte makes the pixel visible.
    const auto shows = [&](uint32_t x, uint32_t y) -> bool {
        const uint8_t* p = m_planes[0] + (size_t(m_rows[0][y]) + x) * bpp;
        if (bpp == 4)
            return p[3] >= 8;
        for (uint32_t i = 0; i < bpp; ++i)
            if (p[i])
                return true;
        return false;
    };
    const auto rowShows = [&](uint32_t y) {
        for (uint32_t x = 0; x < m_width; ++x)
            if (shows(x, y))
                return true;
        return false;
    };
    const auto columnShows = [&](uint32_t x, uint32_t top, uint32_t bottom) {
        for (uint32_t y = top; y < bottom; ++y)
            if (shows(x, y))
                return true;
        return false;
    };
    uint32_t top = 0;
    while (top < m_height && !rowShows(top))
        ++top;
    if (top == m_height)
        return;
    // The loops from here on need no bounds check: row top is known to hold a visible pixel, so
    // each stops there at the latest.
    uint32_t bottom = m_height;
    while (!rowShows(bottom - 1))
        --bottom;
    // Columns are searched only between top and bottom, since the rows outside are known to be
    // empty.
    uint32_t left = 0;
    while (!columnShows(left, top, bottom))
        ++left;
    uint32_t right = m_width;
    while (!columnShows(right - 1, top, bottom))
        --right;
    out->Set(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
}

// Stricter about emptiness than GetVisibleBounds at 32 bits: any nonzero alpha counts, so a frame
// whose highest alpha is 5 gives true here but an empty rectangle there.
bool CFrame::HasVisiblePixels()
{
    if (!m_planes[0] || IsCompressed())
        return false;
    const size_t count = size_t(m_width) * m_height;
    const uint8_t* p = m_planes[0];
    switch (GetBitDepth())
    {
    case 8:
        for (size_t i = 0; i < count; ++i)
            if (p[i])
                return true;
        return false;
    case 24:
        for (size_t i = 0; i < count * 3; ++i)
            if (p[i])
                return true;
        return false;
    case 32:
        for (size_t i = 0; i < count; ++i)
            if (p[i * 4 + 3])
                return true;
        return false;
    default: return false;
    }
}

// Moves each block into a new one of exactly the size in use. A failed allocation keeps the old
// block, so the image stays whole either way. Borrowed blocks are left alone because they are not
// the frame's to free.
void CFrame::TrimPlanes()
{
    if (IsBorrowed())
        return;
    DropSmallSpriteForm();
    if (IsCompressed())
    {
        for (uint32_t p = 0; p < 5; ++p)
        {
            if (!m_planes[p])
                continue;
            uint32_t size;
            // A compressed plane starts with its own byte count, which includes these four bytes.
            // Copying it out puts no alignment demand on the block.
            std::memcpy(&size, m_planes[p], 4);
            uint8_t* copy = static_cast<uint8_t*>(std::malloc(size));
            if (!copy)
                continue;
            std::memcpy(copy, m_planes[p], size);
            std::free(m_planes[p]);
            m_planes[p] = copy;
        }
    }
    else if (m_planes[0])
    {
        const uint64_t size = GetPixelBufferSize();
        if (!size)
            return;
        uint8_t* copy = static_cast<uint8_t*>(std::malloc(size_t(size)));
        if (!copy)
            return;
        std::memcpy(copy, m_planes[0], size_t(size));
        std::free(m_planes[0]);
        m_planes[0] = copy;
    }
}

uint32_t CFrame::GetMemorySize()
{
    uint64_t size = GetClassInfo()->GetInstanceSize();
    if (IsCompressed())
    {
        for (uint32_t p = 0; p < 5; ++p)
        {
            if (!m_planes[p])
                continue;
            uint32_t blockSize;
            std::memcpy(&blockSize, m_planes[p], 4);
            size += uint64_t(blockSize) + uint64_t(m_height) * 4;
        }
    }
    else
    {
        size += uint64_t(GetBytesPerPixel()) * m_height * m_width;
    }
    // Summed in 64 bits and capped, since 65535 x 65535 pixels of four bytes would not fit the
    // 32-bit result.
    return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(size);
}

// ---- palette -----------------------------------------------------------------------------

void CFrame::EnsurePaletteHolder()
{
    CPropertyDescriptor& property = PaletteProperty();
    void* block = property.GetOrCreateDynamicValue(this);
    if (!block)
        return;
    CObject*& value = OwnedObjectValueProperty::ValueOf(block);
    if (value && value->IsKindOf(CPaletteHolder::SGetClassInfo()))
        return;
    // A value of some other class is replaced, so that GetPalette can rely on the holder's type.
    delete value;
    value = new CPaletteHolder();
}

// Copies the colours into the frame's own holder, so the source stays the caller's. A null source
// still creates the holder but changes no colours.
void CFrame::SetPalette(const CPalette* source)
{
    EnsurePaletteHolder();
    if (CPalette* palette = GetPalette(); palette && source)
        palette->CopyFrom(*source);
}

// Null when no holder was ever attached. The pointer leads into the holder and is no longer valid
// after DetachPaletteHolder.
CPalette* CFrame::GetPalette()
{
    void* block = FindDynamicValue(&PaletteProperty());
    if (!block)
        return nullptr;
    CObject* value = OwnedObjectValueProperty::ValueOf(block);
    if (!value || !value->IsKindOf(CPaletteHolder::SGetClassInfo()))
        return nullptr;
    return &static_cast<CPaletteHolder*>(value)->palette;
}

void CFrame::DetachPaletteHolder()
{
    if (HasDynamicValue(&PaletteProperty()))
        RemoveDynamicValue(&PaletteProperty());
}

// ---- blits ---------------------------------------------------------------------------------

bool CFrame::Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type)
{
    // Both rectangles are changed in place: after a draw they hold the clipped areas in pixel
    // space, so a caller that needs the originals must pass copies.
    if (!m_planes[0])
        return false;
    sourceRect->Offset(-source->GetXOffset(), -source->GetYOffset());
    // A subclass's rectangle narrows the clip; the frame's own pixels bound
    // it whatever that rectangle says.
    FrameRect clip;
    GetRect(&clip);
    FrameRect own;
    // Named with the class to get past any override of GetRect; this bound is what keeps writes
    // inside the buffer.
    CFrame::GetRect(&own);
    if (!ClipRect(&own, &clip) || !ClipRectPair(&clip, sourceRect, destRect))
        return false;
    destRect->Offset(-m_xOffset, -m_yOffset);
    BlitPreclipped(source, sourceRect, destRect, type);
    return true;
}

// Does no clipping of its own: the rectangles must already lie within both frames. The routine is
// chosen by the type from the source and target together.
void CFrame::BlitPreclipped(CFrameInterface* source, const FrameRect* sourceRect, const FrameRect* destRect,
                            CBlitType* type)
{
    if (!type)
        return;
    if (BlitterFunction blitter = type->FindBlitter(source, this))
    {
        blitter(source, sourceRect, this, destRect, type);
        return;
    }
    if (IsCompressed())
        FatalDataError("Blitting To A Compressed Frame Error",
                       "The game is trying to Blit to a compressed frame.\nThis is possiblly a programming issue, "
                       "but just as likely a problem in the settings of a CFrames' property file.");
    const FrameDrawingHooks& hooks = FrameDrawing_GetHooks();
    const bool compressedSource = (source->GetFlags() & kStorageMask) != 0;
    if (compressedSource && type == hooks.wrappedBlitType && hooks.reportBlitError)
        // Frames keep no file name, so the report cannot name the frame.
        hooks.reportBlitError("The game is trying to Blit Wrapped (tile) a compressed frame.  This is possiblly a "
                              "programming issue, but just as likely a problem in the settings of a CFrames' "
                              "property file.");
    // Any other pair without a blitter draws nothing.
}

namespace
{
ProfileSection s_blitXSection("CFrame_BlitX", 0, 0.0f);
ProfileSection s_blitXFastSection("CFrame_BlitX_Fast", 0, 0.0f);
ProfileSection s_blitXAggSection("CFrame_BlitX_AGG", 0, 0.0f);
ProfileSection s_blitXAggSetupSection("CFrame_BlitX_AGG_Setup", 0, 0.0f);

constexpr uint32_t kTransparentMaskIndex = 1;

bool IsPlain32(CFrameInterface* frame)
{
    return frame->GetBitDepth() == 32 && (frame->GetFlags() & CFrame::kStorageMask) == 0;
}

// Converts the source to a plain 32-bit frame in place, keeping its offsets.
// False, the source unchanged, when it is not a stored frame or "Normal"
// cannot draw it onto 32 bits (a blank copy would replace its pixels).
bool ConvertTo32Bits(CFrameInterface* source)
{
    if (IsPlain32(source))
        return true;
    CBlitType* normal = BlitType_GetNormal();
    if (!normal || !source->IsKindOf(CFrame::SGetClassInfo()) || !source->GetWidth() || !source->GetHeight())
        return false;
    // Drawing goes to a scratch frame because the source cannot be read and replaced at once.
    CFrame scratch;
    scratch.Create(source->GetWidth(), source->GetHeight(), 32);
    if (!scratch.GetBits() || !normal->FindBlitter(source, &scratch))
        return false;
    CFrame* frame = static_cast<CFrame*>(source);
    const int16_t xOffset = int16_t(frame->GetXOffset());
    const int16_t yOffset = int16_t(frame->GetYOffset());
    // The negated offset cancels the one the source carries, so its first pixel lands at (0, 0) of
    // the scratch frame.
    scratch.DrawAt(frame, -xOffset, -yOffset, normal);
    FrameRect rect;
    scratch.GetRect(&rect);
    // Replaces the source's planes and zeroes its offset, hence the SetOffset that follows. The
    // scratch frame has no palette, so the source keeps its own.
    frame->CopyRectFrom(&scratch, &rect);
    frame->SetOffset(xOffset, yOffset);
    return true;
}

bool IsWhole(float value)
{
    return value == std::trunc(value);
}

bool IsWhiteTint(uint32_t tint)
{
    return (tint & 0x00FFFFFFu) == 0x00FFFFFFu;
}

// The tinted types read the tint from themselves.
void DrawTinted(CFrame* target, CFrameInterface* source, int x, int y, CBlitType* type, uint32_t tint)
{
    if (type)
        type->SetTint(tint);
    target->DrawAt(source, x, y, type);
}
} // namespace

// True means the request was dealt with, even if nothing was visible; false means it was refused.
bool CFrame::BlitX(BlitXParams* params)
{
    ProfileScope scope(s_blitXSection);
    CFrameInterface* source = params->source;
    if (!source)
        return false;
    const uint32_t tintAlpha = params->tint >> 24;
    // Too faint to see counts as done. With a source maximum of 255, a tint alpha of 9 gives 2295
    // >> 8 = 8 and is skipped, while 10 gives 9 and is drawn.
    if (((GetMaxAlpha(source)->GetMaxAlpha() * tintAlpha) >> 8) <= 8)
        return true;
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    // Mirroring is asked for by flags, not by a negative scale.
    if (source == this || !(params->scaleX > 0.0f) || !(params->scaleY > 0.0f))
        return false;
    // Must come before the conversions to int below, which are undefined for infinities and NaN.
    for (float value :
         {params->x, params->y, params->angle, params->scaleX, params->scaleY, params->originX, params->originY})
        if (!std::isfinite(value))
            return false;
    // Converts the caller's source for good, so later draws of it find 32 bits and skip this work.
    if (!ConvertTo32Bits(source) || !source->GetBits())
        return false;

    float scaleX = params->scaleX;
    float scaleY = params->scaleY;
    const bool scaled = scaleX != 1.0f || scaleY != 1.0f;
    // Smaller angles do not by themselves force the transforming path, but the exact angle is
    // still used if another condition leads there.
    const bool rotated = std::fabs(params->angle) > 0.5f;
    CFrameInterface* drawn = source;
    float originX = params->originX;
    float originY = params->originY;
    if (scaled)
    {
        // SelectLevel may return a smaller image and raise the scales to match. If 0.25 comes back
        // as 0.5, an origin of 100 becomes 100 x 0.25 / 0.5 = 50.
        drawn = GetMipMaps(source)->SelectLevel(&scaleX, &scaleY);
        // A reduced level has fewer pixels: the origin, given in the source's
        // pixels, shrinks with it so the draw does not jump between levels.
        originX *= params->scaleX / scaleX;
        originY *= params->scaleY / scaleY;
    }
    if (!drawn->GetBits())
        return false;

    // Both sides must be under 3 pixels: 2 x 2 qualifies, 2 x 5 does not. Such an image is drawn
    // as it is, its scale, angle and mirroring ignored.
    const bool tiny = drawn->GetWidth() < 3 && drawn->GetHeight() < 3;
    const bool mirrored = (params->flags & (BlitXParams::kMirrorX | BlitXParams::kMirrorY)) != 0;
    if (tiny || (!scaled && !rotated && !mirrored && IsWhole(params->x) && IsWhole(params->y)))
    {
        // Untransformed: an ordinary draw through a tinting blit type.
        ProfileScope fast(s_blitXFastSection);
        const float x = params->x - originX;
        const float y = params->y - originY;
        const int drawX = int(x);
        const int drawY = int(y);
        if (params->flags & BlitXParams::kAdditive)
            DrawTinted(this, drawn, drawX, drawY, BlitX_GetTintAdditiveType(), params->tint);
        else if (IsWhiteTint(params->tint))
        {
            // White leaves colours unchanged, so only the tint's alpha matters and is passed as
            // opacity, 255 becoming 1.0. The opacity is set back to full afterwards because the
            // type object outlives this draw.
            CBlitType* mask = BlitType_Get(kTransparentMaskIndex);
            if (mask)
            {
                mask->SetOpacity(float(tintAlpha) * (1.0f / 255.0f));
                DrawAt(drawn, drawX, drawY, mask);
                mask->SetOpacity(1.0f);
            }
        }
        else
            DrawTinted(this, drawn, drawX, drawY, BlitX_GetTintAlphaType(), params->tint);
        params->outRect.Set(int(x + float(drawn->GetXOffset())), int(y + float(drawn->GetYOffset())),
                            int(x + float(drawn->GetXOffset()) + float(drawn->GetWidth())),
                            int(y + float(drawn->GetYOffset()) + float(drawn->GetHeight())));
        return true;
    }

    // The renderers write four-byte pixels through the rows: nothing else
    // may be drawn into.
    if (!CanRenderInto(this))
        return false;
    // Positions are in this frame's offset space; the rasteriser works in
    // its pixel space.
    const float x = params->x - float(m_xOffset);
    const float y = params->y - float(m_yOffset);
    // The square of the scaled image's diagonal, the farthest a pixel can be from an origin inside
    // the image at any angle. A 30 x 40 image gives 2500: at x = -51 (2601) it is skipped, at x =
    // -50 it is still drawn.
    const float radius2 = (drawn->GetWidth() * scaleX) * (drawn->GetWidth() * scaleX) +
                          (drawn->GetHeight() * scaleY) * (drawn->GetHeight() * scaleY);
    const float width = m_width;
    const float height = m_height;
    if ((x < 0.0f && x * x > radius2) || (x > width && (x - width) * (x - width) > radius2) ||
        (y < 0.0f && y * y > radius2) || (y > height && (y - height) * (y - height) > radius2))
    {
        // Nothing was touched, which the empty rectangle tells the caller.
        params->outRect.Set(0, 0, 0, 0);
        return true;
    }

    ProfileScope transformed(s_blitXAggSection);
    s_blitXAggSetupSection.Start();
    ImageTransform transform;
    // Mirroring is handed to the renderer as a negative scale.
    transform.scaleX = (params->flags & BlitXParams::kMirrorX) ? -scaleX : scaleX;
    transform.scaleY = (params->flags & BlitXParams::kMirrorY) ? -scaleY : scaleY;
    // The origin moves from the image's offset space to its pixels: origin 20 with offset 5 is
    // pixel 15.
    transform.originX = originX - float(drawn->GetXOffset());
    transform.originY = originY - float(drawn->GetYOffset());
    transform.angle = params->angle;
    transform.x = x;
    transform.y = y;
    s_blitXAggSetupSection.Stop();
    // Additive is tested first, so it wins even when the tint is white.
    ImageBlend blend = ImageBlend::Tinted;
    if (params->flags & BlitXParams::kAdditive)
        blend = ImageBlend::Additive;
    else if (IsWhiteTint(params->tint))
        blend = ImageBlend::Normal;
    RenderTransformedImage(this, drawn, transform, blend, params->tint, m_xOffset, m_yOffset, &params->outRect);
    return true;
}

bool CFrame::RenderShape2D(const Shape2D* shape, Shape2DOptions* options)
{
    if (!shape || !options || shape->count == 0)
        return false;
    // The renderers write four-byte pixels through the rows.
    if (!CanRenderInto(this))
        return false;
    RenderShape(this, *shape, *options);
    return true;
}
