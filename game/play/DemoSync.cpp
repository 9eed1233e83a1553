/*
 * Funnels every value through DemoSync_Word, which alone reads and writes the shared file; the
 * file is borrowed and not closed here. The mismatch flag stays up across later matches and file
 * changes until it is cleared.
 */
#include "game/play/DemoSync.h"

#include <cstring>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"
#include "game/play/TestSeams.h"

namespace
{
CFile* g_syncFile = nullptr;
bool g_syncWriting = false;
bool g_desynced = false;
} // namespace

void DemoSync_SetFile(CFile* file, bool writing)
{
    g_syncFile = file;
    g_syncWriting = writing;
}

void DemoSync_Word(uint32_t value)
{
    if (!g_syncFile)
        return;
    uint8_t bytes[4];
    if (g_syncWriting)
    {
        StoreLe32(bytes, value);
        g_syncFile->Write(bytes, 4);
        return;
    }
    // A short read counts as a difference.
    if (g_syncFile->Read(bytes, 4) != 4)
    {
        g_desynced = true;
        return;
    }
    if (LoadLe32(bytes) != value)
        g_desynced = true;
}

void DemoSync_Int(int32_t value)
{
    DemoSync_Word(uint32_t(value));
}

void DemoSync_Float(float value)
{
    uint32_t word;
    // Bits are compared, not values: 0.0 and -0.0 count as different, while identical NaN patterns
    // match.
    std::memcpy(&word, &value, 4);
    DemoSync_Word(word);
}

bool DemoSync_IsDesynced()
{
    return g_desynced;
}

void DemoSync_ClearDesync()
{
    g_desynced = false;
}
