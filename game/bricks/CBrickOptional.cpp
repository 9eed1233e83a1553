/*
 * Registers the optional brick and its sheet and links the two classes to each other. What sets
 * this brick apart from others is decided by the short inline overrides in its header.
 */
#include "game/bricks/CBrickOptional.h"

#include "foundation/LocalizedText.h"

namespace
{
const LocalizedText s_brickOptionalTypeName("Optional", "Brick type name in the level editor");
} // namespace

// The null last argument means that neither class registers properties of its own beyond the
// inherited ones.
IMPLEMENT_CLASS(CBrickStyleSheetOptional, CBrickStyleSheetBasicDestructible, 0.0f, nullptr);
IMPLEMENT_CLASS(CBrickOptional, CBrickBasicDestructible, 0.0f, nullptr);

CBrickStyleSheetOptional::CBrickStyleSheetOptional()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetOptional::~CBrickStyleSheetOptional()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetOptional::GetBrickClass()
{
    return CBrickOptional::SGetClassInfo();
}

CBrickOptional::CBrickOptional()
{
    ConstructOwnPropertyValues();
}

CBrickOptional::~CBrickOptional()
{
    DestructOwnPropertyValues();
}

const char* CBrickOptional::GetTypeDisplayName()
{
    return s_brickOptionalTypeName.CStr();
}

CClassInfo* CBrickOptional::GetStyleSheetClass()
{
    return CBrickStyleSheetOptional::SGetClassInfo();
}
