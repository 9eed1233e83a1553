#pragma once
// Carries a palette on a frame as the value of its "Palette" dynamic
// property.
#include "images/Palette.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CPaletteHolder : public CObject
{
    DECLARE_CLASS(CPaletteHolder)
public:
    CPaletteHolder();
    ~CPaletteHolder() override;
    // The palette has no property: copies take it here.
    void CopyFrom(const CObject* source) override;

    CPalette palette;
};
