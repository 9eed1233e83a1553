/*
 * A brick that clones a template brick when hit and slides the clone out from under itself over
 * the following updates. HitReaction decides whether to make one, MakeBrick places the clone on
 * the factory and works out how far it must travel, and Update spends that distance in small
 * steps. The pointer to the clone doubles as the busy flag: while it is set, hits have no effect,
 * and Update clears it when the distance runs out. Setting the style rebuilds the template, so the
 * template's class follows the chosen sheet's brick class.
 */
#include "game/bricks/CBrickFactory.h"

#include <algorithm>
#include <cmath>

#include "foundation/LocalizedText.h"
#include "foundation/Polygon2D.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CPointProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/PointerToBeNulled.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickFactoryTypeName("Factory", "Brick type name in the level editor");

// The travel along one axis after which the made brick's box [bMin, bMax]
// clears the factory's box [aMin, aMax]; far beyond any play for no motion.
float TravelToClear(float d, float aMin, float aMax, float bMin, float bMax)
{
    // Moving backwards, the made box's far side must reach the factory's near side. With both
    // boxes [-20, 20] and d = -2 this is (-20 - 20) / -2 = 20 units of travel, the same as for d =
    // 2.
    if (d < 0.0f)
        return (aMin - bMax) / d;
    if (d > 0.0f)
        return (aMax - bMin) / d;
    return 999999.9f;
}

// A direction or left-over from a file may hold a NaN or an infinity: such a
// component would never run out, so it counts as none.
float Finite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetFactory, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetFactory::RegisterProperties);

void CBrickStyleSheetFactory::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetFactory;
    info.AddProperty(new CListItemProperty("Generate Sound", Member(&Sheet::m_GenerateSound), &GetSoundList(),
                                           kEditable, nullptr, {}, true));
    // GetLastProperty means the property added just before, so these calls must stay directly
    // behind their AddProperty.
    info.GetLastProperty()->SetOldName("Damaged Sound");
    info.GetLastProperty()->SetHelpText("Played when a brick is made");
    info.AddProperty(new CFloatPointProperty("Direction", Member(&Sheet::m_Direction), kEditable, 0.0f, 0.0f, {}));
    info.GetLastProperty()->SetOldName("Movement");
    info.GetLastProperty()->SetHelpText("Where made bricks slide out to, in pixels per unit of travel");
    info.AddProperty(new CListItemProperty("Generate Seq", Member(&Sheet::m_GenerateSeq), &GetSequenceList(), kEditable,
                                           nullptr, {}, true));
    info.GetLastProperty()->SetHelpText("Played once when a brick is made");
}

CBrickStyleSheetFactory::CBrickStyleSheetFactory()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetFactory::~CBrickStyleSheetFactory()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetFactory::GetBrickClass()
{
    return CBrickFactory::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickFactory, CBrickBasicDestructible, 0.0f, &CBrickFactory::RegisterProperties);

void CBrickFactory::RegisterProperties(CClassInfo& info)
{
    using Self = CBrickFactory;
    // The setter is what keeps the template in step with the style; writing the member directly
    // would skip that.
    info.AddProperty(new CListItemProperty("Generate Brick Style", Member(&Self::m_GenerateBrickStyle),
                                           &GetStyleSheetList(), kEditable, nullptr, &Self::SetGenerateBrickStyle,
                                           true));
    auto* details = new CObjectProperty("Generate Brick Details", OwnedObjectMember(&Self::m_Template),
                                        CBrickBase::SGetClassInfo(), kEditable, nullptr, {});
    // None is a real state: SetGenerateBrickStyle leaves no template when the sheet's brick class
    // cannot be made.
    details->SetAllowNone(true);
    details->SetOldName("Brick To Generate");
    info.AddProperty(details);
    info.AddProperty(new CFloatPointProperty("Debug/Factory Movement Left Over", Member(&Self::m_MovementLeftOver),
                                             kEditable, 0.0f, 0.0f, {}));
    info.AddProperty(new CUIntProperty("Number of bricks to generate", "bricks", Member(&Self::m_BricksToGenerate),
                                       kEditable, 20, {}, 0, 0));
}

CBrickFactory::CBrickFactory()
{
    ConstructOwnPropertyValues();
}

CBrickFactory::~CBrickFactory()
{
    // The brick's deletion writes null through the registered address of m_MadeBrick. The
    // registration must go before this object does, or that write would land in freed memory.
    SetMadeBrick(nullptr);
    DestructOwnPropertyValues();
}

