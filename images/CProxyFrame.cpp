/*
 * Implements a frame that answers by asking another frame, its target. The work is split over two
 * classes that use the same m_target: CReadingProxyFrame stores it and forwards sizes, offsets and
 * pixel reads, while CProxyFrame forwards drawing and the calls that hand out raw bits. Derived
 * proxies override the calls they want to change and leave the others passing straight on.
 * SetTarget has to come before any forwarded call, since only GetMemorySize tests for a null
 * target.
 */
#include "images/CProxyFrame.h"

IMPLEMENT_CLASS(CProxyFrame, CFrameInterface, 1.0f, nullptr);

CProxyFrame::CProxyFrame()
{
    ConstructOwnPropertyValues();
}

CProxyFrame::~CProxyFrame()
{
    DestructOwnPropertyValues();
}

void CReadingProxyFrame::SetTarget(CFrameInterface* target)
{
    m_target = target;
}

uint32_t CReadingProxyFrame::GetMemorySize()
{
    // Each proxy in a chain adds 4: two of them over a frame that reports 1000 give 1008. Without
    // a target the result is 4.
    return (m_target ? m_target->GetMemorySize() : 0) + 4;
}

bool CProxyFrame::Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type)
{
    // The rectangles go on by pointer, so whatever clipping the target does in place shows in the
    // caller's rectangles.
    return m_target->Blit(source, sourceRect, destRect, type);
}

bool CProxyFrame::BlitX(BlitXParams* params)
{
    // The target works on the caller's own params, so the outRect it sets is what the caller reads
    // afterwards.
    return m_target->BlitX(params);
}
bool CProxyFrame::RenderShape2D(const Shape2D* shape, Shape2DOptions* options)
{
    return m_target->RenderShape2D(shape, options);
}
void CProxyFrame::ClearRect(const FrameRect* rect)
{
    m_target->ClearRect(rect);
}
void CProxyFrame::Clear()
{
    m_target->Clear();
}
void CProxyFrame::Fill(const CColor& color)
{
    m_target->Fill(color);
}
void CProxyFrame::FillWithByte(uint8_t value)
{
    m_target->FillWithByte(value);
}
void CProxyFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    m_target->FillRect(rect, color);
}
uint32_t CReadingProxyFrame::GetBitDepth()
{
    return m_target->GetBitDepth();
}
uint32_t CReadingProxyFrame::GetBytesPerPixel()
{
    return m_target->GetBytesPerPixel();
}
uint8_t* CProxyFrame::GetBits()
{
    // Writes through this pointer do not pass through the proxy's drawing calls, so an offset,
    // clip or opacity added by a derived proxy has no effect on them.
    return m_target->GetBits();
}
uint8_t* CProxyFrame::GetBitsForRect(const FrameRect* rect)
{
    // The rectangle is handed on as given, so it has to be in the target's coordinates.
    return m_target->GetBitsForRect(rect);
}
uint8_t* CProxyFrame::GetPlane1Bits()
{
    return m_target->GetPlane1Bits();
}
uint8_t* CProxyFrame::GetPlane2Bits()
{
    return m_target->GetPlane2Bits();
}
uint8_t* CProxyFrame::GetPlane3Bits()
{
    return m_target->GetPlane3Bits();
}
uint8_t* CProxyFrame::GetPlane4Bits()
{
    return m_target->GetPlane4Bits();
}
void CReadingProxyFrame::GetRect(FrameRect* out)
{
    m_target->GetRect(out);
}
CFrameInterface* CProxyFrame::GetUnderlyingFrame()
{
    // Asking the target instead of returning it walks through a chain of proxies, until a frame
    // answers with itself as CFrameInterface does by default.
    return m_target->GetUnderlyingFrame();
}
uint32_t CReadingProxyFrame::GetFlags()
{
    return m_target->GetFlags();
}
uint16_t CReadingProxyFrame::GetHeight()
{
    return m_target->GetHeight();
}
uint32_t CReadingProxyFrame::GetPitch()
{
    return m_target->GetPitch();
}
uint8_t CReadingProxyFrame::GetLog2Width()
{
    return m_target->GetLog2Width();
}
uint8_t CReadingProxyFrame::GetLog2Height()
{
    return m_target->GetLog2Height();
}
int CReadingProxyFrame::GetXOffset()
{
    // A derived proxy that moves drawing has to override this and GetYOffset to report its own
    // offset.
    return m_target->GetXOffset();
}
int CReadingProxyFrame::GetYOffset()
{
    return m_target->GetYOffset();
}
uint16_t CReadingProxyFrame::GetWidth()
{
    return m_target->GetWidth();
}
uint32_t* CReadingProxyFrame::GetPlane0RowOffsets()
{
    return m_target->GetPlane0RowOffsets();
}
uint32_t* CReadingProxyFrame::GetPlane1RowOffsets()
{
    return m_target->GetPlane1RowOffsets();
}
uint32_t* CReadingProxyFrame::GetPlane2RowOffsets()
{
    return m_target->GetPlane2RowOffsets();
}
uint32_t* CReadingProxyFrame::GetPlane3RowOffsets()
{
    return m_target->GetPlane3RowOffsets();
}
uint32_t* CReadingProxyFrame::GetPlane4RowOffsets()
{
    return m_target->GetPlane4RowOffsets();
}
void CProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    m_target->DrawLine(x1, y1, x2, y2, color);
}
void CProxyFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    m_target->DrawLineSubPixel(x1, y1, x2, y2, color);
}
bool CReadingProxyFrame::GetPixelColor(int x, int y, CColor* out)
{
    return m_target->GetPixelColor(x, y, out);
}
uint32_t CReadingProxyFrame::GetPixel(int x, int y)
{
    return m_target->GetPixel(x, y);
}
void CProxyFrame::SetPixel(int x, int y, const CColor& color)
{
    m_target->SetPixel(x, y, color);
}
bool CReadingProxyFrame::IsPixelOpaque(int x, int y)
{
    return m_target->IsPixelOpaque(x, y);
}
void CProxyFrame::ShadeRect(const FrameRect* rect, const CPalette* shadeTable)
{
    m_target->ShadeRect(rect, shadeTable);
}
bool CProxyFrame::ReservedBlit(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                               uint32_t)
{
    // A slot kept empty: no frame draws there.
    return false;
}
void CProxyFrame::DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color)
{
    // The base loop calls the virtual DrawLineSubPixel for each segment, so a proxy that overrides
    // only the single line still acts on runs. Handing the run straight to the target would skip
    // that override, and COpacityProxyFrame would then draw outlines unfaded. A proxy that
    // overrides this as well, like COffsetClippedProxyFrame, can pass whole runs on.
    CFrameInterface::DrawLinesSubPixel(segments, count, color);
}
