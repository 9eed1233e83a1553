#pragma once
// The stored image: a plain pixel buffer of 8, 16, 24 or 32 bits, or up to
// five run-length planes. Pixel buffers, plane blocks and row tables are
// heap memory owned by the frame, unless the frame borrows them from the
// memory file it was read from.
#include <cstdint>

#include "images/CFrameInterface.h"

class CFile;
class FrameConverter;
class CPaletteHolder;
class CPropertyDescriptor;

class CFrame : public CFrameInterface
{
    DECLARE_CLASS(CFrame)
public:
    // Flag word.
    static constexpr uint32_t kStorageMask = 0x0006;
    static constexpr uint32_t kStoragePlain = 0x0000;
    static constexpr uint32_t kStorageRle = 0x0002;
    static constexpr uint32_t kStorageRleAlpha = 0x0004;
    static constexpr uint32_t kDepth8 = 0x0020;
    static constexpr uint32_t kDepth16 = 0x0040;
    static constexpr uint32_t kDepth24 = 0x0080;
    static constexpr uint32_t kDepth32 = 0x0100;
    static constexpr uint32_t kDepthMask = 0x01E0;
    static constexpr uint32_t kBorrowed = 0x4000;

    CFrame();
    ~CFrame() override;

    // The property window shows the frame as a preview.
    void AddCustomEditorControls(CPropertyWindow* window) override;

