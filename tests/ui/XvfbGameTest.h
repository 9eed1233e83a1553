#pragma once
// A game object's window tree in a real window of an X server: the fixture
// of the tests that start themselves again inside xvfb-run and let xdotool
// play the user, in window coordinates.
#include "tests/shell/GameTestFixture.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "images/FrameList.h"
#include "tests/images/KnownWidthFont.h"
#include "platform/Spawn.h"
#include "platform/Window.h"
#include "shell/MessagePump.h"
#include "tests/support/XvfbRun.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

class XvfbGameTest : public GameTest
{
protected:
    void SetUp() override
    {
        if (!Xvfb_IsInsideRun())
            GTEST_SKIP() << "runs inside Xvfb only";
        GameTest::SetUp();
        JWindow_ResetToolkit();
        Window_Focus();
    }
    void TearDown() override
    {
        if (!Xvfb_IsInsideRun())
            return;
        GameTest::TearDown();
        JWindow_ResetToolkit();
    }
    // xdotool acting on our window ("Shell Test"), then game updates, each
    // with the tree drawn, until done says so or a few seconds have passed.
    template <class Done>
    bool Act(const std::vector<std::string>& actions, Done done)
    {
        std::vector<std::string> arguments{"search", "--sync", "--name", "Shell Test"};
        arguments.insert(arguments.end(), actions.begin(), actions.end());
        SpawnedProcess tool;
        if (!Spawn_Start("xdotool", arguments, nullptr, &tool))
            return false;
        int32_t status = -1;
        tool.Wait(&status);
        if (status != 0)
            return false;
        for (int round = 0; round < 300; ++round)
        {
            ProcessSystemEvents();
            game_->Update(1.0f / 60.0f);
            if (screen_)
                screen_->DrawAll();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The game's window system on the screen frame, with the interface
    // textures; screen_ becomes its screen window.
    void StartWindowSystem(CGameBase* game)
    {
        FrameList& textures = GetInterfaceTextureList();
        textures.Setup("User Interface Textures", "Interface/Textures", 0);
        game->InitWindowSystem(&GetScreenFrame(), &GetFrameList(), &textures, &font_, nullptr);
        screen_ = game->GetScreenWindow();
    }
    bool IsChild(CJWindow* window)
    {
        for (CJWindow* c = screen_->GetFirstChild(); c; c = c->GetNextSibling())
            if (c == window)
                return true;
        return false;
    }

    KnownWidthFont font_;
    CScreenWindow* screen_ = nullptr;
};
