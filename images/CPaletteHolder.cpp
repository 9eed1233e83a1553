/*
 * Holds a palette as an object and makes copying carry it along.
 */
#include "images/CPaletteHolder.h"

IMPLEMENT_CLASS(CPaletteHolder, CObject, 1.0f, nullptr);

CPaletteHolder::CPaletteHolder()
{
    ConstructOwnPropertyValues();
}

CPaletteHolder::~CPaletteHolder()
{
    DestructOwnPropertyValues();
}

void CPaletteHolder::CopyFrom(const CObject* source)
{
    CObject::CopyFrom(source);
    // The kind check makes the cast valid; otherwise the palette stays unchanged.
    if (source && source != this && source->IsKindOf(SGetClassInfo()))
        palette.CopyFrom(static_cast<const CPaletteHolder*>(source)->palette);
}
