#pragma once
// Two small object services: conversions between classes that the property
// window offers for contained objects, and plain pointers to an object that
// are set to null when that object is destroyed.
#include <cstdint>
#include <vector>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CObjectProperty;

// A conversion from an object of one class to another. Each is a static
// object; the newest comes first in the process-wide list.
class ObjectConverter
{
public:
    ObjectConverter();
    virtual ~ObjectConverter() = default;
    ObjectConverter(const ObjectConverter&) = delete;
    ObjectConverter& operator=(const ObjectConverter&) = delete;

    // The menu text, with the result's class in *targetClass; null when the
    // conversion does not apply to the object.
    virtual const char* GetConversion(CObject* object, CClassInfo** targetClass) = 0;
    virtual CObject* Convert(CObject* object) = 0;

    static ObjectConverter* GetFirst();
    ObjectConverter* GetNext() const { return m_next; }

private:
    ObjectConverter* m_next;
};

// The addresses of pointer variables that refer to the object carrying
// this array (in its "PointerToBeNulledArray" dynamic property); each is
// set to null when the array, and so the object, is destroyed.
class CPointerToBeNulledArray : public CObject
{
    DECLARE_CLASS(CPointerToBeNulledArray)
public:
    CPointerToBeNulledArray() = default;
    ~CPointerToBeNulledArray() override;

    static void AddPointer(CObject* object, void* pointerAddress);
    static void RemovePointer(CObject* object, void* pointerAddress);
    // The dynamic property that holds the array.
    static CObjectProperty& GetProperty();

    uint32_t GetCount() const { return uint32_t(m_pointers.size()); }

private:
    static void RegisterProperties(CClassInfo& info);

    std::vector<void**> m_pointers;
};
