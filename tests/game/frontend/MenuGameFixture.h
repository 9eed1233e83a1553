#pragma once
// The game object over the generated data, headless, in its main menu, with
// statistics in memory (one guest) and round sets made in memory: what the
// new-game and in-game menu tests open their screens over.
#include "tests/support/GameOnDataTest.h"

#include <string>

#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "ui/CJNavigableDialog.h"

// The window of that title among the screen window's children, or null.
inline CJWindow* FindTopLevel(CJWindow* screen, const char* title)
{
    for (CJWindow* child = screen->GetFirstChild(); child; child = child->GetNextSibling())
        if (std::string(child->GetTextCStr()) == title)
            return child;
    return nullptr;
}

class MenuGameFixture : public GameOnDataTest
{
protected:
    void SetUp() override
    {
        GameOnDataTest::SetUp();
        StartGame();
        game_->EnterMainMenu(true);
        game_->GetScreenWindow()->CloseAllChildren();
    }

    CBrickGame& Game() { return *game_; }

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

    // A plain screen whose place the dialogs under test take.
    CJNavigableDialog* OpenBaseScreen()
    {
        auto* base = new CJNavigableDialog(Screen(), "Base Screen");
        base->SetSize(100, 100);
        Screen()->AddChild(base, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                           0);
        return base;
    }

    // Runs the window updates (deferred closes).
    void Pump() { Screen()->Update(0.01f); }
};
