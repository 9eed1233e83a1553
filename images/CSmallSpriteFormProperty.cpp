/*
 * Turns a small run-length frame into flat per-pixel arrays and keeps the result on the frame as a
 * dynamic property. GetSmallSpriteForm is the way in: it looks in a one-entry cache, then at the
 * property, and otherwise makes a form if the frame qualifies. Build decodes the opaque and
 * translucent planes with WalkStoredRow and records a key of plane addresses, size and format; a
 * later request whose key differs builds again in place. The cache is shared state without a lock,
 * so calls must not overlap between threads.
 */
#include "images/CSmallSpriteFormProperty.h"

#include <algorithm>
#include <cstring>

#include "foundation/ByteOrder.h"
#include "images/CFrame.h"
#include "objects/CObjectProperty.h"

IMPLEMENT_CLASS(CSmallSpriteFormProperty, CObject, 1.0f, nullptr);

namespace
{
CObjectProperty& FormProperty()
{
    // Owned by the master descriptor list once it is a dynamic property.
    static CObjectProperty* property =
        NewProgramRecordProperty("Small Sprite Form Frame Property", CSmallSpriteFormProperty::SGetClassInfo(),
                                 CSmallSpriteFormProperty::SGetClassInfo());
    return *property;
}

const DynamicPropertyRegistrar s_formRegistrar(&FormProperty(), CFrameInterface::SGetClassInfo(), 0, nullptr);

// The last form handed out and its frame: the same sprite is drawn many
// times in a row. A form clears this when it goes.
CFrameInterface* s_lastFrame = nullptr;
CSmallSpriteFormProperty* s_lastForm = nullptr;

constexpr uint32_t kRleAlpha16 = CFrame::kStorageRleAlpha | CFrame::kDepth16;

// What a form depends on: the planes the blits read, their row tables, the
// size and the format.
void KeyOf(CFrame* frame, const void* (&key)[7])
{
    key[0] = frame->CFrame::GetBits();
    key[1] = frame->CFrame::GetPlane3Bits();
    key[2] = frame->CFrame::GetPlane4Bits();
    key[3] = frame->CFrame::GetPlane0RowOffsets();
    key[4] = frame->CFrame::GetPlane3RowOffsets();
    key[5] = frame->CFrame::GetPlane4RowOffsets();
    // Packs three values into one entry: width from bit 0, height from bit 16, format flags from
    // bit 32. A 64 x 32 frame gives 0x200040 in the low half. The shift by 32 needs a 64-bit
    // uintptr_t.
    key[6] = reinterpret_cast<const void*>(
        uintptr_t(frame->CFrame::GetWidth()) | uintptr_t(frame->CFrame::GetHeight()) << 16 |
        uintptr_t(frame->CFrame::GetFlags() & (CFrame::kStorageMask | CFrame::kDepthMask)) << 32);
}

bool HasFormatAndSize(uint32_t flags, uint32_t width, uint32_t height)
{
    return (flags & (CFrame::kStorageMask | CFrame::kDepthMask)) == kRleAlpha16 && width > 0 &&
           width <= CSmallSpriteFormProperty::kMaxWidth &&
           size_t(width) * height <= CSmallSpriteFormProperty::kMaxPixels;
}

// Calls pixel(x, stored value, alpha byte or null, run start, run length)
// for each pixel of one run-length row, as the whole-row walk draws them;
// false when a run passes the width.
template <class Pixel>
bool WalkStoredRow(const uint8_t* row, const uint8_t* alpha, uint32_t width, Pixel pixel)
{
    uint32_t x = 0;
    while (x < width)
    {
        // The top bit of the control byte means skip as many pixels as the low 7 bits say;
        // otherwise bit 6 picks a copy run of n stored values over a fill with one value. The
        // sequence 0x83, 0x42, two values, 0x03, one value skips columns 0 to 2, copies into 3 and
        // 4 and fills 5 to 7.
        const uint32_t b = *row++;
        if (b & 0x80)
        {
            x += b & 0x7F;
            continue;
        }
        const uint32_t n = b & 0x3F;
        // A skip past the width just ends the row, but a run past it rejects the row.
        if (x + n > width)
            return false;
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint8_t* at = b & 0x40 ? row + 2 * i : row;
            const uint8_t* a = alpha ? (b & 0x40 ? alpha + i : alpha) : nullptr;
            if (!pixel(x + i, LoadLe16(at), a, x, n))
                return false;
        }
        row += b & 0x40 ? 2 * n : 2;
        // Alpha keeps step with the values: one byte per pixel of a copy run, one for a whole
        // fill.
        if (alpha)
            alpha += b & 0x40 ? n : 1;
        x += n;
    }
    return true;
}
} // namespace

CPropertyDescriptor& SmallSpriteFormProperty()
{
    return FormProperty();
}

CSmallSpriteFormProperty::CSmallSpriteFormProperty()
{
    ConstructOwnPropertyValues();
}

CSmallSpriteFormProperty::~CSmallSpriteFormProperty()
{
    // Without this the cache would hand out a deleted form, even to a new frame at the old
    // address.
    if (s_lastForm == this)
    {
        s_lastForm = nullptr;
        s_lastFrame = nullptr;
    }
    DestructOwnPropertyValues();
}

size_t CSmallSpriteFormProperty::GetExtraBytes() const
{
    return sizeof(*this) + m_rows.size() * sizeof(Row) + m_values.size() * 2 + m_weights.size() + m_runStarts.size() +
           m_runEnds.size();
}

