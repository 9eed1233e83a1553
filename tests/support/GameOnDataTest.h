#pragma once
// The game object on the generated data, headless: a window of its own, the
// test's folder as the program's, with "Data" linking to the generated data's
// entries (what the game saves stays in the test's folder), and the play
// test state and the demo recorder reset around each test. StartGame starts
// the game with statistics in memory (a first start's: one guest).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/app/CBrickGame.h"
#include "game/app/TestSeams.h"
#include "tools/playtest/PlayTestState.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "game/stats/CStats.h"
#include "game/stats/TestSeams.h"
#include "platform/Events.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/GameBase.h"
#include "shell/KeyboardState.h"
#include "shell/ScreenFrame.h"
#include "shell/StartGame.h"
#include "sound/CDemoRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/PlayTestReset.h"
#include "ui/CJWindow.h"
#include "ui/CScreenWindow.h"

class GameOnDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Window_Create("Front End Test", 800, 600));
        Events_DiscardPending();
        Shell_SetActive(true);
        GetKeyboardState().ClearAll(true);
        previousFolder_ = std::filesystem::current_path();
        LinkEntries(PELLORIN_GAME_DATA_DIR, folder_.File("Data"));
        ASSERT_TRUE(Process_SetCurrentFolder(folder_.Path().c_str()));
        ResetPlayTestStateAndLog();
        ResetTypedCodeSwitches();
        ResetLoadingFeedback();
        GetDemoRecorder().Reset();
    }

    void TearDown() override
    {
        DeleteGameObject();
        game_ = nullptr;
        // Start-up names the editor's settings file, relative to the test's folder.
        SetWindowSettingsFile("");
        OverrideStats(nullptr);
        ResetPlayTestStateAndLog();
        GetDemoRecorder().Reset();
        GetScreenFrame().ReleaseDisplay();
        Process_SetCurrentFolder(previousFolder_.c_str());
        Shell_SetActive(false);
        Events_DiscardPending();
        Window_Destroy();
    }

    CBrickGame& StartGame()
    {
        game_ = new CBrickGame(nullptr);
        GetBrickGameRecorder().Install(); // in front of the game, as the play driver's
        game_->Startup(nullptr);
        stats_.Load();
        OverrideStats(&stats_);
        return *game_;
    }
    CScreenWindow* Screen() const { return game_->GetScreenWindow(); }

    ScopedUserFolders userFolders_;
    TempFolder folder_;
    std::filesystem::path previousFolder_;
    CBrickGame* game_ = nullptr;
    CStats stats_;
};
