/*
 * Tracks the way from a window's object down to a value and walks it again on request. Scopes edit
 * one process-wide place while rows are made, Current hands out copies of it, and Resolve replays
 * the copied steps from the root. Because the place is shared without a lock, rows must be made on
 * one thread.
 */
#include "objects/PropertyPlace.h"

#include "objects/CArrayProperty.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/ObjectWatchers.h"
#include "objects/PropertyMember.h"

// Copies of a place share one Root, so a single notice of the object's end makes them all resolve
// to null.
class PropertyPlace::Root final : public ObjectWatcher
{
public:
    explicit Root(CObject* object) : m_object(object) {}
    void ObjectGoing(CObject* object) override
    {
        if (object == m_object)
            m_object = nullptr;
    }
    CObject* Get() const { return m_object; }

private:
    CObject* m_object;
};

namespace
{
// The place of the rows being made.
PropertyPlace& PlaceOfRowsBeingMade()
{
    // Never deleted, so it is still there for code that runs during static destruction.
    static auto* place = new PropertyPlace;
    return *place;
}
} // namespace

PropertyPlace::PropertyPlace() = default;
PropertyPlace::~PropertyPlace() = default;
PropertyPlace::PropertyPlace(const PropertyPlace&) = default;
PropertyPlace& PropertyPlace::operator=(const PropertyPlace&) = default;

PropertyPlace PropertyPlace::Current()
{
    return PlaceOfRowsBeingMade();
}

CObject* PropertyPlace::GetRoot() const
{
    return m_root ? m_root->Get() : nullptr;
}

void* PropertyPlace::Resolve() const
{
    void* base = GetRoot();
    for (const StepRecord& each : m_steps)
    {
        if (!base)
            return nullptr;
        switch (each.step)
        {
        case Step::kArrayElement:
        {
            auto* array = static_cast<CArrayProperty*>(each.descriptor);
            // The count is read afresh because the array may have shrunk: index 3 of an array now
            // holding 3 elements gives null.
            base = each.index < array->GetCount(base) ? array->GetElement(base, each.index) : nullptr;
            break;
        }
        case Step::kObjectArrayElement:
        {
            auto* array = static_cast<CObjectArrayProperty*>(each.descriptor);
            base = each.index < array->GetCount(base) ? array->GetElement(base, each.index) : nullptr;
            break;
        }
        case Step::kContained:
        {
            CObject* object = MemberValue<CObject*>(base, each.descriptor->GetMemberOffset());
            // The class must match exactly, since the steps below use descriptors chosen for it;
            // even an object of a derived class resolves to null.
            base = object && object->GetClassInfo() == each.classInfo ? object : nullptr;
            break;
        }
        case Step::kEmbedded: base = &MemberValue<CObject>(base, each.descriptor->GetMemberOffset()); break;
        case Step::kDynamic: base = static_cast<CObject*>(base)->FindDynamicValue(each.descriptor); break;
        }
    }
    return base;
}

// Saves the whole place, not just the root, so a window made in the middle of another's rows
// starts with no steps and the outer one gets its own back.
PropertyPlaceScope::PropertyPlaceScope(CObject* root) : m_saved(std::make_unique<PropertyPlace>(PlaceOfRowsBeingMade()))
{
    PropertyPlace& place = PlaceOfRowsBeingMade();
    place.m_root = std::make_shared<PropertyPlace::Root>(root);
    place.m_steps.clear();
}

PropertyPlaceScope::PropertyPlaceScope(PropertyPlace::Step step, CPropertyDescriptor* descriptor, uint32_t index,
                                       const CClassInfo* classInfo)
{
    PlaceOfRowsBeingMade().m_steps.push_back(PropertyPlace::StepRecord{step, descriptor, index, classInfo});
}

// A set m_saved marks a window's scope; otherwise one step is popped. Scopes must therefore end in
// the reverse order of their making, or the wrong step is removed.
PropertyPlaceScope::~PropertyPlaceScope()
{
    PropertyPlace& place = PlaceOfRowsBeingMade();
    if (m_saved)
        place = *m_saved;
    else if (!place.m_steps.empty())
        place.m_steps.pop_back();
}
