#pragma once
// A button's action: a member function run on an object, and optionally a
// member function of the same object that tells whether the action is
// enabled. Buttons ask IsEnabled before they show themselves enabled or run
// the action.
#include "foundation/PoolAllocated.h"

class BoundMethodAction : public PoolAllocated
{
public:
    virtual ~BoundMethodAction() = default;
    virtual void Invoke() = 0;
    // True when an enabled test is set.
    virtual bool HasTest() const = 0;
    // True without a test; otherwise the test's answer.
    virtual bool IsEnabled() = 0;
};

template <class T>
class BoundMethodActionOf final : public BoundMethodAction
{
public:
    using Method = void (T::*)();
    using Test = bool (T::*)();

    BoundMethodActionOf(T* object, Method method, Test test = nullptr)
        : m_object(object), m_method(method), m_test(test)
    {}

    void Invoke() override { (m_object->*m_method)(); }
    bool HasTest() const override { return m_test != nullptr; }
    bool IsEnabled() override { return !m_test || (m_object->*m_test)(); }

private:
    T* m_object;
    Method m_method;
    Test m_test;
};

// The same with one stored argument, passed to the method and to the test.
template <class T, class Arg>
class BoundMethodActionWithArgument final : public BoundMethodAction
{
public:
    using Method = void (T::*)(Arg);
    using Test = bool (T::*)(Arg);

    BoundMethodActionWithArgument(T* object, Method method, Arg argument, Test test = nullptr)
        : m_object(object), m_method(method), m_test(test), m_argument(argument)
    {}

    void Invoke() override { (m_object->*m_method)(m_argument); }
    bool HasTest() const override { return m_test != nullptr; }
    bool IsEnabled() override { return !m_test || (m_object->*m_test)(m_argument); }
    Arg GetArgument() const { return m_argument; }

private:
    T* m_object;
    Method m_method;
    Test m_test;
    Arg m_argument;
};

// The front end's names for the two.
template <class T>
using CMemberCommand = BoundMethodActionOf<T>;
template <class T, class Arg>
using CMemberCommandWithArgument = BoundMethodActionWithArgument<T, Arg>;
