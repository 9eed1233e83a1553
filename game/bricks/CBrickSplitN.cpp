/*
 * Replaces a destroyed brick with copies of the child bricks listed in its sheet, optionally after
 * a splitting animation. The first OnDestroyed leaves kIdle: without an animation the children
 * appear in that same call, otherwise the state becomes kSplitting and destruction is refused for
 * now. AnimateImage plays the sequence to its end, switches to kSplit and on the following update
 * calls Destroy again, this time letting the children out. The children in the sheet are templates
 * that are cloned and never placed themselves.
 */
#include "game/bricks/CBrickSplitN.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CPointProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickSplitNTypeName("Splitter", "Brick type name in the level editor");
} // namespace

// ---- a child -----------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickSplitNChild, CObject, 0.0f, &CBrickSplitNChild::RegisterProperties);

void CBrickSplitNChild::RegisterProperties(CClassInfo& info)
{
    auto* brick = new CObjectProperty("Child Brick", OwnedObjectMember(&CBrickSplitNChild::m_ChildBrick),
                                      CBrickBase::SGetClassInfo(), kEditable, nullptr, {});
    // An entry may stay empty; SpawnChildren passes over it.
    brick->SetAllowNone(true);
    info.AddProperty(brick);
    info.AddProperty(new CFloatPointProperty("Drift Velocity", Member(&CBrickSplitNChild::m_DriftVelocity), kEditable,
                                             0.0f, 0.0f, {}));
}

CBrickSplitNChild::CBrickSplitNChild()
{
    ConstructOwnPropertyValues();
}

CBrickSplitNChild::~CBrickSplitNChild()
{
    DestructOwnPropertyValues();
}

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetSplitN, CBrickStyleSheet, 0.0f, &CBrickStyleSheetSplitN::RegisterProperties);

void CBrickStyleSheetSplitN::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetSplitN;
    const auto item = [&info](const char* name, uint32_t Sheet::*member, VirtualArrayBase* list,
                              const char* defaultItem) {
        info.AddProperty(new CListItemProperty(name, Member(member), list, kEditable, defaultItem, {}, true));
    };
    item("Primary Sequence", &Sheet::m_PrimarySequence, &GetSequenceList(), nullptr);
    item("Splitting Seq", &Sheet::m_SplittingSeq, &GetSequenceList(), "!None");
    info.GetLastProperty()->SetHelpText("Played once before the children appear");
    item("Split Sound", &Sheet::m_SplitSound, &GetSoundList(), "Pop Brick.wav");
    item("Particles/Break Particle Gen", &Sheet::m_BreakParticleGen, &GetParticleGeneratorList(), "!None");
    // Count, capacity and array describe one list and have to stay in step; SpawnChildren trusts
    // the count when it indexes the array.
    auto* children = new CObjectArrayProperty("Split Into/Children", Member(&Sheet::m_ChildCount),
                                              Member(&Sheet::m_ChildCapacity), Member(&Sheet::m_Children), "m_Children",
                                              CBrickSplitNChild::SGetClassInfo(), kEditable);
    children->SetElementName("Child to Spawn");
    info.AddProperty(children);
}

CBrickStyleSheetSplitN::CBrickStyleSheetSplitN()
{
    ConstructOwnPropertyValues();
    SetDefaultShapes();
}

CBrickStyleSheetSplitN::~CBrickStyleSheetSplitN()
{
    DestructOwnPropertyValues();
}

// Called after the base class's own defaults, in the constructor and in ResetToDefaults, so that
// these sizes are the ones that remain.
void CBrickStyleSheetSplitN::SetDefaultShapes()
{
    m_CollisionPoly = MakeClosedRectangle(39.5f, 22.0f);
    m_GridPolygon = MakeClosedRectangle(40.0f, 40.0f);
}

void CBrickStyleSheetSplitN::ResetToDefaults()
{
    CBrickStyleSheet::ResetToDefaults();
    SetDefaultShapes();
}

CClassInfo* CBrickStyleSheetSplitN::GetBrickClass()
{
    return CBrickSplitN::SGetClassInfo();
}

CSequence* CBrickStyleSheetSplitN::GetPrimarySequence()
{
    return GetSequenceList().GetAt(m_PrimarySequence);
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickSplitN, CBrickBase, 0.0f, nullptr);

CBrickSplitN::CBrickSplitN()
{
    ConstructOwnPropertyValues();
}

CBrickSplitN::~CBrickSplitN()
{
    DestructOwnPropertyValues();
}

const char* CBrickSplitN::GetTypeDisplayName()
{
    return s_brickSplitNTypeName.CStr();
}

CClassInfo* CBrickSplitN::GetStyleSheetClass()
{
    return CBrickStyleSheetSplitN::SGetClassInfo();
}

CBrickStyleSheetSplitN* CBrickSplitN::GetSheet()
{
    return static_cast<CBrickStyleSheetSplitN*>(GetAcceptedStyleSheet());
}