const char* CBrickFactory::GetTypeDisplayName()
{
    return s_brickFactoryTypeName.CStr();
}

CClassInfo* CBrickFactory::GetStyleSheetClass()
{
    return CBrickStyleSheetFactory::SGetClassInfo();
}

CBrickStyleSheetFactory* CBrickFactory::GetSheet()
{
    return static_cast<CBrickStyleSheetFactory*>(GetAcceptedStyleSheet());
}

void CBrickFactory::SetGenerateBrickStyle(uint32_t index)
{
    // The index is kept even when no sheet is found for it, so the choice survives although the
    // template is left alone.
    m_GenerateBrickStyle = index;
    BrickStyleSheetList& list = GetStyleSheetList();
    // Without the sheet its class is unknown: the template stays as it is.
    CBrickStyleSheet* sheet = index < list.GetCount() ? list.GetAt(index) : nullptr;
    if (!sheet)
        return;
    CClassInfo* brickClass = sheet->GetBrickClass();
    const bool usable = brickClass && !brickClass->IsAbstract();
    // A template already of the right class is kept with all its values and only gets the new
    // sheet below.
    if (!m_Template || m_Template->GetClassInfo() != brickClass)
    {
        CObject* made = usable ? brickClass->CreateObject(0, 0xFFFFFFFFu) : nullptr;
        if (made)
        {
            // Defaults go in first, so that fields the old template does not share still hold
            // sensible values after the copy. The old template must live until CopyFrom is done,
            // hence the delete further down.
            made->ResetToDefaults();
            if (m_Template)
                made->CopyFrom(m_Template);
        }
        // A brick of a class that cannot be made leaves no template behind.
        delete m_Template;
        m_Template = static_cast<CBrickBase*>(made);
    }
    if (m_Template)
        m_Template->SetStyleSheet(index);
}

void CBrickFactory::OnLoaded(ObjectPointerSink* context)
{
    CBrickBasicDestructible::OnLoaded(context);
    // Style 0 counts as not set. The member is written directly, since the template already has
    // this style and needs no rebuilding.
    if (m_GenerateBrickStyle == 0 && m_Template)
        m_GenerateBrickStyle = m_Template->m_StyleSheetIndex;
}

void CBrickFactory::SetMadeBrick(CBrickBase* brick)
{
    // The old registration is looked up by the old brick, so it must be removed before the pointer
    // changes.
    if (m_MadeBrick)
        CPointerToBeNulledArray::RemovePointer(m_MadeBrick, &m_MadeBrick);
    m_MadeBrick = brick;
    if (m_MadeBrick)
        CPointerToBeNulledArray::AddPointer(m_MadeBrick, &m_MadeBrick);
}

void CBrickFactory::ApplyStyleSheetImage()
{
    // A new image starts idle, whatever the brick did on an earlier sprite.
    m_Making = false;
    CBrickBasicDestructible::ApplyStyleSheetImage();
}

void CBrickFactory::AnimateImage()
{
    CBrickStyleSheetFactory* sheet = GetSheet();
    // m_Making is shared with MakeBrick, which starts the one-shot; it goes in by address so that
    // the helper can change it.
    AnimateOneShotThenIdle(m_Sprite, &m_Making, sheet ? sheet->m_PrimarySequence : 0);
}

uint32_t CBrickFactory::HitReaction(CSpriteAI*, const Vector2D&)
{
    // A made brick destroyed on its way out no longer holds the factory up,
    // even before its sprite is deleted.
    if (m_MadeBrick && m_MadeBrick->IsDestroyed())
        SetMadeBrick(nullptr);
    if (m_MadeBrick)
        return kHitNoEffect;
    // This test comes after the one for a sliding brick, so the last brick must be out before a
    // hit can destroy the factory. With 20 to make, 20 hits make bricks and the next effective one
    // destroys. It also keeps the unsigned count from wrapping below zero in MakeBrick.
    if (m_BricksToGenerate == 0)
        return kHitDestroys;
    // Without a template the hit is swallowed and the count stays as it is.
    if (!m_Template)
        return kHitAbsorbed;
    MakeBrick();
    return kHitAbsorbed;
}

