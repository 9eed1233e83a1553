/*
 * Turns drawing calls into bytes in a queue and later turns those bytes back into calls on the
 * target frame. Each drawing method writes a tag and then its arguments through the Write helpers,
 * and Replay reads the same fields in the same order through QueueReader, so the two sides must
 * change together. Floats travel as their bit patterns and colours as one packed word. A recording
 * runs from ClearQueue through the drawing calls to EndRecording, after which Replay can run
 * repeatedly, since it reads from the front and removes nothing.
 */
#include "images/CBatchedProxyFrame.h"

#include <cstring>

#include "foundation/ByteOrder.h"
#include "foundation/CFileBuf.h"
#include "images/CBlitType.h"

IMPLEMENT_CLASS(CBatchedProxyFrame, CProxyFrame, 0.0f, nullptr);

namespace
{

// Blue in the lowest byte, then green, red and alpha.
uint32_t ColorWord(const CColor& c)
{
    // Red 0x11, green 0x22, blue 0x33 and alpha 0xFF give 0xFF112233. ReplayColor takes the word
    // apart with the same shifts.
    return uint32_t(c.blue) | uint32_t(c.green) << 8 | uint32_t(c.red) << 16 | uint32_t(c.alpha) << 24;
}

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Reads records back; every read fails once the bytes run out.
class QueueReader
{
public:
    QueueReader(const uint8_t* data, uint32_t size) : m_data(data), m_size(size) {}

    bool Word(uint32_t& out)
    {
        // The subtraction cannot wrap, because m_at moves forward only after this check and so
        // never passes m_size. Comparing m_at + 4 with the size instead could overflow near the
        // top of the range.
        if (m_size - m_at < 4)
            return false;
        out = LoadLe32(m_data + m_at);
        m_at += 4;
        return true;
    }
    bool Int(int32_t& out)
    {
        uint32_t w;
        if (!Word(w))
            return false;
        out = int32_t(w);
        return true;
    }
    bool Float(float& out)
    {
        uint32_t w;
        if (!Word(w))
            return false;
        std::memcpy(&out, &w, 4);
        return true;
    }
    bool Rect(FrameRect& r) { return Int(r.left) && Int(r.top) && Int(r.right) && Int(r.bottom); }
    bool Pointer(uintptr_t& out)
    {
        if (m_size - m_at < sizeof(uintptr_t))
            return false;
        // Copied bytewise because a pointer may start at an offset that is not aligned for it: the
        // 4-byte words before it can leave m_at at an odd multiple of 4.
        std::memcpy(&out, m_data + m_at, sizeof(uintptr_t));
        m_at += sizeof(uintptr_t);
        return true;
    }
    template <class T>
    bool Reference(T*& out)
    {
        uintptr_t p;
        if (!Pointer(p))
            return false;
        out = reinterpret_cast<T*>(p);
        return true;
    }

private:
    const uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_at = 0;
};

} // namespace

CBatchedProxyFrame::CBatchedProxyFrame() : m_queue(new CFileBuf)
{
    ConstructOwnPropertyValues();
}

CBatchedProxyFrame::~CBatchedProxyFrame()
{
    DestructOwnPropertyValues();
    delete m_queue;
}

void CBatchedProxyFrame::WriteTag(RecordKind kind)
{
    // Written at pointer size because Replay fetches the tag with QueueReader::Pointer.
    WritePointer(reinterpret_cast<const void*>(uintptr_t(kind)));
}

void CBatchedProxyFrame::WriteWord(uint32_t value)
{
    uint8_t bytes[4];
    StoreLe32(bytes, value);
    m_queue->Write(bytes, 4);
}

void CBatchedProxyFrame::WriteRect(const FrameRect& rect)
{
    WriteWord(uint32_t(rect.left));
    WriteWord(uint32_t(rect.top));
    WriteWord(uint32_t(rect.right));
    WriteWord(uint32_t(rect.bottom));
}

void CBatchedProxyFrame::WritePointer(const void* pointer)
{
    // Stored in the machine's own byte order, unlike the words, and read back the same way with
    // memcpy.
    const uintptr_t value = reinterpret_cast<uintptr_t>(pointer);
    m_queue->Write(&value, sizeof value);
}

bool CBatchedProxyFrame::Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type)
{
    WriteTag(kBlit);
    WritePointer(source);
    WriteRect(*sourceRect);
    WriteRect(*destRect);
    WritePointer(type);
    // The opacity is stored by value because the type is only referenced and its opacity may
    // change before the replay. A null type still gets a 1.0 here, so that every blit record has
    // the same length.
    WriteWord(FloatBits(type ? type->GetOpacity() : 1.0f));
    return true;
}

bool CBatchedProxyFrame::ClearRectOnTarget(FrameRect* rect)
{
    WriteTag(kClear);
    WriteRect(*rect);
    return true;
}

void CBatchedProxyFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    WriteTag(kFill);
    WriteRect(*rect);
    WriteWord(ColorWord(color));
}

void CBatchedProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    WriteTag(kLine);
    // A rectangle's four fields carry the two ends here, so left may exceed right; Replay passes
    // them on unsorted, which keeps the line's direction.
    WriteRect(FrameRect{x1, y1, x2, y2});
    WriteWord(ColorWord(color));
}

void CBatchedProxyFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    WriteTag(kSubPixelLine);
    WriteWord(FloatBits(x1));
    WriteWord(FloatBits(y1));
    WriteWord(FloatBits(x2));
    WriteWord(FloatBits(y2));
    WriteWord(ColorWord(color));
}

void CBatchedProxyFrame::SetPixel(int x, int y, const CColor& color)
{
    WriteTag(kPixel);
    WriteWord(uint32_t(x));
    WriteWord(uint32_t(y));
    WriteWord(ColorWord(color));
}

void CBatchedProxyFrame::ShadeRect(const FrameRect* rect, const CPalette* shadeTable)
{
    WriteTag(kShade);
    WriteRect(*rect);
    WritePointer(shadeTable);
}

void CBatchedProxyFrame::ClearQueue()
{
    // Recording again without this would append after the closing tag, where Replay never arrives.
    m_queue->Clear();
}

void CBatchedProxyFrame::EndRecording()
{
    // Replay would also stop where the bytes run out, but the tag is part of the bytes that
    // GetQueue exposes for comparison.
    WriteTag(kEnd);
}

const CColor& CBatchedProxyFrame::ReplayColor(uint32_t word)
{
    // The flag is needed because m_replayWord starts at 0, which is also a valid colour word:
    // without it, a first record with word 0 would get a colour that was never set.
    if (!m_replayColorBuilt || word != m_replayWord)
    {
        // The recorded alpha is replayed too: a translucent fill stays translucent.
        m_replayColor.Set(uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word), uint8_t(word >> 24));
        m_replayWord = word;
        m_replayColorBuilt = true;
    }
    return m_replayColor;
}

void CBatchedProxyFrame::Replay()
{
    QueueReader in(m_queue->GetData(), m_queue->GetSize());
    for (;;)
    {
        uintptr_t tag;
        if (!in.Pointer(tag))
            return;
        switch (tag)
        {
        case kBlit:
        {
            CFrameInterface* source;
            FrameRect sourceRect;
            FrameRect destRect;
            CBlitType* type;
            float opacity;
            // All fields are read before anything is drawn, so a record cut short draws nothing,
            // though the records before it have already reached the target.
            if (!in.Reference(source) || !in.Rect(sourceRect) || !in.Rect(destRect) || !in.Reference(type) ||
                !in.Float(opacity))
                return;
            // A null type has no opacity to swap; the value read for it is dropped.
            if (!type)
            {
                m_target->Blit(source, &sourceRect, &destRect, type);
                break;
            }
            // Drawn with the opacity the type had when recorded; the type's own comes back after.
            const float saved = type->GetOpacity();
            // SetOpacity also recomputes the level and translucency step, so both this call and
            // the restoring one must go through it.
            type->SetOpacity(opacity);
            // The rectangles are local copies, so a target that clips them in place, as
            // CClippedProxyFrame does, cannot alter the recording.
            m_target->Blit(source, &sourceRect, &destRect, type);
            type->SetOpacity(saved);
            break;
        }
        case kClear:
        {
            FrameRect rect;
            if (!in.Rect(rect))
                return;
            m_target->ClearRect(&rect);
            break;
        }
        case kFill:
        {
            FrameRect rect;
            uint32_t word;
            if (!in.Rect(rect) || !in.Word(word))
                return;
            m_target->FillRect(&rect, ReplayColor(word));
            break;
        }
        case kLine:
        {
            FrameRect ends;
            uint32_t word;
            if (!in.Rect(ends) || !in.Word(word))
                return;
            m_target->DrawLine(ends.left, ends.top, ends.right, ends.bottom, ReplayColor(word));
            break;
        }
        case kPixel:
        {
            int32_t x;
            int32_t y;
            uint32_t word;
            if (!in.Int(x) || !in.Int(y) || !in.Word(word))
                return;
            m_target->SetPixel(x, y, ReplayColor(word));
            break;
        }
        case kSubPixelLine:
        {
            float x1, y1, x2, y2;
            uint32_t word;
            if (!in.Float(x1) || !in.Float(y1) || !in.Float(x2) || !in.Float(y2) || !in.Word(word))
                return;
            m_target->DrawLineSubPixel(x1, y1, x2, y2, ReplayColor(word));
            break;
        }
        case kShade:
        {
            FrameRect rect;
            const CPalette* table;
            if (!in.Rect(rect) || !in.Reference(table))
                return;
            m_target->ShadeRect(&rect, table);
            break;
        }
        default: // the closing tag, or bytes that are no record
            return;
        }
    }
}
