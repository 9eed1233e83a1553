#pragma once
// The game object over the generated data, headless, in its main menu, with
// statistics in memory (one guest) and round sets made in memory: what the
// new-game and in-game menu tests open their screens over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/play/CBrickGame.h"
#include "game/play/PlayStandIns.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/rounds/CStats.h"
#include "platform/Events.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/GameBase.h"
#include "shell/KeyboardState.h"
#include "shell/ScreenFrame.h"
#include "shell/StartGame.h"
#include "sound/CDemoRecorder.h"
#include "support/TempFolder.h"
#include "ui/CJNavigableDialog.h"
#include "ui/CScreenWindow.h"

// The window of that title among the screen window's children, or null.
inline CJWindow* FindTopLevel(CJWindow* screen, const char* title)
{
    for (CJWindow* child = screen->GetFirstChild(); child; child = child->GetNextSibling())
        if (std::string(child->GetTextCStr()) == title)
            return child;
    return nullptr;
}

class MenuGameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Window_Create("Menu Test", 800, 600));
        Events_DiscardPending();
        Shell_SetActive(true);
        GetKeyboardState().ClearAll(true);
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::create_directory(folder_.File("Data"));
        for (const auto& entry : std::filesystem::directory_iterator(PELLORIN_GAME_DATA_DIR))
            std::filesystem::create_symlink(entry.path(), folder_.File("Data") + "/" + entry.path().filename().string());
        ASSERT_TRUE(Process_SetCurrentFolder(folder_.Path().c_str()));
        ResetPlayStandIns();
        ResetTypedCodeSwitches();
        ResetLoadingFeedback();
        GetDemoRecorder().Reset();
        game_ = new CBrickGame(nullptr);
        game_->Startup(nullptr);
        stats_.Load();
        SetStatsForTests(&stats_);
        game_->EnterMainMenu(true);
        game_->GetScreenWindow()->CloseAllChildren();
    }

    void TearDown() override
    {
        DeleteGameObject();
        ResetPlayStandIns();
        GetDemoRecorder().Reset();
        GetScreenFrame().ReleaseDisplay();
        Process_SetCurrentFolder(previousFolder_.c_str());
        Shell_SetActive(false);
        Events_DiscardPending();
        Window_Destroy();
    }

    CBrickGame& Game() { return *game_; }
    CScreenWindow* Screen() { return game_->GetScreenWindow(); }

    // A set of count rounds made in memory, selected for the current player;
    // round i named "Round <i + 1>".
    CRoundSet* AddSet(const char* name, uint32_t count)
    {
        auto* set = new CRoundSetUserMade;
        set->ResetToDefaults();
        set->m_DisplayName = name;
        for (uint32_t i = 0; i < count; ++i)
        {
            auto* round = new CBrickLayout;
            round->ResetToDefaults();
            round->m_DisplayName.text = ("Round " + std::to_string(i + 1)).c_str();
            set->InsertRound(i, round);
        }
        GetStats().SetSelectedRoundSet(GetRoundSetList().AddSavedSet(name, set));
        return set;
    }

    // A plain screen that the dialogs under test stand in for.
    CJNavigableDialog* OpenBaseScreen()
    {
        auto* base = new CJNavigableDialog(Screen(), "Base Screen");
        base->SetSize(100, 100);
        Screen()->AddChild(base, 6, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
        return base;
    }

    // Runs the window updates (deferred closes).
    void Pump() { Screen()->Update(0.01f); }

    ScopedUserFolders userFolders_;
    TempFolder folder_;
    std::filesystem::path previousFolder_;
    CBrickGame* game_ = nullptr;
    CStats stats_;
};
