#pragma once
// The front end's screens over the game object on the generated data,
// headless, with a fake clock and the statistics in memory (a first start's:
// one guest). Round sets made here are listed for the test only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/play/CBrickGame.h"
#include "game/play/PlayStandIns.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/rounds/CStats.h"
#include "platform/Events.h"
#include "platform/FakeClock.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/KeyboardState.h"
#include "shell/GameBase.h"
#include "shell/ScreenFrame.h"
#include "shell/StartGame.h"
#include "support/FileTestData.h"
#include "support/TempFolder.h"
#include "ui/CJMessageDialog.h"
#include "ui/CScreenWindow.h"

class FrontEndGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Window_Create("Front End Test", 800, 600));
        Events_DiscardPending();
        Shell_SetActive(true);
        GetKeyboardState().ClearAll(true);
        previousFolder_ = std::filesystem::current_path();
        // "Data" links to the generated data's entries, so that whatever the
        // game saves stays in the test's folder.
        std::filesystem::create_directory(folder_.File("Data"));
        for (const auto& entry : std::filesystem::directory_iterator(PELLORIN_GAME_DATA_DIR))
            std::filesystem::create_symlink(entry.path(), folder_.File("Data") + "/" + entry.path().filename().string());
        ASSERT_TRUE(Process_SetCurrentFolder(folder_.Path().c_str()));
        ResetPlayStandIns();
        game_ = new CBrickGame(nullptr);
        game_->Startup(nullptr);
        stats_.Load();
        SetStatsForTests(&stats_);
        setsAtStart_ = GetRoundSetList().GetCount();
    }

    void TearDown() override
    {
        if (game_ && game_->GetScreenWindow())
            game_->GetScreenWindow()->CloseAllChildren();
        DropAddedSets();
        DeleteGameObject();
        SetStatsForTests(nullptr);
        ResetPlayStandIns();
        GetScreenFrame().ReleaseDisplay();
        Process_SetCurrentFolder(previousFolder_.c_str());
        Shell_SetActive(false);
        Events_DiscardPending();
        Window_Destroy();
    }

    // The sets a test listed are taken out again, as far as the list lets them go.
    void DropAddedSets()
    {
        RoundSetList& sets = GetRoundSetList();
        for (uint32_t count = sets.GetCount(); count > setsAtStart_; --count)
        {
            sets.RemoveAt(count - 1);
            if (sets.GetCount() == count)
                break;
        }
    }

    CScreenWindow* Screen() const { return game_->GetScreenWindow(); }

    // Opens a screen as the game opens its windows: in front, centred.
    template <class T>
    T* Open(T* window)
    {
        Screen()->AddChildInFront(window, 6, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
        return window;
    }

    // The screen window's child of that kind, or null.
    template <class T>
    T* Find() const
    {
        for (CJWindow* c = Screen()->GetFirstChild(); c; c = c->GetNextSibling())
            if (auto* found = dynamic_cast<T*>(c))
                return found;
        return nullptr;
    }
    int CountOpen() const
    {
        int n = 0;
        for (CJWindow* c = Screen()->GetFirstChild(); c; c = c->GetNextSibling())
            ++n;
        return n;
    }
    // The message box's title and text (its "OK" left out), "" without one.
    std::string Message() const
    {
        auto* box = Find<CJMessageDialog>();
        if (!box)
            return "";
        std::string text = box->GetText().CStr();
        for (CJWindow* c = box->GetFirstChild(); c; c = c->GetNextSibling())
            if (c->GetText().IsNotEmpty() && c->GetText().CompareText("OK") != 0)
                text += "|" + std::string(c->GetText().CStr());
        return text;
    }

    // A set of that many "Template"-like rounds, listed under the name; its index.
    static uint32_t AddSet(const char* name, uint32_t rounds, int32_t rank)
    {
        auto* set = new CRoundSetUserMade;
        set->ResetToDefaults();
        set->m_DisplayName = name;
        set->m_SortRank = rank;
        for (uint32_t i = 0; i < rounds; ++i)
        {
            auto* round = new CBrickLayout;
            round->ResetToDefaults();
            set->InsertRound(i, round);
        }
        return GetRoundSetList().AddSavedSet(name, set);
    }

    ScopedUserFolders userFolders_;
    TempFolder folder_;
    std::filesystem::path previousFolder_;
    ScopedDataFolder data_{PELLORIN_GAME_DATA_DIR};
    FakeClock clock_{5000};
    ScopedClockSource clockSource_{&clock_};
    CBrickGame* game_ = nullptr;
    CStats stats_;
    uint32_t setsAtStart_ = 0;
};
