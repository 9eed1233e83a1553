#pragma once
// Counting actions, a parent that records its children's notices, and a
// fixture with such a parent over the whole screen, for the control tests.
#include <string>
#include <vector>

#include "tests/ui/UiTestFixture.h"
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

class ControlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        MakeScreen();
        holder_ = new NoticeWindow(screen_);
        holder_->SetRectXYWH(0, 0, 200, 150);
        screen_->AddChild(holder_, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
    }
    // Added to the holder at (x, y) with placement 0.
    template <class Window>
    Window* Place(Window* window, int32_t x, int32_t y)
    {
        window->SetPosition(x, y);
        holder_->AddChild(window, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                          CJWindow::kNoGrow);
        return window;
    }

    // Typed through the keyboard state and the screen window, an update each.
    void Key(int key)
    {
        GetKeyboardState().DeliverTypedKey(key);
        Step();
    }
    void Type(const char* text)
    {
        for (; *text; ++text)
            Key(uint8_t(*text));
    }

    NoticeWindow* holder_ = nullptr;
    SoundRecorder sounds_;
};
