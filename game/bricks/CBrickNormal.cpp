/*
 * Ties the plain breakable brick to its style sheet: each class names the other, and the sheet
 * claims a legacy brick record by its kind. No hit handling is overridden here, so breaking
 * follows the base class.
 */
#include "game/bricks/CBrickNormal.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/CBrickInfo.h"

namespace
{
const LocalizedText s_brickNormalTypeName("Normal", "Brick type name in the level editor");
} // namespace

IMPLEMENT_CLASS(CBrickStyleSheetNormal, CBrickStyleSheetBasicDestructible, 0.0f, nullptr);
IMPLEMENT_CLASS(CBrickNormal, CBrickBasicDestructible, 0.0f, nullptr);

CBrickStyleSheetNormal::CBrickStyleSheetNormal()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetNormal::~CBrickStyleSheetNormal()
{
    DestructOwnPropertyValues();
}

bool CBrickStyleSheetNormal::InitFromBrickInfo(CBrickInfo* info)
{
    CBrickStyleSheetBasicDestructible::InitFromBrickInfo(info);
    // The base call's result is ignored; the record's kind alone decides whether this sheet claims
    // it.
    return info->m_BrickType == kBrickKindNormal;
}

CClassInfo* CBrickStyleSheetNormal::GetBrickClass()
{
    return CBrickNormal::SGetClassInfo();
}

CBrickNormal::CBrickNormal()
{
    ConstructOwnPropertyValues();
}

CBrickNormal::~CBrickNormal()
{
    DestructOwnPropertyValues();
}

const char* CBrickNormal::GetTypeDisplayName()
{
    return s_brickNormalTypeName.CStr();
}

CClassInfo* CBrickNormal::GetStyleSheetClass()
{
    return CBrickStyleSheetNormal::SGetClassInfo();
}
