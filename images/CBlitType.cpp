/*
 * Finds the blitter for a pair of frame formats, keeps a blit type's opacity in the forms blitters
 * use, and holds the registry of named types. AddBlitter fills a list that FindBlitter searches in
 * order, remembering the last answer under a key built from both frames' flags. The registry has
 * two parts: a table of pointers and the name list, whose values are slots in that table, so
 * lookups by index pass through both.
 */
#include "images/CBlitType.h"

#include <cmath>
#include <cstring>

#include "foundation/CFile.h"
#include "images/CFrameInterface.h"
#include "images/PixelFormat.h"
#include "objects/CNamedValueList.h"

namespace
{
constexpr uint32_t kStorageBits = 0x000E;
constexpr uint32_t kKeyBits = 0x01EE; // storage and depth bits

PoolArray<CBlitType*>& BlitTypeTable()
{
    // Built on the first call, so types can be registered even from another file's static
    // initialiser.
    static PoolArray<CBlitType*> table;
    return table;
}
} // namespace

BlitterFunction CBlitType::FindBlitter(CFrameInterface* source, CFrameInterface* dest)
{
    const uint32_t sourceFlags = source->GetFlags();
    const uint32_t destFlags = dest->GetFlags();
    // Source bits go in the upper half and destination bits in the lower: flags 0x0022 and 0x0104
    // give 0x00220104.
    const uint32_t key = ((sourceFlags & kKeyBits) << 16) + (destFlags & kKeyBits);
    if (key == m_cachedKey)
        return m_cachedBlitter;

    const uint32_t sourceDepth = source->GetBitDepth();
    const uint32_t destDepth = dest->GetBitDepth();
    BlitterFunction found = nullptr;
    for (uint32_t i = 0; i < m_blitters.GetCount(); ++i)
    {
        const BlitterRecord& r = m_blitters[i];
        if (r.sourceDepth == sourceDepth && r.sourceStorage == (sourceFlags & kStorageBits) &&
            r.destDepth == destDepth && r.destStorage == (destFlags & kStorageBits))
        {
            found = r.blitter;
            break;
        }
    }
    // A miss is remembered too, so an unsupported pair is searched for once until a different pair
    // is asked for.
    m_cachedKey = key;
    m_cachedBlitter = found;
    return found;
}

void CBlitType::AddBlitter(uint32_t sourceDepth, uint32_t sourceStorage, uint32_t destDepth, uint32_t destStorage,
                           BlitterFunction blitter)
{
    for (uint32_t i = 0; i < m_blitters.GetCount(); ++i)
    {
        BlitterRecord& r = m_blitters[i];
        if (r.sourceDepth == sourceDepth && r.sourceStorage == sourceStorage && r.destDepth == destDepth &&
            r.destStorage == destStorage)
        {
            r.blitter = blitter;
            return;
        }
    }
    m_blitters.Add(BlitterRecord{sourceDepth, sourceStorage, destDepth, destStorage, blitter});
}

void CBlitType::SetOpacity(float opacity)
{
    // Kept as given, unclamped, so that GetOpacity followed by SetOpacity restores the same state.
    m_opacity = opacity;
    const float scaled = opacity * 255.0f;
    // Opacities outside 0 .. 1 would give levels past the step table.
    const float rounded = std::nearbyint(scaled);
    // The negated test also sends NaN to 0, and both limits are checked before the conversion,
    // which is undefined for values out of range. In the default rounding mode 0.5 gives 127.5 and
    // then level 128.
    m_level = !(rounded > 0.0f) ? 0u : rounded >= 255.0f ? 255u : uint32_t(rounded);
    m_translucencyStep = TranslucencyStepTable[m_level];
}

void CBlitType::WriteOpacity(CFile* stream)
{
    uint32_t bits;
    static_assert(sizeof(bits) == sizeof(m_opacity));
    std::memcpy(&bits, &m_opacity, sizeof(bits));
    stream->WriteU32(bits);
}

void CBlitType::ReadOpacity(CFile* stream)
{
    uint32_t bits = 0;
    // If the read leaves bits untouched, the opacity becomes 0.
    stream->ReadU32(bits);
    float opacity;
    std::memcpy(&opacity, &bits, sizeof(opacity));
    SetOpacity(opacity);
}

uint32_t BlitType_Register(const char* name, CBlitType* type)
{
    PoolArray<CBlitType*>& table = BlitTypeTable();
    const uint32_t index = table.GetCount();
    table.Add(type);
    BlitTypeNames().Add(name, index);
    return index;
}

CBlitType* BlitType_Get(uint32_t index)
{
    CNamedValueList& names = BlitTypeNames();
    if (index >= names.GetCount())
        return nullptr;
    const uint32_t slot = names.GetValue(index);
    PoolArray<CBlitType*>& table = BlitTypeTable();
    return slot < table.GetCount() ? table[slot] : nullptr;
}

uint32_t BlitType_IndexOf(const CBlitType* type)
{
    const uint32_t slot = BlitTypeTable().IndexOf(const_cast<CBlitType*>(type));
    // The not-found value is passed on as it is rather than looked up as a slot.
    return slot == 0xFFFFFFFFu ? slot : BlitTypeNames().IndexOfValue(slot);
}

uint32_t BlitType_GetCount()
{
    return BlitTypeNames().GetCount();
}

CBlitType* BlitType_GetNormal()
{
    return BlitType_Get(0);
}