void CBrickSplitN::ApplyStyleSheetImage()
{
    if (CBrickStyleSheetSplitN* sheet = GetSheet())
        AddLayerAtRandomPhase(m_Sprite, sheet->GetPrimarySequence());
}

void CBrickSplitN::AnimateImage()
{
    if (m_SplitState == kIdle)
    {
        LoopFirstLayer(m_Sprite);
        return;
    }
    // The animation has ended, or OnDestroyed had none to play. With the state no longer kIdle,
    // this second round brings no new sound or sparks and is not refused.
    if (m_SplitState == kSplit)
    {
        BrickDestroyInfo info;
        info.hitter = this;
        Destroy(info);
        return;
    }
    FrameCursor* cursor = m_Sprite && m_Sprite->GetLayerCount() > 0 ? &m_Sprite->GetLayer(0)->cursor : nullptr;
    // An animation that can never reach its end would keep the brick, and so
    // the round, alive for ever: it ends at once.
    const CSequence* shown = cursor ? cursor->sequence : nullptr;
    // A missing cursor leaves no sequence and so counts as endless, which keeps the Advance call
    // below from touching a null pointer. The negated comparison also catches a frame rate that is
    // NaN.
    const bool endless = !shown || shown->GetFrameCount() == 0 || !(shown->GetFramesPerSecondEffective() > 0.0);
    if (endless || cursor->Advance())
        m_SplitState = kSplit;
}

uint32_t CBrickSplitN::OnDestroyed(const BrickDestroyInfo&)
{
    // Only the first call gets in here, so sound, sparks and the start of the animation happen
    // once however often the brick is hit while splitting.
    if (m_SplitState == kIdle)
    {
        // Set before anything is looked up: if the sheet, the sprite or the splitting sequence is
        // missing, the brick splits within this very call.
        m_SplitState = kSplit;
        CBrickStyleSheetSplitN* sheet = GetSheet();
        if (sheet && m_Sprite)
        {
            PlaySoundById(sheet->m_SplitSound);
            if (sheet->m_SplittingSeq != 0)
            {
                bool playing = false;
                // The value of playing is not used afterwards; m_SplitState keeps track of the
                // animation instead.
                StartOneShotOnFirstLayer(m_Sprite, sheet->m_SplittingSeq, &playing);
                m_SplitState = kSplitting;
            }
            CPlayfield* field = GetPlayfield();
            if (field && sheet->m_BreakParticleGen != 0)
                field->SpawnSparksOverBrick(m_Sprite, GetParticleGeneratorList().GetAt(sheet->m_BreakParticleGen),
                                            sheet);
        }
    }
    // Further hits during the animation are turned away here too, so they can neither shorten it
    // nor release the children early.
    if (m_SplitState == kSplitting)
        return kDestroyRefused;
    // The children have to be placed before destruction goes on, because their positions are taken
    // from this brick's sprite.
    SpawnChildren();
    return kDestroyGoesOn;
}

void CBrickSplitN::SpawnChildren()
{
    CBrickStyleSheetSplitN* sheet = GetSheet();
    CPlayfield* field = GetPlayfield();
    CSpriteList* list = field ? field->GetList(kListBricks) : nullptr;
    // With any of these missing no children appear, but the caller still lets the brick be
    // destroyed.
    if (!sheet || !m_Sprite || !list)
        return;
    const Vector2D at = m_Sprite->m_Position;
    for (uint32_t i = 0; i < sheet->m_ChildCount; ++i)
    {
        const CBrickSplitNChild& child = sheet->m_Children[i];
        // A clone is used so that the sheet's template stays untouched for the other bricks that
        // share it.
        CObject* made = child.m_ChildBrick ? child.m_ChildBrick->Clone(0, 0) : nullptr;
        // An empty entry or a clone that is not a brick is skipped, and the rest of the list still
        // spawns. Deleting a null pointer does nothing.
        if (!made || !made->IsKindOf(CBrickBase::SGetClassInfo()))
        {
            delete made;
            continue;
        }
        auto* brick = static_cast<CBrickBase*>(made);
        // For a child the stored brick position serves as an offset from the parent: with the
        // parent at (200, 100), an offset of (-20, 0) puts the child at (180, 100). It is read
        // before the calls below set the brick up at its new place.
        const Vector2D offset = brick->m_BrickPosition;
        auto* sprite = new CLayeredSprite();
        brick->AttachToSprite(sprite);
        sprite->SetPosition({at.x + offset.x, at.y + offset.y});
        // The sprite must have its final position by now, since the brick takes its starting place
        // from it. The drift follows once that place is settled.
        brick->StartWhereTheSpriteStands();
        brick->NudgeMove(child.m_DriftVelocity);
        // The finished sprite is handed to the playfield's brick list last, when brick, position
        // and drift are in place.
        list->Append(sprite);
    }
}
