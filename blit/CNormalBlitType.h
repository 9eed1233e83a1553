#pragma once
// "Normal": the plain copy every conversion uses, from any plain format to
// any plain format except 32-bit onto 8-bit, and the run-length sources
// (8-bit planes onto 8 and 16 bits, 16-bit with alpha onto 16, 24 and 32).
#include "images/CBlitType.h"

class CNormalBlitType : public CBlitType
{
public:
    CNormalBlitType();
};
