#pragma once
// The wrapped (tile) blit type: fills the destination rectangle with a
// texture repeated in both directions, source columns and rows wrapping
// with the masks of the source's log2 width and height (power-of-two
// textures; any other size repeats its first power-of-two part). The
// source rectangle's left and top give the texture's phase; its size does
// not count. It can also re-texture a 16-bit run-length frame with alpha in
// place, keeping its shape and translucency. The opacity is never read.
// Data cannot name it: the toolkit and the skins use the instance directly
// (GetWrappedBlitType).
#include <cstdint>

#include "images/CBlitType.h"

class CWrappedBlitType : public CBlitType
{
public:
    CWrappedBlitType();
};

// n (>= 1) 16-bit pixels, pixel k from column (start + k) & mask of the
// source row.
void CopyRow16Wrapped(uint8_t* dest, uint32_t n, const uint8_t* sourceRow, uint32_t start, uint32_t mask);
