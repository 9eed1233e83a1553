#pragma once
// A game object over the real game base, started in a fresh current folder
// (where its settings file goes) with the headless window and a fake clock.
#include <filesystem>
#include <vector>

#include "tests/shell/ShellTestFixture.h"
#include "tests/support/ShellSoundRecorder.h"
#include "platform/Process.h"
#include "shell/GameBase.h"
#include "shell/ScreenFrame.h"
#include "tests/support/TempFolder.h"

// Records its updates and draws.
class RecordingGame : public CGameBase
{
public:
    RecordingGame() : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, nullptr, "Intro.wav", nullptr) {}
    void Update(float seconds) override
    {
        updates.push_back(seconds);
        StartUpdateTimers();
        CGameBase::Update(seconds);
    }
    bool Draw() override
    {
        ++draws;
        StartDrawTimer();
        return CGameBase::Draw();
    }
    std::vector<float> updates;
    int draws = 0;
};

class GameTest : public ShellInputTest
{
protected:
    void SetUp() override
    {
        ShellInputTest::SetUp();
        GetShellSoundRecorder(); // the shell's sound calls go to the recorder
        previousFolder_ = std::filesystem::current_path();
        ASSERT_TRUE(Process_SetCurrentFolder(folder_.Path().c_str()));
    }

    void TearDown() override
    {
        DeleteGameObject();
        ReleaseDisplay();
        GetScreenFrame().SetFullScreenFlag(true);
        Process_SetCurrentFolder(previousFolder_.c_str());
        ShellInputTest::TearDown();
    }

    RecordingGame& MakeGame()
    {
        game_ = new RecordingGame;
        return *game_;
    }

    ScopedUserFolders userFolders_;
    TempFolder folder_;
    std::filesystem::path previousFolder_;
    RecordingGame* game_ = nullptr;
};
