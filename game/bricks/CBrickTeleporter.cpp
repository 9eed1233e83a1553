/*
 * Moves whatever hits an entrance to an exit picked at random from the entrance's group. Entrances
 * and exits are the same brick class, told apart by the sheet's m_Type, and exits are found by
 * walking the playfield's brick list on each hit, so no links between bricks need upkeep.
 * HitReaction does the move and plays the sound, then calls ShowSequence on the exit; AnimateImage
 * later brings that exit back to its primary sequence. The random pick is also offered without a
 * group through PickRandomTeleporterBrick.
 */
#include "game/bricks/CBrickTeleporter.h"

#include <vector>

#include "foundation/LocalizedText.h"
#include "foundation/R250Random.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "objects/CStringProperty.h"
#include "objects/StaticNamedValueList.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickTeleporterTypeName("Teleporter", "Brick type name in the level editor");

// The exits of the brick list in list order; with a group, only those of
// that group (any case).
std::vector<CBrickTeleporter*> CollectExits(const DString* group)
{
    std::vector<CBrickTeleporter*> exits;
    CPlayfield* field = GetPlayfield();
    CSpriteList* list = field ? field->GetList(kListBricks) : nullptr;
    // With no playfield or no brick list there are no exits, and PickOne turns the empty result
    // into null.
    if (!list)
        return exits;
    for (CSprite* sprite = list->GetHead(); sprite; sprite = sprite->m_Next)
    {
        CBrickBase* brick = GetBrickOfSprite(sprite);
        if (!brick || !brick->IsKindOf(CBrickTeleporter::SGetClassInfo()))
            continue;
        auto* teleporter = static_cast<CBrickTeleporter*>(brick);
        CBrickStyleSheetTeleporter* sheet = teleporter->GetSheet();
        // A teleporter without a sheet has no type and is left out. The callers still have to
        // check the exit's sprite themselves if they need it.
        if (!sheet || sheet->m_Type != kTeleporterExit)
            continue;
        if (group && sheet->m_GroupName.CompareNoCase(*group) != 0)
            continue;
        exits.push_back(teleporter);
    }
    return exits;
}

CBrickTeleporter* PickOne(const std::vector<CBrickTeleporter*>& exits)
{
    // An empty list has no valid index, so it must be caught before the draw. With three exits the
    // draw has to give 0, 1 or 2.
    if (exits.empty())
        return nullptr;
    return exits[GameRandom.NextInt(uint32_t(exits.size()))];
}
} // namespace

