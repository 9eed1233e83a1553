/*
 * Finds the background chosen by the current round, passing null on when there is no playfield or
 * round.
 */
#include "game/rounds/CurrentBackground.h"

#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"

CBackgroundDefinition* CurrentBackground_Get()
{
    CPlayfield* field = GetPlayfield();
    CBrickLayout* round = field ? GetCurrentLayout(*field) : nullptr;
    if (!round)
        return nullptr;
    BackgroundDefinitionList& list = GetBackgroundList();
    // The round stores a plain index, which may lie past the list's end; that counts as no
    // background.
    if (round->m_BackgroundType >= list.GetCount())
        return nullptr;
    return list.GetAt(round->m_BackgroundType);
}

void CurrentBackground_ForEachGeneratorOnLayer(uint32_t layer, CFrameInterface* target)
{
    if (CBackgroundDefinition* background = CurrentBackground_Get())
        background->ForEachGeneratorOnLayer(target, layer);
}
