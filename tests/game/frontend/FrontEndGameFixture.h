#pragma once
// The front end's screens over the game object on the generated data,
// headless, with a fake clock and the statistics in memory (a first start's:
// one guest). Round sets made here are listed for the test only.
#include "tests/support/GameOnDataTest.h"

#include <initializer_list>
#include <string>

#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "platform/TestSeams.h"
#include "tests/support/FileTestData.h"
#include "ui/CJMessageDialog.h"

class FrontEndGameTest : public GameOnDataTest
{
protected:
    void SetUp() override
    {
        GameOnDataTest::SetUp();
        StartGame();
        setsAtStart_ = GetRoundSetList().GetCount();
    }

    void TearDown() override
    {
        if (game_ && game_->GetScreenWindow())
            game_->GetScreenWindow()->CloseAllChildren();
        DropAddedSets();
        GameOnDataTest::TearDown();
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

    // Opens a screen as the game opens its windows: in front, centred.
    template <class T>
    T* Open(T* window)
    {
        Screen()->AddChildInFront(window, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset,
                                  CJWindow::kDefaultOffset, 0);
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

    // True when each window lies inside its parent's width: a row laid out
    // off the dialog shows nothing of its buttons.
    static bool InsideParent(std::initializer_list<CJWindow*> windows)
    {
        for (CJWindow* window : windows)
            if (!window || window->GetRect().left < 0 || window->GetRect().right > window->GetParent()->Width())
                return false;
        return true;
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

    ScopedDataFolder data_{PELLORIN_GAME_DATA_DIR};
    FakeClock clock_{5000};
    ScopedClockSource clockSource_{&clock_};
    uint32_t setsAtStart_ = 0;
};
