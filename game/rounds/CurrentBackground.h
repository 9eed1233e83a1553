#pragma once
// The background of the round on the playfield.
#include <cstdint>

class CBackgroundDefinition;
class CFrameInterface;

// The current round's background (its index in "Background Definition"), or
// null without a round or past the list's end.
CBackgroundDefinition* CurrentBackground_Get();
// The previews of the current background's sprite generators of a layer.
void CurrentBackground_ForEachGeneratorOnLayer(uint32_t layer, CFrameInterface* target);