// Needs a template and a count above zero, both checked by HitReaction. An early return leaves the
// count untouched, so a failed attempt costs no brick.
void CBrickFactory::MakeBrick()
{
    CPlayfield* field = GetPlayfield();
    if (!field || !m_Sprite)
        return;
    auto* made = static_cast<CBrickBase*>(m_Template->Clone(0, 0xFFFFFFFFu));
    if (!made)
        return;
    auto* sprite = new CLayeredSprite();
    made->AttachToSprite(sprite);
    // The clone starts exactly on the factory. Both boxes are therefore compared in local
    // coordinates below, and the position must be set before StartWhereTheSpriteStands.
    sprite->m_Position = m_Sprite->m_Position;
    sprite->m_IntPosition = m_Sprite->m_IntPosition;
    made->StartWhereTheSpriteStands();
    field->GetList(kListBricks)->Prepend(sprite);
    made->m_PlugIns.SetBrick(made);

    CBrickStyleSheetFactory* sheet = GetSheet();
    if (sheet)
        PlaySoundById(sheet->m_GenerateSound);
    --m_BricksToGenerate;
    SetMadeBrick(made);

    const Vector2D d =
        sheet ? Vector2D{Finite(sheet->m_Direction.x), Finite(sheet->m_Direction.y)} : Vector2D{0.0f, 0.0f};
    const Polygon2D* own = GetGridPolygon();
    const Polygon2D* other = made->GetGridPolygon();
    const FrameRect a = own ? own->GetLocalBounds() : FrameRect{0, 0, 0, 0};
    const FrameRect b = other ? other->GetLocalBounds() : FrameRect{0, 0, 0, 0};
    const float tx = TravelToClear(d.x, float(a.left), float(a.right), float(b.left), float(b.right));
    const float ty = TravelToClear(d.y, float(a.top), float(a.bottom), float(b.top), float(b.bottom));
    // Clearing one axis is enough to be out, so the shorter travel wins. For boxes 40 wide and 20
    // high and a direction of {4, 1}, x needs 10 and y needs 20; t = 10 leaves {40, 10} pixels to
    // slide.
    const float t = std::min(tx, ty);
    m_MovementLeftOver = {Finite(t * d.x), Finite(t * d.y)};

    StartOneShotOnFirstLayer(m_Sprite, sheet ? sheet->m_GenerateSeq : 0, &m_Making);
}

void CBrickFactory::Update(CSprite* sprite, uint32_t argument)
{
    m_Sprite = static_cast<CLayeredSprite*>(sprite);
    m_MovementLeftOver = {Finite(m_MovementLeftOver.x), Finite(m_MovementLeftOver.y)};
    if (m_MovementLeftOver.x != 0.0f || m_MovementLeftOver.y != 0.0f)
    {
        if (m_MadeBrick && m_MadeBrick->IsDestroyed())
            SetMadeBrick(nullptr);
        // The left-over is saved but the pointer is not, so a factory loaded in mid-slide arrives
        // here and drops the rest of the distance.
        if (!m_MadeBrick)
            m_MovementLeftOver = {0.0f, 0.0f};
        else
        {
            // Each axis is limited by itself, so a slanted slide bends: {40, 10} finishes y after
            // 2 updates and x after 8.
            const Vector2D step{std::clamp(m_MovementLeftOver.x, -kMaxSlideStep, kMaxSlideStep),
                                std::clamp(m_MovementLeftOver.y, -kMaxSlideStep, kMaxSlideStep)};
            // The factory steps aside so that its own brick does not bump it.
            const Vector2D home = sprite->m_Position;
            sprite->SetPosition({-99.0f, -99.0f});
            m_MadeBrick->MoveWithCollision(step, true, true, nullptr);
            sprite->SetPosition(home);
            // The step is deducted whether or not the brick could move, so a blocked brick cannot
            // keep the factory busy for ever.
            m_MovementLeftOver.x -= step.x;
            m_MovementLeftOver.y -= step.y;
            // Drops a remnant too small to matter: 5.05 leaves 0.05 after one step, which would
            // otherwise cost another update.
            if (std::fabs(m_MovementLeftOver.x) < 0.1f)
                m_MovementLeftOver.x = 0.0f;
            if (std::fabs(m_MovementLeftOver.y) < 0.1f)
                m_MovementLeftOver.y = 0.0f;
            // Letting go of the brick is what makes the factory answer hits again.
            if (m_MovementLeftOver.x == 0.0f && m_MovementLeftOver.y == 0.0f)
                SetMadeBrick(nullptr);
        }
    }
    CBrickBasicDestructible::Update(sprite, argument);
}
