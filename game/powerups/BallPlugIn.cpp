/*
 * Registers the abstract plug-in base and pairs the setting up of its property values with their
 * release.
 */
#include "game/powerups/BallPlugIn.h"

IMPLEMENT_ABSTRACT_CLASS(CBallPlugIn, CObject, 1.0f, nullptr);

CBallPlugIn::CBallPlugIn()
{
    ConstructOwnPropertyValues();
}

CBallPlugIn::~CBallPlugIn()
{
    DestructOwnPropertyValues();
}