StaticNamedValueList& TeleporterTypes()
{
    // The row with the null name closes the table, so new types go above it.
    static const NamedValueRow rows[] = {
        {kTeleporterEntrance, "Entrance", nullptr},
        {kTeleporterExit, "Exit", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetTeleporter, CBrickStyleSheet, 0.0f, &CBrickStyleSheetTeleporter::RegisterProperties);

void CBrickStyleSheetTeleporter::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetTeleporter;
    const auto item = [&info](const char* name, uint32_t Sheet::*member, VirtualArrayBase* list) {
        info.AddProperty(new CListItemProperty(name, Member(member), list, kEditable, nullptr, {}, true));
    };
    // The default is given by its text, so "Entrance" has to match a row of TeleporterTypes.
    info.AddProperty(
        new CListItemProperty("Type", Member(&Sheet::m_Type), &TeleporterTypes(), kEditable, "Entrance", {}, false));
    info.AddProperty(new CStringProperty("Teleporter Group Name", Member(&Sheet::m_GroupName), kEditable, "", {}));
    item("Primary Sequence", &Sheet::m_PrimarySequence, &GetSequenceList());
    item("Activated Sequence", &Sheet::m_ActivatedSequence, &GetSequenceList());
    item("Teleport Sound", &Sheet::m_TeleportSound, &GetSoundList());
    item("Teleport Particle Gen", &Sheet::m_TeleportParticleGen, &GetParticleGeneratorList());
}

CBrickStyleSheetTeleporter::CBrickStyleSheetTeleporter()
{
    ConstructOwnPropertyValues();
    // The base constructor has already set the shapes of an ordinary brick, and these replace
    // them.
    SetDefaultShapes();
}

CBrickStyleSheetTeleporter::~CBrickStyleSheetTeleporter()
{
    DestructOwnPropertyValues();
}

void CBrickStyleSheetTeleporter::SetDefaultShapes()
{
    // The collision shape is 21.75 by 22 and the grid shape 22 by 40, so the grid keeps 9 more
    // free above and below than the part that can be hit.
    m_CollisionPoly = MakeClosedRectangle(10.875f, 11.0f);
    m_GridPolygon = MakeClosedRectangle(11.0f, 20.0f);
}

void CBrickStyleSheetTeleporter::ResetToDefaults()
{
    // The base registers its own rectangles as the defaults of both polygons, so the teleporter's
    // shapes must be put back after this call, not before it.
    CBrickStyleSheet::ResetToDefaults();
    SetDefaultShapes();
}

CClassInfo* CBrickStyleSheetTeleporter::GetBrickClass()
{
    return CBrickTeleporter::SGetClassInfo();
}

CSequence* CBrickStyleSheetTeleporter::GetPrimarySequence()
{
    return GetSequenceList().GetAt(m_PrimarySequence);
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickTeleporter, CBrickBase, 0.0f, nullptr);

CBrickTeleporter::CBrickTeleporter()
{
    ConstructOwnPropertyValues();
}

CBrickTeleporter::~CBrickTeleporter()
{
    DestructOwnPropertyValues();
}

const char* CBrickTeleporter::GetTypeDisplayName()
{
    return s_brickTeleporterTypeName.CStr();
}

CClassInfo* CBrickTeleporter::GetStyleSheetClass()
{
    return CBrickStyleSheetTeleporter::SGetClassInfo();
}

CBrickStyleSheetTeleporter* CBrickTeleporter::GetSheet()
{
    return static_cast<CBrickStyleSheetTeleporter*>(GetAcceptedStyleSheet());
}

bool CBrickTeleporter::IsExit()
{
    CBrickStyleSheetTeleporter* sheet = GetSheet();
    return sheet && sheet->m_Type == kTeleporterExit;
}

void CBrickTeleporter::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

void CBrickTeleporter::ApplyStyleSheetImage()
{
    // Forgets an activation still under way, since the new image begins with the primary sequence.
    m_Animating = false;
    if (CBrickStyleSheetTeleporter* sheet = GetSheet())
        AddLayerAtRandomPhase(m_Sprite, sheet->GetPrimarySequence());
}

void CBrickTeleporter::AnimateImage()
{
    CBrickStyleSheetTeleporter* sheet = GetSheet();
    AnimateOneShotThenIdle(m_Sprite, &m_Animating, sheet ? sheet->m_PrimarySequence : 0);
}

// Called on the exit by the entrance that was hit. It does not look at m_Animating first, so a
// second arrival during the animation asks for a new start.
void CBrickTeleporter::ShowSequence()
{
    CBrickStyleSheetTeleporter* sheet = GetSheet();
    // Set before the call below, which is given the flag's address, so that this write cannot
    // override what the call stores there.
    m_Animating = true;
    StartOneShotOnFirstLayer(m_Sprite, sheet ? sheet->m_ActivatedSequence : 0, &m_Animating);
}

// Returns kHitNoEffect on every path, as a teleporter takes no damage. Nothing is moved, played or
// shown unless this brick is an entrance with a sprite and the chosen exit has a sprite too.
uint32_t CBrickTeleporter::HitReaction(CSpriteAI* hitter, const Vector2D&)
{
    CBrickStyleSheetTeleporter* sheet = GetSheet();
    if (!sheet || sheet->m_Type != kTeleporterEntrance || !m_Sprite)
        return kHitNoEffect;
    // Chosen anew on each hit, so the same entrance may lead to different exits of its group.
    CBrickTeleporter* exit = PickOne(CollectExits(&sheet->m_GroupName));
    if (!exit || !exit->m_Sprite)
        return kHitNoEffect;
    // A hitter that is null or of another kind, or that has no sprite, is not moved, but the sound
    // and the exit's animation still follow.
    auto* carrier = dynamic_cast<CHitterOfBricks*>(hitter);
    if (CSprite* sprite = carrier ? carrier->GetSprite() : nullptr)
    {
        const Vector2D& from = m_Sprite->m_Position;
        const Vector2D& to = exit->m_Sprite->m_Position;
        // Keeps the hitter's offset from the entrance. With the entrance at (100, 50), the exit at
        // (300, 200) and the hitter at (95, 60), the offset (-5, 10) puts it at (295, 210).
        sprite->SetPosition({to.x + (sprite->m_Position.x - from.x), to.y + (sprite->m_Position.y - from.y)});
    }
    // Done after the move, so the ball is adjusted at its new place beside the exit.
    if (CBallAI* ball = dynamic_cast<CBallAI*>(hitter))
        ball->AdjustAfterBounce(false);
    PlaySoundById(sheet->m_TeleportSound);
    exit->ShowSequence();
    return kHitNoEffect;
}

// Draws from the exits of all groups; null when the brick list holds none.
CBrickTeleporter* PickRandomTeleporterBrick()
{
    return PickOne(CollectExits(nullptr));
}
