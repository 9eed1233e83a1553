#pragma once
// How a property declaration names its member and its setter.
//
// Descriptors work on raw value bases (an object, a dynamic value block, an
// array element) plus a byte offset, so that one descriptor serves all three.
// Declarations never write offsets by hand: Member(&CBrick::m_speed) gives
// the member's offset from the object's CObject part and its size, typed by
// the member's type so that each property type accepts only members it can
// handle. offsetof is not used: it is only conditionally supported on
// classes with virtual functions.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

class CObject;

struct PropertyMember
{
    uint32_t offset;
    uint32_t size;
};

// A member of type V.
template <class V>
struct TypedMember : PropertyMember
{};

namespace PropertyMemberDetail
{
// The byte offset of a member inside its class. Our ABI (the Itanium C++
// ABI of 64-bit Linux compilers) represents a pointer to data member as
// exactly that offset; the size check keeps a different representation
// from compiling.
template <class T, class M>
uint32_t OffsetInClass(M T::*member)
{
    static_assert(sizeof(member) == sizeof(ptrdiff_t), "a data member pointer must be a plain offset");
    return uint32_t(std::bit_cast<ptrdiff_t>(member));
}
} // namespace PropertyMemberDetail

// The member of a registered class, measured from the object's CObject part
// (the address every value base of an object is): the pointer to member is
// first converted to a pointer to member of CObject, which moves it by the
// base's position inside T. For a plain record (no CObject base) the offset
// is measured from the record's start.
template <class T, class M>
TypedMember<M> Member(M T::*member)
{
    TypedMember<M> result;
    if constexpr (std::is_base_of_v<CObject, T>)
        result.offset = PropertyMemberDetail::OffsetInClass(static_cast<M CObject::*>(member));
    else
        result.offset = PropertyMemberDetail::OffsetInClass(member);
    result.size = uint32_t(sizeof(M));
    return result;
}

// A pointer member to an object of a class derived from CObject alone, as a
// CObject pointer member (what an owned-object property holds): such a
// pointer is also the object's CObject address.
template <class T, class O>
TypedMember<CObject*> OwnedObjectMember(O* T::*member)
{
    static_assert(std::is_base_of_v<CObject, O>);
    const TypedMember<O*> typed = Member(member);
    TypedMember<CObject*> result;
    result.offset = typed.offset;
    result.size = typed.size;
    return result;
}

// A value of type V at the start of its block: the form of dynamic values
// and array elements.
template <class V>
TypedMember<V> BlockMember()
{
    TypedMember<V> result;
    result.offset = 0;
    result.size = uint32_t(sizeof(V));
    return result;
}

// The value of a base + offset member.
template <class V>
inline V& MemberValue(void* base, uint32_t offset)
{
    return *reinterpret_cast<V*>(static_cast<char*>(base) + offset);
}

template <class V>
inline const V& MemberValue(const void* base, uint32_t offset)
{
    return *reinterpret_cast<const V*>(static_cast<const char*>(base) + offset);
}

// An optional member function of the owning class that receives a new value
// of type V in place of a plain store (it may refuse or adjust it). Made
// implicitly from &CBrick::SetSpeed; empty ({} or nullptr) means none. The
// value base handed to it is the object, seen as its CObject part.
template <class V>
class PropertySetter
{
public:
    PropertySetter() = default;
    PropertySetter(std::nullptr_t) {}

    template <class T, class R, class Arg>
    PropertySetter(R (T::*method)(Arg))
    {
        static_assert(std::is_base_of_v<CObject, T>, "setters are member functions of registered classes");
        static_assert(sizeof(method) <= sizeof(m_method));
        std::memcpy(m_method, &method, sizeof(method));
        m_call = [](void* base, const unsigned char* stored, V value) {
            R (T::*call)(Arg);
            std::memcpy(&call, stored, sizeof(call));
            T* object = static_cast<T*>(static_cast<CObject*>(base));
            (object->*call)(static_cast<Arg>(value));
        };
    }

    explicit operator bool() const { return m_call != nullptr; }
    void operator()(void* base, V value) const { m_call(base, m_method, value); }

private:
    using Call = void (*)(void* base, const unsigned char* stored, V value);
    Call m_call = nullptr;
    alignas(void*) unsigned char m_method[2 * sizeof(void*)] = {};
};
