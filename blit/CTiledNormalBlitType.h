#pragma once
// The tiled-normal blit type: fills the destination rectangle with whole
// copies of the source laid side by side and row under row, each drawn by
// "Normal" at this type's opacity, so plain and run-length sources with
// alpha repeat alike and sources of any size tile. Destination column c of
// the rectangle shows source column (c + source left) mod w and row r
// source row (r + source top) mod h, negative lefts and tops included.
// Data cannot name it; the skins use the instance directly
// (GetTiledNormalBlitType).
#include "images/CBlitType.h"

class CTiledNormalBlitType : public CBlitType
{
public:
    CTiledNormalBlitType();
};

void TiledNormalBlit(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type);
