#pragma once
// A plain window a test keeps on its stack. The product ends a window only
// through Close or Destroy (~CJWindow is protected); a test's own window
// ends with its scope, children first.
#include "ui/CJWindow.h"

class TestWindow : public CJWindow
{
public:
    using CJWindow::CJWindow;
    ~TestWindow() override = default;
};
