#pragma once
// A button action that runs the actions it holds, in order. It is enabled
// when all of them are and has an enabled state when any of them has one.
#include <cstdint>

#include "objects/BoundMethodAction.h"

class CJActionList : public BoundMethodAction
{
public:
    explicit CJActionList(BoundMethodAction* first = nullptr);
    ~CJActionList() override;
    CJActionList(const CJActionList&) = delete;
    CJActionList& operator=(const CJActionList&) = delete;

    // The list owns the action; it must not be null.
    void Add(BoundMethodAction* action);
    uint32_t GetCount() const { return m_count; }

    void Invoke() override;
    bool HasTest() const override;
    bool IsEnabled() override;

private:
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    BoundMethodAction** m_items = nullptr;
};
