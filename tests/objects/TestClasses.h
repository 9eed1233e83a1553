#pragma once
// Registered classes for the object-model tests.
//
//   CObject
//   +- CTestShape (abstract in the registry): Hits, Speed, Visible
//   |  +- CTestBrickBasicDestructible: Coins Needed, Flags
//   |  +- CTestSiblingShape: Label Count
//   +- CTestBallAI: no properties
//   +- CTestCounted: Counted (counts value construction and destruction)
#include <cstdint>

#include "objects/CObject.h"

class CIntProperty;

class CTestShape : public CObject
{
    DECLARE_CLASS(CTestShape)
public:
    CTestShape() { ConstructOwnPropertyValues(); }
    ~CTestShape() override { DestructOwnPropertyValues(); }

    int32_t m_hits = 1;
    float m_speed = 2.5f;
    bool m_visible = true;

    // A dynamic integer property of CTestShape and its subclasses.
    static CIntProperty& BonusProperty();

private:
    static void RegisterProperties(CClassInfo& info);
};

class CTestBrickBasicDestructible : public CTestShape
{
    DECLARE_CLASS(CTestBrickBasicDestructible)
public:
    static constexpr uint32_t kCrackedFlag = 4;

    CTestBrickBasicDestructible() { ConstructOwnPropertyValues(); }
    ~CTestBrickBasicDestructible() override { DestructOwnPropertyValues(); }

    uint32_t m_coinsNeeded = 1;
    uint32_t m_flags = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CTestSiblingShape : public CTestShape
{
    DECLARE_CLASS(CTestSiblingShape)
public:
    CTestSiblingShape() { ConstructOwnPropertyValues(); }
    ~CTestSiblingShape() override { DestructOwnPropertyValues(); }

    int32_t m_labelCount = 3;

    // Every value given to SetLabelCount, in order.
    static int s_setterCalls;
    void SetLabelCount(int32_t count)
    {
        ++s_setterCalls;
        m_labelCount = count;
    }

private:
    static void RegisterProperties(CClassInfo& info);
};

class CTestBallAI : public CObject
{
    DECLARE_CLASS(CTestBallAI)
public:
    CTestBallAI() { ConstructOwnPropertyValues(); }
    ~CTestBallAI() override { DestructOwnPropertyValues(); }
};

class CTestCounted : public CObject
{
    DECLARE_CLASS(CTestCounted)
public:
    CTestCounted() { ConstructOwnPropertyValues(); }
    ~CTestCounted() override { DestructOwnPropertyValues(); }

    int32_t m_value = 0;
    static int s_initCalls;
    static int s_destroyCalls;

private:
    static void RegisterProperties(CClassInfo& info);
};
