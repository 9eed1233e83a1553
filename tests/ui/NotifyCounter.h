#pragma once
// A window that counts the value-changed notices (code 1) of its children.
#include "ui/CJWindow.h"

class NotifyCounter : public CJWindow
{
public:
    explicit NotifyCounter(CJWindow* parent) : CJWindow(parent) {}
    void OnChildNotify(CJWindow* child, int code) override
    {
        if (code == WindowNotify::kChanged)
            ++changes;
        CJWindow::OnChildNotify(child, code);
    }
    int changes = 0;
};
