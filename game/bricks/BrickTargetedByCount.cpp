#include "game/bricks/BrickTargetedByCount.h"

#include "game/bricks/CBrickBase.h"
#include "objects/CIntProperty.h"

CIntProperty& TargetedByCountProperty()
{
    // Owned by the master descriptor list once it is a dynamic property.
    static CIntProperty* property =
        new CIntProperty("Targeted By Count", BlockMember<int32_t>(), kEditable, 0, {}, 0, 0);
    return *property;
}

// Play's count of the missiles aimed at a brick: never offered to a designer (flags 2).
static const DynamicPropertyRegistrar s_targetedByCountRegistrar(&TargetedByCountProperty(),
                                                                 CBrickBase::SGetClassInfo(), 2, nullptr);

int32_t GetTargetedByCount(const CObject* brick)
{
    return TargetedByCountProperty().GetDynamicValue(brick);
}

void SetTargetedByCount(CObject* brick, int32_t count)
{
    TargetedByCountProperty().SetDynamicValue(brick, count);
}
