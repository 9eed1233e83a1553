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
    {
    }

    void Invoke() override { (m_object->*m_method)(); }
    bool HasTest() const override { return m_test != nullptr; }
    bool IsEnabled() override { return !m_test || (m_object->*m_test)(); }

private:
    T* m_object;
    Method m_method;
    Test m_test;
};