bool CSmallSpriteFormProperty::IsFormOf(const CFrame* frame) const
{
    const void* key[7];
    KeyOf(const_cast<CFrame*>(frame), key);
    return std::memcmp(key, m_key, sizeof key) == 0;
}

bool CSmallSpriteFormProperty::Build(CFrame* frame)
{
    // Stored before any check can fail, so a frame that gets no form is remembered too: IsFormOf
    // stays true, m_usable stays false, and later requests do not decode it again until the key
    // changes.
    KeyOf(frame, m_key);
    m_usable = false;
    const uint32_t width = frame->GetWidth(), height = frame->GetHeight();
    if (!HasFormatAndSize(frame->GetFlags(), width, height))
        return false;
    m_stride = kPadding + width + kPadding;
    const size_t size = size_t(m_stride) * height;
    m_rows.assign(height, Row{});
    m_values.assign(size, 0);
    m_weights.assign(size, 0);
    m_runStarts.assign(size, 0);
    m_runEnds.assign(size, 0);

    // As the run-length passes: translucent pixels only with their alpha bytes.
    const uint8_t* opaqueBits = frame->GetBits();
    const uint8_t* alphaBytes = frame->GetPlane3Bits();
    const uint8_t* alphaBits = alphaBytes ? frame->GetPlane4Bits() : nullptr;
    const uint32_t* opaqueRows = opaqueBits ? frame->GetPlane0RowOffsets() : nullptr;
    const uint32_t* alphaRows = alphaBits ? frame->GetPlane4RowOffsets() : nullptr;
    const uint32_t* alphaByteRows = alphaBits ? frame->GetPlane3RowOffsets() : nullptr;
    if ((opaqueBits && !opaqueRows) || (alphaBits && (!alphaRows || !alphaByteRows)))
        return false;
    std::vector<bool> drawn(width);
    for (uint32_t y = 0; y < height; ++y)
    {
        const size_t base = At(y, 0);
        Row& row = m_rows[y];
        uint32_t first = width, end = 0;
        std::fill(drawn.begin(), drawn.end(), false);
        auto mark = [&](uint32_t x) {
            if (drawn[x])
                return false; // the planes overlap: only the runs draw that
            drawn[x] = true;
            first = std::min(first, x);
            end = std::max(end, x + 1);
            return true;
        };
        if (opaqueBits && !WalkStoredRow(opaqueBits + opaqueRows[y], nullptr, width,
                                         [&](uint32_t x, uint16_t value, const uint8_t*, uint32_t, uint32_t) {
                                             m_values[base + x] = value;
                                             m_weights[base + x] = uint8_t(kOpaqueWeight);
                                             return mark(x);
                                         }))
            return false;
        if (alphaBits &&
            !WalkStoredRow(alphaBits + alphaRows[y], alphaBytes + alphaByteRows[y], width,
                           [&](uint32_t x, uint16_t value, const uint8_t* alpha, uint32_t start, uint32_t n) {
                               m_values[base + x] = value;
                               // Alpha 255 gives 63, so a translucent pixel never gets the opaque
                               // weight 64. Alpha 3 gives 0, yet its column still counts as drawn.
                               m_weights[base + x] = uint8_t(*alpha >> 2);
                               m_runStarts[base + x] = uint8_t(start);
                               m_runEnds[base + x] = uint8_t(start + n);
                               row.grouped |= n >= 4;
                               return mark(x);
                           }))
            return false;
        // A row with nothing drawn arrives with first at width and end at 0; this turns it into
        // the empty range 0 to 0.
        row.first = uint8_t(std::min(first, end));
        row.end = uint8_t(end);
        for (uint32_t x = first; x < end;)
        {
            uint32_t n = 0;
            while (x + n < end && m_weights[base + x + n] == kOpaqueWeight)
                ++n;
            // The strict comparison keeps the leftmost of equally long stretches: with opaque
            // columns 2 to 21 and 30 to 49, solidFirst stays 2 and solidEnd 22. A stretch of 15 is
            // not taken.
            if (n >= kMinSolidSpan && n > uint32_t(row.solidEnd - row.solidFirst))
            {
                row.solidFirst = uint8_t(x);
                row.solidEnd = uint8_t(x + n);
            }
            x += n ? n : 1;
        }
    }
    m_usable = true;
    return true;
}

const CSmallSpriteFormProperty* GetSmallSpriteForm(CFrameInterface* frame)
{
    CSmallSpriteFormProperty* form = frame == s_lastFrame ? s_lastForm : nullptr;
    if (!form)
        // Only this function stores the property, on CFrames.
        form = static_cast<CSmallSpriteFormProperty*>(FormProperty().GetDynamicValue(frame));
    if (form)
    {
        CFrame* owner = static_cast<CFrame*>(frame);
        // Build reuses the attached object. If the changed frame no longer qualifies, the form
        // stays attached but unusable and the result is null.
        if (!form->IsFormOf(owner))
            form->Build(owner);
        s_lastFrame = frame;
        s_lastForm = form;
        return form->IsUsable() ? form : nullptr;
    }
    // Checked before a form is made, so an unsuitable frame gets no property value. The IsKindOf
    // test is also what makes the casts to CFrame valid, here and on later calls.
    if (!HasFormatAndSize(frame->GetFlags(), frame->GetWidth(), frame->GetHeight()) ||
        !frame->IsKindOf(CFrame::SGetClassInfo()))
        return nullptr;
    form = new CSmallSpriteFormProperty();
    FormProperty().SetDynamicValue(frame, form);
    form->Build(static_cast<CFrame*>(frame));
    return form->IsUsable() ? form : nullptr;
}
