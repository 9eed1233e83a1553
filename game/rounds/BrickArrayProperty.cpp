#include "game/rounds/BrickArrayProperty.h"

#include "game/bricks/CBrickBase.h"
#include "objects/CObjectProperty.h"

CArrayProperty* NewOwnedBrickArray(const char* name, const char* elementName, TypedMember<uint32_t> count,
                                   TypedMember<uint32_t> capacity, PropertyMember storage, const char* memberName)
{
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    auto* brick =
        new CObjectProperty(elementName, BlockMember<CObject*>(), CBrickBase::SGetClassInfo(), kEditable, nullptr, {});
    brick->SetAllowNone(true);
    return new CArrayProperty(name, count, capacity, storage, memberName, false, brick, kEditable);
}
