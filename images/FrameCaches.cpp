/*
 * Works out data from a frame's pixels and keeps the results on the frame as dynamic property
 * values. Each getter goes through FindOrMake(), which hands back the stored record if its accept
 * test passes, and otherwise stores a new one and lets the make callback fill it. The AGG buffer
 * is checked against the pixels on every request and the opaque runs are compared with the frame's
 * storage, while the mip levels and the largest alpha stay as first computed. Building the mip
 * levels also crops the frame itself.
 */
#include "images/FrameCaches.h"

#include <agg_rendering_buffer.h>

#include <algorithm>

#include "images/CFrame.h"
#include "images/FrameConverterSteps.h"
#include "images/RlePlanes.h"
#include "objects/CObjectProperty.h"

IMPLEMENT_CLASS(CAggRenderingBufferFrameProperty, CObject, 1.0f, nullptr);
IMPLEMENT_CLASS(CMipMapFrameProperty, CObject, 1.0f, nullptr);
IMPLEMENT_CLASS(CMaxAlphaFrameProperty, CObject, 1.0f, nullptr);
IMPLEMENT_CLASS(COpaqueRunsFrameProperty, CObject, 1.0f, nullptr);

namespace
{
// Owned by the master descriptor list once it is a dynamic property.
CObjectProperty* MakeCacheProperty(const char* name, CClassInfo* holds)
{
    return NewProgramRecordProperty(name, holds, holds);
}

CObjectProperty& RenderingBufferProperty()
{
    // A function-local static is created on the first call, so the registrars below can use the
    // property during static initialization.
    static CObjectProperty* property =
        MakeCacheProperty("Agg Rendering Buffer Frame Property", CAggRenderingBufferFrameProperty::SGetClassInfo());
    return *property;
}

CObjectProperty& MipMapProperty()
{
    static CObjectProperty* property =
        MakeCacheProperty("GL Mip Map Frame Texture", CMipMapFrameProperty::SGetClassInfo());
    return *property;
}

CObjectProperty& MaxAlphaProperty()
{
    static CObjectProperty* property =
        MakeCacheProperty("Max Alpha Frame Property", CMaxAlphaFrameProperty::SGetClassInfo());
    return *property;
}

const DynamicPropertyRegistrar s_bufferRegistrar(&RenderingBufferProperty(), CFrameInterface::SGetClassInfo(), 0,
                                                 nullptr);
const DynamicPropertyRegistrar s_mipMapRegistrar(&MipMapProperty(), CFrameInterface::SGetClassInfo(), 0, nullptr);
CObjectProperty& OpaqueRunsProperty()
{
    static CObjectProperty* property =
        MakeCacheProperty("Opaque Runs Frame Property", COpaqueRunsFrameProperty::SGetClassInfo());
    return *property;
}

const DynamicPropertyRegistrar s_maxAlphaRegistrar(&MaxAlphaProperty(), CFrameInterface::SGetClassInfo(), 0, nullptr);
const DynamicPropertyRegistrar s_opaqueRunsRegistrar(&OpaqueRunsProperty(), CFrameInterface::SGetClassInfo(), 0,
                                                     nullptr);

// The cache object of the frame, made with make() and stored on first use.
// A value that accept() refuses (one made by an object-file reader rather
// than here) is replaced.
template <class T, class Accept, class Make>
T* FindOrMake(CFrameInterface* frame, CObjectProperty& property, Accept accept, Make make)
{
    CObject* value = property.GetDynamicValue(frame);
    // The class test has to come before the cast, and accept() last, because it reads the value as
    // a T.
    if (value && value->IsKindOf(T::SGetClassInfo()) && accept(static_cast<T*>(value)))
        return static_cast<T*>(value);
    T* made = new T();
    // The record is stored before make() fills it, so make() works on a frame that has already
    // been given its record.
    property.SetDynamicValue(frame, made);
    make(made);
    return made;
}

// Accept test for records that need no staleness check here.
constexpr auto kAnyValue = [](auto*) { return true; };

bool IsPlain(CFrameInterface* frame)
{
    // Storage bits of zero mean uncompressed rows. Both pointers are tested because callers index
    // the row table and the pixels directly.
    return (frame->GetFlags() & CFrame::kStorageMask) == 0 && frame->GetBits() && frame->GetPlane0RowOffsets();
}

// Crops the frame to its visible pixels and keeps the image in place: the
// converter chain's crop step on its own.
void CropToVisiblePixels(CFrameInterface* frameInterface)
{
    // The crop step takes a CFrame, so frames of other classes keep their full size.
    if (!frameInterface->IsKindOf(CFrame::SGetClassInfo()))
        return;
    CFrame* frame = static_cast<CFrame*>(frameInterface);
    const FrameRect whole = {0, 0, int32_t(frame->GetWidth()), int32_t(frame->GetHeight())};
    CropToVisibleStep().ApplyStep(*frame, whole);
}
} // namespace

