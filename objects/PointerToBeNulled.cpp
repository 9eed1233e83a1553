/*
 * Attaches to an object a list of pointer addresses, kept as a dynamic property, and sets those
 * pointers to null when the list is destroyed. It also keeps the chain of converters, which link
 * themselves in as they are constructed.
 */
#include "objects/PointerToBeNulled.h"

#include "objects/CObjectProperty.h"

namespace
{
// The head is a function-local static, so converters built during static initialization in other
// files find it already set to null.
ObjectConverter*& FirstConverter()
{
    static ObjectConverter* first = nullptr;
    return first;
}
} // namespace

// m_next takes the old head before the body replaces it, so the newest converter comes first.
ObjectConverter::ObjectConverter() : m_next(FirstConverter())
{
    FirstConverter() = this;
}

ObjectConverter* ObjectConverter::GetFirst()
{
    return FirstConverter();
}

IMPLEMENT_CLASS(CPointerToBeNulledArray, CObject, 0.0f, &CPointerToBeNulledArray::RegisterProperties);

void CPointerToBeNulledArray::RegisterProperties(CClassInfo&) {}

CObjectProperty& CPointerToBeNulledArray::GetProperty()
{
    // Owned by the master descriptor list once it is a dynamic property.
    // Addresses of this run's variables: nothing a designer edits or a file keeps.
    static CObjectProperty* property =
        NewProgramRecordProperty("PointerToBeNulledArray", CPointerToBeNulledArray::SGetClassInfo(), nullptr);
    return *property;
}

static const DynamicPropertyRegistrar s_pointersRegistrar(&CPointerToBeNulledArray::GetProperty(),
                                                          CObject::SGetClassInfo(), 1, nullptr);

// Writes through each stored address, so a pointer variable that goes sooner must first be taken
// out with RemovePointer.
CPointerToBeNulledArray::~CPointerToBeNulledArray()
{
    for (size_t i = m_pointers.size(); i-- > 0;)
        *m_pointers[i] = nullptr;
}

// The first pointer creates the array. An address added twice is stored twice, and RemovePointer
// takes out one entry per call.
void CPointerToBeNulledArray::AddPointer(CObject* object, void* pointerAddress)
{
    CObjectProperty& property = GetProperty();
    auto* array = static_cast<CPointerToBeNulledArray*>(property.GetDynamicValue(object));
    if (!array)
    {
        array = new CPointerToBeNulledArray;
        property.SetDynamicValue(object, array);
    }
    array->m_pointers.push_back(static_cast<void**>(pointerAddress));
}

void CPointerToBeNulledArray::RemovePointer(CObject* object, void* pointerAddress)
{
    auto* array = static_cast<CPointerToBeNulledArray*>(GetProperty().GetDynamicValue(object));
    if (!array)
        return;
    auto& pointers = array->m_pointers;
    for (size_t i = 0; i < pointers.size(); ++i)
        if (pointers[i] == pointerAddress)
        {
            pointers.erase(pointers.begin() + ptrdiff_t(i));
            return;
        }
}
