/*
 * Registers the abstract accessory class and sets up and releases its property values.
 */
#include "game/play/CShipAccessory.h"

IMPLEMENT_ABSTRACT_CLASS(CShipAccessory, CObject, 1.0f, nullptr);

CShipAccessory::CShipAccessory()
{
    ConstructOwnPropertyValues();
}

CShipAccessory::~CShipAccessory()
{
    DestructOwnPropertyValues();
}
