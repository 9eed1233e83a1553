#pragma once
// "Normal Scale": copies a source rectangle into a destination rectangle of
// another size, each destination pixel taking the source pixel at the whole
// part of its 16.16 sampling position (nearest neighbour by truncation, no
// filtering, no transparency). Plain sources of 8, 16 and 24 bits only; the
// opacity has no effect.
#include "images/CBlitType.h"

class CNormalScaleBlitType : public CBlitType
{
public:
    CNormalScaleBlitType();
    bool ReservedQueryTrue() override { return false; }
};

// The sampling step of srcSize pixels over dstSize (> 0) in 16.16: lowered
// while the last position would pass the source.
uint32_t ScaleStep(uint32_t srcSize, uint32_t dstSize);
