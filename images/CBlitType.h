#pragma once
// A named drawing mode: maps a pair of source and destination pixel formats
// to the blitter function that draws one frame onto another, and carries an
// opacity. Concrete types differ only in the blitters they register.
#include <cstdint>

#include "foundation/FrameRect.h"
#include "foundation/PoolArray.h"
#include "images/Palette.h"
#include "objects/DebugSwitch.h"

class CBlitType;
class CFile;
class CFrameInterface;
class CNamedValueList;

// Rectangles in pixel space, of equal size, the destination clipped to its
// frame.
using BlitterFunction = void (*)(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                                 const FrameRect* destRect, CBlitType* type);

struct BlitterRecord
{
    uint32_t sourceDepth;
    uint32_t sourceStorage; // frame flag bits 0x000E
    uint32_t destDepth;
    uint32_t destStorage;
    BlitterFunction blitter;
};

class CBlitType
{
public:
    CBlitType() = default;
    virtual ~CBlitType() = default;
    CBlitType(const CBlitType&) = delete;
    CBlitType& operator=(const CBlitType&) = delete;

    virtual uint32_t ReservedHook(uint32_t, uint32_t) { return 0; }
    // The blitter for the pair of formats, or null. Repeated lookups for the
    // same pair cost one comparison.
    virtual BlitterFunction FindBlitter(CFrameInterface* source, CFrameInterface* dest);
    virtual CPalette* GetPalette() { return &m_palette; }
    // The opacity as a 4-byte float; reading sets level and step as well.
    virtual void WriteOpacity(CFile* stream);
    virtual void ReadOpacity(CFile* stream);
    virtual bool ReservedQueryTrue() { return true; }

    // Replaces the function of the same four values, or appends a record.
    // Registrations happen before any lookup; the cache is not cleared.
    void AddBlitter(uint32_t sourceDepth, uint32_t sourceStorage, uint32_t destDepth, uint32_t destStorage,
                    BlitterFunction blitter);
    uint32_t GetBlitterCount() const { return m_blitters.GetCount(); }

    void SetOpacity(float opacity);
    float GetOpacity() const { return m_opacity; }
    uint32_t GetLevel() const { return m_level; }
    uint32_t GetTranslucencyStep() const { return m_translucencyStep; }

    // The colour word (bytes blue, green, red, alpha) the tinted types scale
    // their source by; set by the caller before each tinted draw.
    void SetTint(uint32_t tint) { m_tint = tint; }
    uint32_t GetTint() const { return m_tint; }

protected:
    CPalette m_palette;

private:
    PoolArray<BlitterRecord> m_blitters;
    float m_opacity = 1.0f;
    uint32_t m_translucencyStep = 0;
    uint32_t m_level = 255;
    uint32_t m_tint = 0;
    uint32_t m_cachedKey = 0;
    BlitterFunction m_cachedBlitter = nullptr;
};

// ---- Named blit types --------------------------------------------------------------
// Properties store a blit type as its index in BlitTypeNames()
// (objects/DebugSwitch.h).
// Adds the type under the name at the next index; the caller keeps the
// object alive until exit. Returns the index.
uint32_t BlitType_Register(const char* name, CBlitType* type);
// The type of a list index; null for an index out of range.
CBlitType* BlitType_Get(uint32_t index);
// The index of a registered type, or -1.
uint32_t BlitType_IndexOf(const CBlitType* type);
uint32_t BlitType_GetCount();
// "Normal" (index 0); null until the blit types are registered.
CBlitType* BlitType_GetNormal();
