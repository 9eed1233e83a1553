/*
 * Holds the values of a placed brick and registers each as an editable property, with no behaviour
 * of its own. Two local helpers keep the repeated number and brick-kind registrations uniform. The
 * defaults given here match the member initialisers in the class, so a change to one needs the
 * same change to the other.
 */
#include "game/bricks/CFloatingBrick.h"

#include "game/bricks/CBrickInfo.h"
#include "game/play/CPowerUpBase.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CUIntProperty.h"

IMPLEMENT_CLASS(CFloatingBrick, CObject, 1.0f, &CFloatingBrick::RegisterProperties);

void CFloatingBrick::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    // Numbers registered through this helper share a minimum of 0 and a step of 1; the caller
    // chooses the default and the maximum.
    const auto number = [&info](const char* name, const char* unit, float CFloatingBrick::*member, float value,
                                float maximum) {
        info.AddProperty(new CFloatProperty(name, unit, Member(member), kEditable, value, {}, 0.0f, maximum, 1.0f));
    };
    // Brick kinds are picked from the shared brick info list but stored as plain unsigned
    // integers, not as pointers.
    const auto kind = [&info](const char* name, uint32_t CFloatingBrick::*member) {
        info.AddProperty(
            new CListItemProperty(name, Member(member), &GetBrickInfoList(), kEditable, nullptr, {}, true));
    };
    number("Position X", nullptr, &CFloatingBrick::m_PositionX, 0.0f, 0.0f);
    number("Position Y", nullptr, &CFloatingBrick::m_PositionY, 0.0f, 0.0f);
    info.AddProperty(new CListItemProperty("Force Power-up", Member(&CFloatingBrick::m_ForcePowerUp), &GetPowerUpList(),
                                           kEditable, nullptr, {}, true));
    // Speed is the one number here with a maximum other than 0.
    number("Movement/Speed", nullptr, &CFloatingBrick::m_Speed, 20.0f, 999999.0f);
    number("Movement/Range 1", nullptr, &CFloatingBrick::m_Range1, 0.0f, 0.0f);
    number("Movement/Range 2", nullptr, &CFloatingBrick::m_Range2, 0.0f, 0.0f);
    number("Movement/Direction", "Deg", &CFloatingBrick::m_Direction, 0.0f, 0.0f);
    info.AddProperty(new CBoolProperty("Movement/Can Move Through Other Bricks",
                                       Member(&CFloatingBrick::m_CanMoveThrough), kEditable, true, {}));
    info.AddProperty(
        new CUIntProperty("Palette Index", Member(&CFloatingBrick::m_PaletteIndex), kEditable, 1, {}, 0, 0));
    kind("Changing/Brick To Change From", &CFloatingBrick::m_ChangeFrom);
    kind("Changing/Brick To Change To", &CFloatingBrick::m_ChangeTo);
    kind("Changing/Brick To Look Like", &CFloatingBrick::m_LookLike);
}

CFloatingBrick::CFloatingBrick()
{
    ConstructOwnPropertyValues();
}

CFloatingBrick::~CFloatingBrick()
{
    DestructOwnPropertyValues();
}