// ---- rendering buffer ----------------------------------------------------------------------

CAggRenderingBufferFrameProperty::CAggRenderingBufferFrameProperty() : m_buffer(new AggRenderingBuffer())
{
    ConstructOwnPropertyValues();
}

CAggRenderingBufferFrameProperty::~CAggRenderingBufferFrameProperty()
{
    // AGG's row cache owns only its table of row addresses, so deleting it leaves the frame's
    // pixels alone.
    delete m_buffer;
    DestructOwnPropertyValues();
}

void CAggRenderingBufferFrameProperty::AttachTo(CFrameInterface* frame)
{
    // A frame re-created at the same address with another size must not keep
    // the old rows, so the shape is compared as well as the pointer.
    const int stride = int(frame->GetPitch() * frame->GetBytesPerPixel());
    // The stride is in bytes: a pitch of 100 pixels at 4 bytes each gives 400. When all four
    // values agree, the row table is still right and need not be refilled.
    if (m_buffer->buf() == frame->GetBits() && m_buffer->width() == frame->GetWidth() &&
        m_buffer->height() == frame->GetHeight() && m_buffer->stride() == stride)
        return;
    m_buffer->attach(frame->GetBits(), frame->GetWidth(), frame->GetHeight(), stride);
}

CAggRenderingBufferFrameProperty* GetAggRenderingBuffer(CFrameInterface* frame)
{
    // The make callback is empty because AttachTo() below fills new and old records alike, on
    // every request.
    CAggRenderingBufferFrameProperty* property =
        FindOrMake<CAggRenderingBufferFrameProperty>(frame, RenderingBufferProperty(), kAnyValue, [](auto*) {});
    property->AttachTo(frame);
    return property;
}

// ---- largest alpha -------------------------------------------------------------------------

CMaxAlphaFrameProperty::CMaxAlphaFrameProperty()
{
    ConstructOwnPropertyValues();
}

CMaxAlphaFrameProperty::~CMaxAlphaFrameProperty()
{
    DestructOwnPropertyValues();
}

void CMaxAlphaFrameProperty::Compute(CFrameInterface* frame)
{
    // Set first, so that each early return answers 255, meaning that full opacity cannot be ruled
    // out.
    m_maxAlpha = 255;
    if (frame->GetBitDepth() != 32 || !IsPlain(frame))
        return;
    const uint8_t* bits = frame->GetBits();
    const uint32_t* rows = frame->GetPlane0RowOffsets();
    uint32_t largest = 0;
    for (uint32_t y = 0; y < frame->GetHeight(); ++y)
    {
        // Row offsets count pixels, not bytes: an offset of 300 is byte 1200. Alpha is the fourth
        // byte of each pixel.
        const uint8_t* p = bits + size_t(rows[y]) * 4;
        for (uint32_t x = 0; x < frame->GetWidth(); ++x)
            if (p[x * 4 + 3] > largest)
                largest = p[x * 4 + 3];
    }
    m_maxAlpha = largest;
}

CMaxAlphaFrameProperty* GetMaxAlpha(CFrameInterface* frame)
{
    return FindOrMake<CMaxAlphaFrameProperty>(frame, MaxAlphaProperty(), kAnyValue,
                                              [frame](CMaxAlphaFrameProperty* made) { made->Compute(frame); });
}

// ---- opaque runs ---------------------------------------------------------------------------

COpaqueRunsFrameProperty::COpaqueRunsFrameProperty()
{
    ConstructOwnPropertyValues();
}

COpaqueRunsFrameProperty::~COpaqueRunsFrameProperty()
{
    DestructOwnPropertyValues();
}

bool COpaqueRunsFrameProperty::IsOf(CFrameInterface* frame) const
{
    // The saved addresses are only compared, not read through, so it does not matter if their
    // blocks are gone by now.
    return m_flags == frame->GetFlags() && m_width == frame->GetWidth() && m_height == frame->GetHeight() &&
           m_bits == frame->GetBits() && m_rows == frame->GetPlane0RowOffsets();
}

