#pragma once
// A headless main window, a fake clock, an empty event queue and cleared
// input states, for the tests of the shell's input.
#include <gtest/gtest.h>

#include <string>

#include "platform/Events.h"
#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "shell/KeyboardState.h"
#include "shell/MessagePump.h"
#include "shell/MouseState.h"
#include "shell/StartGame.h"

// No key down or typed, no button held or double-clicked, no wheel steps.
inline void ResetShellInput()
{
    GetKeyboardState().ClearAll(true);
    MouseState& mouse = GetMouseState();
    mouse.OnButtonUp(0xFFFFFFFFu);
    mouse.TakeDoubleClick(0xFFFFFFFFu);
    mouse.ClearButtonEvents();
    mouse.TakeWheelDelta();
    mouse.AddWheel(-mouse.GetWheelRemainder());
}

class ShellInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Window_Create("Shell Test", 800, 600));
        Events_DiscardPending();
        Shell_SetActive(true);
        Shell_SetMinimized(false);
        ResetInput();
    }

    void TearDown() override
    {
        Shell_SetActive(false);
        Events_DiscardPending();
        Window_Destroy();
    }

    static void ResetInput() { ResetShellInput(); }

    // Everything typed so far, oldest first.
    static std::string TakeTyped()
    {
        std::string typed;
        while (const uint8_t key = GetKeyboardState().PopTypedKey())
            typed += char(key);
        return typed;
    }

    FakeClock clock_;
    ScopedClockSource clockSource_{&clock_};
};
