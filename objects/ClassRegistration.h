#pragma once
// Registering a class. Every class derived from CObject that files, lists or
// editors may create by name gets a class record and a registrar:
//
//   // CBrickBase.h
//   class CBrickBase : public CObject
//   {
//       DECLARE_CLASS(CBrickBase)
//   public:
//       CBrickBase();            // body calls ConstructOwnPropertyValues()
//       ~CBrickBase() override;  // body calls DestructOwnPropertyValues()
//   private:
//       static void RegisterProperties(CClassInfo& info);
//       int32_t m_hits = 1;
//   };
//
//   // CBrickBase.cpp
//   IMPLEMENT_CLASS(CBrickBase, CObject, 1.0f, &CBrickBase::RegisterProperties);
//   void CBrickBase::RegisterProperties(CClassInfo& info)
//   {
//       info.AddProperty(new CIntProperty("Hits", Member(&CBrickBase::m_hits), 1, 1, {}, 1, 99));
//   }
//
// IMPLEMENT_ABSTRACT_CLASS is the same for a class of which no object may be
// made (no factories). A class without properties passes nullptr.
//
// The record is built by the accessor SGetClassInfo on its first call, from
// whichever static initialiser or function needs it first: the slot is a
// constant-initialised pointer, so no order of static initialisers matters.
// The registrar (a static object in the .cpp) builds the record and adds it
// to the class registry by name.
#include <cstdint>
#include <new>
#include <type_traits>

#include "foundation/Memory.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"

// The factory, array factory and array deleter of a concrete class T. The
// factory arguments are ignored: every class is made in its default state.
template <class T>
struct ClassFactory
{
    // Arrays keep their count in a header before the first element.
    static constexpr size_t kArrayHeader = 16;
    static_assert(alignof(T) <= kArrayHeader);

    static CObject* Create(uint32_t, uint32_t) { return new T(); }

    static CObject* CreateArray(uint32_t count, uint32_t, uint32_t)
    {
        if (count == 0)
            return nullptr;
        void* block = Memory_Alloc(kArrayHeader + size_t(count) * sizeof(T));
        if (!block)
            return nullptr;
        *static_cast<uint32_t*>(block) = count;
        T* items = reinterpret_cast<T*>(static_cast<char*>(block) + kArrayHeader);
        for (uint32_t i = 0; i < count; ++i)
            ::new (static_cast<void*>(items + i)) T();
        return items;
    }

    static void DeleteArray(CObject* first)
    {
        T* items = static_cast<T*>(first);
        char* block = reinterpret_cast<char*>(items) - kArrayHeader;
        const uint32_t count = *reinterpret_cast<uint32_t*>(block);
        for (uint32_t i = count; i-- > 0;)
            items[i].~T();
        Memory_Free(block, kArrayHeader + size_t(count) * sizeof(T));
    }

    static ClassFactories Factories() { return {&Create, &CreateArray, &DeleteArray}; }
};

// A rule every class of a family keeps, checked as each class is registered
// (IMPLEMENT_CLASS): the family's header specialises ClassRule for its base
// (a friend of every registered class, so it may name their members) and
// declares a ClassRule_Holds overload for its classes, whose static_assert
// says what a class broke. Other classes keep none.
template <class Family>
struct ClassRule;
constexpr bool ClassRule_Holds(const void*)
{
    return true;
}

// In the class body (first); leaves the access at public.
#define DECLARE_CLASS(Class)                                                                                           \
public:                                                                                                                \
    static CClassInfo* SGetClassInfo();                                                                                \
    CClassInfo* GetClassInfo() const override;                                                                         \
                                                                                                                       \
private:                                                                                                               \
    friend struct ClassFactory<Class>;                                                                                 \
    template <class>                                                                                                   \
    friend struct ClassRule;                                                                                           \
    static CClassInfo* s_classInfo;                                                                                    \
                                                                                                                       \
public:

#define IMPLEMENT_CLASS(Class, Parent, version, registerProperties)                                                    \
    PELLORIN_DEFINE_CLASS_INFO(Class, Parent, version, false, ClassFactory<Class>::Factories(), registerProperties)

#define IMPLEMENT_ABSTRACT_CLASS(Class, Parent, version, registerProperties)                                           \
    PELLORIN_DEFINE_CLASS_INFO(Class, Parent, version, true, ClassFactories{}, registerProperties)

// The accessor, the virtual GetClassInfo and the registrar of a class.
#define PELLORIN_DEFINE_CLASS_INFO(Class, Parent, version, isAbstract, factories, registerProperties)                  \
    constinit CClassInfo* Class::s_classInfo = nullptr;                                                                \
    CClassInfo* Class::SGetClassInfo()                                                                                 \
    {                                                                                                                  \
        static_assert(std::is_base_of_v<Parent, Class>, #Class " must derive from " #Parent);                          \
        static_assert(ClassRule_Holds(static_cast<const Class*>(nullptr)));                                            \
        if (!s_classInfo)                                                                                              \
            new CClassInfo(&s_classInfo, #Class, float(version), Parent::SGetClassInfo(), uint32_t(sizeof(Class)),     \
                           isAbstract, factories, registerProperties);                                                 \
        return s_classInfo;                                                                                            \
    }                                                                                                                  \
    CClassInfo* Class::GetClassInfo() const                                                                            \
    {                                                                                                                  \
        return SGetClassInfo();                                                                                        \
    }                                                                                                                  \
    static const ClassRegistrar s_classRegistrar##Class(&Class::SGetClassInfo)
