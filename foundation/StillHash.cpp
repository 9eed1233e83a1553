/*
 * Keeps a running count of moving draws, which is never reset.
 */
#include "foundation/StillHash.h"

namespace
{
uint64_t g_movingDraws = 0;
} // namespace

void StillHash_NoteMovingDraw()
{
    ++g_movingDraws;
}

uint64_t StillHash_GetMovingDraws()
{
    return g_movingDraws;
}
