#pragma once
// Counting actions and a parent that records its children's notices, for
// the button and action-list tests.
#include <string>
#include <vector>

#include "objects/BoundMethodAction.h"
#include "ui/CJWindow.h"

struct ActionCounter
{
    int runs = 0;
    bool enabled = true;
    void Run() { ++runs; }
    bool Enabled() { return enabled; }

    BoundMethodAction* Make(bool withTest = false)
    {
        return new BoundMethodActionOf<ActionCounter>(this, &ActionCounter::Run,
                                                      withTest ? &ActionCounter::Enabled : nullptr);
    }
};

class NoticeWindow : public CJWindow
{
public:
    explicit NoticeWindow(CJWindow* parent) : CJWindow(parent) {}
    void OnChildNotify(CJWindow* child, int code) override
    {
        if (child)
            notices.push_back(std::string(child->GetTextCStr()) + ":" + std::to_string(code));
    }
    std::vector<std::string> notices;
};
