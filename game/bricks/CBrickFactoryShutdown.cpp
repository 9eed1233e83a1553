/*
 * A brick whose destruction takes the playfield's factories with it after a delay. OnDestroyed
 * walks the brick list and lights a fuse on each live factory and on each other live shutdown
 * brick, then runs the base destruction. Since shutdown bricks light each other, one going off
 * starts the same walk again, and the walk must never lengthen a fuse that is already burning.
 */
#include "game/bricks/CBrickFactoryShutdown.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/CBrickFactory.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "objects/CFloatProperty.h"

namespace
{
const LocalizedText s_brickFactoryShutdownTypeName("Factory Shutdown", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetFactoryShutdown, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetFactoryShutdown::RegisterProperties);

void CBrickStyleSheetFactoryShutdown::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CFloatProperty("Shutdown Delay", "seconds",
                                        Member(&CBrickStyleSheetFactoryShutdown::m_ShutdownDelay), kEditable, 0.1f, {},
                                        0.0f, 0.0f, 0.1f));
    info.GetLastProperty()->SetHelpText("How long after this brick the factories go");
}

CBrickStyleSheetFactoryShutdown::CBrickStyleSheetFactoryShutdown()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetFactoryShutdown::~CBrickStyleSheetFactoryShutdown()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetFactoryShutdown::GetBrickClass()
{
    return CBrickFactoryShutdown::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickFactoryShutdown, CBrickBasicDestructible, 0.0f, nullptr);

CBrickFactoryShutdown::CBrickFactoryShutdown()
{
    ConstructOwnPropertyValues();
}

CBrickFactoryShutdown::~CBrickFactoryShutdown()
{
    DestructOwnPropertyValues();
}

const char* CBrickFactoryShutdown::GetTypeDisplayName()
{
    return s_brickFactoryShutdownTypeName.CStr();
}

CClassInfo* CBrickFactoryShutdown::GetStyleSheetClass()
{
    return CBrickStyleSheetFactoryShutdown::SGetClassInfo();
}

uint32_t CBrickFactoryShutdown::OnDestroyed(const BrickDestroyInfo& info)
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    // The cast is made only for a non-null sheet and relies on its being the class
    // GetStyleSheetClass names. The fallback equals the property's default of 0.1 seconds.
    const float delay = sheet ? static_cast<CBrickStyleSheetFactoryShutdown*>(sheet)->m_ShutdownDelay : 0.1f;
    CPlayfield* field = GetPlayfield();
    // Without a playfield the loop is empty and only the base runs. The next pointer is read after
    // the body, so nothing in the body may delete the sprite it stands on.
    for (CSprite* sprite = field ? field->GetList(kListBricks)->GetHead() : nullptr; sprite; sprite = sprite->m_Next)
    {
        CBrickBase* brick = GetBrickOfSprite(sprite);
        // Bricks already destroyed, this one included, get no new fuse. IsKindOf also admits
        // classes derived from the two.
        if (!brick || brick == this || brick->IsDestroyed() ||
            !(brick->IsKindOf(CBrickFactory::SGetClassInfo()) ||
              brick->IsKindOf(CBrickFactoryShutdown::SGetClassInfo())))
            continue;
        // A fuse already burning shorter keeps burning: another shutdown
        // going off at the end of its own fuse must not put the rest back.
        const uint32_t burning = brick->m_Fuse;
        brick->LightFuse(delay);
        // Zero means no fuse was lit, so the new one stands. A fuse at 3 that LightFuse sets to 10
        // goes back to 3, while one at 12 is shortened to 10.
        if (burning != 0 && burning < brick->m_Fuse)
            brick->m_Fuse = burning;
    }
    return CBrickBasicDestructible::OnDestroyed(info);
}
