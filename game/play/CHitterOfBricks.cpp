/*
 * Registers the abstract base of brick-hitting behaviours, whose hits count 1 unless overridden.
 */
#include "game/play/CHitterOfBricks.h"

IMPLEMENT_ABSTRACT_CLASS(CHitterOfBricks, CSpriteAI, 1.0f, nullptr);

CHitterOfBricks::CHitterOfBricks()
{
    ConstructOwnPropertyValues();
}

CHitterOfBricks::~CHitterOfBricks()
{
    DestructOwnPropertyValues();
}

float CHitterOfBricks::GetHitStrength()
{
    return 1.0f;
}
