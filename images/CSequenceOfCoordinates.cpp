/*
 * Keeps a growable array of points as a dynamic property value on another object. Property() makes
 * the one shared descriptor, which the registrar ties to CSequence at start-up and the static
 * lookups use as their key. Lists come into being lazily: GetOrAttach adds the property where the
 * class carries it, and GetForObject makes the list on first request. Room for a point has to be
 * made with GrowTo before SetPoint will store it.
 */
#include "images/CSequenceOfCoordinates.h"

#include "foundation/Memory.h"
#include "foundation/PoolArray.h"
#include "images/CSequence.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/DynamicPropertyStore.h"
#include "objects/OwnedObjectList.h"

IMPLEMENT_CLASS(CSequenceOfCoordinates, CObject, 0.0f, &CSequenceOfCoordinates::RegisterProperties);

namespace
{
const DynamicPropertyRegistrar s_registrar(&CSequenceOfCoordinates::Property(), CSequence::SGetClassInfo(), 0, nullptr);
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
    // Reached when the property is present but still holds no list; the new one is reset before
    // the object gets it.
    auto* list = new CSequenceOfCoordinates;
    list->ResetToDefaults();
    property.SetDynamicValue(object, list);
    return list;
}

bool CSequenceOfCoordinates::ClassCarriesProperty(const CObject* object)
{
    return object && object->GetDynamicPropertyList().Contains(&Property());
}

CSequenceOfCoordinates* CSequenceOfCoordinates::GetOrAttach(CObject* object)
{
    if (!ClassCarriesProperty(object))
        return nullptr;
    // GetForObject returns null for an object without the dynamic value, so it has to be added
    // first.
    if (!object->HasDynamicValue(&Property()))
        object->AddDynamicValue(&Property());
    return GetForObject(object);
}

bool CSequenceOfCoordinates::GrowTo(uint32_t count)
{
    if (count <= m_count)
        return true;
    if (count > m_capacity)
    {
        // The array property frees this block from the pool by its capacity.
        const uint32_t capacity = Array_GrownCapacity(count, m_capacity);
        // Worked out in 64 bits so a large capacity cannot wrap and slip under the limit; the list
        // is still untouched when this fails.
        if (uint64_t(capacity) * sizeof(IntPoint) > 0x7FFFFFFFu)
            return false;
        auto* points = static_cast<IntPoint*>(Memory_Alloc(size_t(capacity) * sizeof(IntPoint)));
        if (!points)
            return false;
        for (uint32_t i = 0; i < m_count; ++i)
            points[i] = m_points[i];
        // Freed with the old capacity, so this has to come before m_capacity is overwritten.
        if (m_points)
            Memory_Free(m_points, size_t(m_capacity) * sizeof(IntPoint));
        m_points = points;
        m_capacity = capacity;
    }
    // Clears the new slots whether or not the block moved: growing from 3 to 5 keeps points 0 to 2
    // and zeroes 3 and 4.
    for (uint32_t i = m_count; i < count; ++i)
        m_points[i] = IntPoint{};
    m_count = count;
    return true;
}

void CSequenceOfCoordinates::SetPoint(uint32_t index, const IntPoint& point)
{
    if (index < m_count)
        m_points[index] = point;
}
