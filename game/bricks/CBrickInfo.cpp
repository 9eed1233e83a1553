/*
 * Describes the properties of a brick kind record to the class system, each tied to its member,
 * its default and, for choices, the list it picks from. The kinds, the default polygon and the
 * record list are function-local statics, built at the first call and shared from then on, so they
 * do not depend on the order in which source files are initialised. A new record gets its polygon
 * first and then its property values.
 */
#include "game/bricks/CBrickInfo.h"

#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "images/SequenceList.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/Polygon2DProperty.h"
#include "sound/SoundList.h"

namespace
{

// One shape serves both the constructor and the default of "Collision Polygon", so the two cannot
// drift apart.
const Polygon2D& DefaultCollisionPolygon()
{
    static const Polygon2D polygon = MakeClosedRectangle(15.75f, 8.75f);
    return polygon;
}
} // namespace

StaticNamedValueList& ClassicBrickKinds()
{
    // The row with a null name ends the table. Value 0 alone could not, since kBrickKindNormal is
    // 0 as well. The rows are static like the list built from them, so they last as long as it
    // does.
    static const NamedValueRow rows[] = {
        {kBrickKindNormal, "Normal", nullptr},
        {kBrickKindPowerUp, "Power Up", nullptr},
        {kBrickKindObstacle, "Obstacle", nullptr},
        {kBrickKindIndestructible, "Indestructible", nullptr},
        {kBrickKindIndestructibleTop, "Indestructible Top", nullptr},
        {kBrickKindIndestructibleBottom, "Indestructible Bottom", nullptr},
        {kBrickKindExploding, "Exploding", nullptr},
        {kBrickKind3Hit, "3 Hit", nullptr},
        {kBrickKind3HitBottom, "3 Hit Bottom", nullptr},
        {kBrickKind3HitTop, "3 Hit Top", nullptr},
        {kBrickKindOffOn, "Off/On", nullptr},
        {kBrickKindOnOff, "On/Off", nullptr},
        {kBrickKindDetonator, "Detinator", nullptr},
        {kBrickKindPushAway, "Push Away", nullptr},
        {kBrickKindNudgeUp, "Nudge Up", nullptr},
        {kBrickKindNudgeDown, "Nudge Down", nullptr},
        {kBrickKindNudgeLeft, "Nudge Left", nullptr},
        {kBrickKindNudgeRight, "Nudge Right", nullptr},
        {kBrickKindShredder, "Brick Shredder", nullptr},
        {kBrickKindTrappedBall, "Trapped Ball", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}

IMPLEMENT_CLASS(CBrickInfo, CObject, 1.0f, &CBrickInfo::RegisterProperties);

void CBrickInfo::RegisterProperties(CClassInfo& info)
{
    // This helper and the next differ only in the list they choose from; both properties are
    // editable, and the last argument of each call is the default item's text.
    const auto sequence = [&info](const char* name, uint32_t CBrickInfo::*member, const char* defaultItem) {
        info.AddProperty(
            new CListItemProperty(name, Member(member), &GetSequenceList(), kEditable, defaultItem, {}, true));
    };
    const auto sound = [&info](const char* name, uint32_t CBrickInfo::*member, const char* defaultItem) {
        info.AddProperty(
            new CListItemProperty(name, Member(member), &GetSoundList(), kEditable, defaultItem, {}, true));
    };
    // The default is given as a row's text, so renaming "Normal" in ClassicBrickKinds means
    // changing it here too.
    info.AddProperty(new CListItemProperty("Brick Type", Member(&CBrickInfo::m_BrickType), &ClassicBrickKinds(),
                                           kEditable, "Normal", {}, false));
    sequence("Primary Sequence", &CBrickInfo::m_PrimarySequence, nullptr);
    sequence("Sequence 2", &CBrickInfo::m_Sequence2, "!None");
    sequence("Sequence 3", &CBrickInfo::m_Sequence3, "!None");
    sequence("Destroyed Seq", &CBrickInfo::m_DestroyedSeq, "!None");
    sound("Destroyed Sound", &CBrickInfo::m_DestroyedSound, "Pop Brick.wav");
    sound("Indestructible Sound", &CBrickInfo::m_IndestructibleSound, nullptr);
    sound("Damaged Sound", &CBrickInfo::m_DamagedSound, nullptr);
    info.AddProperty(new CIntProperty("Score Value", Member(&CBrickInfo::m_ScoreValue), kEditable, 3, {}, 0, 0));
    info.AddProperty(new CListItemProperty("Particles/Break Particle Gen", Member(&CBrickInfo::m_BreakParticleGen),
                                           &GetParticleGeneratorList(), kEditable, "!None", {}, true));
    // Count, capacity and pointer members together describe one array, so they must be passed as a
    // matching set.
    info.AddProperty(new CObjectArrayProperty(
        "Particles/Break Particle Types", Member(&CBrickInfo::m_BreakParticleTypeCount),
        Member(&CBrickInfo::m_BreakParticleTypeCapacity), Member(&CBrickInfo::m_BreakParticleTypes),
        "m_BreakParticleTypes", CParticleType::SGetClassInfo(), kEditable));
    info.AddProperty(new Polygon2DProperty("Collision Polygon", Member(&CBrickInfo::m_CollisionPolygon), kEditable,
                                           &DefaultCollisionPolygon()));
}

CBrickInfo::CBrickInfo()
{
    // The header gives this member no initial value of its own, unlike the others, so the shape is
    // set here.
    m_CollisionPolygon = DefaultCollisionPolygon();
    ConstructOwnPropertyValues();
}

CBrickInfo::~CBrickInfo()
{
    DestructOwnPropertyValues();
}

BrickInfoList::BrickInfoList() : VirtualArrayOf<CBrickInfo>("Brick") {}

BrickInfoList& GetBrickInfoList()
{
    static BrickInfoList list;
    return list;
}
