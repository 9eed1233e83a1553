#include "images/CSequenceOfCoordinates.h"

#include "images/CSequence.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/DynamicPropertyStore.h"

IMPLEMENT_CLASS(CSequenceOfCoordinates, CObject, 0.0f, &CSequenceOfCoordinates::RegisterProperties);

namespace
{
const DynamicPropertyRegistrar s_registrar(&CSequenceOfCoordinates::Property(), CSequence::SGetClassInfo(), 0,
                                           nullptr);
} // namespace

CSequenceOfCoordinates::CSequenceOfCoordinates()
{
    ConstructOwnPropertyValues();
}

CSequenceOfCoordinates::~CSequenceOfCoordinates()
{
    DestructOwnPropertyValues();
}

void CSequenceOfCoordinates::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(new CArrayProperty(
        "Coordinates", Member(&CSequenceOfCoordinates::m_count), Member(&CSequenceOfCoordinates::m_capacity),
        Member(&CSequenceOfCoordinates::m_points), "m_Coordinates", true,
        new CPointProperty("Coordinate", BlockMember<IntPoint>(), kShown, 0, 0, {}), kShown));
}

CObjectProperty& CSequenceOfCoordinates::Property()
{
    // Heap-allocated: the master descriptor list deletes dynamic properties at exit.
    static CObjectProperty* property =
        new CObjectProperty("Sequence of Coordinates", BlockMember<CObject*>(), SGetClassInfo(),
                            CPropertyDescriptor::kEditorEditable, SGetClassInfo(), {});
    return *property;
}

CSequenceOfCoordinates* CSequenceOfCoordinates::GetForObject(CObject* object)
{
    CObjectProperty& property = Property();
    if (!object || !object->HasDynamicValue(&property))
        return nullptr;
    if (CObject* value = property.GetDynamicValue(object))
        return static_cast<CSequenceOfCoordinates*>(value);
    auto* list = new CSequenceOfCoordinates;
    list->ResetToDefaults();
    property.SetDynamicValue(object, list);
    return list;
}