void COpaqueRunsFrameProperty::Compute(CFrameInterface* frame)
{
    m_flags = frame->GetFlags();
    m_width = frame->GetWidth();
    m_height = frame->GetHeight();
    m_bits = frame->GetBits();
    m_rows = frame->GetPlane0RowOffsets();
    m_runs.clear();
    // Starts with the 0 at which row 0's runs begin. Each finished row then appends its end, which
    // is also the next row's start.
    m_rowStarts.assign(1, 0);
    const uint8_t* bits = frame->GetBits();
    const uint32_t* rows = frame->GetPlane0RowOffsets();
    const uint32_t depth = frame->GetBitDepth();
    const uint32_t storage = m_flags & CFrame::kStorageMask;
    const bool stored = bits && rows;
    const bool rleAlpha16 = stored && storage == CFrame::kStorageRleAlpha && depth == 16;
    const bool plain = stored && storage == CFrame::kStoragePlain && (depth == 16 || depth == 24 || depth == 32);
    // Touching runs (a run-length row's literal then fill) become one.
    const auto add = [&](uint32_t begin, uint32_t end) {
        // The size test keeps a merge within the current row. If row 0 ends with a run 0 .. 10 and
        // row 1's first run begins at 10, comparing the ends alone would stretch row 0's run
        // instead of starting one for row 1.
        if (!m_runs.empty() && m_runs.size() > m_rowStarts.back() && m_runs.back().end == begin)
            m_runs.back().end = uint16_t(end);
        else
            m_runs.push_back({uint16_t(begin), uint16_t(end)});
    };
    for (uint32_t y = 0; y < m_height; ++y)
    {
        if (rleAlpha16)
            WalkRleRow(bits, rows, y, m_width, 2,
                       [&](uint32_t kind, uint32_t position, uint32_t count, const uint8_t*) {
                           // Pieces of kind 0 add no run. A piece that passes the right edge is
                           // cut there: position 90 with 20 pixels in a width of 100 gives 90 ..
                           // 100.
                           if (kind != 0 && count)
                               add(position, std::min(position + count, m_width));
                           return false;
                       });
        else if (plain && depth != 32)
            add(0, m_width);
        else if (plain)
        {
            const uint8_t* p = bits + size_t(rows[y]) * 4;
            for (uint32_t x = 0; x < m_width;)
            {
                // Even alpha 254 ends a run, since the background would show through. Alphas 255,
                // 255, 0, 255 give the runs 0 .. 2 and 3 .. 4.
                if (p[x * 4 + 3] != 255)
                {
                    ++x;
                    continue;
                }
                const uint32_t begin = x;
                while (x < m_width && p[x * 4 + 3] == 255)
                    ++x;
                add(begin, x);
            }
        }
        // Appended for rows without runs too, or GetRow() would index the wrong row. Rows with 2,
        // 0 and 1 runs give the starts 0, 2, 2, 3.
        m_rowStarts.push_back(uint32_t(m_runs.size()));
    }
}

COpaqueRunsFrameProperty* GetOpaqueRuns(CFrameInterface* frame)
{
    return FindOrMake<COpaqueRunsFrameProperty>(
        frame, OpaqueRunsProperty(), [frame](COpaqueRunsFrameProperty* runs) { return runs->IsOf(frame); },
        [frame](COpaqueRunsFrameProperty* made) { made->Compute(frame); });
}

void DropOpaqueRuns(CFrameInterface* frame)
{
    // Meant for pixels changed in place, which IsOf() cannot notice. With the record gone, the
    // next GetOpaqueRuns() computes it again.
    if (frame->HasDynamicValue(&OpaqueRunsProperty()))
        frame->RemoveDynamicValue(&OpaqueRunsProperty());
}

// ---- mip levels ------------------------------------------------------------------------------