    // --- the interface ----------------------------------------------------------------
    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    bool BlitX(BlitXParams* params) override;
    bool RenderShape2D(const Shape2D* shape, Shape2DOptions* options) override;
    void ClearRect(const FrameRect* rect) override;
    void Clear() override;
    void Fill(const CColor& color) override;
    void FillWithByte(uint8_t value) override;
    void FillRect(const FrameRect* rect, const CColor& color) override;
    // The fill's pixels inside `within` (null: all), the same there as the
    // whole fill's.
    void FillRectWithin(const FrameRect* rect, const CColor& color, const FrameRect* within);
    uint32_t GetBitDepth() override;
    uint32_t GetBytesPerPixel() override;
    uint8_t* GetBits() override { return m_planes[0]; }
    uint8_t* GetBitsForRect(const FrameRect*) override { return m_planes[0]; }
    uint8_t* GetPlane1Bits() override { return m_planes[1]; }
    uint8_t* GetPlane2Bits() override { return m_planes[2]; }
    uint8_t* GetPlane3Bits() override { return m_planes[3]; }
    uint8_t* GetPlane4Bits() override { return m_planes[4]; }
    void GetRect(FrameRect* out) override;
    uint32_t GetFlags() override { return m_flags; }
    uint16_t GetHeight() override { return m_height; }
    uint32_t GetPitch() override;
    uint8_t GetLog2Width() override { return m_log2Width; }
    uint8_t GetLog2Height() override { return m_log2Height; }
    int GetXOffset() override { return m_xOffset; }
    int GetYOffset() override { return m_yOffset; }
    uint16_t GetWidth() override { return m_width; }
    uint32_t* GetPlane0RowOffsets() override { return m_rows[0]; }
    uint32_t* GetPlane1RowOffsets() override { return m_rows[1]; }
    uint32_t* GetPlane2RowOffsets() override { return m_rows[2]; }
    uint32_t* GetPlane3RowOffsets() override { return m_rows[3]; }
    uint32_t* GetPlane4RowOffsets() override { return m_rows[4]; }
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    // The line's pixels inside the rectangle only, the same there as the
    // whole line's.
    void DrawLineWithin(int x1, int y1, int x2, int y2, const CColor& color, const FrameRect& within);
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color) override;
    // The lines' pixels inside the rectangle only, the same there as the
    // whole lines'.
    void DrawLinesSubPixelWithin(const SubPixelSegment* segments, uint32_t count, const CColor& color,
                                 const FrameRect& within);
    bool GetPixelColor(int x, int y, CColor* out) override;
    uint32_t GetPixel(int x, int y) override;
    void SetPixel(int x, int y, const CColor& color) override;
    bool IsPixelOpaque(int x, int y) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;
    CPalette* GetPalette() override;

    // Rectangles already clipped and in pixel space.
    virtual void BlitPreclipped(CFrameInterface* source, const FrameRect* sourceRect, const FrameRect* destRect,
                                CBlitType* type);

    uint32_t GetMemorySize() override;

    // --- creation --------------------------------------------------------------------
    // Returns the pitch in pixels, 0 for an unsupported depth. The same plain
    // size and depth keeps the pixels.
    uint32_t AllocatePixels(uint32_t width, uint32_t height, uint32_t depth);
    void Create(uint32_t width, uint32_t height, uint32_t depth);
    void SetupRows(uint32_t pitch, uint32_t rebuild);
    void SetBitDepth(uint32_t depth);
    void FreePixels();
    void SetOffset(int16_t x, int16_t y);
    void MoveOffset(int16_t dx, int16_t dy);
    using CObject::CopyFrom;
    void CopyFrom(CFrameInterface* source);
    void CopyRectFrom(CFrameInterface* source, const FrameRect* rect);
    void GetVisibleBounds(FrameRect* out);
    bool HasVisiblePixels();
    void TrimPlanes();
    // Byte count of a plain frame's pixel buffer, in 64 bits (two 16-bit
    // dimensions overflow 32).
    uint64_t GetPixelBufferSize();

    // --- palette ----------------------------------------------------------------------
    void EnsurePaletteHolder();
    void SetPalette(const CPalette* source);
    void DetachPaletteHolder();
    static CPropertyDescriptor& PaletteProperty();

    // --- frame files --------------------------------------------------------------------
    bool WriteFrameFile(CFile* stream);
    bool ReadFrameFile(CFile* stream);

    // --- building from the source image and the source cache (FrameBuild.cpp) ---------
    // Reads the built file when it is current, else rebuilds it from the
    // source cache or the source image and writes it. False when neither
    // gives the frame.
    virtual bool BuildFromSource(const char* folder, const char* name, FrameConverter* converters, bool useCache,
                                 uint32_t flags);
    bool SaveSourceCacheFile(const char* folder, const char* name, int quality, bool lossless);
    bool LoadSourceCacheFile(const char* folder, const char* name);
    // Of a plain 32-bit frame whose pitch is its width: the form byte and its data.
    bool WriteSourceCache(CFile* file, int quality, bool lossless);
    // False, leaving the frame empty, when the data does not hold a whole cache.
    bool ReadSourceCache(CFile* file);

    // --- direct access for readers, converters and blitters ---------------------------------
    bool IsCompressed() const { return (m_flags & kStorageMask) != 0; }
    uint32_t GetStorageKind() const { return m_flags & kStorageMask; }
    bool IsBorrowed() const { return (m_flags & kBorrowed) != 0; }
    // Takes ownership of a heap block (std::malloc) as plane data or row table.
    void SetPlane(uint32_t plane, uint8_t* data, uint32_t* rows);
    // Forgets the small-sprite form and the opaque runs made from the planes
    // (they are remade when next asked for); for anyone who changes plane
    // bytes in place.
    void DropSmallSpriteForm();
    void SetFlags(uint32_t flags) { m_flags = flags; }
    // Stores width and height and their log2 sizes; the planes stay.
    void SetSize(uint16_t width, uint16_t height);

    static uint32_t DepthFlagFor(uint32_t depth);

private:
    static void RegisterProperties(CClassInfo& info);
    void UpdateLog2Sizes();
    // The rectangle clipped to the frame, in pixel space; false when it is
    // empty or the frame has no plain pixels to draw into.
    bool ClipToPixels(const FrameRect* rect, FrameRect* out);
    void ReplaceRowTable(uint32_t pitch);

    int16_t m_xOffset = 0;
    int16_t m_yOffset = 0;
    uint8_t m_log2Width = 0;
    uint8_t m_log2Height = 0;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint8_t* m_planes[5] = {};
    uint32_t* m_rows[5] = {};
    uint32_t m_flags = 0;
};

// A new table of max(rows, 2) entries, entry i = i x pitch (std::malloc).
uint32_t* BuildRowOffsetTable(uint32_t pitch, uint32_t rows);
// Releases the heap block and stores null.
void FreeAndNull(void** pointer);
// Writes count bytes of a pattern whose four bytes are equal.
void FillBytes(void* destination, uint32_t pattern, uint32_t count);
