#pragma once
// "Transparent Mask", the drawing mode of most sprites: colour-keyed 8- and
// 16-bit sources, alpha-blended 32-bit sources, run-length sources with
// alpha planes. Its construction also completes the run-span tables (long
// runs, conversion tables, the saturation table) that every run-length
// drawing path uses, so it is made at start-up before anything is drawn.
//
// The two tinted 32-bit types draw for the tinted fast path of BlitX: the
// source scaled by the type's tint, then blended by alpha or added.
#include "images/CBlitType.h"

class CTransparentMaskBlitType : public CBlitType
{
public:
    CTransparentMaskBlitType();
};

class CTintAlphaBlitType : public CBlitType
{
public:
    CTintAlphaBlitType();
};

class CTintAdditiveBlitType : public CBlitType
{
public:
    CTintAdditiveBlitType();
};