bool HalveFrame(CFrame* destination, CFrameInterface* source)
{
    const uint32_t w = source->GetWidth();
    const uint32_t h = source->GetHeight();
    const uint32_t depth = source->GetBitDepth();
    // A side of 1 is allowed as long as the other can be halved. A 6 x 4 source gives 3 x 2, which
    // is then refused because 3 is odd.
    if ((w == 1 && h == 1) || (w > 1 && (w & 1)) || (h > 1 && (h & 1)) || w == 0 || h == 0)
        return false;
    if ((depth != 32 && depth != 24) || !IsPlain(source))
        return false;
    const uint32_t bpp = depth / 8;
    const uint32_t outW = w > 1 ? w / 2 : 1;
    const uint32_t outH = h > 1 ? h / 2 : 1;
    destination->Create(outW, outH, depth);
    if (!destination->GetBits())
        return false;
    const uint8_t* bits = source->GetBits();
    const uint32_t* rows = source->GetPlane0RowOffsets();
    uint8_t* outBits = destination->GetBits();
    const uint32_t* outRows = destination->GetPlane0RowOffsets();
    for (uint32_t y = 0; y < outH; ++y)
    {
        uint8_t* out = outBits + size_t(outRows[y]) * bpp;
        if (w > 1 && h > 1)
        {
            const uint8_t* a = bits + size_t(rows[y * 2]) * bpp;
            const uint8_t* b = bits + size_t(rows[y * 2 + 1]) * bpp;
            for (uint32_t x = 0; x < outW; ++x)
                for (uint32_t c = 0; c < bpp; ++c)
                {
                    // Byte c of the left pixel of the pair; adding bpp reaches the same channel of
                    // the right one. The 2 added to the sum rounds to nearest: 1, 2, 2, 2 sum to 7
                    // and give 2, not 1.
                    const uint32_t i = x * 2 * bpp + c;
                    out[x * bpp + c] = uint8_t((a[i] + a[i + bpp] + b[i] + b[i + bpp] + 2) >> 2);
                }
        }
        else if (h == 1)
        {
            // A single row has no row below, so only left and right are averaged: 10 and 13 give
            // 12.
            const uint8_t* a = bits + size_t(rows[0]) * bpp;
            for (uint32_t x = 0; x < outW; ++x)
                for (uint32_t c = 0; c < bpp; ++c)
                {
                    const uint32_t i = x * 2 * bpp + c;
                    out[x * bpp + c] = uint8_t((a[i] + a[i + bpp] + 1) >> 1);
                }
        }
        else
        {
            const uint8_t* a = bits + size_t(rows[y * 2]) * bpp;
            const uint8_t* b = bits + size_t(rows[y * 2 + 1]) * bpp;
            // The source is one pixel wide here, so the output row is a single pixel and c alone
            // indexes it.
            for (uint32_t c = 0; c < bpp; ++c)
                out[c] = uint8_t((a[c] + b[c] + 1) >> 1);
        }
    }
    // The offset shrinks with the image and loses its fraction, so 5 becomes 2.
    destination->SetOffset(int16_t(source->GetXOffset() / 2), int16_t(source->GetYOffset() / 2));
    return true;
}

CMipMapFrameProperty::CMipMapFrameProperty()
{
    ConstructOwnPropertyValues();
}

CMipMapFrameProperty::~CMipMapFrameProperty()
{
    // A level may repeat the one before it or be the source itself. Walking backwards deletes each
    // distinct copy once, at its lowest index, before the frame it is compared with is deleted.
    // For an 8 x 8 source, levels 2 to 11 are the same 1 x 1 frame, deleted at i = 2.
    for (uint32_t i = kLevelCount; i-- > 0;)
    {
        CFrameInterface* level = m_levels[i];
        if (level && level != m_source && (i == 0 || level != m_levels[i - 1]))
            delete level;
    }
    DestructOwnPropertyValues();
}

void CMipMapFrameProperty::BuildLevels(CFrameInterface* source)
{
    m_source = source;
    for (uint32_t i = 0; i < kLevelCount; ++i)
    {
        CFrameInterface* previous = i == 0 ? source : m_levels[i - 1];
        CFrame* halved = new CFrame();
        if (HalveFrame(halved, previous))
            m_levels[i] = halved;
        else
        {
            delete halved;
            // Repeating the pointer keeps every slot filled. If the source cannot be halved at
            // all, each level is the source.
            m_levels[i] = previous;
        }
    }
    // Cropping waits until all levels exist, because it can leave odd sides, which HalveFrame()
    // refuses.
    CropToVisiblePixels(source);
    for (uint32_t i = 0; i < kLevelCount; ++i)
        CropToVisiblePixels(m_levels[i]);
}

CFrameInterface* CMipMapFrameProperty::SelectLevel(float* scaleX, float* scaleY)
{
    // The scales stay as they are when the source is chosen. A record whose levels were never
    // built also ends here and answers a null source.
    if (*scaleX > 0.5f || *scaleY > 0.5f || !m_levels[0] || m_levels[0] == m_source)
        return m_source;
    for (uint32_t i = 0; i < kLevelCount; ++i)
    {
        *scaleX *= 2.0f;
        *scaleY *= 2.0f;
        // One axis above one half is enough to stop, so that neither axis is drawn from a copy
        // smaller than it needs. Scales of 0.2 become 0.4, then 0.8, and select level 1.
        if (*scaleX > 0.5f || *scaleY > 0.5f)
            return m_levels[i];
        // The next level is no smaller, so doubling the scales again would draw the image too
        // large.
        if (i + 1 < kLevelCount && m_levels[i + 1] == m_levels[i])
            return m_levels[i];
    }
    // Reached when twelve doublings still leave both scales at one half or less, as with a scale
    // of 0.
    return m_levels[kLevelCount - 1];
}

// The first request crops the frame, so a size, offset or pixel address read from it earlier may
// no longer hold.
CMipMapFrameProperty* GetMipMaps(CFrameInterface* frame)
{
    // Levels must belong to this frame: an empty record would answer no frame.
    return FindOrMake<CMipMapFrameProperty>(
        frame, MipMapProperty(), [frame](CMipMapFrameProperty* found) { return found->GetSource() == frame; },
        [frame](CMipMapFrameProperty* made) { made->BuildLevels(frame); });
}
