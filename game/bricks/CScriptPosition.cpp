/*
 * Registers the abstract base of the script positions, which adds no properties itself.
 */
#include "game/bricks/CScriptPosition.h"

IMPLEMENT_ABSTRACT_CLASS(CScriptPosition, CObject, 1.0f, nullptr);

CScriptPosition::CScriptPosition()
{
    ConstructOwnPropertyValues();
}

CScriptPosition::~CScriptPosition()
{
    DestructOwnPropertyValues();
}
