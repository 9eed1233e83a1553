#pragma once
// "Normal": the plain copy every conversion uses, from any plain format to
// any plain format except 32-bit onto 8-bit.
#include "images/CBlitType.h"

class CNormalBlitType : public CBlitType
{
public:
    CNormalBlitType();
};
